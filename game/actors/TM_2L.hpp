// The turret: fixed in place, facing the way its map tile says, it fires volleys of three bullets
// every 4 s while the player is less than 300 pixels in front of it or anywhere behind it.
#pragma once
#include <Morvane.hpp>
#include "core/Object.hpp"

class TM_2L : public Object
{
public:

	// Time since the end of the last volley (or since creation).
	qrv::Stopwatch volleyClock;

	// Time since the last hit that was taken.
	qrv::Stopwatch blinkClock;

	// Time since the last shot.
	qrv::Stopwatch shotClock;

	// Shots of the current volley, 0 to 2 between frames.
	qrv::int32 shotCount = 0;

	// The last "Player" in the list at init, aimed at for the turret's whole life; null when there
	// was none (the turret then never fires).
	Object* player = nullptr;

	void init() override;

	void update() override;

	void draw() override;

	// Moves the static body as well.
	void setPos(qrv::Vec2 p) override;

	// The 16x16 enemy box.
	bool intersects(qrv::Rect r) override;

private:

	void takeDamage();

	void shoot();
};
