#include "Autopilot.hpp"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "game/support/GameSeams.hpp"
#include "actors/Actor.hpp"
#include "actors/BS_31H.hpp"
#include "actors/MC_02.hpp"
#include "actors/Player.hpp"
#include "actors/Projectiles.hpp"
#include "actors/TM_L1.hpp"
#include "core/App.hpp"
#include "core/Globals.hpp"

using namespace qrv;

namespace taldrin::test
{
	namespace
	{
		using Kind = Autopilot::Waypoint::Kind;

		using Route = std::vector<Autopilot::Waypoint>;

		Autopilot::Waypoint Go(const double x, const double y, const double reach = 12)
		{
			return { Kind::Go, Vec2(x, y), reach };
		}

		// A point to pass on the way: only its x counts.
		Autopilot::Waypoint Pass(const double x, const double y)
		{
			return { Kind::Go, Vec2(x, y), 10000 };
		}

		const Autopilot::Waypoint Boss{ Kind::Boss, Vec2(0, 0), 0 };

		const Autopilot::Waypoint Item{ Kind::Item, Vec2(0, 0), 0 };

		// Points every `step` pixels along a floor, for the progress watch on long walks.
		void Walk(Route& route, const double fromX, const double toX, const double y, const double step = 320)
		{
			const double dir = (toX > fromX) ? 1 : -1;
			for (double x = fromX + dir * step; (x - toX) * dir < 0; x += dir * step)
			{
				route.push_back(Pass(x, y));
			}
			route.push_back(Pass(toX, y));
		}

		// The routes: standing points (a floor's top less 8) in free space, so that the player can be
		// put on any of them.
		Route RouteOf(const String& scene)
		{
			Route r;
			if (scene == U"Stage1")
			{
				Walk(r, 240, 3640, 152);
				for (const auto& [x, y] : { std::pair{ 3664, 136 }, { 3696, 120 }, { 3728, 104 }, { 3760, 88 }, { 3792, 72 },
					{ 3824, 56 }, { 3856, 40 }, { 3888, 24 }, { 3960, 8 } })
				{
					r.push_back(Go(x, y));
				}
				r.push_back(Go(3960, -40, 30));
			}
			else if (scene == U"Stage2-0")
			{
				r.push_back(Go(224, 136));
				r.push_back(Pass(440, 152));
			}
			else if (scene == U"Stage2")
			{
				Walk(r, 128, 3900, 408);
				// Up the shaft at its end from ledge to ledge (right, left, right), resting on each.
				r.push_back(Go(3944, 408));
				r.push_back(Go(3944, 330, 16));
				r.push_back(Go(3975, 344));
				r.push_back(Go(3968, 270, 14));
				r.push_back(Go(3900, 280));
				r.push_back(Go(3900, 206, 14));
				r.push_back(Go(3990, 216));
				r.push_back(Go(3990, 150, 20));
				r.push_back(Go(3800, 168));
				Walk(r, 3800, 0, 168);
			}
			else if (scene == U"Stage3")
			{
				r.push_back(Pass(400, 152));
				r.push_back(Boss);
				r.push_back(Item);
			}
			else if (scene == U"Stage4")
			{
				// The lower floor rises a tile at 1600, 2080 and 2480.
				Walk(r, 144, 1580, 424);
				Walk(r, 1580, 2060, 408);
				Walk(r, 2060, 2460, 392);
				Walk(r, 2460, 2840, 376);
				for (const auto& [x, y] : { std::pair{ 2856, 360 }, { 2872, 344 }, { 2888, 328 }, { 2912, 312 }, { 2936, 296 },
					{ 2952, 280 }, { 2968, 264 }, { 2984, 248 } })
				{
					r.push_back(Go(x, y));
				}
				Walk(r, 2984, 1900, 248);
			}
			else if (scene == U"Stage5")
			{
				const auto climb = [&](std::initializer_list<std::pair<int, int>> points)
				{
					for (const auto& [x, y] : points)
					{
						r.push_back(Go(x, y));
					}
				};
				Walk(r, 64, 1340, 1928);
				climb({ { 1368, 1912 }, { 1384, 1896 }, { 1400, 1880 }, { 1416, 1864 }, { 1380, 1848 } });
				Walk(r, 1380, 104, 1848);
				climb({ { 88, 1832 }, { 72, 1816 }, { 56, 1800 }, { 40, 1784 }, { 24, 1768 }, { 80, 1768 } });
				Walk(r, 80, 1340, 1768);
				climb({ { 1368, 1752 }, { 1384, 1736 }, { 1400, 1720 }, { 1416, 1704 }, { 1380, 1688 } });
				Walk(r, 1380, 104, 1688);
				climb({ { 88, 1672 }, { 72, 1656 }, { 56, 1640 }, { 40, 1624 }, { 24, 1608 }, { 80, 1608 } });
				Walk(r, 80, 1360, 1608);
				climb({ { 1384, 1592 }, { 1400, 1576 }, { 1416, 1560 }, { 1380, 1544 } });
				Walk(r, 1380, 96, 1544);
				climb({ { 72, 1528 }, { 56, 1512 }, { 40, 1496 }, { 24, 1480 }, { 80, 1480 } });
				Walk(r, 80, 1360, 1480);
				climb({ { 1384, 1464 }, { 1400, 1448 }, { 1416, 1432 }, { 1380, 1416 } });
				Walk(r, 1380, 104, 1416);
				climb({ { 88, 1400 }, { 72, 1384 }, { 56, 1368 }, { 40, 1352 }, { 24, 1336 }, { 80, 1336 } });
				Walk(r, 80, 1480, 1336);
			}
			else if (scene == U"Stage6")
			{
				r.push_back(Go(150, 152, 40));
				r.push_back(Go(40, 216, 40));
				r.push_back(Go(180, 280, 40));
				r.push_back(Pass(240, 280));
				// Up the left hill of the arena, where the boss is fought.
				r.push_back(Go(288, 264));
				r.push_back(Go(320, 248));
				r.push_back(Go(352, 232));
				r.push_back(Boss);
				r.push_back(Item);
			}
			else if (scene == U"Stage7")
			{
				Walk(r, 192, 4090, 152);
			}
			else if (scene == U"Stage8")
			{
				r.push_back(Go(456, 872));
				for (const double y : { 760, 544, 328 })
				{
					r.push_back(Go(456, y - 20, 16));
					r.push_back(Go(128, y));
					r.push_back(Go(128, y - 130, 16));
					r.push_back(Go(456, y - 112));
				}
				r.push_back(Go(470, 70, 16));
				r.push_back(Go(240, 88));
				r.push_back(Go(240, -40, 30));
			}
			else if (scene == U"Stage9")
			{
				r.push_back(Boss);
				r.push_back(Item);
			}
			return r;
		}

