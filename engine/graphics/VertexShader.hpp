// VertexShader: the handle of a vertex shader kept by the shader component (id 0 is the null
// shader, which binds no shader). Made from a file, an embedded resource or a language description,
// on any thread, and dropped on any thread, as AssetHandle.hpp says.
#pragma once
#include "base/Array.hpp"
#include "base/ByteArray.hpp"
#include "base/FileSystem.hpp"
#include "base/String.hpp"
#include "graphics/AssetHandle.hpp"
#include "graphics/UniformBlockBinding.hpp"

namespace qrv
{
	using VertexShaderID = uint64; ///< Identifies a vertex shader inside the shader component; 0 is the null shader.

	/// A vertex shader kept by the shader component.
	class VertexShader : public AssetHandle<VertexShader>
	{
	public:
		/// The null shader. Ends the process with E200 when the engine has not started.
		VertexShader();

		/// Loads a vertex shader of the file, with the entry point (HLSL) or uniform block bindings (GLSL) the active renderer needs.
		VertexShader(const FilePath& path, StringView entryPoint, const Array<UniformBlockBinding>& bindings);

		~VertexShader() override = default;

		/// Throws Error unless the renderer is Direct3D 11.
		[[nodiscard]] static VertexShader HLSL(const FilePath& path, StringView entryPoint = U"VS");

		/// Throws Error unless the renderer is OpenGL.
		[[nodiscard]] static VertexShader GLSL(const FilePath& path, const Array<UniformBlockBinding>& bindings);

		/// The compiled bytecode on Direct3D 11; empty elsewhere.
		[[nodiscard]] const ByteArray& getBinary() const;
	};
}
