// CRenderer2D_GL4: the 2D renderer over OpenGL 4. The recording and the walk of the commands are
// the shared ones; this back end loads the standard GLSL shaders into separable programs, keeps the
// two constant blocks in uniform buffers, and makes the walk's device calls with the batch's rings.
#pragma once
#include <utility>
#include "renderer2d/detail/CRenderer2DRecording.hpp"
#include "renderer2d/gl4/GL4Renderer2DDevice.hpp"

namespace qrv
{
	class GL4EngineRenderer2DDevice;
	class GL4Vertex2DBatch;

	class CRenderer2D_GL4 final : public CRenderer2DRecording
	{
	public:

		// Draws for the engine's OpenGL 4 graphics device and texture component.
		CRenderer2D_GL4();

		// The device must outlive the renderer; the OpenGL context is current on this thread.
		explicit CRenderer2D_GL4(GL4Renderer2DDevice& device);

		~CRenderer2D_GL4() override;

		// Throws EngineError when a standard shader, the batch or the box-shadow texture fails.
		void init() override;

		// Copies the scene (bound to texture unit 0 by the caller) into the window's letterbox
		// rectangle with this renderer's fullscreen_triangle programs, and counts the copy.
		void drawFullScreenTriangle(bool linearFilter);

		bool drawSceneCopy(bool linearFilter) override
		{
			drawFullScreenTriangle(linearFilter);
			return true;
		}

	private:

		struct Programs;

		std::unique_ptr<GL4EngineRenderer2DDevice> m_ownedDevice;

		GL4Renderer2DDevice& m_device;

		GL4Vertex2DBatch& m_gl4Batch;

		std::unique_ptr<Programs> m_programs;

		uint32 m_emptyVAO = 0;

		[[nodiscard]] Point getSceneSize() const override;
		[[nodiscard]] bool isClipSpaceYUp() const noexcept override { return true; }
		void replayBegin(Point sceneSize) override;
		void replayEnd() override;
		void replayConstants(const detail::VSConstants2D* vs, const detail::PSConstants2D* ps) override;
		void replayBlendState(const BlendState& state) override;
		void replayRasterizerState(const RasterizerState& state) override;
		void replaySamplerState(ShaderStage stage, uint32 slot, const SamplerState& state) override;
		void replayScissorRect(const Rect& rect) override;
		void replayViewport(const Rect& viewport) override;
		void replayRenderTarget(uint64 renderTargetID) override;
		void replayTexture(ShaderStage stage, uint32 slot, uint64 textureID) override;
		void replayVertexShader(uint64 shaderID) override;
		void replayPixelShader(uint64 shaderID, bool noColorAdd) override;
		void replayUserConstantBuffer(const ConstantBufferCommand& command, const ConstantBufferCore& buffer, const Float4* data) override;
		void replayDrawIndexed(uint32 indexCount, uint32 startIndex, uint32 baseVertex) override;
		void replayDrawNull(uint32 vertexCount) override;
		void replayFlush() override;
	};
}
