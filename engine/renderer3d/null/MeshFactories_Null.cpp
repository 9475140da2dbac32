// The headless back end's factory of the mesh component.
#include "renderer3d/detail/MeshFactories.hpp"
#include "renderer3d/null/CMesh_Null.hpp"

namespace qrv
{
	namespace detail
	{
		std::unique_ptr<IMorvaneMesh> CreateMesh_Null()
		{
			return std::make_unique<CMesh_Null>();
		}
	}
}
