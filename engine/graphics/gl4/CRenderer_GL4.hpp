// CRenderer_GL4: the renderer component of the OpenGL 4 family (renderer option 2 and every value
// other than 0, 1 and 3). It makes a GL 4.1+ core context current on the engine thread, keeps the
// scene buffer rules of GL4BackBuffer, applies render states directly to GL state (caching only
// sampler objects) and presents with the context's swap. What other threads ask of the GL
// components comes through the renderer's queue, which the frame runs before it draws.
#pragma once
#include <memory>
#include "graphics/detail/IMorvaneRenderer.hpp"
#include "graphics/detail/OwnerThreadQueue.hpp"

namespace qrv
{
	namespace gl
	{
		class GLContext;
	}

	class CTexture_GL4;
	class GL4BackBuffer;
	class GL4BlendState;
	class GL4FullScreenTriangle;
	class GL4DepthStencilState;
	class GL4RasterizerState;
	class GL4SamplerState;

	class CRenderer_GL4 final : public IMorvaneRenderer
	{
	public:
		CRenderer_GL4();

		/// Deletes every GL object it owns, then the context.
		~CRenderer_GL4() override;

		[[nodiscard]] EngineOption::Renderer getRendererType() const override { return EngineOption::Renderer::OpenGL; }

		void init() override;

		[[nodiscard]] StringView getName() const override { return U"OpenGL"; }

		void beginFrame() override;

		void flush() override;

		[[nodiscard]] bool present() override;

		void setVSyncEnabled(bool enabled) override;

		[[nodiscard]] bool isVSyncEnabled() const override { return m_vsync; }

		void captureScreenshot() override;

		[[nodiscard]] const Image& getScreenCapture() const override;

		void setSceneResizeMode(ResizeMode resizeMode) override;

		[[nodiscard]] ResizeMode getSceneResizeMode() const override;

		void setSceneBufferSize(Point size) override;

		[[nodiscard]] Point getSceneBufferSize() const override;

		void setSceneTextureFilter(TextureFilter textureFilter) override;

		[[nodiscard]] TextureFilter getSceneTextureFilter() const override;

		void setBackgroundColor(const ColorF& color) override;

		[[nodiscard]] const ColorF& getBackgroundColor() const override;

		void setLetterboxColor(const ColorF& color) override;

		[[nodiscard]] const ColorF& getLetterboxColor() const override;

		[[nodiscard]] LetterboxComposition getLetterboxComposition() const override;

		void updateSceneSize() override;

		[[nodiscard]] detail::OwnerThreadQueue* getOwnerThreadQueue() noexcept override { return &m_ownerThreadQueue; }

		// ---- For the OpenGL 4 components --------------------------------------------------------

		[[nodiscard]] GL4BackBuffer& getBackBuffer() noexcept { return *m_backBuffer; }

		[[nodiscard]] GL4BlendState& getBlendState() noexcept { return *m_blendState; }

		[[nodiscard]] GL4RasterizerState& getRasterizerState() noexcept { return *m_rasterizerState; }

		[[nodiscard]] GL4DepthStencilState& getDepthStencilState() noexcept { return *m_depthStencilState; }

		[[nodiscard]] GL4SamplerState& getSamplerState() noexcept { return *m_samplerState; }

		/// How many times the swap interval was set (it is set only when the vsync flag changes).
		[[nodiscard]] size_t getSwapIntervalCallCount() const noexcept { return m_swapIntervalCalls; }

	private:
		detail::OwnerThreadQueue m_ownerThreadQueue;

		CTexture_GL4* m_texture = nullptr;

		std::unique_ptr<gl::GLContext> m_context;

		std::unique_ptr<GL4BackBuffer> m_backBuffer;

		std::unique_ptr<GL4BlendState> m_blendState;

		std::unique_ptr<GL4RasterizerState> m_rasterizerState;

		std::unique_ptr<GL4DepthStencilState> m_depthStencilState;

		std::unique_ptr<GL4SamplerState> m_samplerState;

		std::unique_ptr<GL4FullScreenTriangle> m_fullScreenTriangle;

		bool m_vsync = true;

		size_t m_swapIntervalCalls = 0;

		void followFrameBufferSize();
	};
}
