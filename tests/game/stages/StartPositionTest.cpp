#include <gtest/gtest.h>
#include "StageFixtures.hpp"
#include "actors/Player.hpp"
#include "stages/Graund.hpp"

using namespace qrv;
using namespace taldrin::test;
using namespace stage_test;

// Stage6 and Stage8 start the hero at x 16, half inside the solid column 0: the physics has to push
// it clear before it can move.
TEST(StartPosition, TheHeroStartingInTheWestWallIsPushedClear)
{
	struct Case
	{
		const char* stage;
		std::function<Object*()> build;
		Vec2 start;
	};
	const std::vector<Case> cases = {
		{ "Stage6", [] { return add<Graund6>(); }, { 16, 80 } },
		{ "Stage8", [] { return add<Graund8>(); }, { 16, 864 } },
	};

	runStage([&](Seams& s)
	{
		for (const Case& c : cases)
		{
			ResetGameState();
			Player* player = add<Player>(c.start);
			Object* map = c.build();
			ASSERT_TRUE(map->intersects(Rect{ 8, static_cast<int32>(c.start.y) - 4, 8, 8 })) << c.stage << ": column 0 is solid";

			runFor(1.0);
			// Clear of the column, standing, alive.
			EXPECT_GE(player->pos.x, 23.5) << c.stage;
			EXPECT_FALSE(map->intersects(Rect{ static_cast<int32>(player->pos.x) - 7, static_cast<int32>(player->pos.y) - 7, 14, 14 })) << c.stage;
			EXPECT_GT(player->getNum(U"hp"), 0) << c.stage;

			// And it walks east from there.
			const double x = player->pos.x;
			s.keys.hold(Key::Right);
			runFor(0.5);
			s.keys.release(Key::Right);
			EXPECT_GT(player->pos.x, x + 16) << c.stage;
		}
	});
}
