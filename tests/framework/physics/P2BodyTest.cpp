// Physics bodies: empty bodies, Box2D's rules for the setters, materials, release and drawing.
#include <cmath>
#include <numbers>
#include <gtest/gtest.h>
#include <box2d/box2d.h>
#include "fakes/RecordingRenderer2D.hpp"
#include "framework/physics/P2World.hpp"
#include "geometry/Line.hpp"
#include "geometry/Quad.hpp"

namespace qrv
{
	TEST(P2Body, AnEmptyBodyAbsorbsEveryCall)
	{
		P2Body body;
		EXPECT_TRUE(body.isEmpty());
		EXPECT_EQ(body.id(), 0u);
		// Comparing addresses shows that the setters return the body itself, not a copy, so
		// chaining works on an empty body too.
		EXPECT_EQ(&body.setVelocity(Vec2{ 1, 2 }), &body);
		EXPECT_EQ(&body.setPos(Vec2{ 1, 2 }).applyForce(Vec2{ 1, 1 }).applyLinearImpulse(Vec2{ 1, 1 })
			.setFixedRotation(true).setSleepingAllowed(false).setAwake(true)
			.addCircle(Circle{ 0, 0, 4 }, P2Material{}, P2Filter{}).addRect(RectF{ 0, 0, 4, 4 }, P2Material{}, P2Filter{}), &body);
		EXPECT_EQ(body.getPos(), Vec2(0, 0));
		EXPECT_EQ(body.getVelocity(), Vec2(0, 0));
		EXPECT_EQ(body.getAngle(), 0.0);
		EXPECT_FALSE(body.isAwake());
		EXPECT_TRUE(body.shapes().empty());
		EXPECT_EQ(body.getB2Body(), nullptr);

		// Installed before the draw calls so that anything an empty body drew would be recorded
		// here.
		fakes::ScopedRenderer2D scoped;
		body.draw().drawFrame().drawWireframe();
		body.release();
		EXPECT_TRUE(scoped.renderer.calls.empty());
	}

