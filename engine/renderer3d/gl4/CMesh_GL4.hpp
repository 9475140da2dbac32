// The OpenGL 4 mesh component: GL4Mesh records, one vertex array object each.
#pragma once
#include "renderer3d/detail/MeshComponentBase.hpp"
#include "renderer3d/gl4/GL4Mesh.hpp"

namespace qrv
{
	class CMesh_GL4 final : public MeshComponentBase<GL4Mesh>
	{
	public:
		void init() override;

	private:
		std::unique_ptr<GL4Mesh> makeRecord(const MeshData& meshData, bool isDynamic) override;

		std::unique_ptr<GL4Mesh> makeEmptyRecord(size_t vertexCount, size_t triangleCount) override;
	};
}
