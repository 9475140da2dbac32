/*
 * A boss that cycles through three modes, the spawner that brings its minions and the beam segment
 * it fires. Once the arena is in view, and while hp is above zero, each update runs move(),
 * attack() and takeDamage() in that order. Mode 0 hovers and can be hurt, a hit past a threshold
 * leads to mode 1 with the beam, and mode 2 flies home to hover again. The modes share modeClock,
 * so each change restarts it.
 */
#include "actors/BS_31H.hpp"
#include <cmath>
#include "actors/Actor.hpp"
#include "actors/HM_01.hpp"
#include "actors/Items.hpp"
#include "actors/PG_01L.hpp"
#include "actors/Projectiles.hpp"
#include "actors/TM_L1.hpp"
#include "core/Globals.hpp"
#include "core/Sprite.hpp"

using namespace qrv;

namespace
{
	// The camera pans to -192 once the player is in the arena; until then the boss sleeps.
	[[nodiscard]] bool arenaInView()
	{
		return (getGlobalNum(U"Cam_x") <= -192);
	}
}

// ---- BS_31H ----------------------------------------------------------------------------------------

void BS_31H::init()
{
	name = U"BS-31H";
	tag = U"Boss";
	body = world.createCircle(P2BodyType::Dynamic, pos, 16, ActorMaterial, ActorFilter);
	body.setFixedRotation(true);
	player = findLastByTag(U"Player");
	jetClock.start();
	targetClock.start();
	modeClock.start();
	blinkClock.start();
	setNum(U"maxhp", 10);
	setNum(U"hp", getNum(U"maxhp"));
	setNum(U"mode", 0);
	setNum(U"beem", 70 / getNum(U"maxhp"));
	setNum(U"beempar", 70);
}

void BS_31H::update()
{
	// Read before the sleep test, so drawing follows the body even while the boss waits.
	pos = body.getPos();
	if (!arenaInView())
	{
		return;
	}
	if (getNum(U"hp") > 0)
	{
		move();
		attack();
		takeDamage();
		return;
	}

	// Dying: every enemy left is told to die, each frame until the boss is gone.
	const int32 attacker = idOrZero(player);
	for (Object* object : objectList)
	{
		if (object->tag == U"Enemy")
		{
			object->setNum(U"damegeid", attacker);
			object->setNum(U"damege", -1000);
		}
	}
}

void BS_31H::move()
{
	if (targetClock.sF() > 0.5)
	{
		// Aim and facing refresh about twice a second; in between, the boss steers at where the
		// player was.
		targetClock.restart();
		if (player)
		{
			target = player->pos;
			const bool right = !(pos.x > player->pos.x);
			setNum(U"dir", right ? 1 : -1);
			setFlag(U"dir", right);
		}
	}

	const double mode = getNum(U"mode");
	Vec2 velocity = body.getVelocity();
	if (mode == 0)
	{
		velocity.y = -16.79;
		if (pos.x > target.x + 32)
		{
			velocity.x = -10;
		}
		else if (pos.x < target.x - 32)
		{
			velocity.x = 10;
		}
		velocity.y = (pos.y > target.y - 42) ? -28 : -10;
		body.setVelocity(velocity);
	}
	else if (mode == 1)
	{
		// Backs away from its facing while the beam runs.
		body.setVelocity(Vec2(-24 * getNum(U"dir"), -7));
		if (modeClock.s() >= 8)
		{
			setNum(U"mode", 2);
			modeClock.restart();
			blinkClock.restart();
		}
	}
	else if (mode == 2)
	{
		// Back to the home column, low in the arena.
		if (pos.x > 406)
		{
			velocity.x = -20;
		}
		if (pos.x < 406)
		{
			velocity.x = 20;
		}
		if (pos.y > 184)
		{
			velocity.y = -28;
		}
		body.setVelocity(velocity);
		// Truncation makes the column one pixel wide, 406 up to but not including 407, and both
		// conditions must hold in the same frame before hovering resumes.
		if ((truncToInt(pos.x) == 406) && (truncToInt(pos.y) > 192))
		{
			setNum(U"mode", 0);
			modeClock.restart();
			blinkClock.restart();
		}
	}
}

void BS_31H::attack()
{
	const double mode = getNum(U"mode");
	const double dir = getNum(U"dir");
	if (mode == 0)
	{
		if (modeClock.s() >= 4)
		{
			modeClock.restart();
			createObject<BossEnemySpown>(Vec2(pos.x - 8 * dir, pos.y - 8));
		}
	}
	else if (mode == 1)
	{
		// A dashed beam: one segment a frame in the second half of each 0.1 s, from the 4th second.
		if (blinkClock.sF() > 0.1)
		{
			blinkClock.restart();
		}
		else if ((blinkClock.sF() > 0.05) && (modeClock.s() >= 4))
		{
			createObject<BS_31HBullet>(Vec2(pos.x + 16 * dir, pos.y - 2))->setNum(U"dir", dir);
		}
	}
	else if (mode == 2)
	{
		if (modeClock.s() >= 2)
		{
			modeClock.restart();
			createObject<BossEnemySpown>(Vec2(pos.x - 8 * dir, pos.y - 8));
		}
	}
}