	TEST(P2Body, MaterialsReachBox2DScaled)
	{
		P2World world{ 980 };
		// Values differ between density, restitution and friction, so a mix-up of fields would
		// show. In order, 1.0 arrives as density 0.0001, 0.25 as restitution, 0.5 as friction and
		// the last 1.0 as a threshold of 6.25 metres a second.
		const P2Body body = world.createCircle(P2BodyType::Dynamic, Vec2{ 32, 48 }, 8, P2Material{ 1.0, 0.25, 0.5, 1.0 }, P2Filter{ 0x0004, 0x00F0, -3 });
		const b2Body* b2 = body.getB2Body();
		ASSERT_NE(b2, nullptr);
		ASSERT_EQ(body.shapes().size(), 1u);
		EXPECT_EQ(body.shapes()[0]->getShapeType(), P2ShapeType::Circle);

		const b2Fixture* fixture = b2->GetFixtureList();
		ASSERT_NE(fixture, nullptr);
		EXPECT_EQ(fixture, body.shapes()[0]->fixtures().front());
		EXPECT_FLOAT_EQ(fixture->GetDensity(), 0.0001f);
		EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.5f);
		EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.25f);
		EXPECT_FALSE(fixture->IsSensor());
		EXPECT_EQ(fixture->GetFilterData().categoryBits, 0x0004);
		EXPECT_EQ(fixture->GetFilterData().maskBits, 0x00F0);
		EXPECT_EQ(fixture->GetFilterData().groupIndex, -3);

		// 100 units a second and a radius of 8 units, in metres of 16 units.
		EXPECT_FLOAT_EQ(fixture->GetRestitutionThreshold(), (100.0f / 16));
		EXPECT_FLOAT_EQ(fixture->GetShape()->m_radius, 0.5f);
		// Positions are divided by 16 on the way in: 32 / 16 = 2 and 48 / 16 = 3. getPos()
		// multiplies back to the engine's units.
		EXPECT_FLOAT_EQ(b2->GetPosition().x, 2.0f);
		EXPECT_FLOAT_EQ(b2->GetPosition().y, 3.0f);
		EXPECT_EQ(body.getPos(), Vec2(32, 48));
		EXPECT_EQ(body.getBodyType(), P2BodyType::Dynamic);
	}

	TEST(P2Body, SetVelocityWakesOnlyForAMotion)
	{
		P2World world{ 980 };
		P2Body body = world.createCircle(P2BodyType::Dynamic, Vec2{ 0, 0 }, 8);
		// Put to sleep first, so that isAwake() afterwards tells whether the setter woke it. Box2D
		// wakes a body only for a velocity other than zero.
		body.setAwake(false);
		body.setVelocity(Vec2{ 0, 0 });
		EXPECT_FALSE(body.isAwake());
		body.setVelocity(Vec2{ 3, -5 });
		EXPECT_TRUE(body.isAwake());
		EXPECT_NEAR(body.getVelocity().x, 3.0, 1e-6);
		EXPECT_NEAR(body.getVelocity().y, -5.0, 1e-6);

		// A static body takes neither a velocity nor a waking, so both chained calls leave it as
		// it was.
		P2Body floor = world.createRect(P2BodyType::Static, Vec2{ 0, 100 }, 16);
		floor.setVelocity(Vec2{ 3, 0 }).setAwake(true);
		EXPECT_EQ(floor.getVelocity(), Vec2(0, 0));
		EXPECT_FALSE(floor.isAwake());
	}

	TEST(P2Body, SettingAMovingBodyAsleepStopsIt)
	{
		P2World world{ 980 };
		P2Body body = world.createRect(P2BodyType::Dynamic, Vec2{ 0, 0 }, 16);
		// The upward force is still waiting for a step when the body is put to sleep. Box2D clears
		// velocities, force and torque together at that moment.
		body.setVelocity(Vec2{ 50, 0 }).applyForce(Vec2{ 0, -100 });
		body.setAwake(false);
		EXPECT_EQ(body.getVelocity(), Vec2(0, 0));
		EXPECT_EQ(body.getB2Body()->GetAngularVelocity(), 0.0f);

		// No force is left over once it wakes.
		body.setAwake(true);
		world.update(0.016, 6, 2);
		// One step of gravity alone gives 980 * 0.016 = 15.68 units a second. A left-over upward
		// force would make it smaller, and a left-over velocity would show in x.
		EXPECT_NEAR(body.getVelocity().y, (980 * 0.016), 1e-3);
		EXPECT_NEAR(body.getVelocity().x, 0.0, 1e-6);
	}

	TEST(P2Body, SetPosKeepsTheAngleAndFixedRotationStopsTurning)
	{
		// Without gravity, nothing but the calls below can move or turn the body.
		P2World world{ 0 };
		P2Body body = world.createRect(P2BodyType::Dynamic, Vec2{ 0, 0 }, 16);
		// The angle is set on the Box2D body directly, so that setPos() has something other than
		// zero to preserve.
		body.getB2Body()->SetTransform(b2Vec2{ 0, 0 }, 0.5f);
		body.setPos(Vec2{ 160, -32 });
		EXPECT_NEAR(body.getPos().x, 160.0, 1e-4);
		EXPECT_NEAR(body.getPos().y, -32.0, 1e-4);
		EXPECT_NEAR(body.getAngle(), 0.5, 1e-6);

		body.getB2Body()->SetAngularVelocity(2.0f);
		// Box2D zeroes the angular velocity when rotation is fixed. Otherwise the next step would
		// turn the body by 2 * 0.016 = 0.032 radians, far beyond the tolerance.
		body.setFixedRotation(true);
		EXPECT_EQ(body.getB2Body()->GetAngularVelocity(), 0.0f);
		world.update(0.016, 6, 2);
		EXPECT_NEAR(body.getAngle(), 0.5, 1e-6);
	}

	TEST(P2Body, SleepingCanBeForbidden)
	{
		P2World world{ 980 };
		// Its top edge lies at 8 - 16 / 2 = 0, and the boxes' centres at -8 put their lower edges
		// there too, so they start at rest on it. The handle is never read but must stay, since
		// releasing the last one removes the floor.
		const P2Body floor = world.createRect(P2BodyType::Static, Vec2{ 0, 8 }, Vec2{ 200, 16 });
		P2Body resting = world.createRect(P2BodyType::Dynamic, Vec2{ -40, -8 }, 16);
		P2Body awake = world.createRect(P2BodyType::Dynamic, Vec2{ 40, -8 }, 16);
		awake.setSleepingAllowed(false);

		// 120 steps make 1.92 seconds, well past the half second of rest after which Box2D lets a
		// body sleep.
		for (int32 i = 0; i < 120; ++i)
		{
			world.update(0.016, 6, 2);
		}

		EXPECT_FALSE(resting.isAwake());
		EXPECT_TRUE(awake.isAwake());
		// Forbidding sleep to a body already asleep must wake it, not just stop it from dozing off
		// next time.
		resting.setSleepingAllowed(false);
		EXPECT_TRUE(resting.isAwake());
	}

	TEST(P2Body, ReleaseEmptiesOneHandleAndTheLastTakesTheBody)
	{
		P2World world{ 980 };
		P2Body body = world.createCircle(P2BodyType::Dynamic, Vec2{ 5, 6 }, 8);
		P2Body copy = body;
		body.release();
		EXPECT_TRUE(body.isEmpty());
		// The surviving copy keeps the id and the position; only the released handle is emptied.
		EXPECT_EQ(copy.id(), 1u);
		EXPECT_EQ(copy.getPos(), Vec2(5, 6));
		EXPECT_EQ(world.bodyCount(), 1u);

		copy.release();
		EXPECT_EQ(world.bodyCount(), 0u);
		// Ids are not reused: body 1 is gone and the world is empty, yet the next body is number
		// 2.
		EXPECT_EQ(world.createRect(P2BodyType::Static, Vec2{ 0, 0 }, 16).id(), 2u);
	}

	TEST(P2Body, RectsAreBoxesOfTheLocalRectangle)
	{
		P2World world{ 980 };
		// The position is the box's centre, so the box runs from 100 - 16 = 84 and from 50 - 8 =
		// 42.
		P2Body body = world.createRect(P2BodyType::Static, Vec2{ 100, 50 }, Vec2{ 32, 16 });
		// Here the rectangle's corner is relative to the body's origin, so (0, 0) lands at (100,
		// 50) in the world and the box is not centred.
		body.addRect(RectF{ 0, 0, 8, 4 }, P2Material{}, P2Filter{});
		ASSERT_EQ(body.shapes().size(), 2u);
		EXPECT_EQ(body.shapes()[1]->getShapeType(), P2ShapeType::Rect);

		// Box2D's AABB of a polygon holds its skin: 0.16 units at 16 units per metre.
		const auto bounds = [&](const size_t shape)
		{
			b2AABB box;
			body.shapes()[shape]->fixtures().front()->GetShape()->ComputeAABB(&box, body.getB2Body()->GetTransform(), 0);
			// Back to units, and from two corners to a corner and a size. With y growing
			// downwards, the lower bound is the top left.
			return RectF{ (box.lowerBound.x * 16.0), (box.lowerBound.y * 16.0),
				((box.upperBound.x - box.lowerBound.x) * 16.0), ((box.upperBound.y - box.lowerBound.y) * 16.0) };
		};

		for (const auto& [shape, expected] : { std::pair{ size_t{ 0 }, RectF{ 84, 42, 32, 16 } }, std::pair{ size_t{ 1 }, RectF{ 100, 50, 8, 4 } } })
		{
			const RectF actual = bounds(shape);
			// The skin lies on every side, so the corner moves out by 0.16 and the size grows by
			// twice that: 84 becomes 83.84 and a width of 32 becomes 32.32.
			EXPECT_NEAR(actual.x, (expected.x - 0.16), 1e-4);
			EXPECT_NEAR(actual.y, (expected.y - 0.16), 1e-4);
			EXPECT_NEAR(actual.w, (expected.w + 0.32), 1e-4);
			EXPECT_NEAR(actual.h, (expected.h + 0.32), 1e-4);
		}
	}

	// The shapes draw as the engine's own circle, quad and line at the body's transform, outlines
	// thinned by the 2D transform's scaling.
	TEST(P2Body, ShapesDrawAtTheBodysTransform)
	{
		P2World world{ 980 };
		P2Body ball = world.createCircle(P2BodyType::Dynamic, Vec2{ 40, 20 }, 8);
		P2Body box = world.createRect(P2BodyType::Dynamic, Vec2{ 100, 50 }, Vec2{ 32, 16 });
		// A quarter turn makes the angle visible in the wireframe's radius line; a circle's fill
		// and outline look the same at any angle.
		ball.getB2Body()->SetTransform(ball.getB2Body()->GetPosition(), static_cast<float>(std::numbers::pi / 2));
		const ColorF color{ 0.25, 0.5, 0.75, 1.0 };

		fakes::ScopedRenderer2D actual;
		actual.renderer.maxScaling = 2.0f;
		ball.draw(color).drawFrame(3.0, color).drawWireframe(3.0, color);
		box.draw(color).drawFrame(3.0, color).drawWireframe(3.0, color);
		// The body's calls are copied out first; the same picture is then drawn with plain shapes
		// into a second recorder, and the two lists are compared in order.
		const auto calls = actual.renderer.calls;

		fakes::ScopedRenderer2D expected;
		expected.renderer.maxScaling = 2.0f;
		const Circle circle{ 40, 20, 8 };
		circle.draw(color);
		// A thickness of 3.0 at a scaling of 2 becomes 1.5. The outline appears twice because
		// drawWireframe() draws it again before adding the radius line.
		circle.drawFrame(1.5, color);
		circle.drawFrame(1.5, color);
		// At the quarter turn the radius line ends to the right of the centre, at 40 + 8 = 48.
		Line{ 40, 20, 48, 20 }.draw(1.5, color);
		// The corners are 100 ± 16 and 50 ± 8, clockwise from the top left. Another starting
		// corner would look alike but fail the comparison of points.
		const Quad quad{ Vec2{ 84, 42 }, Vec2{ 116, 42 }, Vec2{ 116, 58 }, Vec2{ 84, 58 } };
		quad.draw(color);
		quad.drawFrame(1.5, color);
		quad.drawFrame(1.5, color);

		// Must stop the test on a mismatch, because the loop indexes both lists by the size of
		// one. The same goes for the arguments and points below.
		ASSERT_EQ(calls.size(), expected.renderer.calls.size());

		for (size_t i = 0; i < calls.size(); ++i)
		{
			SCOPED_TRACE(i);
			EXPECT_EQ(calls[i].op, expected.renderer.calls[i].op);
			ASSERT_EQ(calls[i].args.size(), expected.renderer.calls[i].args.size());

			for (size_t k = 0; k < calls[i].args.size(); ++k)
			{
				// The bodies' values have gone through floats in metres and a rotation, so they
				// match the plain shapes only to within a tolerance.
				EXPECT_NEAR(calls[i].args[k], expected.renderer.calls[i].args[k], 1e-4);
			}

			ASSERT_EQ(calls[i].points.size(), expected.renderer.calls[i].points.size());

			for (size_t k = 0; k < calls[i].points.size(); ++k)
			{
				EXPECT_NEAR(calls[i].points[k].x, expected.renderer.calls[i].points[k].x, 1e-4);
				EXPECT_NEAR(calls[i].points[k].y, expected.renderer.calls[i].points[k].y, 1e-4);
			}
		}
	}
}
