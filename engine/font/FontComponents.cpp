// The factories of the font and print components.
#include "core/EngineOption.hpp"
#include "font/CFont_Headless.hpp"
#include "font/CPrint.hpp"

namespace qrv
{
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
}
