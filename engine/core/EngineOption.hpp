// Engine options: process-wide bytes fixed before the engine starts.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	namespace EngineOption
	{
		/// Chooses the back ends of the renderer family and of the window, cursor and font.
		enum class Renderer : uint8
		{
			/// Direct3D 11.
			Default = 0,

			/// No window and null renderers.
			Headless = 1,

			OpenGL = 2,

			Direct3D11 = 3,

			// The three below select the OpenGL classes like every value above 3.
			Metal = 4,

			WebGL2 = 5,

			WebGPU = 6,
		};
	}

	namespace detail
	{
		/// Stores the option; only meaningful before the engine object is constructed.
		bool SetEngineOption(EngineOption::Renderer renderer) noexcept;

		[[nodiscard]]
		EngineOption::Renderer GetRendererOption() noexcept;
	}
}

#define MORVANE_OPTION_CONCAT_(a, b) a##b
#define MORVANE_OPTION_CONCAT(a, b) MORVANE_OPTION_CONCAT_(a, b)

/// Sets an engine option during static initialisation, before the engine starts. Used once at
/// namespace scope, for example: MORVANE_SET(EngineOption::Renderer::Headless)
#define MORVANE_SET(value) \
	[[maybe_unused]] static const bool MORVANE_OPTION_CONCAT(morvane_engine_option_, __COUNTER__) \
		= ::qrv::detail::SetEngineOption(::qrv::value);
