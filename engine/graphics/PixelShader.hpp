// PixelShader: the handle of a pixel shader kept by the shader component (id 0 is the null shader).
#pragma once
#include "base/Array.hpp"
#include "base/ByteArray.hpp"
#include "base/FileSystem.hpp"
#include "base/String.hpp"
#include "graphics/AssetHandle.hpp"
#include "graphics/UniformBlockBinding.hpp"

namespace qrv
{
	using PixelShaderID = uint64;

	class PixelShader : public AssetHandle<PixelShader>
	{
	public:
		/// The null shader. Ends the process with E200 when the engine has not started.
		PixelShader();

		PixelShader(const FilePath& path, StringView entryPoint, const Array<UniformBlockBinding>& bindings);

		~PixelShader() override = default;

		[[nodiscard]] static PixelShader HLSL(const FilePath& path, StringView entryPoint = U"PS");

		[[nodiscard]] static PixelShader GLSL(const FilePath& path, const Array<UniformBlockBinding>& bindings);

		[[nodiscard]] static PixelShader MSL(StringView entryPoint, const FilePath& path = {});

		[[nodiscard]] static PixelShader ESSL(const FilePath& path, const Array<UniformBlockBinding>& bindings);

		[[nodiscard]] static PixelShader WGSL(const FilePath& path, const Array<UniformBlockBinding>& bindings);

		[[nodiscard]] const ByteArray& getBinary() const;
	};
}