		// The map or a box is in the rectangle.
		[[nodiscard]] bool SolidAt(const Rect r)
		{
			for (Object* object : objectList)
			{
				if (((object->tag == U"Graund") || (object->tag == U"Box")) && object->intersects(r))
				{
					return true;
				}
			}
			return false;
		}

		[[nodiscard]] bool IsThreat(const Object& object)
		{
			return object.active && ((object.tag == U"Enemy") || (object.tag == U"Box"))
				&& (object.name != U"Beam") && (object.name != U"BS_31HBullet") && (object.name != U"Switch");
		}

		[[nodiscard]] int32 Sign(const double v)
		{
			return (v > 0) ? 1 : ((v < 0) ? -1 : 0);
		}

		[[nodiscard]] int32 Facing(const Object& player)
		{
			return (player.getNum(U"dir") == 0) ? 1 : -1;
		}

		constexpr uint64 StallFrames = 360;

		// TALDRIN_REPLAY_TRACE=1 prints what the pilot does to standard error.
		[[nodiscard]] bool Tracing()
		{
			static const bool tracing = (std::getenv("TALDRIN_REPLAY_TRACE") != nullptr);
			return tracing;
		}
	}

	// ---- The pilot --------------------------------------------------------------------------------

	FrameInput Autopilot::next(const uint64)
	{
		FrameInput input;
		const String scene = CurrentSceneName();
		if (scene != m_scene)
		{
			enterScene(scene);
		}
		++m_sceneFrames;

		if (scene == U"Title")
		{
			// The title after the ending: the run is over.
			if (!m_stages.empty() && (m_stages.back() == U"Stage9"))
			{
				input.end = (m_sceneFrames > 30);
			}
			else if (m_sceneFrames == 45)
			{
				input.keys.insert(Key::Z);
			}
		}
		else if (scene.starts_with(U"Stage"))
		{
			stepStage(input);
		}

		m_spaceHeld = input.keys.contains(Key::Space);
		m_zHeld = input.keys.contains(Key::Z);
		++m_sinceJump;
		++m_sinceShot;
		return input;
	}

	void Autopilot::enterScene(const String& scene)
	{
		if (Tracing())
		{
			std::fprintf(stderr, "[pilot] %s -> %s (score %.0f)\n", m_scene.toUTF8().c_str(), scene.toUTF8().c_str(), getGlobalNum(U"score"));
		}
		if (!m_stages.empty() && (m_stages.back() == scene))
		{
			++m_stats.retries;
		}
		else
		{
			if (scene.starts_with(U"Stage"))
			{
				m_stages.push_back(scene);
			}
		}
		m_scene = scene;
		m_sceneFrames = 0;
		m_gameOverFrames = 0;
		m_goal = 0;
		m_best = 1e9;
		m_bestAt = 0;
		m_bossFrames = 0;
		m_bossStall = 0;
		m_bossHp = 0;
		m_chargeFrames = 0;
	}

