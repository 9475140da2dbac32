/*
 * Builds the ten stages and runs them through one shared frame routine. A scene's first update
 * empties the object list and calls the build function its constructor passed on; that frame and
 * each later one then update and draw the whole list, with the caption on top while the intro
 * clock allows. The builds create the player before the map, because the maps of Stage4 to Stage9
 * look it up in their init.
 */
#include "scenes/Stages.hpp"
#include <cmath>
#include "actors/Actor.hpp"
#include "actors/BS_31H.hpp"
#include "actors/Devices.hpp"
#include "actors/HM_01.hpp"
#include "actors/Items.hpp"
#include "actors/MC_02.hpp"
#include "actors/PG_01L.hpp"
#include "actors/Player.hpp"
#include "actors/TM_L1.hpp"
#include "actors/UI.hpp"
#include "core/Globals.hpp"
#include "core/Object.hpp"
#include "core/Sprite.hpp"
#include "stages/Backgrounds.hpp"
#include "stages/Graund.hpp"

using namespace qrv;

namespace
{
	// Covers the whole 432 x 240 scene.
	constexpr Rect Screen{ 0, 0, 437, 240 };

	// Objects that keep the position their init gives them.
	template <class T>
	void add()
	{
		addObject(NewObject<T>());
	}

	template <class T>
	void place(const double x, const double y)
	{
		createObject<T>(Vec2(x, y));
	}
}

// ---- The shared stage ------------------------------------------------------------------------------

StageScene::StageScene(const InitData& init, const Build build, const bool initTwice)
	: IScene{ init }
	, m_build{ build }
	, m_initTwice{ initTwice } {}

void StageScene::update()
{
	Screen.draw(ColorF{ 0, 0, 0, 1 });
	if (firstFrame)
	{
		clearObjects();
		m_build();
		// The first three stages run every init a second time, after the objects are placed.
		if (m_initTwice)
		{
			// Stage1, Stage2_0 and Stage3 ask for this. Their maps create no actors from marker
			// cells, so reading the map a second time adds no duplicates; a map that does spawn
			// actors would double them here.
			initObjects();
		}
		firstFrame = false;
	}
	updateObjects();
	drawObjects();
	// The clock has run since construction, so time spent before the first update or in the build
	// shortens the caption.
	if (introClock.sF() <= 0.5)
	{
		drawIntroCaption();
	}
}

void StageScene::drawIntroCaption() const
{
	constexpr int32 Animation[4] = { 0, 1, 0, 2 };
	Screen.draw(ColorF{ 0, 0, 0, 1 });
	const Vec2 centre(Scene::Width() / 2, Scene::Height() / 2);
	const auto drawAnimation = [&]()
	{
		// Four steps a second: at 0.3 s, trunc(1.2) = 1 picks cell 1.
		const int64 step = static_cast<int64>(std::trunc(4 * introClock.sF()));
		drawSpriteAt(centre, Animation[step % 4], false);
	};
	drawSprite(centre, 186, false);
	// The walker is centred on the corner of cell 186, so the two overlap by 8 x 8 pixels and the
	// walker has to come after it.
	drawAnimation();
	drawSprite(centre + Vec2(16, 0), 187, false);
	drawAnimation();
	drawSprite(centre + Vec2(32, 0), 188, false);
	drawAnimation();
}

// ---- The builds --------------------------------------------------------------------------------------

Stage1::Stage1(const InitData& init) : StageScene{ init, &Stage1::build, true } {}

void Stage1::build()
{
	// Graund, unlike the other nine maps, does not set the camera, so Ctrl does it here: the
	// player at x 240 gives Cam_x = 120 - 240 = -120.
	add<Ctrl>();
	add<backGraund>();
	place<Player>(240, 144);
	place<HM_01>(896, 112);
	place<HM_01>(1232, 112);
	place<HM_01>(1808, 112);
	place<PG_01L>(1664, 80);
	place<PG_01L>(2208, 16);
	place<PG_01L>(2192, 16);
	place<PG_01L>(2448, 80);
	place<HM_01>(2672, 128);
	place<HM_01>(2912, 112);
	place<HM_01>(3200, 96);
	place<PG_01L>(3344, 128);
	place<HM_01>(3584, 112);
	add<Graund>();
	add<UI>();
}

Stage2_0::Stage2_0(const InitData& init) : StageScene{ init, &Stage2_0::build, true } {}

void Stage2_0::build()
{
	add<backGraund>();
	place<Player>(32, 80);
	place<getjet>(224, 128);
	add<Graund2_0>();
	add<UI>();
}

Stage2::Stage2(const InitData& init) : StageScene{ init, &Stage2::build, false } {}

void Stage2::build()
{
	add<backGraund>();
	place<Player>(128, 320);
	add<Graund2>();
	add<UI>();
}

Stage3::Stage3(const InitData& init) : StageScene{ init, &Stage3::build, true } {}

void Stage3::build()
{
	add<backGraund>();
	place<Player>(512, 112);
	place<TM_L1Boom>(544, 112);
	place<St3Wall>(424, 144);
	place<TM_L1>(64, 128);
	add<Graund3>();
	add<UI>();
}

Stage4::Stage4(const InitData& init) : StageScene{ init, &Stage4::build, false } {}

void Stage4::build()
{
	add<BackGraund_Factory>();
	place<Player>(144, 416);
	add<Graund4>();
	add<UI>();
}

Stage5::Stage5(const InitData& init) : StageScene{ init, &Stage5::build, false } {}

void Stage5::build()
{
	add<BackGraund_Factory>();
	place<Player>(64, 1920);
	add<Graund5>();
	add<UI>();
}

Stage6::Stage6(const InitData& init) : StageScene{ init, &Stage6::build, false } {}

void Stage6::build()
{
	add<BackGraund_Factory>();
	place<Player>(16, 80);
	// Once Graund6 has panned the camera to Cam_x -192, this point shows at x 368.
	place<BS_31H>(560, 240);
	add<Graund6>();
	add<UI>();
}

Stage7::Stage7(const InitData& init) : StageScene{ init, &Stage7::build, false } {}

void Stage7::build()
{
	add<BackGraund_OutSide>();
	place<Player>(192, 128);
	add<Graund7>();
	add<UI>();
}

Stage8::Stage8(const InitData& init) : StageScene{ init, &Stage8::build, false } {}

void Stage8::build()
{
	add<BackGraund_Tower>();
	place<Player>(16, 864);
	add<Graund8>();
	add<UI>();
}

Stage9::Stage9(const InitData& init) : StageScene{ init, &Stage9::build, false } {}

void Stage9::build()
{
	add<BackGraund_OutSide>();
	place<Player>(96, 80);
	// Graund9 leaves the camera at (0, 0), so these map positions are screen positions as well.
	place<MC_02>(0, 112);
	add<Graund9>();
	add<UI>();
}
