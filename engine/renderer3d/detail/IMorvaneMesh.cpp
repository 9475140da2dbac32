/*
 * Creates the mesh component for the back end the renderer option maps to; anything but D3D11 or
 * Null gets GL4.
 */
#include "renderer3d/detail/IMorvaneMesh.hpp"
#include "graphics/detail/GraphicsFactories.hpp"
#include "renderer3d/detail/MeshFactories.hpp"

namespace qrv
{
	std::unique_ptr<IMorvaneMesh> IMorvaneMesh::Create()
	{
		switch (detail::BackendOf(detail::GetRendererOption()))
		{
		case GraphicsBackend::D3D11:
			return detail::CreateMesh_D3D11();
		case GraphicsBackend::Null:
			return detail::CreateMesh_Null();
		default:
			return detail::CreateMesh_GL4();
		}
	}
}
