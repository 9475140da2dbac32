// Playerbullet: the normal shot, fired when Z goes down. It flies straight, has no body and ends at
// the first thing its 8x8 front box touches: enemies, bosses and boxes take -2, the map just stops
// it. Nothing else ends it.
#pragma once
#include "actors/Actor.hpp"

class Playerbullet : public Object
{
public:

	// Animation clock.
	qrv::Stopwatch lifeClock;

	void init() override;

	void update() override;

	void draw() override;
};

// What tells the two player shots apart.
struct PlayerShotKind
{
	// Pixels per second.
	double speed;

	// The "damege" written on what it hits.
	double damage;

	// The first of its two animation cells.
	qrv::int32 firstCell;
};

// The flight, hit and death of a player shot (shared by Playerbullet and Chagebullet).
void updatePlayerShot(Object& shot, const PlayerShotKind& kind);

// Its two-cell animation, 25 changes a second, mirrored when flying left.
void drawPlayerShot(const Object& shot, const qrv::Stopwatch& lifeClock, const PlayerShotKind& kind);
