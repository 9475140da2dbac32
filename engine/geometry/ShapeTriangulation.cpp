/*
 * Turns rectangles, triangles, quads, circles, pies, arcs and rounded rectangles into an outer
 * ring, 16-bit triangle indices into that ring, and a bounding rectangle. The points are placed
 * first, then joined by a fan, a strip or a fixed index pattern, and the ring is measured unless
 * the source shape already gives its bounds. Shapes rejected as degenerate come back as an empty
 * result, so callers must accept one with no triangles. RoundedRectRing stands apart: it yields
 * only a ring, after shrinking the corner radii to fit.
 */
#include "geometry/ShapeTriangulation.hpp"
#include <algorithm>
#include <cmath>
#include <numbers>
#include "geometry/Circle.hpp"
#include "geometry/FastSinCos.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/ShapeQuality.hpp"
#include "geometry/Triangle.hpp"
#include "geometry/detail/FloatNarrowing.hpp"

namespace qrv::detail
{
	namespace
	{
		// 16-bit triangle indices address at most this many vertices.
		constexpr size_t MaxVertexCount = 65536;

		// Needs at least one point, since front() is read before the loop. Seeding from that point
		// instead of zero keeps the bounds right when all coordinates are negative.
		[[nodiscard]] RectF BoundsOf(const Array<Vec2>& points) noexcept
		{
			double left = points.front().x;
			double top = points.front().y;
			double right = left;
			double bottom = top;

			for (const Vec2& p : points)
			{
				left = std::min(left, p.x);
				top = std::min(top, p.y);
				right = std::max(right, p.x);
				bottom = std::max(bottom, p.y);
			}

			return{ left, top, (right - left), (bottom - top) };
		}

		// Values must stay below 65536; the cast would silently wrap 65536 to 0.
		[[nodiscard]] TriangleIndex MakeTriangle(const size_t a, const size_t b, const size_t c) noexcept
		{
			return{ static_cast<uint16>(a), static_cast<uint16>(b), static_cast<uint16>(c) };
		}

		// Triangles (0, k - 1, k) for k = 2 .. count - 1.
		[[nodiscard]] Array<TriangleIndex> FanIndices(const size_t count)
		{
			Array<TriangleIndex> indices;

			// Also protects the unsigned count - 2 below, which would wrap to a huge reserve for 0
			// or 1.
			if (count < 3)
			{
				return indices;
			}

			indices.reserve(count - 2);

			for (size_t k = 2; k < count; ++k)
			{
				indices.push_back(MakeTriangle(0, (k - 1), k));
			}

			return indices;
		}

		// The two quad triangles (0, 1, 3) and (3, 1, 2) over four corners.
		[[nodiscard]] ShapeTriangulation FourCorners(const Vec2& c0, const Vec2& c1, const Vec2& c2, const Vec2& c3)
		{
			ShapeTriangulation result;
			result.outer = { c0, c1, c2, c3 };
			result.indices = { MakeTriangle(0, 1, 3), MakeTriangle(3, 1, 2) };
			result.boundingRect = BoundsOf(result.outer);
			return result;
		}

		// The sweep clamped to one turn, the ArcQuality point count for the circle's radius scaled by
		// the quality, the first angle and the step. A negative sweep covers the same slice as a
		// positive one from startAngle + angle, so the walk always runs clockwise.
		struct ArcSteps
		{
			size_t count;
			float start;
			float step;
		};

		[[nodiscard]] ArcSteps ArcStepsOf(const Circle& circle, const double startAngle, const double angle, const uint32 quality) noexcept
		{
			constexpr float TwoPi = 6.2831855f;
			const float sweep = std::clamp(static_cast<float>(angle), -TwoPi, TwoPi);
			const float scaledRadius = (static_cast<float>(circle.r) * (static_cast<float>(std::max(quality, 3u)) / 24.0f));
			const size_t count = ArcQuality(scaledRadius, sweep);
			// With startAngle = 2 and angle = -0.5, the start becomes 1.5 and the walk runs up to
			// 2.
			const float start = (static_cast<float>(startAngle) + ((sweep < 0.0f) ? sweep : 0.0f));
			// Both ends of the sweep get a point, so five points make four steps. The division
			// relies on ArcQuality returning at least 2.
			const float step = (std::abs(sweep) / static_cast<float>(count - 1));
			return{ count, start, step };
		}

