// The title screen through the game's own loop: what it draws before and after its cover, the high
// score digits, the start and quit keys, and the music it stops.
#include <gtest/gtest.h>
#include "core/App.hpp"
#include "core/Globals.hpp"
#include "core/Sprite.hpp"
#include "game/support/GameSeams.hpp"
#include "support/TemporaryDirectory.hpp"

using namespace qrv;
using namespace taldrin::test;
using GameHooks::FramePhase;

namespace
{
	constexpr char Config[] = "[Sys]\r\nWindowSize = false\r\nFullScreen = false\r\n";

	using Frame = std::vector<DrawEntry>;

	// The draws of each frame (the scene's update of it), until `frames` frames have run.
	std::vector<Frame> RecordTitle(const int frames, const std::function<void(Seams&, int frame, FramePhase)>& also = {})
	{
		std::vector<Frame> result;
		int frame = 0;
		RunGameWithSeams([&](Seams& seams, const FramePhase phase)
			{
				if (phase == FramePhase::Start)
				{
					++frame;
					seams.draws.clear();
				}
				if (phase == FramePhase::AfterSceneUpdate)
				{
					result.push_back(seams.draws.entries());
				}
				if (also)
				{
					also(seams, frame, phase);
				}
				if ((phase == FramePhase::End) && (frame == frames))
				{
					System::Exit();
				}
			});
		return result;
	}

	[[nodiscard]] bool IsCover(const DrawEntry& e)
	{
		return (e.kind == DrawEntry::Kind::Rect) && (e.rect == RectF{ 0, 0, 437, 240 }) && (e.color == ColorF{ 0, 0, 0, 1 });
	}

	[[nodiscard]] bool HasCaption(const Frame& frame)
	{
		for (const DrawEntry& e : frame)
		{
			// The picture holds cells 186 to 188 too, elsewhere.
			if (e.isSprite() && (e.cell == 186) && (e.pos == Vec2{ 216, 120 }))
			{
				return true;
			}
		}
		return false;
	}

	[[nodiscard]] DrawEntry Sprite(const int32 cell, const Vec2 pos)
	{
		DrawEntry e;
		e.kind = DrawEntry::Kind::Sprite;
		e.cell = cell;
		e.pos = pos;
		return e;
	}

	[[nodiscard]] DrawEntry SpriteAt(const int32 cell, const Vec2 pos)
	{
		DrawEntry e = Sprite(cell, pos);
		e.kind = DrawEntry::Kind::SpriteAt;
		return e;
	}

	// Kind, cell, position and mirroring (the sheet and the rectangle fields aside).
	[[nodiscard]] bool SameSprite(const DrawEntry& a, const DrawEntry& b)
	{
		return (a.kind == b.kind) && (a.cell == b.cell) && (a.pos == b.pos) && (a.mirrored == b.mirrored);
	}

	// The picture and the digits as drawn after the cover.
	[[nodiscard]] std::vector<DrawEntry> PictureAndScore(const StringView digits)
	{
		std::vector<DrawEntry> expected;
		for (int32 c = 0; c < 16; ++c)
		{
			for (int32 r = 0; r < 16; ++r)
			{
				expected.push_back(Sprite((16 * r + c), Vec2(88 + 16 * c, 16 * r)));
			}
		}
		for (size_t k = 0; k < digits.size(); ++k)
		{
			expected.push_back(SpriteAt((240 + static_cast<int32>(digits[k] - U'0')), Vec2(186 + 8 * static_cast<int32>(k), 24)));
		}
		return expected;
	}

	void ExpectSprites(const std::vector<DrawEntry>& actual, const std::vector<DrawEntry>& expected)
	{
		ASSERT_EQ(actual.size(), expected.size());
		for (size_t i = 0; i < expected.size(); ++i)
		{
			EXPECT_TRUE(SameSprite(actual[i], expected[i])) << "draw " << i << ": cell " << actual[i].cell
				<< " at " << actual[i].pos.x << ", " << actual[i].pos.y;
		}
	}
}

