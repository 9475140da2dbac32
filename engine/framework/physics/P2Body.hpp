// P2Body: the handle of one rigid body of a P2World. Copies share the body through one detail
// record; an empty (default) body absorbs every call and answers zero to every query.
//
// Lengths are the engine's units (the game's pixels); see P2World.hpp for how they reach Box2D.
#pragma once
#include <memory>
#include "base/Array.hpp"
#include "base/Common.hpp"
#include "geometry/Circle.hpp"
#include "geometry/ColorF.hpp"
#include "geometry/RectF.hpp"
#include "geometry/Vector2D.hpp"

class b2Body;
class b2Fixture;

namespace qrv
{
	enum class P2BodyType : uint8
	{
		Static = 0,
		Kinematic = 1,
		Dynamic = 2,
	};

	enum class P2ShapeType : uint8
	{
		Line = 0,
		LineString = 1,
		Circle = 2,
		Rect = 3,
		Triangle = 4,
		Quad = 5,
		Polygon = 6,
	};

	struct P2Material
	{
		double density = 1.0;

		double restitution = 0.0;

		double friction = 0.2;

		double restitutionThreshold = 1.0;
	};

	struct P2Filter
	{
		uint16 categoryBits = 0x0001;

		uint16 maskBits = 0xFFFF;

		int16 groupIndex = 0;
	};

	namespace detail
	{
		struct P2WorldDetail;
	}

	// The engine-side record of one shape added to a body: it owns its Box2D shape, the body owns
	// the fixtures it made.
	class P2Shape
	{
	public:

		virtual ~P2Shape() = default;

		// The Box2D fixtures the shape made (one each here), in Box2D's units.
		[[nodiscard]] const Array<b2Fixture*>& fixtures() const noexcept { return m_fixtures; }

		[[nodiscard]] virtual P2ShapeType getShapeType() const noexcept = 0;

		virtual void draw(const ColorF& color) const = 0;

		virtual void drawFrame(double thickness, const ColorF& color) const = 0;

		virtual void drawWireframe(double thickness, const ColorF& color) const = 0;

	protected:

		Array<b2Fixture*> m_fixtures;
	};

	class P2Body
	{
	public:

		struct P2BodyDetail;

		// An empty body.
		P2Body();

		// Used by P2World: a body of `type` at `position` in the world of `world`, numbered `id`.
		P2Body(const std::shared_ptr<detail::P2WorldDetail>& world, uint32 id, const Vec2& position, P2BodyType type);

		P2Body& addCircle(const Circle& local, const P2Material& material, const P2Filter& filter);

		P2Body& addRect(const RectF& local, const P2Material& material, const P2Filter& filter);

		// 0 for an empty body.
		[[nodiscard]] uint32 id() const noexcept;

		[[nodiscard]] bool isEmpty() const noexcept;

		[[nodiscard]] Vec2 getPos() const;

		[[nodiscard]] Vec2 getVelocity() const;

		// The body's angle in radians (0 for an empty body).
		[[nodiscard]] double getAngle() const;

		[[nodiscard]] P2BodyType getBodyType() const;

		P2Body& setPos(const Vec2& pos);

		P2Body& setVelocity(const Vec2& v);

		P2Body& applyForce(const Vec2& force);

		P2Body& applyLinearImpulse(const Vec2& impulse);

		P2Body& setFixedRotation(bool fixedRotation);

		P2Body& setSleepingAllowed(bool allowed);

		P2Body& setAwake(bool awake);

		[[nodiscard]] bool isAwake() const;

		// Draws every shape of the body.
		const P2Body& draw(const ColorF& color = ColorF{ 1.0 }) const;

		const P2Body& drawFrame(double thickness = 1.0, const ColorF& color = ColorF{ 1.0 }) const;

		const P2Body& drawWireframe(double thickness = 1.0, const ColorF& color = ColorF{ 1.0 }) const;

		// Makes this handle empty; other handles of the body still see it.
		void release();

		// The shapes added to the body, in order (none for an empty body).
		[[nodiscard]] const Array<std::shared_ptr<P2Shape>>& shapes() const noexcept;

		// The Box2D body (null for an empty body). Its quantities are Box2D's: lengths and
		// velocities x 1/16, forces and impulses x 1/16^3 of the engine's.
		[[nodiscard]] b2Body* getB2Body() const noexcept;

	private:

		std::shared_ptr<P2BodyDetail> m_detail;
	};
}
