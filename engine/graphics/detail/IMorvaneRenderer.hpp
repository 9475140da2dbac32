// IMorvaneRenderer: the renderer component, the engine's graphics back end. It owns the
// device (or GL context), the presentation surface, the back buffer with the scene buffer, the
// render-state appliers and the scene read-back for screen captures. What core asks of the scene
// buffer (name, size, resize mode, letterbox) is its ISceneRenderer side. Implementations:
// CRenderer_GL4, CRenderer_Null and CRenderer_D3D11.
//
// Each frame the system update calls flush, present, the screen capture's update, and later
// beginFrame.
#pragma once
#include "base/StringView.hpp"
#include "kernel/EngineInstance.hpp"
#include "kernel/EngineOption.hpp"
#include "core/scene/detail/ISceneRenderer.hpp"
#include "core/scene/ResizeMode.hpp"
#include "geometry/ColorF.hpp"
#include "geometry/Point.hpp"
#include "graphics/Letterbox.hpp"
#include "graphics/TextureFilter.hpp"

namespace qrv
{
	class Image;

	namespace detail
	{
		class OwnerThreadQueue;
	}

	class IMorvaneRenderer : public IMorvaneComponent, public ISceneRenderer
	{
	public:
		/// The engine object's factory: the implementation the renderer option selects.
		[[nodiscard]]
		static std::unique_ptr<IMorvaneRenderer> Create();

		virtual ~IMorvaneRenderer() = default;

		/// 3 Direct3D 11, 2 OpenGL, 1 headless.
		[[nodiscard]]
		virtual EngineOption::Renderer getRendererType() const = 0;

		/// Throws EngineError.
		virtual void init() = 0;

		/// Clears the back buffer to the letterbox colour and the scene to the background colour,
		/// follows a changed frame-buffer size and resets the 2D statistics.
		virtual void beginFrame() = 0;

		/// The 3D and 2D renderers into the scene, then the scene into the back buffer.
		virtual void flush() = 0;

		[[nodiscard]]
		virtual bool present() = 0;

		virtual void setVSyncEnabled(bool enabled) = 0;

		[[nodiscard]]
		virtual bool isVSyncEnabled() const = 0;

		/// Reads the scene into the image getScreenCapture returns (row 0 is the scene's top row).
		virtual void captureScreenshot() = 0;

		[[nodiscard]]
		virtual const Image& getScreenCapture() const = 0;

		virtual void setSceneTextureFilter(TextureFilter textureFilter) = 0;

		[[nodiscard]]
		virtual TextureFilter getSceneTextureFilter() const = 0;

		virtual void setBackgroundColor(const ColorF& color) = 0;

		[[nodiscard]]
		virtual const ColorF& getBackgroundColor() const = 0;

		virtual void setLetterboxColor(const ColorF& color) = 0;

		[[nodiscard]]
		virtual const ColorF& getLetterboxColor() const = 0;

		/// The queue through which other threads hand device work to the engine thread (null
		/// without a device). The frame runs its calls before it draws (flush), and the system
		/// update throws what a posted one left once the frame is over.
		[[nodiscard]]
		virtual detail::OwnerThreadQueue* getOwnerThreadQueue() noexcept { return nullptr; }
	};

	namespace detail
	{
		/// The default colours of every back end: letterbox (1, 2, 3) and background (11, 22, 33).
		inline constexpr ColorF DefaultLetterboxColor{ (1 / 255.0), (2 / 255.0), (3 / 255.0), 1.0 };

		inline constexpr ColorF DefaultBackgroundColor{ (11 / 255.0), (22 / 255.0), (33 / 255.0), 1.0 };

		/// The Direct3D 11 renderer's second initialisation, run on a start-up task. Throws EngineError.
		[[nodiscard]]
		bool InitRendererDevice();
	}
}
