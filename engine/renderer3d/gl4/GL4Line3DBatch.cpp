/*
 * Holds line vertices and indices in two fixed-size OpenGL ring buffers under one vertex array.
 * init() allocates them and must precede the other calls. An update binds them through
 * beginUpdate(), then copies each range in through Write(); setBuffers() makes the same bindings
 * for drawing. Creation, writes and destruction need the GL context to be current.
 */
#include "renderer3d/gl4/GL4Line3DBatch.hpp"
#include <GL/glew.h>
#include <cstring>

namespace qrv
{
	namespace
	{
		constexpr GLsizeiptr VertexRingBytes = (GLsizeiptr{ Line3DBatch::RingVertexCount } * sizeof(Line3DVertex));
		constexpr GLsizeiptr IndexRingBytes = (GLsizeiptr{ Line3DBatch::RingIndexCount } * sizeof(uint32));

		void Write(const GLenum target, const void* data, const size_t bytes, const size_t offset, const bool discard, const GLsizeiptr ringBytes)
		{
			if (discard)
			{
				// Reallocating with null data detaches the old storage, which queued draws can go
				// on reading while new data goes to fresh memory.
				glBufferData(target, ringBytes, nullptr, GL_DYNAMIC_DRAW);
			}

			// Unsynchronised mapping makes OpenGL skip waiting for the GPU, so the caller must
			// pass a range no pending draw reads, or ask for a discard.
			void* p = glMapBufferRange(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
				(GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT));

			if (p == nullptr)
			{
				return;
			}

			std::memcpy(p, data, bytes);
			glUnmapBuffer(target);
		}
	}

	GL4Line3DBatch::~GL4Line3DBatch()
	{
		if (m_indexBuffer)
		{
			glDeleteBuffers(1, &m_indexBuffer);
		}

		if (m_vertexBuffer)
		{
			glDeleteBuffers(1, &m_vertexBuffer);
		}

		if (m_vertexArray)
		{
			glDeleteVertexArrays(1, &m_vertexArray);
		}
	}

	bool GL4Line3DBatch::init()
	{
		glGenVertexArrays(1, &m_vertexArray);
		glGenBuffers(1, &m_vertexBuffer);
		glGenBuffers(1, &m_indexBuffer);

		// The vertex array must be bound first: it records the attribute pointers and the index
		// buffer binding made below.
		glBindVertexArray(m_vertexArray);
		glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
		glBufferData(GL_ARRAY_BUFFER, VertexRingBytes, nullptr, GL_DYNAMIC_DRAW);
		glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Line3DVertex), reinterpret_cast<const void*>(0));
		glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Line3DVertex), reinterpret_cast<const void*>(16));
		glEnableVertexAttribArray(0);
		glEnableVertexAttribArray(1);
		glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
		glBufferData(GL_ELEMENT_ARRAY_BUFFER, IndexRingBytes, nullptr, GL_DYNAMIC_DRAW);
		glBindVertexArray(0);
		return true;
	}

	void GL4Line3DBatch::setBuffers()
	{
		glBindVertexArray(m_vertexArray);
		// The GL_ARRAY_BUFFER binding is not part of a vertex array, so it is set separately for
		// writeVertices() to reach the right buffer.
		glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
	}

	void GL4Line3DBatch::beginUpdate()
	{
		// The index buffer is the vertex array's own: it is written with that vertex array bound.
		setBuffers();
	}

	void GL4Line3DBatch::writeVertices(const Line3DVertex* vertices, const uint32 count, const uint32 ringPos, const bool discard)
	{
		// Positions and counts are in vertices and become bytes here: with a stride of 32, ringPos
		// 10 starts at byte 320.
		Write(GL_ARRAY_BUFFER, vertices, (size_t{ count } * sizeof(Line3DVertex)), (size_t{ ringPos } * sizeof(Line3DVertex)), discard, VertexRingBytes);
	}

	void GL4Line3DBatch::writeIndices(const uint32* indices, const uint32 count, const uint32 ringPos, const bool discard)
	{
		Write(GL_ELEMENT_ARRAY_BUFFER, indices, (size_t{ count } * sizeof(uint32)), (size_t{ ringPos } * sizeof(uint32)), discard, IndexRingBytes);
	}
}
