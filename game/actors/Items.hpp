// The four items: the jet pack (getjet) equips the player at once; the gun (LeilGun), the engine
// (PowerEngine) and the ending item (Wing) are dropped by the bosses, set a global flag and change
// the scene when the player touches them. None has a body; nothing can hit them.
#pragma once
#include "actors/Actor.hpp"

// The jet pack of "Stage2-0" (tag "item"). Stays in the list after it is taken, invisible.
class getjet : public Object
{
public:

	void init() override;

	void update() override;

	void draw() override;
};

// The gun, named "Railgun": leads to "Stage4".
class LeilGun : public Object
{
public:

	// Paces the bobbing of the picture.
	qrv::Stopwatch bobClock;

	// The first "Player" of the list at init; null when there was none (never taken then).
	Object* player = nullptr;

	void init() override;

	void update() override;

	void draw() override;
};

// The engine: leads to "Stage7".
class PowerEngine : public Object
{
public:

	// The last "Player" of the list at init, or null.
	Object* player = nullptr;

	void init() override;

	void update() override;

	void draw() override;
};

// The ending item: saves a new high score, puts the title sheet back, takes the items away and
// returns to "Title".
class Wing : public Object
{
public:

	// The last "Player" of the list at init, or null.
	Object* player = nullptr;

	void init() override;

	void update() override;

	void draw() override;
};

// The pick-up box of every item, tested against the player's hit box.
[[nodiscard]] qrv::Rect itemPickupRect(const Object& item);
