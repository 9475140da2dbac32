// The headless mesh component: no GPU, so every create gives the null id 0, every count and
// bounding volume is zero and every fill fails.
#pragma once
#include "renderer3d/detail/IMorvaneMesh.hpp"

namespace qrv
{
	class CMesh_Null final : public IMorvaneMesh
	{
	public:
		void init() override {}

		MeshID create(const MeshData&) override { return 0; }

		MeshID createDynamic(const MeshData&) override { return 0; }

		MeshID createDynamicEmpty(size_t, size_t) override { return 0; }

		void release(MeshID) override {}

		uint32 getVertexCount(MeshID) override { return 0; }

		uint32 getIndexCount(MeshID) override { return 0; }

		Sphere3D getBoundingSphere(MeshID) override { return{ Vec3::Zero(), 0.0 }; }

		Box3D getBoundingBox(MeshID) override { return{ Vec3::Zero(), Vec3::Zero() }; }

		bool fillIndices(MeshID, const Array<TriangleIndex32>&) override { return false; }

		bool fillVertices(MeshID, size_t, const Vertex3D*, size_t) override { return false; }

		bool fill(MeshID, const MeshData&) override { return false; }

		void bindMeshToContext(MeshID) override {}
	};
}
