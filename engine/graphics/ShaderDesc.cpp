/*
 * Turns shader descriptions into shader handles through the static loaders of VertexShader and
 * PixelShader. The create methods of a single language go straight to that language's loader,
 * which throws under another renderer. A ShaderSourceSet asks for the active renderer first, so it
 * calls only the matching loader.
 */
#include "graphics/ShaderDesc.hpp"
#include "kernel/EngineOption.hpp"
#include "graphics/Graphics.hpp"

namespace qrv
{
	VertexShader HLSL::createVS() const
	{
		return VertexShader::HLSL(path, (entryPoint.isEmpty() ? StringView{ U"VS" } : StringView{ entryPoint }));
	}

	PixelShader HLSL::createPS() const
	{
		return PixelShader::HLSL(path, (entryPoint.isEmpty() ? StringView{ U"PS" } : StringView{ entryPoint }));
	}

	VertexShader GLSL::createVS() const
	{
		return VertexShader::GLSL(path, bindings);
	}

	PixelShader GLSL::createPS() const
	{
		return PixelShader::GLSL(path, bindings);
	}

	PixelShader ShaderSourceSet::createPS() const
	{
		switch (Graphics::GetRendererType())
		{
		case EngineOption::Renderer::OpenGL:
			return glsl ? glsl->createPS() : PixelShader{};
		case EngineOption::Renderer::Direct3D11:
			return hlsl ? hlsl->createPS() : PixelShader{};
		case EngineOption::Renderer::Metal:
			// The loader takes the entry point before the path, the reverse of the other
			// languages.
			return msl ? PixelShader::MSL(msl->entryPoint, msl->path) : PixelShader{};
		case EngineOption::Renderer::WebGL2:
			return essl ? PixelShader::ESSL(essl->path, essl->bindings) : PixelShader{};
		case EngineOption::Renderer::WebGPU:
			return wgsl ? PixelShader::WGSL(wgsl->path, wgsl->bindings) : PixelShader{};
		default:
			return PixelShader{};
		}
	}

	// Starts a chain: the other overloads need a set on their left, so HLSL | GLSL has to come
	// first.
	ShaderSourceSet operator|(const HLSL& hlsl, const GLSL& glsl)
	{
		ShaderSourceSet set;
		set.hlsl = hlsl;
		set.glsl = glsl;
		return set;
	}

	ShaderSourceSet operator|(const ShaderSourceSet& set, const MSL& msl)
	{
		// Works on a copy, so the operand stays as it was; a language joined twice keeps the later
		// description.
		ShaderSourceSet result{ set };
		result.msl = msl;
		return result;
	}

	ShaderSourceSet operator|(const ShaderSourceSet& set, const ESSL& essl)
	{
		ShaderSourceSet result{ set };
		result.essl = essl;
		return result;
	}

	ShaderSourceSet operator|(const ShaderSourceSet& set, const WGSL& wgsl)
	{
		ShaderSourceSet result{ set };
		result.wgsl = wgsl;
		return result;
	}
}
