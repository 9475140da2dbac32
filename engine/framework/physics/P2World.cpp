/*
 * Runs a Box2D world and records which pairs of bodies touch. Box2D calls the listener during a
 * step: the begin and end callbacks add and remove entries keyed by the two body ids, and
 * PostSolve fills in points, normal and impulses. Each update first resets the per-step data, so
 * the record describes the latest step. Bodies are numbered from an atomic counter and share
 * ownership of the world with the handles.
 */
#include "framework/physics/P2World.hpp"
#include <algorithm>
#include "framework/physics/detail/P2BodyDetail.hpp"
#include "framework/physics/detail/P2WorldDetail.hpp"

size_t std::hash<qrv::P2ContactPair>::operator()(const qrv::P2ContactPair& pair) const noexcept
{
	// FNV-1a 64 over idA then idB, little-endian, unrolled for the eight bytes.
	qrv::uint64 hash = 14695981039346656037ull;

	for (const qrv::uint32 id : { pair.idA, pair.idB })
	{
		// Taking the bytes by shifting, lowest first, gives the same hash whatever the machine's
		// byte order.
		for (int32_t shift = 0; shift < 32; shift += 8)
		{
			hash = ((hash ^ ((id >> shift) & 0xFF)) * 1099511628211ull);
		}
	}

	return static_cast<size_t>(hash);
}

namespace qrv
{
	namespace detail
	{
		namespace
		{
			// Every fixture carries its body's id (P2Body sets it), one dependent load less per side
			// than through the body's detail: PostSolve runs for every touching contact of every step.
			[[nodiscard]] uint32 BodyID(b2Fixture* fixture) noexcept
			{
				return static_cast<uint32>(fixture->GetUserData().pointer);
			}

			[[nodiscard]] P2ContactPair Key(b2Contact* contact) noexcept
			{
				// The order counts: (3, 5) and (5, 3) are different keys, so a lookup for a pair
				// of bodies has to consider both.
				return{ BodyID(contact->GetFixtureA()), BodyID(contact->GetFixtureB()) };
			}
		}

		// ---- P2ContactListener ------------------------------------------------------------------

		void P2ContactListener::BeginContact(b2Contact* contact)
		{
			// A new entry starts with touchCount 1, so only an existing one is incremented. If two
			// fixtures of one body rest on another body, the count goes 1, 2; as they part it goes
			// 1, 0 and the entry is erased.
			const auto [it, inserted] = collisions.try_emplace(Key(contact));

			if (not inserted)
			{
				++it->second.touchCount;
			}
		}

		void P2ContactListener::EndContact(b2Contact* contact)
		{
			const auto it = collisions.find(Key(contact));

			if (it == collisions.end())
			{
				return;
			}

			if (--it->second.touchCount <= 0)
			{
				collisions.erase(it);
			}
		}

		void P2ContactListener::PreSolve(b2Contact*, const b2Manifold*) {}

		void P2ContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse)
		{
			const auto it = collisions.find(Key(contact));

			// Every touching contact began through BeginContact; a missing entry is never made here.
			if (it == collisions.end())
			{
				return;
			}

			P2Collision& collision = it->second;
			const int32 pointCount = contact->GetManifold()->pointCount;
			// Several fixtures of the same pair share one entry, so the largest count is kept:
			// contacts with 1 and 2 points give 2.
			collision.pointCount = std::max(collision.pointCount, pointCount);

			if (pointCount == 0)
			{
				return;
			}

			b2WorldManifold worldManifold;
			contact->GetWorldManifold(&worldManifold);
			// A unit direction, so it takes no length scaling. With several fixture contacts the
			// last one reported sets it.
			collision.normal = Vec2{ worldManifold.normal.x, worldManifold.normal.y };

			for (int32 i = 0; i < std::min(pointCount, static_cast<int32>(b2_maxManifoldPoints)); ++i)
			{
				// Points are overwritten, while the impulses below are summed, because PostSolve
				// can run more than once for a pair in one step.
				collision.contacts[i].point = FromB2Length(worldManifold.points[i]);
			}

			for (int32 i = 0; i < std::min(impulse->count, static_cast<int32>(b2_maxManifoldPoints)); ++i)
			{
				collision.contacts[i].normalImpulse += FromB2Force(impulse->normalImpulses[i]);
				collision.contacts[i].tangentImpulse += FromB2Force(impulse->tangentImpulses[i]);
			}
		}

