// GPUMesh: what the GPU mesh records of every back end share: the counts, the bounding volumes,
// the static/dynamic flag and the rules of the three fills. A back end supplies the buffer writes
// and the bind (D3D11Mesh, GL4Mesh). No CPU copy of the mesh is kept.
#pragma once
#include "base/Array.hpp"
#include "geometry/Box3D.hpp"
#include "geometry/Sphere3D.hpp"
#include "renderer3d/MeshData.hpp"

namespace qrv
{
	class GPUMesh
	{
	public:
		static constexpr uint32 VertexStride = sizeof(Vertex3D);

		// Buffer sizes are 32-bit byte counts: vertexCount x 32 and indexCount x 4 must fit.
		static constexpr size_t MaxVertexCount = ((size_t{ 1 } << 27) - 1);
		static constexpr size_t MaxIndexCount = ((size_t{ 1 } << 30) - 1);

		/// Whether a mesh of these counts has buffers whose byte sizes fit 32 bits.
		[[nodiscard]] static constexpr bool FitsBuffers(const size_t vertexCount, const size_t triangleCount) noexcept
		{
			return (vertexCount <= MaxVertexCount) && (triangleCount <= (MaxIndexCount / 3));
		}

		virtual ~GPUMesh() = default;

		GPUMesh(const GPUMesh&) = delete;

		GPUMesh& operator=(const GPUMesh&) = delete;

		[[nodiscard]] bool isInitialized() const noexcept { return m_initialized; }

		[[nodiscard]] bool isDynamic() const noexcept { return m_isDynamic; }

		[[nodiscard]] uint32 getVertexCount() const noexcept { return m_vertexCount; }

		[[nodiscard]] uint32 getIndexCount() const noexcept { return m_indexCount; }

		[[nodiscard]] const Sphere3D& getBoundingSphere() const noexcept { return m_boundingSphere; }

		[[nodiscard]] const Box3D& getBoundingBox() const noexcept { return m_boundingBox; }

		/// Same counts on a dynamic mesh only; the bounding volumes become those of the new data.
		bool fill(const MeshData& meshData);

		/// As many triangles on a dynamic mesh only; the bounding volumes stay.
		bool fillIndices(const Array<TriangleIndex32>& indices);

		/// A range inside the vertex count on a dynamic mesh; the bounding volumes grow by it.
		bool fillVertices(size_t offset, const Vertex3D* vertices, size_t count);

		virtual void bindToContext() = 0;

	protected:
		GPUMesh(const MeshData& meshData, bool isDynamic) noexcept;

		/// An empty dynamic mesh: all-zero bounding volumes.
		GPUMesh(size_t vertexCount, size_t triangleCount) noexcept;

		/// Writes count vertices at vertex offset; whole tells a rewrite of the entire buffer.
		[[nodiscard]] virtual bool writeVertices(size_t offset, const Vertex3D* vertices, size_t count, bool whole) = 0;

		/// Rewrites the entire index buffer.
		[[nodiscard]] virtual bool writeIndices(const TriangleIndex32* indices) = 0;

		uint32 m_vertexCount = 0;

		uint32 m_indexCount = 0;

		Sphere3D m_boundingSphere{};

		Box3D m_boundingBox{};

		bool m_isDynamic = false;

		bool m_initialized = false;
	};
}
