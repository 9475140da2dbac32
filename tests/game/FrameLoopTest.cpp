// Main(): the configuration, the frame limiter, scene changes and what a change frees.
#include <array>
#include <fstream>
#include <optional>
#include <unistd.h>
#include <gtest/gtest.h>
#include "core/App.hpp"
#include "core/Globals.hpp"
#include "core/Object.hpp"
#include "game/support/GameSeams.hpp"
#include "support/LogCapture.hpp"

using namespace qrv;
using namespace taldrin::test;
using GameHooks::FramePhase;

namespace
{
	constexpr char SmallConfig[] = "[Sys]\r\nWindowSize = false\r\nFullScreen = false\r\n";

#if defined(__SANITIZE_ADDRESS__)
	constexpr bool UnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
	constexpr bool UnderAddressSanitizer = true;
#else
	constexpr bool UnderAddressSanitizer = false;
#endif
#else
	constexpr bool UnderAddressSanitizer = false;
#endif

	// The resident set size in bytes.
	[[nodiscard]] size_t ResidentBytes()
	{
		std::ifstream statm{ "/proc/self/statm" };
		size_t pages = 0;
		size_t resident = 0;
		statm >> pages >> resident;
		return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
	}

	// A body in the old world, and a destructor that says when the arena freed it.
	class Heavy : public Object
	{
	public:

		static inline int32 alive = 0;

		std::array<char, 16384> payload;

		Heavy() { ++alive; }

		~Heavy() override { --alive; }

		void init() override
		{
			body = world.createCircle(P2BodyType::Static, Vec2{ 100, 100 }, 8);
		}
	};
}

TEST(GameStart, WithoutAConfigOneErrorBoxTheLogLineAndNoFrameThenExitCodeOne)
{
	const struct { bool file; std::string content; } cases[] = {
		{ false, "" },
		{ true, "" },
		{ true, "[Sys\r\nWindowSize = true\r\n" },
	};

	for (const auto& c : cases)
	{
		const GameFolder folder{ c.content, c.file };
		const test::LogCapture log;
		int frames = 0;
		std::vector<MessageBoxRecord> boxes;
		const int exitCode = RunGameWithSeams([&](Seams&, FramePhase) { ++frames; System::Exit(); }, {},
			[&](Seams& seams) { boxes = seams.boxes.boxes(); });

		EXPECT_EQ(exitCode, 1);
		EXPECT_TRUE(log.contains(LogLevel::Error, U"config.iniがありません"));
		EXPECT_EQ(frames, 0);
		ASSERT_EQ(boxes.size(), 1u) << c.content;
		EXPECT_EQ(boxes[0], (MessageBoxRecord{ U"Velmaro''", U"config.iniがありません", MessageBoxStyle::Error }));
	}
}

TEST(GameStart, ABadOrMissingBoolEndsTheProgramThroughTheEngineReport)
{
	const std::string configs[] = {
		"[Sys]\r\nWindowSize = true\r\n",
		"[Sys]\r\nWindowSize = yes\r\nFullScreen = false\r\n",
		"[Sys]\r\nFullScreen = false\r\n",
	};

	for (const std::string& config : configs)
	{
		const GameFolder folder{ config };
		const ReportedBoxes reported;
		int frames = 0;
		const int exitCode = RunGameWithSeams([&](Seams&, FramePhase) { ++frames; System::Exit(); });

		EXPECT_EQ(exitCode, 1);
		EXPECT_EQ(frames, 0) << config;
		const std::string boxes = reported.text();
		EXPECT_NE(boxes.find("title: Morvane Engine"), std::string::npos) << config;
		EXPECT_NE(boxes.find("[ParseError] ParseBool("), std::string::npos) << boxes;
	}
}

TEST(GameStart, TheTitleIsTheFirstScene)
{
	const GameFolder folder{ SmallConfig };
	std::vector<String> scenes;
	int frames = 0;
	RunGameWithSeams([&](Seams&, const FramePhase phase)
		{
			if (phase == FramePhase::AfterSceneUpdate)
			{
				scenes.push_back(CurrentSceneName());
			}
			if ((phase == FramePhase::End) && (++frames == 3))
			{
				System::Exit();
			}
		});

	EXPECT_EQ(scenes, (std::vector<String>{ U"Title", U"Title", U"Title" }));
}

