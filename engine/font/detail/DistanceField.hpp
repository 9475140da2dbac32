// Signed distance fields of glyph outlines, single-channel (SDF) and multi-channel (MSDF).
//
// A Shape holds contours of linear, quadratic and cubic segments in pixels with y up. Inside is
// decided by the non-zero fill rule, so the sign of the field is right whatever the direction or
// overlap of the contours. MSDF channels carry the pseudo-distance to the nearest edge of their
// colour; where their median would put a texel on the wrong side, the true distance replaces it.
#pragma once
#include <limits>
#include "base/Array.hpp"
#include "base/Common.hpp"
#include "geometry/Vector2D.hpp"

namespace qrv::sdf
{
	/// Which of the red, green and blue channels an edge contributes to.
	enum class EdgeColor : uint8
	{
		Black = 0,
		Red = 1,
		Green = 2,
		Yellow = 3,
		Blue = 4,
		Magenta = 5,
		Cyan = 6,
		White = 7,
	};

	struct EdgeSegment
	{
		/// 2 (linear), 3 (quadratic) or 4 (cubic) control points.
		uint8 pointCount = 2;

		Vec2 p[4];

		EdgeColor color = EdgeColor::White;

		[[nodiscard]] Vec2 point(double t) const noexcept;

		[[nodiscard]] Vec2 direction(double t) const noexcept;

		/// The segment cut into three, each with this segment's colour.
		void splitInThirds(EdgeSegment& a, EdgeSegment& b, EdgeSegment& c) const noexcept;
	};

	struct Contour
	{
		Array<EdgeSegment> edges;
	};

	struct Shape
	{
		Array<Contour> contours;

		/// Grows (l, b, r, t) to include every edge (extremes of the curves included).
		void bound(double& l, double& b, double& r, double& t) const noexcept;
	};

	/// Colours the edges so that each corner sharper than the angle threshold separates two colours.
	void EdgeColoringSimple(Shape& shape, double angleThreshold, uint64 seed);

	/// distance / range + 0.5 per texel, clamped to [0, 1]; rows from the bottom (y up). The texel
	/// (x, y) samples the shape at (x + 0.5, y + 0.5) - translate. Each texel looks only at the
	/// edges that can be its nearest, so the work follows the texels near each edge rather than
	/// texels times edges. A field that would take more than workBudget units (about one per
	/// distance measured) gives an empty array instead.
	[[nodiscard]] Array<float> GenerateSDF(const Shape& shape, int32 width, int32 height, double range, const Vec2& translate,
		uint64 workBudget = std::numeric_limits<uint64>::max());

	/// Three floats per texel (red, green, blue), laid out as GenerateSDF; empty as GenerateSDF.
	[[nodiscard]] Array<float> GenerateMSDF(const Shape& shape, int32 width, int32 height, double range, const Vec2& translate,
		uint64 workBudget = std::numeric_limits<uint64>::max());

	/// The budget of one glyph's field at a font size: several times what the glyphs of real fonts
	/// (CJK, icons, emoji outlines) take at that size, a fraction of a second. Past it lie only
	/// broken outlines: glyphs many times their em square, edges piled by the thousand.
	[[nodiscard]] uint64 FieldWorkBudget(int32 fontPixelSize) noexcept;

	namespace detail
	{
		/// The same fields with every edge measured from every texel: what the bounded search
		/// must reproduce to the bit.
		[[nodiscard]] Array<float> GenerateSDFExhaustive(const Shape& shape, int32 width, int32 height, double range, const Vec2& translate);

		[[nodiscard]] Array<float> GenerateMSDFExhaustive(const Shape& shape, int32 width, int32 height, double range, const Vec2& translate);
	}

	/// A distance value (0.5 on the edge) as a byte: clamp(trunc(v * 256), 0, 255).
	[[nodiscard]] uint8 DistanceByte(float value) noexcept;
}