	void Autopilot::nextGoal()
	{
		++m_goal;
		m_restFrames = 0;
		m_best = 1e9;
		m_bestAt = m_sceneFrames;
	}

	void Autopilot::stalled()
	{
		++m_stats.stalls;
		m_best = 1e9;
		m_bestAt = m_sceneFrames;
	}

	void Autopilot::tapSpace(FrameInput& input)
	{
		if (!m_spaceHeld)
		{
			input.keys.insert(Key::Space);
			m_sinceJump = 0;
		}
	}

	void Autopilot::holdSpace(FrameInput& input)
	{
		if (!m_spaceHeld)
		{
			m_sinceJump = 0;
		}
		input.keys.insert(Key::Space);
	}

	void Autopilot::tapZ(FrameInput& input)
	{
		if (!m_zHeld)
		{
			input.keys.insert(Key::Z);
			m_sinceShot = 0;
		}
	}

	void Autopilot::stepStage(FrameInput& input)
	{
		Object* player = FindPlayer();
		// A retry keeps the scene's name: it shows as a new player after none.
		if ((player != nullptr) && (m_lastPlayer == nullptr) && (m_sceneFrames > 2))
		{
			enterScene(m_scene);
		}
		m_lastPlayer = player;
		static const uint64 every = std::getenv("TALDRIN_REPLAY_TRACE_EVERY") ? std::strtoull(std::getenv("TALDRIN_REPLAY_TRACE_EVERY"), nullptr, 10) : 300;
		if (Tracing() && player && ((m_sceneFrames % every) == 0))
		{
			std::fprintf(stderr, "[pilot] %s frame %llu goal %zu at (%.1f, %.1f) v (%.1f, %.1f) keys %s%s%s hp %.0f en %.0f%s%s boss %.0f\n", m_scene.toUTF8().c_str(),
				static_cast<unsigned long long>(m_sceneFrames), m_goal, player->pos.x, player->pos.y, player->body.getVelocity().x, player->body.getVelocity().y,
				KeyRight.pressed() ? "R" : "", KeyLeft.pressed() ? "L" : "", KeySpace.pressed() ? "S" : "", player->getNum(U"hp"), player->getNum(U"en"),
				player->getFlag(U"ongraund") ? " ground" : "", player->getFlag(U"overheet") ? " overheet" : "",
				findLastByTag(U"Boss") ? findLastByTag(U"Boss")->getNum(U"hp") : 0.0);
		}
		if ((player == nullptr) || !player->active)
		{
			// Game over once the player is gone: retry after a second.
			if (player == nullptr)
			{
				if ((++m_gameOverFrames == 60) && (m_sceneFrames > 60))
				{
					input.keys.insert(Key::Z);
				}
			}
			return;
		}
		if (Tracing() && (player->getNum(U"hp") < m_lastHp))
		{
			std::string near;
			for (const Object* object : objectList)
			{
				if (object->active && (object != player) && ((object->pos - player->pos).length() < 48))
				{
					near += " " + object->name.toUTF8();
				}
			}
			std::fprintf(stderr, "[pilot] %s frame %llu hurt %.0f -> %.0f at (%.0f, %.0f); near:%s\n", m_scene.toUTF8().c_str(),
				static_cast<unsigned long long>(m_sceneFrames), m_lastHp, player->getNum(U"hp"), player->pos.x, player->pos.y, near.c_str());
		}
		m_lastHp = player->getNum(U"hp");
		if (player->getNum(U"hp") <= 0)
		{
			return;
		}

		const Route route = RouteOf(m_scene);

		if (m_goal >= route.size())
		{
			// Past the end of the route: keep walking the way the last point went.
			if (!route.empty())
			{
				navigate(input, *player, route.back().at + Vec2(Sign(route.back().at.x - player->pos.x) * 64.0, 0), false);
			}
			return;
		}

		const Waypoint& goal = route[m_goal];
		switch (goal.kind)
		{
		case Kind::Go:
		{
			const Vec2 d = goal.at - player->pos;
			if ((std::abs(d.x) < 6) && (std::abs(d.y) < goal.reach))
			{
				nextGoal();
				return;
			}
			navigate(input, *player, goal.at, true);
			shootAhead(input, *player);
			return;
		}
		case Kind::Boss:
		{
			Object* boss = findLastByTag(U"Boss");
			if ((boss == nullptr) || boss->freed)
			{
				nextGoal();
				return;
			}
			fightBoss(input, *player, boss);
			return;
		}
		case Kind::Item:
		{
			Object* item = findLastByTag(U"Item");
			if (item == nullptr)
			{
				return;
			}
			navigate(input, *player, item->pos + Vec2(0, 6), true);
			return;
		}
		}
	}

