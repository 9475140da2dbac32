// Ear clipping with hole bridging: the triangulation behind Polygon.
//
// The rings are joined into one by a bridge from each hole's leftmost point to a point of the outer
// ring (or of an earlier hole) that it can see, then ears are cut off the joined ring. Either
// orientation of the outer ring is accepted; the holes are walked opposite to it. Degenerate
// corners (collinear points, repeated points, zero-width spikes) are dropped without a triangle.
#pragma once
#include "base/Array.hpp"
#include "geometry/TriangleIndex.hpp"
#include "geometry/Vector2D.hpp"

namespace qrv::detail
{
	// Indices number the outer points first, then each hole's points in order. Every triangle runs
	// clockwise on screen. No triangles for an outer ring of fewer than 3 points or for more than
	// 65,536 points in total. A hole that no bridge reaches is left out.
	[[nodiscard]] Array<TriangleIndex> TriangulateRings(const Array<Vec2>& outer, const Array<Array<Vec2>>& holes);
}
