// The operations that run on Boost.Geometry: buffers of line strings and polygons, the union of a
// polygon with a rectangle or another polygon, centroid, convex hull, simplification and
// densification. Each hands the points to the library in a fixed form, calls one algorithm with
// fixed strategies and turns the result back into a LineString or a Polygon under fixed rules: a
// buffer or union counts only when the library returns exactly one polygon.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <boost/geometry/geometries/linestring.hpp>
#include "geometry/Ellipse.hpp"
#include "geometry/FastSinCos.hpp"
#include "geometry/LineString.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Shape2D.hpp"
#include "geometry/Spline2D.hpp"
#include "geometry/Triangle.hpp"
#include "geometry/detail/PolygonImpl.hpp"

namespace qrv
{
	namespace
	{
		namespace bg = boost::geometry;
		namespace bs = boost::geometry::strategy::buffer;

		using detail::GBox;
		using detail::GMultiPolygon;
		using detail::GPolygon;
		using detail::GRing;
		using GLineString = bg::model::linestring<Vec2, Array>;

		// ---- Simplification -------------------------------------------------------------------------

		// Equal as the library compares coordinates: within its epsilon, scaled by their size.
		[[nodiscard]] bool NearlyEqual(const double a, const double b) noexcept
		{
			const double scale = std::max({ 1.0, std::abs(a), std::abs(b) });
			return (std::abs(a - b) <= (std::numeric_limits<double>::epsilon() * scale));
		}

		[[nodiscard]] Array<Vec2> SimplifyRun(const Array<Vec2>& run, const double maxDistance)
		{
			if ((run.size() <= 2) || (maxDistance < 0.0))
			{
				return run;
			}

			GLineString input{ run.begin(), run.end() };
			GLineString output;
			bg::simplify(input, output, maxDistance);

			if ((output.size() == 2) && NearlyEqual(output[0].x, output[1].x) && NearlyEqual(output[0].y, output[1].y))
			{
				output.pop_back();
			}

			return Array<Vec2>(output.begin(), output.end());
		}

		// The points closed by a repeat of the first one, unless they already end on it; whether one
		// was added.
		[[nodiscard]] bool CloseExplicitly(Array<Vec2>& points, const CloseRing closeRing)
		{
			if (closeRing && (points.front() != points.back()))
			{
				points.push_back(points.front());
				return true;
			}

			return false;
		}

		// ---- Buffer results -------------------------------------------------------------------------

		struct Rings
		{
			Array<Vec2> outer;

			Array<Array<Vec2>> holes;
		};

		// The rings of the library's result when it is exactly one polygon, the closing point of the
		// outer ring dropped if the library wrote one.
		[[nodiscard]] Optional<Rings> SingleResult(const GMultiPolygon& result)
		{
			if (result.size() != 1)
			{
				return none;
			}

			Rings rings;
			const GPolygon& polygon = result.front();
			rings.outer.assign(polygon.outer().begin(), polygon.outer().end());

			if ((3 <= rings.outer.size()) && (rings.outer.front() == rings.outer.back()))
			{
				rings.outer.pop_back();
			}

			for (const auto& inner : polygon.inners())
			{
				rings.holes.push_back(Array<Vec2>(inner.begin(), inner.end()));
			}

			return rings;
		}

		[[nodiscard]] Polygon LineStringBufferResult(const GMultiPolygon& result)
		{
			Optional<Rings> rings = SingleResult(result);

			if (not rings)
			{
				return{};
			}

			rings->outer.erase(std::unique(rings->outer.begin(), rings->outer.end()), rings->outer.end());
			return Polygon{ rings->outer, std::move(rings->holes), SkipValidation::No };
		}

		[[nodiscard]] Polygon PolygonBufferResult(const GMultiPolygon& result)
		{
			Optional<Rings> rings = SingleResult(result);

			if (not rings)
			{
				return{};
			}

			return Polygon::CorrectOne(rings->outer, rings->holes);
		}

		// ---- Line string buffers --------------------------------------------------------------------

