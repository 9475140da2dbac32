// GL4Vertex2DBatch: the vertex batch with its GPU rings in OpenGL buffers. The vertex array object
// describes Vertex2D at attribute locations 0, 1 and 2 and holds the index buffer.
#pragma once
#include "renderer2d/detail/Vertex2DBatch.hpp"

namespace qrv
{
	class GL4Vertex2DBatch final : public Vertex2DBatch
	{
	public:

		~GL4Vertex2DBatch() override;

		// Needs a current OpenGL 4 context. Makes the vertex array object and both rings with their
		// whole store; false when the driver cannot give a ring its store.
		[[nodiscard]] bool init();

		// Binds the vertex array object and the vertex buffer again.
		void bind() const;

	protected:

		void uploadVertices(const Vertex2D* vertices, uint32 count, uint32 ringPos, bool discard) override;

		void uploadIndices(const Vertex2D::IndexType* indices, uint32 count, uint32 ringPos, bool discard) override;

	private:

		uint32 m_vao = 0;

		uint32 m_vertexBuffer = 0;

		uint32 m_indexBuffer = 0;
	};
}
