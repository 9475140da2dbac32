/*
 * Creates, fills and binds the OpenGL objects of one mesh. Both constructors size the counts in
 * the base and pass through initBuffers(), with source data or with null for a mesh to be filled
 * later. Index buffer work runs under the mesh's own vertex array, which a scope guard swaps in
 * and out, while vertex writes need no such guard. The GL context must be current throughout,
 * including in the destructor.
 */
#include "renderer3d/gl4/GL4Mesh.hpp"
#include <GL/glew.h>

namespace qrv
{
	namespace
	{
		// Binds a vertex array for the life of the scope and puts the previous one back: an index
		// buffer bound to GL_ELEMENT_ARRAY_BUFFER belongs to the bound vertex array, so writing one
		// under another mesh's (or the 2D renderer's) vertex array would replace that one's.
		class ScopedVertexArray
		{
		public:
			explicit ScopedVertexArray(const GLuint vertexArray)
			{
				glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &m_previous);
				glBindVertexArray(vertexArray);
			}

			~ScopedVertexArray()
			{
				glBindVertexArray(static_cast<GLuint>(m_previous));
			}

			// A copy would restore the previous binding a second time, at the wrong moment.
			ScopedVertexArray(const ScopedVertexArray&) = delete;

			ScopedVertexArray& operator=(const ScopedVertexArray&) = delete;

		private:
			GLint m_previous = 0;
		};
	}

	GL4Mesh::GL4Mesh(const MeshData& meshData, const bool isDynamic)
		: GPUMesh{ meshData, isDynamic }
	{
		initBuffers(meshData.vertices.data(), meshData.indices.data());
	}

	GL4Mesh::GL4Mesh(const size_t vertexCount, const size_t triangleCount)
		: GPUMesh{ vertexCount, triangleCount }
	{
		// Null pointers allocate both buffers at full size with undefined contents, to be written
		// before the mesh is drawn.
		initBuffers(nullptr, nullptr);
	}

	GL4Mesh::~GL4Mesh()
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

	void GL4Mesh::initBuffers(const Vertex3D* vertices, const TriangleIndex32* indices)
	{
		glGenVertexArrays(1, &m_vertexArray);
		glGenBuffers(1, &m_vertexBuffer);
		glGenBuffers(1, &m_indexBuffer);

		{
			const ScopedVertexArray scope{ m_vertexArray };
			glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
			// The call copies the vertices, so the caller's array need not outlive it.
			glBufferData(GL_ARRAY_BUFFER, (static_cast<GLsizeiptr>(m_vertexCount) * VertexStride), vertices, GL_DYNAMIC_DRAW);
			glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, VertexStride, reinterpret_cast<const void*>(0));
			// Offsets follow the vertex layout of 3 + 3 + 2 floats: the normal starts at byte 12,
			// the texture coordinate at 24, and the next vertex at 32.
			glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, VertexStride, reinterpret_cast<const void*>(12));
			glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, VertexStride, reinterpret_cast<const void*>(24));
			glEnableVertexAttribArray(0);
			glEnableVertexAttribArray(1);
			glEnableVertexAttribArray(2);
			glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
			// m_indexCount counts single indices, not triangles: two triangles are 6 indices, or
			// 24 bytes.
			glBufferData(GL_ELEMENT_ARRAY_BUFFER, (static_cast<GLsizeiptr>(m_indexCount) * sizeof(uint32)), indices, GL_DYNAMIC_DRAW);
		}

		m_initialized = true;
	}

	bool GL4Mesh::writeVertices(const size_t offset, const Vertex3D* vertices, const size_t count, bool)
	{
		// The array buffer binding lies outside vertex array state, so this changes no mesh's
		// layout. The offset is in vertices: offset 4 starts at byte 128.
		glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
		glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset * VertexStride), static_cast<GLsizeiptr>(count * VertexStride), vertices);
		return true;
	}

	bool GL4Mesh::writeIndices(const TriangleIndex32* indices)
	{
		const ScopedVertexArray scope{ m_vertexArray };
		glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
		// The whole index buffer is replaced, so the source must hold m_indexCount indices; a
		// shorter array would be read past its end.
		glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, (static_cast<GLsizeiptr>(m_indexCount) * sizeof(uint32)), indices);
		return true;
	}

	void GL4Mesh::bindToContext()
	{
		// Binding the vertex array brings the attribute layout and the index buffer with it.
		glBindVertexArray(m_vertexArray);
		glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
	}
}
