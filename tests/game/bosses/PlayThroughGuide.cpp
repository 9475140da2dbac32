// A helper for extending the play-through by hand: the recorded keys up to a frame, then a guide
// that chooses keys from what it sees (the map's cells, the player, the enemies), as a player
// looking at the screen would; the keys it pressed are written out with the recorded ones before
// them. It never moves the player or writes to the game; it only presses keys.
//
// TALDRIN_PLAYTHROUGH_GUIDE=<folder> TALDRIN_PLAYTHROUGH_FROM=<frame> TALDRIN_PLAYTHROUGH_TO=<frame>
// (TALDRIN_PLAYTHROUGH_KEYS=<file> plays another key file up to the frame; TALDRIN_PLAYTHROUGH_EVERY
// how often the player is printed; TALDRIN_PLAYTHROUGH_PINCH "back,delay" for the shaft's necks).
// Stage 5, stage 7 and the stage 8 tower have guides of their own; elsewhere the keys-only pilot plays.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include "game/support/Autopilot.hpp"
#include "game/support/GameSeams.hpp"
#include "game/support/Replay.hpp"
#include "core/App.hpp"
#include "core/Globals.hpp"
#include "stages/Graund.hpp"

using namespace qrv;
using namespace taldrin::test;

namespace
{
	const std::string Folder = TALDRIN_PLAYTHROUGH_DIR;

	uint64 EnvNumber(const char* name, const uint64 otherwise)
	{
		const char* text = std::getenv(name);
		return text ? std::strtoull(text, nullptr, 10) : otherwise;
	}

	const Grid<int32>* MapGrid()
	{
		for (Object* object : objectList)
		{
			if (object->tag != U"Graund")
			{
				continue;
			}
			if (auto* map = dynamic_cast<Graund5*>(object)) return &map->grid;
			if (auto* map = dynamic_cast<Graund6*>(object)) return &map->grid;
			if (auto* map = dynamic_cast<Graund7*>(object)) return &map->grid;
			if (auto* map = dynamic_cast<Graund8*>(object)) return &map->grid;
			if (auto* map = dynamic_cast<Graund9*>(object)) return &map->grid;
		}
		return nullptr;
	}

	double MapDir()
	{
		for (Object* object : objectList)
		{
			if (object->tag == U"Graund")
			{
				return object->getNum(U"dir");
			}
		}
		return 0;
	}

	bool SolidCell(const Grid<int32>& grid, const double x, const double y)
	{
		const int32 c = static_cast<int32>(std::floor(x / 16));
		const int32 r = static_cast<int32>(std::floor(y / 16));
		if ((c < 0) || (r < 0) || (c >= static_cast<int32>(grid.width())) || (r >= static_cast<int32>(grid.height())))
		{
			return true;
		}
		const int32 id = grid[r][c];
		// 160 to 164 are solid only outside, where no other map uses them.
		return (id == 132) || (id == 144) || ((146 <= id) && (id <= 153)) || ((160 <= id) && (id <= 165));
	}

	bool BeltCell(const Grid<int32>& grid, const double x, const double y)
	{
		const int32 c = static_cast<int32>(std::floor(x / 16));
		const int32 r = static_cast<int32>(std::floor(y / 16));
		if ((c < 0) || (r < 0) || (c >= static_cast<int32>(grid.width())) || (r >= static_cast<int32>(grid.height())))
		{
			return false;
		}
		const int32 id = grid[r][c];
		return (146 <= id) && (id <= 150);
	}

	// Whether a shot at height y passes from x0 to x1 without meeting a cell.
	bool LineClear(const Grid<int32>& grid, const double x0, const double x1, const double y)
	{
		const double step = (x1 > x0) ? 4 : -4;
		for (double x = x0; (x1 - x) * step > 0; x += step)
		{
			if (SolidCell(grid, x + ((step > 0) ? 8 : -8), y - 3.5) || SolidCell(grid, x + ((step > 0) ? 8 : -8), y + 3.5))
			{
				return false;
			}
		}
		return true;
	}

