// The title screen: the title picture and the high score; Z starts Stage1, X quits. The scene
// resets the score every frame and covers everything with a loading caption for its first half
// second; the work is done by its one object, Title_UI.
#pragma once
#include <Morvane.hpp>
#include "core/Object.hpp"

class Title : public qrv::IScene<qrv::String>
{
public:

	explicit Title(const InitData& init);

	void update() override;

	// The objects have not been set up yet.
	bool firstFrame = true;

	// The black cover shows while it reads 0.5 s or less.
	qrv::Stopwatch coverClock{ true };
};

class Title_UI : public Object
{
public:

	// 16x16 cells, cell (c, r) = 16r + c: the whole sheet in its stored layout.
	qrv::Grid<qrv::int32> picture;

	void init() override;

	void update() override;

	void draw() override;
};
