// Message boxes of a program with a window: the system box in a window; in full screen the
// system box refuses and the OK box is still shown.
#include <gtest/gtest.h>
#include <Morvane.hpp>
#include "support/EngineRunner.hpp"
#include "support/OutputCapture.hpp"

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