	class Guide : public Driver
	{
	public:

		Guide(const ReplayScript& prefix, const uint64 from, const uint64 pinchBack, const uint64 pinchDelay)
			: m_prefix{ prefix }, m_from{ from }, m_pinchBack{ pinchBack }, m_pinchDelay{ pinchDelay } {}

		FrameInput next(const uint64 frame) override
		{
			if (frame + 1 < m_from)
			{
				return m_prefix.next(frame);
			}
			const String scene = CurrentSceneName();
			if (scene == U"Stage7")
			{
				return step(&Guide::outside, true);
			}
			if (scene == U"Stage8")
			{
				return step(&Guide::tower, true);
			}
			// Past the shaft the keys-only pilot plays on.
			if (scene != U"Stage5")
			{
				return m_pilot.next(frame);
			}
			return step(&Guide::stage5, false);
		}

	private:

		// One frame of a stage's guide: its keys while the player lives, Z once a second after a game
		// over (the game's own retry). The Stage 5 guide keeps its held keys and counters through a
		// game over; the later ones count on.
		FrameInput step(void (Guide::*guide)(FrameInput&, Object&), const bool countWhileGone)
		{
			FrameInput input;
			if (Object* player = FindPlayer())
			{
				m_gone = 0;
				(this->*guide)(input, *player);
			}
			else
			{
				if ((++m_gone % 60) == 0)
				{
					input.keys.insert(Key::Z);
				}
				if (not countWhileGone)
				{
					return input;
				}
			}
			m_space = input.keys.contains(Key::Space);
			m_z = input.keys.contains(Key::Z);
			++m_sinceShot;
			++m_sinceJump;
			return input;
		}

		ScriptDriver m_prefix;

		Autopilot m_pilot;

		uint64 m_from = 0;

		uint64 m_gone = 0;

		bool m_space = false;

		bool m_z = false;

		uint64 m_sinceShot = 100;

		double m_lastX = 0;

		double m_lastY = 0;

		uint64 m_hanging = 0;

		uint64 m_dropFrames = 0;

		uint64 m_sinceJump = 100;

		uint64 m_stuck = 0;

		void walk(FrameInput& input, Object& player, const double dir, const Grid<int32>& grid, bool beltsAgainst)
		{
			// The belts carry to the left unless the switch has turned them.
			beltsAgainst = (dir * MapDir() > 0);
			const Vec2 p = player.pos;
			// Hanging in the air on a corner's side, held by the walk (the body then falls asleep):
			// step back and drop.
			m_hanging = ((not player.getFlag(U"ongraund")) && (std::abs(p.y - m_lastY) < 0.05) && (std::abs(p.x - m_lastX) < 0.2)) ? (m_hanging + 1) : 0;
			m_lastY = p.y;
			if (m_hanging > 10)
			{
				m_dropFrames = 6;
			}
			if (m_dropFrames > 0)
			{
				--m_dropFrames;
				m_lastX = p.x;
				input.keys.insert((dir > 0) ? Key::Left : Key::Right);
				return;
			}
			input.keys.insert((dir > 0) ? Key::Right : Key::Left);
			const bool ground = player.getFlag(U"ongraund");
			const bool hot = player.getFlag(U"overheet");
			const bool wallAhead = SolidCell(grid, p.x + dir * 9, p.y) || SolidCell(grid, p.x + dir * 9, p.y - 6);
			const bool belt = beltsAgainst && (BeltCell(grid, p.x, p.y + 10) || BeltCell(grid, p.x + dir * 8, p.y + 10));
			// Held on a corner by its friction: a jump frees it.
			m_stuck = (std::abs(p.x - m_lastX) < 0.2) ? (m_stuck + 1) : 0;
			m_lastX = p.x;
			const bool freeing = (m_stuck > 4) && (m_sinceJump > 30);
			// Against a wall, a jump once pressed to it: one on arrival can wedge the body in a
			// gap exactly its width.
			if (ground && (not hot) && (not m_space) && ((wallAhead && (m_stuck > 2)) || belt || freeing))
			{
				input.keys.insert(Key::Space);
				m_sinceJump = 0;
			}
			// Shots at what stands ahead, while there is energy to spare; a shot flies 8 px above
			// the player's centre, 8 px tall.
			for (const Object* object : objectList)
			{
				if ((object->tag != U"Enemy") || (object->name == U"Switch") || (not object->active))
				{
					continue;
				}
				const double dx = (object->pos.x - p.x) * dir;
				const double dy = object->pos.y - p.y;
				if ((not hot) && (not m_z) && (m_sinceShot > 36) && (player.getNum(U"en") > 12) && (dx > -4) && (dx < 170) && (dy > -20) && (dy < 4)
					&& LineClear(grid, p.x, object->pos.x, p.y - 8))
				{
					input.keys.insert(Key::Z);
					m_sinceShot = 0;
					if (std::getenv("TALDRIN_PLAYTHROUGH_SHOTS")) std::printf("shot at %s %.0f %.0f\n", object->name.toUTF8().c_str(), object->pos.x, object->pos.y);
				}
			}
		}

