// The physics world: body ids, the 16-units-per-metre scale, and the contact record.
#include <numbers>
#include <gtest/gtest.h>
#include <box2d/box2d.h>
#include "framework/physics/P2World.hpp"

namespace qrv
{
	namespace
	{
		constexpr P2Material Player{ 1.0, 0.1, 0.2, 1.0 };

		// Each step is 0.016 seconds, so 60 steps are 0.96 seconds and 300 are 4.8.
		void Step(P2World& world, const int32 steps)
		{
			for (int32 i = 0; i < steps; ++i)
			{
				world.update(0.016, 6, 2);
			}
		}

		// The record's keys are ordered pairs, and callers do not know which body came first, so
		// both orders are tried. Null means the pair is not touching.
		[[nodiscard]] const P2Collision* Find(const P2World& world, const P2Body& a, const P2Body& b)
		{
			const auto& collisions = world.getCollisions();

			for (const P2ContactPair key : { P2ContactPair{ a.id(), b.id() }, P2ContactPair{ b.id(), a.id() } })
			{
				if (const auto it = collisions.find(key); it != collisions.end())
				{
					// Points at the recorded entry itself, not a copy. Look it up again after an
					// update, which may change or remove the entry.
					return &it->second;
				}
			}

			return nullptr;
		}
	}

	TEST(P2World, NumbersBodiesFromOneInEveryWorld)
	{
		P2World world{ 980 };
		const P2Body first = world.createCircle(P2BodyType::Dynamic, Vec2{ 0, 0 }, 8);
		const P2Body second = world.createRect(P2BodyType::Static, Vec2{ 0, 40 }, 16);
		EXPECT_EQ(first.id(), 1u);
		EXPECT_EQ(second.id(), 2u);

		// Copies share the world and its counter.
		P2World copy = world;
		const P2Body third = copy.createRect(P2BodyType::Static, Vec2{ 0, 80 }, Vec2{ 32, 8 });
		EXPECT_EQ(third.id(), 3u);
		EXPECT_EQ(world.bodyCount(), 3u);

		// The assignment replaces the handle, not the old world's contents: the earlier bodies are
		// still held, yet the new world counts from 1 and knows only its own body.
		world = P2World{ 980 };
		const P2Body fresh = world.createCircle(P2BodyType::Dynamic, Vec2{ 0, 0 }, 8);
		EXPECT_EQ(fresh.id(), 1u);
		EXPECT_EQ(world.bodyCount(), 1u);
		EXPECT_EQ(world.getGravity(), Vec2(0, 980));
	}

	TEST(P2World, AJumpImpulseGivesThePlayersJumpSpeed)
	{
		P2World world{ 980 };
		P2Body player = world.createCircle(P2BodyType::Dynamic, Vec2{ 100, 100 }, 8, Player);
		player.applyLinearImpulse(Vec2{ 0, -4.5 });

		// Impulse over mass, where the mass is the circle's area in units times 0.0001: 3.1416 *
		// 64 * 0.0001 = 0.0201.
		const double expected = (-4.5 / (std::numbers::pi * 64 * 0.0001));
		EXPECT_NEAR(expected, -223.8, 0.05);
		// No update has run: an impulse changes the velocity at once, while a force waits for the
		// step.
		EXPECT_NEAR(player.getVelocity().y, expected, 0.5);
		EXPECT_NEAR(player.getVelocity().x, 0.0, 1e-9);

		// Box2D applies forces and impulses to dynamic bodies only. The other types must keep
		// their velocity and must not be woken either.
		for (const P2BodyType type : { P2BodyType::Static, P2BodyType::Kinematic })
		{
			P2Body body = world.createCircle(type, Vec2{ 0, 0 }, 8, Player);
			body.setAwake(false);
			body.applyLinearImpulse(Vec2{ 0, -4.5 }).applyForce(Vec2{ 0, -1000 });
			EXPECT_EQ(body.getVelocity(), Vec2(0, 0));
			EXPECT_FALSE(body.isAwake());
		}
	}

	TEST(P2World, AForceActsOnTheMassOfTheEngineUnits)
	{
		P2World world{ 0 };
		P2Body body = world.createRect(P2BodyType::Dynamic, Vec2{ 0, 0 }, 16, Player);
		// 256 square units give a mass of 0.0256, so a force of 10 over 0.016 seconds adds 6.25
		// units a second.
		const double mass = (16 * 16 * 0.0001);

		body.applyForce(Vec2{ 10, 0 });
		world.update(0.016, 6, 2);
		EXPECT_NEAR(body.getVelocity().x, (10 / mass * 0.016), 1e-3);

		// The accumulated force is spent by the step.
		world.update(0.016, 6, 2);
		// Were the force still there, the second step would double the speed to 12.5.
		EXPECT_NEAR(body.getVelocity().x, (10 / mass * 0.016), 1e-3);
	}

