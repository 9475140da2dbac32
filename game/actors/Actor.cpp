/*
 * Free functions that actors share to move, score, play sounds, die and find one another. Lookups
 * borrow pointers from objectList and can return null, so callers test before use. killObject
 * leaves its object in the list, only marked as freed.
 */
#include "actors/Actor.hpp"
#include <Morvane.hpp>

using namespace qrv;

void setPosWithBody(Object& object, const Vec2 p)
{
	object.pos = p;
	object.body.setPos(p);
}

bool enemyIntersects(const Object& object, const Rect r)
{
	// A position of 100.9 is cut to 100, so the box runs from 92 to 108.
	const Rect box{ truncToInt(object.pos.x) - 8, truncToInt(object.pos.y) - 8, 16, 16 };
	return box.intersects(r);
}

void killObject(Object& object)
{
	object.active = false;
	object.freed = true;
	object.body.release();
}

void addScore(const double points)
{
	setGlobalNum(U"score", getGlobalNum(U"score") + points);
}

void playSound(const StringView name)
{
	AudioAsset{ name }.playOneShot(1.0, 0.0, 1.0, MixBus::MixBus0);
}

Vec2 cameraOffset()
{
	return { getGlobalNum(U"Cam_x"), getGlobalNum(U"Cam_y") };
}

Object* objectAt(const double index)
{
	// A hit written by something that is not in this list (or a stray number) names no attacker.
	if (not (index >= 0.0) || (index >= static_cast<double>(objectList.size())))
	{
		return nullptr;
	}
	// The negated test also turns NaN away, and a fraction is cut: 2.7 reads slot 2.
	return objectList[static_cast<size_t>(index)];
}

Object* findFirstByTag(const StringView tag)
{
	for (Object* object : objectList)
	{
		if (object->tag == tag)
		{
			return object;
		}
	}
	return nullptr;
}

Object* findLastByTag(const StringView tag)
{
	Object* found = nullptr;
	for (Object* object : objectList)
	{
		if (object->tag == tag)
		{
			found = object;
		}
	}
	return found;
}

int32 idOrZero(const Object* object) noexcept
{
	return (object ? object->id : 0);
}
