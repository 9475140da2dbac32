// The texture handle's engine check: every handle but the engine's own unchecked null texture needs
// the engine to have started, the null one and release() included; the creating DynamicTexture
// constructors name their own type.
#include <functional>
#include <thread>
#include <gmock/gmock.h>
#include "base/Unicode.hpp"
#include "core/MessageBox.hpp"
#include "graphics/DynamicTexture.hpp"
#include "graphics/RenderTexture.hpp"
#include "graphics/Texture.hpp"
#include "image/Image.hpp"
#include "support/EngineRunner.hpp"
#include "support/OutputCapture.hpp"

using namespace qrv;

namespace
{
	// Sends the text of each message box to stderr, because EXPECT_EXIT matches its pattern
	// against what the child process writes there. The title is dropped. It is called inside the
	// death statement, so the sink is set in the process that is going to exit.
	void PrintBoxesToStderr()
	{
		detail::SetMessageBoxSinkForTesting([](StringView, const StringView text, MessageBoxStyle)
			{
				std::fputs(Unicode::ToUTF8(text).c_str(), stderr);
			});
	}

	// A regular expression, so the bar of the title line is escaped. "of type Texture" cannot
	// match "of type DynamicTexture", which is how this pattern and the next tell the two reports
	// apart.
	constexpr const char* NotStarted = "Error \\| E200\n\nVariables of type Texture must be initialized after the engine has started";

	constexpr const char* DynamicNotStarted = "Error \\| E200\n\nVariables of type DynamicTexture must be initialized after the engine has started";
}

TEST(TextureHandleDeathTest, TheNullTextureAndReleaseNeedTheEngine)
{
	// The threadsafe style runs the test program afresh for each death statement, so the child
	// does not inherit threads or engine state from tests that ran before.
	GTEST_FLAG_SET(death_test_style, "threadsafe");

	// DynamicTexture() is expected to report the plain Texture type. The release() case starts
	// from the unchecked handle, so construction passes and release() itself has to make the
	// report.
	const std::pair<const char*, std::function<void()>> cases[] = {
		{ "Texture()", [] { const Texture none; } },
		{ "DynamicTexture()", [] { const DynamicTexture none; } },
		{ "release()", [] { Texture texture{ detail::UncheckedNullTexture{} }; texture.release(); } },
	};

	for (const auto& [name, make] : cases)
	{
		SCOPED_TRACE(name);
		EXPECT_EXIT({ PrintBoxesToStderr(); make(); }, testing::ExitedWithCode(1), NotStarted);
	}
}

TEST(TextureHandleDeathTest, TheCreatingDynamicTextureConstructorsNameTheirOwnType)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");

	// Captured by reference in the cases below, so it has to outlive the loop that calls them.
	const Image image{ 2, 2, Color{ 1, 2, 3, 255 } };
	const std::pair<const char*, std::function<void()>> cases[] = {
		{ "DynamicTexture(image, desc)", [&] { const DynamicTexture texture{ image, TextureDesc::Unmipped }; } },
		{ "DynamicTexture(image, format, desc)", [&] { const DynamicTexture texture{ image, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Mipped }; } },
		{ "DynamicTexture(size, format)", [] { const DynamicTexture texture{ Point{ 4, 4 }, TextureFormat::R8G8B8A8_Unorm }; } },
		{ "DynamicTexture(size, colour)", [] { const DynamicTexture texture{ Point{ 4, 4 }, ColorF{ 1.0 } }; } },
		{ "fill(image) of the empty handle", [&] { DynamicTexture texture{ detail::UncheckedNullTexture{} }; (void)texture.fill(image); } },
	};

	for (const auto& [name, make] : cases)
	{
		SCOPED_TRACE(name);
		EXPECT_EXIT({ PrintBoxesToStderr(); make(); }, testing::ExitedWithCode(1), DynamicNotStarted);
	}
}

// Once the engine has gone, another thread's call is the same report, never a fault.
TEST(TextureHandleDeathTest, AThreadsCallAfterTheEngineHasGoneIsTheReport)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");

	// The sink is set first, then an engine runs and ends, and only then does the thread make its
	// texture. The report ends the process from that thread, so join() is not expected to return;
	// a normal return would fail the death test.
	const auto lateCall = []
		{
			PrintBoxesToStderr();
			(void)test::RunEngineWith([] {});
			std::thread{ [] { const Texture late{ Image{ 2, 2, Color{ 1, 2, 3, 255 } } }; } }.join();
		};
	EXPECT_EXIT(lateCall(), testing::ExitedWithCode(1), NotStarted);
}

TEST(TextureHandle, TheEnginesOwnNullTexturesNeedNoEngine)
{
	const Texture texture{ detail::UncheckedNullTexture{} };
	const DynamicTexture dynamic{ detail::UncheckedNullTexture{} };
	const RenderTexture target;
	EXPECT_TRUE(texture.isEmpty());
	EXPECT_TRUE(dynamic.isEmpty());
	EXPECT_TRUE(target.isEmpty());
	// Empty handles compare equal even across the Texture and RenderTexture types.
	EXPECT_TRUE(texture == target);
}

TEST(TextureHandle, WhileTheEngineRunsTheNullTextureAndReleaseAreFine)
{
	test::OutputCapture capture;
	const int exitCode = test::RunEngineWith([]
		{
			Texture texture;
			EXPECT_TRUE(texture.isEmpty());
			// Releasing a handle that is already empty is allowed and leaves it empty.
			texture.release();
			EXPECT_TRUE(texture.isEmpty());
		});
	EXPECT_EQ(exitCode, 0);
}
