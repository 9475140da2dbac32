#include <gtest/gtest.h>
#include "StageFixtures.hpp"
#include "stages/Backgrounds.hpp"

using namespace qrv;
using namespace taldrin::test;
using namespace stage_test;

TEST(Backgrounds, TheScreenFillsCoverOneCellBeyondTheSceneAndIgnoreTheCamera)
{
	struct Case
	{
		const char* what;
		std::function<Object*()> build;
		int32 cell;
		const char32* name;
		const char32* tag;
	};
	const std::vector<Case> cases = {
		{ "backGraund", [] { return add<backGraund>(); }, 141, U"BackGraund", U"null" },
		{ "BackGraund_Factory", [] { return add<BackGraund_Factory>(); }, 145, U"backgraund", U"backgraund" },
		{ "BackGraund_OutSide", [] { return add<BackGraund_OutSide>(); }, 160, U"backgraund", U"backgraund" },
	};

	runStage([&](Seams& s)
	{
		// A backdrop that followed this camera would not start at (0, 0), so the positions below
		// prove that it is ignored.
		setGlobalNum(U"Cam_x", -500);
		setGlobalNum(U"Cam_y", -300);
		for (const Case& c : cases)
		{
			Object* background = c.build();
			EXPECT_EQ(background->name, c.name) << c.what;
			EXPECT_EQ(background->tag, c.tag) << c.what;
			EXPECT_EQ(background->layer, 0) << c.what;

			s.draws.clear();
			background->draw();
			const std::vector<DrawEntry> sprites = s.draws.sprites();
			// 432 / 16 + 1 = 28 columns and 240 / 16 + 1 = 16 rows; the last cell starts at (432,
			// 240), just outside the scene.
			ASSERT_EQ(sprites.size(), 28u * 16u) << c.what;
			EXPECT_EQ(s.draws.countCell(c.cell), 28u * 16u) << c.what;
			EXPECT_EQ(sprites.front().pos, Vec2(0, 0)) << c.what;
			EXPECT_EQ(sprites.back().pos, Vec2(432, 240)) << c.what;
			EXPECT_EQ(sprites.back().kind, DrawEntry::Kind::Sprite) << c.what;
		}
	});
}

TEST(Backgrounds, TheTowerScrollsWithTheCameraAndDrawsEveryRowOfTheColumnsOnScreen)
{
	runStage([](Seams& s)
	{
		BackGraund_Tower* tower = add<BackGraund_Tower>();
		ASSERT_EQ(tower->grid.width(), 32u);
		ASSERT_EQ(tower->grid.height(), 129u);

		// Columns at x 16c - 100: those from -16 to 432 are drawn, 255 included.
		setGlobalNum(U"Cam_x", -100);
		setGlobalNum(U"Cam_y", -50);
		s.draws.clear();
		tower->draw();
		size_t columns = 0;
		size_t empty = 0;
		for (int32 c = 0; c < 32; ++c)
		{
			// Column 6 is the first to pass, at 96 - 100 = -4, and column 31 the last, at 396: 26
			// columns of 129 rows make 3354 sprites.
			const int32 sx = 16 * c - 100;
			if ((sx >= -16) && (sx <= 432))
			{
				++columns;
				for (int32 r = 0; r < 129; ++r)
				{
					empty += (tower->grid[r][c] == 255);
				}
			}
		}
		const std::vector<DrawEntry> sprites = s.draws.sprites();
		ASSERT_EQ(sprites.size(), columns * 129);
		EXPECT_EQ(s.draws.countCell(255), empty);
		EXPECT_GT(empty, 0u);
		EXPECT_EQ(sprites.front().pos, Vec2(16 * 6 - 100, -50));
		EXPECT_EQ(sprites.front().cell, tower->grid[0][6]);
	});
}

TEST(Ctrl, KeepsTheLastPlayer120PixelsFromTheLeftUnlessItIsAtZero)
{
	runStage([](Seams&)
	{
		setGlobalNum(U"Cam_x", 88);
		add<Ctrl>();
		StandInPlayer* first = add<StandInPlayer>({ 0, 100 });
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(getGlobalNum(U"Cam_x"), 88);

		// Away from zero the camera becomes 120 - 300 = -180.
		first->pos.x = 300;
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(getGlobalNum(U"Cam_x"), -180);

		// The newer player is followed although the first is still there: 120 - 500 = -380.
		add<StandInPlayer>({ 500, 100 });
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(getGlobalNum(U"Cam_x"), -380);
		EXPECT_EQ(getGlobalNum(U"Cam_y"), 0);
	});
}
