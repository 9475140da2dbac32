/*
 * Flies a player shot straight ahead and ends it at the first thing it hits. The flight, hit test
 * and drawing are free functions driven by a PlayerShotKind, so a shot class supplies just its
 * numbers, its clock and its set-up. Damage is not applied here but left on the target as "damege"
 * and "damegeid" for its own update.
 */
#include "actors/Playerbullet.hpp"
#include "core/Sprite.hpp"

using namespace qrv;

namespace
{
	constexpr PlayerShotKind Normal{ .speed = 156.0, .damage = -2.0, .firstCell = 11 };
}

void updatePlayerShot(Object& shot, const PlayerShotKind& kind)
{
	const bool right = (shot.getNum(U"dir") >= 0.0);
	const double step = kind.speed * Scene::DeltaTime();
	shot.pos.x += (right ? step : -step);

	// The box lies ahead of the position: at x 100 it covers 100 to 108 flying right, 92 to 100
	// flying left.
	const Rect front = right
		? Rect{ truncToInt(shot.pos.x), truncToInt(shot.pos.y - 4), 8, 8 }
		: Rect{ truncToInt(shot.pos.x - 8), truncToInt(shot.pos.y - 4), 8, 8 };

	// The first match in list order takes the whole shot, and the return keeps it from hitting
	// twice.
	for (size_t i = 0; i < objectList.size(); ++i)
	{
		Object* object = objectList[i];
		const bool target = (object->tag == U"Enemy") || (object->tag == U"Boss") || (object->tag == U"Box");
		if (target && object->intersects(front))
		{
			object->setNum(U"damege", kind.damage);
			object->setNum(U"damegeid", shot.id);
			killObject(shot);
			return;
		}
		if ((not target) && (object->tag == U"Graund") && object->intersects(front))
		{
			killObject(shot);
			return;
		}
	}
}

void drawPlayerShot(const Object& shot, const Stopwatch& lifeClock, const PlayerShotKind& kind)
{
	const int32 cell = kind.firstCell + (static_cast<int32>(lifeClock.sF() * 25) % 2);
	drawSpriteAt(shot.pos + cameraOffset(), cell, (shot.getNum(U"dir") < 0.0));
}

void Playerbullet::init()
{
	name = U"PBullet";
	tag = U"Bullet";
	lifeClock.start();
	playSound(U"gun");
}

void Playerbullet::update()
{
	updatePlayerShot(*this, Normal);
}

void Playerbullet::draw()
{
	drawPlayerShot(*this, lifeClock, Normal);
}
