// The component factory of the 2D renderer slot.
#include "renderer2d/IMorvaneRenderer2D.hpp"
#include "core/EngineOption.hpp"
#include "renderer2d/CRenderer2D_Null.hpp"

namespace qrv
{
	std::unique_ptr<IMorvaneRenderer2D> IMorvaneRenderer2D::Create()
	{
		// The device back ends need the graphics device, texture and shader components; until the
		// engine has them every option gets the headless renderer, which is what drawing without
		// a device amounts to.
		return std::make_unique<CRenderer2D_Null>();
	}
}