		// Outside, to the right: over the blocks and boxes by the jet, across the pits hovering
		// at the floor's height, resting on the floor for energy before each.
		void outside(FrameInput& input, Object& player)
		{
			const Grid<int32>* grid = MapGrid();
			if (grid == nullptr)
			{
				return;
			}
			const Vec2 p = player.pos;
			const bool ground = player.getFlag(U"ongraund");
			const double en = player.getNum(U"en");
			const bool hot = player.getFlag(U"overheet");
			const auto ahead = [&](const double y) { return SolidCell(*grid, p.x + 10, y); };
			// A ledge overhead with room beneath it down to the floor is passed under, not climbed.
			const bool wall = ahead(p.y) || ahead(p.y - 7) || ahead(p.y + 6);
			const bool overhead = wall && (not ahead(m_groundY)) && (not ahead(m_groundY - 7)) && (not ahead(m_groundY + 6));
			bool obstacle = wall && (not overhead);
			for (const Object* object : objectList)
			{
				const double dx = object->pos.x - p.x;
				if ((object->tag == U"Box") && object->active && (dx > 0) && (dx < 22) && (std::abs(object->pos.y - p.y) < 14))
				{
					obstacle = true;
				}
				// An enemy in the way at the body's height is jumped over rather than walked into.
				if ((object->tag == U"Enemy") && object->active && (dx > 0) && (dx < 34) && (std::abs(object->pos.y - p.y) < 16))
				{
					obstacle = true;
				}
			}
			// A belt against the walk is crossed like a pit.
			bool pit = (MapDir() > 0) && (BeltCell(*grid, p.x, p.y + 10) || BeltCell(*grid, p.x + 12, p.y + 10));
			for (const double k : { 0.0, 8.0, 16.0, 24.0 })
			{
				if (not SolidCell(*grid, p.x + k, 168))
				{
					pit = true;
				}
			}
			if (ground)
			{
				m_groundY = p.y;
			}
			if (ground && (obstacle || pit) && ((en < 70) || hot || m_resting))
			{
				// Rest before the next climb or crossing.
				m_resting = (en < 140);
				if (m_resting)
				{
					return;
				}
			}
			m_resting = false;
			input.keys.insert(Key::Right);
			if (ground && (obstacle || pit) && (not m_space) && (not hot))
			{
				input.keys.insert(Key::Space);
				m_sinceJump = 0;
				return;
			}
			if ((not ground) && (not hot) && (en > 1))
			{
				const bool overPit = (not SolidCell(*grid, p.x, 168)) || pit || ((MapDir() > 0) && BeltCell(*grid, p.x, p.y + 14));
				if (obstacle || (overPit && (p.y > (m_groundY - 10))))
				{
					input.keys.insert(Key::Space);
				}
			}
			// Shots at what is ahead at the height of a shot.
			if ((not hot) && (not m_z) && (m_sinceShot > 15) && (en > 30))
			{
				for (const Object* object : objectList)
				{
					if (((object->tag != U"Enemy") && (object->tag != U"Box")) || (not object->active))
					{
						continue;
					}
					const double dx = object->pos.x - p.x;
					const double dy = object->pos.y - p.y;
					if ((dx > -4) && (dx < 150) && (dy > -18) && (dy < 6) && LineClear(*grid, p.x, object->pos.x, p.y - 8))
					{
						input.keys.insert(Key::Z);
						m_sinceShot = 0;
						break;
					}
				}
			}
		}

