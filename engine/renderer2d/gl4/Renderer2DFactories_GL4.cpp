// The OpenGL 4 back end's factory of the 2D renderer.
#include "renderer2d/detail/Renderer2DFactories.hpp"
#include "renderer2d/gl4/CRenderer2D_GL4.hpp"

namespace qrv
{
	namespace detail
	{
		std::unique_ptr<IMorvaneRenderer2D> CreateRenderer2D_GL4()
		{
			return std::make_unique<CRenderer2D_GL4>();
		}
	}
}
