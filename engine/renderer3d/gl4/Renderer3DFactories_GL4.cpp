// The OpenGL 4 back end's factory of the 3D renderer.
#include "renderer3d/detail/Renderer3DFactories.hpp"
#include "renderer3d/gl4/CRenderer3D_GL4.hpp"

namespace qrv
{
	namespace detail
	{
		std::unique_ptr<IMorvaneRenderer3D> CreateRenderer3D_GL4()
		{
			return std::make_unique<CRenderer3D_GL4>();
		}
	}
}
