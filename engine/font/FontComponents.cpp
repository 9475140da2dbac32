// The factories of the font, print and GUI components.
#include "kernel/EngineOption.hpp"
#include "font/detail/CFont_Headless.hpp"
#include "font/detail/CGUI.hpp"
#include "font/detail/CPrint.hpp"

namespace qrv
{
	// The renderer option is read once, when the component is made: Headless gives CFont_Headless,
	// and every other renderer gives CFont. The print and GUI factories below do not depend on it.
	std::unique_ptr<IMorvaneFont> IMorvaneFont::Create()
	{
		if (detail::GetRendererOption() == EngineOption::Renderer::Headless)
		{
			return std::make_unique<CFont_Headless>();
		}
		return std::make_unique<CFont>();
	}

	std::unique_ptr<IMorvanePrint> IMorvanePrint::Create()
	{
		return std::make_unique<CPrint>();
	}

	std::unique_ptr<IMorvaneGUI> IMorvaneGUI::Create()
	{
		return std::make_unique<CGUI>();
	}
}
