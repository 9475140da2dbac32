// The Direct3D 11 back end's factory of the 3D renderer.
#include "renderer3d/detail/Renderer3DFactories.hpp"
#include "renderer3d/d3d11/CRenderer3D_D3D11.hpp"

namespace qrv
{
	namespace detail
	{
		std::unique_ptr<IMorvaneRenderer3D> CreateRenderer3D_D3D11()
		{
			return std::make_unique<CRenderer3D_D3D11>();
		}
	}
}
