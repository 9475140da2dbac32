// Bounding boxes of vertex positions, computed in single precision.
#include <algorithm>

#include "geometry/Box3D.hpp"

namespace qrv
{
	namespace
	{
		// The running value must come first: std::min then ignores a NaN in b but keeps one in a.
		[[nodiscard]] Float3 Min3(const Float3& a, const Float3& b) noexcept { return{ std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z) }; }
		[[nodiscard]] Float3 Max3(const Float3& a, const Float3& b) noexcept { return{ std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z) }; }

		[[nodiscard]] Box3D FromCorners(const Float3& min, const Float3& max) noexcept
		{
			// Corners 0 and 4 on an axis give centre 2 and extent 2, which the conversion doubles
			// to size 4.
			return FromDirectXBox(BoundingBox{ (min + max) * 0.5f, (max - min) * 0.5f });
		}
	}

	BoundingBox ToDirectXBox(const Box3D& box) noexcept
	{
		return{ Float3{ box.center }, Float3{ box.size * 0.5 } };
	}

	Box3D FromDirectXBox(const BoundingBox& box) noexcept
	{
		return{ Vec3{ box.Center }, Vec3{ box.Extents } * 2.0 };
	}

	Box3D Box3D::FromVertices(const Array<Vertex3D>& vertices) noexcept
	{
		return FromVertices(vertices.data(), vertices.size());
	}

	Box3D Box3D::FromVertices(const Vertex3D* vertices, const size_t count) noexcept
	{
		if ((vertices == nullptr) || (count == 0))
		{
			return{ Vec3::Zero(), Vec3::Zero() };
		}

		// Starting from the first vertex, not from zero, keeps the origin out of a box that does
		// not reach it.
		Float3 min = vertices[0].pos;
		Float3 max = vertices[0].pos;
		for (size_t i = 1; i < count; ++i)
		{
			min = Min3(min, vertices[i].pos);
			max = Max3(max, vertices[i].pos);
		}
		return FromCorners(min, max);
	}

	Box3D Box3D::Merged(const Box3D& first, const Box3D& second) noexcept
	{
		// Spans 0 to 2 and 5 to 6 merge to 0 to 6, centre 3 and size 6. An all-zero box counts as
		// a point at the origin and stretches the result to it.
		const BoundingBox a = ToDirectXBox(first);
		const BoundingBox b = ToDirectXBox(second);
		const Float3 max = Max3(a.Center + a.Extents, b.Center + b.Extents);
		const Float3 min = Min3(a.Center - a.Extents, b.Center - b.Extents);
		return FromCorners(min, max);
	}
}