	void Autopilot::navigate(FrameInput& input, Object& player, const Vec2 target, const bool mayGiveUp, const bool mayFly)
	{
		const Vec2 p = player.pos;
		const Vec2 d = target - p;
		const double distance = std::abs(d.x) + std::abs(d.y);
		if (distance < m_best - 4)
		{
			m_best = distance;
			m_bestAt = m_sceneFrames;
		}

		const bool ground = player.getFlag(U"ongraund");
		const bool jet = mayFly && player.getFlag(U"havejet") && !player.getFlag(U"overweight");
		const double en = player.getNum(U"en");
		const double maxen = player.getNum(U"maxen");
		const bool overheet = player.getFlag(U"overheet");
		const bool canFly = jet && !overheet && (en > 1);
		const bool needUp = (d.y < -10);

		// Resting for the energy of a long flight does not count as being stuck (for a while).
		if (jet && ground && (d.y < -60) && (en < std::min(maxen - 5, -d.y / 2 + 25)) && (m_restFrames < 30 * 60))
		{
			++m_restFrames;
			m_bestAt = m_sceneFrames;
			return;
		}

		// Stuck on the way: the goal's distance starts over, and the ways of getting unstuck below
		// (stepping back, jumping) go on.
		if (mayGiveUp && (m_sceneFrames - m_bestAt > StallFrames))
		{
			stalled();
			return;
		}

		int32 dir = (d.x > 3) ? 1 : ((d.x < -3) ? -1 : 0);
		// Pushing against a wall in the air holds the player there: let go until it drops.
		if (!ground && (std::abs(p.y - m_lastY) < 0.05))
		{
			++m_stillInAir;
		}
		else
		{
			m_stillInAir = 0;
		}
		m_lastY = p.y;
		// A step up from a one-tile gap under a ledge: straight up first, and over only from above.
		if (!jet && (std::abs(d.x) < 24) && (d.y < -10) && (p.y > target.y + 2))
		{
			dir = 0;
		}
		if (m_stillInAir > 6)
		{
			// Resting on a corner it cannot climb: step back off it, to the floor below.
			dir = (dir != 0) ? -dir : -Facing(player);
			if (m_stillInAir > 40)
			{
				m_stillInAir = 0;
			}
		}
		if (dir == 1)
		{
			input.keys.insert(Key::Right);
		}
		else if (dir == -1)
		{
			input.keys.insert(Key::Left);
		}

		// A conveyor against the walk holds the player where it is: it is crossed in hops, since
		// nothing carries a player in the air.
		if ((dir != 0) && ground && (std::abs(p.x - m_walkFromX) <= 3))
		{
			++m_walkFrames;
		}
		else
		{
			m_walkFromX = p.x;
			m_walkFrames = 0;
		}
		const bool held = mayGiveUp && (m_walkFrames > 12);

		const int32 px = static_cast<int32>(p.x);
		const int32 py = static_cast<int32>(p.y);
		const bool wallAhead = (dir != 0) && SolidAt(Rect((dir > 0) ? (px + 8) : (px - 12), py - 7, 4, 12));
		// Just before the edge, so that a jump clears two tiles.
		const bool pitAhead = (dir != 0) && ground && !SolidAt(Rect(px + dir * 4 - 2, py + 8, 4, 56));
		bool enemyAhead = false;
		for (const Object* object : objectList)
		{
			if (IsThreat(*object) && (object->tag != U"Box"))
			{
				const Vec2 e = object->pos - p;
				enemyAhead = enemyAhead || ((dir != 0) && (e.x * dir > 0) && (e.x * dir < 40) && (std::abs(e.y) < 20));
			}
		}

		if (jet)
		{
			const bool floorNear = SolidAt(Rect(px - 4, py + 8, 8, 40));
			if (needUp && canFly)
			{
				holdSpace(input);
			}
			else if (!ground && canFly && !floorNear && (d.y < 40))
			{
				holdSpace(input);
			}
			else if (ground && (wallAhead || pitAhead || enemyAhead || held))
			{
				tapSpace(input);
				m_walkFrames = 0;
			}
			return;
		}

		const bool overweight = player.getFlag(U"overweight");
		const bool affordable = !overweight || (!overheet && (en >= 10));
		// Without a move to fall back on, a pit that cannot be jumped yet is waited out at its edge.
		if (pitAhead && !affordable)
		{
			input.keys.erase(Key::Right);
			input.keys.erase(Key::Left);
			m_bestAt = m_sceneFrames;
			return;
		}
		if (ground && affordable && (wallAhead || pitAhead || enemyAhead || held || (needUp && (std::abs(d.x) < 40))))
		{
			tapSpace(input);
			m_walkFrames = 0;
			// Conveyors slow the walk: pits are taken running, where the jet allows it.
			if (pitAhead)
			{
				m_runFrames = 30;
			}
		}
		if ((m_runFrames > 0) && (dir != 0))
		{
			--m_runFrames;
			input.keys.insert(Key::Shift);
		}
	}

