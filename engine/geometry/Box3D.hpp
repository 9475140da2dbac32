// Box3D: the axis-aligned bounding box a 3D mesh keeps for its vertices, stored in double and
// computed in single precision through BoundingBox. It spans center +- size / 2 on each axis.
#pragma once

#include "base/Array.hpp"
#include "geometry/Vector3D.hpp"
#include "geometry/Vertex3D.hpp"

namespace qrv
{
	/// The single-precision box the computations run in: extents are half sizes.
	struct BoundingBox
	{
		Float3 Center; ///< Centre.
		Float3 Extents; ///< Half sizes along each axis.
	};

	/// An axis-aligned box by its centre and size, as the bounding box a 3D mesh keeps for its vertices.
	struct Box3D
	{
		Vec3 center; ///< Centre.
		Vec3 size; ///< Full size along each axis; the box spans center +- size / 2.

		/// Two boxes are equal when centre and size are.
		[[nodiscard]] friend constexpr bool operator ==(const Box3D& a, const Box3D& b) noexcept = default;

		/// The box of the positions; no vertices give the all-zero box.
		///@{
		[[nodiscard]] static Box3D FromVertices(const Array<Vertex3D>& vertices) noexcept;
		[[nodiscard]] static Box3D FromVertices(const Vertex3D* vertices, size_t count) noexcept;
		///@}

		/// The smallest box containing both.
		[[nodiscard]] static Box3D Merged(const Box3D& first, const Box3D& second) noexcept;
	};

	/// The box in single precision, with half sizes as extents.
	[[nodiscard]] BoundingBox ToDirectXBox(const Box3D& box) noexcept;
	/// The box in double precision, from a single-precision box.
	[[nodiscard]] Box3D FromDirectXBox(const BoundingBox& box) noexcept;
}