		[[nodiscard]] Vec2 OnCircle(const Vec2& center, const double radius, const float angle) noexcept
		{
			// The sine moves x and the cosine is subtracted from y, as in RoundedRectRing, so
			// angle 0 points up and growing angles turn clockwise with y pointing down.
			const Float2 sc = FastSinCos(angle);
			return{ (center.x + static_cast<double>(sc.x) * radius), (center.y - static_cast<double>(sc.y) * radius) };
		}
	}

	ShapeTriangulation TriangulateRect(const Rect& rect)
	{
		if ((rect.w <= 0) || (rect.h <= 0))
		{
			return{};
		}

		const Quad corners{ rect };
		ShapeTriangulation result = FourCorners(corners.p0, corners.p1, corners.p2, corners.p3);
		result.boundingRect = RectF{ rect };
		return result;
	}

	ShapeTriangulation TriangulateRect(const RectF& rect)
	{
		if ((rect.w <= 0.0) || (rect.h <= 0.0))
		{
			return{};
		}

		ShapeTriangulation result = FourCorners(rect.tl(), rect.tr(), rect.br(), rect.bl());
		// Replaces the bounds FourCorners measured, since a width recomputed as right minus left
		// can round away from rect.w.
		result.boundingRect = rect;
		return result;
	}

	ShapeTriangulation TriangulateTriangle(const Triangle& triangle)
	{
		ShapeTriangulation result;
		result.outer = { triangle.p0, triangle.p1, triangle.p2 };
		result.indices = { MakeTriangle(0, 1, 2) };
		result.boundingRect = triangle.boundingRect();
		return result;
	}

	ShapeTriangulation TriangulateQuad(const Quad& quad)
	{
		return FourCorners(quad.p0, quad.p1, quad.p2, quad.p3);
	}

	ShapeTriangulation TriangulateCircle(const Circle& circle, const uint32 quality)
	{
		const size_t count = std::max<size_t>(quality, 3);

		// A count of exactly 65536 still passes, as its last index is 65535.
		if ((circle.r == 0.0) || (MaxVertexCount < count))
		{
			return{};
		}

		ShapeTriangulation result;
		result.outer.reserve(count);
		// Divides by count, not count - 1, because the ring closes by itself: a quality of 4 gives
		// quarter-turn steps and no repeated first point.
		const double step = ((2.0 * std::numbers::pi) / static_cast<double>(count));

		for (size_t i = 0; i < count; ++i)
		{
			const Float2 sc = FastSinCos(static_cast<double>(i) * step);
			result.outer.push_back(Vec2{ (circle.x + static_cast<double>(sc.x) * circle.r), (circle.y - static_cast<double>(sc.y) * circle.r) });
		}

		result.indices = FanIndices(count);
		result.boundingRect = BoundsOf(result.outer);
		return result;
	}

	ShapeTriangulation TriangulateCirclePie(const Circle& circle, const double startAngle, const double angle, const uint32 quality)
	{
		if ((circle.r == 0.0) || (angle == 0.0))
		{
			return{};
		}

		const ArcSteps steps = ArcStepsOf(circle, startAngle, angle, quality);

		ShapeTriangulation result;
		result.outer.reserve(steps.count + 1);
		// The centre must go in first, because FanIndices pivots on vertex 0. Five arc points then
		// give six vertices and four triangles.
		result.outer.push_back(circle.center);

		for (size_t k = 0; k < steps.count; ++k)
		{
			result.outer.push_back(OnCircle(circle.center, circle.r, (steps.start + static_cast<float>(k) * steps.step)));
		}

		result.indices = FanIndices(result.outer.size());
		result.boundingRect = BoundsOf(result.outer);
		return result;
	}

	ShapeTriangulation TriangulateCircleArc(const Circle& circle, const double startAngle, const double angle,
		const double innerThickness, const double outerThickness, const uint32 quality)
	{
		if ((circle.r == 0.0) || (angle == 0.0))
		{
			return{};
		}

		const ArcSteps steps = ArcStepsOf(circle, startAngle, angle, quality);
		const size_t n = steps.count;
		const double innerRadius = (circle.r - innerThickness);
		// Works out as r + outerThickness: r = 10 with thicknesses 2 and 3 gives radii 8 and 13.
		const double outerRadius = (innerRadius + (innerThickness + outerThickness));

		// The outer edge forwards, then the inner edge backwards, so the ring stays clockwise.
		ShapeTriangulation result;
		result.outer.resize(n * 2);

		for (size_t k = 0; k < n; ++k)
		{
			const float t = (steps.start + static_cast<float>(k) * steps.step);
			result.outer[k] = OnCircle(circle.center, outerRadius, t);
			// Index k and its mirror n * 2 - 1 - k share an angle. For n = 3 the outer points are
			// 0, 1, 2 and the matching inner ones 5, 4, 3, so the first strip cell is (0, 1, 5)
			// and (5, 1, 4).
			result.outer[n * 2 - 1 - k] = OnCircle(circle.center, innerRadius, t);
		}

		result.indices.reserve((n - 1) * 2);

		for (size_t k = 0; k < (n - 1); ++k)
		{
			result.indices.push_back(MakeTriangle(k, (k + 1), (n * 2 - 1 - k)));
			result.indices.push_back(MakeTriangle((n * 2 - 1 - k), (k + 1), (n * 2 - 2 - k)));
		}

		result.boundingRect = BoundsOf(result.outer);
		return result;
	}