	void Autopilot::shootAhead(FrameInput& input, Object& player)
	{
		if (!player.getFlag(U"havegun") || player.getFlag(U"overheet") || (m_sinceShot < 15))
		{
			return;
		}
		// Jumps cost energy while the gun weighs the player down: keep enough for them.
		const double reserve = player.getFlag(U"overweight") ? 40 : 15;
		if (player.getNum(U"en") < reserve)
		{
			return;
		}
		const int32 facing = Facing(player);
		for (const Object* object : objectList)
		{
			if (!IsThreat(*object))
			{
				continue;
			}
			const Vec2 e = object->pos - player.pos;
			if ((e.x * facing > 0) && (e.x * facing < 160) && (std::abs(e.y + 8) < 10))
			{
				tapZ(input);
				return;
			}
		}
	}

	void Autopilot::fightBoss(FrameInput& input, Object& player, Object* boss)
	{
		++m_bossFrames;
		const double hp = boss->getNum(U"hp");
		if (hp != m_bossHp)
		{
			m_bossHp = hp;
			m_bossStall = 0;
		}
		++m_bossStall;

		// ---- Stage 3: no gun, so it is stomped ----
		if (auto* tm = dynamic_cast<TM_L1*>(boss))
		{
			fightTM_L1(input, player, *tm);
			return;
		}

		// ---- Stage 6: shot at its weak spot from the top of a jump ----
		if (auto* bs = dynamic_cast<BS_31H*>(boss))
		{
			fightBS_31H(input, player, *bs);
			return;
		}

		// ---- Stage 9: shot level with it ----
		if (auto* mc = dynamic_cast<MC_02*>(boss))
		{
			fightMC_02(input, player, *mc);
		}
	}

	void Autopilot::fightTM_L1(FrameInput& input, Object& player, TM_L1& boss)
	{
		const Vec2 p = player.pos;
		const Vec2 b = boss.pos;
		const bool ground = player.getFlag(U"ongraund");
		const double dx = b.x - p.x;
		if (Tracing() && std::getenv("TALDRIN_REPLAY_TRACE_BOSS"))
		{
			std::string shots;
			for (const Object* object : objectList)
			{
				if (object->active && (dynamic_cast<const TM_L1Bullet*>(object) || dynamic_cast<const Bomb*>(object)))
				{
					char text[64];
					std::snprintf(text, sizeof(text), " %s(%.0f,%.0f)", dynamic_cast<const Bomb*>(object) ? "bomb" : "shot", object->pos.x, object->pos.y);
					shots += text;
				}
			}
			std::fprintf(stderr, "[tm] %llu p(%.1f,%.1f)%s vy %.1f b(%.1f,%.1f) dir %.0f hp %.0f hit %.2f%s%s\n", static_cast<unsigned long long>(m_sceneFrames),
				p.x, p.y, ground ? " G" : "", player.body.getVelocity().y, b.x, b.y, boss.getNum(U"dir"), boss.getNum(U"hp"), boss.hitClock.sF(),
				boss.getFlag(U"bomb") ? " bomb" : "", shots.c_str());
		}

		// Its shots fly at its height: jumped over as they come.
		for (const Object* object : objectList)
		{
			if (object->active && dynamic_cast<const TM_L1Bullet*>(object))
			{
				const double ex = object->pos.x - p.x;
				if ((std::abs(ex) < 72) && (ex * object->getNum(U"dir") < 0) && ground)
				{
					tapSpace(input);
				}
			}
		}

		if (boss.getNum(U"hp") <= 0)
		{
			return;
		}

		// Every landed hit drops three bombs 2 s later, which blast 3 s after that: the boss is
		// stomped only while no bomb is about, and until they have blasted the player keeps away
		// from them and from the boss.
		std::vector<double> dangers;
		for (const Object* object : objectList)
		{
			if (const auto* bomb = dynamic_cast<const Bomb*>(object); bomb && bomb->active)
			{
				// They roll: where one will be when it blasts counts as much as where it is.
				const double left = std::max(0.0, bomb->getNum(U"timer") - bomb->fuseClock.sF());
				dangers.push_back(bomb->pos.x);
				dangers.push_back(std::clamp(bomb->pos.x + bomb->body.getVelocity().x * left, 24.0, 408.0));
			}
		}
		const bool bombsComing = boss.getFlag(U"bomb");
		if (bombsComing)
		{
			dangers.push_back(b.x);
		}
		const bool ready = (boss.hitClock.sF() >= 1.9) && !bombsComing && dangers.empty();
		if (!ready)
		{
			// The spot of the arena furthest from every danger and not within reach of the boss.
			double bestX = p.x;
			double bestScore = -1e9;
			for (double x = 40; x <= 392; x += 8)
			{
				double nearest = 1e9;
				for (const double d : dangers)
				{
					nearest = std::min(nearest, std::abs(d - x));
				}
				nearest = std::min(nearest, std::abs(b.x - x) * 2);
				// Staying put is worth something: the walk there passes the dangers too.
				const double score = std::min(nearest, 120.0) - std::abs(x - p.x) * 0.05;
				if (score > bestScore)
				{
					bestScore = score;
					bestX = x;
				}
			}
			if (std::abs(bestX - p.x) > 6)
			{
				navigate(input, player, Vec2(bestX, p.y), false, false);
			}
			return;
		}

		// Up to it, then a running jump that comes down on it: it backs away at 40 px/s once the
		// player is within 32 px, the run is 120 px/s and the jump half a second long.
		const uint8 towards = (dx > 0) ? Key::Right : Key::Left;
		const bool canRun = (player.getNum(U"en") > 2) && !player.getFlag(U"overheet");
		if (ground && (m_runFrames == 0))
		{
			if (std::abs(dx) > 3)
			{
				input.keys.insert(towards);
			}
			if (std::abs(dx) < 38)
			{
				tapSpace(input);
				m_runFrames = 40;
			}
		}
		else if (std::abs(dx) > 3)
		{
			input.keys.insert(towards);
			if (canRun)
			{
				input.keys.insert(Key::Shift);
			}
		}
		if (m_runFrames > 0)
		{
			--m_runFrames;
		}
	}

