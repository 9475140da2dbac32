/*
 * Implements the bomb, explosion, enemy bullet and beam, together with the sprite draws they share
 * with the bosses' projectiles. Each one finds its victims by tag and by box, leaves "damege" and
 * "damegeid" on them for their own update to consume, and then removes itself. The bomb is moved
 * by a physics body; the bullet and the beam move their position directly and need "dir" from
 * whoever creates them.
 */
#include "actors/Projectiles.hpp"
#include "core/Sprite.hpp"

using namespace qrv;

namespace
{
	// The 432x240 view the player sees.
	constexpr double ViewWidth = 432.0;
	constexpr double ViewHeight = 240.0;

	// Tests for exactly -1, so a bullet with "dir" -2 flies left but is drawn unmirrored.
	[[nodiscard]] bool mirroredWhenLeft(const Object& object)
	{
		return (object.getNum(U"dir") == -1.0);
	}
}

// ---- Shared draws ------------------------------------------------------------------------------

void drawBombSprite(const Object& object)
{
	drawSpriteAt(object.pos + cameraOffset(), 50, false);
}

void drawEBulletSprite(const Object& object, const Stopwatch& lifeClock)
{
	const int32 cell = 11 + (static_cast<int32>(lifeClock.sF() * 25) % 2);
	drawSpriteAt(object.pos + cameraOffset(), cell, mirroredWhenLeft(object));
}

void drawBeamSprite(const Object& object, const Stopwatch& lifeClock)
{
	const int32 cell = (lifeClock.sF() <= 0.025) ? 14 : 15;
	drawSpriteAt(object.pos + cameraOffset(), cell, mirroredWhenLeft(object));
}

// ---- Bomb --------------------------------------------------------------------------------------

void Bomb::init()
{
	name = U"EBomb";
	tag = U"Enemy";
	setNum(U"timer", 3);
	fuseClock.start();

	body = world.createCircle(P2BodyType::Dynamic, pos, 8.0, ActorMaterial, ActorFilter);
	body.applyLinearImpulse(Vec2{ static_cast<double>(Random(-3, 3)), -3.0 });
}

void Bomb::update()
{
	if (getNum(U"damegeid") != 0.0)
	{
		// Any hit counts the same, since "damege" is not read: two hits bring the fuse from 3 to
		// 2.2 s.
		setNum(U"timer", getNum(U"timer") - 0.4);
	}
	setNum(U"damegeid", 0);

	if (fuseClock.sF() >= getNum(U"timer"))
	{
		// The position is the one stored at the end of the previous update; at (100, 50) the blast
		// covers x 84 to 116 and y 34 to 66.
		const Rect blast{ truncToInt(pos.x) - 16, truncToInt(pos.y) - 16, 32, 32 };
		for (size_t i = 0; i < objectList.size(); ++i)
		{
			Object* object = objectList[i];
			if ((object->tag == U"Player") && object->intersects(blast))
			{
				object->setNum(U"damegeid", id);
				object->setNum(U"damege", -6);
			}
		}
		killObject(*this);
		createObject<Boom>(pos);
	}

	// Once it has exploded its body is released, whose position is (0, 0): the dead bomb is hit
	// there, not where it burst, until its slot is taken over.
	pos = body.getPos();
}

void Bomb::draw()
{
	drawBombSprite(*this);
}

void Bomb::setPos(const Vec2 p)
{
	setPosWithBody(*this, p);
}

bool Bomb::intersects(const Rect r)
{
	return Circle{ pos, 16.0 }.intersects(r);
}

// ---- Boom --------------------------------------------------------------------------------------

void Boom::init()
{
	name = U"Boom";
	tag = U"Effect";
	lifeClock.start();
	layer = 4;
	playSound(U"boom");
}

void Boom::update()
{
	if (static_cast<int32>(lifeClock.sF() * 10) >= 3)
	{
		killObject(*this);
	}
}

