// The whole game on the virtual clock: the pilot plays it from the title to the ending with keys
// (its decisions recorded as a script), then the script alone plays it again to the same end.
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include "game/support/Autopilot.hpp"
#include "game/support/GameSeams.hpp"
#include "game/support/Replay.hpp"

using namespace qrv;
using namespace taldrin::test;

namespace
{
	const std::vector<String> WholeGame = { U"Title", U"Stage1", U"Stage2-0", U"Stage2", U"Stage3", U"Stage4", U"Stage5",
		U"Stage6", U"Stage7", U"Stage8", U"Stage9", U"Title" };

	std::string ScoreFile(const int64 score)
	{
		return "\xEF\xBB\xBF[score]\r\nscore = " + std::to_string(score) + "\r\n\r\n";
	}

	std::string Describe(const ReplayResult& result)
	{
		std::string text = "scenes:";
		for (const String& scene : result.scenes)
		{
			text += " " + scene.toUTF8();
		}
		return text + "; frames " + std::to_string(result.frames) + "; score " + std::to_string(result.score);
	}
}

TEST(ReplayScript, TextRoundTripsAndBadLinesAreRefusedWithTheirNumber)
{
	ReplayScript script;
	script.seed = 7;
	script.frameMicrosec = 16000;
	script.steps = {
		{ .frame = 3, .op = ReplayStep::Op::Hold, .key = Key::Right },
		{ .frame = 3, .op = ReplayStep::Op::Hold, .key = Key::Space },
		{ .frame = 9, .op = ReplayStep::Op::Teleport, .to = Vec2(312.5, -40) },
		{ .frame = 10, .op = ReplayStep::Op::Release, .key = Key::Right },
		{ .frame = 40, .op = ReplayStep::Op::End },
	};
	const std::optional<ReplayScript> back = ReplayScript::Parse(script.format());
	ASSERT_TRUE(back);
	EXPECT_EQ(back->seed, 7u);
	EXPECT_EQ(back->frameMicrosec, 16000u);
	EXPECT_EQ(back->steps, script.steps);
	EXPECT_EQ(back->teleports(), 1u);

	struct Case { const char* text; const char* error; };
	const Case cases[] = {
		{ "5 hold Q\n", "line 1: 'hold' takes one of the keys" },
		{ "# fine\n9 hold Z\n8 release Z\n", "line 3: steps must come in frame order" },
		{ "9 hold Z\nseed 3\n", "line 2: 'seed' takes one number" },
		{ "x hold Z\n", "line 1: a step starts with its frame number" },
		{ "4 teleport 1\n", "line 1: 'teleport' takes x and y" },
		{ "4 end\n5 hold Z\n", "line 2: nothing may follow 'end'" },
		{ "4 jump\n", "line 1: unknown operation 'jump'" },
	};
	for (const Case& c : cases)
	{
		std::string error;
		EXPECT_FALSE(ReplayScript::Parse(c.text, &error)) << c.text;
		EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
	}
}

TEST(ReplayScript, TheScriptDriverHoldsKeysFromTheirFrameOn)
{
	ReplayScript script;
	script.steps = {
		{ .frame = 2, .op = ReplayStep::Op::Hold, .key = Key::Z },
		{ .frame = 3, .op = ReplayStep::Op::Release, .key = Key::Z },
		{ .frame = 3, .op = ReplayStep::Op::Teleport, .to = Vec2(1, 2) },
		{ .frame = 5, .op = ReplayStep::Op::End },
	};
	ScriptDriver driver{ script };
	EXPECT_TRUE(driver.next(1).keys.contains(Key::Z));
	const FrameInput third = driver.next(2);
	EXPECT_TRUE(third.keys.empty());
	EXPECT_EQ(third.teleport, Vec2(1, 2));
	EXPECT_FALSE(driver.next(3).end);
	EXPECT_TRUE(driver.next(4).end);
}

TEST(Replay, ThePilotPlaysFromTheTitleToTheEndingAndItsScriptPlaysTheSame)
{
	Autopilot pilot;
	ReplayScript script;
	RecordingDriver recorder{ pilot, script };
	ReplayOptions recording;
	if (const char* frames = std::getenv("TALDRIN_REPLAY_MAX_FRAMES"))
	{
		recording.maxFrames = std::strtoull(frames, nullptr, 10);
	}
	const ReplayResult played = RunReplay(recorder, script, recording);
	if (const char* out = std::getenv("TALDRIN_REPLAY_OUT"))
	{
		std::ofstream{ out, std::ios::binary } << script.format();
	}
	ASSERT_EQ(played.scenes, WholeGame) << Describe(played);
	const int64 score = static_cast<int64>(played.score);
	ASSERT_GT(score, 10000) << Describe(played);
	// No Data.ini before: the high score was 10000, beaten.
	EXPECT_EQ(played.dataIni, ScoreFile(score));
	std::cout << "[ replay ] " << Describe(played) << "; retries " << pilot.stats().retries << "; teleports " << pilot.stats().teleports << ":";
	for (const auto& [scene, teleports] : pilot.stats().teleportsByScene)
	{
		std::cout << " " << scene.toUTF8() << " " << teleports;
	}
	std::cout << "\n";

	// The script alone, with a high score that the run does not beat: the same game, and Data.ini
	// keeps its bytes.
	const std::string high = "[score]\r\nscore = 999999\r\n";
	ScriptDriver player{ script };
	ReplayOptions options;
	options.dataIni = high;
	const ReplayResult replayed = RunReplay(player, script, options);
	EXPECT_EQ(replayed.scenes, WholeGame) << Describe(replayed);
	EXPECT_EQ(replayed.score, played.score);
	EXPECT_EQ(replayed.frames, played.frames);
	EXPECT_EQ(replayed.dataIni, high);
}
