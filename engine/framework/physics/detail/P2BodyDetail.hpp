// The records behind P2Body: the body detail that owns the Box2D body, and the two shapes that make
// its fixtures. Included by the physics sources only (it brings in Box2D).
#pragma once
#include <box2d/box2d.h>
#include "framework/physics/P2Body.hpp"
#include "framework/physics/detail/P2WorldDetail.hpp"
#include "geometry/Quad.hpp"

namespace qrv
{
	struct P2Body::P2BodyDetail
	{
		// Keeps the world alive as long as the body.
		std::shared_ptr<detail::P2WorldDetail> world;

		// 0 for an empty body.
		uint32 id = 0;

		b2Body* body = nullptr;

		Array<std::shared_ptr<P2Shape>> shapes;

		P2BodyDetail() = default;

		P2BodyDetail(const std::shared_ptr<detail::P2WorldDetail>& world, uint32 id, const Vec2& position, P2BodyType type);

		P2BodyDetail(const P2BodyDetail&) = delete;

		P2BodyDetail& operator=(const P2BodyDetail&) = delete;

		// Destroys the Box2D body (Box2D reports EndContact for its touching contacts), then the
		// shapes, then lets go of the world.
		~P2BodyDetail();
	};

	namespace detail
	{
		// The fixture definition of a material and a filter on `body`: density x 0.0001 and
		// restitution threshold x 100 (a velocity, converted to Box2D's units). The fixture's user
		// data is the body's id, for the contact listener.
		[[nodiscard]] b2FixtureDef MakeFixtureDef(b2Body& body, const b2Shape* shape, const P2Material& material, const P2Filter& filter) noexcept;
	}

	class P2Circle final : public P2Shape
	{
	public:

		P2Circle(b2Body& body, const Circle& local, const P2Material& material, const P2Filter& filter);

		[[nodiscard]] P2ShapeType getShapeType() const noexcept override;

		void draw(const ColorF& color) const override;

		void drawFrame(double thickness, const ColorF& color) const override;

		void drawWireframe(double thickness, const ColorF& color) const override;

		// The circle in world coordinates (engine units).
		[[nodiscard]] Circle getCircle() const;

	private:

		b2CircleShape m_shape;
	};

	class P2Rect final : public P2Shape
	{
	public:

		P2Rect(b2Body& body, const RectF& local, const P2Material& material, const P2Filter& filter);

		[[nodiscard]] P2ShapeType getShapeType() const noexcept override;

		void draw(const ColorF& color) const override;

		void drawFrame(double thickness, const ColorF& color) const override;

		void drawWireframe(double thickness, const ColorF& color) const override;

		// The box in world coordinates (engine units), corners in Box2D's order.
		[[nodiscard]] Quad getQuad() const;

	private:

		b2PolygonShape m_shape;
	};
}
