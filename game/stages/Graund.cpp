/*
 * Turns a map of tile ids into solid ground and actors, then applies that stage's rules each
 * frame. Every init goes through readMap, which keeps each solid cell twice: as a body in the
 * physics world and as a rectangle for intersects. An update plays the music, damages a player who
 * falls too low and, depending on the map, moves the camera, runs the conveyors and requests the
 * next scene. Graund4 to Graund9 keep the player found at init, so the player must already be in
 * the object list.
 */
#include "stages/Graund.hpp"
#include <cmath>
#include "actors/Actor.hpp"
#include "actors/Boxes.hpp"
#include "actors/Devices.hpp"
#include "actors/HM_01.hpp"
#include "actors/PG_01L.hpp"
#include "actors/SM_02.hpp"
#include "actors/TM_2L.hpp"
#include <Morvane.hpp>
#include "core/Globals.hpp"
#include "core/Sprite.hpp"
#include "stages/MapLoader.hpp"
#include "stages/TileDrawing.hpp"

using namespace qrv;

// Every comparison is strict, so rectangles that only touch do not count: one ending at x 16
// misses one starting at 16. An empty list gives false.
bool graundIntersects(const Array<Rect>& rects, const Rect& r)
{
	for (const Rect& c : rects)
	{
		if ((c.x < (r.x + r.w)) && (r.x < (c.x + c.w)) && (c.y < (r.y + r.h)) && (r.y < (c.y + c.h)))
		{
			return true;
		}
	}
	return false;
}

// Looks at rects only; a body added without a rectangle, as Graund6 does for its door, is not
// found here.
bool StageMap::intersects(const Rect r)
{
	return graundIntersects(rects, r);
}

namespace
{
	// The ten maps in stage order; the tile rules of a map depend on how far on it is.
	enum Stage : int32
	{
		Stage1,
		Stage2_0,
		Stage2,
		Stage3,
		Stage4,
		Stage5,
		Stage6,
		Stage7,
		Stage8,
		Stage9,
	};

	constexpr double FallDamage = -9999999.0;

	// ---- Reading the map ------------------------------------------------------------------------

	struct SolidTile
	{
		// Relative to the cell's top-left corner.
		Vec2 bodyCentre;

		Vec2 bodySize;

		Rect rect;
	};

	constexpr SolidTile FullCell{ { 8, 8 }, { 16, 16 }, { 0, 0, 16, 16 } };

	// Gives the shape of a solid cell, or none, which makes readMap treat the cell as a possible
	// marker. The rules add up from stage to stage: 144 is none on Stage3 and a full cell from
	// Stage4 on.
	Optional<SolidTile> solidTile(const int32 id, const Stage stage)
	{
		if (id == 132)
		{
			if (stage <= Stage2)
			{
				// The body fills the cell, but the rectangle spans x 1 to 15 and y -1 to 13, so a
				// query meets it one pixel above the cell and has one pixel free at either side.
				return SolidTile{ { 8, 8 }, { 16, 16 }, { 1, -1, 14, 14 } };
			}
			return FullCell;
		}

		if (stage >= Stage4)
		{
			switch (id)
			{
			case 144:
			case 146:
			case 147:
			case 148:
			case 149:
			case 150:
				return FullCell;
			case 151:
				// The body spans y 2.5 to 9.5 (centre 6, height 7) and the rectangle y 0 to 9. Ids
				// 152 and 153 are slabs set lower in the cell, each rectangle 3 px below the one
				// before.
				return SolidTile{ { 8, 6 }, { 16, 7 }, { 0, 0, 16, 9 } };
			case 152:
				return SolidTile{ { 8, 9 }, { 16, 7 }, { 0, 3, 16, 9 } };
			case 153:
				return SolidTile{ { 8, 11 }, { 16, 7 }, { 0, 6, 16, 9 } };
			default:
				break;
			}
		}

		if (stage >= Stage7)
		{
			switch (id)
			{
			case 160:
				return SolidTile{ { 8, 12 }, { 15, 12 }, { 0, 0, 16, 16 } };
			case 161:
			case 162:
				return FullCell;
			case 163:
				return SolidTile{ { 7, 12 }, { 15, 12 }, { 0, 0, 16, 16 } };
			case 164:
				return SolidTile{ { 8, 12 }, { 16, 12 }, { 0, 0, 16, 16 } };
			default:
				break;
			}
		}

		if ((stage >= Stage8) && (id == 165))
		{
			return FullCell;
		}

		return none;
	}

