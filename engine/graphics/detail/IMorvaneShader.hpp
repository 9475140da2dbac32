// IMorvaneShader: the shader component. It keeps every vertex and pixel shader under a
// 64-bit id (0 is the null shader of each stage), binds shaders and constant buffers, and holds the
// engine's own shader set. One implementation per back end: CShader_GL4, CShader_Null, CShader_D3D11.
#pragma once
#include "base/Array.hpp"
#include "base/FileSystem.hpp"
#include "base/ByteArray.hpp"
#include "kernel/EngineInstance.hpp"
#include "graphics/ConstantBufferCore.hpp"
#include "graphics/PixelShader.hpp"
#include "graphics/QuadWarp.hpp"
#include "graphics/UniformBlockBinding.hpp"
#include "graphics/VertexShader.hpp"

namespace qrv
{
	/// Indices of the engine shader set.
	namespace EngineShader
	{
		enum class VS : uint32
		{
			QuadWarp,
		};

		enum class PS : uint32
		{
			Copy,
			GaussianBlur_5,
			GaussianBlur_9,
			GaussianBlur_13,
			ApplySRGBCurve,
			QuadWarp,
		};
	}

	class IMorvaneShader : public IMorvaneComponent
	{
	public:
		/// The engine object's factory: the implementation the renderer option selects.
		[[nodiscard]]
		static std::unique_ptr<IMorvaneShader> Create();

		virtual ~IMorvaneShader() = default;

		/// Called by the renderer's initialisation. Throws EngineError.
		virtual void init() = 0;

		[[nodiscard]] virtual VertexShaderID createVSFromFile(FilePathView path, StringView entryPoint, const Array<UniformBlockBinding>& bindings) = 0;

		[[nodiscard]] virtual VertexShaderID createVSFromSource(StringView source, StringView entryPoint, const Array<UniformBlockBinding>& bindings) = 0;

		[[nodiscard]] virtual PixelShaderID createPSFromFile(FilePathView path, StringView entryPoint, const Array<UniformBlockBinding>& bindings) = 0;

		[[nodiscard]] virtual PixelShaderID createPSFromSource(StringView source, StringView entryPoint, const Array<UniformBlockBinding>& bindings) = 0;

		virtual void releaseVS(VertexShaderID handleID) = 0;

		virtual void releasePS(PixelShaderID handleID) = 0;

		virtual void setVS(VertexShaderID handleID) = 0;

		virtual void setPS(PixelShaderID handleID) = 0;

		[[nodiscard]] virtual const ByteArray& getBinaryVS(VertexShaderID handleID) = 0;

		[[nodiscard]] virtual const ByteArray& getBinaryPS(PixelShaderID handleID) = 0;

		virtual void setConstantBufferVS(uint32 slot, const ConstantBufferCore& cb) = 0;

		virtual void setConstantBufferPS(uint32 slot, const ConstantBufferCore& cb) = 0;

		[[nodiscard]] virtual const VertexShader& getEngineVS(EngineShader::VS index) const = 0;

		[[nodiscard]] virtual const PixelShader& getEnginePS(EngineShader::PS index) const = 0;

		/// Copies both blocks into the quad-warp buffers and marks them changed.
		virtual void setQuadWarpCB(const VSQuadWarp& vsCB, const PSQuadWarp& psCB) = 0;
	};
}
