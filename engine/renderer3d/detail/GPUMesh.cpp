/*
 * Keeps the counts and bounding volumes of a GPU mesh and guards rewrites of its buffers. The
 * fills first refuse static meshes and data that does not fit, then pass the data to the back
 * end's writeVertices and writeIndices. Bounds change only after those writes succeed.
 */
#include "renderer3d/detail/GPUMesh.hpp"

namespace qrv
{
	GPUMesh::GPUMesh(const MeshData& meshData, const bool isDynamic) noexcept
		: m_vertexCount{ static_cast<uint32>(meshData.vertices.size()) }
		, m_indexCount{ static_cast<uint32>(meshData.indices.size() * 3) }
		, m_boundingSphere{ Sphere3D::FromVertices(meshData.vertices) }
		, m_boundingBox{ Box3D::FromVertices(meshData.vertices) }
		, m_isDynamic{ isDynamic } {}

	// Both casts narrow to 32 bits, so the counts must already satisfy FitsBuffers; 2 triangles
	// give 6 indices.
	GPUMesh::GPUMesh(const size_t vertexCount, const size_t triangleCount) noexcept
		: m_vertexCount{ static_cast<uint32>(vertexCount) }
		, m_indexCount{ static_cast<uint32>(triangleCount * 3) }
		, m_boundingSphere{ Vec3::Zero(), 0.0 }
		, m_boundingBox{ Vec3::Zero(), Vec3::Zero() }
		, m_isDynamic{ true } {}

	bool GPUMesh::fill(const MeshData& meshData)
	{
		if ((not m_isDynamic)
			|| (meshData.vertices.size() != m_vertexCount)
			|| ((meshData.indices.size() * 3) != m_indexCount))
		{
			return false;
		}

		if (not writeVertices(0, meshData.vertices.data(), meshData.vertices.size(), true))
		{
			return false;
		}

		if (not writeIndices(meshData.indices.data()))
		{
			return false;
		}

		m_boundingSphere = meshData.computeBoundingSphere();
		m_boundingBox = meshData.computeBoundingBox();
		return true;
	}

	bool GPUMesh::fillIndices(const Array<TriangleIndex32>& indices)
	{
		if ((not m_isDynamic) || ((indices.size() * 3) != m_indexCount))
		{
			return false;
		}

		return writeIndices(indices.data());
	}

	bool GPUMesh::fillVertices(const size_t offset, const Vertex3D* vertices, const size_t count)
	{
		if (not m_isDynamic)
		{
			return false;
		}

		if (count == 0)
		{
			return true;
		}

		// Testing the offset first keeps the unsigned subtraction from wrapping. With 100
		// vertices, offset 90 and count 20, 10 < 20 refuses the range.
		if ((vertices == nullptr) || (m_vertexCount < offset) || ((m_vertexCount - offset) < count))
		{
			return false;
		}

		if (not writeVertices(offset, vertices, count, false))
		{
			return false;
		}

		// Without a CPU copy the remaining vertices cannot be measured again, so the old bounds
		// are merged in and never shrink.
		m_boundingSphere = Sphere3D::Merged(m_boundingSphere, Sphere3D::FromVertices(vertices, count));
		m_boundingBox = Box3D::Merged(m_boundingBox, Box3D::FromVertices(vertices, count));
		return true;
	}
}