void BS_31H::takeDamage()
{
	// Hits land only while hovering.
	if ((getNum(U"damegeid") != 0) && (getNum(U"mode") == 0))
	{
		setNum(U"hp", getNum(U"hp") + getNum(U"damege"));
		// Every counted hit also puts off the next minion, which needs 4 s without a restart.
		modeClock.restart();
		// With hits of -1, the threshold starts at 70 / 10 = 7, so hp 6 starts the first beam;
		// beempar then drops to 40, the threshold to 4, and hp 3 starts the second.
		if (getNum(U"beem") > getNum(U"hp"))
		{
			setNum(U"mode", 1);
			setNum(U"beempar", getNum(U"beempar") - 30);
			setNum(U"beem", getNum(U"beempar") / getNum(U"maxhp"));
		}
	}
	// Cleared in every mode, so a hit taken outside hovering is dropped instead of waiting for
	// mode 0.
	setNum(U"damegeid", 0);
}

void BS_31H::drawEffects()
{
	if (!arenaInView())
	{
		return;
	}
	const Vec2 at = pos + cameraOffset();
	// Flips between cells 9 and 10 every 0.04 s: at 0.05 s the product 1.25 is cut to 1, giving
	// cell 10.
	const int32 cell = 9 + (static_cast<int32>(std::trunc(25 * jetClock.sF())) % 2);
	constexpr struct { double dx; bool mirrored; } Flames[6] = {
		{ -13, false }, { -23, true }, { -3, false }, { -13, true }, { 7, false }, { -3, true },
	};
	for (const auto& flame : Flames)
	{
		drawSprite(Vec2(at.x + flame.dx, at.y + 3), cell, flame.mirrored);
	}
}

void BS_31H::drawBody(const bool facingRight)
{
	const Vec2 at = pos + cameraOffset();
	const bool hovering = (getNum(U"mode") == 0);
	if (facingRight)
	{
		drawSprite(at + Vec2(-16, -16), 55, false);
		drawSprite(at + Vec2(0, -16), hovering ? 56 : 59, false);
		drawSprite(at + Vec2(-16, 0), 57, false);
		drawSprite(at, 58, false);
	}
	else
	{
		drawSprite(at + Vec2(-16, -16), (hovering && arenaInView()) ? 56 : 59, true);
		drawSprite(at + Vec2(0, -16), 55, true);
		drawSprite(at + Vec2(-16, 0), 58, true);
		drawSprite(at, 57, true);
	}
}

void BS_31H::draw()
{
	drawEffects();
	drawBody(getFlag(U"dir"));
	if (getNum(U"mode") == 1)
	{
		// Shares blinkClock with attack() but has no modeClock test, so this sprite blinks from
		// the start of mode 1, before the first segments fly.
		if (blinkClock.sF() > 0.1)
		{
			blinkClock.restart();
		}
		else if (blinkClock.sF() > 0.05)
		{
			drawSpriteAt(pos + cameraOffset() + Vec2(16 * getNum(U"dir"), -2), 116, false);
		}
	}
	runBossDeath<PowerEngine>(*this, deathClock, 20000);
}

void BS_31H::setPos(const Vec2 p)
{
	setPosWithBody(*this, p);
}

// At (100, 100) facing right, the circle covers x 100 to 116 and y 84 to 100. The mode plays no
// part here; takeDamage() decides whether the hit counts.
bool BS_31H::intersects(const Rect r)
{
	// The weak spot: the upper front of the body.
	return Circle{ pos.x + 8 * getNum(U"dir"), pos.y - 8, 8 }.intersects(r);
}

// ---- BS_31HBullet ----------------------------------------------------------------------------------

void BS_31HBullet::init()
{
	Beam::init();
	name = U"BS_31HBullet";
}

void BS_31HBullet::update()
{
	pos.x += Scene::DeltaTime() * 160 * getNum(U"dir");
	const Rect box{ truncToInt(pos.x) - 8, truncToInt(pos.y) - 8, 16, 16 };

	// The boss's own minions are in the way too; other segments never intersect.
	const int32 attacker = idOrZero(player);
	for (Object* object : objectList)
	{
		// Minions are charged to the player's id, not the segment's, and do not stop the segment.
		if ((object->tag == U"Enemy") && object->intersects(box))
		{
			object->setNum(U"damegeid", attacker);
			object->setNum(U"damege", -100);
		}
	}

	if (graund && graund->intersects(box))
	{
		killObject(*this);
	}
	if (player && player->intersects(box))
	{
		player->setNum(U"damegeid", id);
		player->setNum(U"damege", -1);
		killObject(*this);
	}
}

// ---- BossEnemySpown --------------------------------------------------------------------------------

void BossEnemySpown::update()
{
	// The product must reach 4, so the spawner waits about 0.67 s: at 0.6 s, 3.6 is cut to 3 and
	// nothing happens yet.
	if (static_cast<int32>(std::trunc(6 * lifeClock.sF())) > 3)
	{
		if (Random(0, 2) == 0)
		{
			createObject<HM_01>(pos);
		}
		else
		{
			createObject<PG_01L>(pos);
		}
		killObject(*this);
	}
}
