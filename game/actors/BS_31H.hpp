// The boss of stage 6: hovers after the player calling in minions, answers each threshold of its
// health with a dashed beam, returns to its home column, and at death leaves the PowerEngine.
#pragma once
#include <Morvane.hpp>
#include "core/Object.hpp"
#include "actors/Devices.hpp"
#include "actors/Projectiles.hpp"

class BS_31H : public Object
{
public:

	// The player position, sampled every 0.5 s.
	qrv::Vec2 target{ 0, 0 };

	qrv::Stopwatch targetClock;

	qrv::Stopwatch jetClock;

	// The 0.1 s blink cycle of the beam attack.
	qrv::Stopwatch blinkClock;

	// Restarted on every landed hit, every mode change and every minion call.
	qrv::Stopwatch modeClock;

	qrv::Stopwatch deathClock;

	// The last "Player" of the list at init (null when there was none).
	Object* player = nullptr;

	void init() override;

	void update() override;

	void draw() override;

	void setPos(qrv::Vec2 p) override;

	bool intersects(qrv::Rect r) override;

	void move();

	void attack();

	void takeDamage();

	void drawEffects();

	void drawBody(bool facingRight);
};

// One segment of BS_31H's beam: MC_02's Beam under another name, without the Beam's range test, so
// it lives until it touches the map or the player.
class BS_31HBullet : public Beam
{
public:

	void init() override;

	void update() override;
};

// The minion portal: the spawn flash, then an HM_01 (one in three) or a PG_01L.
class BossEnemySpown : public EnemySpown
{
public:

	void update() override;
};
