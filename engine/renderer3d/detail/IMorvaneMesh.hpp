// IMorvaneMesh: the mesh component. It owns every GPU mesh (a vertex buffer of Vertex3D
// and an index buffer of 32-bit indices) under a 64-bit id; id 0 is the null mesh, a 16 x 16
// two-sided plane that always exists. Back ends: d3d11/CMesh_D3D11, gl4/CMesh_GL4, null/CMesh_Null.
#pragma once
#include <memory>
#include "base/Array.hpp"
#include "kernel/EngineInstance.hpp"
#include "graphics/detail/DeviceMeshes.hpp"
#include "geometry/Box3D.hpp"
#include "geometry/Sphere3D.hpp"
#include "geometry/Vertex3D.hpp"
#include "renderer3d/MeshData.hpp"

namespace qrv
{
	using MeshID = uint64;

	class IMorvaneMesh : public IMorvaneComponent, public IDeviceMeshes
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneMesh> Create();

		virtual ~IMorvaneMesh() = default;

		/// A static mesh; 0 when the data has no vertices or no triangles, or is too large.
		[[nodiscard]] virtual MeshID create(const MeshData& meshData) = 0;

		/// A mesh whose buffers the fill operations may rewrite; 0 as for create.
		[[nodiscard]] virtual MeshID createDynamic(const MeshData& meshData) = 0;

		/// A dynamic mesh of undefined contents; 0 when a count is 0 or too large.
		[[nodiscard]] virtual MeshID createDynamicEmpty(size_t vertexCount, size_t triangleCount) = 0;

		/// Id 0 is ignored.
		virtual void release(MeshID id) = 0;

		[[nodiscard]] virtual uint32 getVertexCount(MeshID id) = 0;

		/// Three per triangle.
		[[nodiscard]] virtual uint32 getIndexCount(MeshID id) = 0;

		[[nodiscard]] virtual Sphere3D getBoundingSphere(MeshID id) = 0;

		[[nodiscard]] virtual Box3D getBoundingBox(MeshID id) = 0;

		/// Replaces every index of a dynamic mesh with as many triangles.
		virtual bool fillIndices(MeshID id, const Array<TriangleIndex32>& indices) = 0;

		/// Replaces count vertices from offset of a dynamic mesh; its bounding volumes only grow.
		virtual bool fillVertices(MeshID id, size_t offset, const Vertex3D* vertices, size_t count) = 0;

		/// Replaces all vertices and indices of a dynamic mesh of the same counts.
		virtual bool fill(MeshID id, const MeshData& meshData) = 0;

		/// Binds the mesh's buffers for the next indexed draw.
		virtual void bindMeshToContext(MeshID id) = 0;
	};
}
