// The HUD along the bottom of the screen and the game-over screen. Each frame it copies the player's
// and the boss's values; with no player left it plays the game-over music, shows the game-over panel
// and takes Z (retry the stage) and X (quit).
#pragma once
#include <Morvane.hpp>
#include "core/Object.hpp"

class UI : public Object
{
public:

	// 27 x 4 cells of the panel frame.
	qrv::Grid<qrv::int32> panel;

	double hp = 0.0;

	double maxhp = 0.0;

	double en = 0.0;

	double maxen = 0.0;

	double bossHp = 0.0;

	double bossMaxHp = 0.0;

	bool overheet = false;

	bool overweight = false;

	// An object tagged "Player" was found in this frame's update.
	bool playerAlive = false;

	bool havejet = false;

	bool havegun = false;

	bool haveengine = false;

	qrv::Stopwatch clock;

	void init() override;

	void update() override;

	void draw() override;

	void drawWarnings();
};
