// FastSinCos: a single-precision sine and cosine for placing outline vertices.
//
// Circles, rounded corners, holes and the shape factories place thousands of vertices a frame; a
// short polynomial in float is plenty for positions on screen and gives the same vertices on every
// platform, which the library functions do not promise.
#pragma once
#include "geometry/Vector2D.hpp"

namespace qrv
{
	/// The (sine, cosine) of a double angle, by a short polynomial in float; the range reduction runs in double.
	[[nodiscard]] Float2 FastSinCos(double angle) noexcept;

	/// The (sine, cosine) of a float angle; the range reduction runs in float as well.
	[[nodiscard]] Float2 FastSinCos(float angle) noexcept;
}