TEST(GameLoop, EveryFrameStepsTheWorldBySixteenMilliseconds)
{
	const GameFolder folder{ SmallConfig };
	int frames = 0;
	P2Body body;
	std::vector<double> speeds;
	RunGameWithSeams([&](Seams&, const FramePhase phase)
		{
			if (phase == FramePhase::Start)
			{
				++frames;
				if (frames == 3)
				{
					body = world.createCircle(P2BodyType::Dynamic, Vec2{ 100, 0 }, 8);
				}
			}
			if ((phase == FramePhase::AfterSceneUpdate) && (frames >= 3))
			{
				speeds.push_back(body.getVelocity().y);
			}
			if ((phase == FramePhase::End) && (frames == 5))
			{
				body.release();
				System::Exit();
			}
		});

	// Gravity 980 over one fixed step of 0.016 s per frame, however long the frame really was.
	ASSERT_EQ(speeds.size(), 3u);
	EXPECT_NEAR(speeds[0], 15.68, 1e-3);
	EXPECT_NEAR(speeds[1], 31.36, 1e-3);
	EXPECT_NEAR(speeds[2], 47.04, 1e-3);
}

TEST(FrameLimiter, AShortFrameLastsSeventeenMillisecondsALongOneIsNotShortened)
{
	const GameFolder folder{ SmallConfig };

	for (const uint64 work : { uint64{ 0 }, uint64{ 5000 }, uint64{ 16000 }, uint64{ 30000 } })
	{
		std::vector<uint64> starts;
		SeamOptions options;
		// Only the frames' own work and the limiter's reads move the clock.
		options.frameMicrosec = 0;
		RunGameWithSeams([&](Seams& seams, const FramePhase phase)
			{
				if (phase == FramePhase::Start)
				{
					starts.push_back(seams.clock.now());
				}
				if (phase == FramePhase::End)
				{
					seams.clock.advance(work);
					if (starts.size() == 12)
					{
						System::Exit();
					}
				}
			}, options);

		ASSERT_EQ(starts.size(), 12u);
		const uint64 expected = std::max<uint64>(work, 17000);
		for (size_t i = 3; i < starts.size(); ++i)
		{
			const uint64 length = starts[i] - starts[i - 1];
			EXPECT_GE(length, expected) << "work " << work << ", frame " << i;
			// Only the clock reads of one frame on top: no second wait, no catching up.
			EXPECT_LT(length, expected + 1000) << "work " << work << ", frame " << i;
		}
	}
}

TEST(SceneChange, TwoRequestsInOneFrameChangeOnceToTheSecond)
{
	const GameFolder folder{ SmallConfig };
	std::vector<String> scenes;
	std::vector<uint32> firstBodyIds;
	int frames = 0;
	RunGameWithSeams([&](Seams&, const FramePhase phase)
		{
			if (phase == FramePhase::Start)
			{
				++frames;
				// A body made now is numbered 1 only in a world made since the last frame.
				firstBodyIds.push_back(world.createCircle(P2BodyType::Static, Vec2{ 0, 0 }, 1).id());
				if (frames == 5)
				{
					requestScene(U"Stage4");
					requestScene(U"Stage7");
				}
			}
			if (phase == FramePhase::AfterSceneUpdate)
			{
				scenes.push_back(CurrentSceneName());
			}
			if ((phase == FramePhase::End) && (frames == 10))
			{
				System::Exit();
			}
		});

	EXPECT_EQ(scenes, (std::vector<String>{ U"Title", U"Title", U"Title", U"Title", U"Title",
		U"Stage7", U"Stage7", U"Stage7", U"Stage7", U"Stage7" }));
	// New worlds: at start, after the first frame's "Title" request, and once after frame 5 (the
	// stage's own build then numbers its bodies in that world, so later ids only grow).
	ASSERT_EQ(firstBodyIds.size(), 10u);
	EXPECT_EQ((std::vector<uint32>(firstBodyIds.begin(), firstBodyIds.begin() + 6)),
		(std::vector<uint32>{ 1, 1, 2, 3, 4, 1 }));
	for (size_t i = 6; i < firstBodyIds.size(); ++i)
	{
		EXPECT_GT(firstBodyIds[i], firstBodyIds[i - 1]) << "frame " << (i + 1);
	}
}