	// Creates the actor of a marker cell, centred on the cell; ids the stage does not handle give
	// nothing.
	void spawnMarker(const int32 id, const Stage stage, const Vec2& at)
	{
		// False for Stage1, Stage2_0 and Stage3, which match no branch below either, so their init
		// can run twice without adding actors.
		const bool withEnemies = (stage == Stage2) || (stage >= Stage4);

		if (withEnemies && (id == 32))
		{
			createObject<HM_01>(at);
		}
		else if (withEnemies && (id == 38))
		{
			createObject<PG_01L>(at);
		}
		else if ((stage >= Stage4) && ((id == 53) || (id == 54)))
		{
			createObject<TM_2L>(at)->setNum(U"dir", (id == 53) ? 1.0 : -1.0);
		}
		else if (((stage == Stage5) || (stage == Stage6)) && ((id == 154) || (id == 155)))
		{
			createObject<Belt_Switch>(at)->setFlag(U"dir", (id == 155));
		}
		else if ((stage >= Stage7) && ((id == 159) || (id == 158)))
		{
			// The cast gives both branches of the conditional one type, since they create two
			// different box classes.
			Object* box = (id == 159) ? static_cast<Object*>(createObject<WoodBox>(at)) : createObject<IronBox>(at);
			if (stage == Stage7)
			{
				box->setNum(U"dir", -1.0);
			}
		}
		else if ((stage >= Stage7) && (id == 35))
		{
			createObject<SM_02>(at)->setNum(U"dir", -1.0);
		}
		else if ((stage >= Stage7) && (id == 51))
		{
			createObject<BoxBeacon>(at);
		}
	}

	void stopMusic()
	{
		AudioAsset{ U"main" }.stop();
		AudioAsset{ U"boss" }.stop();
	}

	void playMusic(const StringView name)
	{
		AudioAsset{ name }.play(MixBus::MixBus0);
	}

	// Steps 3 to 7 of every map's init: the grid, the solid cells, the markers, the identity and
	// the camera's start values.
	template <class Map>
	void readMap(Map& map, const Stage stage, const StringView file)
	{
		map.grid = loadMap(Resource(U"Asset/Mapdata/" + String{ file }));
		// The bodies of an earlier reading stay: their handles keep them in the world.
		map.rects.clear();

		const int32 width = static_cast<int32>(map.grid.width());
		const int32 height = static_cast<int32>(map.grid.height());

		for (int32 x = 0; x < width; ++x)
		{
			for (int32 y = 0; y < height; ++y)
			{
				// Row first, then column. For x 3 and y 2 the corner is (48, 32) and a marker's
				// actor goes to (56, 40).
				const int32 id = map.grid[y][x];
				const Vec2 corner(16 * x, 16 * y);

				if (const auto solid = solidTile(id, stage))
				{
					map.bodies.push_back(world.createRect(P2BodyType::Static, corner + solid->bodyCentre,
						solid->bodySize, ActorMaterial, ActorFilter));
					map.rects.push_back(solid->rect.movedBy(16 * x, 16 * y));
				}
				else
				{
					spawnMarker(id, stage, corner + Vec2{ 8, 8 });
				}
			}
		}

		map.name = U"graund";
		map.tag = U"Graund";
		if (stage != Stage1)
		{
			map.layer = 2;
		}

		// At -16 the first map column lies left of the screen. Stage1 is left out because its
		// camera belongs to Ctrl.
		if ((stage == Stage2_0) || (stage == Stage2))
		{
			setGlobalNum(U"Cam_x", -16);
			setGlobalNum(U"Cam_y", 0);
		}
		else if (stage != Stage1)
		{
			setGlobalNum(U"Cam_x", 0);
			setGlobalNum(U"Cam_y", 0);
		}
	}

