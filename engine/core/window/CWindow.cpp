/*
 * Chooses the window class by the renderer option: CWindow_Null for Headless, otherwise CWindow.
 */
#include "core/window/CWindow.hpp"
#include "core/EngineOption.hpp"

namespace qrv
{
	std::unique_ptr<IMorvaneWindow> IMorvaneWindow::Create()
	{
		if (detail::GetRendererOption() == EngineOption::Renderer::Headless)
		{
			return std::make_unique<CWindow_Null>();
		}

		return std::make_unique<CWindow>();
	}
}
