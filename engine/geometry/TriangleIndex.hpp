// TriangleIndex: one triangle of an index list, three 16-bit vertex numbers. Polygons, the shape
// factories and the 2D renderer share it, so a triangulation is handed over without conversion.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	/// One triangle of an index list: three 16-bit vertex numbers.
	struct TriangleIndex
	{
		uint16 i0; ///< First vertex.
		uint16 i1; ///< Second vertex.
		uint16 i2; ///< Third vertex.

		/// Two triangles are equal when their three indices are, in order.
		[[nodiscard]] friend constexpr bool operator==(const TriangleIndex&, const TriangleIndex&) noexcept = default;
	};

	static_assert(sizeof(TriangleIndex) == 6);
}
