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
	/// How a body moves.
	enum class P2BodyType : uint8
	{
		Static = 0, ///< Never moves.
		Kinematic = 1, ///< Moves by its velocity only, unaffected by forces and collisions.
		Dynamic = 2, ///< Moves under gravity, forces and collisions.
	};

	/// The kind of a shape added to a body.
	enum class P2ShapeType : uint8
	{
		Line = 0, ///< A line segment.
		LineString = 1, ///< A chain of line segments.
		Circle = 2, ///< A circle.
		Rect = 3, ///< A rectangle.
		Triangle = 4, ///< A triangle.
		Quad = 5, ///< A quadrilateral.
		Polygon = 6, ///< A polygon.
	};

	/// The physical properties of a shape.
	struct P2Material
	{
		double density = 1.0; ///< Mass per unit area.

		double restitution = 0.0; ///< Bounciness (0: none, 1: fully elastic).

		double friction = 0.2; ///< Friction coefficient.

		double restitutionThreshold = 1.0; ///< Speed below which collisions do not bounce.
	};

	/// Which shapes collide with which.
	struct P2Filter
	{
		uint16 categoryBits = 0x0001; ///< The categories the shape belongs to, as bits.

		uint16 maskBits = 0xFFFF; ///< The categories the shape collides with, as bits.

		int16 groupIndex = 0; ///< Shapes of the same positive group always collide, of the same negative group never.
	};

	namespace detail
	{
		struct P2WorldDetail;
	}

	/// The engine-side record of one shape added to a body: it owns its Box2D shape, the body owns
	/// the fixtures it made.
	class P2Shape
	{
	public:

		/// Destroys the shape record.
		virtual ~P2Shape() = default;

		/// The Box2D fixtures the shape made (one each here), in Box2D's units.
		[[nodiscard]] const Array<b2Fixture*>& fixtures() const noexcept { return m_fixtures; }

		/// The kind of shape.
		[[nodiscard]] virtual P2ShapeType getShapeType() const noexcept = 0;

		/// Fills the shape.
		virtual void draw(const ColorF& color) const = 0;

		/// Draws the shape's outline.
		virtual void drawFrame(double thickness, const ColorF& color) const = 0;

		/// Draws the shape as a wireframe (a circle adds a radius that shows its rotation).
		virtual void drawWireframe(double thickness, const ColorF& color) const = 0;

	protected:

		Array<b2Fixture*> m_fixtures; ///< The Box2D fixtures the shape made.
	};

	/// The handle of one rigid body of a P2World; copies share the body.
	class P2Body
	{
	public:

		struct P2BodyDetail;

		/// An empty body.
		P2Body();

		/// A new body, made by P2World: a body of `type` at `position` in the world of `world`, numbered `id`.
		P2Body(const std::shared_ptr<detail::P2WorldDetail>& world, uint32 id, const Vec2& position, P2BodyType type);

		/// Adds a circle in the body's local coordinates; returns *this.
		P2Body& addCircle(const Circle& local, const P2Material& material, const P2Filter& filter);

		/// Adds a rectangle in the body's local coordinates; returns *this.
		P2Body& addRect(const RectF& local, const P2Material& material, const P2Filter& filter);

		/// The body's number in its world (0 for an empty body).
		[[nodiscard]] uint32 id() const noexcept;

		/// True for an empty body.
		[[nodiscard]] bool isEmpty() const noexcept;

		/// The body's position.
		[[nodiscard]] Vec2 getPos() const;

		/// The body's velocity.
		[[nodiscard]] Vec2 getVelocity() const;

		/// The body's angle in radians (0 for an empty body).
		[[nodiscard]] double getAngle() const;

		/// How the body moves.
		[[nodiscard]] P2BodyType getBodyType() const;

		/// Moves the body to pos; returns *this.
		P2Body& setPos(const Vec2& pos);

		/// Sets the body's velocity; returns *this.
		P2Body& setVelocity(const Vec2& v);

		/// Applies a force at the body's centre of mass; returns *this.
		P2Body& applyForce(const Vec2& force);

		/// Applies an impulse at the body's centre of mass; returns *this.
		P2Body& applyLinearImpulse(const Vec2& impulse);

		/// Stops (or lets) the body rotate; returns *this.
		P2Body& setFixedRotation(bool fixedRotation);

		/// Lets the body sleep when at rest, or not; returns *this.
		P2Body& setSleepingAllowed(bool allowed);

		/// Wakes the body or puts it to sleep; returns *this.
		P2Body& setAwake(bool awake);

		/// True if the body is awake.
		[[nodiscard]] bool isAwake() const;

		/// Draws every shape of the body.
		const P2Body& draw(const ColorF& color = ColorF{ 1.0 }) const;

		/// Draws the outline of every shape of the body.
		const P2Body& drawFrame(double thickness = 1.0, const ColorF& color = ColorF{ 1.0 }) const;

		/// Draws every shape of the body as a wireframe.
		const P2Body& drawWireframe(double thickness = 1.0, const ColorF& color = ColorF{ 1.0 }) const;

		/// Makes this handle empty; other handles of the body still see it.
		void release();

		/// The shapes added to the body, in order (none for an empty body).
		[[nodiscard]] const Array<std::shared_ptr<P2Shape>>& shapes() const noexcept;

		/// The Box2D body (null for an empty body). Its quantities are Box2D's: lengths and
		/// velocities x 1/16, forces and impulses x 1/16^3 of the engine's.
		[[nodiscard]] b2Body* getB2Body() const noexcept;

	private:

		std::shared_ptr<P2BodyDetail> m_detail;
	};
}
