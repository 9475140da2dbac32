// Every program of examples/ run as a person runs it: on an X server of its own, its window shows a
// picture, and a real Escape key press through the X server ends it with exit code 0. On the way the
// engine saves the scene of one fixed frame (the examples draw from the frame count, not the clock),
// and that capture must match the program's picture in examples/pictures within a tolerance, so a
// picture that has gone stale fails here. scripts/make-example-pictures copies the captures over.
#include <gtest/gtest.h>
#include <filesystem>
#include <set>
#include <sstream>
#include <thread>
#include "base/Unicode.hpp"
#include "image/Image.hpp"
#include "image/codec/PNGDecoder.hpp"
#include "support/TemporaryDirectory.hpp"
#include "support/XSession.hpp"

using namespace std::chrono_literals;

namespace
{
	// The frame whose scene becomes the picture: late enough for every example to have loaded and
	// drawn everything once, early enough to keep the test short.
	constexpr int CaptureFrame = 60;

	// A pixel differs when one channel is off by more than this; a capture matches its picture when
	// at most MaxDifferingShare of its pixels differ. On one machine the captures are the same pixel
	// for pixel from run to run; the slack is for anti-aliased edges and glyphs that another Mesa
	// build rasterises a little differently. A shape moved by a few pixels still fails.
	constexpr int ChannelTolerance = 24;

	constexpr double MaxDifferingShare = 0.002;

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

	bool WaitForFile(const std::filesystem::path& path, const qrv::test::ChildProcess& program)
	{
		for (int attempt = 0; attempt < 600; ++attempt)
		{
			if (program.standardError().find("Frame " + std::to_string(CaptureFrame) + " saved") != std::string::npos)
			{
				return std::filesystem::exists(path);
			}
			std::this_thread::sleep_for(100ms);
		}
		return false;
	}

	// Success when the two images have one size and few enough pixels differ.
	testing::AssertionResult Matches(const qrv::Image& capture, const qrv::Image& picture)
	{
		if ((capture.width() != picture.width()) || (capture.height() != picture.height()))
		{
			return testing::AssertionFailure() << "the capture is " << capture.width() << " x " << capture.height() << ", the picture "
				<< picture.width() << " x " << picture.height();
		}

		size_t differing = 0;
		for (int32_t y = 0; y < capture.height(); ++y)
		{
			for (int32_t x = 0; x < capture.width(); ++x)
			{
				const qrv::Color a = capture[y][x];
				const qrv::Color b = picture[y][x];
				if ((std::abs(a.r - b.r) > ChannelTolerance) || (std::abs(a.g - b.g) > ChannelTolerance)
					|| (std::abs(a.b - b.b) > ChannelTolerance))
				{
					++differing;
				}
			}
		}

		const size_t allowed = static_cast<size_t>(MaxDifferingShare * static_cast<double>(capture.num_pixels()));
		if (differing > allowed)
		{
			return testing::AssertionFailure() << differing << " pixels differ (at most " << allowed << " may)";
		}
		return testing::AssertionSuccess();
	}

	class Example : public testing::TestWithParam<std::string> {};
}

TEST_P(Example, ShowsItsPictureAndEndsOnEscape)
{
	const qrv::test::OwnXServer server;
	ASSERT_TRUE(server.ready()) << "Xvfb could not be started";

	const std::filesystem::path captures = std::filesystem::path{ MORVANE_EXAMPLE_DIR } / "pictures";
	std::filesystem::create_directories(captures);
	const std::filesystem::path capturePath = captures / (GetParam() + ".png");
	std::filesystem::remove(capturePath);

	const qrv::test::TemporaryDirectory folder;
	const std::string boxes = folder.native(U"boxes.txt");
	const std::string executable = (std::filesystem::path{ MORVANE_EXAMPLE_DIR } / GetParam()).string();
	qrv::test::ChildProcess program{ executable, folder.native(U"stderr.txt"),
		{ { "SDL_AUDIODRIVER", "dummy" }, { "MORVANE_MESSAGEBOX_LOG", boxes }, { "MORVANE_CAPTURE_FRAME", std::to_string(CaptureFrame) },
			{ "MORVANE_CAPTURE_FILE", capturePath.string() } } };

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

	const bool captured = WaitForFile(capturePath, program);
	EXPECT_TRUE(captured) << "frame " << CaptureFrame << " was not saved\n" << program.standardError();

	qrv::test::PressKey(window, "Escape");
	EXPECT_EQ(program.waitForExit(30s), 0) << program.standardError();
	EXPECT_EQ(qrv::test::ReadBytes(boxes), "") << "the program showed a message box";

	if (captured)
	{
		const std::filesystem::path picturePath = std::filesystem::path{ MORVANE_EXAMPLE_PICTURES } / (GetParam() + ".png");
		ASSERT_TRUE(std::filesystem::exists(picturePath)) << picturePath << " is missing: run scripts/make-example-pictures";
		const qrv::Image capture = qrv::PNGDecoder{}.decode(qrv::Unicode::FromUTF8(capturePath.string()));
		const qrv::Image picture = qrv::PNGDecoder{}.decode(qrv::Unicode::FromUTF8(picturePath.string()));
		ASSERT_FALSE(capture.isEmpty()) << capturePath << " does not decode";
		EXPECT_TRUE(Matches(capture, picture)) << picturePath << " no longer shows what the program draws: run scripts/make-example-pictures";
	}
}

INSTANTIATE_TEST_SUITE_P(Examples, Example, testing::ValuesIn(ExampleNames()),
	[](const testing::TestParamInfo<std::string>& info) { return info.param; });
