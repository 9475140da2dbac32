/*
 * Supplies the OpenGL records kept by the shared mesh component: one filled from mesh data, the
 * other sized by its counts alone.
 */
#include "renderer3d/gl4/CMesh_GL4.hpp"

namespace qrv
{
	void CMesh_GL4::init()
	{
		initNullMesh();
	}

	std::unique_ptr<GL4Mesh> CMesh_GL4::makeRecord(const MeshData& meshData, const bool isDynamic)
	{
		return std::make_unique<GL4Mesh>(meshData, isDynamic);
	}

	std::unique_ptr<GL4Mesh> CMesh_GL4::makeEmptyRecord(const size_t vertexCount, const size_t triangleCount)
	{
		return std::make_unique<GL4Mesh>(vertexCount, triangleCount);
	}
}
