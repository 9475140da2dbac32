/*
 * Checks the event pump with video left uninitialized, and what message boxes answer when nobody
 * can click them. The pump test queues user events and counts them through handlers that write to
 * its own locals. The box tests steer ShowMessageBox through the environment alone: a log file
 * named in one variable, or display variables that are unset or point nowhere. The environment
 * belongs to the whole process, so what a test sets must not stay behind for the next one.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <unistd.h>
#include "platform/sdl/SDLMessageBox.hpp"
#include "platform/sdl/SDLUIThread.hpp"
#include "support/ScopedVariable.hpp"

using namespace qrv;

TEST(UIThread, APassTakesAtMostTheGivenNumberOfEvents)
{
	ASSERT_EQ(platform::sdl::InitUIThread(false), "");
	ASSERT_FALSE(platform::sdl::IsVideoInitialized());

	int handled = 0;
	int passes = 0;
	// Both handlers write through a pointer to a local of this test, so neither may be called once
	// it has returned.
	platform::sdl::SetEventHandler([](const SDL_Event&, void* context) { ++*static_cast<int*>(context); }, &handled);
	platform::sdl::SetAfterPumpHandler([](void* context) { ++*static_cast<int*>(context); }, &passes);

	for (int i = 0; i < 250; ++i)
	{
		ASSERT_TRUE(platform::sdl::PushUserEvent());
	}

	EXPECT_EQ(platform::sdl::PumpEvents(100), 100);
	EXPECT_EQ(handled, 100);
	EXPECT_EQ(platform::sdl::PumpEvents(100), 100);
	// The third pass gets what is left, 250 - 100 - 100 = 50. The after-pump handler runs once a
	// pass, not once an event, hence 3 below.
	EXPECT_EQ(platform::sdl::PumpEvents(100), 50);
	EXPECT_EQ(handled, 250);
	EXPECT_EQ(passes, 3);

	platform::sdl::QuitUIThread();
	EXPECT_EQ(platform::sdl::PumpEvents(100), 0);
}

TEST(UIThread, BoxesGoToTheLogFileAndAnswerWithTheirDefaultButton)
{
	// mkstemp writes the name it chose over the X's, so this must be a writable array.
	char path[] = "/tmp/morvane-box-XXXXXX";
	::close(::mkstemp(path));
	::setenv("MORVANE_MESSAGEBOX_LOG", path, 1);

	struct Case
	{
		int32 buttons;

		MessageBoxResult result;
	};

	const Case cases[] = {
		{ MessageBoxButtons::OK, MessageBoxResult::OK },
		{ MessageBoxButtons::OKCancel, MessageBoxResult::OK },
		{ MessageBoxButtons::YesNo, MessageBoxResult::Yes },
		{ MessageBoxButtons::YesNoCancel, MessageBoxResult::Yes },
	};

	for (const auto& c : cases)
	{
		EXPECT_EQ(platform::sdl::ShowMessageBox("Title", "line 1\nline 2", MessageBoxStyle::Warning, c.buttons, nullptr), c.result);
	}

	::unsetenv("MORVANE_MESSAGEBOX_LOG");

	std::ifstream file{ path };
	std::stringstream text;
	text << file.rdbuf();
	std::remove(path);

	const std::string log = text.str();
	const std::string first = "[MessageBox]\ntitle: Title\nstyle: Warning\nbuttons: 0\ntext:\nline 1\nline 2\n[/MessageBox]\n";
	EXPECT_EQ(log.substr(0, first.size()), first);
	// Each box writes two opening brackets, one in its first line and one in its last: 4 boxes x 2
	// = 8.
	EXPECT_EQ(std::count(log.begin(), log.end(), '['), 8);
}

// Nobody saw a box that could not be shown, so nobody answered it: Cancel, whichever button would
// be the default, and its text goes to standard error so that it is not lost. No display named at
// all, and a display that is not there with no dialog program to fall back on (SDL's failure).
TEST(UIThread, ABoxThatCannotBeShownAnswersCancel)
{
	struct Case
	{
		const char* what;

		const char* display;

		const char* path;
	};

	const Case cases[] = {
		{ "no display", nullptr, nullptr },
		{ "a display that is not there", ":9999", "/nonexistent" },
	};

	const test::ScopedVariable display{ "DISPLAY", std::nullopt };
	const test::ScopedVariable wayland{ "WAYLAND_DISPLAY", std::nullopt };
	const test::ScopedVariable messageBoxLog{ "MORVANE_MESSAGEBOX_LOG", std::nullopt };
	const char* const path = std::getenv("PATH");
	const test::ScopedVariable programs{ "PATH", (path ? std::optional<std::string>{ path } : std::nullopt) };

	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		(c.display ? ::setenv("DISPLAY", c.display, 1) : ::unsetenv("DISPLAY"));

		// Nothing resets PATH between cases, so the case that replaces it has to come last.
		if (c.path)
		{
			::setenv("PATH", c.path, 1);
		}

		for (const int32 buttons : { MessageBoxButtons::OK, MessageBoxButtons::OKCancel, MessageBoxButtons::YesNo, MessageBoxButtons::YesNoCancel })
		{
			SCOPED_TRACE(buttons);
			testing::internal::CaptureStderr();
			const MessageBoxResult result = platform::sdl::ShowMessageBox("Unseen", "nobody read this", MessageBoxStyle::Question, buttons, nullptr);
			const std::string output = testing::internal::GetCapturedStderr();
			EXPECT_EQ(result, MessageBoxResult::Cancel);
			EXPECT_NE(output.find("Unseen: nobody read this\n"), std::string::npos) << output;
		}
	}
}
