// Small stand-ins and helpers for the HUD, boss and stage tests: a stand-in actor whose tag and hit
// answer the test chooses, a watcher that sees every object created during a run by name, and the
// registration of the sounds the HUD plays.
#pragma once
#include <set>
#include <vector>
#include <Morvane.hpp>
#include "core/Globals.hpp"
#include "core/Object.hpp"
#include "actors/Actor.hpp"

namespace taldrin::test
{
	// Tagged as the test says; answers every hit test with `hit` and records the last rectangle.
	class StandIn : public Object
	{
	public:

		qrv::String standInTag;

		bool hit = false;

		qrv::Rect lastAsked{ 0, 0, 0, 0 };

		void init() override
		{
			name = standInTag;
			tag = standInTag;
		}

		bool intersects(const qrv::Rect r) override
		{
			lastAsked = r;
			return hit;
		}
	};

	// Adds a stand-in at `pos` and returns it.
	inline StandIn* AddStandIn(const qrv::String& tag, const qrv::Vec2 pos, const bool hit = false)
	{
		StandIn* object = NewObject<StandIn>();
		object->standInTag = tag;
		object->hit = hit;
		addObject(object);
		object->setPos(pos);
		return object;
	}

	// Slot 0 cannot attack through the damage protocol (its id is 0), so tests start with a filler:
	// inactive, but not freed (a freed slot would be reused by the next object).
	inline void AddFiller()
	{
		AddStandIn(U"filler", qrv::Vec2(0, 0))->active = false;
	}

	// Every object seen in the list with the name, across scans (objects are never destroyed during
	// a scene, so a pointer names one object).
	class Watcher
	{
	public:

		explicit Watcher(qrv::String name) : m_name{ std::move(name) } {}

		// Returns how many new ones this scan found.
		size_t scan()
		{
			size_t found = 0;
			for (Object* object : objectList)
			{
				if ((object->name == m_name) && m_seen.insert(object).second)
				{
					m_order.push_back(object);
					++found;
				}
			}
			return found;
		}

		[[nodiscard]] size_t count() const noexcept { return m_order.size(); }

		[[nodiscard]] const std::vector<Object*>& objects() const noexcept { return m_order; }

	private:

		qrv::String m_name;

		std::set<Object*> m_seen;

		std::vector<Object*> m_order;
	};

	[[nodiscard]] inline size_t CountByName(const qrv::String& name)
	{
		size_t n = 0;
		for (const Object* object : objectList)
		{
			n += (object->name == name) ? 1 : 0;
		}
		return n;
	}

	[[nodiscard]] inline size_t CountByTag(const qrv::String& tag)
	{
		size_t n = 0;
		for (const Object* object : objectList)
		{
			n += (object->tag == tag) ? 1 : 0;
		}
		return n;
	}

	// The names of the list in slot order.
	[[nodiscard]] inline std::vector<qrv::String> ListNames()
	{
		std::vector<qrv::String> names;
		for (const Object* object : objectList)
		{
			names.push_back(object->name);
		}
		return names;
	}
}
