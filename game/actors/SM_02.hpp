// The sealed floater: drifts on two jets toward the player. While sealed it shrugs off hits weaker
// than 5 and hurts a player that touches it; a hit of 5 or more breaks the seal.
#pragma once
#include <Morvane.hpp>
#include "core/Object.hpp"

class SM_02 : public Object
{
public:

	// Jets and body animation.
	qrv::Stopwatch animClock;

	// Paces the turns toward the player, one every 2 s.
	qrv::Stopwatch turnClock;

	void init() override;

	void update() override;

	void draw() override;

	// Moves the body to p and stops it, then the object.
	void setPos(qrv::Vec2 p) override;

	// The 16x16 enemy box.
	bool intersects(qrv::Rect r) override;

private:

	void move();

	void touchPlayer();

	void takeDamage();
};