	// The init of Graund4 to Graund9.
	template <class Map>
	void initLaterMap(Map& map, const Stage stage, const StringView file)
	{
		stopMusic();

		if (stage >= Stage5)
		{
			// Stage4 gets no dir: its update passes fixed values to runConveyors and factoryTile
			// does not use one. Stage6 starts with the belts running to the right.
			map.setNum(U"dir", (stage == Stage6) ? -1.0 : 1.0);
		}

		readMap(map, stage, file);

		map.tileClock.start();

		// Looked up once and kept, so the player has to be in the list by now; if none is found,
		// the updates skip the fall, camera and exit rules.
		map.player = findLastByTag(U"Player");
	}

	// ---- The rules of a frame -------------------------------------------------------------------

	// Calls f with every object tagged "Player", in list order (the list may grow meanwhile).
	template <class F>
	void forEachPlayer(F f)
	{
		for (size_t i = 0; i < objectList.size(); ++i)
		{
			if (objectList[i]->tag == U"Player")
			{
				f(*objectList[i]);
			}
		}
	}

	void fallKill(Object& player, const double limit, const int32 mapId)
	{
		// y grows downwards, so a larger limit lets the player fall further. The numbers are
		// written again on each frame spent below it.
		if (player.pos.y > limit)
		{
			player.setNum(U"damege", FallDamage);
			player.setNum(U"damegeid", mapId);
		}
	}

	template <class Map>
	void runTileClock(Map& map)
	{
		// Keeps the clock in a cycle of about one second, of which conveyorFrame gives the later
		// half to the second picture.
		if (map.tileClock.sF() > 1.0)
		{
			map.tileClock.restart();
		}
	}

	// Carries the player (playerSpeed px/s, positive to the left) and, where the map moves them,
	// the boxes (56 * dir px/s) along the conveyor cells.
	void runConveyors(const Grid<int32>& grid, Object* player, const double playerSpeed, const bool carryBoxes, const double dir)
	{
		const double dt = Scene::DeltaTime();
		const int32 width = static_cast<int32>(grid.width());
		const int32 height = static_cast<int32>(grid.height());

		for (int32 c = 0; c < width; ++c)
		{
			for (int32 r = 0; r < height; ++r)
			{
				const int32 id = grid[r][c];
				if ((id < 146) || (id > 150))
				{
					continue;
				}

				// Raised by 2 px so that a player resting on the belt overlaps it: cell (3, 10)
				// tests y 158 to 174 instead of 160 to 176.
				if (player && player->intersects(Rect{ 16 * c, 16 * r - 2, 16, 16 }))
				{
					player->setPos(Vec2{ player->pos.x - dt * playerSpeed, player->pos.y });
					// Leaves this column only. A player who still touches a belt cell in a later
					// column is carried again in the same frame, and the rest of this column is
					// not tested for boxes.
					break;
				}

				if (not carryBoxes)
				{
					continue;
				}

				for (size_t i = 0; i < objectList.size(); ++i)
				{
					Object* box = objectList[i];
					// The area reaches 4 px past the cell to the left and above, and ends flush
					// with it on the other two sides. A box touching several tested belt cells
					// moves once for each.
					if ((box->tag == U"Box") && box->intersects(Rect{ 16 * c - 4, 16 * r - 4, 20, 20 }))
					{
						box->setPos(Vec2{ box->pos.x - dt * 56.0 * dir, box->pos.y });
					}
				}
			}
		}
	}

	// ---- Drawing --------------------------------------------------------------------------------

	TileCell everyIdButEmpty(const int32 id)
	{
		return { (id != 255) ? id : -1 };
	}

	// Turns the marker ids below 128 and the empty 255 into -1, which is outside the sheet, so
	// that 32 or 38 does not appear as a tile where its actor was created.
	TileCell sheetIds(const int32 id)
	{
		return { ((128 <= id) && (id <= 254)) ? id : -1 };
	}

	// The conveyors' second frame: 146 as 149 and 148 as 150.
	Optional<int32> conveyorFrame(const int32 id, const Stopwatch& tileClock)
	{
		if (tileClock.sF() > 0.5)
		{
			if (id == 146)
			{
				return 149;
			}
			if (id == 148)
			{
				return 150;
			}
		}
		return none;
	}

	TileCell factoryTile(const int32 id, const Stopwatch& tileClock)
	{
		if (const auto frame = conveyorFrame(id, tileClock))
		{
			return { *frame };
		}
		return sheetIds(id);
	}

