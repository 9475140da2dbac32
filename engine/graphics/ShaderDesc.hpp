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
	/// A shader in HLSL, for the Direct3D 11 renderer.
	struct HLSL
	{
		FilePath path; ///< Path of the shader source file.

		/// Empty: "VS" for a vertex shader, "PS" for a pixel shader.
		String entryPoint;

		/// An empty description (no file).
		HLSL() = default;

		/// A shader of the file, with the entry point given (or the default).
		explicit HLSL(FilePath path_, String entryPoint_ = {})
			: path{ std::move(path_) }, entryPoint{ std::move(entryPoint_) } {}

		/// Makes a vertex shader of it.
		[[nodiscard]] VertexShader createVS() const;

		/// Makes a pixel shader of it.
		[[nodiscard]] PixelShader createPS() const;
	};

	/// A shader in GLSL, for the OpenGL renderer.
	struct GLSL
	{
		FilePath path; ///< Path of the shader source file.

		Array<UniformBlockBinding> bindings; ///< Uniform blocks bound to constant buffer slots.

		/// An empty description (no file).
		GLSL() = default;

		/// A shader of the file with its uniform block bindings.
		GLSL(FilePath path_, Array<UniformBlockBinding> bindings_)
			: path{ std::move(path_) }, bindings{ std::move(bindings_) } {}

		/// Makes a vertex shader of it.
		[[nodiscard]] VertexShader createVS() const;

		/// Makes a pixel shader of it.
		[[nodiscard]] PixelShader createPS() const;
	};

	/// A shader in MSL, for a Metal renderer.
	struct MSL
	{
		FilePath path; ///< Path of the shader library.

		String entryPoint; ///< Entry point.

		/// An empty description (no file).
		MSL() = default;

		/// A shader of the entry point, in the library given.
		explicit MSL(String entryPoint_, FilePath path_ = {})
			: path{ std::move(path_) }, entryPoint{ std::move(entryPoint_) } {}
	};

	/// A shader in ESSL, for a WebGL2 renderer.
	struct ESSL
	{
		FilePath path; ///< Path of the shader source file.

		Array<UniformBlockBinding> bindings; ///< Uniform blocks bound to constant buffer slots.

		/// An empty description (no file).
		ESSL() = default;

		/// A shader of the file with its uniform block bindings.
		ESSL(FilePath path_, Array<UniformBlockBinding> bindings_)
			: path{ std::move(path_) }, bindings{ std::move(bindings_) } {}
	};

	/// A shader in WGSL, for a WebGPU renderer.
	struct WGSL
	{
		FilePath path; ///< Path of the shader source file.

		Array<UniformBlockBinding> bindings; ///< Uniform blocks bound to constant buffer slots.

		/// An empty description (no file).
		WGSL() = default;

		/// A shader of the file with its uniform block bindings.
		WGSL(FilePath path_, Array<UniformBlockBinding> bindings_)
			: path{ std::move(path_) }, bindings{ std::move(bindings_) } {}
	};

	/// One description per shading language, from which the active renderer's shader is made.
	struct ShaderSourceSet
	{
		Optional<HLSL> hlsl; ///< The HLSL description, if any.

		Optional<GLSL> glsl; ///< The GLSL description, if any.

		Optional<MSL> msl; ///< The MSL description, if any.

		Optional<ESSL> essl; ///< The ESSL description, if any.

		Optional<WGSL> wgsl; ///< The WGSL description, if any.

		/// The pixel shader of the active renderer; the null shader for the headless renderer and
		/// for a set that lacks the active renderer's language.
		[[nodiscard]] PixelShader createPS() const;
	};

	/// Joins descriptions of several languages into one set, as in HLSL{ ... } | GLSL{ ... }.
	///@{
	[[nodiscard]] ShaderSourceSet operator|(const HLSL& hlsl, const GLSL& glsl);

	[[nodiscard]] ShaderSourceSet operator|(const ShaderSourceSet& set, const MSL& msl);

	[[nodiscard]] ShaderSourceSet operator|(const ShaderSourceSet& set, const ESSL& essl);

	[[nodiscard]] ShaderSourceSet operator|(const ShaderSourceSet& set, const WGSL& wgsl);
	///@}
}
