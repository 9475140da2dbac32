// The final boss: an opening flight dropping bombs, a four-second cycle of jet flight with shots, a
// hop and a bomb, and attack phases of paired bombs and a continuous beam whenever its health falls
// below a shrinking threshold. At death it leaves the Wing.
#pragma once
#include <Morvane.hpp>
#include "core/Object.hpp"

class MC_02 : public Object
{
public:

	// Spacing of shots and bombs.
	qrv::Stopwatch shotClock;

	// The one-second mode ticker, started by the opening.
	qrv::Stopwatch modeClock;

	// Time since the last landed hit; times the attack phase.
	qrv::Stopwatch beamClock;

	// The 0.2 s hit cooldown.
	qrv::Stopwatch hitClock;

	qrv::Stopwatch deathClock;

	// The first "Player" of the list at init (null when there was none).
	Object* player = nullptr;

	void init() override;

	void update() override;

	void draw() override;

	void setPos(qrv::Vec2 p) override;

	bool intersects(qrv::Rect r) override;

	void takeDamage();

	void opening();

	void shoot();

	void drawBody();
};
