// The small stage devices: the conveyor switch, the wall that shuts the first boss room and the
// flash shown where something materialises.
#pragma once
#include <Morvane.hpp>
#include "core/Object.hpp"

// Any damage notice, at most once every 2 s, reverses the conveyors: the "dir" of every object
// tagged "Graund" is negated. The flag "dir" (set by the map) mirrors it and moves its hit strip.
class Belt_Switch : public Object
{
public:

	// Time since the last flip.
	qrv::Stopwatch switchClock;

	void init() override;

	void update() override;

	void draw() override;

	// A 4x16 strip on one side of the switch.
	bool intersects(qrv::Rect r) override;
};

// Open and invisible until a player walks left of x 410; then drawn, and solid from the next
// update on. It never opens again.
class St3Wall : public Object
{
public:

	void init() override;

	void update() override;

	void draw() override;

	// Moves the body as well (once it has one).
	void setPos(qrv::Vec2 p) override;
};

// A flash of 2/3 s. The boss portal of "Stage6" derives from it and keeps its init and draw.
class EnemySpown : public Object
{
public:

	qrv::Stopwatch lifeClock;

	void init() override;

	void update() override;

	void draw() override;
};
