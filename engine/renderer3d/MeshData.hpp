// MeshData: the CPU form of a triangle mesh (vertices and 32-bit triangles), its bounding volumes,
// its vertex normals and the generators of the engine's primitive shapes.
// Orientation: y is up, and a triangle (a, b, c) faces the side (b - a) x (c - a) points to.
#pragma once
#include "base/Array.hpp"
#include "base/Common.hpp"
#include "geometry/Box3D.hpp"
#include "geometry/Sphere3D.hpp"
#include "geometry/Vertex3D.hpp"

namespace qrv
{
	/// One triangle as three 32-bit vertex indices.
	struct TriangleIndex32
	{
		uint32 i0; ///< First vertex.
		uint32 i1; ///< Second vertex.
		uint32 i2; ///< Third vertex.

		/// Compares the three indices.
		[[nodiscard]] friend constexpr bool operator==(const TriangleIndex32&, const TriangleIndex32&) noexcept = default;
	};

	static_assert(sizeof(TriangleIndex32) == 12);

	/// How computeNormals weights the faces around a vertex. Clockwise may be added to any of them.
	enum class NormalComputation : uint32
	{
		Default = 0, ///< Each face weighted by its angle at the vertex.
		WeightByArea = 1, ///< Each face weighted by its area.
		WeightEqual = 2, ///< Every face weighted equally.
		Clockwise = 4, ///< Triangles are taken as clockwise: every normal points the other way.
	};

	/// Combines two flags.
	[[nodiscard]] constexpr NormalComputation operator|(const NormalComputation a, const NormalComputation b) noexcept
	{
		return static_cast<NormalComputation>(static_cast<uint32>(a) | static_cast<uint32>(b));
	}

	/// The CPU form of a triangle mesh: vertices and 32-bit triangles.
	struct MeshData
	{
		Array<Vertex3D> vertices; ///< The vertices.

		Array<TriangleIndex32> indices; ///< The triangles, as indices into vertices.

		/// An empty mesh.
		MeshData() = default;

		/// A mesh of the vertices and triangles given.
		MeshData(Array<Vertex3D> _vertices, Array<TriangleIndex32> _indices) noexcept
			: vertices{ std::move(_vertices) }, indices{ std::move(_indices) } {}

		/// The box of every position (indices are ignored); no vertices give the all-zero box.
		[[nodiscard]] Box3D computeBoundingBox() const noexcept;

		/// A sphere around every position; no vertices give radius 0 at the origin.
		[[nodiscard]] Sphere3D computeBoundingSphere() const noexcept;

		/// Overwrites every normal from the triangles. Data the computation refuses (an index out of
		/// range, counts too large) keeps its normals.
		MeshData& computeNormals(NormalComputation flags = NormalComputation::Default);

		// ---- Generators (built around the origin, then moved by center) -----------------------------

		/// A plane facing up (+y), with its texture coordinates scaled by uvScale and moved by uvOffset.
		[[nodiscard]] static MeshData OneSidedPlane(const Float3& center, const Float2& size, const Float2& uvScale, const Float2& uvOffset);

		/// A plane facing both up and down.
		[[nodiscard]] static MeshData TwoSidedPlane(const Float3& center, const Float2& size);

		/// A box of the size given.
		[[nodiscard]] static MeshData Box(const Float3& center, const Float3& size);

		/// quality is raised to 3.
		[[nodiscard]] static MeshData Disc(const Float3& center, double r, uint32 quality);

		/// quality is raised to 3; the cylinder spans -h/2 .. +h/2 around center.
		[[nodiscard]] static MeshData Cylinder(const Float3& center, double r, double h, uint32 quality);

		/// quality is raised to 3; center is the centre of the base, the apex lies h above it.
		[[nodiscard]] static MeshData Cone(const Float3& center, double r, double h, uint32 quality);

		/// quality is raised to 2 (smaller values make no closed surface).
		[[nodiscard]] static MeshData Sphere(const Float3& center, double r, uint32 quality);

		/// segments and rings are raised to 1.
		[[nodiscard]] static MeshData Hemisphere(const Float3& center, double r, uint32 segments, uint32 rings);
	};
}
