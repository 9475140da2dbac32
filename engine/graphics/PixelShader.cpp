#include "graphics/PixelShader.hpp"
#include <functional>
#include "kernel/EngineOption.hpp"
#include "core/troubleshooting/Troubleshooting.hpp"
#include "graphics/detail/IMorvaneShader.hpp"

namespace qrv
{
	namespace detail
	{
		/// The id `make` makes with the shader component, after the engine check for `typeName`,
		/// counted as one creation; 0 when the call is refused (another thread, during the
		/// engine's teardown).
		uint64 CreateShader(StringView typeName, const std::function<uint64(IMorvaneShader&)>& make);

		void RequireRenderer(EngineOption::Renderer renderer, const char32* message);
	}

	template <>
	AssetIDWrapper<AssetHandle<PixelShader>>::~AssetIDWrapper()
	{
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
			shader->releasePS(m_id);
		}
	}

	namespace
	{
		/// A pixel shader of the language's renderer; the null one when the call is refused.
		[[nodiscard]]
		PixelShader OfLanguage(const EngineOption::Renderer renderer, const char32* message, const FilePath& path,
			const StringView entryPoint, const Array<UniformBlockBinding>& bindings)
		{
			const detail::EngineCall call = detail::RequireEngine(U"PixelShader");

			if (not call)
			{
				return PixelShader{};
			}

			detail::RequireRenderer(renderer, message);
			return PixelShader{ path, entryPoint, bindings };
		}
	}

	PixelShader::PixelShader()
	{
		detail::RequireEngine(U"PixelShader");
	}

	PixelShader::PixelShader(const FilePath& path, const StringView entryPoint, const Array<UniformBlockBinding>& bindings)
		: AssetHandle{ MakeHandle(detail::CreateShader(U"PixelShader",
			[&](IMorvaneShader& shader) { return shader.createPSFromFile(path, entryPoint, bindings); })) } {}

	PixelShader PixelShader::HLSL(const FilePath& path, const StringView entryPoint)
	{
		return OfLanguage(EngineOption::Renderer::Direct3D11, U"HLSL must be used with EngineOption::Renderer::Direct3D11", path, entryPoint, {});
	}

	PixelShader PixelShader::GLSL(const FilePath& path, const Array<UniformBlockBinding>& bindings)
	{
		return OfLanguage(EngineOption::Renderer::OpenGL, U"GLSL must be used with EngineOption::Renderer::OpenGL", path, U"", bindings);
	}

	PixelShader PixelShader::MSL(const StringView entryPoint, const FilePath& path)
	{
		return OfLanguage(EngineOption::Renderer::Metal, U"MSL must be used with EngineOption::Renderer::Metal", path, entryPoint, {});
	}

	PixelShader PixelShader::ESSL(const FilePath& path, const Array<UniformBlockBinding>& bindings)
	{
		return OfLanguage(EngineOption::Renderer::WebGL2, U"ESSL must be used with EngineOption::Renderer::WebGL2", path, U"", bindings);
	}

	PixelShader PixelShader::WGSL(const FilePath& path, const Array<UniformBlockBinding>& bindings)
	{
		return OfLanguage(EngineOption::Renderer::WebGPU, U"WGSL must be used with EngineOption::Renderer::WebGPU", path, U"", bindings);
	}

	const ByteArray& PixelShader::getBinary() const
	{
		static const ByteArray none;
		return *detail::AskEngine(&EngineInstance::getShader, &none, [&](IMorvaneShader& shader) { return &shader.getBinaryPS(id()); });
	}
}
