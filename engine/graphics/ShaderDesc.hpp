// Shader descriptions, one per shading language. Each language may only be used with its renderer
// (HLSL Direct3D 11, GLSL OpenGL, MSL Metal, ESSL WebGL2, WGSL WebGPU); a ShaderSourceSet holds one
// description per language and creates the shader of the active renderer.
#pragma once
#include "base/Array.hpp"
#include "base/Optional.hpp"
#include "base/FileSystem.hpp"
#include "base/String.hpp"
#include "graphics/PixelShader.hpp"
#include "graphics/UniformBlockBinding.hpp"
#include "graphics/VertexShader.hpp"

namespace qrv
{
	struct HLSL
	{
		FilePath path;

		/// Empty: "VS" for a vertex shader, "PS" for a pixel shader.
		String entryPoint;

		HLSL() = default;

		explicit HLSL(FilePath path_, String entryPoint_ = {})
			: path{ std::move(path_) }, entryPoint{ std::move(entryPoint_) } {}

		[[nodiscard]] VertexShader createVS() const;

		[[nodiscard]] PixelShader createPS() const;
	};

	struct GLSL
	{
		FilePath path;

		Array<UniformBlockBinding> bindings;

		GLSL() = default;

		GLSL(FilePath path_, Array<UniformBlockBinding> bindings_)
			: path{ std::move(path_) }, bindings{ std::move(bindings_) } {}

		[[nodiscard]] VertexShader createVS() const;

		[[nodiscard]] PixelShader createPS() const;
	};

	struct MSL
	{
		FilePath path;

		String entryPoint;

		MSL() = default;

		explicit MSL(String entryPoint_, FilePath path_ = {})
			: path{ std::move(path_) }, entryPoint{ std::move(entryPoint_) } {}
	};

	struct ESSL
	{
		FilePath path;

		Array<UniformBlockBinding> bindings;

		ESSL() = default;

		ESSL(FilePath path_, Array<UniformBlockBinding> bindings_)
			: path{ std::move(path_) }, bindings{ std::move(bindings_) } {}
	};

	struct WGSL
	{
		FilePath path;

		Array<UniformBlockBinding> bindings;

		WGSL() = default;

		WGSL(FilePath path_, Array<UniformBlockBinding> bindings_)
			: path{ std::move(path_) }, bindings{ std::move(bindings_) } {}
	};

	struct ShaderSourceSet
	{
		Optional<HLSL> hlsl;

		Optional<GLSL> glsl;

		Optional<MSL> msl;

		Optional<ESSL> essl;

		Optional<WGSL> wgsl;

		/// The pixel shader of the active renderer; the null shader for the headless renderer and
		/// for a set that lacks the active renderer's language.
		[[nodiscard]] PixelShader createPS() const;
	};

	[[nodiscard]] ShaderSourceSet operator|(const HLSL& hlsl, const GLSL& glsl);

	[[nodiscard]] ShaderSourceSet operator|(const ShaderSourceSet& set, const MSL& msl);

	[[nodiscard]] ShaderSourceSet operator|(const ShaderSourceSet& set, const ESSL& essl);

	[[nodiscard]] ShaderSourceSet operator|(const ShaderSourceSet& set, const WGSL& wgsl);
}
