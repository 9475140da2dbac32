// The Direct3D 11 back end's factory of the 2D renderer.
#include "renderer2d/detail/Renderer2DFactories.hpp"
#include "renderer2d/d3d11/CRenderer2D_D3D11.hpp"

namespace qrv
{
	namespace detail
	{
		std::unique_ptr<IMorvaneRenderer2D> CreateRenderer2D_D3D11()
		{
			return std::make_unique<CRenderer2D_D3D11>();
		}
	}
}