TEST(SceneChange, AfterAChangeTheListIsEmptyAndTheOldObjectsAndWorldAreGone)
{
	const GameFolder folder{ SmallConfig };
	int frames = 0;
	size_t listAtEnd = 99;
	size_t ownedAtEnd = 99;
	size_t bodiesAtEnd = 99;
	int32 heavyAliveBefore = 0;
	int32 heavyAliveAfter = 99;
	// A second handle of the old world: it shows whether anything else still holds a body there.
	std::optional<P2World> oldWorld;
	size_t oldBodiesBefore = 0;
	size_t oldBodiesAfter = 99;
	RunGameWithSeams([&](Seams&, const FramePhase phase)
		{
			if (phase == FramePhase::Start)
			{
				++frames;
				if (frames == 4)
				{
					for (int i = 0; i < 5; ++i)
					{
						addObject(NewObject<Heavy>());
					}
					heavyAliveBefore = Heavy::alive;
					oldWorld = world;
					oldBodiesBefore = oldWorld->bodyCount();
					requestScene(U"Stage1");
				}
			}
			if ((phase == FramePhase::End) && (frames == 4))
			{
				listAtEnd = objectList.size();
				ownedAtEnd = ObjectArena::OwnedCount();
				bodiesAtEnd = world.bodyCount();
				heavyAliveAfter = Heavy::alive;
				oldBodiesAfter = oldWorld->bodyCount();
				oldWorld.reset();
				System::Exit();
			}
		});

	EXPECT_EQ(heavyAliveBefore, 5);
	EXPECT_EQ(listAtEnd, 0u);
	EXPECT_EQ(ownedAtEnd, 0u);
	EXPECT_EQ(heavyAliveAfter, 0);
	EXPECT_EQ(bodiesAtEnd, 0u);
	EXPECT_EQ(oldBodiesBefore, 5u);
	EXPECT_EQ(oldBodiesAfter, 0u);
}

TEST(SceneChange, TenChangesKeepTheResidentSizeFlat)
{
	const GameFolder folder{ SmallConfig };
	constexpr int ObjectsPerScene = 1500;
	int frames = 0;
	int changes = 0;
	size_t afterWarmUp = 0;
	size_t afterTen = 0;
	RunGameWithSeams([&](Seams&, const FramePhase phase)
		{
			if (phase == FramePhase::Start)
			{
				++frames;
				if (frames < 4)
				{
					return;
				}
				// A scene full of objects, half of which die and leave placeholders.
				for (int i = 0; i < ObjectsPerScene; ++i)
				{
					Heavy* object = NewObject<Heavy>();
					addObject(object);
					if ((i % 2) == 0)
					{
						object->active = false;
						object->freed = true;
						object->name = U"dead";
					}
				}
				updateObjects();
				requestScene(U"Title");
			}
			if ((phase == FramePhase::End) && (frames >= 4))
			{
				++changes;
				if (changes == 2)
				{
					afterWarmUp = ResidentBytes();
				}
				if (changes == 12)
				{
					afterTen = ResidentBytes();
					System::Exit();
				}
			}
		});

	ASSERT_EQ(changes, 12);
	RecordProperty("resident_bytes_after_two_changes", std::to_string(afterWarmUp));
	RecordProperty("resident_bytes_after_twelve_changes", std::to_string(afterTen));
	// Each scene allocates about 25 MB; without freeing, ten scenes add 250 MB. With it the
	// allocator's high-water mark still steps up now and then (by at most a scene's worth, and
	// levelling off), so the bound is two scenes.
	// AddressSanitizer holds freed blocks back in its quarantine (256 MB) before reusing them, so
	// there the resident size shows nothing of the freeing.
	const size_t scene = ObjectsPerScene * sizeof(Heavy);
	if (not UnderAddressSanitizer)
	{
		EXPECT_LT(afterTen, afterWarmUp + 2 * scene) << "warm-up " << afterWarmUp << ", after ten " << afterTen;
	}
	EXPECT_EQ(Heavy::alive, 0);
}
