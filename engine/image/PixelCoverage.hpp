// PixelCoverage: which pixels of a W x H image a line, line string or polygon covers, as a sorted
// list of distinct indices y x W + x. The paint members of the shapes blend their colour into each
// listed pixel exactly once, however many strokes, caps and edges overlap there.
//
// The rules are those of 8-connected integer raster drawing: Bresenham lines clipped to the image,
// thick lines as a filled quadrilateral with round caps, convex polygons by two edge chains in
// 16.16 fixed point, and polygons with holes by an even-odd scan-line fill. Point coordinates are
// taken into [-32768, 32767] (the range 16.16 fixed point holds) and thicknesses up to 65536.
#pragma once

#include "base/Array.hpp"
#include "base/Common.hpp"
#include "geometry/Point.hpp"

namespace qrv
{
	/// Which pixels of a width x height image a line, line string or polygon covers, as sorted indices y * width + x.
	namespace PixelCoverage
	{
		/// The segment p0-p1 `thickness` pixels wide with round caps; 1 or less is the thin line.
		[[nodiscard]] Array<uint32> Line(const Point& p0, const Point& p1, int32 width, int32 height, int32 thickness);

		/// Every segment as Line, each vertex with a round cap; `closed` joins the last point to the first.
		[[nodiscard]] Array<uint32> LineString(const Array<Point>& points, int32 width, int32 height, int32 thickness, bool closed);

		/// The convex polygon of the points (triangles and quads), outline included.
		[[nodiscard]] Array<uint32> ConvexPolygon(const Array<Point>& points, int32 width, int32 height);

		/// The outer ring (first) with its holes, filled even-odd, every ring's outline included.
		[[nodiscard]] Array<uint32> Polygon(const Array<Array<Point>>& rings, int32 width, int32 height);
	}
}
