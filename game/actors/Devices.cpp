/*
 * Runs three stage props, each stepped by its own update and draw. Two of them reach other objects
 * through the shared list, by tag: the switch rewrites a number on the conveyors, and the wall
 * watches for a player. The flash touches nothing else and ends by its own clock.
 */
#include "actors/Devices.hpp"
#include <cmath>
#include "actors/Actor.hpp"
#include "core/Globals.hpp"
#include "core/Sprite.hpp"

using namespace qrv;

// ---- Belt_Switch --------------------------------------------------------------------------------

void Belt_Switch::init()
{
	name = U"Switch";
	tag = U"Enemy";
	// Starting the clock here also makes the switch ignore notices during its first 2 s.
	switchClock.start();
	layer = 2;
}

void Belt_Switch::update()
{
	// Any notice flips, whatever its strength; those within 2 s of the last flip are dropped.
	if ((getNum(U"damegeid") != 0) && (switchClock.s() >= 2))
	{
		switchClock.restart();
		for (size_t i = 0; i < objectList.size(); ++i)
		{
			Object* map = objectList[i];
			if (map->tag == U"Graund")
			{
				map->setNum(U"dir", map->getNum(U"dir") * -1);
			}
		}
	}

	// Cleared even when no flip took place, so a notice that came too early cannot flip the belts
	// later.
	setNum(U"damegeid", 0);
}

void Belt_Switch::draw()
{
	drawSpriteAt(pos + cameraOffset(), (switchClock.s() >= 2) ? 154 : 155, getFlag(U"dir"));
}

bool Belt_Switch::intersects(const Rect r)
{
	const int32 x = static_cast<int32>(pos.x);
	const int32 y = static_cast<int32>(pos.y);
	// With pos.x at 100 the strip spans x 100 to 104 while the flag is set, and 104 to 108
	// otherwise.
	const Rect strip = getFlag(U"dir") ? Rect{ x, y - 8, 4, 16 } : Rect{ x + 4, y - 8, 4, 16 };
	return strip.intersects(r);
}

// ---- St3Wall ------------------------------------------------------------------------------------

void St3Wall::init()
{
	name = U"Wall";
	tag = U"Wall";
	layer = 2;
	setFlag(U"inroom", false);
}

void St3Wall::update()
{
	// The two branches never share an update: one notices the player, a later one builds the body,
	// and "spown" keeps it from being built twice.
	if (not getFlag(U"inroom"))
	{
		for (size_t i = 0; i < objectList.size(); ++i)
		{
			if ((objectList[i]->tag == U"Player") && (objectList[i]->pos.x < 410))
			{
				setFlag(U"inroom", true);
			}
		}
	}
	else if (not getFlag(U"spown"))
	{
		// Wherever the wall stands, its body ends at the room's door.
		const Vec2 origin{ std::trunc(pos.x) - 8, std::trunc(pos.y) - 16 };
		body = world.createRect(P2BodyType::Static, origin, Vec2{ 16, 32 }, ActorMaterial, ActorFilter);
		body.setPos(Vec2{ 424, 144 });
		setFlag(U"spown", true);
	}
}

void St3Wall::draw()
{
	if (getFlag(U"inroom"))
	{
		drawSpriteAt(Vec2{ pos.x, pos.y - 8 } + cameraOffset(), 144, false);
		drawSpriteAt(Vec2{ pos.x, pos.y + 8 } + cameraOffset(), 144, false);
	}
}

void St3Wall::setPos(const Vec2 p)
{
	setPosWithBody(*this, p);
}

// ---- EnemySpown ---------------------------------------------------------------------------------

void EnemySpown::init()
{
	name = U"spown";
	tag = U"Efect";
	lifeClock.start();
}

void EnemySpown::update()
{
	// The product is truncated, so the flash ends when it reaches 4, at 4/6 s.
	if (static_cast<int32>(6 * lifeClock.sF()) > 3)
	{
		killObject(*this);
	}
}

void EnemySpown::draw()
{
	const int32 n = static_cast<int32>(6 * lifeClock.sF());
	// Steps down through cells 118, 117 and 116, then shows 118 again for the last sixth of a
	// second.
	drawSpriteAt(pos + cameraOffset(), 118 - (n % 3), false);
}
