/*
 * Wraps Box2D bodies in shared handles and converts between engine units and Box2D's on the way in
 * and out. A handle points to a detail record that owns the Box2D body, the shape records and a
 * share of the world. Shapes store their geometry in body-local Box2D units and apply the body's
 * current transform whenever they are drawn or queried. An empty handle has a record with id 0,
 * which the methods test before they touch the Box2D body.
 */
#include "framework/physics/P2Body.hpp"
#include <cmath>
#include "framework/physics/detail/P2BodyDetail.hpp"
#include "geometry/Line.hpp"
#include "renderer2d/Graphics2D.hpp"

namespace qrv
{
	namespace
	{
		// The shapes' outlines keep their width on screen whatever the 2D transform's scale.
		[[nodiscard]] double ScreenThickness(const double thickness)
		{
			// At a scale of 4, a thickness of 2 becomes 0.5 units, which is drawn 2 pixels wide.
			return (thickness / Graphics2D::GetMaxScaling());
		}
	}

	// ---- P2BodyDetail ---------------------------------------------------------------------------------

	P2Body::P2BodyDetail::P2BodyDetail(const std::shared_ptr<detail::P2WorldDetail>& world_, const uint32 id_, const Vec2& position, const P2BodyType type)
		: world{ world_ }
		, id{ id_ }
	{
		b2BodyDef bodyDef;
		// The cast relies on P2BodyType having the same values as b2BodyType: static 0, kinematic
		// 1, dynamic 2.
		bodyDef.type = static_cast<b2BodyType>(type);
		bodyDef.position = detail::ToB2Length(position);
		bodyDef.angle = 0.0f;
		bodyDef.linearVelocity = b2Vec2{ 0.0f, 0.0f };
		bodyDef.angularVelocity = 0.0f;
		bodyDef.linearDamping = 0.0f;
		bodyDef.angularDamping = 0.0f;
		bodyDef.allowSleep = true;
		bodyDef.awake = true;
		bodyDef.fixedRotation = false;
		bodyDef.bullet = false;
		bodyDef.enabled = true;
		bodyDef.gravityScale = 1.0f;
		// MakeFixtureDef reads the id back through this pointer, so the record must keep its
		// address while the body exists; make_shared builds it in place and the handles share it.
		bodyDef.userData.pointer = reinterpret_cast<uintptr_t>(this);

		body = world->world.CreateBody(&bodyDef);
	}

	P2Body::P2BodyDetail::~P2BodyDetail()
	{
		if (body)
		{
			// Destroying the body also destroys its fixtures and ends its touching contacts, which
			// calls the world's contact listener. The world must therefore still be alive here,
			// and its share is given up last.
			world->world.DestroyBody(body);
			body = nullptr;
		}

		shapes.clear();
		world.reset();
	}

	// ---- Shapes ---------------------------------------------------------------------------------------

	b2FixtureDef detail::MakeFixtureDef(b2Body& body, const b2Shape* shape, const P2Material& material, const P2Filter& filter) noexcept
	{
		b2FixtureDef fixtureDef;
		fixtureDef.shape = shape;
		// The fixture carries the id itself, not a pointer; the contact listener builds its pair
		// keys from it.
		fixtureDef.userData.pointer = reinterpret_cast<const P2Body::P2BodyDetail*>(body.GetUserData().pointer)->id;
		fixtureDef.friction = static_cast<float>(material.friction);
		fixtureDef.restitution = static_cast<float>(material.restitution);
		// The default threshold of 1.0 becomes 100 engine units per second, which is 6.25 in
		// Box2D's units.
		fixtureDef.restitutionThreshold = (static_cast<float>(material.restitutionThreshold * 100.0) * P2ToBox2DLength);
		// With density 1.0, a 100 x 100 rectangle is 6.25 x 6.25 in Box2D, so its mass is 39.0625
		// x 0.0001 = 1/256. Forces scale by 1/16^3 and accelerations by 1/16, so it answers
		// applied forces like a mass of 1. Changing this factor alone would break that match.
		fixtureDef.density = static_cast<float>(material.density * 0.0001);
		fixtureDef.isSensor = false;
		fixtureDef.filter.categoryBits = filter.categoryBits;
		fixtureDef.filter.maskBits = filter.maskBits;
		fixtureDef.filter.groupIndex = filter.groupIndex;
		return fixtureDef;
	}

	P2Circle::P2Circle(b2Body& body, const Circle& local, const P2Material& material, const P2Filter& filter)
	{
		m_shape.m_radius = (static_cast<float>(local.r) * detail::P2ToBox2DLength);
		m_shape.m_p = detail::ToB2Length(local.center);

		const b2FixtureDef fixtureDef = detail::MakeFixtureDef(body, &m_shape, material, filter);
		// CreateFixture clones the shape, so m_shape is a separate copy kept for drawing and
		// queries; changing it later would not change the collision shape.
		m_fixtures.push_back(body.CreateFixture(&fixtureDef));
	}

