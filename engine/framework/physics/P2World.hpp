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
	/// The two body ids of a contact, in the order Box2D reports its fixtures.
	struct P2ContactPair
	{
		uint32 idA = 0; ///< Id of the first body.

		uint32 idB = 0; ///< Id of the second body.

		/// True if both ids match.
		[[nodiscard]] friend bool operator==(const P2ContactPair&, const P2ContactPair&) = default;
	};
}

// The key's 8 bytes (idA, then idB) through 64-bit FNV-1a; the table mixes the result again.
/// \cond
template <>
struct std::hash<qrv::P2ContactPair>
{
	[[nodiscard]] size_t operator()(const qrv::P2ContactPair& pair) const noexcept;
};
/// \endcond

namespace qrv
{
	/// One contact point of a collision.
	struct P2Contact
	{
		Vec2 point{ 0, 0 }; ///< Where the bodies touch.

		double normalImpulse = 0.0; ///< Impulse along the normal that separated the bodies.

		double tangentImpulse = 0.0; ///< Impulse along the surface (friction).
	};

	/// The contact of one touching body pair in the last step.
	struct P2Collision
	{
		std::array<P2Contact, 2> contacts{}; ///< The contact points; the first pointCount are used.

		Vec2 normal{ 0, 0 }; ///< Normal of the contact, from the first body toward the second.

		int32 touchCount = 1; ///< Number of the pair's fixtures touching.

		int32 pointCount = 0; ///< Number of contact points (0 to 2).
	};

	/// A 2D physics world of rigid bodies; copies share the world.
	class P2World
	{
	public:

		/// An empty world with gravity pulling down at gravity units per second squared.
		explicit P2World(double gravity = 980.0);

		/// Adds a body with a circle of radius r centred on center.
		[[nodiscard]] P2Body createCircle(P2BodyType type, const Vec2& center, double r, const P2Material& material = {}, const P2Filter& filter = {});

		/// Adds a body with a rectangle of size centred on center.
		[[nodiscard]] P2Body createRect(P2BodyType type, const Vec2& center, const Vec2& size, const P2Material& material = {}, const P2Filter& filter = {});

		/// Adds a body with a square of side size centred on center.
		[[nodiscard]] P2Body createRect(P2BodyType type, const Vec2& center, double size, const P2Material& material = {}, const P2Filter& filter = {});

		/// Advances the world by timeStep seconds: clears the contact data of the last step, then steps once.
		void update(double timeStep = (1.0 / 60.0), int32 velocityIterations = 6, int32 positionIterations = 2);

		/// The contact record: one entry per touching body pair.
		[[nodiscard]] const HashMap<P2ContactPair, P2Collision>& getCollisions() const noexcept;

		/// How many Box2D bodies the world holds (for tests and tools).
		[[nodiscard]] size_t bodyCount() const noexcept;

		/// The gravity vector.
		[[nodiscard]] Vec2 getGravity() const;

	private:

		std::shared_ptr<detail::P2WorldDetail> m_detail;
	};
}
