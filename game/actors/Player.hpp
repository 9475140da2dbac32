// Player: the machine the keyboard controls. It walks, jumps, runs and flies with the jet pack,
// shoots with the gun and charges shots with the engine; energy pays for running, flying, heavy
// jumps and shots. Keys (Windows codes): Left, Right, Shift, Space, Z.
#pragma once
#include "actors/Actor.hpp"

class Player : public Object
{
public:

	// Walk animation cells: 0, 1, 0, 2.
	qrv::Array<qrv::int32> walkFrames;

	// Walk animation, hurt blink and the end of the jump pose.
	qrv::Stopwatch animClock;

	// The ground-test rectangle: the body square extended 2 pixels below the feet.
	qrv::Rect footRect{ 0, 0, 0, 0 };

	// Time since the last jump (flight starts 0.2 s after it).
	qrv::Stopwatch jumpClock;

	// Time since the last shot (gun recoil, charge sign).
	qrv::Stopwatch gunClock;

	// Seconds Z has been held since its last press, summed in single precision.
	float chargeTime = 0.0f;

	// The death sequence; runs from the frame the hit points are gone.
	qrv::Stopwatch deathClock;

	void init() override;

	void update() override;

	void draw() override;

	void setPos(qrv::Vec2 p) override;

	// On the ground the 16x16 body square, in the air 12x14 (narrower, 2 pixels shorter).
	bool intersects(qrv::Rect r) override;

	// ---- Steps of update and draw ----

	void checkGround();

	void takeDamage();

	void shoot();

	void checkDeath();

	void move();

	void stomp();

	void updateEnergy();

	void drawBody();

	void drawGear();
};
