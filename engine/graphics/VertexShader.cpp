#include "graphics/VertexShader.hpp"
#include "base/Error.hpp"
#include "kernel/EngineOption.hpp"
#include "graphics/Graphics.hpp"
#include "kernel/detail/IMorvaneAssetMonitor.hpp"
#include "core/troubleshooting/Troubleshooting.hpp"
#include "graphics/detail/IMorvaneShader.hpp"

namespace qrv
{
	template <>
	AssetIDWrapper<AssetHandle<VertexShader>>::~AssetIDWrapper()
	{
		if ((m_id == NullID) || (not EngineInstance::IsActive()))
		{
			return;
		}

		if (IMorvaneShader* shader = MORVANE_ENGINE(Shader))
		{
			shader->releaseVS(m_id);
		}
	}

	namespace detail
	{
		void ReportShaderCreated()
		{
			if (IMorvaneAssetMonitor* monitor = MORVANE_ENGINE(AssetMonitor))
			{
				monitor->onAssetCreated();
			}
		}

		void RequireRenderer(const EngineOption::Renderer renderer, const char32* message)
		{
			if (Graphics::GetRendererType() != renderer)
			{
				throw Error{ message };
			}
		}
	}

	VertexShader::VertexShader()
	{
		detail::RequireEngine(U"VertexShader");
	}

	VertexShader::VertexShader(const FilePath& path, const StringView entryPoint, const Array<UniformBlockBinding>& bindings)
		: AssetHandle{ (detail::RequireEngine(U"VertexShader"), MakeHandle(MORVANE_ENGINE(Shader)->createVSFromFile(path, entryPoint, bindings))) }
	{
		detail::ReportShaderCreated();
	}

	VertexShader VertexShader::HLSL(const FilePath& path, const StringView entryPoint)
	{
		detail::RequireEngine(U"VertexShader");
		detail::RequireRenderer(EngineOption::Renderer::Direct3D11, U"HLSL must be used with EngineOption::Renderer::Direct3D11");
		return VertexShader{ path, entryPoint, {} };
	}

	VertexShader VertexShader::GLSL(const FilePath& path, const Array<UniformBlockBinding>& bindings)
	{
		detail::RequireEngine(U"VertexShader");
		detail::RequireRenderer(EngineOption::Renderer::OpenGL, U"GLSL must be used with EngineOption::Renderer::OpenGL");
		return VertexShader{ path, U"", bindings };
	}

	const ByteArray& VertexShader::getBinary() const
	{
		return MORVANE_ENGINE(Shader)->getBinaryVS(id());
	}
}
