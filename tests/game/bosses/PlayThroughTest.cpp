// The game played from a fresh start by recorded keys alone: tests/game/playthrough/keys.txt holds
// one line per key change ("frame key down|up"), fed through the keyboard on the virtual clock;
// stages.txt beside it names every scene the play goes through with the last frame it is shown,
// and the score at the last of them. Nothing else reaches the game: no move of the player, no
// write to its state, no scene request.
//
// TALDRIN_PLAYTHROUGH_SEARCH=<folder> runs instead the search that found the keys (the pilot, never
// moving the player) and writes both files there.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include "game/support/Autopilot.hpp"
#include "game/support/GameSeams.hpp"
#include "game/support/Replay.hpp"
#include "core/Globals.hpp"

using namespace qrv;
using namespace taldrin::test;

namespace
{
	const std::string Folder = TALDRIN_PLAYTHROUGH_DIR;

	struct SceneEnd
	{
		std::string scene;

		uint64 frame = 0;
	};

	struct Record
	{
		std::vector<SceneEnd> scenes;

		int64 score = 0;

		// Only in a search's file: the frame the play is to stop after.
		uint64 end = 0;
	};

	std::string ReadText(const std::string& path)
	{
		std::ifstream in{ path, std::ios::binary };
		std::ostringstream text;
		text << in.rdbuf();
		return text.str();
	}

	// "scene last-frame" lines, then "score n".
	std::optional<Record> ParseRecord(const std::string& text)
	{
		Record record;
		std::istringstream in{ text };
		std::string first;
		std::string second;
		while (in >> first >> second)
		{
			if (first == "score")
			{
				record.score = std::stoll(second);
			}
			else if (first == "end")
			{
				record.end = std::stoull(second);
			}
			else
			{
				record.scenes.push_back({ first, std::stoull(second) });
			}
		}
		if (record.scenes.empty() && (record.end == 0))
		{
			return std::nullopt;
		}
		return record;
	}

	std::string Describe(const ReplayResult& result)
	{
		std::string text = "scenes:";
		for (size_t i = 0; i < result.scenes.size(); ++i)
		{
			text += " " + result.scenes[i].toUTF8() + " (to " + std::to_string(result.sceneEnds[i]) + ")";
		}
		return text + "; frames " + std::to_string(result.frames) + "; score " + std::to_string(result.score);
	}

	const std::vector<std::string> WholeGame = { "Title", "Stage1", "Stage2-0", "Stage2", "Stage3", "Stage4", "Stage5",
		"Stage6", "Stage7", "Stage8", "Stage9", "Title" };

	std::string ScoreFile(const int64 score)
	{
		return "\xEF\xBB\xBF[score]\r\nscore = " + std::to_string(score) + "\r\n\r\n";
	}
}

TEST(PlayThrough, KeyChangesReadBackAndAnyOtherLineIsRefusedWithItsNumber)
{
	std::string error;
	const std::optional<ReplayScript> script = ParseKeyChanges("46 Z down\n47 Z up\n48 Right down\n48 Space down\n", &error);
	ASSERT_TRUE(script) << error;
	EXPECT_EQ(script->steps.size(), 4u);
	EXPECT_EQ(FormatKeyChanges(*script), "46 Z down\n47 Z up\n48 Right down\n48 Space down\n");

	for (const std::string bad : { "1 Z down\n2 Z sideways\n", "1 Z down\n2 Z\n", "1 Z down\nx Z down\n", "1 Z down\n2 Q down\n",
		"1 Z down\n-2 Z up\n", "1 Z down\n2 Z up now\n", "1 Z down\n2 teleport 3 4\n", "5 Z down\n2 Z up\n" })
	{
		error.clear();
		EXPECT_FALSE(ParseKeyChanges(bad, &error)) << bad;
		EXPECT_NE(error.find("line 2"), std::string::npos) << bad << " -> " << error;
	}
}

