/*
 * Runs an enemy whose physics body carries its motion and whose named numbers and flags carry its
 * state. Each update sets the climb, copies the body's position, and patrols and takes hits only
 * with a player in range; death and touch are checked regardless. The hit reaction spans methods:
 * takeDamage raises a flag that suspends patrol, and draw lowers it.
 */
#include "actors/HM_01.hpp"
#include <cmath>
#include "actors/Projectiles.hpp"
#include "core/Sprite.hpp"

using namespace qrv;

namespace
{
	// It patrols only while a player is this close horizontally.
	constexpr double PatrolRange = 464.0;

	constexpr double PatrolSpeed = 25.0;

	// The hover's constant climb, against gravity.
	constexpr double HoverVelocity = -18.0;
}

void HM_01::init()
{
	name = U"HM-01";
	tag = U"Enemy";

	body = world.createCircle(P2BodyType::Dynamic, pos, 8.0, ActorMaterial, ActorFilter);
	body.setFixedRotation(true);

	setNum(U"maxhp", 5);
	setNum(U"hp", getNum(U"maxhp"));
	setNum(U"power", 10);
	setNum(U"dir", 1);

	patrolClock.start();
	blinkClock.start();
}

void HM_01::update()
{
	// Set again on every update so that gravity cannot build up; the sideways speed is left to
	// patrol and the knock-back.
	body.setVelocity(Vec2{ body.getVelocity().x, HoverVelocity });
	pos = body.getPos();

	for (size_t i = 0; i < objectList.size(); ++i)
	{
		const Object* object = objectList[i];
		if ((object->tag == U"Player") && (std::abs(object->pos.x - pos.x) < PatrolRange))
		{
			patrol();
			// A hit that arrives with no player in range stays pending, since takeDamage is called
			// only from here.
			takeDamage();
		}
	}

	checkDeath();
	touchPlayer();
}

void HM_01::draw()
{
	const Vec2 s = pos + cameraOffset();
	const bool mirrored = (getNum(U"dir") != 1.0);

	if (getFlag(U"damegeanim"))
	{
		drawSpriteAt(s, 34, mirrored);
		if (blinkClock.sF() > 0.2)
		{
			// The reaction ends in drawing, so patrol resumes only after a draw more than 0.2 s
			// past the hit.
			setFlag(U"damegeanim", false);
		}
		return;
	}

	if (getFlag(U"jetanim"))
	{
		drawSpriteAt(s, 9 + (static_cast<int32>(blinkClock.sF() * 25) % 2), mirrored);
	}
	drawSpriteAt(s, ((patrolClock.s() % 2) == 0) ? 32 : 33, mirrored);
}

void HM_01::setPos(const Vec2 p)
{
	setPosWithBody(*this, p);
}

bool HM_01::intersects(const Rect r)
{
	return enemyIntersects(*this, r);
}

void HM_01::patrol()
{
	if (getFlag(U"damegeanim"))
	{
		return;
	}

	// The limits below divide one 8 s cycle: t = 3.5 falls in the first stop, t = 5 in the
	// leftward leg.
	const double t = patrolClock.sF();
	const Vec2 v = body.getVelocity();
	if (t < 3)
	{
		body.setVelocity(Vec2{ PatrolSpeed, v.y });
		setNum(U"dir", 1);
		setFlag(U"jetanim", true);
	}
	else if (t < 4)
	{
		body.setVelocity(Vec2{ 0, 0 });
		setFlag(U"jetanim", false);
	}
	else if (t < 7)
	{
		body.setVelocity(Vec2{ -PatrolSpeed, v.y });
		setNum(U"dir", -1);
		setFlag(U"jetanim", true);
	}
	else if (t < 8)
	{
		body.setVelocity(Vec2{ 0, 0 });
		setFlag(U"jetanim", false);
	}
	else
	{
		patrolClock.restart();
	}
}

void HM_01::takeDamage()
{
	const double attackerId = getNum(U"damegeid");
	if (attackerId == 0.0)
	{
		return;
	}

	setFlag(U"damegeanim", true);
	// Stopping the body first keeps the push below independent of the speed it had.
	body.setVelocity(Vec2{ 0, 0 });

	// An id that names no object of the list only starts the reaction.
	for (size_t i = 0; i < objectList.size(); ++i)
	{
		const Object* object = objectList[i];
		if (static_cast<double>(object->id) == attackerId)
		{
			// The push leads away from the attacker: one at x 120 throws an enemy at x 100 to the
			// left.
			body.applyLinearImpulse((object->pos.x > pos.x) ? Vec2{ -3, -3 } : Vec2{ 3, -3 });
			setNum(U"hp", getNum(U"hp") + getNum(U"damege"));
		}
	}

	blinkClock.restart();
	setNum(U"damegeid", 0);
}

void HM_01::checkDeath()
{
	// Zero still lives: of 5 points, a hit of 5 leaves it flying and a hit of 6 ends it.
	if (getNum(U"hp") < 0.0)
	{
		createObject<Boom>(pos);
		addScore(200);
		killObject(*this);
	}
}

void HM_01::touchPlayer()
{
	// Reaches 8 pixels to each side but only 6 up and down.
	const Rect contact{ truncToInt(pos.x) - 8, truncToInt(pos.y) - 6, 16, 12 };
	for (size_t i = 0; i < objectList.size(); ++i)
	{
		Object* object = objectList[i];
		if ((object->tag == U"Player") && object->intersects(contact))
		{
			object->setNum(U"damege", -2);
			object->setNum(U"damegeid", id);
		}
	}
}
