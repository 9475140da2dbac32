/*
 * Takes the device and context from the Direct3D 11 renderer once, then passes them to the mesh
 * records it makes.
 */
#include "renderer3d/d3d11/CMesh_D3D11.hpp"
#include "graphics/d3d11/CRenderer_D3D11.hpp"

namespace qrv
{
	void CMesh_D3D11::init()
	{
		m_renderer = dynamic_cast<CRenderer_D3D11*>(MORVANE_ENGINE(Renderer));

		if (m_renderer)
		{
			m_device = m_renderer->getDevice();
			m_context = m_renderer->getContext();
		}

		// Must follow the device lookup, as a record made earlier would receive a null device.
		initNullMesh();
	}

	std::unique_ptr<D3D11Mesh> CMesh_D3D11::makeRecord(const MeshData& meshData, const bool isDynamic)
	{
		return std::make_unique<D3D11Mesh>(m_device, m_context, meshData, isDynamic);
	}

	std::unique_ptr<D3D11Mesh> CMesh_D3D11::makeEmptyRecord(const size_t vertexCount, const size_t triangleCount)
	{
		return std::make_unique<D3D11Mesh>(m_device, m_context, vertexCount, triangleCount);
	}
}