TEST(PlayThrough, TheRecordedKeysPlayEveryStageTheyReachByTheGamesOwnRules)
{
	if (std::getenv("TALDRIN_PLAYTHROUGH_SEARCH") != nullptr)
	{
		GTEST_SKIP() << "searching instead";
	}
	std::string error;
	std::optional<ReplayScript> script = ParseKeyChanges(ReadText(Folder + "/keys.txt"), &error);
	ASSERT_TRUE(script) << error;
	const std::optional<Record> record = ParseRecord(ReadText(Folder + "/stages.txt"));
	ASSERT_TRUE(record);
	// The run stops after the last recorded frame (an end step for frame k leaves k unplayed).
	const uint64 end = (record->end != 0) ? record->end : (record->scenes.back().frame + 1);
	script->steps.push_back({ .frame = end, .op = ReplayStep::Op::End });

	// A Data.ini as a fresh install has it (the high score of 10000) is there before the run.
	const std::string fresh = "[score]\r\nscore = 10000\r\n";
	ReplayOptions options;
	options.dataIni = fresh;
	ScriptDriver driver{ *script };
	const ReplayResult played = RunReplay(driver, *script, options);

	// TALDRIN_PLAYTHROUGH_RECORD=1 writes stages.txt from this play (after a search).
	if (std::getenv("TALDRIN_PLAYTHROUGH_RECORD") != nullptr)
	{
		std::ofstream stages{ Folder + "/stages.txt", std::ios::binary };
		for (size_t i = 0; i < played.scenes.size(); ++i)
		{
			stages << played.scenes[i].toUTF8() << " " << played.sceneEnds[i] << "\n";
		}
		stages << "score " << static_cast<int64>(played.score) << "\n";
		GTEST_SKIP() << "recorded " << Describe(played);
	}

	std::vector<std::string> scenes;
	for (const String& scene : played.scenes)
	{
		scenes.push_back(scene.toUTF8());
	}
	std::vector<std::string> expected;
	for (const SceneEnd& end : record->scenes)
	{
		expected.push_back(end.scene);
	}
	ASSERT_EQ(scenes, expected) << Describe(played);
	// Where a change in the game's rules breaks the play, the first stage that ends elsewhere.
	for (size_t i = 0; i < expected.size(); ++i)
	{
		ASSERT_EQ(played.sceneEnds[i], record->scenes[i].frame) << expected[i] << " (scene " << i << ") ends at another frame; " << Describe(played);
	}
	EXPECT_EQ(static_cast<int64>(played.score), record->score) << Describe(played);
	// Data.ini is written only by the ending, and only with a score above the high score it holds.
	ASSERT_EQ(expected, WholeGame) << "the play does not reach the ending";
	if (record->score > 10000)
	{
		EXPECT_EQ(played.dataIni, ScoreFile(record->score));
	}
	else
	{
		EXPECT_EQ(played.dataIni, fresh);
	}

	// Stage 4's staircase is the hard part: the way up between the side of the ledge above (x 2928)
	// and the corner of the next step (2944, 288) is exactly as wide as the player's body, and a
	// jump from the floor below sticks in it. The keys get through by a second jump from the frame
	// the player, lodged in the neck, touches the ledge's side (that reads as ground), shoot the
	// PG-01Ls gathered on the steps (each needs two hits half a second apart), climb two steps and,
	// running, jump the gap back onto the ledge's top. In stage 5 a run of jumps carries the player
	// over the first two belts, which push back as fast as it walks; shots clear the HM-01 beyond
	// them. Up the shaft each floor ends in steps under a hole: the PG-01Ls that climb the steps
	// are shot, and the player, pressed into the last step's side, jumps up through the neck
	// beside it (exactly its own width); from the step beyond, a jump back towards the upper
	// floor's edge carries it over. On the top floor a run of jumps crosses the long belt to the
	// way out. In stage 6 the BS-31H is shot down by keys alone and the engine it leaves taken.
	// Outside in stage 7 the jet lifts the player over the blocks, boxes and belts and carries it
	// across the pits; it rests on the floor for energy before each. Where a ledge hangs over the
	// far side of a pit it hovers low and passes under it, and an enemy in its way at the body's
	// height is jumped over. With 1 hp left an SM-02 among the boxes near x 2550 ends the first
	// try; the game starts the stage again and the second try, with 15 hp left there, gets through
	// to the way out. Up the stage 8 tower runs of jumps cross the belts that push back, the jet
	// lifts the player over the pillar and, from beside the step under the gap at the first
	// floor's right end, up through it onto the second floor. There it rests by the edge it came
	// over, out of reach of the beacon by the next gap, and breaks the seal of the SM-02 that
	// follows it with a charged shot. The beacon's boxes pile up in the left gap; the player
	// climbs them, the jet holds it at the floor's height over the gap, and it walks onto the
	// third floor. It rests off the belts, starts the climb a few pixels short of the gap (the
	// belt under it will not let it stand still there), shoots the box another beacon left on
	// the fourth floor's edge as it rises past it, and lands there. The same climb takes it up
	// every gap after, and from the top floor up through the opening in the roof into stage 9.
	// In stage 9 the MC-02 is fought on the floor: the player keeps away from where its bombs will
	// blast, shoots it while it is level, and in its attack phases, when it hovers above the
	// player's head, jumps and shoots it from the top of the jump before its beam starts; a beam
	// low enough to meet it on the floor is left by getting behind the boss. A blast ends the
	// first try with the boss at 24 hp and a bullet the second with the boss at 30; the game starts
	// the stage again each time, and in the third try the boss falls and the player takes the
	// Wing, which ends the game and brings the title back.
}

