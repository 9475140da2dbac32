// PixelShader: the handle of a pixel shader kept by the shader component (id 0 is the null shader).
// It may be made and dropped on any thread, as AssetHandle.hpp says.
#pragma once
#include "base/Array.hpp"
#include "base/ByteArray.hpp"
#include "base/FileSystem.hpp"
#include "base/String.hpp"
#include "graphics/AssetHandle.hpp"
#include "graphics/UniformBlockBinding.hpp"

namespace qrv
{
	using PixelShaderID = uint64; ///< Identifies a pixel shader inside the shader component; 0 is the null shader.

	/// A pixel shader kept by the shader component.
	class PixelShader : public AssetHandle<PixelShader>
	{
	public:
		/// The null shader. Ends the process with E200 when the engine has not started.
		PixelShader();

		/// Loads a pixel shader of the file, with the entry point (HLSL) or uniform block bindings (GLSL) the active renderer needs.
		PixelShader(const FilePath& path, StringView entryPoint, const Array<UniformBlockBinding>& bindings);

		~PixelShader() override = default;

		/// Loads an HLSL pixel shader; throws Error unless the renderer is Direct3D 11.
		[[nodiscard]] static PixelShader HLSL(const FilePath& path, StringView entryPoint = U"PS");

		/// Loads a GLSL pixel shader; throws Error unless the renderer is OpenGL.
		[[nodiscard]] static PixelShader GLSL(const FilePath& path, const Array<UniformBlockBinding>& bindings);

		/// Loads an MSL pixel shader; throws Error unless the renderer is Metal.
		[[nodiscard]] static PixelShader MSL(StringView entryPoint, const FilePath& path = {});

		/// Loads an ESSL pixel shader; throws Error unless the renderer is WebGL2.
		[[nodiscard]] static PixelShader ESSL(const FilePath& path, const Array<UniformBlockBinding>& bindings);

		/// Loads a WGSL pixel shader; throws Error unless the renderer is WebGPU.
		[[nodiscard]] static PixelShader WGSL(const FilePath& path, const Array<UniformBlockBinding>& bindings);

		/// The compiled bytecode on Direct3D 11; empty elsewhere.
		[[nodiscard]] const ByteArray& getBinary() const;
	};
}
