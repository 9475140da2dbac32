// The stage maps: one object per stage, tagged "Graund". Its init reads the stage's tile map,
// turns solid cells into static bodies and collision rectangles and creates the actors whose
// markers the map holds; its update plays the music, kills a fallen player, moves the camera,
// sends the game on at the exit and runs the conveyors; its draw draws the tiles with the camera.
//
// The ten classes share StageMap: the tile grid, its bodies and rectangles and the hit test.
#pragma once
#include <Morvane.hpp>
#include "core/Object.hpp"

// The hit test of every map: true when r overlaps one of the rectangles (strictly: rectangles that
// only share an edge do not overlap).
[[nodiscard]] bool graundIntersects(const qrv::Array<qrv::Rect>& rects, const qrv::Rect& r);

// What every map holds: the stage's tile grid, the static bodies of its solid cells and their
// collision rectangles.
class StageMap : public Object
{
public:

	qrv::Grid<qrv::int32> grid;

	qrv::Array<qrv::P2Body> bodies;

	qrv::Array<qrv::Rect> rects;

	// graundIntersects on the map's rectangles.
	bool intersects(qrv::Rect r) override;
};

// "Stage1"
class Graund : public StageMap
{
public:

	void init() override;

	void update() override;

	void draw() override;
};

// "Stage2-0"
class Graund2_0 : public StageMap
{
public:

	void init() override;

	void update() override;

	void draw() override;
};

// "Stage2"
class Graund2 : public StageMap
{
public:

	void init() override;

	void update() override;

	void draw() override;
};

// "Stage3", the first boss room.
class Graund3 : public StageMap
{
public:

	void init() override;

	void update() override;

	void draw() override;
};

// "Stage4", the factory: two camera zones, conveyors carrying left at a fixed speed.
class Graund4 : public StageMap
{
public:

	// Drives the conveyor animation; started by init.
	qrv::Stopwatch tileClock;

	// The last "Player" in the list at init; null when there was none (the rules then do nothing).
	Object* player = nullptr;

	void init() override;

	void update() override;

	void draw() override;
};

// "Stage5", the shaft: conveyors and their switch.
class Graund5 : public StageMap
{
public:

	qrv::Stopwatch tileClock;

	Object* player = nullptr;

	void init() override;

	void update() override;

	void draw() override;
};

// "Stage6", the second boss room, sealed behind the player.
class Graund6 : public StageMap
{
public:

	qrv::Stopwatch tileClock;

	Object* player = nullptr;

	void init() override;

	void update() override;

	void draw() override;
};

// "Stage7", outside: boxes, beacons and conveyors that carry boxes.
class Graund7 : public StageMap
{
public:

	Object* player = nullptr;

	qrv::Stopwatch tileClock;

	void init() override;

	void update() override;

	void draw() override;
};

// "Stage8", the tower climb.
class Graund8 : public StageMap
{
public:

	Object* player = nullptr;

	qrv::Stopwatch tileClock;

	void init() override;

	void update() override;

	void draw() override;
};

// "Stage9", the last boss's roof.
class Graund9 : public StageMap
{
public:

	Object* player = nullptr;

	qrv::Stopwatch tileClock;

	void init() override;

	void update() override;

	void draw() override;
};
