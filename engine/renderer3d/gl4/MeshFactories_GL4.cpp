// The OpenGL 4 back end's factory of the mesh component.
#include "renderer3d/detail/MeshFactories.hpp"
#include "renderer3d/gl4/CMesh_GL4.hpp"

namespace qrv
{
	namespace detail
	{
		std::unique_ptr<IMorvaneMesh> CreateMesh_GL4()
		{
			return std::make_unique<CMesh_GL4>();
		}
	}
}