	void Autopilot::fightBS_31H(FrameInput& input, Object& player, BS_31H& boss)
	{
		const Vec2 p = player.pos;
		const Vec2 b = boss.pos;
		const bool ground = player.getFlag(U"ongraund");
		const double mode = boss.getNum(U"mode");
		const double dx = b.x - p.x;
		if (Tracing() && std::getenv("TALDRIN_REPLAY_TRACE_BOSS"))
		{
			std::fprintf(stderr, "[bs] %llu p(%.1f,%.1f)%s en %.0f hp %.0f b(%.1f,%.1f) dir %.0f mode %.0f bhp %.0f cam %.0f\n",
				static_cast<unsigned long long>(m_sceneFrames), p.x, p.y, ground ? " G" : "", player.getNum(U"en"), player.getNum(U"hp"),
				b.x, b.y, boss.getNum(U"dir"), mode, boss.getNum(U"hp"), getGlobalNum(U"Cam_x"));
		}
		if (ground)
		{
			m_shotThisJump = false;
		}
		// Its weak spot, the upper front, is out of reach from the floor: a jump lifts the player
		// about 26 px, and it hovers 42 px above the player. Over the top of a hill it presses
		// against the ceiling instead, and the top of a jump from there is level with the spot. The
		// left hill is the one: the boss always comes to it from the right (its return point is
		// right of it), and the hill itself stops the beams. The conveyors carry the player to the
		// right and cannot be walked against: the right hill is the fallback once past them.
		const bool pastConveyors = (p.x > 376);
		const Vec2 hillTop = pastConveyors ? Vec2(536, 232) : Vec2(356, 232);
		const bool onHill = ground && (std::abs(p.x - hillTop.x) < (pastConveyors ? 7 : 17)) && (std::abs(p.y - hillTop.y) < 4);
		const double en = player.getNum(U"en");
		const bool overheet = player.getFlag(U"overheet");
		const int32 towards = Sign(dx);
		const bool awake = (getGlobalNum(U"Cam_x") <= -192) && (boss.getNum(U"hp") > 0);

		if (!ground)
		{
			// Turned towards it in the air (on the hill the player faces away, below), and the shot
			// at the top of the jump, level with the spot.
			if ((towards != 0) && (Facing(player) != towards))
			{
				input.keys.insert((towards > 0) ? Key::Right : Key::Left);
			}
			else if (!m_shotThisJump && (mode == 0) && (p.y < b.y + 10) && (p.y > b.y - 8) && !overheet)
			{
				tapZ(input);
				m_shotThisJump = true;
			}
			return;
		}
		// While it beams and returns it takes no hits: the player stays where it is, shooting what
		// comes at it. Every hit on it is a jump and a shot.
		if (awake && (mode != 0) && !pastConveyors)
		{
			shootAhead(input, player);
			return;
		}
		if (!onHill)
		{
			navigate(input, player, hillTop, awake, false);
			shootAhead(input, player);
			return;
		}
		// A jump costs 10 and the shot 5 while the gun weighs the player down; it is made without
		// walking, so that it comes down on the hill again.
		if (awake && (mode == 0) && (std::abs(dx) > 12) && (std::abs(dx) < 90) && (b.y < p.y - 14) && (en >= 16) && !overheet
			&& (m_sinceJump > 20))
		{
			tapSpace(input);
			m_shotThisJump = false;
			return;
		}
		// The top of the left hill is a conveyor to the right: walking against it holds the player
		// there.
		if (!pastConveyors)
		{
			input.keys.insert(Key::Left);
		}
	}

