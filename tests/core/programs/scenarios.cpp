// One program, many endings: the environment variable MORVANE_TEST_SCENARIO picks what Main()
// (or the start-up around it) does, MORVANE_TEST_RENDERER the renderer option (default headless).
#include <Morvane.hpp>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include "composition/detail/EngineMain.hpp"
#include "kernel/detail/IMorvaneAssetMonitor.hpp"
#include "support/ProgramNotes.hpp"

using namespace qrv;

namespace
{
	using qrv::test::Note;

	// Kept for the whole run: a fault's report unwinds Main() without its destructors, and a name
	// held there would be a leak to the leak checker.
	const std::string& Scenario()
	{
		static const std::string scenario = test::Variable("MORVANE_TEST_SCENARIO");
		return scenario;
	}

	// Written straight to standard error, so it works while the logger is gone.
	void RecordLifecycle(const ComponentSlot slot, const bool constructing)
	{
		Note(std::string{ constructing ? "constructed " : "destroyed " } + std::to_string(static_cast<int>(slot))
			+ (EngineInstance::IsActive() ? " active" : " inactive"));
	}

	// Full screen, once the window has taken the screen's size (a few frames after the request);
	// false when the program was ended before.
	bool GoFullScreen()
	{
		Window::SetFullscreen(true);

		for (int frame = 0; frame < 600; ++frame)
		{
			if (not System::Update())
			{
				return false;
			}

			const WindowState& state = Window::GetState();

			if (state.fullscreen && (Window::DefaultClientSize.x < state.frameBufferSize.x) && (10 <= frame))
			{
				Note("full screen");
				return true;
			}
		}

		return false;
	}

	// Runs during static initialisation, before main().
	const bool g_configured = []
		{
			const char* renderer = std::getenv("MORVANE_TEST_RENDERER");
			detail::SetEngineOption(static_cast<EngineOption::Renderer>(renderer ? std::atoi(renderer) : 1));

			const std::string& scenario = Scenario();

			if (scenario == "lifecycle")
			{
				detail::SetComponentLifecycleObserverForTesting(RecordLifecycle);
			}
			else if (scenario == "fail_window_init")
			{
				detail::SetStartupHookForTesting(detail::StartupHook::BeforeWindowInit,
					[] { throw EngineError{ U"RegisterClassExW() failed" }; });
			}
			else if (scenario == "fail_init2")
			{
				detail::SetStartupHookForTesting(detail::StartupHook::BeforeSystemInit2,
					[] { throw EngineError{ U"MORVANE_ENGINE(Renderer)->init2(): failed" }; });
			}
			else if (scenario == "engine_object_before_start")
			{
				// What a global Texture does in its constructor.
				detail::RequireEngine(U"Texture");
			}

			return true;
		}();
}

