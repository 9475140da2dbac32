// Which back end of the renderer family the renderer option selects: 0 and 3 Direct3D 11,
// 1 headless, every other value OpenGL 4. The Direct3D 11 components are made by their own
// factories (declared here, defined with that back end).
#pragma once
#include <memory>
#include "core/EngineOption.hpp"

namespace qrv
{
	class IMorvaneRenderer;
	class IMorvaneTexture;
	class IMorvaneShader;

	enum class GraphicsBackend : uint8
	{
		D3D11,
		Null,
		GL4,
	};

	namespace detail
	{
		[[nodiscard]]
		GraphicsBackend BackendOf(EngineOption::Renderer option) noexcept;

		[[nodiscard]]
		std::unique_ptr<IMorvaneRenderer> CreateRenderer_D3D11();

		[[nodiscard]]
		std::unique_ptr<IMorvaneTexture> CreateTexture_D3D11();

		[[nodiscard]]
		std::unique_ptr<IMorvaneShader> CreateShader_D3D11();
	}
}