	TileCell shaftTile(const int32 id, const Stopwatch& tileClock, const double dir)
	{
		// Id 156 shows cell 157 while dir is -1, so the picture changes together with the belts'
		// direction.
		if ((id == 156) && (dir == -1.0))
		{
			return { 157 };
		}
		if (const auto frame = conveyorFrame(id, tileClock))
		{
			return { *frame };
		}
		if ((id == 154) || (id == 155))
		{
			return {};
		}
		return sheetIds(id);
	}

	TileCell outsideTile(const int32 id, const Stopwatch& tileClock, const double dir)
	{
		if ((id == 156) && (dir == -1.0))
		{
			return { 157 };
		}
		if (const auto frame = conveyorFrame(id, tileClock))
		{
			return { *frame };
		}
		if (id == 160)
		{
			// Cell 160 is the one BackGraund_OutSide fills the screen with, so id 160 borrows cell
			// 163.
			return { 163, true };
		}
		// Ids 158 and 159 mark where a box starts; drawn as tiles they would stay behind when the
		// box moves.
		if ((id == 154) || (id == 155) || (id == 158) || (id == 159))
		{
			return {};
		}
		return sheetIds(id);
	}

	template <class Map>
	void drawFactory(const Map& map)
	{
		drawTiles(map.grid, getGlobalNum(U"Cam_y"), true, [&](const int32 id) { return factoryTile(id, map.tileClock); });
	}

	template <class Map>
	void drawShaft(const Map& map)
	{
		const double dir = map.getNum(U"dir");
		drawTiles(map.grid, getGlobalNum(U"Cam_y"), true, [&](const int32 id) { return shaftTile(id, map.tileClock, dir); });
	}

	template <class Map>
	void drawOutside(const Map& map)
	{
		const double dir = map.getNum(U"dir");
		drawTiles(map.grid, getGlobalNum(U"Cam_y"), true, [&](const int32 id) { return outsideTile(id, map.tileClock, dir); });
	}

	int32 halfWidth()
	{
		return Scene::Width() / 2;
	}

	int32 halfHeight()
	{
		return Scene::Height() / 2;
	}
}

// ---- Graund ("Stage1") --------------------------------------------------------------------------

void Graund::init()
{
	readMap(*this, Stage1, U"Stage1.csv");
	stopMusic();
}

void Graund::update()
{
	const double fallLimit = 16.0 * static_cast<double>(grid.height()) - 104.0;

	forEachPlayer([&](Object& player)
	{
		fallKill(player, fallLimit, id);
		if (player.pos.y < 0)
		{
			requestScene(U"Stage2-0");
		}
	});

	playMusic(U"main");
}

void Graund::draw()
{
	drawTiles(grid, 0.0, true, everyIdButEmpty);
}

// ---- Graund2_0 ("Stage2-0") ---------------------------------------------------------------------

void Graund2_0::init()
{
	readMap(*this, Stage2_0, U"Stage2_0.csv");
	stopMusic();
}

void Graund2_0::update()
{
	playMusic(U"main");

	const double fallLimit = 16.0 * static_cast<double>(grid.height()) - 88.0;

	forEachPlayer([&](Object& player)
	{
		fallKill(player, fallLimit, id);
		if (player.pos.x > 408)
		{
			requestScene(U"Stage2");
			setGlobalFlag(U"havejet", true);
		}
	});
}

void Graund2_0::draw()
{
	// The whole map fits the screen: no column is skipped.
	drawTiles(grid, 0.0, false, everyIdButEmpty);
}

// ---- Graund2 ------------------------------------------------------------------------------------

void Graund2::init()
{
	readMap(*this, Stage2, U"Stage2.csv");
	stopMusic();
}

void Graund2::update()
{
	playMusic(U"main");

	forEachPlayer([&](Object& player)
	{
		fallKill(player, 430, id);

		const Vec2 p = player.pos;
		// Following starts without a jump: at x 136 the formula gives -16, the value set by init.
		// Further left the camera keeps its last value.
		if (p.x > 136)
		{
			setGlobalNum(U"Cam_x", 120 - p.x);
		}
		// Three bands: past y 256 the view is pinned at -256, from there up to 160 it follows (y
		// 200 gives 120 - 200 = -80), and higher up it keeps its last value.
		if (p.y > 256)
		{
			setGlobalNum(U"Cam_y", -256);
		}
		else if (p.y > 160)
		{
			setGlobalNum(U"Cam_y", halfHeight() - p.y);
		}

		if (p.x < 16)
		{
			requestScene(U"Stage3");
		}
	});
}