		double m_groundY = 152;

		// Up the tower: each floor is left through a gap at one end of the floor above, the ends
		// alternating; the jet lifts the player up the gap beside the step under it, and once its
		// feet are above the upper floor it moves over that floor and lets itself down. On the top
		// floor it rises through the opening in the roof.
		void tower(FrameInput& input, Object& player)
		{
			const Grid<int32>* grid = MapGrid();
			if (grid == nullptr)
			{
				return;
			}
			static constexpr double Tops[] = { 880, 768, 656, 544, 432, 320, 208, 96 };
			const Vec2 p = player.pos;
			const bool ground = player.getFlag(U"ongraund");
			const double en = player.getNum(U"en");
			const bool hot = player.getFlag(U"overheet");
			// The floor is the one the player last stood on, not the one it is rising past; boxes
			// piled up a gap to a floor's height count as that floor, and only a fall (or the
			// stage started again) takes it lower.
			if (ground)
			{
				size_t standing = 0;
				for (size_t i = 0; i < std::size(Tops); ++i)
				{
					if (Tops[i] >= p.y + 7)
					{
						standing = i;
					}
				}
				if ((standing > m_towerLevel) || (p.y > (Tops[m_towerLevel] + 4)))
				{
					m_towerLevel = standing;
				}
			}
			const size_t level = m_towerLevel;
			const bool last = ((level + 1) == std::size(Tops));
			const double upper = last ? -40 : Tops[level + 1];
			const double shaftX = last ? 240 : (((level % 2) == 0) ? 368 : 136);
			const double landDir = ((level % 2) == 0) ? -1.0 : 1.0;
			if (m_climbing)
			{
				if (ground && (m_sinceJump > 20))
				{
					m_climbing = false;
					m_arrived = true;
				}
				else
				{
					const bool above = (p.y < (upper - 14));
					// Past the edge, over the upper floor, the jet lets go and the player drops onto it.
					const double edge = ((level % 2) == 0) ? 352 : 144;
					const bool over = (not last) && (((p.x - edge) * landDir) > 12);
					if ((not hot) && (en > 1) && (p.y > (upper - 30)) && (not over))
					{
						input.keys.insert(Key::Space);
					}
					// A box left on the upper floor's edge is shot as the player rises past its height.
					if ((not hot) && (not m_z) && (m_sinceShot > 12) && (en > 8))
					{
						for (const Object* object : objectList)
						{
							const double ox = (object->pos.x - p.x) * landDir;
							if ((object->tag == U"Box") && object->active && (ox > 0) && (ox < 60) && (std::abs(object->pos.y - (p.y - 8)) < 5)
								&& ((player.getNum(U"dir") == 0) == (landDir > 0)))
							{
								input.keys.insert(Key::Z);
								m_sinceShot = 0;
								break;
							}
						}
					}
					if (above)
					{
						input.keys.insert((landDir > 0) ? Key::Right : Key::Left);
						// What waits on the upper floor's edge is shot on arrival.
						if ((not hot) && (not m_z) && (m_sinceShot > 12) && (en > 8))
						{
							for (const Object* object : objectList)
							{
								const double ox = (object->pos.x - p.x) * landDir;
								if ((object->tag == U"Enemy") && object->active && (ox > -4) && (ox < 120) && (std::abs(object->pos.y - (p.y - 8)) < 14))
								{
									input.keys.insert(Key::Z);
									m_sinceShot = 0;
									break;
								}
							}
						}
					}
					else if (p.x < (shaftX - 1))
					{
						input.keys.insert(Key::Right);
					}
					else if (p.x > (shaftX + 1))
					{
						input.keys.insert(Key::Left);
					}
					return;
				}
			}
			const double dx = shaftX - p.x;
			// A belt under the gap keeps the player from standing still there: the climb may
			// start a few pixels off, the jet's steering takes it the rest of the way.
			if ((level >= 2) && ground && (std::abs(dx) < 8) && (en >= 75) && (not hot) && (not m_space))
			{
				input.keys.insert(Key::Space);
				m_climbing = true;
				m_sinceJump = 0;
				return;
			}
			// Short of the energy for the climb: the rest is taken on plain floor, off the belts.
			const bool onBelt = BeltCell(*grid, p.x, p.y + 10) || BeltCell(*grid, p.x - 6, p.y + 10) || BeltCell(*grid, p.x + 6, p.y + 10);
			if ((level >= 2) && ground && (not m_arrived) && (en < 140) && (not onBelt) && (std::abs(dx) < 240) && (std::abs(dx) >= 8))
			{
				return;
			}
			if (ground && (std::abs(dx) < 2))
			{
				// Full enough for the climb: a jump, then the jet.
				if ((not hot) && (en >= m_needed) && (not m_space))
				{
					input.keys.insert(Key::Space);
					m_climbing = true;
					m_sinceJump = 0;
				}
				return;
			}
			const double dir = (dx > 0) ? 1.0 : -1.0;
			// Arrived on a floor with the jet spent: a rest where it landed, shooting what comes
			// along the floor, before walking on.
			// The rest is taken by the edge it came up over, out of reach of the beacon that
			// drops boxes by the next gap.
			if (m_arrived && ground)
			{
				const double edge = ((level % 2) == 0) ? 144 : 352;
				if ((en >= 145) || hot)
				{
					m_arrived = false;
				}
				else if (((p.x - edge) * dir) > 12)
				{
					input.keys.insert((dir > 0) ? Key::Left : Key::Right);
					return;
				}
				else
				{
					// The nearest enemy at the height of a shot, on either side; a sealed SM-02
					// takes a charged shot (Z held over a second) to break its seal.
					const Object* target = nullptr;
					for (const Object* object : objectList)
					{
						const double ox = std::abs(object->pos.x - p.x);
						if ((object->tag == U"Enemy") && object->active && (object->name != U"Beacon") && (ox < 150) && (std::abs(object->pos.y - (p.y - 8)) < 14)
							&& LineClear(*grid, p.x, object->pos.x, p.y - 8) && ((target == nullptr) || (ox < std::abs(target->pos.x - p.x))))
						{
							target = object;
						}
					}
					if (target != nullptr)
					{
						const double side = (target->pos.x > p.x) ? 1.0 : -1.0;
						const bool facing = ((player.getNum(U"dir") == 0) == (side > 0));
						if (m_charge > 0)
						{
							if ((++m_charge < 70) && (not hot))
							{
								input.keys.insert(Key::Z);
							}
							else
							{
								m_charge = 0;
								m_sinceShot = 0;
							}
						}
						else if (not facing)
						{
							input.keys.insert((side > 0) ? Key::Right : Key::Left);
						}
						else if ((not m_z) && (m_sinceShot > 20) && target->getFlag(U"seald") && (en > 35))
						{
							input.keys.insert(Key::Z);
							m_charge = 1;
						}
						else if ((not m_z) && (m_sinceShot > 20) && (not target->getFlag(U"seald")) && (en > 20))
						{
							input.keys.insert(Key::Z);
							m_sinceShot = 0;
						}
					}
					else if (m_charge > 0)
					{
						m_charge = 0;
					}
					return;
				}
			}
			const auto ahead = [&](const double y) { return SolidCell(*grid, p.x + dir * 10, y); };
			bool obstacle = ahead(p.y) || ahead(p.y - 7) || ahead(p.y + 6);
			for (const Object* object : objectList)
			{
				const double ox = (object->pos.x - p.x) * dir;
				if ((object->tag == U"Enemy") && object->active && (ox > 0) && (ox < 30) && (std::abs(object->pos.y - p.y) < 16))
				{
					obstacle = true;
				}
				if ((object->tag == U"Box") && object->active && (ox > 0) && (ox < 22) && (std::abs(object->pos.y - p.y) < 14))
				{
					obstacle = true;
				}
			}
			if (ground && obstacle && ((en < 70) || hot || m_resting))
			{
				m_resting = (en < 140);
				if (m_resting)
				{
					return;
				}
			}
			m_resting = false;
			// Near the gap the walk slows to a step so as to stop on it.
			if ((std::abs(dx) > 6) || ((m_walkTick++ % 3) == 0))
			{
				input.keys.insert((dir > 0) ? Key::Right : Key::Left);
			}
			// A belt against the walk pushes back faster than the walk: it is crossed by jumps.
			const bool belt = ((dir * MapDir()) > 0) && (BeltCell(*grid, p.x, p.y + 10) || BeltCell(*grid, p.x + dir * 8, p.y + 10));
			if (ground && (obstacle || belt) && (not m_space) && (not hot))
			{
				input.keys.insert(Key::Space);
				m_sinceJump = 0;
				return;
			}
			// Over a gap in the floor it stands on (boxes sink under it there), the jet holds the
			// player at the floor's height.
			const double floorTop = Tops[level];
			const bool gapBelow = (not SolidCell(*grid, p.x, floorTop + 8)) && (p.y > (floorTop - 14));
			if ((not ground) && (not hot) && (en > 1) && (obstacle || gapBelow))
			{
				input.keys.insert(Key::Space);
			}
			if ((not hot) && (not m_z) && (m_sinceShot > 15) && (en > 30))
			{
				for (const Object* object : objectList)
				{
					if (((object->tag != U"Enemy") && (object->tag != U"Box")) || (not object->active))
					{
						continue;
					}
					const double ox = (object->pos.x - p.x) * dir;
					const double oy = object->pos.y - p.y;
					if ((ox > -4) && (ox < 150) && (oy > -18) && (oy < 6) && LineClear(*grid, p.x, object->pos.x, p.y - 8))
					{
						input.keys.insert(Key::Z);
						m_sinceShot = 0;
						break;
					}
				}
			}
		}