TEST(PlayThrough, Search)
{
	const char* out = std::getenv("TALDRIN_PLAYTHROUGH_SEARCH");
	if (out == nullptr)
	{
		GTEST_SKIP() << "TALDRIN_PLAYTHROUGH_SEARCH names no folder";
	}
	Autopilot pilot;
	ReplayScript script;
	RecordingDriver recorder{ pilot, script };
	ReplayOptions options;
	options.maxFrames = 150000;
	if (const char* frames = std::getenv("TALDRIN_REPLAY_MAX_FRAMES"))
	{
		options.maxFrames = std::strtoull(frames, nullptr, 10);
	}
	const ReplayResult played = RunReplay(recorder, script, options);
	std::cout << "[ search ] " << Describe(played) << "; retries " << pilot.stats().retries << "; stalls " << pilot.stats().stalls << "\n";

	// A play that stalls is kept up to 100 s into the last scene it reached.
	uint64 last = played.frames;
	if (played.finalScene != U"Title")
	{
		const uint64 entered = (played.scenes.size() > 1) ? played.sceneEnds[played.scenes.size() - 2] + 1 : 1;
		last = std::min(last, entered + 6000);
	}
	ReplayScript kept;
	for (const ReplayStep& step : script.steps)
	{
		if (step.frame <= last)
		{
			kept.steps.push_back(step);
		}
	}
	std::ofstream{ std::string{ out } + "/keys.txt", std::ios::binary } << FormatKeyChanges(kept);

	// Only where the play stops: TALDRIN_PLAYTHROUGH_RECORD=1 then plays the keys alone and writes
	// every scene's end.
	std::ofstream{ std::string{ out } + "/stages.txt", std::ios::binary } << "end " << (last + 1) << "\n";
}

// TALDRIN_PLAYTHROUGH_PROBE=<file>: the recorded keys up to the frame the file's first line names
// ("from n"), then the file's own key changes, printing the player every frame from there on up
// to the frame of its "to n" line. For trying ways on by hand; nothing else reaches the game.
TEST(PlayThrough, Probe)
{
	const char* probe = std::getenv("TALDRIN_PLAYTHROUGH_PROBE");
	if (probe == nullptr)
	{
		GTEST_SKIP() << "TALDRIN_PLAYTHROUGH_PROBE names no file";
	}
	std::istringstream in{ ReadText(probe) };
	std::string word;
	uint64 from = 0;
	uint64 to = 0;
	in >> word >> from >> word >> to;
	in >> std::ws;
	std::string rest{ std::istreambuf_iterator<char>{ in }, {} };
	std::string error;
	std::optional<ReplayScript> script = ParseKeyChanges(ReadText(Folder + "/keys.txt"), &error);
	ASSERT_TRUE(script) << error;
	std::optional<ReplayScript> tail = ParseKeyChanges(rest, &error);
	ASSERT_TRUE(tail) << error;
	std::erase_if(script->steps, [&](const ReplayStep& step) { return step.frame >= from; });
	// Whatever the recording still holds is let go at `from`, then the file's keys follow.
	std::set<uint8> held;
	for (const ReplayStep& step : script->steps)
	{
		if (step.op == ReplayStep::Op::Hold) held.insert(step.key);
		if (step.op == ReplayStep::Op::Release) held.erase(step.key);
	}
	for (const uint8 key : held)
	{
		script->steps.push_back({ .frame = from, .op = ReplayStep::Op::Release, .key = key });
	}
	for (const ReplayStep& step : tail->steps)
	{
		script->steps.push_back(step);
	}
	std::stable_sort(script->steps.begin(), script->steps.end(), [](const ReplayStep& a, const ReplayStep& b) { return a.frame < b.frame; });
	script->steps.push_back({ .frame = to + 1, .op = ReplayStep::Op::End });
	ReplayOptions options;
	options.observer = [&](const GameHooks::FramePhase phase, const uint64 frame)
	{
		if ((phase == GameHooks::FramePhase::End) && (frame + 40 >= from) && (frame <= to))
		{
			if (const Object* player = FindPlayer())
			{
				std::printf("f %llu pos %.2f %.2f g %d en %.2f oh %d ow %d jet %d gun %d eng %d hp %.0f dmg %d\n", static_cast<unsigned long long>(frame),
					player->pos.x, player->pos.y, player->getFlag(U"ongraund"), player->getNum(U"en"), player->getFlag(U"overheet"),
					player->getFlag(U"overweight"), player->getFlag(U"havejet"), player->getFlag(U"havegun"), player->getFlag(U"haveengine"),
					player->getNum(U"hp"), player->getFlag(U"damegeanim"));
				if (frame == to)
				{
					// What else is near, for a play that stops where nothing on the map should hold it.
					for (const Object* object : objectList)
					{
						if ((object != player) && (object->pos.distanceFrom(player->pos) < 48))
						{
							std::printf("near %s %s %.2f %.2f\n", object->name.toUTF8().c_str(), object->tag.toUTF8().c_str(), object->pos.x, object->pos.y);
						}
					}
				}
			}
		}
	};
	ScriptDriver driver{ *script };
	const ReplayResult played = RunReplay(driver, *script, options);
	std::printf("[ probe ] %s\n", Describe(played).c_str());
}