void Graund2::draw()
{
	drawTiles(grid, getGlobalNum(U"Cam_y"), true, sheetIds);
}

// ---- Graund3 ------------------------------------------------------------------------------------

void Graund3::init()
{
	readMap(*this, Stage3, U"Stage3.csv");
	stopMusic();
}

void Graund3::update()
{
	playMusic(U"boss");

	forEachPlayer([&](Object& player)
	{
		fallKill(player, 430, id);

		// Pinned while the player is at the door, then a pan of one pixel a frame that ends at 1.
		if (player.pos.x > 416)
		{
			setGlobalNum(U"Cam_x", -128);
		}
		else if (getGlobalNum(U"Cam_x") <= 0)
		{
			setGlobalNum(U"Cam_x", getGlobalNum(U"Cam_x") + 1);
		}
	});
}

void Graund3::draw()
{
	drawTiles(grid, getGlobalNum(U"Cam_y"), true, sheetIds);
}

// ---- Graund4 ------------------------------------------------------------------------------------

void Graund4::init()
{
	initLaterMap(*this, Stage4, U"Stage4.csv");
}

void Graund4::update()
{
	playMusic(U"main");

	if (player)
	{
		fallKill(*player, 450, id);

		const Vec2 p = player->pos;
		const double mapWidth = 16.0 * static_cast<double>(grid.width());

		if (p.y > 281)
		{
			// The lower zone.
			setGlobalNum(U"Cam_y", halfHeight() - 407);
			// In this range Cam_x = 216 - x - 128 shows the player 88 px from the left edge;
			// outside it the camera keeps its last value.
			if ((p.x > 104) && (p.x < (mapWidth - halfWidth() - 144)))
			{
				setGlobalNum(U"Cam_x", halfWidth() - p.x - 128);
			}
		}
		else
		{
			setGlobalNum(U"Cam_y", -halfHeight());
			if ((p.x > 2231) && (p.x < (mapWidth - 144)))
			{
				// 432 - x - 128 shows the player 304 px from the left edge, leaving more view on
				// the left, where the exit lies.
				setGlobalNum(U"Cam_x", Scene::Width() - p.x - 128);
			}
			// Tested in the upper zone only, so passing the same x in the lower one does not leave
			// the stage.
			if (p.x < 1935)
			{
				requestScene(U"Stage5");
			}
		}
	}

	runTileClock(*this);
	runConveyors(grid, player, 24.0, false, 1.0);
}

void Graund4::draw()
{
	drawFactory(*this);
}

// ---- Graund5 ------------------------------------------------------------------------------------

void Graund5::init()
{
	initLaterMap(*this, Stage5, U"Stage5.csv");
}

void Graund5::update()
{
	playMusic(U"main");

	if (player)
	{
		fallKill(*player, 9999, id);

		const Vec2 p = player->pos;
		const double mapWidth = 16.0 * static_cast<double>(grid.width());

		setGlobalNum(U"Cam_y", halfHeight() - p.y);
		if ((p.x > halfWidth()) && (p.x < (mapWidth - halfWidth() - 16)))
		{
			setGlobalNum(U"Cam_x", halfWidth() - p.x);
		}

		if (p.x > (mapWidth - 8))
		{
			requestScene(U"Stage6");
		}
	}

	runTileClock(*this);
	// A dir of 1 gives 48 px/s to the left, -1 the same to the right.
	runConveyors(grid, player, 48.0 * getNum(U"dir"), false, getNum(U"dir"));
}

void Graund5::draw()
{
	drawShaft(*this);
}

// ---- Graund6 ------------------------------------------------------------------------------------

void Graund6::init()
{
	initLaterMap(*this, Stage6, U"Stage6.csv");
}

