#include "geometry/RectF.hpp"
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "core/Cursor.hpp"
#include "geometry/Line.hpp"
#include "geometry/Quad.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/Triangle.hpp"
#include "geometry/detail/RectDrawing.hpp"
#include "geometry/detail/ShapeDrawing.hpp"
#include "graphics/TexturedQuad.hpp"
#include "graphics/TextureRegion.hpp"

namespace qrv
{
	namespace
	{
		[[nodiscard]] Vec2 RotatedAbout(const Vec2& p, const Vec2& c, const double s, const double co) noexcept
		{
			const double dx = (p.x - c.x);
			const double dy = (p.y - c.y);
			return{ (c.x + (dx * co - dy * s)), (c.y + (dx * s + dy * co)) };
		}

		[[nodiscard]] detail::RectEdges EdgesOf(const RectF& r) noexcept
		{
			return{ r.x, r.y, (r.x + r.w), (r.y + r.h), r.w, r.h };
		}
	}

	// ---- Shared rectangle drawing -------------------------------------------------------------------

	namespace detail
	{
		void DrawRect(const RectEdges& e, const ColorF& color)
		{
			if (auto* renderer = GetRenderer2D())
			{
				renderer->addRect(ToFloatRect(e.left, e.top, e.right, e.bottom), ToFloat4(color));
			}
		}

		void DrawRectFrame(const RectEdges& e, const double inner, const double outer, const ColorF& innerColor, const ColorF& outerColor)
		{
			if (auto* renderer = GetRenderer2D())
			{
				const FloatRect innerRect = ToFloatRect((e.left + inner), (e.top + inner), (e.right - inner), (e.bottom - inner));
				renderer->addRectFrame(innerRect, static_cast<float>(inner + outer), ToFloat4(innerColor), ToFloat4(outerColor));
			}
		}

		void DrawRectFrameChecked(const RectEdges& e, const double inner, const double outer, const ColorF& color)
		{
			if ((e.w <= 0.0) || (e.h <= 0.0))
			{
				return;
			}

			if ((inner < 0.0) || (outer < 0.0))
			{
				return;
			}

			if ((inner == 0.0) && (outer == 0.0))
			{
				return;
			}

			// An inner band of half the width or height leaves no hole: fill the grown rectangle.
			if ((inner >= (e.w * 0.5)) || (inner >= (e.h * 0.5)))
			{
				DrawRect(RectEdges{ (e.left - outer), (e.top - outer), (e.right + outer), (e.bottom + outer), (e.w + outer * 2.0), (e.h + outer * 2.0) }, color);
				return;
			}

			DrawRectFrame(e, inner, outer, color, color);
		}
	}

	// ---- Construction -------------------------------------------------------------------------------

	RectF::RectF(const Arg::center_Vec2 center_, const double size_) noexcept
		: RectF{ center_, size_, size_ } {}

	RectF::RectF(const Arg::center_Vec2 center_, const double w_, const double h_) noexcept
		: x{ std::trunc(center_->x) - w_ * 0.5 }, y{ std::trunc(center_->y) - h_ * 0.5 }, w{ w_ }, h{ h_ } {}

	RectF::RectF(const Arg::center_Vec2 center_, const Vec2 size_) noexcept
		: RectF{ center_, size_.x, size_.y } {}

	// ---- Geometry -----------------------------------------------------------------------------------

	Line RectF::top() const noexcept { return{ tl(), tr() }; }

	Line RectF::right() const noexcept { return{ tr(), br() }; }

	Line RectF::bottom() const noexcept { return{ br(), bl() }; }

	Line RectF::left() const noexcept { return{ bl(), tl() }; }

	Vec2 RectF::point(const size_t index) const
	{
		switch (index)
		{
		case 0: return tl();
		case 1: return tr();
		case 2: return br();
		case 3: return bl();
		default: throw std::out_of_range{ "RectF::point() index out of range" };
		}
	}

	Line RectF::side(const size_t index) const
	{
		switch (index)
		{
		case 0: return top();
		case 1: return right();
		case 2: return bottom();
		case 3: return left();
		default: throw std::out_of_range{ "RectF::side() index out of range" };
		}
	}

	Triangle RectF::triangle(const size_t index) const
	{
		switch (index)
		{
		case 0: return{ tl(), tr(), bl() };
		case 1: return{ bl(), tr(), br() };
		default: throw std::out_of_range{ "RectF::triangle() index out of range" };
		}
	}

	Quad RectF::rotated(const double angle) const noexcept
	{
		return rotatedAt(center(), angle);
	}

	Quad RectF::rotatedAt(const double px, const double py, const double angle) const noexcept
	{
		return rotatedAt(Vec2{ px, py }, angle);
	}