	void Autopilot::fightMC_02(FrameInput& input, Object& player, MC_02& boss)
	{
		const Vec2 p = player.pos;
		const Vec2 b = boss.pos;
		const bool ground = player.getFlag(U"ongraund");
		const double hp = boss.getNum(U"hp");
		if (Tracing() && std::getenv("TALDRIN_REPLAY_TRACE_BOSS"))
		{
			std::fprintf(stderr, "[mc] %llu p(%.1f,%.1f)%s en %.0f b(%.1f,%.1f) mode %.1f hp %.0f\n", static_cast<unsigned long long>(m_sceneFrames),
				p.x, p.y, ground ? " G" : "", player.getNum(U"en"), b.x, b.y, boss.getNum(U"mode"), hp);
		}
		// The arena's walls are two tiles high: a blast's knock-back near one can throw the player
		// over it, into the fall beyond. It flies back over the wall with the jet, also while the
		// boss dies, as its beams and bombs live on.
		if (!ground && ((p.x < 28) || (p.x > 388)) && !player.getFlag(U"overheet") && (player.getNum(U"en") > 1))
		{
			m_chargeFrames = 0;
			if (p.y > 112)
			{
				holdSpace(input);
			}
			input.keys.insert((p.x < 208) ? Key::Right : Key::Left);
			return;
		}

		if (hp <= 0)
		{
			return;
		}

		// Every landed hit drops a bomb, and its attack phase drops two every 0.7 s: the player
		// keeps away from where each will blast, on the floor.
		std::vector<double> dangers;
		bool threatened = false;
		bool bombBeside = false;
		for (const Object* object : objectList)
		{
			if (const auto* bomb = dynamic_cast<const Bomb*>(object); bomb && bomb->active)
			{
				// A bomb that rolls under the player lifts it, and every frame it is stomped its fuse
				// burns 0.4 s shorter: bombs are kept at a distance all along, not only near the blast.
				const double vx = bomb->body.getVelocity().x;
				const double left = std::max(0.0, bomb->getNum(U"timer") - bomb->fuseClock.sF());
				const double soon = std::clamp(bomb->pos.x + vx * std::min(left, 0.5), 24.0, 408.0);
				const double blast = std::clamp(bomb->pos.x + vx * left, 24.0, 408.0);
				dangers.push_back(bomb->pos.x);
				dangers.push_back(soon);
				dangers.push_back(blast);
				threatened = threatened || (std::abs(bomb->pos.x - p.x) < 28) || (std::abs(soon - p.x) < 24)
					|| ((left < 1.2) && (std::abs(blast - p.x) < 44));
				bombBeside = bombBeside || (std::abs(bomb->pos.x - p.x) < 56);
			}
		}
		// Its shots fly level with it: one that would hit the standing player is jumped over, unless
		// a bomb is beside it (a shot costs 1, a blast 6). Higher ones pass over the player's head,
		// as the beams of its attack phase do; a jump would only meet them.
		for (const Object* object : objectList)
		{
			if (!bombBeside && object->active && dynamic_cast<const EBullet*>(object))
			{
				const Vec2 e = object->pos - p;
				const double dir = object->getNum(U"dir");
				if ((std::abs(e.x) < 48) && (e.x * dir < 0) && (e.y > -9) && (e.y < 9) && ground)
				{
					tapSpace(input);
				}
			}
		}

		const bool attacking = (boss.getNum(U"mode") >= 10);
		const double dxNow = b.x - p.x;
		const bool levelNow = std::abs(b.y - (p.y - 8)) < 10;
		const double bossDir = boss.getNum(U"dir");
		// Its beam streams out level with it, 3 s after the hit that it last took in its attack
		// phase: a stream low enough to meet the player on the floor is left by getting behind it.
		bool beamComing = false;
		for (const Object* object : objectList)
		{
			if (object->active && (object->name == U"Beam"))
			{
				const Vec2 e = object->pos - p;
				if ((e.x * object->getNum(U"dir") < 0) && (std::abs(e.x) < 160) && (std::abs(e.y) < (ground ? 18 : 22)))
				{
					beamComing = true;
				}
			}
		}
		if (attacking && beamComing && !threatened)
		{
			m_chargeFrames = 0;
			const double behind = std::clamp(b.x - bossDir * 40, 40.0, 376.0);
			if (std::abs(behind - p.x) > 4)
			{
				input.keys.insert((behind > p.x) ? Key::Right : Key::Left);
				if (player.getNum(U"en") > 20)
				{
					input.keys.insert(Key::Shift);
				}
			}
			return;
		}
		// In its attack phase it hovers above the player's head, out of reach of a shot from the
		// floor: a hit from the top of a jump, landed before the beam starts, puts the beam off
		// again (and its hits there drop no bombs of their own).
		if (attacking && !threatened && (boss.getNum(U"hp") > 0))
		{
			const bool facing = (Facing(player) == Sign(dxNow));
			const double above = (p.y - 8) - b.y;
			const bool inReach = (std::abs(dxNow) < 200) && (above > 6) && (above < 34);
			if (ground && inReach && facing && (boss.beamClock.sF() < 2.6) && (player.getNum(U"en") > 8) && !player.getFlag(U"overheet")
				&& (m_sinceJump > 20))
			{
				m_chargeFrames = 0;
				tapSpace(input);
				return;
			}
			if (!ground && (std::abs(b.y - (p.y - 8)) < 9) && facing && (player.getNum(U"en") > 6) && !player.getFlag(U"overheet") && (m_sinceShot > 10))
			{
				m_chargeFrames = 0;
				tapZ(input);
				return;
			}
			if (!ground)
			{
				return;
			}
		}

		// It is shot with charged shots (the press fires a plain one, the release after a second
		// of holding a charged one: 8 of its hp for two of the bombs its hits drop, where plain
		// shots give 2 for one). Z stays held while the player moves.
		if (m_chargeFrames > 0)
		{
			++m_chargeFrames;
			const bool facing = (Facing(player) == Sign(dxNow));
			const bool release = ((m_chargeFrames > 64) && levelNow && facing && ground) || (m_chargeFrames > 400) || player.getFlag(U"overheet");
			if (release)
			{
				m_chargeFrames = 0;
			}
			else
			{
				input.keys.insert(Key::Z);
				if ((m_chargeFrames > 64) && levelNow && !facing && !threatened)
				{
					input.keys.insert((dxNow > 0) ? Key::Right : Key::Left);
					return;
				}
			}
		}
		else if (!m_zHeld && levelNow && (player.getNum(U"en") >= 40) && !player.getFlag(U"overheet") && (Facing(player) == Sign(dxNow)) && ground)
		{
			input.keys.insert(Key::Z);
			m_chargeFrames = 1;
		}

		if (threatened)
		{
			double bestX = p.x;
			double bestScore = -1e9;
			// Not into a corner: a blast's knock-back there can throw the player over the right
			// wall into the pit behind it.
			for (double x = 56; x <= 344; x += 8)
			{
				double nearest = 1e9;
				for (const double d : dangers)
				{
					nearest = std::min(nearest, std::abs(d - x));
				}
				// Walking through a bomb climbs it.
				bool crosses = false;
				for (const Object* object : objectList)
				{
					if (const auto* bomb = dynamic_cast<const Bomb*>(object); bomb && bomb->active)
					{
						crosses = crosses || ((bomb->pos.x - p.x) * (bomb->pos.x - x) < 0);
					}
				}
				// In its attack phase its beams stream out in front of it: behind it is safe.
				const bool inFront = attacking && ((x - b.x) * boss.getNum(U"dir") > -24);
				const double score = std::min(nearest, 90.0) - std::abs(x - p.x) * 0.1 - (crosses ? 60 : 0) - (inFront ? 70 : 0);
				if (score > bestScore)
				{
					bestScore = score;
					bestX = x;
				}
			}
			// On foot: a jump over a bomb would stomp it, and a stomped bomb blasts sooner.
			if (std::abs(bestX - p.x) > 4)
			{
				input.keys.insert((bestX > p.x) ? Key::Right : Key::Left);
				if (player.getNum(U"en") > 60)
				{
					input.keys.insert(Key::Shift);
				}
			}
			return;
		}

		// Otherwise on the floor 96 to 200 px from it (the bomb of each hit drops there), facing it,
		// shooting while it is level.
		const double dx = b.x - p.x;
		const double side = attacking ? -boss.getNum(U"dir") : ((b.x > 216) ? -1 : 1);
		if ((std::abs(dx) < 96) || (std::abs(dx) > 200) || (attacking && (dx * side > 0)))
		{
			const double x = std::clamp(b.x + side * 140, 56.0, 344.0);
			if (std::abs(x - p.x) > 4)
			{
				input.keys.insert((x > p.x) ? Key::Right : Key::Left);
				return;
			}
		}
		if (Facing(player) != Sign(dx))
		{
			input.keys.insert((dx > 0) ? Key::Right : Key::Left);
		}

	}
}
