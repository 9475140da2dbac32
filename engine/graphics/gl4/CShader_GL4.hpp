// CShader_GL4: the shader component of the OpenGL 4 back end. Every shader is a separable GLSL
// program; the bound vertex and pixel programs meet in one program pipeline. Binding scheme shared by
// both stages: vertex blocks at their index, pixel blocks at index + 12; pixel textures at units
// 0 to 7, vertex textures at units 8 to 15 (uniforms "Texture0" .. "Texture7"). A shader made on
// another thread is compiled by the owner of the GL context through the renderer's queue, its
// caller waiting; one released there is deleted by the owner later.
#pragma once
#include "kernel/detail/AssetHandleTable.hpp"
#include "graphics/ConstantBuffer.hpp"
#include "graphics/gl4/GL4ShaderProgram.hpp"
#include "graphics/detail/IMorvaneShader.hpp"
#include "graphics/detail/OwnerThreadQueue.hpp"

namespace qrv
{

	class CShader_GL4 final : public IMorvaneShader
	{
	public:
		static constexpr uint32 PixelBlockOffset = 12;

		static constexpr uint32 VertexTextureUnitOffset = 8;

		CShader_GL4();

		~CShader_GL4() override;

		void init() override;

		/// The null shaders and the pipeline, without the engine shaders (which are handles of the
		/// running engine): enough for a renderer drawing on a context of its own.
		void initRecords();

		[[nodiscard]] VertexShaderID createVSFromFile(FilePathView path, StringView entryPoint, const Array<UniformBlockBinding>& bindings) override;

		[[nodiscard]] VertexShaderID createVSFromSource(StringView source, StringView entryPoint, const Array<UniformBlockBinding>& bindings) override;

		[[nodiscard]] PixelShaderID createPSFromFile(FilePathView path, StringView entryPoint, const Array<UniformBlockBinding>& bindings) override;

		[[nodiscard]] PixelShaderID createPSFromSource(StringView source, StringView entryPoint, const Array<UniformBlockBinding>& bindings) override;

		void releaseVS(VertexShaderID handleID) override;

		void releasePS(PixelShaderID handleID) override;

		void setVS(VertexShaderID handleID) override;

		void setPS(PixelShaderID handleID) override;

		[[nodiscard]] const ByteArray& getBinaryVS(VertexShaderID handleID) override;

		[[nodiscard]] const ByteArray& getBinaryPS(PixelShaderID handleID) override;

		void setConstantBufferVS(uint32 slot, const ConstantBufferCore& cb) override;

		void setConstantBufferPS(uint32 slot, const ConstantBufferCore& cb) override;

		[[nodiscard]] const VertexShader& getEngineVS(EngineShader::VS index) const override;

		[[nodiscard]] const PixelShader& getEnginePS(EngineShader::PS index) const override;

		void setQuadWarpCB(const VSQuadWarp& vsCB, const PSQuadWarp& psCB) override;

		/// Before the OpenGL renderers draw: no program of its own, the pipeline bound.
		void usePipeline();

		/// The GL program of a shader id (0 for the null shader); for tests and diagnostics.
		[[nodiscard]] uint32 getProgramVS(VertexShaderID handleID);

		[[nodiscard]] uint32 getProgramPS(PixelShaderID handleID);

		/// Releases the engine shaders and every record (context still current).
		void destroyShaders();

		[[nodiscard]] ConstantBuffer<VSQuadWarp>& getVSQuadWarp() noexcept { return m_vsQuadWarp; }

		[[nodiscard]] ConstantBuffer<PSQuadWarp>& getPSQuadWarp() noexcept { return m_psQuadWarp; }

	private:
		AssetHandleTable<GL4ShaderProgram> m_vertexShaders{ U"VertexShader" };

		AssetHandleTable<GL4ShaderProgram> m_pixelShaders{ U"PixelShader" };

		Array<PixelShader> m_enginePSs;

		Array<VertexShader> m_engineVSs;

		ConstantBuffer<VSQuadWarp> m_vsQuadWarp;

		ConstantBuffer<PSQuadWarp> m_psQuadWarp;

		uint32 m_pipeline = 0;

		// The running engine's, taken by init; none for a renderer on a context of its own.
		detail::OwnerThreadQueue* m_queue = nullptr;

		[[nodiscard]] uint64 add(AssetHandleTable<GL4ShaderProgram>& table, std::unique_ptr<GL4ShaderProgram>&& program);

		void makeNullRecords();

		void makePipeline();
	};
}