	P2ShapeType P2Circle::getShapeType() const noexcept
	{
		return P2ShapeType::Circle;
	}

	Circle P2Circle::getCircle() const
	{
		const b2Transform& transform = m_fixtures.front()->GetBody()->GetTransform();
		// The local centre is rotated and moved with the body, so an off-centre circle swings
		// around the body's origin.
		const Vec2 center = detail::FromB2Length(b2Mul(transform, m_shape.m_p));
		return Circle{ center, (static_cast<double>(m_shape.m_radius) * detail::P2LengthScale) };
	}

	void P2Circle::draw(const ColorF& color) const
	{
		getCircle().draw(color);
	}

	void P2Circle::drawFrame(const double thickness, const ColorF& color) const
	{
		getCircle().drawFrame(ScreenThickness(thickness), color);
	}

	void P2Circle::drawWireframe(const double thickness, const ColorF& color) const
	{
		const Circle circle = getCircle();
		const double angle = m_fixtures.front()->GetBody()->GetAngle();
		const double screenThickness = ScreenThickness(thickness);
		circle.drawFrame(screenThickness, color);
		// The radius points up at angle 0, as (sin 0, -cos 0) = (0, -1) and y grows downward; at a
		// quarter turn it is (1, 0) and points right.
		Line{ circle.center, (circle.center + Vec2{ std::sin(angle), -std::cos(angle) } * circle.r) }.draw(screenThickness, color);
	}

	P2Rect::P2Rect(b2Body& body, const RectF& local, const P2Material& material, const P2Filter& filter)
	{
		// RectF is given by its corner and full size, while SetAsBox takes half sizes and a
		// centre. A local rectangle {-20, -10, 40, 20} has centre (0, 0) and half sizes 20 and 10,
		// stored as 1.25 and 0.625.
		const Vec2 center{ (local.x + local.w / 2), (local.y + local.h / 2) };
		m_shape.SetAsBox((static_cast<float>(local.w / 2) * detail::P2ToBox2DLength),
			(static_cast<float>(local.h / 2) * detail::P2ToBox2DLength), detail::ToB2Length(center), 0.0f);

		const b2FixtureDef fixtureDef = detail::MakeFixtureDef(body, &m_shape, material, filter);
		m_fixtures.push_back(body.CreateFixture(&fixtureDef));
	}

	P2ShapeType P2Rect::getShapeType() const noexcept
	{
		return P2ShapeType::Rect;
	}

	Quad P2Rect::getQuad() const
	{
		const b2Transform& transform = m_fixtures.front()->GetBody()->GetTransform();
		// SetAsBox stores its corners in the order top-left, top-right, bottom-right, bottom-left
		// (y down, positive size), so they go into the Quad unchanged.
		const auto corner = [&](const int32 i) { return detail::FromB2Length(b2Mul(transform, m_shape.m_vertices[i])); };
		return Quad{ corner(0), corner(1), corner(2), corner(3) };
	}

	void P2Rect::draw(const ColorF& color) const
	{
		getQuad().draw(color);
	}

	void P2Rect::drawFrame(const double thickness, const ColorF& color) const
	{
		getQuad().drawFrame(ScreenThickness(thickness), color);
	}

	void P2Rect::drawWireframe(const double thickness, const ColorF& color) const
	{
		drawFrame(thickness, color);
	}

	// ---- P2Body ---------------------------------------------------------------------------------------

	P2Body::P2Body()
		: m_detail{ std::make_shared<P2BodyDetail>() } {}

	P2Body::P2Body(const std::shared_ptr<detail::P2WorldDetail>& world, const uint32 id, const Vec2& position, const P2BodyType type)
		: m_detail{ std::make_shared<P2BodyDetail>(world, id, position, type) } {}

	P2Body& P2Body::addCircle(const Circle& local, const P2Material& material, const P2Filter& filter)
	{
		// An empty handle has no Box2D body to dereference, so the call is ignored and chaining
		// still works.
		if (m_detail->id != 0)
		{
			m_detail->shapes.push_back(std::make_shared<P2Circle>(*m_detail->body, local, material, filter));
		}

		return *this;
	}

	P2Body& P2Body::addRect(const RectF& local, const P2Material& material, const P2Filter& filter)
	{
		if (m_detail->id != 0)
		{
			m_detail->shapes.push_back(std::make_shared<P2Rect>(*m_detail->body, local, material, filter));
		}

		return *this;
	}

