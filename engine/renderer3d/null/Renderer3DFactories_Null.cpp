// The headless back end's factory of the 3D renderer.
#include "renderer3d/detail/Renderer3DFactories.hpp"
#include "renderer3d/null/CRenderer3D_Null.hpp"

namespace qrv
{
	namespace detail
	{
		std::unique_ptr<IMorvaneRenderer3D> CreateRenderer3D_Null()
		{
			return std::make_unique<CRenderer3D_Null>();
		}
	}
}
