// HM_01: the hovering patrol enemy. While a player is within 464 pixels horizontally it moves right
// for 3 s, stops 1 s, moves left 3 s, stops 1 s; it hurts a player it touches by 2 and explodes
// (200 points) when its hit points fall below zero.
#pragma once
#include "actors/Actor.hpp"

class HM_01 : public Object
{
public:

	// Time within the current patrol cycle.
	qrv::Stopwatch patrolClock;

	// Time since the last hit; also paces the jet flame.
	qrv::Stopwatch blinkClock;

	void init() override;

	void update() override;

	void draw() override;

	void setPos(qrv::Vec2 p) override;

	bool intersects(qrv::Rect r) override;

	// ---- Steps of update ----

	void patrol();

	void takeDamage();

	void checkDeath();

	void touchPlayer();
};
