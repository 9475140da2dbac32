/*
 * Turns the renderer option into a back end and creates the renderer, texture and shader
 * components for it. Each Create function reads the option afresh through BackendOf, so the three
 * components match only if the option stays the same between the calls.
 */
#include "graphics/detail/GraphicsFactories.hpp"
#include "graphics/detail/IConstantBufferDetail.hpp"
#include "graphics/detail/IMorvaneRenderer.hpp"
#include "graphics/detail/IMorvaneShader.hpp"
#include "graphics/detail/IMorvaneTexture.hpp"

namespace qrv
{
	namespace detail
	{
		GraphicsBackend BackendOf(const EngineOption::Renderer option) noexcept
		{
			switch (option)
			{
			case EngineOption::Renderer::Default:
			case EngineOption::Renderer::Direct3D11:
				return GraphicsBackend::D3D11;
			case EngineOption::Renderer::Headless:
				return GraphicsBackend::Null;
			default:
				return GraphicsBackend::GL4;
			}
		}
	}

	std::unique_ptr<IMorvaneRenderer> IMorvaneRenderer::Create()
	{
		switch (detail::BackendOf(detail::GetRendererOption()))
		{
		case GraphicsBackend::D3D11:
			return detail::CreateRenderer_D3D11();
		case GraphicsBackend::Null:
			return detail::CreateRenderer_Null();
		// OpenGL 4 sits under the default label, so every value yields a component. A back end
		// added to GraphicsBackend would get OpenGL objects until it has its own case in all three
		// Create functions.
		default:
			return detail::CreateRenderer_GL4();
		}
	}

	std::unique_ptr<IMorvaneTexture> IMorvaneTexture::Create()
	{
		switch (detail::BackendOf(detail::GetRendererOption()))
		{
		case GraphicsBackend::D3D11:
			return detail::CreateTexture_D3D11();
		case GraphicsBackend::Null:
			return detail::CreateTexture_Null();
		default:
			return detail::CreateTexture_GL4();
		}
	}

	std::unique_ptr<IMorvaneShader> IMorvaneShader::Create()
	{
		switch (detail::BackendOf(detail::GetRendererOption()))
		{
		case GraphicsBackend::D3D11:
			return detail::CreateShader_D3D11();
		case GraphicsBackend::Null:
			return detail::CreateShader_Null();
		default:
			return detail::CreateShader_GL4();
		}
	}
}
