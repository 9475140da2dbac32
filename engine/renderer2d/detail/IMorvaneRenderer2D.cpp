// The component factory of the 2D renderer slot.
#include "renderer2d/detail/IMorvaneRenderer2D.hpp"
#include "graphics/detail/GraphicsFactories.hpp"
#include "renderer2d/detail/Renderer2DFactories.hpp"

namespace qrv
{
	// The renderer option is resolved on each call; a back end other than GL4 or D3D11 gets the
	// Null renderer, and the caller owns the result.
	std::unique_ptr<IMorvaneRenderer2D> IMorvaneRenderer2D::Create()
	{
		switch (detail::BackendOf(detail::GetRendererOption()))
		{
		case GraphicsBackend::GL4:
			return detail::CreateRenderer2D_GL4();
		case GraphicsBackend::D3D11:
			return detail::CreateRenderer2D_D3D11();
		default:
			return detail::CreateRenderer2D_Null();
		}
	}
}
