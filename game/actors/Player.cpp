/*
 * Each update reads the body's position, tests for ground, takes a pending hit, shoots, advances
 * the death sequence and, if the player is alive and unhurt, moves and stomps. Hits arrive as two
 * numbers, "damege" and "damegeid", which other objects write and takeDamage consumes. Shots and
 * movement spend "en"; updateEnergy then refills it and sets or clears "overheet", which gates the
 * next frame. Drawing changes state too: drawBody ends the hurt, jet and jump poses, so update
 * depends on draw being run.
 */
#include "actors/Player.hpp"
#include "actors/Chagebullet.hpp"
#include "actors/Playerbullet.hpp"
#include "actors/Projectiles.hpp"
#include "core/Sprite.hpp"

using namespace qrv;

namespace
{
	// The jump and the stomp's bounce.
	constexpr Vec2 JumpImpulse{ 0.0, -4.5 };

	// The hurt blink ends once its clock passes the single-precision 0.3.
	constexpr double BlinkLength = static_cast<double>(0.3f);

	// Converts the player's "dir" (0 right, otherwise left) to the signed form that shots read: 1
	// right, -1 left.
	[[nodiscard]] double shotDir(const Player& player)
	{
		return ((player.getNum(U"dir") == 0.0) ? 1.0 : -1.0);
	}
}

void Player::init()
{
	body = world.createCircle(P2BodyType::Dynamic, pos, 8.0, ActorMaterial, ActorFilter);
	body.setFixedRotation(true);

	name = U"Player";
	tag = U"Player";
	animClock.start();
	walkFrames = { 0, 1, 0, 2 };

	setNum(U"maxhp", 20);
	setNum(U"hp", getNum(U"maxhp"));
	setNum(U"en", 100);
	setNum(U"maxen", 100);

	// Gear is copied from the global flags here; the steps of update and draw read the player's
	// own copies.
	setFlag(U"havejet", getGlobalFlag(U"havejet"));
	setFlag(U"jetanim", false);
	jumpClock.start();
	setFlag(U"havegun", getGlobalFlag(U"havegun"));
	gunClock.start();
	setFlag(U"haveengine", getGlobalFlag(U"haveengine"));
	if (getFlag(U"haveengine"))
	{
		// "en" stays at 100, so a player with the engine starts with 50 still to recharge.
		setNum(U"maxen", 150);
	}
}

void Player::update()
{
	// Once the hit points are gone the position stops following the body, so the death explosions
	// stay around one spot.
	if (getNum(U"hp") > 0.0)
	{
		pos = body.getPos();
	}

	footRect = Rect{ truncToInt(pos.x - 8), truncToInt(pos.y - 8), 16, 18 };
	checkGround();

	takeDamage();
	shoot();
	checkDeath();

	// move overwrites the horizontal velocity, so it must stay out while the knock-back from
	// takeDamage plays.
	if ((not getFlag(U"damegeanim")) && (getNum(U"hp") > 0.0))
	{
		move();
		stomp();
	}

	updateEnergy();
	// Set after move, which therefore works with the value of the previous frame.
	setFlag(U"overweight", getFlag(U"havegun") && (not getFlag(U"haveengine")));
}

void Player::draw()
{
	drawGear();
	drawBody();
}

void Player::setPos(const Vec2 p)
{
	setPosWithBody(*this, p);
}

bool Player::intersects(const Rect r)
{
	const Rect box = getFlag(U"ongraund")
		? Rect{ truncToInt(pos.x - 8), truncToInt(pos.y - 8), 16, 16 }
		: Rect{ truncToInt(pos.x - 6), truncToInt(pos.y - 8), 12, 14 };
	return box.intersects(r);
}

void Player::checkGround()
{
	bool onGround = false;
	for (size_t i = 0; i < objectList.size(); ++i)
	{
		Object* object = objectList[i];
		if (((object->tag == U"Graund") || (object->tag == U"Box")) && object->intersects(footRect))
		{
			onGround = true;
		}
	}
	setFlag(U"ongraund", onGround);
}

// ---- Combat ------------------------------------------------------------------------------------

void Player::takeDamage()
{
	// A hit during the blink stays pending and costs nothing: drawBody clears the id when the
	// blink ends.
	if ((getNum(U"damegeid") == 0.0) || getFlag(U"damegeanim"))
	{
		return;
	}

	animClock.restart();
	setFlag(U"damegeanim", true);
	setNum(U"hp", getNum(U"hp") + getNum(U"damege"));
	// Stopping the body first makes the knock-back independent of the speed before the hit.
	body.setVelocity(Vec2{ 0, 0 });

	// A fatal hit knocks nobody back, nor does a hit from outside the list.
	if (getNum(U"hp") > 0.0)
	{
		if (const Object* attacker = objectAt(getNum(U"damegeid")))
		{
			body.applyLinearImpulse((attacker->pos.x > pos.x) ? Vec2{ -3, -5 } : Vec2{ 3, -5 });
		}
	}

	setNum(U"damegeid", 0);
	playSound(U"boom");
}

