/*
 * Runs a boss that faces the player, keeps its distance, shoots every 2 s and answers a hit with
 * bombs, along with its bullet and a short-fused bomb. Two clocks steer it: turnClock paces shots
 * and turns, and hitClock opens a 2 s window after a hit in which it cannot be hurt and moves by
 * other rules. Within a frame attack comes before turn, because both test turnClock and turn
 * restarts it. At 0 hit points only the death sequence runs, which is written for any boss that
 * passes its clock, item and bonus.
 */
#include "actors/TM_L1.hpp"
#include <cmath>
#include "actors/Items.hpp"
#include "actors/Projectiles.hpp"
#include "core/Globals.hpp"
#include "core/Sprite.hpp"

using namespace qrv;

namespace
{
	[[nodiscard]] Rect centredRect(const Vec2 p, const int32 left, const int32 up, const int32 w, const int32 h)
	{
		return Rect{ truncToInt(p.x) - left, truncToInt(p.y) - up, w, h };
	}

	// Leaves the hit on the target for its own update; an id of 0 means no hit, and a later hit
	// overwrites a pending one.
	void hurt(Object& target, const Object& attacker, const double damage)
	{
		target.setNum(U"damegeid", attacker.id);
		target.setNum(U"damege", damage);
	}
}

// ---- The boss death sequence ---------------------------------------------------------------------

void runBossDeath(Object& boss, Stopwatch& deathClock, void (*placeItem)(Vec2), const double bonus)
{
	if (boss.getNum(U"hp") > 0)
	{
		return;
	}
	deathClock.start();
	const double destroyanim = boss.getNum(U"destroyanim");
	// Ten scattered explosions just over 0.2 s apart raise "destroyanim" from 0 to 10; 0.5 s later
	// come the final one, the item and the score, about 2.5 s in all.
	if (destroyanim < 10)
	{
		if (deathClock.sF() > 0.2)
		{
			boss.setNum(U"destroyanim", destroyanim + 1);
			deathClock.restart();
			const int32 dy = Random(-28, 28);
			const int32 dx = Random(-28, 28);
			createObject<Boom>(boss.pos + Vec2(dx, dy));
		}
	}
	else if ((destroyanim == 10) && (deathClock.sF() > 0.5))
	{
		const Vec2 at = boss.pos;
		createObject<Boom>(at);
		placeItem(at);
		addScore(bonus);
		killObject(boss);
	}
}

// ---- TM_L1 -----------------------------------------------------------------------------------------

void TM_L1::init()
{
	name = U"TM-L1";
	tag = U"Boss";
	layer = 1;
	body = world.createRect(P2BodyType::Dynamic, Vec2(truncToInt(pos.x) - 16, truncToInt(pos.y) - 8), Vec2(32, 16),
		ActorMaterial, ActorFilter);
	setNum(U"maxhp", 25);
	setNum(U"hp", getNum(U"maxhp"));
	setNum(U"dir", 1);
	turnClock.start();
	player = findLastByTag(U"Player");
	hitClock.start();
}

void TM_L1::update()
{
	pos = body.getPos();
	// The fight runs while the camera offset is above -1, that is, with the view at or within a
	// pixel of the stage's left edge.
	if ((getNum(U"hp") > 0) && (getGlobalNum(U"Cam_x") > -1))
	{
		attack();
		turn();
		move();
		takeDamage();
		checkDeath();
	}
	else
	{
		// Held at zero until the fight starts, so its first 2 s count as a post-hit window and
		// hits do nothing.
		hitClock.restart();
		checkDeath();
	}
}

void TM_L1::attack()
{
	// One pixel wider on each side than the box in intersects, so a player standing flush against
	// it is touched.
	if (player && player->intersects(centredRect(pos, 17, 8, 34, 16)))
	{
		hurt(*player, *this, -1);
	}

	if (turnClock.s() >= 2)
	{
		// turn() runs after this, so the shot leaves in the old facing.
		createObject<TM_L1Bullet>(Vec2(pos.x, pos.y - 4))->setNum(U"dir", getNum(U"dir"));
	}

	// takeDamage sets "bomb" and restarts hitClock together, so the three bombs follow 2 s after
	// the hit, once per hit.
	if ((hitClock.s() >= 2) && getFlag(U"bomb"))
	{
		createObject<Bomb>(Vec2(pos.x, pos.y - 4));
		createObject<Bomb>(Vec2(pos.x - 3, pos.y - 4));
		createObject<Bomb>(Vec2(pos.x + 3, pos.y - 4));
		setFlag(U"bomb", false);
	}
}

void TM_L1::turn()
{
	if (turnClock.s() >= 2)
	{
		// Without a player the facing stays; the cycle still runs so that one shot goes every 2 s.
		if (player)
		{
			setNum(U"dir", (player->pos.x > pos.x) ? 1 : -1);
		}
		turnClock.restart();
	}
}

