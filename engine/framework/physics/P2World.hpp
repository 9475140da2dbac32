// P2World: a shared handle to one 2D physics world over Box2D, with the contact record of every
// touching body pair and the counter that numbers its bodies (the first body is 1).
//
// The world simulates at 16 length units per metre: Debian's Box2D is built at 1 unit per metre, so
// every quantity is scaled at this wrapper's boundary (see engine/framework/README.md).
#pragma once
#include <array>
#include <memory>
#include "base/Common.hpp"
#include "base/HashMap.hpp"
#include "framework/physics/P2Body.hpp"

namespace qrv
{
	// The two body ids of a contact, in the order Box2D reports its fixtures.
	struct P2ContactPair
	{
		uint32 idA = 0;

		uint32 idB = 0;

		[[nodiscard]] friend bool operator==(const P2ContactPair&, const P2ContactPair&) = default;
	};
}

// The key's 8 bytes (idA, then idB) through 64-bit FNV-1a; the table mixes the result again.
template <>
struct std::hash<qrv::P2ContactPair>
{
	[[nodiscard]] size_t operator()(const qrv::P2ContactPair& pair) const noexcept;
};

namespace qrv
{
	struct P2Contact
	{
		Vec2 point{ 0, 0 };

		double normalImpulse = 0.0;

		double tangentImpulse = 0.0;
	};

	struct P2Collision
	{
		std::array<P2Contact, 2> contacts{};

		Vec2 normal{ 0, 0 };

		int32 touchCount = 1;

		int32 pointCount = 0;
	};

	class P2World
	{
	public:

		explicit P2World(double gravity = 980.0);

		[[nodiscard]] P2Body createCircle(P2BodyType type, const Vec2& center, double r, const P2Material& material = {}, const P2Filter& filter = {});

		[[nodiscard]] P2Body createRect(P2BodyType type, const Vec2& center, const Vec2& size, const P2Material& material = {}, const P2Filter& filter = {});

		[[nodiscard]] P2Body createRect(P2BodyType type, const Vec2& center, double size, const P2Material& material = {}, const P2Filter& filter = {});

		// Clears the per-step contact data, then steps the world once.
		void update(double timeStep = (1.0 / 60.0), int32 velocityIterations = 6, int32 positionIterations = 2);

		// The contact record: one entry per touching body pair.
		[[nodiscard]] const HashMap<P2ContactPair, P2Collision>& getCollisions() const noexcept;

		// How many Box2D bodies the world holds (for tests and tools).
		[[nodiscard]] size_t bodyCount() const noexcept;

		[[nodiscard]] Vec2 getGravity() const;

	private:

		std::shared_ptr<detail::P2WorldDetail> m_detail;
	};
}
