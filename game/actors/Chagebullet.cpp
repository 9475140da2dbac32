/*
 * Holds only the charged shot's own speed, damage and first cell, and leaves its movement and
 * drawing to the shared player-shot helpers.
 */
#include "actors/Chagebullet.hpp"
#include "actors/Playerbullet.hpp"

using namespace qrv;

namespace
{
	constexpr PlayerShotKind Charged{ .speed = 256.0, .damage = -6.0, .firstCell = 16 };
}

void Chagebullet::init()
{
	name = U"PBullet";
	tag = U"Bullet";
	lifeClock.start();
}

void Chagebullet::update()
{
	updatePlayerShot(*this, Charged);
}

void Chagebullet::draw()
{
	drawPlayerShot(*this, lifeClock, Charged);
}
