// Which back end of the renderer family the renderer option selects: 0 and 3 Direct3D 11,
// 1 headless, every other value OpenGL 4. Each back end defines its own factories in one file
// (d3d11/GraphicsFactories_D3D11.cpp, gl4/GraphicsFactories_GL4.cpp,
// null/GraphicsFactories_Null.cpp); the components' Create functions pick one of them without
// seeing a back end's classes.
#pragma once
#include <memory>
#include "kernel/EngineOption.hpp"

namespace qrv
{
	class IMorvaneRenderer;
	class IMorvaneTexture;
	class IMorvaneShader;
	class IConstantBufferDetail;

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

		[[nodiscard]]
		std::unique_ptr<IConstantBufferDetail> CreateConstantBufferDetail_D3D11(size_t size);

		[[nodiscard]]
		std::unique_ptr<IMorvaneRenderer> CreateRenderer_GL4();

		[[nodiscard]]
		std::unique_ptr<IMorvaneTexture> CreateTexture_GL4();

		[[nodiscard]]
		std::unique_ptr<IMorvaneShader> CreateShader_GL4();

		[[nodiscard]]
		std::unique_ptr<IConstantBufferDetail> CreateConstantBufferDetail_GL4(size_t size);

		[[nodiscard]]
		std::unique_ptr<IMorvaneRenderer> CreateRenderer_Null();

		[[nodiscard]]
		std::unique_ptr<IMorvaneTexture> CreateTexture_Null();

		[[nodiscard]]
		std::unique_ptr<IMorvaneShader> CreateShader_Null();

		[[nodiscard]]
		std::unique_ptr<IConstantBufferDetail> CreateConstantBufferDetail_Null();
	}
}
