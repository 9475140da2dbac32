#include "geometry/RoundRect.hpp"
#include <algorithm>
#include <numbers>
#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "geometry/FastSinCos.hpp"
#include "geometry/ShapeQuality.hpp"
#include "geometry/detail/ShapeDrawing.hpp"
#include "graphics/TexturedRoundRect.hpp"
#include "graphics/TextureRegion.hpp"

namespace qrv
{
	namespace
	{
		// The smallest of w/2, h/2 and r, without clamping r.
		[[nodiscard]] double EffectiveRadius(const RoundRect& rr) noexcept
		{
			return std::min({ (rr.w * 0.5), (rr.h * 0.5), rr.r });
		}
	}

	// ---- Ring ---------------------------------------------------------------------------------------

	Array<Vec2> RoundRectRing(const RoundRect& rr, const double offset, const Optional<float> qualityScale)
	{
		const double radius = std::min({ (rr.w * 0.5), (rr.h * 0.5), std::max(rr.r, 0.0) });
		const double arcRadius = (radius + offset);
		const double scale = static_cast<double>(qualityScale ? *qualityScale : detail::GetRenderer2DMaxScaling());
		const size_t n = CornerQuality(scale * arcRadius);

		// Offsets of the top-right quarter arc, from straight up to straight right; the other corners
		// mirror them.
		Array<Vec2> arc(n);
		const double step = ((std::numbers::pi / 2.0) / static_cast<double>(n - 1));

		for (size_t i = 0; i < n; ++i)
		{
			const Float2 sc = FastSinCos(static_cast<double>(i) * step);
			arc[i] = Vec2{ (arcRadius * static_cast<double>(sc.x)), (-arcRadius * static_cast<double>(sc.y)) };
		}

		// Where a straight edge has length 0, an arc's last point is the next arc's first: leave it out.
		const size_t skipH = (((rr.h * 0.5) == arcRadius) ? 1 : 0);
		const size_t skipW = (((rr.w * 0.5) == arcRadius) ? 1 : 0);

		const Vec2 topRight{ (rr.x + rr.w - radius), (rr.y + radius) };
		const Vec2 bottomRight{ (rr.x + rr.w - radius), (rr.y + rr.h - radius) };
		const Vec2 bottomLeft{ (rr.x + radius), (rr.y + rr.h - radius) };
		const Vec2 topLeft{ (rr.x + radius), (rr.y + radius) };

		Array<Vec2> ring;
		ring.reserve(n * 4);

		for (size_t i = 0; i < (n - skipH); ++i)
		{
			ring.push_back(Vec2{ (topRight.x + arc[i].x), (topRight.y + arc[i].y) });
		}

		for (size_t i = n; skipW < i; --i)
		{
			ring.push_back(Vec2{ (bottomRight.x + arc[i - 1].x), (bottomRight.y - arc[i - 1].y) });
		}

		for (size_t i = 0; i < (n - skipH); ++i)
		{
			ring.push_back(Vec2{ (bottomLeft.x - arc[i].x), (bottomLeft.y - arc[i].y) });
		}

		for (size_t i = n; skipW < i; --i)
		{
			ring.push_back(Vec2{ (topLeft.x - arc[i - 1].x), (topLeft.y + arc[i - 1].y) });
		}

		return ring;
	}

	Array<Vec2> RoundRect::outerRing(const uint32 quality) const
	{
		if (EffectiveRadius(*this) <= 0.0)
		{
			return{};
		}

		return RoundRectRing(*this, 0.0, (static_cast<float>(std::max(quality, 3u)) / 24.0f));
	}

	uint64 RoundRect::hash() const noexcept
	{
		return FNV1a64(this, sizeof(RoundRect));
	}

	// ---- Drawing ------------------------------------------------------------------------------------

	const RoundRect& RoundRect::draw(const ColorF& color) const
	{
		if (auto* renderer = detail::GetRenderer2D())
		{
			renderer->addRoundRect(detail::ToFloatRect(x, y, (x + w), (y + h)), static_cast<float>(w), static_cast<float>(h),
				static_cast<float>(r), detail::ToFloat4(color));
		}

		return *this;
	}

	const RoundRect& RoundRect::drawFrame(const double thickness, const ColorF& color) const
	{
		return drawFrame((thickness * 0.5), (thickness * 0.5), color);
	}

	const RoundRect& RoundRect::drawFrame(const double innerThickness, const double outerThickness, const ColorF& color) const
	{
		if ((w <= 0.0) || (h <= 0.0) || (innerThickness < 0.0) || (outerThickness < 0.0)
			|| ((innerThickness == 0.0) && (outerThickness == 0.0)))
		{
			return *this;
		}

		if (r <= 0.0)
		{
			RectF{ x, y, w, h }.drawFrame(innerThickness, outerThickness, color);
			return *this;
		}

		const double outerW = (w + outerThickness * 2.0);
		const double outerH = (h + outerThickness * 2.0);
		const RoundRect outerShape{ (x - outerThickness), (y - outerThickness), outerW, outerH,
			std::min((std::min(outerW, outerH) * 0.5), (r + outerThickness)) };

		const double innerW = (w - innerThickness * 2.0);
		const double innerH = (h - innerThickness * 2.0);

		// The band covers the whole shape.
		if ((innerW <= 0.0) || (innerH <= 0.0))
		{
			outerShape.draw(color);
			return *this;
		}

		if (auto* renderer = detail::GetRenderer2D())
		{
			const RoundRect innerShape{ (x + innerThickness), (y + innerThickness), innerW, innerH,
				std::clamp((r - innerThickness), 0.0, (std::min(innerW, innerH) * 0.5)) };
			renderer->addRoundRectFrame(outerShape, innerShape, detail::ToFloat4(color));
		}

		return *this;
	}

	const RoundRect& RoundRect::drawShadow(const Vec2& offset, const double blurRadius, const double spread, const ColorF& color, const bool fill) const
	{
		if (blurRadius < 0.0)
		{
			return *this;
		}

		if (r == 0.0)
		{
			RectF{ x, y, w, h }.drawShadow(offset, blurRadius, spread, color, fill);
			return *this;
		}

		if (auto* renderer = detail::GetRenderer2D())
		{
			const double shadowW = (w + spread * 2.0);
			const double shadowH = (h + spread * 2.0);
			const RoundRect shadow{ (x + offset.x - spread), (y + offset.y - spread), shadowW, shadowH,
				std::min((std::min(shadowW, shadowH) * 0.5), (r + spread)) };
			const double blur = std::min({ shadowW, shadowH, blurRadius });
			renderer->addRoundRectShadow(shadow, static_cast<float>(blur), detail::ToFloat4(color), fill);
		}

		return *this;
	}

	// ---- Textures -----------------------------------------------------------------------------------

	TexturedRoundRect RoundRect::operator()(const Texture& texture) const
	{
		return{ texture, 0.0f, 0.0f, 1.0f, 1.0f, *this };
	}

	TexturedRoundRect RoundRect::operator()(const TextureRegion& textureRegion) const
	{
		return{ textureRegion.texture, textureRegion.uvRect, *this };
	}

	// ---- Text form ----------------------------------------------------------------------------------

	void Formatter(FormatData& formatData, const RoundRect& value)
	{
		formatData.string.push_back(U'(');
		Formatter(formatData, value.x);
		formatData.string.append(U", ");
		Formatter(formatData, value.y);
		formatData.string.append(U", ");
		Formatter(formatData, value.w);
		formatData.string.append(U", ");
		Formatter(formatData, value.h);
		formatData.string.append(U", ");
		Formatter(formatData, value.r);
		formatData.string.push_back(U')');
	}
}