	Quad RectF::rotatedAt(const Vec2 pos_, const double angle) const noexcept
	{
		const double s = std::sin(angle);
		const double c = std::cos(angle);
		return{ RotatedAbout(tl(), pos_, s, c), RotatedAbout(tr(), pos_, s, c), RotatedAbout(br(), pos_, s, c), RotatedAbout(bl(), pos_, s, c) };
	}

	Quad RectF::shearedX(const double s) const noexcept
	{
		return{ (x + s), y, (x + w + s), y, (x + w - s), (y + h), (x - s), (y + h) };
	}

	Quad RectF::shearedY(const double s) const noexcept
	{
		return{ x, (y - s), (x + w), (y + s), (x + w), (y + h + s), x, (y + h - s) };
	}

	RoundRect RectF::rounded(const double r) const noexcept
	{
		return{ x, y, w, h, r };
	}

	Quad RectF::asQuad() const noexcept
	{
		return{ tl(), tr(), br(), bl() };
	}

	uint64 RectF::hash() const noexcept
	{
		return FNV1a64(this, sizeof(RectF));
	}

	// ---- Mouse --------------------------------------------------------------------------------------

	bool RectF::mouseOver() const
	{
		return intersects(Cursor::PosF());
	}

	// ---- Drawing ------------------------------------------------------------------------------------

	const RectF& RectF::draw(const ColorF& color) const
	{
		detail::DrawRect(EdgesOf(*this), color);
		return *this;
	}

	const RectF& RectF::draw(const Arg::top_<ColorF> topColor, const Arg::bottom_<ColorF> bottomColor) const
	{
		if (auto* renderer = detail::GetRenderer2D())
		{
			const Float4 top = detail::ToFloat4(*topColor);
			const Float4 bottom = detail::ToFloat4(*bottomColor);
			const Float4 colors[4] = { top, top, bottom, bottom };
			renderer->addRectColors(detail::ToFloatRect(x, y, (x + w), (y + h)), colors);
		}

		return *this;
	}

	const RectF& RectF::drawFrame(const double thickness, const ColorF& color) const
	{
		return drawFrame((thickness * 0.5), (thickness * 0.5), color);
	}

	const RectF& RectF::drawFrame(const double thickness, const ColorF& innerColor, const ColorF& outerColor) const
	{
		return drawFrame((thickness * 0.5), (thickness * 0.5), innerColor, outerColor);
	}

	const RectF& RectF::drawFrame(const double innerThickness, const double outerThickness, const ColorF& color) const
	{
		detail::DrawRectFrameChecked(EdgesOf(*this), innerThickness, outerThickness, color);
		return *this;
	}

	const RectF& RectF::drawFrame(const double innerThickness, const double outerThickness, const ColorF& innerColor, const ColorF& outerColor) const
	{
		detail::DrawRectFrame(EdgesOf(*this), innerThickness, outerThickness, innerColor, outerColor);
		return *this;
	}

	const RectF& RectF::drawShadow(const Vec2& offset, const double blurRadius, const double spread, const ColorF& color, const bool fill) const
	{
		if (blurRadius < 0.0)
		{
			return *this;
		}

		if (auto* renderer = detail::GetRenderer2D())
		{
			const RectF shadow = movedBy(offset).stretched(spread);
			const double blur = std::min({ blurRadius, shadow.w, shadow.h });
			renderer->addRectShadow(detail::ToFloatRect(shadow.x, shadow.y, (shadow.x + shadow.w), (shadow.y + shadow.h)),
				static_cast<float>(blur), detail::ToFloat4(color), fill);
		}

		return *this;
	}

	// ---- Textures -----------------------------------------------------------------------------------

	TexturedQuad RectF::operator()(const Texture& texture) const
	{
		return{ texture, 0.0f, 0.0f, 1.0f, 1.0f, asQuad(), detail::ToFloat2((x + w * 0.5), (y + h * 0.5)) };
	}

	TexturedQuad RectF::operator()(const TextureRegion& textureRegion) const
	{
		return{ textureRegion.texture, textureRegion.uvRect, asQuad(), detail::ToFloat2((x + w * 0.5), (y + h * 0.5)) };
	}

	// ---- Text form ----------------------------------------------------------------------------------

	void Formatter(FormatData& formatData, const RectF& value)
	{
		formatData.string.push_back(U'(');
		Formatter(formatData, value.x);
		formatData.string.append(U", ");
		Formatter(formatData, value.y);
		formatData.string.append(U", ");
		Formatter(formatData, value.w);
		formatData.string.append(U", ");
		Formatter(formatData, value.h);
		formatData.string.push_back(U')');
	}
}
