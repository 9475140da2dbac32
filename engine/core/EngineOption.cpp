/*
 * Holds the renderer choice in one atomic byte.
 */
#include "core/EngineOption.hpp"
#include <atomic>

namespace qrv
{
	namespace
	{
		// Constant-initialised, so a MORVANE_SET run during static initialisation is not
		// overwritten.
		std::atomic<uint8> g_rendererOption{ 0 };
	}

	namespace detail
	{
		bool SetEngineOption(const EngineOption::Renderer renderer) noexcept
		{
			g_rendererOption.store(static_cast<uint8>(renderer), std::memory_order_relaxed);
			// The value MORVANE_SET's static bool needs.
			return true;
		}

		EngineOption::Renderer GetRendererOption() noexcept
		{
			return static_cast<EngineOption::Renderer>(g_rendererOption.load(std::memory_order_relaxed));
		}
	}
}