void Player::shoot()
{
	const bool canShoot = getFlag(U"havegun") && (not getFlag(U"overheet"));
	if (not canShoot)
	{
		return;
	}

	// The press fires at once and restarts the charge from zero; the block below then adds this
	// same frame's time.
	if (KeyZ.down())
	{
		Object* shot = createObject<Playerbullet>(Vec2{ pos.x, pos.y - 8 });
		shot->setNum(U"dir", shotDir(*this));
		gunClock.restart();
		setNum(U"en", getNum(U"en") - 5);
		chargeTime = 0.0f;
	}

	if (KeyZ.pressed())
	{
		chargeTime += static_cast<float>(Scene::DeltaTime());
	}

	// A charged shot costs 20 on top of the 5 already paid at the press. Energy may drop below
	// zero here, which updateEnergy turns into "overheet".
	if (KeyZ.up() && getFlag(U"haveengine") && (chargeTime > 1.0f))
	{
		Object* shot = createObject<Chagebullet>(Vec2{ pos.x, pos.y - 8 });
		shot->setNum(U"dir", shotDir(*this));
		gunClock.restart();
		setNum(U"en", getNum(U"en") - 20);
	}
}

void Player::checkDeath()
{
	if (getNum(U"hp") > 0.0)
	{
		return;
	}

	// Reached every frame while dying, so it relies on start leaving a running clock alone; a
	// reset here would keep 0.2 s from ever passing.
	deathClock.start();

	// Ten scattered explosions a little over 0.2 s apart, then a last one after 0.5 s: about 2.5 s
	// from the fatal hit to removal.
	if (getNum(U"destroyanim") < 10.0)
	{
		if (deathClock.sF() > 0.2)
		{
			setNum(U"destroyanim", getNum(U"destroyanim") + 1);
			deathClock.restart();
			const int32 dy = Random(-28, 28);
			const int32 dx = Random(-28, 28);
			createObject<Boom>(Vec2{ pos.x + dx, pos.y + dy });
		}
	}
	else if ((getNum(U"destroyanim") == 10.0) && (deathClock.sF() > 0.5))
	{
		createObject<Boom>(pos);
		killObject(*this);
	}
}

void Player::stomp()
{
	if (getFlag(U"ongraund"))
	{
		return;
	}

	// At (100, 50) the feet cover x 94 to 106 and y 52 to 60, reaching 2 pixels below the body
	// circle.
	const Rect feet{ truncToInt(pos.x) - 6, truncToInt(pos.y) + 2, 12, 8 };
	for (size_t i = 0; i < objectList.size(); ++i)
	{
		Object* object = objectList[i];
		if (((object->tag == U"Enemy") || (object->tag == U"Boss")) && object->intersects(feet))
		{
			object->setNum(U"damege", -3);
			object->setNum(U"damegeid", id);
			// Clearing the fall speed before the impulse gives the same bounce from any height,
			// and keeps two enemies under the feet from adding up to a double bounce.
			body.setVelocity(Vec2{ body.getVelocity().x, 0 });
			body.applyLinearImpulse(JumpImpulse);
		}
	}
}

// ---- Movement and energy -----------------------------------------------------------------------

void Player::move()
{
	const bool canRun = KeyShift.pressed() && (getNum(U"en") > 0.0) && (not getFlag(U"overheet")) && getFlag(U"havejet");

	double vx = 0.0;
	if (KeyRight.pressed())
	{
		vx = 70.0;
		setNum(U"dir", 0);
		if (canRun)
		{
			vx = 120.0;
			// Running costs 1 per frame, whatever the frame time, while updateEnergy refills by
			// elapsed seconds.
			setNum(U"en", getNum(U"en") - 1);
			setFlag(U"jetanim", true);
		}
	}
	else if (KeyLeft.pressed())
	{
		vx = -70.0;
		setNum(U"dir", 1);
		if (canRun)
		{
			vx = -120.0;
			setNum(U"en", getNum(U"en") - 1);
			setFlag(U"jetanim", true);
		}
	}
	// The vertical speed is kept so that falls and jumps go on; with no key held the player stops
	// dead sideways.
	body.setVelocity(Vec2{ vx, body.getVelocity().y });

	if (KeySpace.down() && getFlag(U"ongraund"))
	{
		bool jumps = true;
		if (getFlag(U"overweight"))
		{
			// Carrying the gun without the engine, a jump needs the jet.
			jumps = (not getFlag(U"overheet"));
			if (jumps)
			{
				// The price is taken even when less than 10 is left: a jump at 6 leaves -4 and
				// overheats in the same frame.
				setNum(U"en", getNum(U"en") - 10);
			}
		}
		if (jumps)
		{
			body.applyLinearImpulse(JumpImpulse);
			setFlag(U"jumpanim", true);
			jumpClock.restart();
		}
	}
	else if (KeySpace.pressed() && (getNum(U"en") > 0.0) && (jumpClock.sF() > 0.2) && (not getFlag(U"overheet"))
		&& getFlag(U"havejet") && (not getFlag(U"overweight")))
	{
		// Flight is a lift of 2 pixels per frame with the vertical speed zeroed, so gravity never
		// builds up while Space is held.
		body.setVelocity(Vec2{ body.getVelocity().x, 0 });
		const Vec2 bodyPos = body.getPos();
		body.setPos(Vec2{ bodyPos.x, bodyPos.y - 2 });
		setFlag(U"jetanim", true);
		setNum(U"en", getNum(U"en") - 1);
	}
}