		// The geometry a line string buffer works on: a closed ring of 3 or more points is wrapped
		// past its start (p0 ... pn-1, p0, p1) so that its first corner gets a join like the others.
		[[nodiscard]] GLineString BufferInput(const Array<Vec2>& points, const CloseRing closeRing, bool& wrapped)
		{
			GLineString input{ points.begin(), points.end() };
			wrapped = (closeRing && (3 <= points.size()));

			if (wrapped)
			{
				input.push_back(points[0]);
				input.push_back(points[1]);
			}

			return input;
		}

		[[nodiscard]] Polygon MiterBuffer(const Array<Vec2>& points, const CloseRing closeRing, const double distance)
		{
			if (points.empty())
			{
				return{};
			}

			bool wrapped = false;
			const GLineString input = BufferInput(points, closeRing, wrapped);
			GMultiPolygon result;
			bg::buffer(input, result, bs::distance_symmetric<double>{ distance }, bs::side_straight{},
				bs::join_miter{ 5.0 }, bs::end_flat{}, bs::point_square{});
			return LineStringBufferResult(result);
		}

		[[nodiscard]] Polygon RoundBuffer(const Array<Vec2>& points, const CloseRing closeRing, const double distance, const int32 quality)
		{
			if (points.empty())
			{
				return{};
			}

			bool wrapped = false;
			const GLineString input = BufferInput(points, closeRing, wrapped);
			const int32 q = std::max(quality, 0);
			const bs::distance_symmetric<double> distanceStrategy{ distance };
			const bs::join_round join{ static_cast<std::size_t>(q) };
			const bs::point_circle point{ static_cast<std::size_t>(std::max(q, 3)) };
			GMultiPolygon result;

			if (wrapped || (points.front() == points.back()))
			{
				bg::buffer(input, result, distanceStrategy, bs::side_straight{}, join, bs::end_flat{}, point);
			}
			else
			{
				bg::buffer(input, result, distanceStrategy, bs::side_straight{}, join, bs::end_round{ static_cast<std::size_t>(std::max(q, 4)) }, point);
			}

			return LineStringBufferResult(result);
		}

		// ---- Polygon buffers ------------------------------------------------------------------------

		// The polygon's own model already has the orientation the library wants (outer rings
		// clockwise on the y-down screen are counter-clockwise to it), so it goes in unreversed: a
		// positive distance grows it.
		template <class JoinStrategy>
		[[nodiscard]] Polygon BufferPolygon(const Polygon& polygon, const double distance, const JoinStrategy& join)
		{
			if (distance == 0.0)
			{
				return polygon;
			}

			if (polygon.isEmpty())
			{
				return{};
			}

			GMultiPolygon result;
			bg::buffer(polygon._detail().polygon, result, bs::distance_symmetric<double>{ distance }, bs::side_straight{},
				join, bs::end_round{ 4 }, bs::point_circle{ 3 });
			return PolygonBufferResult(result);
		}

		// ---- Triangle and quad buffers --------------------------------------------------------------

		// The library's input is the corners in reverse order followed by the first two of them again
		// (p2, p1, p0, p2, p1 for a triangle), in the model whose outer rings run the other way round
		// from GPolygon's: for corners clockwise on the screen, a positive distance grows the shape.
		// Corners given counter-clockwise are turned round first, so they grow the same way instead of
		// buffering an inside-out ring.
		using GReversedPolygon = bg::model::polygon<Vec2, true, false, Array, Array>;

		template <size_t N, class JoinStrategy>
		[[nodiscard]] Polygon BufferCorners(const Vec2 (&corners)[N], const double distance, const JoinStrategy& join)
		{
			Array<Vec2> ring(std::begin(corners), std::end(corners));

			if (not IsClockwise(ring))
			{
				std::reverse(ring.begin(), ring.end());
			}

			GReversedPolygon polygon;
			polygon.outer().assign(ring.rbegin(), ring.rend());
			polygon.outer().push_back(ring[N - 1]);
			polygon.outer().push_back(ring[N - 2]);

			GMultiPolygon result;
			bg::buffer(polygon, result, bs::distance_symmetric<double>{ distance }, bs::side_straight{},
				join, bs::end_round{ 4 }, bs::point_circle{ 3 });
			Optional<Rings> rings = SingleResult(result);

			if (not rings)
			{
				return{};
			}

			return Polygon{ rings->outer, {}, SkipValidation::No };
		}

		// ---- Ellipse outline ------------------------------------------------------------------------

