// The boss of stage 3, its shot, the blast that stage 3 places beside the player, and the death
// sequence that all three bosses share.
#pragma once
#include <Morvane.hpp>
#include "core/Object.hpp"
#include "actors/Actor.hpp"

// The boss death sequence, run every frame while the boss's "hp" <= 0: ten Booms 0.2 s apart at
// random offsets of up to 28 px, then 0.5 s later a last Boom, the item and the bonus, and the boss
// dies. `placeItem` creates the item at the position it is given.
void runBossDeath(Object& boss, qrv::Stopwatch& deathClock, void (*placeItem)(qrv::Vec2), double bonus);

template <class Item>
void runBossDeath(Object& boss, qrv::Stopwatch& deathClock, double bonus)
{
	runBossDeath(boss, deathClock, [](qrv::Vec2 p) { createObject<Item>(p); }, bonus);
}

class TM_L1 : public Object
{
public:

	// Time since the last landed hit; restarted every frame while dormant or dying.
	qrv::Stopwatch hitClock;

	// The two-second shooting and turning cycle.
	qrv::Stopwatch turnClock;

	qrv::Stopwatch deathClock;

	// The last "Player" of the list at init (null when there was none).
	Object* player = nullptr;

	void init() override;

	void update() override;

	void draw() override;

	void setPos(qrv::Vec2 p) override;

	bool intersects(qrv::Rect r) override;

	void attack();

	void turn();

	void move();

	void takeDamage();

	void checkDeath();
};

// TM_L1's shot: drawn as the enemy bullet, faster as the boss weakens.
class TM_L1Bullet : public Object
{
public:

	// Read only by the draw.
	qrv::Stopwatch lifeClock;

	// The last "Player", "Graund" and "Boss" of the list at init (null when there was none).
	Object* player = nullptr;

	Object* graund = nullptr;

	Object* boss = nullptr;

	void init() override;

	void update() override;

	void draw() override;
};

// The one-shot blast: drawn as the bomb, rising 64 px/s, hurting the player once after 0.2 s.
class TM_L1Boom : public Object
{
public:

	qrv::Stopwatch fuseClock;

	void init() override;

	void update() override;

	void draw() override;
};
