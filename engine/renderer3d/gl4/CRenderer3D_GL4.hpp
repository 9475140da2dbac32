// The OpenGL 4 3D renderer: the GLSL forward3d and line3d programs, a GL4Line3DBatch, and the
// replay's OpenGL calls. Matrices are uploaded transposed (a uniform block reads columns) and the
// camera's clip-space y is negated, which keeps the scene's rows top-down like the 2D renderer's.
#pragma once
#include "renderer3d/detail/CRenderer3DRecording.hpp"
#include "renderer3d/gl4/GL4Line3DBatch.hpp"

namespace qrv
{
	class CRenderer_GL4;
	class CTexture_GL4;

	class CRenderer3D_GL4 final : public CRenderer3DRecording
	{
	public:
		CRenderer3D_GL4();

		~CRenderer3D_GL4() override;

		void init() override;

		/// What an OpenGL 4 replay uploads for a camera transform: transpose(m x diag(1, -1, 1, 1)).
		[[nodiscard]] static Mat4x4 ToVSPerViewGL(const Mat4x4& worldToProjected) noexcept;

	private:
		CRenderer_GL4* m_renderer = nullptr;

		CTexture_GL4* m_texture = nullptr;

		GL4Line3DBatch m_lineBatch;

		void replayBegin(Point sceneSize) override;
		void replayEnd() override;
		void replayBlendState(const BlendState& state) override;
		void replayRasterizerState(const RasterizerState& state) override;
		void replayDepthStencilState(const DepthStencilState& state) override;
		void replaySamplerState(ShaderStage stage, uint32 slot, const SamplerState& state) override;
		void replayScissorRect(const Rect& rect) override;
		void replayViewport(const Rect& viewport) override;
		void replayRenderTarget(const Optional<RenderTexture>& renderTarget) override;
		void replayInputLayout(uint32 layout) override;
		void replayTexture(ShaderStage stage, uint32 slot, uint64 textureID) override;
		void replayUserConstantBuffer(const ConstantBufferCommand3D& command) override;
		Mat4x4 toVSPerView(const Mat4x4& worldToProjected) const override;
		Mat4x4 toVSPerObject(const Mat4x4& localToWorld) const override;
		void replayDraw(uint32 indexCount, uint32 startIndex) override;
		void replayDrawLines(uint32 indexCount, uint32 startIndex, uint32 baseVertex) override;
		Point getSceneSize() const override;

		bool hasDevice() const override { return (m_renderer != nullptr); }
	};
}
