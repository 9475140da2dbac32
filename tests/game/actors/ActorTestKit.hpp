// Stand-ins the actor tests place next to the real actors: a still object with a tag and a fixed
// hit box (a target, an attacker, a player that only gets hit), and a floor tagged "Graund" with a
// static body, as a stage map would be. Plus the frame helpers the tests share.
#pragma once
#include <Morvane.hpp>
#include "actors/Actor.hpp"
#include "game/support/GameSeams.hpp"

namespace qrv
{
	inline void PrintTo(const Vec2& value, std::ostream* os) { *os << Format(value); }
}

namespace taldrin::test
{
	// The frame time of the virtual clock, as Scene::DeltaTime reads it.
	inline constexpr double FrameSec = (VirtualClock::DefaultFrameMicrosec / 1e6);

	// A still object that answers `intersects` for one box (strict overlap); an empty box never
	// touches anything.
	class Stand : public Object
	{
	public:

		Stand(const qrv::String& tag_, const qrv::Rect& box_)
			: box{ box_ }
		{
			name = U"Stand";
			tag = tag_;
		}

		qrv::Rect box{ 0, 0, 0, 0 };

		bool intersects(const qrv::Rect r) override { return ((box.w > 0) && box.intersects(r)); }
	};

	// Adds a Stand at `p`, with a 16x16 box centred there unless `solid` is false.
	inline Stand* addStand(const qrv::String& tag, const qrv::Vec2 p, const bool solid = true)
	{
		const qrv::Rect box = solid ? qrv::Rect{ truncToInt(p.x) - 8, truncToInt(p.y) - 8, 16, 16 } : qrv::Rect{ 0, 0, 0, 0 };
		Stand* stand = NewObject<Stand>(tag, box);
		addObject(stand);
		stand->setPos(p);
		return stand;
	}

	// A floor: a static box in the physics world and the same rectangle as its collision rectangle.
	class Floor : public Object
	{
	public:

		explicit Floor(const qrv::Rect& area_)
			: area{ area_ } {}

		qrv::Rect area{ 0, 0, 0, 0 };

		void init() override
		{
			name = U"Floor";
			tag = U"Graund";
			body = world.createRect(qrv::P2BodyType::Static, qrv::Vec2{ area.x + area.w / 2.0, area.y + area.h / 2.0 },
				qrv::Vec2{ static_cast<double>(area.w), static_cast<double>(area.h) }, ActorMaterial, ActorFilter);
		}

		bool intersects(const qrv::Rect r) override { return area.intersects(r); }
	};

	inline Floor* addFloor(const qrv::Rect& area)
	{
		Floor* floor = NewObject<Floor>(area);
		addObject(floor);
		return floor;
	}

	// Runs `body` with every seam on (RunWithSeams), the sounds registered and one frame already run:
	// the engine's first frame has no delta time, which no actor meets in play.
	void RunActors(const std::function<void(Seams&)>& body);

	// Writes a pending hit on the target, as an attacker does.
	inline void hit(Object& target, const double damage, const double attackerId)
	{
		target.setNum(U"damege", damage);
		target.setNum(U"damegeid", attackerId);
	}

	// Runs frames until `done` answers true or `limit` frames have run; returns the frames run.
	int stepUntil(const std::function<bool()>& done, int limit);

	inline void stepFrames(const int count)
	{
		for (int i = 0; i < count; ++i)
		{
			StepFrame();
		}
	}

	// How many objects of the list are of class T.
	template <class T>
	size_t countOf()
	{
		size_t n = 0;
		for (Object* object : objectList)
		{
			if (dynamic_cast<T*>(object))
			{
				++n;
			}
		}
		return n;
	}

	// The last object of the list of class T, or null.
	template <class T>
	T* lastOf()
	{
		T* found = nullptr;
		for (Object* object : objectList)
		{
			if (T* t = dynamic_cast<T*>(object))
			{
				found = t;
			}
		}
		return found;
	}
}
