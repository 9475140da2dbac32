// Engine options: process-wide bytes fixed before the engine starts.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	/// Process-wide options fixed before the engine starts.
	namespace EngineOption
	{
		/// Chooses the back ends of the renderer family and of the window, cursor and font.
		enum class Renderer : uint8
		{
			/// Direct3D 11.
			Default = 0,

			/// No window and null renderers.
			Headless = 1,

			OpenGL = 2, ///< OpenGL 4.

			Direct3D11 = 3, ///< Direct3D 11.

			// The three below select the OpenGL classes like every value above 3.
			Metal = 4, ///< Metal.

			WebGL2 = 5, ///< WebGL 2.

			WebGPU = 6, ///< WebGPU.
		};

		/// Chooses the driver of the Direct3D 11 renderer. On this platform every driver is the
		/// OpenGL context of the window: the hardware choices pick among the adapters the layer
		/// reports, WARP and Reference are the same context under the software drivers' names.
		enum class D3D11DeviceSelection : uint8
		{
			/// The hardware adapter with the most dedicated video memory; the adapter cache is used.
			Hardware = 0,

			/// The first Intel adapter (else the last one); no cache.
			HardwarePreferIntel = 1,

			WARP = 2, ///< The WARP software driver.

			/// Every value from 3 up.
			Reference = 3,
		};
	}

	namespace detail
	{
		/// Stores the option; only meaningful before the engine object is constructed.
		bool SetEngineOption(EngineOption::Renderer renderer) noexcept;

		[[nodiscard]]
		EngineOption::Renderer GetRendererOption() noexcept;

		bool SetEngineOption(EngineOption::D3D11DeviceSelection selection) noexcept;

		/// The stored selection; a value above 3 reads as Reference.
		[[nodiscard]]
		EngineOption::D3D11DeviceSelection GetD3D11DeviceSelectionOption() noexcept;

		[[nodiscard]]
		constexpr EngineOption::D3D11DeviceSelection Normalized(const EngineOption::D3D11DeviceSelection selection) noexcept
		{
			return (static_cast<uint8>(selection) > static_cast<uint8>(EngineOption::D3D11DeviceSelection::Reference))
				? EngineOption::D3D11DeviceSelection::Reference : selection;
		}
	}
}

#define MORVANE_OPTION_CONCAT_(a, b) a##b
#define MORVANE_OPTION_CONCAT(a, b) MORVANE_OPTION_CONCAT_(a, b)

/// Sets an engine option during static initialisation, before the engine starts. Used once at
/// namespace scope, for example: MORVANE_SET(EngineOption::Renderer::Headless)
#define MORVANE_SET(value) \
	[[maybe_unused]] static const bool MORVANE_OPTION_CONCAT(morvane_engine_option_, __COUNTER__) \
		= ::qrv::detail::SetEngineOption(::qrv::value);
