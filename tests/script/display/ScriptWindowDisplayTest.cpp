// The window, scene and renderer state through scripts on the OpenGL renderer, and a script that
// reads a key a person presses through the X server.
#include <gtest/gtest.h>
#include <Morvane.hpp>
#include <filesystem>
#include <thread>
#include "fakes/SDLEvents.hpp"
#include "script/ScriptPrintRun.hpp"
#include "support/TemporaryDirectory.hpp"
#include "support/XSession.hpp"

using namespace std::chrono_literals;

namespace qrv::test
{
	namespace
	{
		TEST(ScriptWindowDisplay, StateSetByAScriptReadsBack)
		{
			// Each pair is a script body and the exact text it prints. Values streamed in one
			// Print statement run together on one line, so true and 2 give "true2", while two
			// statements give two lines. The ResizeActual case has to stay last, because its error
			// is checked through the last run.
			const std::pair<const char32*, const char32*> cases[] = {
				{ U"Window::SetStyle(WindowStyle::Frameless); Print << (Window::GetStyle() == WindowStyle::Frameless) << int32(Window::GetStyle()); Window::SetStyle(WindowStyle::Fixed);", U"true2\n" },
				{ U"Scene::SetBackground(ColorF(0.5, 0.25, 1)); Print << Scene::GetBackground();", U"(0.5, 0.25, 1, 1)\n" },
				{ U"Scene::SetLetterbox(ColorF(1, 0, 0)); Print << Scene::GetLetterBox();", U"(1, 0, 0, 1)\n" },
				{ U"Scene::SetResizeMode(ResizeMode::Keep); Print << int32(Scene::GetResizeMode()); Scene::SetResizeMode(ResizeMode::Virtual);", U"2\n" },
				{ U"Scene::SetResizeMode(ResizeMode::Keep); Scene::Resize(320, 200); Print << Scene::Size() << Scene::Width() << Scene::Height() << Scene::Center() << Scene::Rect(); Scene::SetResizeMode(ResizeMode::Virtual);", U"(320, 200)320200(160, 100)(0, 0, 320, 200)\n" },
				{ U"Graphics2D::SetScissorRect(Rect(1, 2, 30, 40)); Print << Graphics2D::GetScissorRect();", U"(1, 2, 30, 40)\n" },
				{ U"Graphics::SetVSyncEnabled(false); Print << Graphics::IsVSyncEnabled(); Graphics::SetVSyncEnabled(true); Print << Graphics::IsVSyncEnabled();", U"false\ntrue\n" },
				{ U"bool a = Window::Resize(640, 480); System::Update(); Print << a << Scene::Size(); bool b = Window::ResizeVirtual(Point(800, 600)); System::Update(); Print << b << Scene::Size();", U"true(640, 480)\ntrue(800, 600)\n" },
				{ U"Window::SetFullscreen(false); Print << System::GetCurrentMonitorIndex();", U"0\n" },
				{ U"Window::ResizeActual(0, 100);", U"" },
			};

			std::vector<String> codes;

			for (const auto& [body, expected] : cases)
			{
				// Filled in the order of the cases, so that the same index finds a case and its
				// run.
				codes.push_back(PrintingBody(body));
			}

			const std::vector<PrintedRun> runs = RunPrintingScripts(codes, EngineOption::Renderer::OpenGL);

			for (size_t i = 0; i < std::size(cases); ++i)
			{
				EXPECT_EQ(runs[i].lines, String{ cases[i].second }) << String{ cases[i].first } << "\n" << runs[i].error;
			}

			// A width of 0 makes the call throw; the script sees it as an application exception,
			// and nothing is printed.
			EXPECT_EQ(runs.back().error, U"Caught an exception from the application");
		}

