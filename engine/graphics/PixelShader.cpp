#include "graphics/PixelShader.hpp"
#include "kernel/EngineOption.hpp"
#include "core/troubleshooting/Troubleshooting.hpp"
#include "graphics/detail/IMorvaneShader.hpp"

namespace qrv
{
	namespace detail
	{
		void ReportShaderCreated();

		void RequireRenderer(EngineOption::Renderer renderer, const char32* message);
	}

	template <>
	AssetIDWrapper<AssetHandle<PixelShader>>::~AssetIDWrapper()
	{
		if ((m_id == NullID) || (not EngineInstance::IsActive()))
		{
			return;
		}

		if (IMorvaneShader* shader = MORVANE_ENGINE(Shader))
		{
			shader->releasePS(m_id);
		}
	}

	PixelShader::PixelShader()
	{
		detail::RequireEngine(U"PixelShader");
	}

	PixelShader::PixelShader(const FilePath& path, const StringView entryPoint, const Array<UniformBlockBinding>& bindings)
		: AssetHandle{ (detail::RequireEngine(U"PixelShader"), MakeHandle(MORVANE_ENGINE(Shader)->createPSFromFile(path, entryPoint, bindings))) }
	{
		detail::ReportShaderCreated();
	}

	PixelShader PixelShader::HLSL(const FilePath& path, const StringView entryPoint)
	{
		detail::RequireEngine(U"PixelShader");
		detail::RequireRenderer(EngineOption::Renderer::Direct3D11, U"HLSL must be used with EngineOption::Renderer::Direct3D11");
		return PixelShader{ path, entryPoint, {} };
	}

	PixelShader PixelShader::GLSL(const FilePath& path, const Array<UniformBlockBinding>& bindings)
	{
		detail::RequireEngine(U"PixelShader");
		detail::RequireRenderer(EngineOption::Renderer::OpenGL, U"GLSL must be used with EngineOption::Renderer::OpenGL");
		return PixelShader{ path, U"", bindings };
	}

	PixelShader PixelShader::MSL(const StringView entryPoint, const FilePath& path)
	{
		detail::RequireEngine(U"PixelShader");
		detail::RequireRenderer(EngineOption::Renderer::Metal, U"MSL must be used with EngineOption::Renderer::Metal");
		return PixelShader{ path, entryPoint, {} };
	}

	PixelShader PixelShader::ESSL(const FilePath& path, const Array<UniformBlockBinding>& bindings)
	{
		detail::RequireEngine(U"PixelShader");
		detail::RequireRenderer(EngineOption::Renderer::WebGL2, U"ESSL must be used with EngineOption::Renderer::WebGL2");
		return PixelShader{ path, U"", bindings };
	}

	PixelShader PixelShader::WGSL(const FilePath& path, const Array<UniformBlockBinding>& bindings)
	{
		detail::RequireEngine(U"PixelShader");
		detail::RequireRenderer(EngineOption::Renderer::WebGPU, U"WGSL must be used with EngineOption::Renderer::WebGPU");
		return PixelShader{ path, U"", bindings };
	}

	const ByteArray& PixelShader::getBinary() const
	{
		return MORVANE_ENGINE(Shader)->getBinaryPS(id());
	}
}
