// LineString simplification and densification, over Boost.Geometry.
#include "geometry/LineString.hpp"
#include <algorithm>
#include <cmath>
#include <limits>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/register/point.hpp>

BOOST_GEOMETRY_REGISTER_POINT_2D(qrv::Vec2, double, boost::geometry::cs::cartesian, x, y)

namespace qrv
{
	namespace
	{
		namespace bg = boost::geometry;

		using GLineString = bg::model::linestring<Vec2, Array>;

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

		// The points as a ring closed by a repeat of its first point; whether one was added.
		[[nodiscard]] bool CloseExplicitly(Array<Vec2>& points, const CloseRing closeRing)
		{
			if (closeRing && (points.front() != points.back()))
			{
				points.push_back(points.front());
				return true;
			}

			return false;
		}
	}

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

		// The library tests only for a distance <= 0; a NaN would pass it and then be divided into
		// every segment's length.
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
}
