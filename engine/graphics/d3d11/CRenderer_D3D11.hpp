// CRenderer_D3D11: the renderer component of the Direct3D 11 back end (renderer options 0 and 3).
// init makes the device holder on the engine thread; init2, on the start-up task, makes the GL
// context the layer replays onto, the device, swap chain, back buffer, state caches and capture
// reader, and initialises the shader and mesh components. The context then moves to the engine
// thread, which makes every later GL call (after a failed init2 too, to release what was made).
// Other threads create device objects at once (the layer makes their GL part on the engine thread
// before anything uses them, at the latest at the start of the next flush); what they ask of the
// immediate context, and the releases of the layer's objects, come through the renderer's queue,
// which the frame runs before it draws.
#pragma once
#include <memory>
#include "graphics/d3d11/D3D11BackBuffer.hpp"
#include "graphics/d3d11/D3D11Device.hpp"
#include "graphics/d3d11/D3D11FullScreenTriangle.hpp"
#include "graphics/d3d11/D3D11RenderStates.hpp"
#include "graphics/d3d11/D3D11ScreenCapture.hpp"
#include "graphics/d3d11/D3D11SwapChain.hpp"
#include "graphics/detail/IMorvaneRenderer.hpp"
#include "graphics/detail/OwnerThreadQueue.hpp"
#include "image/Image.hpp"

namespace qrv
{
	namespace gl
	{
		class GLContext;
	}

	class CRenderer_D3D11 final : public IMorvaneRenderer, private D3D11FullScreenPass
	{
	public:
		CRenderer_D3D11();

		~CRenderer_D3D11() override;

		[[nodiscard]] EngineOption::Renderer getRendererType() const override { return EngineOption::Renderer::Direct3D11; }

		void init() override;

		/// Throws EngineError with the failing step. Whether it succeeds or not, the context is no
		/// longer current on the calling thread when it returns.
		void init2();

		[[nodiscard]] StringView getName() const override { return U"D3D11"; }

		void beginFrame() override;

		void flush() override;

		[[nodiscard]] bool present() override;

		void setVSyncEnabled(bool enabled) override { m_vsync = enabled; }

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

		/// The device and context; the GL context they replay onto is made current on the calling
		/// thread first (it moves from the start-up task to the engine thread on first use).
		[[nodiscard]] d3d11::ID3D11Device* getDevice() const noexcept;

		[[nodiscard]] d3d11::ID3D11DeviceContext* getContext() const noexcept;

		/// Makes the GL context current on the calling thread (for components that release GL
		/// objects before the renderer goes).
		void makeContextCurrent() const noexcept { attach(); }

		[[nodiscard]] D3D11BackBuffer& getBackBuffer() noexcept { return *m_backBuffer; }

		[[nodiscard]] D3D11BlendState& getBlendState() noexcept { return *m_blendState; }

		[[nodiscard]] D3D11RasterizerState& getRasterizerState() noexcept { return *m_rasterizerState; }

		[[nodiscard]] D3D11DepthStencilState& getDepthStencilState() noexcept { return *m_depthStencilState; }

		[[nodiscard]] D3D11SamplerState& getSamplerState() noexcept { return *m_samplerState; }

		[[nodiscard]] D3D11FullScreenTriangle& getFullScreenTriangle() noexcept { return *m_fullScreenTriangle; }

		/// The window's whole image as last drawn (row 0 on top), for tests.
		[[nodiscard]] Image readBackBuffer();

	private:
		// What the layer hands to the engine thread: the calls of a thread without the context
		// go through the queue; on the engine thread itself they run at once, the context made
		// current first.
		class LayerOwnerThread final : public d3d11::IOwnerThread
		{
		public:
			explicit LayerOwnerThread(CRenderer_D3D11& renderer) noexcept
				: m_renderer{ renderer } {}

			bool run(const std::function<void()>& call) override;

			void post(std::function<void()> call) override;

		private:
			CRenderer_D3D11& m_renderer;
		};

		// Constructed first and destroyed last, so that it is there for every object's release.
		detail::OwnerThreadQueue m_ownerThreadQueue;
		LayerOwnerThread m_layerOwnerThread{ *this };
		std::unique_ptr<gl::GLContext> m_glContext;
		void* m_window = nullptr;
		mutable void* m_detachedContext = nullptr;
		std::unique_ptr<D3D11Device> m_device;
		std::unique_ptr<D3D11SwapChain> m_swapChain;
		std::unique_ptr<D3D11BlendState> m_blendState;
		std::unique_ptr<D3D11RasterizerState> m_rasterizerState;
		std::unique_ptr<D3D11DepthStencilState> m_depthStencilState;
		std::unique_ptr<D3D11SamplerState> m_samplerState;
		std::unique_ptr<D3D11FullScreenTriangle> m_fullScreenTriangle;
		std::unique_ptr<D3D11BackBuffer> m_backBuffer;
		std::unique_ptr<D3D11ScreenCapture> m_screenCapture;
		Image m_emptyCapture;
		bool m_vsync = true;

		// The context made on the start-up task becomes current on the engine thread.
		void attach() const noexcept;

		// The back buffer's scene copy goes through the 2D renderer, which counts it in its statistics.
		void drawFullScreenTriangle(bool linearFilter) override;
	};
}