void Boom::draw()
{
	// Cells change every 1/7 s, so 112 and 113 show for about 0.14 s each and 114 just for the
	// last moment before 0.3 s.
	const int32 cell = 112 + (static_cast<int32>(lifeClock.sF() * 7) % 3);
	drawSpriteAt(pos + cameraOffset(), cell, false);
}

// ---- EBullet -----------------------------------------------------------------------------------

void EBullet::init()
{
	name = U"EBullet";
	tag = U"Bullet";
	// Keeps ids rather than pointers, so update looks both objects up again every frame. With
	// several matches the last in the list wins.
	for (size_t i = 0; i < objectList.size(); ++i)
	{
		const Object* object = objectList[i];
		if (object->tag == U"Player")
		{
			setNum(U"playerid", object->id);
		}
		if (object->tag == U"Graund")
		{
			setNum(U"graundid", object->id);
		}
	}
	lifeClock.start();
}

void EBullet::update()
{
	// Absent keys read 0 and so name slot 0, whatever it holds.
	Object* target = objectAt(getNum(U"playerid"));
	Object* ground = objectAt(getNum(U"graundid"));

	const Rect box{ truncToInt(pos.x) + 4, truncToInt(pos.y) - 1, 6, 2 };
	const Vec2 cam = cameraOffset();
	const double screenX = pos.x + cam.x;

	// One outcome per frame, the player before the map; the bullet moves only when nothing ended
	// it.
	if (target && target->intersects(box))
	{
		target->setNum(U"damege", -1);
		target->setNum(U"damegeid", id);
		killObject(*this);
	}
	else if (ground && ground->intersects(box))
	{
		killObject(*this);
	}
	else if ((screenX > (Scene::Width() + 16)) || (screenX < -16))
	{
		killObject(*this);
	}
	else
	{
		const double dir = getNum(U"dir");
		// Pixels per frame, not scaled by time: "dir" -2 gives 8 to the left, and an unset "dir"
		// flies right at 4.
		pos.x += 4 * ((dir == 0.0) ? 1.0 : dir);
	}

	if (not soundPlayed)
	{
		// The camera offset is the negated view corner: an offset of -200 means the view spans x
		// 200 to 632.
		const bool inView = (-cam.x < pos.x) && (pos.x < (-cam.x + ViewWidth))
			&& (-cam.y < pos.y) && (pos.y < (-cam.y + ViewHeight));
		if (inView)
		{
			playSound(U"gun");
		}
		soundPlayed = true;
	}
}

void EBullet::draw()
{
	drawEBulletSprite(*this, lifeClock);
}

// ---- Beam --------------------------------------------------------------------------------------

void Beam::init()
{
	name = U"Beam";
	tag = U"Enemy";
	lifeClock.start();
	player = findLastByTag(U"Player");
	graund = findLastByTag(U"Graund");
}

void Beam::update()
{
	// A "dir" left at 0 would keep the beam in place, so the creator has to set it.
	pos.x += Scene::DeltaTime() * 160 * getNum(U"dir");
	const Rect box{ truncToInt(pos.x) - 8, truncToInt(pos.y) - 8, 16, 16 };

	// Hits are credited to the player, not to the beam.
	for (size_t i = 0; i < objectList.size(); ++i)
	{
		Object* object = objectList[i];
		if ((object->tag == U"Enemy") && object->intersects(box))
		{
			object->setNum(U"damegeid", idOrZero(player));
			object->setNum(U"damege", -100);
		}
	}

	if (graund && graund->intersects(box))
	{
		killObject(*this);
	}

	// Nothing returns after the map test, so a beam that reaches the map and the player in the
	// same frame still hurts the player.
	if (player && player->intersects(box))
	{
		player->setNum(U"damegeid", id);
		player->setNum(U"damege", -1);
		killObject(*this);
	}

	if ((pos.x < 0) || (pos.x > Scene::Width()))
	{
		killObject(*this);
	}
}

void Beam::draw()
{
	drawBeamSprite(*this, lifeClock);
}