		// ---- P2WorldDetail ----------------------------------------------------------------------

		P2WorldDetail::P2WorldDetail(const double gravity)
			: world{ b2Vec2{ 0.0f, (static_cast<float>(gravity) * P2ToBox2DLength) } }
		{
			// Box2D keeps only this pointer; the listener is a member, so it stays at a fixed
			// address as long as the record is not moved.
			world.SetContactListener(&listener);
		}

		void P2WorldDetail::update(const double timeStep, const int32 velocityIterations, const int32 positionIterations)
		{
			for (auto& [pair, collision] : listener.collisions)
			{
				// Entries stay, since their pairs may still be touching, but the sums must restart
				// before the step adds to them. A pair asleep gets no PostSolve call and keeps
				// pointCount 0, with its old points and normal left in place, so read only the
				// first pointCount contacts.
				collision.pointCount = 0;

				for (P2Contact& contact : collision.contacts)
				{
					contact.normalImpulse = 0.0;
					contact.tangentImpulse = 0.0;
				}
			}

			world.Step(static_cast<float>(timeStep), velocityIterations, positionIterations);
		}
	}

	// ---- P2World ----------------------------------------------------------------------------------

	P2World::P2World(const double gravity)
		: m_detail{ std::make_shared<detail::P2WorldDetail>(gravity) } {}

	P2Body P2World::createCircle(const P2BodyType type, const Vec2& center, const double r, const P2Material& material, const P2Filter& filter)
	{
		// fetch_add returns the old value, so the 1 added makes the first id 1 and keeps 0 for
		// empty bodies. The returned handle owns the body: if it is dropped without a copy, the
		// body leaves the world.
		P2Body body{ m_detail, (m_detail->idCounter.fetch_add(1) + 1), center, type };
		body.addCircle(Circle{ 0.0, 0.0, r }, material, filter);
		return body;
	}

	P2Body P2World::createRect(const P2BodyType type, const Vec2& center, const Vec2& size, const P2Material& material, const P2Filter& filter)
	{
		P2Body body{ m_detail, (m_detail->idCounter.fetch_add(1) + 1), center, type };
		// The body's origin sits at center, so the local rectangle is laid around (0, 0): a size
		// of 40 x 20 gives {-20, -10, 40, 20}.
		body.addRect(RectF{ (-size.x / 2), (-size.y / 2), size.x, size.y }, material, filter);
		return body;
	}

	P2Body P2World::createRect(const P2BodyType type, const Vec2& center, const double size, const P2Material& material, const P2Filter& filter)
	{
		return createRect(type, center, Vec2{ size, size }, material, filter);
	}

	void P2World::update(const double timeStep, const int32 velocityIterations, const int32 positionIterations)
	{
		m_detail->update(timeStep, velocityIterations, positionIterations);
	}

	const HashMap<P2ContactPair, P2Collision>& P2World::getCollisions() const noexcept
	{
		// A live reference, not a snapshot: the next update changes it, and so does destroying a
		// touching body.
		return m_detail->listener.collisions;
	}

	size_t P2World::bodyCount() const noexcept
	{
		return static_cast<size_t>(m_detail->world.GetBodyCount());
	}

	Vec2 P2World::getGravity() const
	{
		// Converted back from Box2D's units: a gravity of 980 is held as 61.25 and returned as (0,
		// 980).
		return detail::FromB2Length(m_detail->world.GetGravity());
	}
}
