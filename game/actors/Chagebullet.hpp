// Chagebullet: the charged shot, fired in addition when Z is released after more than a second of
// charge with the engine. The Playerbullet family: faster (256 px/s), stronger (-6), silent.
#pragma once
#include "actors/Actor.hpp"

class Chagebullet : public Object
{
public:

	// Animation clock.
	qrv::Stopwatch lifeClock;

	void init() override;

	void update() override;

	void draw() override;
};