void TM_L1::move()
{
	if (!player)
	{
		return;
	}
	// Positive when the player is to the right of the boss.
	const int32 d = truncToInt(player->pos.x - pos.x);
	const double dir = getNum(U"dir");
	Vec2 velocity = body.getVelocity();
	if (hitClock.s() >= 2)
	{
		// Keeps 32 to 64 px away on the side it faces.
		if (dir == 1)
		{
			// Facing right, 80 px makes it approach at 40 and 20 px makes it back off at 40. In
			// between it returns without touching the body, which keeps its current speed.
			if (d > 64) velocity.x = 40;
			else if (d < 32) velocity.x = -40;
			else return;
		}
		else if (dir == -1)
		{
			if (d < -64) velocity.x = -40;
			else if (d > -32) velocity.x = 40;
			else return;
		}
		else
		{
			return;
		}
	}
	else
	{
		// The post-hit window: it swaps sides with the player.
		if (dir == 1)
		{
			// Facing right, a player 50 px ahead makes it retreat at 50, and one 20 px ahead makes
			// it run at the player and past.
			if (d > 32) velocity.x = -50;
			else if (d < 32) velocity.x = 50;
			else return;
		}
		else if (dir == -1)
		{
			if (d < -32) velocity.x = 50;
			else if (d > -32) velocity.x = -50;
			else return;
		}
		else
		{
			return;
		}
	}
	body.setVelocity(velocity);
}

void TM_L1::takeDamage()
{
	// Hits in the first 2 s after the last one are dropped by the else branch.
	if ((getNum(U"damegeid") != 0) && (hitClock.s() >= 2))
	{
		const double hp = getNum(U"hp") + getNum(U"damege");
		// Any fatal hit ends at exactly -1, however strong, which bounds the bullet speed computed
		// from hp.
		setNum(U"hp", (hp <= 0) ? -1 : hp);
		setNum(U"damegeid", 0);
		setFlag(U"bomb", true);
		hitClock.restart();
	}
	else
	{
		setNum(U"damegeid", 0);
	}
}

void TM_L1::checkDeath()
{
	runBossDeath<LeilGun>(*this, deathClock, 10000);
}

void TM_L1::draw()
{
	const Vec2 at = pos + cameraOffset();
	const bool mirrored = (getNum(U"dir") != 1);
	int32 headUp = 12;
	int32 cell = 42;
	if (getNum(U"hp") <= 0)
	{
		cell = 46;
	}
	else if (hitClock.s() < 2)
	{
		headUp = 11;
		cell = 48;
	}
	drawSpriteAt(at - Vec2(0, headUp), 6, mirrored);
	// The body is two 16-pixel halves; facing left they swap as well as mirror: 42 left and 43
	// right become 43 left and 42 right.
	drawSpriteAt(at - Vec2(8, 0), mirrored ? (cell + 1) : cell, mirrored);
	drawSpriteAt(at + Vec2(8, 0), mirrored ? cell : (cell + 1), mirrored);
}

void TM_L1::setPos(const Vec2 p)
{
	setPosWithBody(*this, p);
}

bool TM_L1::intersects(const Rect r)
{
	return centredRect(pos, 16, 8, 32, 16).intersects(r);
}

// ---- TM_L1Bullet -----------------------------------------------------------------------------------

void TM_L1Bullet::init()
{
	name = ToString(Random(0, 10000));
	tag = U"Bullet";
	player = findLastByTag(U"Player");
	graund = findLastByTag(U"Graund");
	boss = findLastByTag(U"Boss");
	lifeClock.start();
	playSound(U"gun");
}

void TM_L1Bullet::update()
{
	const Rect box{ truncToInt(pos.x) + 4, truncToInt(pos.y) - 1, 6, 2 };
	// The pointer taken at init is followed only while the list still holds an object tagged
	// "Player".
	setFlag(U"player", findFirstByTag(U"Player") != nullptr);

	if (getFlag(U"player") && player && player->intersects(box))
	{
		hurt(*player, *this, -4);
		killObject(*this);
		return;
	}
	if (graund && graund->intersects(box))
	{
		killObject(*this);
		return;
	}
	const double screenX = pos.x + getGlobalNum(U"Cam_x");
	if ((screenX > Scene::Size().x + 16) || (screenX < -16))
	{
		killObject(*this);
		return;
	}

	// Faster as the boss weakens; a bullet without a boss flies as if its hp were 0.
	const double speed = 296 - 2 * (boss ? boss->getNum(U"hp") : 0.0);
	const double dt = Scene::DeltaTime();
	const double dir = getNum(U"dir");
	// At full hp, 25, the speed is 296 - 50 = 246 pixels a second; at -1 it is 298. A "dir" other
	// than 1 or -1 ignores it and drifts right at 64.
	if (dir == 1)
	{
		pos.x += speed * dt;
	}
	else if (dir == -1)
	{
		pos.x -= speed * dt;
	}
	else
	{
		pos.x += 64 * dt;
	}
}

void TM_L1Bullet::draw()
{
	drawEBulletSprite(*this, lifeClock);
}

// ---- TM_L1Boom -------------------------------------------------------------------------------------

void TM_L1Boom::init()
{
	name = U"EBomb";
	tag = U"Enemy";
	fuseClock.start();
}

void TM_L1Boom::update()
{
	// Rising at 64 pixels a second, it climbs about 13 pixels before it bursts, and the blast is
	// centred on that higher point.
	if (fuseClock.sF() >= 0.2)
	{
		const Rect blast = centredRect(pos, 8, 8, 16, 16);
		for (Object* object : objectList)
		{
			if ((object->tag == U"Player") && object->intersects(blast))
			{
				hurt(*object, *this, -6);
			}
		}
		killObject(*this);
		createObject<Boom>(pos);
	}
	pos.y -= 64 * Scene::DeltaTime();
}

void TM_L1Boom::draw()
{
	drawBombSprite(*this);
}