// Refills 4 a second on the ground (8 with the engine), or 12 anywhere while overheated (18 with
// the engine). Overheating begins at 0 and ends only at "maxen", so a full cool-down takes about
// 8.3 s either way: 100 / 12 or 150 / 18.
void Player::updateEnergy()
{
	const double dt = Scene::DeltaTime();
	const bool engine = getFlag(U"haveengine");
	double en = getNum(U"en");

	if (getFlag(U"ongraund") && (getNum(U"maxen") > en) && (not getFlag(U"overheet")))
	{
		en += 4 * dt;
		if (engine)
		{
			en += 4 * dt;
		}
	}
	else if (getFlag(U"overheet"))
	{
		en += 12 * dt;
		if (engine)
		{
			en += 6 * dt;
		}
	}
	setNum(U"en", en);

	if (en <= 0.0)
	{
		setFlag(U"overheet", true);
	}
	else if (en >= getNum(U"maxen"))
	{
		setFlag(U"overheet", false);
	}
}

// ---- Drawing -----------------------------------------------------------------------------------

void Player::drawBody()
{
	const Vec2 s = pos + cameraOffset();
	const bool mirrored = (getNum(U"dir") != 0.0);
	const int32 flame = 9 + (static_cast<int32>(Scene::Time() * 25) % 2);

	if (getFlag(U"damegeanim"))
	{
		drawSpriteAt(s, 3, mirrored);
		if (animClock.sF() > BlinkLength)
		{
			setFlag(U"damegeanim", false);
			setNum(U"damegeid", 0);
			animClock.restart();
		}
	}
	else if (getFlag(U"jetanim"))
	{
		drawSpriteAt(s, flame, mirrored);
		drawSpriteAt(s, 0, mirrored);
		// Lasts for one draw; move must set it again in each frame of running or flying.
		setFlag(U"jetanim", false);
	}
	else if (getFlag(U"jumpanim"))
	{
		if (getFlag(U"overweight"))
		{
			drawSpriteAt(s, flame, mirrored);
		}
		drawSpriteAt(s, 5, mirrored);
		// "ongraund" was measured before move and is still true on the take-off frame, so the
		// speed test is what can hold the pose while the body shoots upwards.
		if (getFlag(U"ongraund") && (body.getVelocity().y > -10.0))
		{
			setFlag(U"jumpanim", false);
			animClock.restart();
		}
	}
	else
	{
		const double vx = body.getVelocity().x;
		// Four steps a second: at 0.8 s, 3.2 truncates to index 3, which is cell 2.
		const int32 walkCell = walkFrames[static_cast<size_t>(static_cast<int32>(animClock.sF() * 4) % 4)];
		if (vx > 0.0)
		{
			drawSpriteAt(s, walkCell, false);
		}
		else if (vx < 0.0)
		{
			drawSpriteAt(s, walkCell, true);
		}
		else
		{
			drawSpriteAt(s, 0, mirrored);
		}
	}
}

void Player::drawGear()
{
	const Vec2 cam = cameraOffset();
	const bool mirrored = (getNum(U"dir") != 0.0);

	if (getFlag(U"havegun"))
	{
		// Recoil in steps of 0.1 s: cells 6, 7, 8, 6, and from 0.4 s on the resting cell 6.
		int32 k = static_cast<int32>(gunClock.sF() * 10);
		if (k > 3)
		{
			k = 0;
		}
		drawSpriteAt(Vec2{ pos.x, pos.y - 15 } + cam, 6 + (k % 3), mirrored);
	}

	// The sign flickers, 0.05 s on and 0.05 s off, while a charge that is ready to release is
	// held.
	if (getFlag(U"haveengine") && (chargeTime > 1.0f) && KeyZ.pressed() && (not getFlag(U"overheet"))
		&& ((static_cast<int32>(gunClock.sF() * 20) % 2) == 0))
	{
		const double signX = (getNum(U"dir") == 0.0) ? (pos.x + 8) : (pos.x - 8);
		drawSpriteAt(Vec2{ signX, pos.y - 8 } + cam, 116, mirrored);
	}
}
