// The piece of a closed outline between two distances measured along its perimeter: the walk
// behind the outline(distanceFromOrigin, length) members of the closed shapes and polygons.
#pragma once
#include "base/Array.hpp"
#include "base/Common.hpp"
#include "geometry/Vector2D.hpp"

namespace qrv
{
	/// The piece of the closed ring through the `count` points and back to the first. The piece starts
	/// `distanceFromOrigin` along the perimeter from points[0] (taken modulo the perimeter, so a
	/// negative distance counts back from the end) and runs `length` forwards; a negative length ends
	/// the piece at `distanceFromOrigin` instead. It passes every corner between its ends, and a length
	/// of at least the perimeter gives the whole ring back to the start. A piece that starts exactly on
	/// a corner lists that corner twice. A ring without perimeter gives no points.
	[[nodiscard]] Array<Vec2> OutlinePiece(const Vec2* points, size_t count, double distanceFromOrigin, double length);
}
