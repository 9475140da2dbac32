// Triangles a program or a script builds name their vertices by number, unchecked when they are
// made; every draw that reads a shape's vertices through them checks the numbers first and leaves
// out a triangle that names a vertex the shape does not have.
#pragma once
#include <cstddef>
#include "geometry/TriangleIndex.hpp"

namespace qrv::detail
{
	/// Whether all three vertices of the triangle are among the first `vertexCount`.
	[[nodiscard]] constexpr bool NamesVerticesWithin(const TriangleIndex& triangle, const size_t vertexCount) noexcept
	{
		return (triangle.i0 < vertexCount) && (triangle.i1 < vertexCount) && (triangle.i2 < vertexCount);
	}
}
