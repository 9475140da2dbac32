/*
 * Runs the engine headless and checks what one System::Update does: whether it lets the program go
 * on, and what it leaves for the profiler to read. A false return can come from a termination
 * trigger, System::Exit, a failing addon or the asset warning. Expectations sit inside the lambda
 * while the engine lives, or compare captured locals after RunEngineWith has returned its exit
 * code.
 */
#include <gtest/gtest.h>
#include "core/addon/Addon.hpp"
#include "composition/EngineComponents.hpp"
#include "kernel/IMorvaneAssetMonitor.hpp"
#include "core/profiler/IMorvaneProfiler.hpp"
#include "core/profiler/Profiler.hpp"
#include "core/scene/Scene.hpp"
#include "core/system/System.hpp"
#include "core/useraction/IMorvaneUserAction.hpp"
#include "font/Font.hpp"
#include "support/EngineRunner.hpp"
#include "support/OutputCapture.hpp"

using namespace qrv;

namespace
{
	// Puts action bits in from outside, as if they had happened since the last update; the next
	// System::Update is what acts on them.
	void ReportActions(const uint32 actions)
	{
		MORVANE_ENGINE(UserAction)->reportUserActions(actions);
	}

	constexpr const char32* CloseLine = U"🚪 System::Update(): `UserAction::CloseButtonClicked` has occurred";
}

TEST(SystemUpdate, AFiredTriggerEndsTheProgramOnceAndForAll)
{
	test::OutputCapture capture;
	const int exitCode = test::RunEngineWith([&capture]
		{
			EXPECT_TRUE(System::Update());
			ReportActions(UserAction::CloseButtonClicked);
			EXPECT_FALSE(System::Update());
			EXPECT_FALSE(System::Update());
			// The end is latched: reporting the action again after it changes nothing, and the log
			// line stays at one.
			ReportActions(UserAction::CloseButtonClicked);
			EXPECT_FALSE(System::Update());
			EXPECT_EQ(capture.count(CloseLine), 1u);
		});
	EXPECT_EQ(exitCode, 0);
}

TEST(SystemUpdate, WithoutTriggersTheCloseButtonIsOnlyReported)
{
	test::OutputCapture capture;
	const int exitCode = test::RunEngineWith([&capture]
		{
			// With an empty trigger mask the close button no longer ends the program, yet its bit
			// must still be readable after the update.
			System::SetTerminationTriggers(UserAction::NoAction);
			EXPECT_EQ(System::GetTerminationTriggers(), 0u);

			ReportActions(UserAction::CloseButtonClicked | UserAction::WindowDeactivated);
			EXPECT_TRUE(System::Update());
			EXPECT_EQ(System::GetUserActions(), (UserAction::CloseButtonClicked | UserAction::WindowDeactivated));
			EXPECT_EQ(capture.count(CloseLine), 0u);

			// Exit ends the program whatever the triggers are.
			System::Exit();
			EXPECT_FALSE(System::Update());
		});
	EXPECT_EQ(exitCode, 0);
}

TEST(SystemUpdate, AnAddonThatFailsItsUpdateEndsTheProgramAndStopsTheRest)
{
	// Counts its updates in an integer owned by the test and answers with a fixed result.
	struct CountingAddon : IAddon
	{
		CountingAddon(int& updates, bool result)
			: m_updates{ updates }, m_result{ result } {}

		bool update() override
		{
			++m_updates;
			return m_result;
		}

		// A reference, because the addon is handed over to the engine and the count is read after
		// the engine has ended.
		int& m_updates;

		bool m_result;
	};

	test::OutputCapture capture;
	int first = 0;
	int failing = 0;
	int last = 0;

	const int exitCode = test::RunEngineWith([&]
		{
			// The last argument sets the order, higher first: 30, then 20, then 10. The first
			// frame updates `first` and `last`. In the second, `first` runs, `failing` returns
			// false and `last` is not reached. The third update runs no addon, which leaves 2, 1
			// and 1.
			EXPECT_TRUE(Addon::Register(U"first", std::make_unique<CountingAddon>(first, true), 30));
			EXPECT_TRUE(Addon::Register(U"last", std::make_unique<CountingAddon>(last, true), 10));
			EXPECT_TRUE(System::Update());
			EXPECT_TRUE(Addon::Register(U"failing", std::make_unique<CountingAddon>(failing, false), 20));
			EXPECT_FALSE(System::Update());
			EXPECT_FALSE(System::Update());
		});

	EXPECT_EQ(exitCode, 0);
	EXPECT_EQ(first, 2);
	EXPECT_EQ(failing, 1);
	EXPECT_EQ(last, 1);
}

