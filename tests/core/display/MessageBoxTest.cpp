// Message boxes of a program with a window: the system box in a window; in full screen the
// system box refuses and the OK box is still shown. The system box itself, answered by a person's
// keys on an X server of the test's own.
#include <gtest/gtest.h>
#include <Morvane.hpp>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>
#include "support/EngineRunner.hpp"
#include "support/OutputCapture.hpp"
#include "support/XSession.hpp"

using namespace qrv;

TEST(MessageBox, FullScreenRefusesTheSystemBoxButStillShowsTheOKBox)
{
	test::OutputCapture capture;
	MessageBoxResult windowed = MessageBoxResult::Cancel;
	MessageBoxResult refused = MessageBoxResult::OK;
	MessageBoxResult okInFullScreen = MessageBoxResult::Cancel;
	bool fullscreen = false;

	const int exitCode = test::RunEngineWith([&]
		{
			(void)System::Update();
			windowed = ShowMessageBoxOK(U"Windowed", U"in a window", MessageBoxStyle::Warning);

			Window::SetFullscreen(true);
			(void)System::Update();
			fullscreen = Window::GetState().fullscreen;
			refused = detail::ShowMessageBox(U"Refused", U"not shown", MessageBoxStyle::Question, MessageBoxButtons::YesNo);
			okInFullScreen = ShowMessageBoxOK(U"Full screen", U"over the scene", MessageBoxStyle::Info);
			Window::SetFullscreen(false);
		}, EngineOption::Renderer::OpenGL);

	EXPECT_EQ(exitCode, 0);
	ASSERT_TRUE(fullscreen);
	EXPECT_EQ(windowed, MessageBoxResult::OK);
	EXPECT_EQ(refused, MessageBoxResult::Cancel);
	EXPECT_EQ(okInFullScreen, MessageBoxResult::OK);

	const auto boxes = capture.boxes();
	ASSERT_EQ(boxes.size(), 2u);
	EXPECT_EQ(boxes[0].title, U"Windowed");
	EXPECT_EQ(boxes[0].text, U"in a window");
	EXPECT_EQ(boxes[0].style, MessageBoxStyle::Warning);
	EXPECT_EQ(boxes[1].title, U"Full screen");
	EXPECT_EQ(boxes[1].style, MessageBoxStyle::Info);
}

namespace
{
	// A window mapped on the test's own X server other than the root (the box), or 0. Its title
	// is a UTF-8 WM_NAME, which xdotool's name search does not read.
	unsigned long MappedWindow()
	{
		static const std::string root = test::Shell("xdotool search --maxdepth 0 --class ''");
		std::istringstream ids{ test::Shell("xdotool search --maxdepth 1 --onlyvisible --class ''") };
		for (std::string id; ids >> id;)
		{
			if (id != root)
			{
				return std::stoul(id);
			}
		}
		return 0;
	}

	// The processes this one has started and not yet reaped.
	size_t ChildCount()
	{
		size_t count = 0;
		for (const auto& task : std::filesystem::directory_iterator{ "/proc/self/task" })
		{
			std::ifstream children{ task.path() / "children" };
			for (pid_t pid = 0; children >> pid;)
			{
				++count;
			}
		}
		return count;
	}

	// Polls until a window is mapped (appears) or none is (gone); false when the time ran out.
	bool WaitForMappedWindow(const bool appears, unsigned long& window)
	{
		for (int attempt = 0; attempt < 600; ++attempt)
		{
			window = MappedWindow();
			if ((window != 0) == appears)
			{
				return true;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds{ 50 });
		}
		return false;
	}
}

TEST(MessageBox, TheSystemBoxAnswersTheReturnAndEscapeKeysWithItsButtons)
{
	const test::OwnXServer server;
	ASSERT_TRUE(server.ready()) << "Xvfb could not be started";

	const struct
	{
		int32 buttons;
		const char* key;
		MessageBoxResult expected;
	} cases[] = {
		{ MessageBoxButtons::OKCancel, "Escape", MessageBoxResult::Cancel },
		{ MessageBoxButtons::YesNo, "Return", MessageBoxResult::Yes },
		{ MessageBoxButtons::YesNoCancel, "Escape", MessageBoxResult::Cancel },
	};

	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.buttons);
		// No engine: the box has no owner window.
		const size_t children = ChildCount();
		auto answer = std::async(std::launch::async, [&]
			{
				return detail::ShowMessageBox(U"Question", U"A question", MessageBoxStyle::Question, c.buttons);
			});

		// The box is shown by a process forked from this one, which inherits whatever pipe is open
		// at that moment: no xdotool command may be under way then, or its output never ends.
		for (int attempt = 0; (attempt < 3000) && (ChildCount() == children); ++attempt)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds{ 10 });
		}

		unsigned long box = 0;
		EXPECT_TRUE(WaitForMappedWindow(true, box)) << "no box appeared";
		// A box that has just mapped may not take the focus yet: the key is given again until it answers.
		for (int attempt = 0; (attempt < 20) && (answer.wait_for(std::chrono::milliseconds{ 0 }) != std::future_status::ready); ++attempt)
		{
			test::PressKey(box, c.key);
			(void)answer.wait_for(std::chrono::seconds{ 1 });
		}

		ASSERT_EQ(answer.wait_for(std::chrono::seconds{ 0 }), std::future_status::ready) << "the key did not close the box";
		EXPECT_EQ(answer.get(), c.expected);
		// The box is gone before the next one shows.
		EXPECT_TRUE(WaitForMappedWindow(false, box));
	}
}