		bool m_climbing = false;

		bool m_arrived = false;

		uint64 m_charge = 0;

		double m_needed = 120;

		size_t m_towerLevel = 0;

		uint64 m_walkTick = 0;

		bool m_resting = false;

		// Up the shaft: floor after floor, right and left in turn, through the hole above each
		// floor's last step.
		void stage5(FrameInput& input, Object& player)
		{
			const Grid<int32>* grid = MapGrid();
			if (grid == nullptr)
			{
				return;
			}
			static constexpr double Floors[] = { 1936, 1856, 1776, 1696, 1616, 1552, 1488, 1424, 1344 };
			size_t level = 0;
			for (size_t i = 0; i < std::size(Floors); ++i)
			{
				if (Floors[i] >= player.pos.y + 7)
				{
					level = i;
				}
			}
			const double dir = ((level % 2) == 0) ? 1.0 : -1.0;
			// The hole above a floor's last step: from the step below the upper floor's edge,
			// a jump towards that edge carries the player over it. The left ends mirror the
			// right ones about x = 728.
			if (m_holeFrames > 0)
			{
				--m_holeFrames;
				input.keys.insert((m_holeDir > 0) ? Key::Right : Key::Left);
				if (player.getFlag(U"ongraund") && (not m_space) && (not player.getFlag(U"overheet")) && (m_holeFrames < 36))
				{
					input.keys.insert(Key::Space);
				}
				m_space = input.keys.contains(Key::Space);
				return;
			}
			if ((level + 1) < std::size(Floors))
			{
				const double upper = Floors[level + 1];
				const double x = (dir > 0) ? player.pos.x : (1456 - player.pos.x);
				// The shaft above the second-last step is exactly the body's width: a jump up it
				// passes only if the body is pushed into the step's side while rising, so the
				// upper corner is not met on the way. A few frames back, a pause, then the walk
				// in and the jump (how many of each: TALDRIN_PLAYTHROUGH_PINCH "back,delay").
				if (m_pinch > 0)
				{
					++m_pinch;
					const uint64 back = m_pinchBack;
					const uint8 forward = (dir > 0) ? Key::Right : Key::Left;
					if (m_pinch <= (1 + back))
					{
						input.keys.insert((dir > 0) ? Key::Left : Key::Right);
					}
					else if (m_pinch > (1 + back + 20))
					{
						input.keys.insert(forward);
						if (m_pinch == (1 + back + 20 + m_pinchDelay))
						{
							input.keys.insert(Key::Space);
						}
					}
					if (m_pinch > (1 + back + 20 + m_pinchDelay + 30))
					{
						m_pinch = 0;
						m_pinchDone = true;
					}
					m_space = input.keys.contains(Key::Space);
					return;
				}
				if ((not m_pinchDone) && player.getFlag(U"ongraund") && (x >= 1392) && (x < 1408) && (std::abs(player.pos.y - (upper + 24)) < 1.5)
					&& (not player.getFlag(U"overheet")) && (player.getNum(U"en") > 12))
				{
					m_pinch = 1;
					m_pinchLevel = level;
					return;
				}
				if (m_pinchDone && (level != m_pinchLevel))
				{
					m_pinchDone = false;
				}
				if (player.getFlag(U"ongraund") && (x >= 1406) && (std::abs(player.pos.y - (upper + 8)) < 3))
				{
					if (x > 1411)
					{
						input.keys.insert((dir > 0) ? Key::Left : Key::Right);
						return;
					}
					if ((not player.getFlag(U"overheet")) && (not m_space))
					{
						m_holeFrames = 40;
						m_holeDir = -dir;
						input.keys.insert((dir > 0) ? Key::Left : Key::Right);
						input.keys.insert(Key::Space);
						return;
					}
					return;
				}
			}
			walk(input, player, dir, *grid, (dir > 0));
			// On the top floor the long belt runs against the way out: one shot at the switch
			// turns every belt round.
			if ((level + 1) == std::size(Floors))
			{
				for (const Object* object : objectList)
				{
					const double dx = object->pos.x - player.pos.x;
					if ((object->name == U"Switch") && (dx > 0) && (dx < 120) && (std::abs(object->pos.y - player.pos.y) < 4) && (not m_z)
						&& (not player.getFlag(U"overheet")) && (MapDir() > 0))
					{
						input.keys.insert(Key::Z);
						m_sinceShot = 0;
					}
				}
			}
		}