void Main()
{
	const std::string& scenario = Scenario();

	if (scenario == "throw_out_of_range")
	{
		throw std::out_of_range{ "bad" };
	}
	else if (scenario == "throw_engine_error")
	{
		throw EngineError{ U"broken" };
	}
	else if (scenario == "throw_int")
	{
		throw 42;
	}
	else if (scenario == "raise_segv")
	{
		detail::SetComponentLifecycleObserverForTesting(RecordLifecycle);
		std::raise(SIGSEGV);
		Note("after raise");
	}
	else if (scenario == "raise_sigfpe")
	{
		std::raise(SIGFPE);
	}
	else if (scenario == "null_write")
	{
		volatile int* pointer = nullptr;
		*pointer = 1;
	}
	else if (scenario == "exit")
	{
		System::Exit();
		Note(std::string{ "update " } + (System::Update() ? "true" : "false"));
		Note(std::string{ "update " } + (System::Update() ? "true" : "false"));
		Note(std::string{ "update " } + (System::Update() ? "true" : "false"));
	}
	else if (scenario == "exit_code")
	{
		System::SetExitCode(3);
		System::Exit();
		Note(std::string{ "update " } + (System::Update() ? "true" : "false"));
	}
	else if (scenario == "exit_code_then_throw")
	{
		System::SetExitCode(3);
		throw std::runtime_error{ "after the exit code" };
	}
	else if (scenario == "log_levels")
	{
		LogToEngine(LogLevel::Info, U"x");
		LogToEngine(LogLevel::Plain, U"plain x");
		LogToEngine(LogLevel::Warning, U"warned");
	}
	else if (scenario == "log_threads")
	{
		const auto writer = [](const char32* text)
			{
				for (int i = 0; i < 1000; ++i)
				{
					LogToEngine(LogLevel::Trace, text);
				}
			};
		std::thread a{ writer, U"thread-a-line" };
		std::thread b{ writer, U"thread-b-line" };
		a.join();
		b.join();
	}
	else if (scenario == "asset_every_frame")
	{
		for (int frame = 1; frame <= 100; ++frame)
		{
			MORVANE_ENGINE(AssetMonitor)->onAssetCreated();
			MORVANE_ENGINE(AssetMonitor)->onAssetReleased();

			if (not System::Update())
			{
				Note("stopped at frame " + std::to_string(frame));
				return;
			}
		}

		Note("ran 100 frames");
	}
	else if (scenario == "message_box_ok")
	{
		const MessageBoxResult result = ShowMessageBoxOK(U"Velmaro''", U"config.iniがありません", MessageBoxStyle::Error);
		Note("result " + std::to_string(static_cast<int>(result)));
	}
	else if (scenario == "frames_until_launcher_told")
	{
		// Every line from here on as a note with the number of frames done before it, until a
		// line of the launcher's entry has come, for half a minute at most.
		std::atomic<int> framesDone{ 0 };
		std::atomic<bool> told{ false };
		detail::SetLogSinkForTesting([&](const LogLevel, const StringView text)
			{
				const std::string line = Unicode::ToUTF8(text);
				Note("after frame " + std::to_string(framesDone.load()) + ": " + line);
				told = (told || (line.find("TaskbarList") != std::string::npos));
			});

		const auto end = (std::chrono::steady_clock::now() + std::chrono::seconds{ 30 });

		while ((not told) && (std::chrono::steady_clock::now() < end) && System::Update())
		{
			++framesDone;
		}

		detail::SetLogSinkForTesting({});
		Note("frames " + std::to_string(framesDone.load()));
	}
	else if (scenario == "message_box_over_window")
	{
		// The window on the screen's left, then a box over it.
		Window::SetPos(100, 100);
		for (int frame = 0; (frame < 30) && System::Update(); ++frame) {}
		Note("window at " + std::to_string(Window::GetState().bounds.x) + "," + std::to_string(Window::GetState().bounds.y));
		const MessageBoxResult result = ShowMessageBoxOK(U"Over the window", U"The box of a program with a window.", MessageBoxStyle::Info);
		Note("result " + std::to_string(static_cast<int>(result)));
	}
	else if (scenario == "fullscreen_throw")
	{
		if (GoFullScreen())
		{
			throw std::runtime_error{ "in full screen" };
		}
	}
	else if (scenario == "fullscreen_fault")
	{
		if (GoFullScreen())
		{
			std::raise(SIGSEGV);
		}
	}
	else if (scenario == "fullscreen_asset_every_frame")
	{
		// W100's box, from the frame's update.
		for (bool running = GoFullScreen(); running;)
		{
			MORVANE_ENGINE(AssetMonitor)->onAssetCreated();
			MORVANE_ENGINE(AssetMonitor)->onAssetReleased();
			running = System::Update();
		}
	}
	else if (scenario == "question")
	{
		// The answer is the exit code: 20 + the result.
		const MessageBoxResult result = detail::ShowMessageBox(U"Question", U"Keep the changes?", MessageBoxStyle::Question, MessageBoxButtons::YesNo);
		System::SetExitCode(20 + static_cast<int32>(result));
	}
	else if (scenario == "throw_when_told")
	{
		// Frames until the file MORVANE_TEST_GO names is there, then an escaped exception.
		const std::string go = test::Variable("MORVANE_TEST_GO");
		Note("running");

		while (System::Update())
		{
			if (::access(go.c_str(), F_OK) == 0)
			{
				throw std::out_of_range{ "told to throw" };
			}
		}
	}
	else if (scenario == "save_after_loop")
	{
		// What a game saves when its loop ends: the file MORVANE_TEST_SAVE names.
		System::SetExitCode(4);
		int frames = 0;

		while (System::Update())
		{
			if (++frames == 1)
			{
				Note("running");
			}
		}

		std::ofstream{ test::Variable("MORVANE_TEST_SAVE") } << "saved after " << frames << " frames\n";
		Note("saved");
	}
	else if (scenario == "print_cwd")
	{
		char buffer[4096] = {};
		Note(std::string{ "cwd " } + (::getcwd(buffer, sizeof(buffer)) ? buffer : "?"));
	}
}
