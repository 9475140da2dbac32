// The ten stage scenes. A stage owns no game state: its first frame fills the object list with the
// stage's objects (background, player, fixed enemies or a boss, the map object, the HUD), and from
// then on it updates and draws that list. For its first half second a black caption covers the
// already running world.
#pragma once
#include <Morvane.hpp>

// What the ten stages share; each stage only names its build and whether it calls initObjects.
class StageScene : public qrv::IScene<qrv::String>
{
public:

	using Build = void (*)();

	StageScene(const InitData& init, Build build, bool initTwice);

	void update() override;

	// The stage has not been built yet.
	bool firstFrame = true;

	// Started at construction.
	qrv::Stopwatch introClock{ true };

private:

	Build m_build;

	bool m_initTwice;

	void drawIntroCaption() const;
};

// Each stage's `build` creates its objects in list order (the scene calls it once, after
// clearObjects); tests call it directly.
class Stage1 : public StageScene
{
public:

	explicit Stage1(const InitData& init);

	static void build();
};

class Stage2_0 : public StageScene
{
public:

	explicit Stage2_0(const InitData& init);

	static void build();
};

class Stage2 : public StageScene
{
public:

	explicit Stage2(const InitData& init);

	static void build();
};

class Stage3 : public StageScene
{
public:

	explicit Stage3(const InitData& init);

	static void build();
};

class Stage4 : public StageScene
{
public:

	explicit Stage4(const InitData& init);

	static void build();
};

class Stage5 : public StageScene
{
public:

	explicit Stage5(const InitData& init);

	static void build();
};

class Stage6 : public StageScene
{
public:

	explicit Stage6(const InitData& init);

	static void build();
};

class Stage7 : public StageScene
{
public:

	explicit Stage7(const InitData& init);

	static void build();
};

class Stage8 : public StageScene
{
public:

	explicit Stage8(const InitData& init);

	static void build();
};

class Stage9 : public StageScene
{
public:

	explicit Stage9(const InitData& init);

	static void build();
};
