/*
 * Passes the program-wide renderer settings straight to the engine's renderer component, which
 * must exist before any call here.
 */
#include "graphics/Graphics.hpp"
#include "graphics/detail/IMorvaneRenderer.hpp"

namespace qrv::Graphics
{
	void SetVSyncEnabled(const bool enabled)
	{
		MORVANE_ENGINE(Renderer)->setVSyncEnabled(enabled);
	}

	bool IsVSyncEnabled()
	{
		return MORVANE_ENGINE(Renderer)->isVSyncEnabled();
	}

	EngineOption::Renderer GetRendererType()
	{
		return MORVANE_ENGINE(Renderer)->getRendererType();
	}
}