TEST(Title, CoverAndCaptionForHalfASecondThenPictureAndHighScore)
{
	const GameFolder folder{ Config };
	// 17 ms frames; the second frame builds the title and starts its cover clock.
	const std::vector<Frame> frames = RecordTitle(40);
	ASSERT_EQ(frames.size(), 40u);

	// Frame 1: the first scene is still fading in; nothing of the title runs yet.
	EXPECT_FALSE(HasCaption(frames[0]));

	// Frames 2 to 31 (cover clock 0 to 0.493 s): cover, picture, cover again, caption.
	std::vector<int32> walkers;
	for (size_t f = 1; f <= 30; ++f)
	{
		const Frame& frame = frames[f];
		ASSERT_GE(frame.size(), 9u) << "frame " << (f + 1);
		// The corner animation comes first, then the scene's cover.
		EXPECT_EQ(frame[0].kind, DrawEntry::Kind::Sprite);
		EXPECT_EQ(frame[0].pos, Vec2(10, 10));
		EXPECT_TRUE(IsCover(frame[1]));

		const std::vector<DrawEntry> caption(frame.end() - 7, frame.end());
		EXPECT_TRUE(IsCover(caption[0])) << "frame " << (f + 1);
		const int32 walker = caption[2].cell;
		walkers.push_back(walker);
		ExpectSprites({ caption.begin() + 1, caption.end() }, {
			Sprite(186, { 216, 120 }), SpriteAt(walker, { 216, 120 }),
			Sprite(187, { 232, 120 }), SpriteAt(walker, { 216, 120 }),
			Sprite(188, { 248, 120 }), SpriteAt(walker, { 216, 120 }) });

		// Under the cover the picture is drawn already.
		const std::vector<DrawEntry> below(frame.begin() + 2, frame.end() - 7);
		ExpectSprites(below, PictureAndScore(U"10000"));
	}

	// The walker steps four times a second: cell 0 below 0.25 s, then 1.
	ASSERT_EQ(walkers.size(), 30u);
	for (size_t i = 0; i < walkers.size(); ++i)
	{
		EXPECT_EQ(walkers[i], ((i * 17 < 250) ? 0 : 1)) << "cover frame " << i;
	}

	// The corner animation, drawn first in every frame: cells 1, 0, 2, 0, six steps a second.
	std::vector<int32> cornerRuns;
	int32 previous = -1;
	for (const Frame& frame : frames)
	{
		ASSERT_FALSE(frame.empty());
		EXPECT_EQ(frame[0].pos, Vec2(10, 10));
		if (frame[0].cell != previous)
		{
			cornerRuns.push_back(frame[0].cell);
			previous = frame[0].cell;
		}
	}
	// 40 frames of 17 ms: a little over four steps.
	EXPECT_EQ(cornerRuns, (std::vector<int32>{ 1, 0, 2, 0, 1 }));

	// From 0.51 s on: the cover once, the picture at (88 + 16c, 16r), the high score 10000.
	for (size_t f = 31; f < frames.size(); ++f)
	{
		const Frame& frame = frames[f];
		EXPECT_FALSE(HasCaption(frame)) << "frame " << (f + 1);
		ASSERT_GE(frame.size(), 2u);
		EXPECT_TRUE(IsCover(frame[1]));
		ExpectSprites({ frame.begin() + 2, frame.end() }, PictureAndScore(U"10000"));
	}
}

TEST(Title, ShowsTheSavedHighScoreAndResetsTheScore)
{
	const GameFolder folder{ Config };
	qrv::test::WriteBytes(Unicode::FromUTF8(folder.file("Data.ini")), "[score]\r\nscore = 204\r\n");
	double score = -1;
	const std::vector<Frame> frames = RecordTitle(35, [&](Seams&, const int frame, const FramePhase phase)
		{
			if ((phase == FramePhase::Start) && (frame == 34))
			{
				setGlobalNum(U"score", 5000);
			}
			if ((phase == FramePhase::AfterSceneUpdate) && (frame == 34))
			{
				score = getGlobalNum(U"score");
			}
		});

	ASSERT_EQ(frames.size(), 35u);
	ExpectSprites({ frames.back().begin() + 2, frames.back().end() }, PictureAndScore(U"204"));
	EXPECT_EQ(score, 0.0);
}

