#include "renderer2d/gl4/GL4Vertex2DBatch.hpp"
#include <cstring>
#include <GL/glew.h>

namespace qrv
{
	namespace
	{
		constexpr GLsizeiptr VertexBufferSize = (Vertex2DBatch::MaxBatchVertexCount * sizeof(Vertex2D));

		constexpr GLsizeiptr IndexBufferSize = (Vertex2DBatch::MaxBatchIndexCount * sizeof(Vertex2D::IndexType));

		// A store the driver could not give leaves the buffer at another size (OpenGL's error flag
		// may hold older errors, so it is not asked).
		[[nodiscard]]
		bool Allocate(const GLenum target, const GLsizeiptr size)
		{
			glBufferData(target, size, nullptr, GL_DYNAMIC_DRAW);
			GLint allocated = 0;
			glGetBufferParameteriv(target, GL_BUFFER_SIZE, &allocated);
			return (allocated == size);
		}

		// Writes behind what the GPU may still read without waiting for it: every upload goes to a
		// fresh range, and a restarted ring gives up the whole old store (the driver hands out new
		// storage when the old one is still in use, or waits for the draws reading it) without
		// re-specifying the buffer. glBufferData would have the driver allocate and fault in a new
		// store at every restart: on llvmpipe, at 100,000 sprites a frame (seven restarts of the
		// vertex ring), that took the engine thread's CPU time inside System::Update() from 36.6 to
		// 45.4 ms a frame (bench_sprites, medians of five runs each, run in turn), for no gain in
		// frame time.
		void Upload(const GLenum target, const void* data, const size_t bytes, const size_t offset, const bool discard)
		{
			const GLbitfield access = (discard ? (GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT)
				: (GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT));
			void* p = glMapBufferRange(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), access);

			if (p)
			{
				std::memcpy(p, data, bytes);
				glUnmapBuffer(target);
			}
		}
	}

	GL4Vertex2DBatch::~GL4Vertex2DBatch()
	{
		if (m_vao)
		{
			glDeleteBuffers(1, &m_indexBuffer);
			glDeleteBuffers(1, &m_vertexBuffer);
			glDeleteVertexArrays(1, &m_vao);
		}
	}

	bool GL4Vertex2DBatch::init()
	{
		glGenVertexArrays(1, &m_vao);
		glGenBuffers(1, &m_vertexBuffer);
		glGenBuffers(1, &m_indexBuffer);

		glBindVertexArray(m_vao);
		glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
		const bool vertexStore = Allocate(GL_ARRAY_BUFFER, VertexBufferSize);
		glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<const void*>(0));
		glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<const void*>(8));
		glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<const void*>(16));
		glEnableVertexAttribArray(0);
		glEnableVertexAttribArray(1);
		glEnableVertexAttribArray(2);
		glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
		const bool indexStore = Allocate(GL_ELEMENT_ARRAY_BUFFER, IndexBufferSize);
		glBindVertexArray(0);
		return (vertexStore && indexStore);
	}

	void GL4Vertex2DBatch::bind() const
	{
		glBindVertexArray(m_vao);
		glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
	}

	void GL4Vertex2DBatch::uploadVertices(const Vertex2D* vertices, const uint32 count, const uint32 ringPos, const bool discard)
	{
		bind();
		Upload(GL_ARRAY_BUFFER, vertices, (count * sizeof(Vertex2D)), (ringPos * sizeof(Vertex2D)), discard);
	}

	void GL4Vertex2DBatch::uploadIndices(const Vertex2D::IndexType* indices, const uint32 count, const uint32 ringPos, const bool discard)
	{
		bind();
		Upload(GL_ELEMENT_ARRAY_BUFFER, indices, (count * sizeof(Vertex2D::IndexType)), (ringPos * sizeof(Vertex2D::IndexType)), discard);
	}
}
