/*
 * Builds the outline of a rounded rectangle as a ring of points, and provides its hash and text
 * form. RoundRectRing computes one quarter arc and mirrors it into the four corners, going
 * clockwise on screen from the top of the top-right arc. outerRing is the entry with an explicit
 * quality: it turns away shapes without a positive radius before calling RoundRectRing.
 */
#include "geometry/RoundRect.hpp"
#include <algorithm>
#include <numbers>
#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "geometry/FastSinCos.hpp"
#include "geometry/ShapeQuality.hpp"
#include "geometry/detail/FloatNarrowing.hpp"

namespace qrv
{
	namespace
	{
		// The smallest of w/2, h/2 and r, without clamping r.
		[[nodiscard]] double EffectiveRadius(const RoundRect& rr) noexcept
		{
			// A negative r stays negative here, so outerRing can reject it; RoundRectRing raises
			// it to 0 instead.
			return std::min({ (rr.w * 0.5), (rr.h * 0.5), rr.r });
		}
	}

	// ---- Ring ---------------------------------------------------------------------------------------

	Array<Vec2> RoundRectRing(const RoundRect& rr, const double offset, const Optional<float> qualityScale)
	{
		const double radius = std::min({ (rr.w * 0.5), (rr.h * 0.5), std::max(rr.r, 0.0) });
		// The offset changes only the arc radius. The arc centres below use the radius without it,
		// so the whole outline, straight edges included, moves outward by the offset, or inward if
		// it is negative.
		const double arcRadius = (radius + offset);
		const double scale = static_cast<double>(qualityScale ? *qualityScale : detail::CurrentQualityScale());
		const size_t n = CornerQuality(scale * arcRadius);

		// Offsets of the top-right quarter arc, from straight up to straight right; the other corners
		// mirror them.
		Array<Vec2> arc(n);
		// n points span n - 1 steps, both ends included, so CornerQuality has to return at least
		// 2.
		const double step = ((std::numbers::pi / 2.0) / static_cast<double>(n - 1));

		for (size_t i = 0; i < n; ++i)
		{
			const Float2 sc = FastSinCos(static_cast<double>(i) * step);
			arc[i] = Vec2{ (arcRadius * static_cast<double>(sc.x)), (-arcRadius * static_cast<double>(sc.y)) };
		}

		// Where a straight edge has length 0, an arc's last point is the next arc's first: leave it out.
		const size_t skipH = (((rr.h * 0.5) == arcRadius) ? 1 : 0);
		// The exact comparison works at offset 0, because the radius is then the very value of w *
		// 0.5 whenever that is the smallest candidate.
		const size_t skipW = (((rr.w * 0.5) == arcRadius) ? 1 : 0);

		const Vec2 topRight{ (rr.x + rr.w - radius), (rr.y + radius) };
		const Vec2 bottomRight{ (rr.x + rr.w - radius), (rr.y + rr.h - radius) };
		const Vec2 bottomLeft{ (rr.x + radius), (rr.y + rr.h - radius) };
		const Vec2 topLeft{ (rr.x + radius), (rr.y + radius) };

		Array<Vec2> ring;
		ring.reserve(n * 4);

		// With w = 20, h = 10, r = 5 and offset 0, skipH is 1 and skipW is 0: both forward loops
		// drop their last point, leaving 4n - 2 points.
		for (size_t i = 0; i < (n - skipH); ++i)
		{
			ring.push_back(Vec2{ (topRight.x + arc[i].x), (topRight.y + arc[i].y) });
		}

		// Mirroring reverses the direction of the arc, so it is read backwards to keep the ring
		// clockwise. Using i - 1 as the index lets the unsigned counter stop at 0 without
		// wrapping.
		for (size_t i = n; skipW < i; --i)
		{
			ring.push_back(Vec2{ (bottomRight.x + arc[i - 1].x), (bottomRight.y - arc[i - 1].y) });
		}

		for (size_t i = 0; i < (n - skipH); ++i)
		{
			ring.push_back(Vec2{ (bottomLeft.x - arc[i].x), (bottomLeft.y - arc[i].y) });
		}

		// When skipW is 1, the point left out here would repeat the first point of the ring.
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

		// Quality 24 gives scale 1, and anything below 3 counts as 3, giving 0.125. Passing a
		// scale also keeps CurrentQualityScale out of the result.
		return RoundRectRing(*this, 0.0, (static_cast<float>(std::max(quality, 3u)) / 24.0f));
	}

	uint64 RoundRect::hash() const noexcept
	{
		return FNV1a64(this, sizeof(RoundRect));
	}

	// ---- Text form ----------------------------------------------------------------------------------

	void Formatter(FormatData& formatData, const RoundRect& value)
	{
		// The nested calls append to the same string, so their order is the order of the text: (x,
		// y, w, h, r).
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