	// 16 units per metre: the circle rests on the box's skin (0.16) less the linear slop (0.08). A
	// build at 1 unit per metre would rest at about -8.005.
	TEST(P2World, ACircleRestsAtTheSixteenUnitsPerMetreSkin)
	{
		P2World world{ 980 };
		// The centre at 8 with a side of 16 puts the top edge at y = 0, so a circle of radius 8
		// would rest at exactly -8 without the skin.
		const P2Body box = world.createRect(P2BodyType::Static, Vec2{ 8, 8 }, 16, Player);
		const P2Body ball = world.createCircle(P2BodyType::Dynamic, Vec2{ 8, -40 }, 8, Player);
		Step(world, 300);
		EXPECT_NEAR(ball.getPos().y, -8.08, 0.02);
		EXPECT_NEAR(ball.getPos().x, 8.0, 0.01);
		EXPECT_NEAR(ball.getVelocity().y, 0.0, 0.5);
	}

	TEST(P2World, ARestingPairRecordsItsPointsNormalAndImpulsesInEngineUnits)
	{
		P2World world{ 980 };
		const P2Body floor = world.createRect(P2BodyType::Static, Vec2{ 0, 8 }, Vec2{ 200, 16 }, Player);
		P2Body box = world.createRect(P2BodyType::Dynamic, Vec2{ 0, -20 }, 16, Player);
		// A sleeping pair is no longer solved and would lose its impulses, so the box has to stay
		// awake for all the steps.
		box.setSleepingAllowed(false);
		Step(world, 120);

		ASSERT_EQ(world.getCollisions().size(), 1u);
		const P2Collision* collision = Find(world, floor, box);
		ASSERT_NE(collision, nullptr);
		EXPECT_EQ(collision->touchCount, 1);
		EXPECT_EQ(collision->pointCount, 2);
		// The normal's sign depends on which body the pair names first, so only its size is
		// checked.
		EXPECT_NEAR(std::abs(collision->normal.y), 1.0, 1e-6);
		EXPECT_NEAR(collision->normal.x, 0.0, 1e-6);

		for (const P2Contact& contact : collision->contacts)
		{
			// The two points are the box's lower corners: x at ±8, on the floor's top edge at y =
			// 0.
			EXPECT_NEAR(contact.point.y, 0.0, 0.2);
			EXPECT_NEAR(std::abs(contact.point.x), 8.0, 0.2);
		}

		// At rest the step's normal impulses carry the weight for one step.
		const double weight = (16 * 16 * 0.0001 * 980 * 0.016);
		// The weight for a step is 0.0256 * 980 * 0.016, about 0.401, shared between the two
		// points. Only their sum is fixed, so the sum is compared.
		EXPECT_NEAR((collision->contacts[0].normalImpulse + collision->contacts[1].normalImpulse), weight, (weight * 0.02));
	}

	TEST(P2World, AnUnsolvedPairKeepsItsPointsAndNormalButNoImpulse)
	{
		P2World world{ 980 };
		const P2Body floor = world.createRect(P2BodyType::Static, Vec2{ 0, 8 }, Vec2{ 200, 16 }, Player);
		P2Body box = world.createRect(P2BodyType::Dynamic, Vec2{ 0, -20 }, 16, Player);
		box.setSleepingAllowed(false);
		Step(world, 60);

		ASSERT_NE(Find(world, floor, box), nullptr);
		// A copy, because the next update rewrites the entry and the old values are needed for
		// comparison.
		const P2Collision solved = *Find(world, floor, box);
		// Without an impulse beforehand, the zeros checked later would prove nothing.
		ASSERT_GT(solved.contacts[0].normalImpulse, 0.0);

		// A sleeping body's contacts stay touching but are no longer solved.
		box.setSleepingAllowed(true).setAwake(false);
		world.update(0.016, 6, 2);

		const P2Collision* collision = Find(world, floor, box);
		ASSERT_NE(collision, nullptr);
		EXPECT_EQ(collision->touchCount, 1);
		// Touching and solved are counted apart: the pair still touches, but no points were solved
		// in this step. The contacts keep their earlier positions all the same, so a count of 0
		// does not mean they are blank.
		EXPECT_EQ(collision->pointCount, 0);
		EXPECT_EQ(collision->normal, solved.normal);

		for (size_t i = 0; i < 2; ++i)
		{
			EXPECT_EQ(collision->contacts[i].point, solved.contacts[i].point);
			EXPECT_EQ(collision->contacts[i].normalImpulse, 0.0);
			EXPECT_EQ(collision->contacts[i].tangentImpulse, 0.0);
		}
	}

