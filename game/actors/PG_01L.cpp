/*
 * Runs an enemy that steers by a sampled distance, not the live one. For each player in range,
 * update calls shoot, takeDamage and, outside the hit reaction, move. move renews the sample about
 * every half second, and shoot acts on the old one just before. The first hit raises a reaction
 * flag that draw lowers, so drawing is part of the control flow.
 */
#include "actors/PG_01L.hpp"
#include <cmath>
#include "actors/Actor.hpp"
#include "actors/Projectiles.hpp"
#include "core/Globals.hpp"
#include "core/Sprite.hpp"
#include "stages/StageActors.hpp"

using namespace qrv;

void PG_01L::init()
{
	name = U"PG-01L";
	tag = U"Enemy";

	body = world.createCircle(P2BodyType::Dynamic, pos, 8, ActorMaterial, ActorFilter);
	body.setFixedRotation(true);

	setNum(U"maxhp", 1);
	setNum(U"hp", getNum(U"maxhp"));
	setNum(U"power", 2);
	setNum(U"dir", -1);
	setFlag(U"havegun", true);

	tickClock.start();
	blinkClock.start();
	layer = 1;
}

void PG_01L::update()
{
	pos = body.getPos();

	for (size_t i = 0; i < objectList.size(); ++i)
	{
		if (objectList[i]->tag != U"Player")
		{
			continue;
		}

		body.setSleepingAllowed(true);

		if (std::abs(objectList[i]->pos.x - pos.x) < 302.4)
		{
			shoot();
			// A notice that arrives while no player is in range waits, unless draw drops it during
			// a reaction.
			takeDamage();
			if (not getFlag(U"damegeanim"))
			{
				move(static_cast<int32>(i));
			}
		}
	}
}

void PG_01L::move(const int32 playerIndex)
{
	if (tickClock.sF() > 0.5)
	{
		tickClock.restart();
		// Negative while the enemy is right of the player: player at 100 and enemy at 155 give
		// -55, which pushes it left; at 140 the result is -40, which pushes it right.
		setNum(U"dis", objectList[playerIndex]->pos.x - pos.x);
	}

	if (getNum(U"dis") > -48)
	{
		body.applyForce(Vec2{ 5, 0 });
		setNum(U"dir", 1);
	}
	else
	{
		body.applyForce(Vec2{ -5, 0 });
		setNum(U"dir", -1);
	}
}

void PG_01L::shoot()
{
	if ((tickClock.sF() <= 0.5) || (not getFlag(U"havegun")))
	{
		return;
	}

	// Runs before move restarts the tick, so it sees the previous sample.
	if ((getNum(U"dis") > -64) && (getNum(U"dir") == -1))
	{
		// move leaves "dir" at -1 only for samples of -48 or less, so shots come from a narrow
		// band: -55 fires, -70 does not.
		createObject<EBullet>(Vec2{ pos.x, pos.y - 4 })->setNum(U"dir", getNum(U"dir"));
	}
}

void PG_01L::takeDamage()
{
	if ((getNum(U"damegeid") == 0) || getFlag(U"damegeanim"))
	{
		return;
	}

	// Any hit disarms, the next one kills: the amount is never read.
	if (getFlag(U"havegun"))
	{
		setFlag(U"damegeanim", true);
		// This flag is the record of the first hit: it silences shoot, hides the gun's picture and
		// makes the next accepted hit fatal.
		setFlag(U"havegun", false);
		createObject<Boom>(Vec2{ pos.x, pos.y - 4 });
		knockBack(*this);
		blinkClock.restart();
		setNum(U"damegeid", 0);
		return;
	}

	createObject<Boom>(pos);
	addScore(250);
	killObject(*this);
}

void PG_01L::draw()
{
	const Vec2 s = pos + Vec2{ getGlobalNum(U"Cam_x"), getGlobalNum(U"Cam_y") - 2 };
	const bool mirrored = (getNum(U"dir") == -1);
	const bool armed = getFlag(U"havegun");

	if (armed)
	{
		drawSpriteAt(s, 41, mirrored);
	}

	if (getFlag(U"damegeanim"))
	{
		drawSpriteAt(s, 40, mirrored);
		// Hits that arrive during the reaction are dropped.
		setNum(U"damegeid", 0);
		if (blinkClock.sF() > 0.5)
		{
			// Until this draw, more than 0.5 s after the hit, update skips move and takeDamage
			// returns early.
			setFlag(U"damegeanim", false);
		}
		return;
	}

	const double dis = getNum(U"dis");
	if ((-48 < dis) && (dis < 48))
	{
		// Reads the sample too, so the change of pictures can trail the player's real distance by
		// about half a second.
		drawSpriteAt(s, ((blinkClock.s() % 2) == 0) ? 38 : 39, mirrored);
	}
	else
	{
		drawSpriteAt(s, 38, mirrored);
	}
}

void PG_01L::setPos(const Vec2 p)
{
	setPosWithBody(*this, p);
}

bool PG_01L::intersects(const Rect r)
{
	return enemyIntersects(*this, r);
}