		[[nodiscard]] Array<TriangleIndex> Fan(const size_t n)
		{
			Array<TriangleIndex> indices;
			indices.reserve((n < 3) ? 0 : (n - 2));

			for (size_t j = 2; j < n; ++j)
			{
				indices.push_back(TriangleIndex{ 0, static_cast<uint16>(j - 1), static_cast<uint16>(j) });
			}

			return indices;
		}

		// 16-bit triangle indices address at most this many vertices.
		constexpr size_t MaxVertices = 65536;
	}

	// ---- LineString ---------------------------------------------------------------------------------

	LineString LineString::simplified(const double maxDistance, const CloseRing closeRing) const
	{
		if (m_points.size() < 2)
		{
			return *this;
		}

		Array<Vec2> run = m_points;
		const bool closed = CloseExplicitly(run, closeRing);
		Array<Vec2> result = SimplifyRun(run, maxDistance);

		if (closed && (not result.empty()))
		{
			result.pop_back();
		}

		return LineString{ std::move(result) };
	}

	LineString LineString::densified(const double maxDistance, const CloseRing closeRing) const
	{
		if (m_points.size() < 2)
		{
			return *this;
		}

		// The library tests only for a distance <= 0; a NaN would pass that test and then be divided
		// into every segment's length.
		if (not (maxDistance > 0.0))
		{
			BOOST_THROW_EXCEPTION(bg::invalid_input_exception());
		}

		Array<Vec2> run = m_points;
		const bool closed = CloseExplicitly(run, closeRing);
		GLineString input{ run.begin(), run.end() };
		GLineString output;
		bg::densify(input, output, maxDistance);

		if (closed && (not output.empty()))
		{
			output.pop_back();
		}

		return LineString{ Array<Vec2>(output.begin(), output.end()) };
	}

	Polygon LineString::calculateBuffer(const double distance, int32) const
	{
		return MiterBuffer(m_points, CloseRing::No, distance);
	}

	Polygon LineString::calculateBufferClosed(const double distance, int32) const
	{
		return MiterBuffer(m_points, CloseRing::Yes, distance);
	}

	Polygon LineString::calculateRoundBuffer(const double distance, const int32 quality) const
	{
		return RoundBuffer(m_points, CloseRing::No, distance, quality);
	}

	Polygon LineString::calculateRoundBufferClosed(const double distance, const int32 quality) const
	{
		return RoundBuffer(m_points, CloseRing::Yes, distance, quality);
	}

	// ---- Spline2D -----------------------------------------------------------------------------------

	Polygon Spline2D::calculateRoundBuffer(const double distance, const int32 quality, const int32 bufferQuality) const
	{
		LineString points = asLineString(quality);

		if (not isRing())
		{
			return points.calculateRoundBuffer(distance, bufferQuality);
		}

		if (points.isEmpty())
		{
			return{};
		}

		points.pop_front();
		return points.calculateRoundBufferClosed(distance, bufferQuality);
	}

	// ---- Polygon ------------------------------------------------------------------------------------

	Polygon Polygon::calculateBuffer(const double distance) const
	{
		return BufferPolygon(*this, distance, bs::join_miter{ 5.0 });
	}

	Polygon Polygon::calculateRoundBuffer(const double distance) const
	{
		return BufferPolygon(*this, distance, bs::join_round{ 4 });
	}

	bool Polygon::append(const RectF& rect)
	{
		const GBox box{ Vec2{ rect.x, rect.y }, Vec2{ (rect.x + rect.w), (rect.y + rect.h) } };
		GPolygon other;
		bg::convert(box, other);
		bg::correct(other);

		GMultiPolygon result;
		bg::union_(_detail().polygon, other, result);
		Optional<Rings> rings = SingleResult(result);

		if (not rings)
		{
			return false;
		}

		// More vertices than 16-bit indices address give the empty polygon, which is no union.
		Polygon united{ rings->outer, std::move(rings->holes), SkipValidation::Yes };

		if (united.isEmpty())
		{
			return false;
		}

		swap(united);
		return true;
	}

	bool Polygon::append(const Polygon& other)
	{
		GMultiPolygon result;
		bg::union_(_detail().polygon, other._detail().polygon, result);
		Optional<Rings> rings = SingleResult(result);

		if (not rings)
		{
			return false;
		}

		Polygon united{ rings->outer, std::move(rings->holes), SkipValidation::Yes };

		if (united.isEmpty())
		{
			return false;
		}

		swap(united);
		return true;
	}

