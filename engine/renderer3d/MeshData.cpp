// Bounding volumes and vertex normals of MeshData.
#include "renderer3d/MeshData.hpp"
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <vector>

namespace qrv
{
	namespace
	{
		constexpr uint32 SkippedIndex = 0xFFFF'FFFFu;

		[[nodiscard]] Float3 Normalized(const Float3& v) noexcept
		{
			// A zero vector stays zero instead of being divided by its length, so a triangle
			// without area adds nothing to the sums.
			const float length = std::sqrt(v.lengthSq());
			return (0.0f < length) ? (v * (1.0f / length)) : Float3{ 0, 0, 0 };
		}

		// The angle between two unit vectors (or zero vectors), in [0, pi].
		[[nodiscard]] float AngleBetween(const Float3& a, const Float3& b) noexcept
		{
			// Rounding can push the dot product of two unit vectors just past 1, where acos gives
			// NaN; the clamp prevents that.
			return std::acos(std::clamp(a.dot(b), -1.0f, 1.0f));
		}
	}

	Box3D MeshData::computeBoundingBox() const noexcept
	{
		return Box3D::FromVertices(vertices);
	}

	Sphere3D MeshData::computeBoundingSphere() const noexcept
	{
		return Sphere3D::FromVertices(vertices);
	}

	MeshData& MeshData::computeNormals(const NormalComputation flags)
	{
		const size_t vertexCount = vertices.size();
		const size_t triangleCount = indices.size();

		if ((vertexCount == 0) || (triangleCount == 0))
		{
			return *this;
		}

		// Counts beyond the 32-bit index range (and a working set of 4 GiB or more) are refused.
		if ((SkippedIndex <= vertexCount)
			|| ((SkippedIndex / 3) <= triangleCount)
			|| ((std::numeric_limits<uint32>::max() / 16) <= vertexCount))
		{
			return *this;
		}

		// Every index is checked before any normal is written, so a refused mesh is left untouched
		// and the loops below can index freely.
		for (const auto& triangle : indices)
		{
			for (const uint32 index : { triangle.i0, triangle.i1, triangle.i2 })
			{
				if ((index != SkippedIndex) && (vertexCount <= index))
				{
					return *this;
				}
			}
		}

		std::vector<Float3> sums;

		try
		{
			sums.assign(vertexCount, Float3{ 0, 0, 0 });
		}
		catch (const std::bad_alloc&)
		{
			return *this;
		}

		const uint32 bits = static_cast<uint32>(flags);
		// Area wins when both weight bits are set: flags 3 give byArea true and equal false. With
		// neither bit, as in 0 or 4, the weights are the corner angles.
		const bool byArea = ((bits & static_cast<uint32>(NormalComputation::WeightByArea)) != 0);
		const bool equal = ((not byArea) && ((bits & static_cast<uint32>(NormalComputation::WeightEqual)) != 0));
		const bool clockwise = ((bits & static_cast<uint32>(NormalComputation::Clockwise)) != 0);

		for (const auto& triangle : indices)
		{
			if ((triangle.i0 == SkippedIndex) || (triangle.i1 == SkippedIndex) || (triangle.i2 == SkippedIndex))
			{
				continue;
			}

			const uint32 corners[3] = { triangle.i0, triangle.i1, triangle.i2 };
			const Float3 p0 = vertices[triangle.i0].pos;
			const Float3 p1 = vertices[triangle.i1].pos;
			const Float3 p2 = vertices[triangle.i2].pos;
			// Its direction is the side the triangle faces and its length is twice the triangle's
			// area.
			const Float3 faceCross = (p1 - p0).cross(p2 - p0);
			const Float3 faceNormal = Normalized(faceCross);

			float weights[3] = { 1.0f, 1.0f, 1.0f };

			if (byArea)
			{
				// This is twice the area; the common factor drops out when the sums are
				// normalized.
				const float area = std::sqrt(faceCross.lengthSq());
				weights[0] = weights[1] = weights[2] = area;
			}
			else if (not equal)
			{
				const Float3 e01 = Normalized(p1 - p0);
				const Float3 e02 = Normalized(p2 - p0);
				const Float3 e12 = Normalized(p2 - p1);
				// Each corner takes the angle between its two outgoing edges, hence the sign
				// changes. A right angle at p0 with equal legs gives pi/2, pi/4 and pi/4.
				weights[0] = AngleBetween(e01, e02);
				weights[1] = AngleBetween(-e01, e12);
				weights[2] = AngleBetween(-e02, -e12);
			}

			for (int k = 0; k < 3; ++k)
			{
				sums[corners[k]] += (faceNormal * weights[k]);
			}
		}

		for (size_t i = 0; i < vertexCount; ++i)
		{
			// A vertex that no counted triangle uses has a zero sum, so its former normal is
			// replaced by zero.
			const Float3 n = Normalized(sums[i]);
			vertices[i].normal = (clockwise ? -n : n);
		}

		return *this;
	}
}
