// GL4BackBuffer: the OpenGL 4 renderer's scene buffer (4 samples, resolved into a single-sample
// texture) and the rules that map it onto the default framebuffer: resize mode, letterbox,
// background and letterbox colours, the scene texture filter, and the scene read-back for captures.
#pragma once
#include <functional>
#include "geometry/ColorF.hpp"
#include "geometry/Point.hpp"
#include "geometry/Rect.hpp"
#include "graphics/Letterbox.hpp"
#include "core/scene/ResizeMode.hpp"
#include "graphics/TextureFilter.hpp"
#include "image/Image.hpp"

namespace qrv
{
	struct WindowState;

	class GL4BackBuffer
	{
	public:
		struct RenderTexture
		{
			uint32 frameBuffer = 0;

			uint32 texture = 0;

			Point size{ 0, 0 };

			uint32 sampleCount = 1;
		};

		/// Makes the scene's textures (throws EngineError when they cannot be made), clears the
		/// default framebuffer to the letterbox colour and the scene to the background. A later scene
		/// size that cannot be made throws once, in setSceneSize: the empty scene is then skipped.
		GL4BackBuffer(Point backBufferSize, Point sceneSize);

		GL4BackBuffer(const GL4BackBuffer&) = delete;

		GL4BackBuffer& operator=(const GL4BackBuffer&) = delete;

		~GL4BackBuffer();

		static constexpr uint32 ClearBackBuffer = 1;

		static constexpr uint32 ClearScene = 2;

		void clear(uint32 flags);

		/// Makes the scene's framebuffer the draw target (the 2D and 3D renderers draw through it);
		/// the viewport stays as it is.
		void bindSceneFramebuffer();

		/// The scene's framebuffer (0 while a refused size is set).
		[[nodiscard]] uint32 getSceneFramebuffer() const noexcept;

		[[nodiscard]] Point getBackBufferSize() const noexcept { return m_backBufferSize; }

		/// Follows a new default-framebuffer size, then re-applies the resize mode.
		void resizeBackBuffer(Point size, const WindowState& window);

		void setSceneSize(Point size);

		[[nodiscard]] Point getSceneSize() const noexcept { return m_sceneSize; }

		void setResizeMode(ResizeMode mode, const WindowState& window);

		[[nodiscard]] ResizeMode getResizeMode() const noexcept { return m_resizeMode; }

		void updateSceneSize(const WindowState& window);

		void setSceneTextureFilter(TextureFilter filter) noexcept { m_sceneTextureFilter = filter; }

		[[nodiscard]] TextureFilter getSceneTextureFilter() const noexcept { return m_sceneTextureFilter; }

		void setBackgroundColor(const ColorF& color) noexcept { m_backgroundColor = color; }

		[[nodiscard]] const ColorF& getBackgroundColor() const noexcept { return m_backgroundColor; }

		void setLetterboxColor(const ColorF& color) noexcept { m_letterboxColor = color; }

		[[nodiscard]] const ColorF& getLetterboxColor() const noexcept { return m_letterboxColor; }

		[[nodiscard]] LetterboxComposition getLetterboxComposition() const noexcept;

		/// The composition's rectangle in whole pixels of framebuffer 0.
		[[nodiscard]] Rect getLetterboxRect() const noexcept;

		/// Draws the texture bound to unit 0 over the letterbox rectangle of framebuffer 0, with
		/// the scene texture filter (the full-screen triangle).
		using FullScreenDraw = std::function<void(TextureFilter filter)>;

		/// The end-of-frame pass: resolve the scene and draw it over the letterbox rectangle.
		void drawSceneToBackBuffer(const FullScreenDraw& drawFullScreenTriangle);

		/// True when the scene and framebuffer 0 have the same size: the letterbox rectangle is then
		/// the whole framebuffer at scale 1, and the full-screen triangle (either filter) would put
		/// every resolved texel on its own pixel.
		[[nodiscard]] bool sceneCoversBackBuffer() const noexcept { return (m_sceneSize == m_backBufferSize); }

		/// True when the letterbox rectangle is the whole of framebuffer 0 (no bars).
		[[nodiscard]] bool sceneFillsBackBuffer() const noexcept { return detail::SceneFillsBackBuffer(m_backBufferSize, m_sceneSize); }

		/// The end-of-frame pass when sceneCoversBackBuffer(): one blit from the scene straight into
		/// framebuffer 0, resolving the samples and turning the rows over as the full-screen triangle
		/// does; the same pixels without the resolved texture and the draw. The scissor test must be
		/// off. A capture resolves the scene itself.
		void blitSceneToBackBuffer();

		/// Reads the (resolved) scene into the capture image, alpha 255. The 2D renderer puts
		/// scene row 0 in the framebuffer's row 0, the first row glReadPixels returns, so the image
		/// starts with the scene's top row without a flip; only the window (framebuffer 0, bottom
		/// row first) is turned over, by the full-screen triangle's texture coordinates.
		void captureScene();

		[[nodiscard]] const Image& getCapture() const noexcept { return m_capture; }

	private:
		uint32 m_sampleCount = 4;

		ResizeMode m_resizeMode = ResizeMode::Virtual;

		Point m_backBufferSize{ 800, 600 };

		Point m_sceneSize{ 800, 600 };

		RenderTexture m_scene;

		RenderTexture m_resolved;


		RenderTexture m_sink;

		ColorF m_letterboxColor;

		ColorF m_backgroundColor;

		TextureFilter m_sceneTextureFilter = TextureFilter::Linear;

		Image m_capture;

		void createSceneTextures();

		// The scene of this size could not be made (its textures are none): that was thrown once;
		// until another size is set, binds draw into the 1 x 1 sink and the end-of-frame pass and
		// captures do nothing.
		[[nodiscard]] bool sceneRefused() const noexcept { return (m_scene.frameBuffer == 0); }

		void releaseSceneTextures();
	};
}
