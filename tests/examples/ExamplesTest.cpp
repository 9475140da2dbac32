// Every program of examples/ run as a person runs it: on an X server of its own, its window shows a
// picture, and a real Escape key press through the X server ends it with exit code 0.
#include <gtest/gtest.h>
#include <filesystem>
#include <set>
#include <sstream>
#include <thread>
#include "support/TemporaryDirectory.hpp"
#include "support/XSession.hpp"

using namespace std::chrono_literals;

namespace
{
	std::vector<std::string> ExampleNames()
	{
		std::vector<std::string> names;
		std::istringstream list{ MORVANE_EXAMPLES };
		for (std::string name; std::getline(list, name, ',');)
		{
			if (not name.empty())
			{
				names.push_back(name);
			}
		}
		return names;
	}

	// The number of distinct colours in the window, at most `enough`.
	size_t CountColours(const qrv::test::X11& x, const unsigned long window, const size_t enough)
	{
		int width = 0, height = 0;
		std::set<std::uint32_t> colours;
		for (const std::uint32_t pixel : x.capture(window, width, height))
		{
			if (colours.insert(pixel).second && (colours.size() >= enough))
			{
				break;
			}
		}
		return colours.size();
	}

	class Example : public testing::TestWithParam<std::string> {};
}

TEST_P(Example, ShowsAPictureAndEndsOnEscape)
{
	const qrv::test::OwnXServer server;
	ASSERT_TRUE(server.ready()) << "Xvfb could not be started";

	const qrv::test::TemporaryDirectory folder;
	const std::string boxes = folder.native(U"boxes.txt");
	const std::string executable = (std::filesystem::path{ MORVANE_EXAMPLE_DIR } / GetParam()).string();
	qrv::test::ChildProcess program{ executable, folder.native(U"stderr.txt"),
		{ { "SDL_AUDIODRIVER", "dummy" }, { "MORVANE_MESSAGEBOX_LOG", boxes } } };

	const unsigned long window = program.waitForWindow("", 60s);
	ASSERT_NE(window, 0u) << "no window appeared\n" << program.standardError();

	// A picture: the background and at least a few drawn colours.
	const qrv::test::X11 x;
	ASSERT_TRUE(x.ready());
	size_t colours = 0;
	for (int attempt = 0; (attempt < 100) && (colours < 4); ++attempt)
	{
		std::this_thread::sleep_for(100ms);
		colours = CountColours(x, window, 4);
	}
	EXPECT_GE(colours, 4u) << "the window shows no picture";

	qrv::test::PressKey(window, "Escape");
	EXPECT_EQ(program.waitForExit(30s), 0) << program.standardError();
	EXPECT_EQ(qrv::test::ReadBytes(boxes), "") << "the program showed a message box";
}

INSTANTIATE_TEST_SUITE_P(Examples, Example, testing::ValuesIn(ExampleNames()),
	[](const testing::TestParamInfo<std::string>& info) { return info.param; });
