/*
 * Chooses the renderer, texture and shader components that match the renderer option. Each Create
 * reads the option again and maps it through BackendOf, so the three agree only while the option
 * stays the same between calls. The Direct3D 11 classes are reached through factory functions,
 * which keeps their headers out of this code.
 */
#include "graphics/GraphicsFactories.hpp"
#include "graphics/CRenderer_GL4.hpp"
#include "graphics/CRenderer_Null.hpp"
#include "graphics/CShader_GL4.hpp"
#include "graphics/CShader_Null.hpp"
#include "graphics/CTexture_GL4.hpp"
#include "graphics/CTexture_Null.hpp"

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
			// Options without a case of their own, such as OpenGL, Metal or WebGPU, land here; a
			// new option does too until it is given a case.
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
			return std::make_unique<CRenderer_Null>();
		default:
			return std::make_unique<CRenderer_GL4>();
		}
	}

	std::unique_ptr<IMorvaneTexture> IMorvaneTexture::Create()
	{
		switch (detail::BackendOf(detail::GetRendererOption()))
		{
		case GraphicsBackend::D3D11:
			return detail::CreateTexture_D3D11();
		case GraphicsBackend::Null:
			return std::make_unique<CTexture_Null>();
		default:
			return std::make_unique<CTexture_GL4>();
		}
	}

	std::unique_ptr<IMorvaneShader> IMorvaneShader::Create()
	{
		switch (detail::BackendOf(detail::GetRendererOption()))
		{
		case GraphicsBackend::D3D11:
			return detail::CreateShader_D3D11();
		case GraphicsBackend::Null:
			return std::make_unique<CShader_Null>();
		default:
			return std::make_unique<CShader_GL4>();
		}
	}
}