TEST(Title, AWordAsTheHighScoreEndsTheProgramThroughTheEngineReport)
{
	const GameFolder folder{ Config };
	qrv::test::WriteBytes(Unicode::FromUTF8(folder.file("Data.ini")), "[score]\r\nscore = many\r\n");
	const ReportedBoxes reported;
	int frames = 0;
	const int exitCode = RunGameWithSeams([&](Seams&, const FramePhase phase)
		{
			if ((phase == FramePhase::End) && (++frames == 10))
			{
				System::Exit();
			}
		});

	// A failed run, as every exception that leaves Main() makes it.
	EXPECT_EQ(exitCode, 1);
	// The title starts in the second frame, and its set-up throws.
	EXPECT_EQ(frames, 1);
	const std::string boxes = reported.text();
	EXPECT_NE(boxes.find("title: Morvane Engine"), std::string::npos);
	EXPECT_NE(boxes.find("[ParseError] ParseInt<int32>(\"many\")"), std::string::npos) << boxes;
}

TEST(Title, ZLoadsTheStageSheetAndStartsStage1)
{
	const GameFolder folder{ Config };
	String sheetAfterZ;
	String requested;
	String sheetBefore;
	std::vector<String> scenes;
	const std::vector<Frame> frames = RecordTitle(40, [&](Seams& seams, const int frame, const FramePhase phase)
		{
			if ((phase == FramePhase::Start) && (frame == 35))
			{
				sheetBefore = currentSpriteSheet();
				seams.keys.tap(taldrin::test::Key::Z);
			}
			if ((phase == FramePhase::AfterSceneUpdate) && (frame == 36))
			{
				sheetAfterZ = currentSpriteSheet();
				requested = (sceneChangeRequested ? nextSceneName : U"");
			}
			if (phase == FramePhase::AfterSceneUpdate)
			{
				scenes.push_back(CurrentSceneName());
			}
		});

	EXPECT_EQ(sheetBefore, U"/Asset/Sprite/Title.png");
	// In the frame in which Z went down.
	EXPECT_EQ(sheetAfterZ, U"/Asset/Sprite/Stage1.png");
	EXPECT_EQ(requested, U"Stage1");
	ASSERT_EQ(scenes.size(), 40u);
	EXPECT_EQ(scenes[35], U"Title");
	EXPECT_EQ(scenes[36], U"Stage1");
	// After Z the title draws nothing more of its picture.
	EXPECT_EQ(frames[35].size(), 2u);
}

TEST(Title, XEndsTheProgramAlsoTogetherWithZ)
{
	const GameFolder folder{ Config };

	for (const bool withZ : { false, true })
	{
		int frames = 0;
		const int exitCode = RunGameWithSeams([&](Seams& seams, const FramePhase phase)
			{
				if (phase != FramePhase::Start)
				{
					return;
				}
				if (++frames == 35)
				{
					seams.keys.tap(taldrin::test::Key::X);
					if (withZ)
					{
						seams.keys.tap(taldrin::test::Key::Z);
					}
				}
				if (frames == 100)
				{
					System::Exit();
				}
			});

		EXPECT_EQ(exitCode, 0);
		// X goes down in frame 36, which still runs to its end; the next System::Update ends it.
		EXPECT_EQ(frames, 36) << "with Z " << withZ;
	}
}

TEST(Title, StopsTheMusicOfThePreviousStage)
{
	const GameFolder folder{ Config };
	std::vector<AudioCall> calls;
	RecordTitle(3, [&](Seams& seams, const int frame, const FramePhase phase)
		{
			if ((phase == FramePhase::End) && (frame == 3))
			{
				calls = seams.audio.calls();
			}
		});

	std::vector<AudioCall> stops;
	for (const AudioCall& call : calls)
	{
		if (call.op == AudioCall::Op::Stop)
		{
			stops.push_back(call);
		}
	}
	ASSERT_EQ(stops.size(), 2u);
	EXPECT_EQ(stops[0].name, U"main");
	EXPECT_EQ(stops[1].name, U"boss");
}
