#include "actors/Boxes.hpp"
#include <cmath>
#include "actors/Actor.hpp"
#include "actors/Devices.hpp"
#include "actors/Projectiles.hpp"
#include "core/Globals.hpp"
#include "core/Sprite.hpp"

using namespace qrv;

namespace
{
	constexpr size_t BoxCap = 164;

	constexpr double HitCooldown = 0.25;

	// The offset is taken before truncating, so left of or above 8 the box sits a pixel further on.
	Rect boxRect(const Vec2& pos, const double half)
	{
		return Rect{ static_cast<int32>(std::trunc(pos.x - half)), static_cast<int32>(std::trunc(pos.y - half)),
			static_cast<int32>(2 * half), static_cast<int32>(2 * half) };
	}

	P2Body createBoxBody(const Vec2& pos)
	{
		return world.createRect(P2BodyType::Dynamic, pos - Vec2{ 8, 8 }, 16, BoxMaterial, ActorFilter);
	}

	// A pending hit lands at most once a quarter second; the notice is cleared either way.
	void takeBoxHit(Object& box, Stopwatch& hitClock, const double points)
	{
		box.setNum(U"damegeid", 0);
		if (hitClock.sF() <= HitCooldown)
		{
			return;
		}

		box.setNum(U"hp", box.getNum(U"hp") + box.getNum(U"damege"));
		hitClock.restart();
		if (box.getNum(U"hp") <= 0)
		{
			createObject<Boom>(box.pos);
			addScore(points);
			killObject(box);
		}
	}

	// Boxes shake for a quarter second after each hit that lands (and after they appear).
	void drawBox(const Object& box, const Stopwatch& hitClock, const int32 cell)
	{
		double dx = 0;
		double dy = 0;
		if (hitClock.sF() < HitCooldown)
		{
			dy = Random(-2, 2);
			dx = Random(-2, 2);
		}
		drawSpriteAt(Vec2{ box.pos.x + dx, box.pos.y + dy } + cameraOffset(), cell, false);
	}
}

bool boxIntersects(const Object& object, const Rect& r)
{
	return boxRect(object.pos, 8).intersects(r);
}

// ---- WoodBox ------------------------------------------------------------------------------------

void WoodBox::init()
{
	name = U"WoodBox";
	tag = U"Box";
	body = createBoxBody(pos);
	setNum(U"hp", 6);
	hitClock.start();

	player = findFirstByTag(U"Player");
}

void WoodBox::update()
{
	pos = body.getPos();

	// Only boxes near the player are simulated: up to a screen to its right, half a screen to its
	// left.
	if (player)
	{
		const int32 screenWidth = Scene::Width();
		const double px = player->pos.x;
		body.setAwake(((pos.x - screenWidth) < px) && (px < (pos.x + (screenWidth / 2))));
	}

	if (getNum(U"damegeid") != 0)
	{
		takeBoxHit(*this, hitClock, 50);
	}

	// Fallen out of the map.
	if (pos.y > 800)
	{
		killObject(*this);
	}
}

void WoodBox::draw()
{
	drawBox(*this, hitClock, 159);
}

void WoodBox::setPos(const Vec2 p)
{
	body.setPos(p);
}

bool WoodBox::intersects(const Rect r)
{
	return boxRect(pos, 9).intersects(r);
}

// ---- IronBox ------------------------------------------------------------------------------------

void IronBox::init()
{
	name = U"WoodBox";
	tag = U"Box";
	body = createBoxBody(pos);
	setNum(U"hp", 18);
	hitClock.start();
}

void IronBox::update()
{
	pos = body.getPos();

	// A weaker hit stays pending until a stronger one replaces it.
	if ((getNum(U"damegeid") != 0) && (getNum(U"damege") <= -5))
	{
		takeBoxHit(*this, hitClock, 10);
	}

	if (pos.y < -1024)
	{
		killObject(*this);
	}
}

void IronBox::draw()
{
	drawBox(*this, hitClock, 158);
}

void IronBox::setPos(const Vec2 p)
{
	setPosWithBody(*this, p);
}

bool IronBox::intersects(const Rect r)
{
	return boxIntersects(*this, r);
}

// ---- BoxBeacon ----------------------------------------------------------------------------------

void BoxBeacon::init()
{
	name = U"Beacon";
	tag = U"Enemy";
	spawnClock.start();

	player = findLastByTag(U"Player");
}

void BoxBeacon::update()
{
	const int32 halfWidth = Scene::Width() / 2;

	if (player && ((pos.x - halfWidth) < player->pos.x) && (player->pos.x < (pos.x + halfWidth)))
	{
		// Dead boxes count until their slots are recycled.
		size_t boxes = 0;
		for (const Object* object : objectList)
		{
			if (object->tag == U"Box")
			{
				++boxes;
			}
		}

		if ((spawnClock.s() >= 1) && (boxes < BoxCap))
		{
			spawnClock.restart();
			const int32 dy = Random(-16, 16);
			const int32 dx = Random(-16, 16);
			const Vec2 at{ pos.x + dx, pos.y + dy };
			createObject<WoodBox>(at);
			createObject<EnemySpown>(at);
		}
	}

	// Any hit destroys it.
	if (getNum(U"damegeid") != 0)
	{
		createObject<Boom>(pos);
		addScore(100);
		killObject(*this);
	}
}

void BoxBeacon::draw()
{
	drawSpriteAt(pos + cameraOffset(), 51, false);
}

bool BoxBeacon::intersects(const Rect r)
{
	return boxIntersects(*this, r);
}
