// Programs that end while other threads make device objects, on the Direct3D 11 and the OpenGL
// options, most run as processes: once System::Update() has said false (System::Exit, Escape, the
// close button) a worker waiting for the engine thread is answered, so the program ends, and a
// failure of a posted call no update will throw is logged; a thread still making and dropping
// objects while the engine is torn down never brings the program down.
#include <gmock/gmock.h>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include "composition/detail/EngineComponents.hpp"
#include "core/system/System.hpp"
#include "graphics/detail/OwnerThreadQueue.hpp"
#include "support/EngineRunner.hpp"
#include "support/LogCapture.hpp"
#include "support/ProcessRunner.hpp"
#include "support/TemporaryDirectory.hpp"
#include "support/XSession.hpp"

using namespace qrv;
using namespace std::chrono_literals;

namespace
{
	struct Option
	{
		const char* name;

		const char* value;
	};

	constexpr Option Options[] = { { "Direct3D 11", "0" }, { "OpenGL", "2" } };

	constexpr EngineOption::Renderer Renderers[] = { EngineOption::Renderer::Default, EngineOption::Renderer::OpenGL };

	[[nodiscard]]
	std::string ProgramPath(const char* name)
	{
		return (std::filesystem::path{ MORVANE_TEST_PROGRAM_DIR } / name).string();
	}

	bool WaitForNote(const test::ChildProcess& program, const std::string& note, const std::chrono::seconds timeout)
	{
		const auto until = (std::chrono::steady_clock::now() + timeout);

		while (std::chrono::steady_clock::now() < until)
		{
			if (program.standardError().find("note: " + note) != std::string::npos)
			{
				return true;
			}

			std::this_thread::sleep_for(20ms);
		}

		return false;
	}
}

TEST(ProgramEndWithWorkers, AProgramThatExitsWhileItsWorkerMakesTexturesEnds)
{
	for (const Option& option : Options)
	{
		SCOPED_TRACE(option.name);
		const test::ProcessResult run = test::RunProcess(ProgramPath("worker_at_end"), {},
			{ { "SDL_AUDIODRIVER", "dummy" }, { "MORVANE_TEST_RENDERER", option.value }, { "MORVANE_TEST_END", "exit" } }, 30);
		EXPECT_FALSE(run.timedOut) << "the program hangs at its end\n" << run.standardError;
		EXPECT_EQ(run.signal, 0) << run.standardError;
		EXPECT_EQ(run.exitCode, 0) << run.standardError;
		EXPECT_THAT(run.standardError, testing::HasSubstr("note: update said false"));
		EXPECT_THAT(run.standardError, testing::ContainsRegex("note: worker stopped after [1-9][0-9]* textures"));
	}
}

TEST(ProgramEndWithWorkers, AProgramWhoseWorkerWaitsForTheEngineThreadEndsWhenThePersonEndsIt)
{
	const test::OwnXServer server;
	ASSERT_TRUE(server.ready()) << "Xvfb could not be started";
	const test::X11 x11;
	ASSERT_TRUE(x11.ready());

	struct Ending
	{
		const char* name;

		void (*end)(const test::X11& x11, unsigned long window);
	};

	const Ending endings[] = {
		{ "Escape", [](const test::X11&, const unsigned long window) { test::PressKey(window, "Escape"); } },
		{ "the close button", [](const test::X11& x11, const unsigned long window) { EXPECT_TRUE(x11.requestClose(window)); } },
	};

	for (const Option& option : Options)
	{
		for (const Ending& ending : endings)
		{
			SCOPED_TRACE(std::string{ option.name } + ", " + ending.name);
			const test::TemporaryDirectory folder;
			test::ChildProcess program{ ProgramPath("worker_at_end"), folder.native(U"stderr.txt"),
				{ { "SDL_AUDIODRIVER", "dummy" }, { "MORVANE_TEST_RENDERER", option.value }, { "MORVANE_TEST_END", "user" } } };
			const unsigned long window = program.waitForWindow("", 60s);
			ASSERT_NE(window, 0u) << program.standardError();
			ASSERT_TRUE(WaitForNote(program, "ready", 60s)) << program.standardError();

			ending.end(x11, window);
			const int exitCode = program.waitForExit(30s);
			EXPECT_EQ(exitCode, 0) << "the program hangs at its end\n" << program.standardError();
			EXPECT_THAT(program.standardError(), testing::HasSubstr("note: update said false"));
			EXPECT_THAT(program.standardError(), testing::HasSubstr("note: worker stopped after"));
		}
	}
}

// Each run tears the engine down at another point of the thread's round (Main() runs 0 to 9 frames
// after the thread's first round); twenty runs an option.
TEST(ProgramEndWithWorkers, AThreadMakingDeviceObjectsWhileTheEngineIsTornDownNeverBringsTheProgramDown)
{
	for (const Option& option : Options)
	{
		for (int run = 0; run < 20; ++run)
		{
			SCOPED_TRACE(std::string{ option.name } + ", run " + std::to_string(run));
			const test::ProcessResult result = test::RunProcess(ProgramPath("worker_across_teardown"), {},
				{ { "SDL_AUDIODRIVER", "dummy" }, { "MORVANE_TEST_RENDERER", option.value }, { "MORVANE_TEST_FRAMES", std::to_string(run % 10) } }, 60);
			ASSERT_FALSE(result.timedOut) << result.standardError;
			ASSERT_EQ(result.signal, 0) << result.standardError;
			ASSERT_EQ(result.exitCode, 3) << result.standardError;
		}
	}
}

// A posted call that failed in the last frame waits for the end of an update to be thrown; the
// update that says false throws nothing, so the failure is logged then.
TEST(ProgramEndWithWorkers, APostedFailureKeptWhenTheUpdateSaysFalseIsLogged)
{
	for (const EngineOption::Renderer renderer : Renderers)
	{
		SCOPED_TRACE(static_cast<int>(renderer));
		test::LogCapture log;
		EXPECT_EQ(test::RunEngineWith([]
			{
				detail::OwnerThreadQueue& queue = *MORVANE_ENGINE(Renderer)->getOwnerThreadQueue();
				std::thread{ [&] { queue.post([] { throw std::runtime_error{ "in the last frame" }; }); } }.join();
				queue.runCalls();
				System::Exit();
				EXPECT_FALSE(System::Update());
			}, renderer), 0);
		EXPECT_TRUE(log.contains(LogLevel::Fail, U"❌ A device call another thread handed to the engine thread failed: in the last frame"));
	}
}