	uint32 P2Body::id() const noexcept
	{
		return m_detail->id;
	}

	bool P2Body::isEmpty() const noexcept
	{
		return (m_detail->id == 0);
	}

	Vec2 P2Body::getPos() const
	{
		if (isEmpty())
		{
			return{ 0, 0 };
		}

		// This is the body's origin, not its centre of mass; the two differ when shapes are added
		// off-centre.
		return detail::FromB2Length(m_detail->body->GetPosition());
	}

	Vec2 P2Body::getVelocity() const
	{
		if (isEmpty())
		{
			return{ 0, 0 };
		}

		return detail::FromB2Length(m_detail->body->GetLinearVelocity());
	}

	double P2Body::getAngle() const
	{
		if (isEmpty())
		{
			return 0.0;
		}

		// The angle builds up over full turns and is not wrapped into a single one.
		return m_detail->body->GetAngle();
	}

	P2BodyType P2Body::getBodyType() const
	{
		if (isEmpty())
		{
			return P2BodyType::Static;
		}

		return static_cast<P2BodyType>(m_detail->body->GetType());
	}

	P2Body& P2Body::setPos(const Vec2& pos)
	{
		if (not isEmpty())
		{
			// SetTransform sets position and angle together, so the present angle is passed back
			// in. The body is placed there directly and keeps its velocity.
			m_detail->body->SetTransform(detail::ToB2Length(pos), m_detail->body->GetAngle());
		}

		return *this;
	}

	P2Body& P2Body::setVelocity(const Vec2& v)
	{
		if (not isEmpty())
		{
			m_detail->body->SetLinearVelocity(detail::ToB2Length(v));
		}

		return *this;
	}

	P2Body& P2Body::applyForce(const Vec2& force)
	{
		if (not isEmpty())
		{
			// The flag wakes a sleeping body, which would otherwise ignore the force. Box2D clears
			// forces after a step by default, so a lasting push must be applied again before each
			// world update.
			m_detail->body->ApplyForceToCenter(detail::ToB2Force(force), true);
		}

		return *this;
	}

	P2Body& P2Body::applyLinearImpulse(const Vec2& impulse)
	{
		if (not isEmpty())
		{
			// Unlike a force, an impulse changes the velocity at once and does not depend on the
			// length of the step.
			m_detail->body->ApplyLinearImpulseToCenter(detail::ToB2Force(impulse), true);
		}

		return *this;
	}

	P2Body& P2Body::setFixedRotation(const bool fixedRotation)
	{
		if (not isEmpty())
		{
			// Box2D also resets the angular velocity to zero when this setting changes.
			m_detail->body->SetFixedRotation(fixedRotation);
		}

		return *this;
	}

	P2Body& P2Body::setSleepingAllowed(const bool allowed)
	{
		if (not isEmpty())
		{
			// Disallowing sleep also wakes the body if it is asleep.
			m_detail->body->SetSleepingAllowed(allowed);
		}

		return *this;
	}

	P2Body& P2Body::setAwake(const bool awake)
	{
		if (not isEmpty())
		{
			// Putting a body to sleep also zeroes its velocities and pending forces.
			m_detail->body->SetAwake(awake);
		}

		return *this;
	}

	bool P2Body::isAwake() const
	{
		if (isEmpty())
		{
			return false;
		}

		return m_detail->body->IsAwake();
	}

	const P2Body& P2Body::draw(const ColorF& color) const
	{
		for (const auto& shape : m_detail->shapes)
		{
			shape->draw(color);
		}

		return *this;
	}

	const P2Body& P2Body::drawFrame(const double thickness, const ColorF& color) const
	{
		for (const auto& shape : m_detail->shapes)
		{
			shape->drawFrame(thickness, color);
		}

		return *this;
	}

	const P2Body& P2Body::drawWireframe(const double thickness, const ColorF& color) const
	{
		for (const auto& shape : m_detail->shapes)
		{
			shape->drawWireframe(thickness, color);
		}

		return *this;
	}

	void P2Body::release()
	{
		if (not isEmpty())
		{
			// A fresh empty record replaces the old one instead of a null pointer, because the
			// other methods dereference m_detail without a check. The Box2D body is destroyed when
			// the last handle sharing the old record lets go.
			m_detail = std::make_shared<P2BodyDetail>();
		}
	}

	const Array<std::shared_ptr<P2Shape>>& P2Body::shapes() const noexcept
	{
		return m_detail->shapes;
	}

	b2Body* P2Body::getB2Body() const noexcept
	{
		// The pointer is borrowed: it dangles once the last handle of the body is gone.
		return m_detail->body;
	}
}
