// The stage backgrounds and the camera controller of "Stage1".
//
// The camera is the pair of global numbers "Cam_x" and "Cam_y": a map position p is drawn at
// p + (Cam_x, Cam_y). The screen fills stand still on the screen; the tower scrolls with the map.
#pragma once
#include <Morvane.hpp>
#include "core/Object.hpp"

// "Stage1" to "Stage3": sheet cell 141 over the whole screen.
class backGraund : public Object
{
public:

	void init() override;

	void draw() override;
};

// "Stage4" to "Stage6": sheet cell 145 over the whole screen.
class BackGraund_Factory : public Object
{
public:

	void init() override;

	void draw() override;
};

// "Stage7" and "Stage9": sheet cell 160 over the whole screen.
class BackGraund_OutSide : public Object
{
public:

	void init() override;

	void draw() override;
};

// "Stage8": the tower wall, a tile map of its own drawn with the camera.
class BackGraund_Tower : public Object
{
public:

	qrv::Grid<qrv::int32> grid;

	void init() override;

	void draw() override;
};

// "Stage1": keeps the player 120 pixels from the left edge of the screen.
class Ctrl : public Object
{
public:

	void init() override;

	void update() override;
};
