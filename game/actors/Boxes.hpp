// The boxes of the later stages, which the player can push, stand on and shoot apart, and the
// beacon that keeps dropping wooden boxes while the player is near.
#pragma once
#include <Morvane.hpp>
#include "core/Object.hpp"

// The 16x16 hit test of the boxes, the beacon and the final boss: the rectangle
// (trunc(x - 8), trunc(y - 8), 16, 16) of the object's position overlaps r, strictly.
[[nodiscard]] bool boxIntersects(const Object& object, const qrv::Rect& r);

// 6 hp; sleeps when far from the player; dies below y 800.
class WoodBox : public Object
{
public:

	// Time since the last hit that landed.
	qrv::Stopwatch hitClock;

	// The first "Player" in the list at init; null when there was none.
	Object* player = nullptr;

	void init() override;

	void update() override;

	void draw() override;

	// Moves only the body; the position follows at the next update.
	void setPos(qrv::Vec2 p) override;

	// An 18x18 box.
	bool intersects(qrv::Rect r) override;
};

// 18 hp, and only hits of 5 or more count. Its object name is "WoodBox" too.
class IronBox : public Object
{
public:

	qrv::Stopwatch hitClock;

	void init() override;

	void update() override;

	void draw() override;

	// Moves the body as well.
	void setPos(qrv::Vec2 p) override;

	bool intersects(qrv::Rect r) override;
};

// Drops a WoodBox near itself once a second while the player is within half a screen, until 164
// boxes exist. Tagged "Enemy": its first hit destroys it.
class BoxBeacon : public Object
{
public:

	qrv::Stopwatch spawnClock;

	// The last "Player" in the list at init; null when there was none (it then never drops).
	Object* player = nullptr;

	void init() override;

	void update() override;

	void draw() override;

	bool intersects(qrv::Rect r) override;
};
