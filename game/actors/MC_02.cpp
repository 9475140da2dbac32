/*
 * Runs a boss as a numbered mode machine on top of a physics body. Each update reads the body,
 * applies a pending hit, plays the opening while its flag is up and advances the mode; then it
 * either pushes the boss in from an edge or carries out the mode. Modes 1 to 5 belong to the
 * normal cycle, and takeDamage jumps to 10 for the attack phase. The steps share clocks, so
 * restarting one affects the others. At zero health update stops and only draw goes on.
 */
#include "actors/MC_02.hpp"
#include <cmath>
#include "actors/Actor.hpp"
#include "actors/Boxes.hpp"
#include "actors/Items.hpp"
#include "actors/Projectiles.hpp"
#include "actors/TM_L1.hpp"
#include "core/Globals.hpp"
#include "core/Sprite.hpp"

using namespace qrv;

namespace
{
	void setVelocityX(P2Body& body, const double vx)
	{
		body.setVelocity(Vec2(vx, body.getVelocity().y));
	}

	void setVelocityY(P2Body& body, const double vy)
	{
		body.setVelocity(Vec2(body.getVelocity().x, vy));
	}
}

void MC_02::init()
{
	name = U"MC-02";
	tag = U"Boss";
	setNum(U"maxhp", 100);
	setNum(U"hp", getNum(U"maxhp"));
	setNum(U"dir", 1);
	setFlag(U"jetanim", false);
	setFlag(U"start", true);
	setNum(U"mode", 0);
	// The first threshold is 70. Hits of 6 leave 70 after the fifth, which is not below it, and 64
	// after the sixth, which opens the attack phase.
	setNum(U"damegecount", 0.7 * getNum(U"hp"));
	shotClock.start();
	beamClock.start();
	hitClock.start();
	body = world.createCircle(P2BodyType::Dynamic, pos, 8, ActorMaterial, ActorFilter);
	body.setFixedRotation(true);
	player = findFirstByTag(U"Player");
}

void MC_02::update()
{
	if (getNum(U"hp") <= 0)
	{
		return;
	}
	setFlag(U"jetanim", false);
	pos = body.getPos();
	takeDamage();
	if (getFlag(U"start"))
	{
		opening();
	}

	// The mode ticker runs only once the opening has started its clock.
	if (modeClock.s() >= 1)
	{
		// The count goes on at the edges and during the attack phase, which is why that phase is
		// tested as 10 or more.
		setNum(U"mode", getNum(U"mode") + 1);
		modeClock.restart();
	}

	if (pos.x < 64)
	{
		setVelocityY(body, -25);
		body.applyForce(Vec2(2, 0));
		setNum(U"dir", 1);
		// Leaves before the mode's action, although the mode may just have been counted up.
		return;
	}
	if (pos.x > 368)
	{
		setVelocityY(body, -25);
		body.applyForce(Vec2(-2, 0));
		setNum(U"dir", -1);
		return;
	}

	const int32 m = static_cast<int32>(std::trunc(getNum(U"mode")));
	if ((1 <= m) && (m <= 3))
	{
		// Jet flight.
		setFlag(U"jetanim", true);
		body.setVelocity((getNum(U"dir") == 1) ? Vec2(40, -22) : Vec2(-40, -22));
		shoot();
	}
	else if (m == 4)
	{
		// Hop.
		body.applyLinearImpulse(Vec2(0, -5));
		// Setting 5 here limits the hop to one update; a following update then drops the bomb and
		// returns to 0.
		setNum(U"mode", 5);
		shoot();
	}
	else if (m == 5)
	{
		if (player)
		{
			// With the player at x 100, the boss faces right at x 147 and left from x 148 on.
			setNum(U"dir", (player->pos.x + 48 > pos.x) ? 1 : -1);
		}
		createObject<Bomb>(Vec2(pos.x, pos.y - 8));
		setNum(U"mode", 0);
	}
	else if ((m >= 10) && player)
	{
		// The attack phase: hover above the player, paired bombs, then the beam.
		if (pos.y > player->pos.y - 32)
		{
			// With the player at y 100 this applies below y 68; from 68 up to just under 50 the
			// speed is zeroed, and higher still gravity takes over.
			setVelocityY(body, -25);
		}
		else if (pos.y > player->pos.y - 50)
		{
			setVelocityY(body, 0);
		}

		const int32 halfWidth = Scene::Width() / 2;
		if (pos.x > player->pos.x - halfWidth)
		{
			body.applyForce(Vec2(-2, 0));
		}
		else
		{
			setVelocityX(body, 20);
		}

		if (shotClock.sF() > 0.7)
		{
			createObject<Bomb>(Vec2(pos.x + 4, pos.y - 8));
			createObject<Bomb>(Vec2(pos.x - 4, pos.y - 8));
			shotClock.restart();
		}

		setFlag(U"beam", true);
		if (beamClock.s() >= 3)
		{
			// Adds one segment per update, starting 3 s after the last landed hit. Another hit
			// restarts beamClock, which interrupts the beam and also postpones the end of the
			// phase at 7 s.
			createObject<Beam>(Vec2(pos.x, pos.y - 8))->setNum(U"dir", getNum(U"dir"));
		}
		if (beamClock.s() >= 7)
		{
			setNum(U"mode", 0);
			setFlag(U"beam", false);
		}
	}
}

