// The headless back end's factory of the 2D renderer.
#include "renderer2d/detail/Renderer2DFactories.hpp"
#include "renderer2d/null/CRenderer2D_Null.hpp"

namespace qrv
{
	namespace detail
	{
		std::unique_ptr<IMorvaneRenderer2D> CreateRenderer2D_Null()
		{
			return std::make_unique<CRenderer2D_Null>();
		}
	}
}