TEST(SystemUpdate, TheAssetWarningNeedsCreationsAndReleasesInThirtyFramesAndCanBeTurnedOff)
{
	struct Case
	{
		const char* name;

		bool create;

		bool release;

		bool warningEnabled;

		// The frame whose update returned false, or 0 when all 40 frames went through.
		int stoppedAt;
	};

	const Case cases[] = {
		{ "both every frame", true, true, true, 30 },
		{ "warning off", true, true, false, 0 },
		{ "creations only", true, false, true, 0 },
		{ "releases only", false, true, true, 0 },
	};

	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		test::OutputCapture capture;
		// Stays 0 unless an update returns false, so a case that runs to the end matches an
		// expected 0.
		int stoppedAt = 0;

		const int exitCode = test::RunEngineWith([&]
			{
				Profiler::EnableAssetCreationWarning(c.warningEnabled);

				// Forty frames go past the thirty the warning needs, so a case that expects 0
				// really had the chance to trip it.
				for (int frame = 1; frame <= 40; ++frame)
				{
					if (c.create)
					{
						MORVANE_ENGINE(AssetMonitor)->onAssetCreated();
					}

					if (c.release)
					{
						MORVANE_ENGINE(AssetMonitor)->onAssetReleased();
					}

					if (not System::Update())
					{
						stoppedAt = frame;
						return;
					}
				}
			});

		EXPECT_EQ(exitCode, 0);
		EXPECT_EQ(stoppedAt, c.stoppedAt);
		// The warning shows exactly one message box when it stops the program, and none otherwise.
		EXPECT_EQ(capture.boxes().size(), (c.stoppedAt ? 1u : 0u));
	}
}

TEST(SystemUpdate, FramesPerSecondReadsOneBeforeTheFirstFullSecond)
{
	test::OutputCapture capture;
	const int exitCode = test::RunEngineWith([]
		{
			// The rate is 1 rather than 0 before any frame, and two updates within the first
			// second do not alter it.
			EXPECT_EQ(Profiler::FPS(), 1);
			EXPECT_TRUE(System::Update());
			EXPECT_TRUE(System::Update());
			EXPECT_EQ(Profiler::FPS(), 1);
		});
	EXPECT_EQ(exitCode, 0);
}

TEST(SystemUpdate, SimpleStatisticsNameTheRendererAndTheSizes)
{
	test::OutputCapture capture;
	const int exitCode = test::RunEngineWith([]
		{
			// The headless scene keeps the real renderers' 800x600 until it is resized.
			EXPECT_EQ(MORVANE_ENGINE(Profiler)->getSimpleStatistics(), U"Null | 1 FPS | F 800x600 | V 800x600 | S 800x600");
			// Only the S part follows the scene's size; the F and V parts keep 800x600.
			Scene::Resize(320, 200);
			EXPECT_EQ(MORVANE_ENGINE(Profiler)->getSimpleStatistics(), U"Null | 1 FPS | F 800x600 | V 800x600 | S 320x200");
		});
	EXPECT_EQ(exitCode, 0);
}

TEST(SystemUpdate, TheProfilerSamplesTheComponentsCountsAfterEachFrame)
{
	test::OutputCapture capture;
	const int exitCode = test::RunEngineWith([]
		{
			const IMorvaneProfiler* profiler = MORVANE_ENGINE(Profiler);
			EXPECT_TRUE(System::Update());
			// Kept as a copy of the number, so it remains the old sample when the statistics are
			// taken again.
			const uint32 fonts = profiler->getStat().fontCount;
			EXPECT_EQ(fonts, MORVANE_ENGINE(Font)->getFontCount());

			// The font exists at once, but the sampled count moves only with the next update. It
			// must stay alive until then to be counted as fonts + 1.
			const Font font{ 12 };
			EXPECT_EQ(profiler->getStat().fontCount, fonts);

			EXPECT_TRUE(System::Update());
			const ProfilerStat& stat = profiler->getStat();
			EXPECT_EQ(stat.fontCount, (fonts + 1));
			EXPECT_EQ(stat.textureCount, MORVANE_ENGINE(Texture)->getTextureCount());
			EXPECT_EQ(stat.audioCount, MORVANE_ENGINE(Audio)->getAudioCount());
			EXPECT_EQ(stat.activeVoiceCount, MORVANE_ENGINE(Audio)->getActiveVoiceCount());
		});
	EXPECT_EQ(exitCode, 0);
}
