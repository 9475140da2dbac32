// The tablet over the X server's input extension, on a server without a tablet (Xvfb has none).
#include <gmock/gmock.h>
#include <Morvane.hpp>
#include "composition/detail/EngineComponents.hpp"
#include "support/EngineRunner.hpp"
#include "support/LogCapture.hpp"
// Last: Xlib's macros would clash with the engine's names.
#include <X11/Xlib.h>

using namespace qrv;

namespace
{
	// Once a tablet has been seen (or a client asked for the name), the server knows the label's
	// atom for good: the devices are then searched for it.
	bool MakeThePressureLabelKnown()
	{
		::Display* display = ::XOpenDisplay(nullptr);

		if (not display)
		{
			return false;
		}

		const Atom atom = ::XInternAtom(display, "Abs Pressure", False);
		::XCloseDisplay(display);
		return (atom != None);
	}
}

TEST(XInput2Tablet, AServerWithoutATabletAnswersNotAvailableWithOneLine)
{
	ASSERT_TRUE(MakeThePressureLabelKnown());
	test::LogCapture log;
	bool available = true, availableAgain = true, updated = false;
	PentabletState state;
	state.pressure = -1.0;

	const int exitCode = test::RunEngineWith([&]
		{
			(void)System::Update();
			available = Pentablet::IsAvailable();
			state = Pentablet::GetState();
			updated = System::Update();
			availableAgain = Pentablet::IsAvailable();
		}, EngineOption::Renderer::OpenGL);

	EXPECT_EQ(exitCode, 0);
	EXPECT_TRUE(updated);
	EXPECT_FALSE(available);
	EXPECT_FALSE(availableAgain);
	EXPECT_EQ(state.pressure, 0.0);
	EXPECT_EQ(state.altitude, 0.0);
	EXPECT_FALSE(state.pressureSupported);
	EXPECT_FALSE(state.orientationSupported);

	std::vector<String> tabletLines;

	for (const test::LogLine& line : log.lines())
	{
		if (line.text.includes(U"Wintab") || line.text.includes(U"Pentablet") || line.text.includes(U"Pressure"))
		{
			tabletLines.push_back(line.text);
			EXPECT_EQ(line.level, LogLevel::Info);
		}
	}

	EXPECT_EQ(tabletLines, (std::vector<String>{ U"ℹ️ Wintab is not available" }));
}
