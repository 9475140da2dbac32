// GL4Mesh: one GPU mesh of the OpenGL 4 back end: a vertex array object holding the attribute
// layout (position 0, normal 1, texture coordinate 2; stride 32) and the index buffer. One taken
// out of its table on another thread is deleted by the owner of the GL context later, and keeps
// the room that needs itself (OwnerThreadDestructible).
#pragma once
#include "graphics/detail/OwnerThreadQueue.hpp"
#include "renderer3d/detail/GPUMesh.hpp"

namespace qrv
{
	class GL4Mesh final : public GPUMesh, public detail::OwnerThreadDestructible
	{
	public:
		GL4Mesh(const MeshData& meshData, bool isDynamic);

		GL4Mesh(size_t vertexCount, size_t triangleCount);

		~GL4Mesh() override;

		void bindToContext() override;

	private:
		uint32 m_vertexArray = 0;

		uint32 m_vertexBuffer = 0;

		uint32 m_indexBuffer = 0;

		void initBuffers(const Vertex3D* vertices, const TriangleIndex32* indices);

		bool writeVertices(size_t offset, const Vertex3D* vertices, size_t count, bool whole) override;

		bool writeIndices(const TriangleIndex32* indices) override;
	};
}
