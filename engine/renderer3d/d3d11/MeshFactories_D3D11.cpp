// The Direct3D 11 back end's factory of the mesh component.
#include "renderer3d/detail/MeshFactories.hpp"
#include "renderer3d/d3d11/CMesh_D3D11.hpp"

namespace qrv
{
	namespace detail
	{
		std::unique_ptr<IMorvaneMesh> CreateMesh_D3D11()
		{
			return std::make_unique<CMesh_D3D11>();
		}
	}
}