	TEST(P2World, TwoFixturePairsShareOneEntryUntilBothStopTouching)
	{
		P2World world{ 0 };
		// A bar lying over two boxes: one entry, two touching Box2D contacts.
		P2Body boxes = world.createRect(P2BodyType::Static, Vec2{ -24, 0 }, 16);
		// Local to a body at x = -24, so this box spans 16 to 32 in the world, while the first
		// spans -32 to -16. Both tops are at y = -8.
		boxes.addRect(RectF{ 40, -8, 16, 16 }, P2Material{}, P2Filter{});
		// Spans -40 to 40 with its lower edge at -15 + 8 = -7, one unit into both boxes, so a
		// single step is enough to touch them.
		P2Body bar = world.createRect(P2BodyType::Dynamic, Vec2{ 0, -15 }, Vec2{ 80, 16 });
		world.update(0.016, 6, 2);

		ASSERT_EQ(world.getCollisions().size(), 1u);
		const P2Collision* collision = Find(world, boxes, bar);
		ASSERT_NE(collision, nullptr);
		EXPECT_EQ(collision->touchCount, 2);

		// Over the right box only.
		bar.setPos(Vec2{ 40, -15 }).setVelocity(Vec2{ 0, 0 });
		// The bar now spans 0 to 80 and misses the left box, which ends at -16. One of the two
		// contacts ends and the shared entry has to survive it.
		world.update(0.016, 6, 2);
		collision = Find(world, boxes, bar);
		ASSERT_NE(collision, nullptr);
		EXPECT_EQ(collision->touchCount, 1);

		bar.setPos(Vec2{ 40, -200 }).setVelocity(Vec2{ 0, 0 });
		world.update(0.016, 6, 2);
		EXPECT_EQ(Find(world, boxes, bar), nullptr);
		EXPECT_TRUE(world.getCollisions().empty());
	}

	TEST(P2World, ReleasingTheLastHandleOfATouchingBodyEndsItsContacts)
	{
		P2World world{ 980 };
		const P2Body floor = world.createRect(P2BodyType::Static, Vec2{ 0, 8 }, Vec2{ 200, 16 });
		// Its lower edge is at -8 + 8 = 0, right on the floor, so the first update already records
		// the contact.
		P2Body box = world.createRect(P2BodyType::Dynamic, Vec2{ 0, -8 }, 16);
		P2Body other = box;
		world.update(0.016, 6, 2);
		ASSERT_EQ(world.getCollisions().size(), 1u);

		// Only one of two handles goes, so the body and its contact stay.
		box.release();
		EXPECT_EQ(world.getCollisions().size(), 1u);
		EXPECT_EQ(world.bodyCount(), 2u);

		other.release();
		// The entry goes with the release itself, before any update. The update below checks that
		// it does not come back.
		EXPECT_TRUE(world.getCollisions().empty());
		EXPECT_EQ(world.bodyCount(), 1u);
		world.update(0.016, 6, 2);
		EXPECT_TRUE(world.getCollisions().empty());
	}

	TEST(P2World, ABodyKeepsItsWorldAlive)
	{
		// Declared outside the block, so it is the only thing left holding the world once the
		// handle inside is gone.
		P2Body body;
		{
			P2World world{ 980 };
			body = world.createCircle(P2BodyType::Dynamic, Vec2{ 3, 4 }, 8);
			world.update(0.016, 6, 2);
		}

		EXPECT_NEAR(body.getPos().x, 3.0, 1e-6);
		// The step had moved the body down from 4, and the result is still readable without the
		// world's handle.
		EXPECT_GT(body.getPos().y, 4.0);
		body.setPos(Vec2{ 10, 10 });
		EXPECT_NEAR(body.getPos().y, 10.0, 1e-6);
		body.release();
		EXPECT_TRUE(body.isEmpty());
	}

	TEST(P2ContactPair, HashesItsEightBytesWithFNV1a)
	{
		// FNV-1a 64 of the bytes 01 00 00 00 02 00 00 00, computed by hand.
		uint64 hash = 14695981039346656037ull;

		for (const uint8 byte : { 1, 0, 0, 0, 2, 0, 0, 0 })
		{
			// FNV-1a mixes the byte in before multiplying, the reverse of FNV-1. The product is
			// meant to wrap modulo 2^64, which unsigned arithmetic guarantees.
			hash = ((hash ^ byte) * 1099511628211ull);
		}

		EXPECT_EQ(std::hash<P2ContactPair>{}(P2ContactPair{ 1, 2 }), static_cast<size_t>(hash));
		// The order of the ids counts, which is why Find() has to try a pair both ways.
		EXPECT_NE(std::hash<P2ContactPair>{}(P2ContactPair{ 1, 2 }), std::hash<P2ContactPair>{}(P2ContactPair{ 2, 1 }));
	}
}