	Vec2 Polygon::centroid() const
	{
		if (isEmpty())
		{
			return Vec2{ 0, 0 };
		}

		Vec2 result{ 0, 0 };

		try
		{
			bg::centroid(_detail().polygon, result);
		}
		catch (const bg::centroid_exception&)
		{
			return Vec2{ 0, 0 };
		}

		return result;
	}

	Polygon Polygon::computeConvexHull() const
	{
		if (isEmpty())
		{
			return{};
		}

		GRing hull;
		bg::convex_hull(_detail().polygon, hull);
		return Polygon{ Array<Vec2>(hull.begin(), hull.end()), {}, SkipValidation::No };
	}

	Polygon Polygon::simplified(const double maxDistance) const
	{
		if (maxDistance <= 0.0)
		{
			return *this;
		}

		if (isEmpty())
		{
			return{};
		}

		const auto simplifyRing = [maxDistance](const Array<Vec2>& ring)
		{
			Array<Vec2> run = ring;
			run.push_back(ring.front());
			Array<Vec2> result = SimplifyRun(run, maxDistance);

			// A ring reduced to 3 points or fewer keeps its closing point, and so fails validation.
			if (4 <= result.size())
			{
				result.pop_back();
			}

			return result;
		};

		Array<Array<Vec2>> holes;

		for (const auto& hole : inners())
		{
			holes.push_back(simplifyRing(hole));
		}

		return Polygon{ simplifyRing(outer()), std::move(holes), SkipValidation::No };
	}

	// ---- Triangle and Quad --------------------------------------------------------------------------

	Polygon Triangle::calculateBuffer(const double distance) const
	{
		const Vec2 corners[3] = { p0, p1, p2 };
		return (distance == 0.0) ? asPolygon() : BufferCorners(corners, distance, bs::join_miter{ 65536.0 });
	}

	Polygon Triangle::calculateRoundBuffer(const double distance) const
	{
		const Vec2 corners[3] = { p0, p1, p2 };
		return (distance == 0.0) ? asPolygon() : BufferCorners(corners, distance, bs::join_round{ 4 });
	}

	Polygon Quad::calculateBuffer(const double distance) const
	{
		const Vec2 corners[4] = { p0, p1, p2, p3 };
		return (distance == 0.0) ? asPolygon() : BufferCorners(corners, distance, bs::join_miter{ 65536.0 });
	}

	Polygon Quad::calculateRoundBuffer(const double distance) const
	{
		const Vec2 corners[4] = { p0, p1, p2, p3 };
		return (distance == 0.0) ? asPolygon() : BufferCorners(corners, distance, bs::join_round{ 4 });
	}

	// ---- Shapes as polygons -------------------------------------------------------------------------

	Polygon Ellipse::asPolygon(const uint32 quality) const
	{
		if ((a == 0.0) || (b == 0.0))
		{
			return{};
		}

		const size_t n = std::max<size_t>(quality, 3);

		if (MaxVertices < n)
		{
			return{};
		}

		const double step = (2.0 * std::numbers::pi / static_cast<double>(n));
		Array<Vec2> points(n);
		double minX = x;
		double maxX = x;
		double maxY = y;

		for (size_t i = 0; i < n; ++i)
		{
			double theta = (static_cast<double>(i) * step);

			// To the nearest whole turn, half a turn rounding away from zero: pi itself becomes -pi.
			theta -= (std::round(theta / (2.0 * std::numbers::pi)) * (2.0 * std::numbers::pi));

			const Float2 sc = FastSinCos(static_cast<float>(theta));
			points[i] = Vec2{ (x + sc.y * a), (y + sc.x * b) };
			minX = std::min(minX, points[i].x);
			maxX = std::max(maxX, points[i].x);
			maxY = std::max(maxY, points[i].y);
		}

		const RectF bounds{ minX, (y - b), (maxX - minX), (maxY - (y - b)) };
		return Polygon{ points, Fan(n), bounds, SkipValidation::Yes };
	}

	Polygon Shape2D::asPolygon() const
	{
		return Polygon{ *this };
	}
}
