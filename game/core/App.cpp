#include "core/App.hpp"
#include <Morvane.hpp>
#include "core/GameHooks.hpp"
#include "core/Globals.hpp"
#include "core/Object.hpp"
#include "core/Sprite.hpp"
#include "scenes/Title.hpp"
#include "scenes/Stages.hpp"

using namespace qrv;

namespace
{
	constexpr Point LargeWindow{ 864, 480 };

	constexpr Point SmallWindow{ 432, 240 };

	constexpr Point SceneSize{ 432, 240 };

	constexpr double PhysicsStep = 0.016;

	constexpr double Gravity = 980.0;

	// The corner animation: six steps a second.
	constexpr int32 CornerCells[4] = { 1, 0, 2, 0 };

	const App* g_running = nullptr;

	// Points CurrentSceneName at the running app, also when the loop leaves by an exception.
	struct RunningApp
	{
		explicit RunningApp(const App& app) { g_running = &app; }

		~RunningApp() { g_running = nullptr; }

		RunningApp(const RunningApp&) = delete;

		RunningApp& operator=(const RunningApp&) = delete;
	};

	// One pass of the frame loop after System::Update returned true; false ends the loop.
	bool RunFrame(App& app, const uint64 t0)
	{
		GameHooks::NotifyFrame(GameHooks::FramePhase::Start);

		const int64 sinceStart = static_cast<int64>(Time::GetMicrosec() - t0);
		const int64 step = static_cast<int64>(static_cast<double>(sinceStart) / 1000000.0 * 6.0);
		drawSprite(Vec2{ 10, 10 }, CornerCells[((step % 4) + 4) % 4], false);

		ClearPrint();

		world.update(PhysicsStep, 6, 2);

		const bool ok = app.update();

		GameHooks::NotifyFrame(GameHooks::FramePhase::AfterSceneUpdate);

		if (sceneChangeRequested)
		{
			app.changeScene(nextSceneName, 0, false);
			clearObjects();
			// Nothing points at the old scene's objects any more: their storage and bodies go now,
			// and with the last body the old world.
			ObjectArena::FreeAll();
			world = P2World{ Gravity };
			sceneChangeRequested = false;
		}

		GameHooks::NotifyFrame(GameHooks::FramePhase::End);

		if (not ok)
		{
			return false;
		}

		// At least 17 whole milliseconds since the last restart.
		while ((1000 / frameLimiter.targetRate) >= static_cast<int32>(static_cast<double>(frameLimiter.stopwatch.us64()) / 1000.0))
		{
		}
		frameLimiter.stopwatch.restart();
		return true;
	}
}

App::App()
{
	add<Title>(U"Title");
	add<Stage1>(U"Stage1");
	add<Stage2_0>(U"Stage2-0");
	add<Stage2>(U"Stage2");
	add<Stage3>(U"Stage3");
	add<Stage4>(U"Stage4");
	add<Stage5>(U"Stage5");
	add<Stage6>(U"Stage6");
	add<Stage7>(U"Stage7");
	add<Stage8>(U"Stage8");
	add<Stage9>(U"Stage9");

	requestScene(U"Title");

	AudioAsset::Register(U"main", Resource(U"Asset/Audio/main.mp3"));
	AudioAsset::Register(U"gameover", Resource(U"Asset/Audio/gameover.mp3"));
	AudioAsset::Register(U"boss", Resource(U"Asset/Audio/boss.mp3"));
	AudioAsset::Register(U"boom", Resource(U"Asset/Audio/boom.mp3"));
	AudioAsset::Register(U"gun", Resource(U"Asset/Audio/gun.mp3"));
}

void RunGame()
{
	Graphics::SetVSyncEnabled(true);

	const INI config{ U"config.ini" };

	// Missing, unreadable and malformed files all leave the document without a section. The game
	// then has not started, which a script starting it learns too: the box's text goes to the log
	// (standard error) and the process ends with exit code 1.
	if (config.isEmpty())
	{
		constexpr StringView NoConfig = U"config.iniがありません";
		LogToEngine(LogLevel::Error, NoConfig);
		ShowMessageBoxOK(U"Velmaro''", NoConfig, MessageBoxStyle::Error);
		System::SetExitCode(1);
		System::Exit();
		return;
	}

	Window::ResizeVirtual(Parse<bool>(config[U"Sys.WindowSize"]) ? LargeWindow : SmallWindow);

	if (Parse<bool>(config[U"Sys.FullScreen"]))
	{
		Window::SetFullscreen(true, System::GetCurrentMonitorIndex());
	}

	Scene::SetTextureFilter(TextureFilter::Nearest);
	Scene::SetResizeMode(ResizeMode::Keep);
	Scene::Resize(SceneSize);

	frameLimiter.stopwatch.restart();
	frameLimiter.targetRate = 60;

	App app;
	const RunningApp running{ app };

	const uint64 t0 = Time::GetMicrosec();

	loadSpriteSheet(Resource(U"Asset/Sprite/Title.png"));

	while (System::Update())
	{
		if (not RunFrame(app, t0))
		{
			break;
		}
	}

	// The last scene's objects go with the game, as a scene change frees the old one's: their
	// bodies leave the world while it still exists.
	clearObjects();
	ObjectArena::FreeAll();
}

String CurrentSceneName()
{
	return (g_running ? g_running->getState() : String{});
}
