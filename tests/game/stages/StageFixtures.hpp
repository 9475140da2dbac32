// What the stage tests share: a stand-in player whose position only the test moves, building a
// stage's list the way the stage scenes do, and finding objects in the list.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <Morvane.hpp>
#include "audio/AudioAsset.hpp"
#include "core/Globals.hpp"
#include "core/Object.hpp"
#include "game/support/GameSeams.hpp"

namespace stage_test
{
	// For failure messages.
	inline std::string str(const qrv::Vec2& v)
	{
		return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
	}

	inline std::string str(const qrv::Point& p)
	{
		return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
	}

	inline std::string str(const qrv::Rect& r)
	{
		return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + ", " + std::to_string(r.h) + ")";
	}

	// Tagged "Player", with the 16x16 box of the actors and no body, so that nothing but the test
	// and the code under test moves it.
	class StandInPlayer : public Object
	{
	public:

		void init() override
		{
			name = U"Player";
			tag = U"Player";
		}

		bool intersects(const qrv::Rect r) override
		{
			return qrv::Rect{ static_cast<qrv::int32>(pos.x) - 8, static_cast<qrv::int32>(pos.y) - 8, 16, 16 }.intersects(r);
		}
	};

	// Constructs, adds and places an object as the stage scenes and the maps do.
	template <class T>
	T* add(const qrv::Vec2& at = { 0, 0 })
	{
		T* object = NewObject<T>();
		const qrv::int32 slot = addObject(object);
		objectList[slot]->setPos(at);
		return object;
	}

	// A stand-in player at `at`, then the map: the order of every stage build.
	template <class Map>
	Map* buildStage(StandInPlayer*& player, const qrv::Vec2& at)
	{
		player = add<StandInPlayer>(at);
		return add<Map>();
	}

	// The objects of the list whose class is T, in list order.
	template <class T>
	std::vector<T*> objectsOf()
	{
		std::vector<T*> found;
		for (Object* object : objectList)
		{
			if (auto* typed = dynamic_cast<T*>(object))
			{
				found.push_back(typed);
			}
		}
		return found;
	}

	// The cells of the grid holding `id`, as (column, row).
	inline std::vector<qrv::Point> cellsOf(const qrv::Grid<qrv::int32>& grid, const qrv::int32 id)
	{
		std::vector<qrv::Point> cells;
		for (size_t x = 0; x < grid.width(); ++x)
		{
			for (size_t y = 0; y < grid.height(); ++y)
			{
				if (grid[y][x] == id)
				{
					cells.emplace_back(static_cast<qrv::int32>(x), static_cast<qrv::int32>(y));
				}
			}
		}
		return cells;
	}

	// Runs `body` on a headless engine with the seams on and a fresh game state, in the game's
	// 432x240 scene and with the sounds that App registers; the test fails when the engine does
	// not end normally.
	inline void runStage(const std::function<void(taldrin::test::Seams&)>& body)
	{
		EXPECT_EQ(taldrin::test::RunWithSeams([&](taldrin::test::Seams& seams)
		{
			qrv::Scene::Resize(432, 240);
			for (const char32_t* name : { U"main", U"boss", U"boom", U"gun", U"gameover" })
			{
				ASSERT_TRUE(qrv::AudioAsset::Register(name, qrv::Resource(U"Asset/Audio/" + qrv::String{ name } + U".mp3")));
			}
			body(seams);
		}), 0);
	}

	// Advances the virtual clock by `seconds` in frames and runs them.
	inline void runFor(const double seconds)
	{
		const qrv::int32 frames = static_cast<qrv::int32>(seconds / 0.017 + 0.5);
		for (qrv::int32 i = 0; i < frames; ++i)
		{
			ASSERT_TRUE(taldrin::test::StepFrame());
		}
	}
}

namespace stage_test
{
	// An attacker that sits beyond slot 0 (an id of 0 means no hit) and is no "Player".
	class StandInShot : public Object
	{
	public:

		void init() override
		{
			tag = U"Bullet";
		}
	};

	// Tagged "Box", with a 2x2 hit shape at its centre (so that it touches exactly one conveyor
	// cell) and a plain setPos.
	class StandInBox : public Object
	{
	public:

		void init() override
		{
			tag = U"Box";
		}

		bool intersects(const qrv::Rect r) override
		{
			return qrv::Rect{ static_cast<qrv::int32>(pos.x) - 1, static_cast<qrv::int32>(pos.y) - 1, 2, 2 }.intersects(r);
		}
	};

	// Writes a hit on the target the way attackers do (an attacker in slot 0 hurts nobody).
	inline void hit(Object& target, const double damage, const Object& attacker)
	{
		ASSERT_NE(attacker.id, 0) << "the attacker sits in slot 0";
		target.setNum(U"damege", damage);
		target.setNum(U"damegeid", attacker.id);
	}

	// A static floor 400 px wide whose top is at y.
	inline qrv::P2Body floorAt(const double y)
	{
		return world.createRect(qrv::P2BodyType::Static, qrv::Vec2{ 200, y + 8 }, qrv::Vec2{ 400, 16 });
	}
}