	ShapeTriangulation TriangulateRoundRect(const RoundRect& roundRect, const uint32 quality)
	{
		ShapeTriangulation result;
		result.outer = roundRect.outerRing(quality);

		if (result.outer.empty())
		{
			return{};
		}

		result.indices = FanIndices(result.outer.size());
		result.boundingRect = RectF{ roundRect.x, roundRect.y, roundRect.w, roundRect.h };
		return result;
	}

	Array<Vec2> RoundedRectRing(const RectF& rect, double tl, double tr, double br, double bl)
	{
		tl = std::max(tl, 0.0);
		tr = std::max(tr, 0.0);
		br = std::max(br, 0.0);
		bl = std::max(bl, 0.0);

		// One common factor wherever a side is too short for its two corners, rescaling after each. A
		// side whose corners are both square has nothing to shrink (and 0 / 0 would poison the rest).
		const auto shrinkAll = [&](const double sum, const double length)
		{
			if ((0.0 < sum) && (length < sum))
			{
				const double factor = (length / sum);
				tl *= factor;
				tr *= factor;
				br *= factor;
				bl *= factor;
			}
		};

		// Scaling all four radii keeps their proportions, and later calls only reduce them, so a
		// side already fitted stays fitted. For a 10 by 10 rectangle with radii of 10, the first
		// call halves them to 5 and the rest change nothing.
		shrinkAll((tl + tr), rect.w);
		shrinkAll((tr + br), rect.h);
		shrinkAll((br + bl), rect.w);
		shrinkAll((tl + bl), rect.h);

		struct Corner
		{
			double radius;
			Vec2 center;
			Vec2 corner;
			double startAngle;
		};

		const double x = rect.x;
		const double y = rect.y;
		const double w = rect.w;
		const double h = rect.h;
		const Corner corners[4] = {
			{ tl, Vec2{ (x + tl), (y + tl) }, rect.tl(), (std::numbers::pi * 1.5) },
			{ tr, Vec2{ (x + w - tr), (y + tr) }, rect.tr(), 0.0 },
			{ br, Vec2{ (x + w - br), (y + h - br) }, rect.br(), (std::numbers::pi * 0.5) },
			{ bl, Vec2{ (x + bl), (y + h - bl) }, rect.bl(), std::numbers::pi },
		};

		const double scale = static_cast<double>(CurrentQualityScale());

		Array<Vec2> points;

		for (const Corner& corner : corners)
		{
			if (corner.radius == 0.0)
			{
				points.push_back(corner.corner);
				continue;
			}

			const size_t n = CornerQuality(scale * corner.radius);
			// The quarter turn includes both ends, so CornerQuality must return at least 2.
			const double step = ((std::numbers::pi / 2.0) / static_cast<double>(n - 1));

			for (size_t k = 0; k < n; ++k)
			{
				const double t = (corner.startAngle + static_cast<double>(k) * step);
				points.push_back(Vec2{ (corner.center.x + std::sin(t) * corner.radius), (corner.center.y - std::cos(t) * corner.radius) });
			}
		}

		// Neighbouring corners that meet repeat their shared point; keep it once.
		constexpr double MinDistanceSq = 0.001;
		Array<Vec2> ring;
		ring.reserve(points.size());

		for (const Vec2& p : points)
		{
			// Compares with the last point kept, not the last one seen, so a run of tiny steps
			// cannot be dropped whole. The limit is squared, about 0.03 units of distance.
			if (ring.empty() || (MinDistanceSq <= ring.back().distanceFromSq(p)))
			{
				ring.push_back(p);
			}
		}

		// The ring closes implicitly, so a last point on top of the first goes too. Requiring four
		// points leaves at least three, enough for a triangle.
		if ((4 <= ring.size()) && (ring.front().distanceFromSq(ring.back()) < MinDistanceSq))
		{
			ring.pop_back();
		}

		return ring;
	}
}
