/*
 * Creates vertex shaders through the shader component and releases them when the wrapper of their
 * id is destroyed. The HLSL and GLSL factories check the engine and the renderer, then use the
 * public constructor, which gets its id from CreateShader. Without an engine call to work in, the
 * factories return the null shader and CreateShader returns 0.
 */
#include "graphics/VertexShader.hpp"
#include <functional>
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
		// The null shader holds nothing in the component, so it goes without touching the engine.
		if (m_id == NullID)
		{
			return;
		}

		// Dropped on another thread once the engine's teardown has begun, the id goes with the
		// component's table instead.
		const detail::EngineCall call;

		if ((not call) || (not EngineInstance::IsActive()))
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
		// Runs make at most once and before returning, so a caller's lambda may capture its
		// arguments by reference.
		uint64 CreateShader(const StringView typeName, const std::function<uint64(IMorvaneShader&)>& make)
		{
			const EngineCall call = RequireEngine(typeName);

			if (not call)
			{
				return 0;
			}

			IMorvaneShader* const shader = MORVANE_ENGINE(Shader);
			const uint64 id = (shader ? make(*shader) : 0);

			// The monitor is told even when there is no shader component and the id is 0.
			if (IMorvaneAssetMonitor* monitor = MORVANE_ENGINE(AssetMonitor))
			{
				monitor->onAssetCreated();
			}

			return id;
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
		: AssetHandle{ MakeHandle(detail::CreateShader(U"VertexShader",
			[&](IMorvaneShader& shader) { return shader.createVSFromFile(path, entryPoint, bindings); })) } {}

	VertexShader VertexShader::HLSL(const FilePath& path, const StringView entryPoint)
	{
		const detail::EngineCall call = detail::RequireEngine(U"VertexShader");

		if (not call)
		{
			return VertexShader{};
		}

		// A mismatched renderer throws here, before the file is handed to the component.
		detail::RequireRenderer(EngineOption::Renderer::Direct3D11, U"HLSL must be used with EngineOption::Renderer::Direct3D11");
		return VertexShader{ path, entryPoint, {} };
	}

	VertexShader VertexShader::GLSL(const FilePath& path, const Array<UniformBlockBinding>& bindings)
	{
		const detail::EngineCall call = detail::RequireEngine(U"VertexShader");

		if (not call)
		{
			return VertexShader{};
		}

		detail::RequireRenderer(EngineOption::Renderer::OpenGL, U"GLSL must be used with EngineOption::Renderer::OpenGL");
		return VertexShader{ path, U"", bindings };
	}

	const ByteArray& VertexShader::getBinary() const
	{
		// Static because the method returns a reference, which has to outlive the call; passing
		// pointers through AskEngine avoids copying the bytecode.
		static const ByteArray none;
		return *detail::AskEngine(&EngineInstance::getShader, &none, [&](IMorvaneShader& shader) { return &shader.getBinaryVS(id()); });
	}
}
