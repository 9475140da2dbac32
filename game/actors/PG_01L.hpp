// The gunner: a round enemy pushed by small forces that keeps just right of the player and fires
// to the left. The first hit costs it its gun, the second its life.
#pragma once
#include <Morvane.hpp>
#include "core/Object.hpp"

class PG_01L : public Object
{
public:

	// The half-second tick at which the player's distance is sampled and a shot may go off.
	qrv::Stopwatch tickClock;

	// Time since the last hit; also the clock of the body animation.
	qrv::Stopwatch blinkClock;

	void init() override;

	void update() override;

	void draw() override;

	// Moves the body as well.
	void setPos(qrv::Vec2 p) override;

	// The 16x16 enemy box.
	bool intersects(qrv::Rect r) override;

private:

	void shoot();

	void takeDamage();

	// `playerIndex`: the list slot of the player being handled.
	void move(qrv::int32 playerIndex);
};