		// Three frames are recorded: the press, a frame with no new key event, and the release.
		// The list still holds the key on the release frame, when pressed() is already false and
		// up() is true.
		TEST(ScriptWindowDisplay, TheKeyboardsListHoldsAKeyFromItsFrameDownToItsFrameUp)
		{
			// The size is tested before inputs[0] is read, so an empty list prints false instead
			// of stopping the script with an index error.
			const String code = PrintingBody(U"const Array<Input>@ inputs = Keyboard::GetAllInputs();"
				U"Print << inputs.size() << (inputs.size() == 1 && inputs[0] == KeyA) << KeyA.down() << KeyA.pressed() << KeyA.up();");
			std::vector<PrintedRun> runs;

			const int exitCode = fakes::RunWindowed([&] {
				CScript host;
				auto* print = dynamic_cast<CPrint*>(MORVANE_ENGINE(Print));
				// A failed assertion leaves only this lambda. The runs then stay empty, and the
				// size check after the engine run stops the test before it indexes them.
				ASSERT_NE(print, nullptr);

				// The event is queued before the frame advances, so the script run that follows
				// sees the key go down in that frame.
				fakes::PushKey(0x41, true);
				fakes::NextFocusedFrame();
				runs.push_back(printing::RunPrinting(host, *print, code));
				// No event is pushed here, so the key stays held: down() turns false while
				// pressed() stays true.
				fakes::NextFocusedFrame();
				runs.push_back(printing::RunPrinting(host, *print, code));
				fakes::PushKey(0x41, false);
				fakes::NextFocusedFrame();
				runs.push_back(printing::RunPrinting(host, *print, code));
			});

			EXPECT_EQ(exitCode, 0);
			ASSERT_EQ(runs.size(), 3u);
			EXPECT_EQ(runs[0].lines, U"1truetruetruefalse\n") << runs[0].error;
			EXPECT_EQ(runs[1].lines, U"1truefalsetruefalse\n") << runs[1].error;
			EXPECT_EQ(runs[2].lines, U"1truefalsefalsetrue\n") << runs[2].error;
		}

		// Polls until the program's standard error holds the text.
		bool WaitForNote(const ChildProcess& program, const std::string& text, const std::chrono::seconds timeout)
		{
			// The steady clock keeps the deadline right even if the system time is changed during
			// the wait.
			const auto until = std::chrono::steady_clock::now() + timeout;

			while (std::chrono::steady_clock::now() < until)
			{
				// The whole output so far is searched each time, so text written before this call
				// counts too.
				if (program.standardError().find(text) != std::string::npos)
				{
					return true;
				}

				std::this_thread::sleep_for(50ms);
			}

			return false;
		}

		TEST(ScriptWindowDisplay, AScriptPrintsTheNameOfTheKeyAPersonPresses)
		{
			// Locals are destroyed in reverse order: the program goes first, then the folder that
			// holds its error output, and the X server last.
			const OwnXServer server;
			ASSERT_TRUE(server.ready()) << "Xvfb could not be started";

			const TemporaryDirectory folder;
			// The dummy audio driver spares the program a sound device, and HOME points into the
			// temporary folder.
			ChildProcess program{ (std::filesystem::path{ MORVANE_TEST_PROGRAM_DIR } / "script_key").string(), folder.native(U"stderr.txt"),
				{ { "SDL_AUDIODRIVER", "dummy" }, { "HOME", folder.native() } } };

			const unsigned long window = program.waitForWindow("", 60s);
			ASSERT_NE(window, 0u) << "no window appeared\n" << program.standardError();

			// The script may still be building when the first press comes: press until it answers.
			bool answered = false;

			// At most 20 presses with up to 3 seconds' wait each, so about a minute in all.
			for (int attempt = 0; (attempt < 20) && (not answered); ++attempt)
			{
				PressKey(window, "q");
				// Only the start of the note is awaited, so an answer naming the wrong key also
				// ends the loop and then fails the exact check below.
				answered = WaitForNote(program, "note: key", 3s);
			}

			ASSERT_TRUE(answered) << program.standardError();
			EXPECT_TRUE(WaitForNote(program, "note: key Q\n", 5s)) << program.standardError();
			EXPECT_TRUE(WaitForNote(program, "note: scene (800, 600)\n", 5s)) << program.standardError();
			// The script has to end by itself within 30 seconds and report success.
			EXPECT_EQ(program.waitForExit(30s), 0) << program.standardError();
		}
	}
}
