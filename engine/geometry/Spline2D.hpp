// Spline2D: a smooth curve through a list of points, open or closed into a ring.
//
// The points are turned once, at construction, into cubic Bezier segments of a Catmull-Rom spline
// with adjustable tension. Every query works on one segment at a time, addressed by its index below
// size() and a parameter t in [0, 1]; an index out of range throws std::out_of_range.
#pragma once
#include "base/Array.hpp"
#include "geometry/LineStyle.hpp"
#include "geometry/Palette.hpp"
#include "geometry/Vector2D.hpp"

namespace qrv
{
	struct RectF;
	class LineString;
	class Polygon;

	/// One cubic Bezier segment, per axis: start, two inner control points, end.
	struct SplineSegment
	{
		/// The x and y of the start (0), the two inner control points (1, 2) and the end (3).
		///@{
		double x0, x1, x2, x3;
		double y0, y1, y2, y3;
		///@}

		/// Two segments are equal when all eight values are.
		[[nodiscard]] friend constexpr bool operator==(const SplineSegment&, const SplineSegment&) noexcept = default;
	};

	/// A smooth curve through a list of points, open or closed into a ring, made of cubic Bezier segments.
	class Spline2D
	{
	public:

		/// Makes an empty spline.
		Spline2D() = default;

		/// An open spline through the points.
		explicit Spline2D(const Array<Vec2>& points, double tension = 0.0);

		/// A spline through the points, closed into a ring when asked; tension is clamped to [-1, 1]:
		/// 0 is the uniform Catmull-Rom spline, 1 straight segments.
		Spline2D(const Array<Vec2>& points, bool closeRing, double tension = 0.0);

		/// An open spline through the line string's points.
		explicit Spline2D(const LineString& points, double tension = 0.0);

		/// A spline through the line string's points, closed into a ring when asked.
		Spline2D(const LineString& points, bool closeRing, double tension = 0.0);

		/// Swaps the contents of two splines.
		void swap(Spline2D& other) noexcept;

		// ---- State --------------------------------------------------------------------------------------

		/// The number of segments.
		[[nodiscard]] size_t size() const noexcept { return m_count; }

		/// Whether the spline has no segments.
		[[nodiscard]] bool isEmpty() const noexcept { return (m_count == 0); }

		/// Whether the spline is closed into a ring.
		[[nodiscard]] bool isRing() const noexcept { return ((m_count != 0) && m_closed); }

		/// True when the spline has segments.
		[[nodiscard]] explicit operator bool() const noexcept { return (m_count != 0); }

		/// Removes every segment.
		void clear() noexcept;

		/// The segment i in use, as stored; throws std::out_of_range for an index at or past size().
		[[nodiscard]] const SplineSegment& segment(size_t i) const;

		// ---- Per segment --------------------------------------------------------------------------------

		/// The position on segment i at t in [0, 1].
		[[nodiscard]] Vec2 position(size_t i, double t) const;

		/// The first derivative on segment i at t.
		[[nodiscard]] Vec2 velocity(size_t i, double t) const;

		/// The second derivative on segment i at t.
		[[nodiscard]] Vec2 acceleration(size_t i, double t) const;

		/// The curvature |v x a| / |v|^3 on segment i at t; exactly 1e10 where the velocity is zero.
		[[nodiscard]] double curvature(size_t i, double t) const;

		/// The arc length of segment i, by adaptive subdivision until the control polygon and the chord differ by at
		/// most maxError; a maxError that is not positive (or NaN) asks for 1e-6.
		[[nodiscard]] double length(size_t i, double maxError = 0.01) const;

		/// The arc length of segment i between t0 and t1.
		[[nodiscard]] double length(size_t i, double t0, double t1, double maxError = 0.01) const;

		/// The exact bounding rectangle of the segment.
		[[nodiscard]] RectF boundingRect(size_t i) const;

		/// The rectangle of the four control points: encloses the segment, may be larger.
		[[nodiscard]] RectF fastBoundingRect(size_t i) const;

		// ---- Whole curve --------------------------------------------------------------------------------

		/// The whole curve as a line string: quality (at least 2) samples per segment and the end point, so size() * quality + 1 points; a
		/// ring's last point repeats its first.
		[[nodiscard]] LineString asLineString(int32 quality = 24) const;

		// Completed with Polygon.
		/// The polygon covering everything within the distance of the curve, sampled with quality per segment and bufferQuality for the round parts.
		[[nodiscard]] Polygon calculateRoundBuffer(double distance, int32 quality = 24, int32 bufferQuality = 24) const;

		/// Draws the curve, one pixel thick unless a thickness is given, or with the line style; quality samples per segment.
		///@{
		const Spline2D& draw(const ColorF& color = Palette::White, int32 quality = 24) const;

		const Spline2D& draw(double thickness, const ColorF& color = Palette::White, int32 quality = 24) const;

		const Spline2D& draw(const LineStyle& style, double thickness, const ColorF& color = Palette::White, int32 quality = 24) const;
		///@}

	private:

		Array<SplineSegment> m_segments;

		// Index in m_segments of the first segment in use: 1 for a ring, whose first and last
		// segments are spare.
		size_t m_offset = 0;

		size_t m_count = 0;

		bool m_closed = false;

		[[nodiscard]] const SplineSegment& checked(size_t i, const char* message) const;
	};
}
