// The short-lived objects of the enemies and bosses: the thrown Bomb, the explosion Boom, the enemy
// bullet EBullet and the boss's Beam, with the draws that the boss projectiles reuse.
#pragma once
#include "actors/Actor.hpp"

// A bomb with a 3-second fuse (0.4 s shorter for each frame it is hit) that blasts 32x32 around it
// and hurts the player by 6. Tagged "Enemy", so shots, stomps and beams hit it.
class Bomb : public Object
{
public:

	// Time since the bomb was thrown.
	qrv::Stopwatch fuseClock;

	void init() override;

	void update() override;

	void draw() override;

	void setPos(qrv::Vec2 p) override;

	// A circle of radius 16 around the position.
	bool intersects(qrv::Rect r) override;
};

// The explosion: plays "boom" at once and shows three cells for 0.3 s.
class Boom : public Object
{
public:

	// Age of the explosion.
	qrv::Stopwatch lifeClock;

	void init() override;

	void update() override;

	void draw() override;
};

// The enemy bullet: 4 pixels per frame times "dir", hurts the player by 1, dies on the map or 16
// pixels outside the view; "gun" plays only when it is fired inside the view.
class EBullet : public Object
{
public:

	// Age, for the animation.
	qrv::Stopwatch lifeClock;

	// The one-time sound check has run.
	bool soundPlayed = false;

	void init() override;

	void update() override;

	void draw() override;
};

// The final boss's beam: 160 pixels per second times "dir"; deals 100 to every "Enemy" it crosses and
// 1 to the player; dies on the map, on the player or outside 0 to the scene width.
class Beam : public Object
{
public:

	// Age.
	qrv::Stopwatch lifeClock;

	// The last "Player" of the list at init, or null.
	Object* player = nullptr;

	// The last "Graund" of the list at init, or null (then nothing of the map stops it).
	Object* graund = nullptr;

	void init() override;

	void update() override;

	void draw() override;
};

// The shared draws, centred on the object's position plus the camera offset.

// Cell 50, unmirrored (Bomb, and TM_L1's blast).
void drawBombSprite(const Object& object);

// Cells 11 and 12 alternating 25 times a second by `lifeClock`, mirrored when "dir" is -1 (EBullet,
// and TM_L1's bullet).
void drawEBulletSprite(const Object& object, const qrv::Stopwatch& lifeClock);

// Cell 14 for the first 0.025 s of `lifeClock`, then 15, mirrored when "dir" is -1 (Beam, and
// BS_31H's bullet).
void drawBeamSprite(const Object& object, const qrv::Stopwatch& lifeClock);
