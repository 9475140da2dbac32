// Sphere3D: the bounding sphere a 3D mesh keeps for its vertices, stored in double and computed in
// single precision through BoundingSphere.
#pragma once

#include "base/Array.hpp"
#include "geometry/Vector3D.hpp"
#include "geometry/Vertex3D.hpp"

namespace qrv
{
	/// The single-precision sphere the computations run in.
	struct BoundingSphere
	{
		Float3 Center; ///< Centre.
		float Radius; ///< Radius.
	};

	/// A sphere by its centre and radius, as the bounding sphere a 3D mesh keeps for its vertices.
	struct Sphere3D
	{
		Vec3 center; ///< Centre.
		double r; ///< Radius.

		/// Two spheres are equal when centre and radius are.
		[[nodiscard]] friend constexpr bool operator ==(const Sphere3D& a, const Sphere3D& b) noexcept = default;

		/// A sphere that contains every position (not necessarily the smallest); no vertices give the
		/// all-zero sphere.
		///@{
		[[nodiscard]] static Sphere3D FromVertices(const Array<Vertex3D>& vertices) noexcept;
		[[nodiscard]] static Sphere3D FromVertices(const Vertex3D* vertices, size_t count) noexcept;
		///@}

		/// A sphere containing both: one of them when it contains the other (the first when they are
		/// equal), otherwise the sphere that touches both from outside.
		[[nodiscard]] static Sphere3D Merged(const Sphere3D& first, const Sphere3D& second) noexcept;
	};

	/// The sphere in single precision.
	[[nodiscard]] BoundingSphere ToDirectXSphere(const Sphere3D& sphere) noexcept;
	/// The sphere in double precision.
	[[nodiscard]] Sphere3D FromDirectXSphere(const BoundingSphere& sphere) noexcept;
}