void Graund6::update()
{
	playMusic(U"boss");

	if (player)
	{
		fallKill(*player, 9999, id);

		const Vec2 p = player->pos;

		if (p.x > 212)
		{
			if (getGlobalNum(U"Cam_x") > -192)
			{
				setGlobalNum(U"Cam_x", getGlobalNum(U"Cam_x") - 1);
			}

			// The door shuts behind the player, with bodies only: shots still pass.
			if (not getFlag(U"wall"))
			{
				// The size check keeps both writes inside the grid. They change the picture only:
				// readMap has already made the solid cells, so the two bodies below do the
				// blocking.
				if ((grid.width() > 12) && (grid.height() > 17))
				{
					grid[16][12] = 144;
					grid[17][12] = 144;
				}
				bodies.push_back(world.createRect(P2BodyType::Static, Vec2{ 200, 264 }, 16, ActorMaterial, ActorFilter));
				bodies.push_back(world.createRect(P2BodyType::Static, Vec2{ 200, 280 }, 16, ActorMaterial, ActorFilter));
				// Without the flag two more bodies would be added on every frame.
				setFlag(U"wall", true);
			}
		}
		else
		{
			setGlobalNum(U"Cam_x", -16);
			// Follows in the lower part only: y 264 gives -144, while at 120 or less Cam_y is left
			// as it is.
			if ((halfHeight() - p.y) < 0)
			{
				setGlobalNum(U"Cam_y", halfHeight() - p.y);
			}
		}
	}

	runTileClock(*this);
	runConveyors(grid, player, 48.0 * getNum(U"dir"), false, getNum(U"dir"));
}

void Graund6::draw()
{
	drawShaft(*this);
}

// ---- Graund7 ------------------------------------------------------------------------------------

void Graund7::init()
{
	initLaterMap(*this, Stage7, U"Stage7.csv");
}

void Graund7::update()
{
	playMusic(U"main");

	if (player)
	{
		fallKill(*player, 240, id);

		const Vec2 p = player->pos;
		const double mapWidth = 16.0 * static_cast<double>(grid.width());

		if (p.x > 4064)
		{
			requestScene(U"Stage8");
		}

		// Following shows the player 122 px from the left edge. At the start, x 192 and Cam_x 0,
		// the test is 70 > 0 and Cam_x becomes 216 - 192 - 94 = -70.
		if (((p.x - halfWidth() + 94) > getGlobalNum(U"Cam_x")) && (p.x < (mapWidth - halfWidth() - 112)))
		{
			setGlobalNum(U"Cam_x", halfWidth() - p.x - 94);
		}
	}

	runTileClock(*this);
	runConveyors(grid, player, 48.0 * getNum(U"dir"), true, getNum(U"dir"));
}

void Graund7::draw()
{
	drawOutside(*this);
}

// ---- Graund8 ------------------------------------------------------------------------------------

void Graund8::init()
{
	initLaterMap(*this, Stage8, U"Stage8.csv");
}

void Graund8::update()
{
	playMusic(U"main");

	if (player)
	{
		fallKill(*player, 9999, id);

		const Vec2 p = player->pos;
		const double mapWidth = 16.0 * static_cast<double>(grid.width());

		// Follows once x is past 122: x 200 gives 216 - 200 - 94 = -78. Nearer the left edge the
		// camera keeps its last value.
		if (((p.x - halfWidth() + 94) > 0) && (p.x < (mapWidth - halfWidth() - 110)))
		{
			setGlobalNum(U"Cam_x", halfWidth() - p.x - 94);
		}
		// The vertical camera uses the screen's width, so the player shows 122 px from the top.
		if ((p.y - halfWidth() + 94) > 0)
		{
			setGlobalNum(U"Cam_y", halfWidth() - p.y - 94);
		}

		if (p.y < 0)
		{
			requestScene(U"Stage9");
		}
	}

	runTileClock(*this);
	runConveyors(grid, player, 48.0 * getNum(U"dir"), true, getNum(U"dir"));
}

void Graund8::draw()
{
	drawOutside(*this);
}

// ---- Graund9 ------------------------------------------------------------------------------------

void Graund9::init()
{
	initLaterMap(*this, Stage9, U"Stage9.csv");
}

void Graund9::update()
{
	playMusic(U"boss");

	// There is no camera code here: the view stays at the (0, 0) set by readMap, and this update
	// requests no scene.
	if (player)
	{
		fallKill(*player, 240, id);
	}

	runTileClock(*this);
	runConveyors(grid, player, 48.0 * getNum(U"dir"), true, getNum(U"dir"));
}

void Graund9::draw()
{
	drawOutside(*this);
}
