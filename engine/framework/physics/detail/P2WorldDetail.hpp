// The records behind P2World: the Box2D world, its contact listener and the body counter, and the
// conversions between the engine's units and Box2D's. Included by the physics sources only (it
// brings in Box2D).
//
// Debian's Box2D is built at 1 length unit per metre; the world is meant to behave as a build at
// 16 units per metre (linear slop 0.08, skin 0.16, AABB margin 1.6, at most 32 units a step). Every
// length constant of Box2D scales with its units per metre, so scaling every quantity by a power of
// two at this boundary gives exactly that simulation: one metre of Debian's build is 16 engine
// units, one of its mass units 256 of ours (densities then pass unchanged).
#pragma once
#include <atomic>
#include <box2d/box2d.h>
#include "framework/physics/P2World.hpp"

namespace qrv::detail
{
	// Engine units per Box2D metre.
	inline constexpr float P2LengthScale = 16.0f;

	// Lengths, positions, velocities and accelerations.
	inline constexpr float P2ToBox2DLength = (1.0f / P2LengthScale);

	// Forces and impulses (mass x length).
	inline constexpr float P2ToBox2DForce = (P2ToBox2DLength * P2ToBox2DLength * P2ToBox2DLength);

	// Torques and angular impulses (mass x length^2).
	inline constexpr float P2ToBox2DTorque = (P2ToBox2DForce * P2ToBox2DLength);

	[[nodiscard]] inline b2Vec2 ToB2Length(const Vec2& v) noexcept
	{
		return{ (static_cast<float>(v.x) * P2ToBox2DLength), (static_cast<float>(v.y) * P2ToBox2DLength) };
	}

	[[nodiscard]] inline b2Vec2 ToB2Force(const Vec2& v) noexcept
	{
		return{ (static_cast<float>(v.x) * P2ToBox2DForce), (static_cast<float>(v.y) * P2ToBox2DForce) };
	}

	[[nodiscard]] inline Vec2 FromB2Length(const b2Vec2& v) noexcept
	{
		return{ (static_cast<double>(v.x) * P2LengthScale), (static_cast<double>(v.y) * P2LengthScale) };
	}

	[[nodiscard]] inline double FromB2Force(const float f) noexcept
	{
		return (static_cast<double>(f) / P2ToBox2DForce);
	}

	class P2ContactListener final : public b2ContactListener
	{
	public:

		HashMap<P2ContactPair, P2Collision> collisions;

		void BeginContact(b2Contact* contact) override;

		void EndContact(b2Contact* contact) override;

		void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

		void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
	};

	struct P2WorldDetail
	{
		b2World world;

		P2ContactListener listener;

		std::atomic<uint32> idCounter{ 0 };

		explicit P2WorldDetail(double gravity);

		P2WorldDetail(const P2WorldDetail&) = delete;

		P2WorldDetail& operator=(const P2WorldDetail&) = delete;

		// Clears what each step rebuilds (impulses, point counts), then steps the world.
		void update(double timeStep, int32 velocityIterations, int32 positionIterations);
	};
}
