#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include "GameSeams.hpp"
#include "SeamAddon.hpp"
#include "core/App.hpp"
#include "core/Globals.hpp"
#include "core/Object.hpp"
#include "support/EngineRunner.hpp"

using namespace qrv;

namespace taldrin::test
{
	void SeedRandom(const uint64 seed)
	{
		Reseed(seed);
	}

	void ResetGameState()
	{
		clearObjects();
		ObjectArena::FreeAll();
		world = P2World{ 980.0 };
		globalNumKeys.clear();
		globalNumValues.clear();
		globalFlagKeys.clear();
		globalFlagValues.clear();
		spriteCells.clear();
		nextSceneName.clear();
		sceneChangeRequested = false;
		frameLimiter = FrameLimiter{};
	}

	bool StepFrame()
	{
		if (not System::Update())
		{
			return false;
		}
		world.update(0.016, 6, 2);
		updateObjects();
		drawObjects();
		return true;
	}

	// ---- GameFolder -------------------------------------------------------------------------------

	GameFolder::GameFolder(const std::string& config, const bool withConfig)
	{
		const char* tmp = std::getenv("TMPDIR");
		std::string pattern = std::string{ ((tmp != nullptr) && (*tmp != '\0')) ? tmp : "/tmp" } + "/taldrin-game-XXXXXX";
		if (::mkdtemp(pattern.data()) == nullptr)
		{
			throw std::runtime_error{ "GameFolder: mkdtemp failed" };
		}
		m_path = Unicode::FromUTF8(pattern) + U"/";
		m_previous = std::filesystem::current_path().string();
		std::filesystem::current_path(pattern);
		if (withConfig)
		{
			std::ofstream{ file("config.ini"), std::ios::binary } << config;
		}
	}

	GameFolder::~GameFolder()
	{
		std::error_code error;
		std::filesystem::current_path(m_previous, error);
		std::filesystem::remove_all(Unicode::ToUTF8(m_path), error);
	}

	std::string GameFolder::file(const std::string& name) const
	{
		return Unicode::ToUTF8(m_path) + name;
	}

	// ---- Runs -------------------------------------------------------------------------------------

	namespace
	{
		// Sets a variable for the run when it is not set already, and puts the old state back.
		class DefaultEnvironment
		{
		public:

			DefaultEnvironment(const char* name, const char* value)
				: m_name{ name }
			{
				const char* current = std::getenv(name);
				m_wasSet = (current != nullptr);
				if (not m_wasSet)
				{
					::setenv(name, value, 1);
				}
			}

			~DefaultEnvironment()
			{
				if (not m_wasSet)
				{
					::unsetenv(m_name);
				}
			}

			DefaultEnvironment(const DefaultEnvironment&) = delete;

			DefaultEnvironment& operator=(const DefaultEnvironment&) = delete;

		private:

			const char* m_name;

			bool m_wasSet = false;
		};

		// No sound device is needed, and no box ever waits for a click, not even the engine's
		// report of an exception that leaves Main() after the seams are gone.
		// The body runs in the caller's current directory (a GameFolder): the engine's start-up
		// moves to the executable's folder, as the game does when started on its own.
		int RunEngine(const std::function<void()>& body, const EngineOption::Renderer renderer)
		{
			const DefaultEnvironment audio{ "SDL_AUDIODRIVER", "dummy" };
			const DefaultEnvironment boxes{ "MORVANE_MESSAGEBOX_LOG", "/dev/null" };
			const std::filesystem::path folder = std::filesystem::current_path();
			return qrv::test::RunEngineWith([&]
				{
					std::filesystem::current_path(folder);
					body();
				}, renderer);
		}

		// The game's globals are reset around the body even when it leaves by an exception (the
		// engine reports that as the program would).
		struct StateGuard
		{
			StateGuard() { ResetGameState(); }

			~StateGuard()
			{
				GameHooks::SetFrameObserver({});
				ResetGameState();
			}
		};
	}

	int RunWithSeams(const std::function<void(Seams&)>& body, const SeamOptions& options)
	{
		return RunEngine([&]
			{
				const StateGuard guard;
				Seams seams;
				seams.clock.setFrameMicrosec(options.frameMicrosec);
				SeedRandom(options.seed);
				Scene::Resize(432, 240);
				body(seams);
			}, options.renderer);
	}

	int RunGameWithSeams(const std::function<void(Seams&, GameHooks::FramePhase)>& observer, const SeamOptions& options,
		const std::function<void(Seams&)>& afterRun)
	{
		return RunEngine([&]
			{
				const StateGuard guard;
				Seams seams;
				seams.clock.setFrameMicrosec(options.frameMicrosec);
				SeedRandom(options.seed);
				GameHooks::SetFrameObserver([&](const GameHooks::FramePhase phase) { observer(seams, phase); });

				struct AfterRun
				{
					Seams& seams;
					const std::function<void(Seams&)>& call;
					~AfterRun()
					{
						GameHooks::SetFrameObserver({});
						if (call)
						{
							call(seams);
						}
					}
				} const afterRunGuard{ seams, afterRun };

				RunGame();
			}, options.renderer);
	}

	int RunGameWithClockAndKeys(const std::function<void(ScriptedKeys&, GameHooks::FramePhase)>& observer, const SeamOptions& options)
	{
		return RunEngine([&]
			{
				const StateGuard guard;
				VirtualClock clock{ options.frameMicrosec };
				ScriptedKeys keys;
				if (options.renderer != EngineOption::Renderer::Headless)
				{
					keys.takeOverWindow();
				}
				SeedRandom(options.seed);
				GameHooks::SetFrameObserver([&](const GameHooks::FramePhase phase) { observer(keys, phase); });
				struct ObserverGuard
				{
					~ObserverGuard() { GameHooks::SetFrameObserver({}); }
				} const observerGuard;
				RunGame();
			}, options.renderer);
	}
}
