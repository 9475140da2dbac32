// The inside of a Polygon and the Boost.Geometry model it runs on. Include from .cpp files only:
// it brings in Boost.Geometry.
#pragma once
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/register/point.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/geometries/box.hpp>
#include "base/Array.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/RectF.hpp"
#include "geometry/TriangleIndex.hpp"
#include "geometry/Vector2D.hpp"

BOOST_GEOMETRY_REGISTER_POINT_2D(qrv::Vec2, double, boost::geometry::cs::cartesian, x, y)

namespace qrv::detail
{
	// Clockwise flag false and closed flag false over y-down points: an outer ring that runs
	// clockwise on screen is counter-clockwise in Boost's y-up sense, which is what this model wants.
	// The rings derive from Array<Vec2>, so they are handed out as such.
	using GPolygon = boost::geometry::model::polygon<Vec2, false, false, Array, Array>;
	using GRing = GPolygon::ring_type;
	using GMultiPolygon = boost::geometry::model::multi_polygon<GPolygon, Array>;
	using GBox = boost::geometry::model::box<Vec2>;

	struct PolygonImpl
	{
		// outer() is the outer ring, inners() the holes as the model's inner rings.
		GPolygon polygon;

		// The same holes again, in the same order, as plain rings: what Polygon::inners() returns.
		Array<Array<Vec2>> holes;

		Array<Float2> vertices;

		Array<TriangleIndex> indices;

		RectF boundingRect{ 0, 0, 0, 0 };
	};

	[[nodiscard]] GPolygon MakeGPolygon(const Vec2* outer, size_t size, const Array<Array<Vec2>>& holes);

	[[nodiscard]] PolygonValidityFailure ValidateGPolygon(const GPolygon& polygon);
}
