/*
 * Turns a circle's draw calls into calls on the current 2D renderer, narrowing the double geometry
 * to float and the colours to Float4 on the way. The frame and arc overloads funnel into two
 * helpers, which turn thicknesses on either side of the circle's edge into the inner radius and
 * total thickness they pass on. Single-colour overloads pass their colour twice. Without a
 * renderer nothing is drawn, and the methods return the circle itself for chaining either way.
 */
#include "geometry/Circle.hpp"
#include "geometry/FloatQuad.hpp"
#include "geometry/detail/FloatNarrowing.hpp"
#include "renderer2d/detail/IMorvaneRenderer2D.hpp"
#include "renderer2d/detail/Renderer2DAccess.hpp"

namespace qrv
{
	namespace
	{
		// The ring starts innerThickness inside the circle's edge and ends outerThickness outside
		// it. With r = 100, innerThickness = 4 and outerThickness = 6, the renderer gets radius 96
		// and thickness 10, so the ring runs from 96 to 106. The arithmetic is done in double and
		// narrowed once at the end.
		void DrawCircleFrame(const Circle& circle, const double innerThickness, const double outerThickness, const ColorF& innerColor, const ColorF& outerColor)
		{
			if (auto* renderer = detail::GetRenderer2D())
			{
				renderer->addCircleFrame(detail::ToFloat2(circle.center), static_cast<float>(circle.r - innerThickness),
					static_cast<float>(innerThickness + outerThickness), detail::ToFloat4(innerColor), detail::ToFloat4(outerColor));
			}
		}

		// Uses the same radius arithmetic as DrawCircleFrame(). Both angles are narrowed but
		// otherwise passed unchanged, the second as its own value and not as startAngle + angle.
		void DrawCircleArc(const Circle& circle, const LineStyle& style, const double startAngle, const double angle,
			const double innerThickness, const double outerThickness, const ColorF& innerColor, const ColorF& outerColor)
		{
			if (auto* renderer = detail::GetRenderer2D())
			{
				renderer->addCircleArc(style, detail::ToFloat2(circle.center), static_cast<float>(circle.r - innerThickness),
					static_cast<float>(startAngle), static_cast<float>(angle), static_cast<float>(innerThickness + outerThickness),
					detail::ToFloat4(innerColor), detail::ToFloat4(outerColor));
			}
		}
	}

	// ---- Drawing ------------------------------------------------------------------------------------

	const Circle& Circle::draw(const ColorF& color) const
	{
		return draw(color, color);
	}

	const Circle& Circle::draw(const ColorF& innerColor, const ColorF& outerColor) const
	{
		if (auto* renderer = detail::GetRenderer2D())
		{
			renderer->addCircle(detail::ToFloat2(center), static_cast<float>(r), detail::ToFloat4(innerColor), detail::ToFloat4(outerColor));
		}

		return *this;
	}

	const Circle& Circle::drawFrame(const double thickness, const ColorF& color) const
	{
		// Half on each side keeps the ring centred on the edge: r = 50 and thickness = 10 give a
		// ring from 45 to 55.
		DrawCircleFrame(*this, (thickness * 0.5), (thickness * 0.5), color, color);
		return *this;
	}

	const Circle& Circle::drawFrame(const double thickness, const ColorF& innerColor, const ColorF& outerColor) const
	{
		DrawCircleFrame(*this, (thickness * 0.5), (thickness * 0.5), innerColor, outerColor);
		return *this;
	}

	const Circle& Circle::drawFrame(const double innerThickness, const double outerThickness, const ColorF& color) const
	{
		DrawCircleFrame(*this, innerThickness, outerThickness, color, color);
		return *this;
	}

	const Circle& Circle::drawFrame(const double innerThickness, const double outerThickness, const ColorF& innerColor, const ColorF& outerColor) const
	{
		DrawCircleFrame(*this, innerThickness, outerThickness, innerColor, outerColor);
		return *this;
	}