		uint64 m_holeFrames = 0;

		uint64 m_pinch = 0;

		bool m_pinchDone = false;

		size_t m_pinchLevel = 99;

		uint64 m_pinchBack = 2;

		uint64 m_pinchDelay = 1;

		double m_holeDir = 0;
	};
}

TEST(PlayThrough, Guide)
{
	const char* out = std::getenv("TALDRIN_PLAYTHROUGH_GUIDE");
	if (out == nullptr)
	{
		GTEST_SKIP() << "TALDRIN_PLAYTHROUGH_GUIDE names no folder";
	}
	const char* keys = std::getenv("TALDRIN_PLAYTHROUGH_KEYS");
	std::ifstream in{ keys ? std::string{ keys } : (Folder + "/keys.txt"), std::ios::binary };
	std::ostringstream text;
	text << in.rdbuf();
	std::string error;
	std::optional<ReplayScript> prefix = ParseKeyChanges(text.str(), &error);
	ASSERT_TRUE(prefix) << error;
	const uint64 from = EnvNumber("TALDRIN_PLAYTHROUGH_FROM", 1);
	const uint64 to = EnvNumber("TALDRIN_PLAYTHROUGH_TO", from + 6000);
	const uint64 every = EnvNumber("TALDRIN_PLAYTHROUGH_EVERY", 30);
	std::erase_if(prefix->steps, [&](const ReplayStep& step) { return step.frame >= from; });

	unsigned long long pinchBack = 2;
	unsigned long long pinchDelay = 1;
	if (const char* pinch = std::getenv("TALDRIN_PLAYTHROUGH_PINCH"))
	{
		std::sscanf(pinch, "%llu,%llu", &pinchBack, &pinchDelay);
	}
	Guide guide{ *prefix, from, pinchBack, pinchDelay };
	ReplayScript script;
	RecordingDriver recorder{ guide, script };
	ReplayOptions options;
	options.maxFrames = to;
	options.observer = [&](const GameHooks::FramePhase phase, const uint64 frame)
	{
		if ((phase == GameHooks::FramePhase::End) && (frame >= from) && (((frame - from) % every) == 0))
		{
			if (const Object* player = FindPlayer())
			{
				std::printf("f %llu %s pos %.2f %.2f v %.1f %.1f %s%s%s%s g %d en %.2f oh %d hp %.0f\n", static_cast<unsigned long long>(frame), CurrentSceneName().toUTF8().c_str(),
					player->pos.x, player->pos.y, player->body.getVelocity().x, player->body.getVelocity().y, KeyRight.pressed() ? "R" : "", KeyLeft.pressed() ? "L" : "", KeySpace.pressed() ? "S" : "", KeyZ.pressed() ? "Z" : "",
					player->getFlag(U"ongraund"), player->getNum(U"en"), player->getFlag(U"overheet"), player->getNum(U"hp"));
				for (const Object* object : objectList)
				{
					if ((object != player) && object->active && (object->tag != U"Graund") && (object->pos.distanceFrom(player->pos) < 24))
					{
						std::printf("  near %s %.1f %.1f\n", object->name.toUTF8().c_str(), object->pos.x, object->pos.y);
					}
				}
			}
			else
			{
				std::printf("f %llu %s no player\n", static_cast<unsigned long long>(frame), CurrentSceneName().toUTF8().c_str());
			}
		}
	};
	double lastHp = 0;
	const auto observe = options.observer;
	options.observer = [&, observe](const GameHooks::FramePhase phase, const uint64 frame)
	{
		observe(phase, frame);
		const Object* player = FindPlayer();
		if ((phase == GameHooks::FramePhase::End) && player && (frame >= from))
		{
			if (player->getNum(U"hp") < lastHp)
			{
				std::printf("hurt %llu %.0f at %.0f %.0f:", static_cast<unsigned long long>(frame), player->getNum(U"hp"), player->pos.x, player->pos.y);
				for (const Object* object : objectList)
				{
					if ((object != player) && object->active && (object->tag != U"Graund") && (object->pos.distanceFrom(player->pos) < 40))
					{
						std::printf(" %s(%.0f,%.0f)", object->name.toUTF8().c_str(), object->pos.x, object->pos.y);
					}
				}
				std::printf("\n");
			}
			lastHp = player->getNum(U"hp");
		}
	};
	const ReplayResult played = RunReplay(recorder, script, options);
	std::ofstream{ std::string{ out } + "/keys.txt", std::ios::binary } << FormatKeyChanges(script);
	std::printf("[ guide ] frames %llu score %.0f scene %s\n", static_cast<unsigned long long>(played.frames), played.score, played.finalScene.toUTF8().c_str());
}
