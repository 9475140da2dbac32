/*
 * Holds two process-wide engine options as atomic bytes, each written by its SetEngineOption
 * overload and cast back to the enum by its getter. Until set, both hold 0.
 */
#include "kernel/EngineOption.hpp"
#include <atomic>

namespace qrv
{
	namespace
	{
		std::atomic<uint8> g_rendererOption{ 0 };

		std::atomic<uint8> g_d3d11DeviceSelection{ 0 };
	}

	namespace detail
	{
		bool SetEngineOption(const EngineOption::Renderer renderer) noexcept
		{
			g_rendererOption.store(static_cast<uint8>(renderer), std::memory_order_relaxed);
			return true;
		}

		EngineOption::Renderer GetRendererOption() noexcept
		{
			return static_cast<EngineOption::Renderer>(g_rendererOption.load(std::memory_order_relaxed));
		}

		bool SetEngineOption(const EngineOption::D3D11DeviceSelection selection) noexcept
		{
			g_d3d11DeviceSelection.store(static_cast<uint8>(selection), std::memory_order_relaxed);
			return true;
		}

		EngineOption::D3D11DeviceSelection GetD3D11DeviceSelectionOption() noexcept
		{
			// Normalized is applied on reading, so the stored byte stays exactly as it was set.
			return Normalized(static_cast<EngineOption::D3D11DeviceSelection>(g_d3d11DeviceSelection.load(std::memory_order_relaxed)));
		}
	}
}