void MC_02::opening()
{
	setFlag(U"jetanim", true);
	if (pos.y > 60)
	{
		setVelocityY(body, -25);
	}
	else if (pos.y > 50)
	{
		setVelocityY(body, 0);
	}

	// The first frame past x 400 turns it round and starts the mode ticker.
	if ((pos.x > 400) && (modeClock.us64() == 0))
	{
		setVelocityX(body, 0);
		setNum(U"dir", -1);
		modeClock.start();
		body.applyLinearImpulse(Vec2(-5, 0));
	}

	if (modeClock.sF() >= 0.3)
	{
		setFlag(U"start", false);
	}
	else if (pos.x < 390)
	{
		body.applyForce(Vec2(2, 0));
	}

	if (shotClock.s() >= 1)
	{
		createObject<Bomb>(Vec2(pos.x, pos.y - 8));
		shotClock.restart();
	}
}

void MC_02::shoot()
{
	if (shotClock.sF() > 0.5)
	{
		EBullet* bullet = NewObject<EBullet>();
		const int32 slot = addObject(bullet);
		bullet->setNum(U"dir", (getNum(U"dir") == -1) ? -1 : 1);
		objectList[slot]->setPos(Vec2(pos.x, pos.y - 8));
		// Bombs of the opening and the attack phase restart this clock too, so they also delay the
		// next shot.
		shotClock.restart();
	}
}

void MC_02::takeDamage()
{
	if ((getNum(U"damegeid") != 0) && (hitClock.sF() > 0.2))
	{
		setNum(U"hp", getNum(U"hp") + getNum(U"damege"));
		// The hit that opens an attack phase still drops its bomb.
		if (getNum(U"mode") < 10)
		{
			createObject<Bomb>(Vec2(pos.x, pos.y - 6));
		}
		if (getNum(U"damegecount") > getNum(U"hp"))
		{
			setNum(U"mode", 10);
			// Half of the present health, not of the maximum, so each phase needs further damage:
			// 64 gives 32, and a later 28 gives 14.
			setNum(U"damegecount", 0.5 * getNum(U"hp"));
		}
		beamClock.restart();
		hitClock.restart();
	}
	// Cleared during the cooldown as well, so a hit within 0.2 s of the last one is lost, not
	// postponed.
	setNum(U"damegeid", 0);
}

void MC_02::drawBody()
{
	const Vec2 at = pos + cameraOffset();
	const bool mirrored = (getNum(U"dir") == -1);
	const int32 t = static_cast<int32>(std::trunc(25 * Scene::Time()));
	// Flips the horizontal offsets together with the pictures, so the parts keep their places when
	// the boss turns.
	const double side = mirrored ? -1 : 1;

	drawSpriteAt(at + Vec2(-12 * side, 0), 62, mirrored);
	drawSpriteAt(at, 60, mirrored);
	drawSpriteAt(at + Vec2(0, -14), 6, mirrored);

	if (getFlag(U"jetanim"))
	{
		const int32 flame = 9 + (t % 2);
		drawSpriteAt(at, flame, mirrored);
		drawSpriteAt(at + Vec2(-6 * side, 4), flame, mirrored);
	}

	if (getFlag(U"beam") && ((t % 2) == 0))
	{
		drawSpriteAt(at + Vec2(6 * side, -10), 116, mirrored);
	}
}

void MC_02::draw()
{
	drawBody();
	// Called on every draw; since update stops at zero health, the boss's end depends on drawing.
	runBossDeath<Wing>(*this, deathClock, 30000);
}

void MC_02::setPos(const Vec2 p)
{
	setPosWithBody(*this, p);
}

bool MC_02::intersects(const Rect r)
{
	return boxIntersects(*this, r);
}
