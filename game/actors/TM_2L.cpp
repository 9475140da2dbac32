/*
 * Keeps a turret on a static body that takes hits and fires bullets in bursts at the player found
 * at creation. Two clocks pace the fire, one between volleys and one between shots, while a third
 * times the blink that shields it after a hit. The blink is started in takeDamage but ended in
 * draw.
 */
#include "actors/TM_2L.hpp"
#include "actors/Actor.hpp"
#include "actors/Projectiles.hpp"
#include "core/Globals.hpp"
#include "core/Sprite.hpp"

using namespace qrv;

void TM_2L::init()
{
	name = U"TM-2L";
	tag = U"Enemy";

	body = world.createCircle(P2BodyType::Static, pos, 8, ActorMaterial, ActorFilter);
	body.setFixedRotation(true);

	setNum(U"maxhp", 6);
	setNum(U"hp", getNum(U"maxhp"));
	setNum(U"power", 2);

	volleyClock.start();
	blinkClock.start();
	shotClock.start();
	layer = 1;
	shotCount = 0;

	player = findLastByTag(U"Player");
}

void TM_2L::update()
{
	pos = body.getPos();
	takeDamage();
	shoot();
}

void TM_2L::shoot()
{
	if (not player)
	{
		return;
	}

	const double dis = pos.x - player->pos.x;
	setNum(U"dis", dis);

	const double dir = getNum(U"dir");
	// "dis" is negative when the player is to the right: a turret at 300 and a player at 500 give
	// -200, in range.
	const bool facingRight = (dis > -300) && (dir == 1);
	const bool facingLeft = (not facingRight) && (dis < 300) && (dir == -1);

	if ((not facingRight) && (not facingLeft))
	{
		return;
	}

	// s() counts whole seconds, so a volley starts 4 s after the last one ended; its shots are at
	// least 0.3 s apart.
	if ((volleyClock.s() <= 3) || (shotClock.sF() < 0.3))
	{
		return;
	}

	if (facingRight)
	{
		createObject<EBullet>(Vec2{ pos.x, pos.y - 4 })->setNum(U"dir", dir);
	}
	else
	{
		// The left-facing bullet carries -2: twice as fast, drawn unmirrored.
		createObject<EBullet>(Vec2{ pos.x + dir * 8, pos.y - 6 })->setNum(U"dir", dir - 1);
	}

	shotClock.restart();
	if (++shotCount == 3)
	{
		shotCount = 0;
		volleyClock.restart();
	}
}

void TM_2L::takeDamage()
{
	// A hit during the blink is thrown away, not kept for later.
	if ((getNum(U"damegeid") == 0) || getFlag(U"damegeanim"))
	{
		setNum(U"damegeid", 0);
		return;
	}

	setFlag(U"damegeanim", true);
	blinkClock.restart();
	setNum(U"damegeid", 0);
	// With 6 hit points, three shots of -2 or two stomps of -3 destroy it.
	setNum(U"hp", getNum(U"hp") + getNum(U"damege"));

	if (getNum(U"hp") <= 0)
	{
		createObject<Boom>(pos);
		addScore(300);
		killObject(*this);
	}
}

void TM_2L::draw()
{
	const Vec2 s = pos + Vec2{ getGlobalNum(U"Cam_x"), getGlobalNum(U"Cam_y") - 2 };
	const bool mirrored = (getNum(U"dir") == -1);
	const bool reacting = getFlag(U"damegeanim");

	drawSpriteAt(s, 41, mirrored);
	drawSpriteAt(s, reacting ? 54 : 53, mirrored);

	if (reacting)
	{
		setNum(U"damegeid", 0);
		if (blinkClock.sF() > 0.5)
		{
			setFlag(U"damegeanim", false);
		}
	}
}

void TM_2L::setPos(const Vec2 p)
{
	setPosWithBody(*this, p);
}

bool TM_2L::intersects(const Rect r)
{
	return enemyIntersects(*this, r);
}
