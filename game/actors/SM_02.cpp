/*
 * Hovers toward the player by pushing its body up against gravity and setting a new sideways speed
 * every 2 s. The "seald" flag links the other steps: while it is set, touchPlayer hurts the
 * player, takeDamage ignores weak hits and draw adds one more sprite. Update takes the body's
 * position first, since the distance test, touch boxes and drawing all use it.
 */
#include "actors/SM_02.hpp"
#include <cmath>
#include "actors/Actor.hpp"
#include "actors/Projectiles.hpp"
#include "core/Globals.hpp"
#include "core/Sprite.hpp"
#include "stages/StageActors.hpp"

using namespace qrv;

void SM_02::init()
{
	name = U"SM-02";
	tag = U"Enemy";

	body = world.createCircle(P2BodyType::Dynamic, pos, 8, ActorMaterial, ActorFilter);
	body.setFixedRotation(true);

	setNum(U"maxhp", 10);
	setNum(U"hp", getNum(U"maxhp"));
	setNum(U"power", 4);
	setNum(U"dir", -1);
	setFlag(U"seald", true);

	turnClock.start();
	animClock.start();
}

void SM_02::update()
{
	pos = body.getPos();

	bool anyPlayer = false;
	for (size_t i = 0; i < objectList.size(); ++i)
	{
		if (objectList[i]->tag != U"Player")
		{
			continue;
		}

		anyPlayer = true;
		body.setSleepingAllowed(true);
		// Sideways distance alone decides; farther than this the jets stop and the body is left to
		// gravity.
		if (std::abs(objectList[i]->pos.x - pos.x) < 464)
		{
			move();
		}
	}

	if (not anyPlayer)
	{
		body.setSleepingAllowed(true);
	}

	touchPlayer();
	takeDamage();
}

void SM_02::move()
{
	for (size_t i = 0; i < objectList.size(); ++i)
	{
		const Object* player = objectList[i];
		if (player->tag != U"Player")
		{
			continue;
		}

		// Up is negative: the lift is applied until the body climbs at 8 or faster, which caps the
		// rise.
		if (body.getVelocity().y > -8)
		{
			body.applyForce(Vec2{ 0, -20 });
		}

		// s() counts whole seconds, so "more than 1" is first true at 2 s. The speed is set once
		// per turn, not every frame.
		if (turnClock.s() > 1)
		{
			const double vy = body.getVelocity().y;
			if (player->pos.x > pos.x)
			{
				body.setVelocity(Vec2{ 10, vy });
				setNum(U"dir", 1);
			}
			else
			{
				body.setVelocity(Vec2{ -10, vy });
				setNum(U"dir", -1);
			}
			turnClock.restart();
		}
	}
}

void SM_02::touchPlayer()
{
	if (not getFlag(U"seald"))
	{
		return;
	}

	const int32 x = static_cast<int32>(pos.x);
	const int32 y = static_cast<int32>(pos.y);
	const double power = getNum(U"power");

	for (size_t i = 0; i < objectList.size(); ++i)
	{
		Object* player = objectList[i];
		if (player->tag != U"Player")
		{
			continue;
		}

		// The body wins over the strip on its right side.
		if (player->intersects(Rect{ x - 8, y - 8, 16, 16 }))
		{
			// With power 4 the body costs the player 2 and the strip 4. At x 100 the body covers
			// 92 to 108 and the strip 108 to 113.
			player->setNum(U"damege", -power * 0.5);
			player->setNum(U"damegeid", id);
		}
		else if (player->intersects(Rect{ x + 8, y - 8, 5, 16 }))
		{
			player->setNum(U"damege", -power);
			player->setNum(U"damegeid", id);
		}
	}
}

// Shots of -2 and stomps of -3 leave the seal whole. A hit of -5 takes hp from 10 to 5 and opens
// it; after that three shots finish the job: 3, 1, -1.
void SM_02::takeDamage()
{
	if (getNum(U"damegeid") != 0)
	{
		const double damage = getNum(U"damege");

		if (getFlag(U"seald"))
		{
			// Only a hit of 5 or more counts, and it breaks the seal without killing.
			if (damage <= -5)
			{
				setNum(U"hp", getNum(U"hp") + damage);
				setFlag(U"seald", false);
				knockBack(*this);
			}
		}
		else
		{
			setNum(U"hp", getNum(U"hp") + damage);
			knockBack(*this);
			if (getNum(U"hp") <= 0)
			{
				createObject<Boom>(pos);
				addScore(400);
				killObject(*this);
			}
		}
	}

	// Cleared for ignored hits too, or the same hit would be judged again next frame.
	setNum(U"damegeid", 0);
}

void SM_02::draw()
{
	const Vec2 cam = cameraOffset();
	const double dir = getNum(U"dir");
	const bool mirrored = (dir != 1);
	const int32 flame = 9 + (static_cast<int32>(animClock.sF() * 25) % 2);

	drawSpriteAt(pos + cam, flame, mirrored);
	drawSpriteAt(Vec2{ pos.x + dir * 7, pos.y + 3 } + cam, flame, mirrored);
	drawSpriteAt(pos + cam, ((animClock.s() % 2) == 0) ? 35 : 36, mirrored);

	if (getFlag(U"seald"))
	{
		drawSpriteAt(Vec2{ pos.x + dir * 4, pos.y } + cam, 115, mirrored);
	}
}

void SM_02::setPos(const Vec2 p)
{
	body.setPos(p);
	body.setVelocity(Vec2{ 0, 0 });
	pos = p;
}

bool SM_02::intersects(const Rect r)
{
	return enemyIntersects(*this, r);
}