	const Circle& Circle::drawPie(const double startAngle, const double angle, const ColorF& color) const
	{
		return drawPie(startAngle, angle, color, color);
	}

	const Circle& Circle::drawPie(const double startAngle, const double angle, const ColorF& innerColor, const ColorF& outerColor) const
	{
		if (auto* renderer = detail::GetRenderer2D())
		{
			renderer->addCirclePie(detail::ToFloat2(center), static_cast<float>(r), static_cast<float>(startAngle), static_cast<float>(angle),
				detail::ToFloat4(innerColor), detail::ToFloat4(outerColor));
		}

		return *this;
	}

	const Circle& Circle::drawArc(const double startAngle, const double angle, const double innerThickness, const double outerThickness, const ColorF& color) const
	{
		DrawCircleArc(*this, LineStyleParameters::SquareCap, startAngle, angle, innerThickness, outerThickness, color, color);
		return *this;
	}

	const Circle& Circle::drawArc(const double startAngle, const double angle, const double innerThickness, const double outerThickness, const ColorF& innerColor, const ColorF& outerColor) const
	{
		DrawCircleArc(*this, LineStyleParameters::SquareCap, startAngle, angle, innerThickness, outerThickness, innerColor, outerColor);
		return *this;
	}

	const Circle& Circle::drawArc(const LineStyle& style, const double startAngle, const double angle, const double innerThickness, const double outerThickness, const ColorF& color) const
	{
		DrawCircleArc(*this, style, startAngle, angle, innerThickness, outerThickness, color, color);
		return *this;
	}

	const Circle& Circle::drawArc(const LineStyle& style, const double startAngle, const double angle, const double innerThickness, const double outerThickness, const ColorF& innerColor, const ColorF& outerColor) const
	{
		DrawCircleArc(*this, style, startAngle, angle, innerThickness, outerThickness, innerColor, outerColor);
		return *this;
	}

	const Circle& Circle::drawShadow(const Vec2& offset, const double blurRadius, const double spread, const ColorF& color) const
	{
		// A negative blur draws nothing. Zero goes on and, with a shadow radius above zero, takes
		// the addCircleShadow() path.
		if (blurRadius < 0.0)
		{
			return *this;
		}

		auto* renderer = detail::GetRenderer2D();

		if (not renderer)
		{
			return *this;
		}

		// The spread changes only the radius and the offset only the centre: r = 50 with spread =
		// 5 gives a shadow radius of 55.
		const double shadowR = (r + spread);
		const Vec2 shadowCenter{ (x + offset.x), (y + offset.y) };

		// The blur is compared with the shadow's diameter. With shadowR = 20, a blur of 30 is
		// drawn here, while 40 or more goes on to the textured square below.
		if (blurRadius < (shadowR * 2.0))
		{
			renderer->addCircleShadow(Circle{ shadowCenter, shadowR }, static_cast<float>(blurRadius), detail::ToFloat4(color));
			return *this;
		}

		// Half the square's side is the shadow radius plus half the blur: shadowR = 20 and
		// blurRadius = 60 give 50, a square 100 wide around the shadow's centre.
		const double half = ((blurRadius + shadowR * 2.0) * 0.5);
		const double left = (shadowCenter.x - half);
		const double top = (shadowCenter.y - half);
		const double right = (shadowCenter.x + half);
		const double bottom = (shadowCenter.y + half);
		const FloatQuad square{ detail::ToFloat2(left, top), detail::ToFloat2(right, top), detail::ToFloat2(right, bottom), detail::ToFloat2(left, bottom) };
		// The 0 to 1 rectangle stretches the whole box-shadow texture over the square, so its size
		// follows the blur without a new texture.
		renderer->addTexturedQuad(renderer->getBoxShadowTexture(), square, FloatRect{ 0.0f, 0.0f, 1.0f, 1.0f }, detail::ToFloat4(color));
		return *this;
	}
}
