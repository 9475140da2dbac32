// CRenderer_Null: the renderer component of the headless mode. No device, no surface, no scene
// buffer: the queries answer fixed values so programs run unchanged without graphics. Only the
// scene's size and resize mode are kept, as the real renderers keep them, so that layout which
// depends on Scene::Size reads the same headless as on a window.
#pragma once
#include "graphics/IMorvaneRenderer.hpp"
#include "image/Image.hpp"

namespace qrv
{
	class CRenderer_Null final : public IMorvaneRenderer
	{
	public:
		[[nodiscard]] EngineOption::Renderer getRendererType() const override { return EngineOption::Renderer::Headless; }

		void init() override;

		[[nodiscard]] StringView getName() const override { return U"Null"; }

		void beginFrame() override;

		void flush() override {}

		[[nodiscard]] bool present() override { return true; }

		void setVSyncEnabled(bool) override {}

		[[nodiscard]] bool isVSyncEnabled() const override { return false; }

		void captureScreenshot() override {}

		[[nodiscard]] const Image& getScreenCapture() const override;

		void setSceneResizeMode(ResizeMode resizeMode) override;

		[[nodiscard]] ResizeMode getSceneResizeMode() const override { return m_resizeMode; }

		void setSceneBufferSize(Point size) override { m_sceneSize = size; }

		[[nodiscard]] Point getSceneBufferSize() const override { return m_sceneSize; }

		void setSceneTextureFilter(TextureFilter) override {}

		[[nodiscard]] TextureFilter getSceneTextureFilter() const override { return TextureFilter::Linear; }

		void setBackgroundColor(const ColorF&) override {}

		[[nodiscard]] const ColorF& getBackgroundColor() const override { return m_backgroundColor; }

		void setLetterboxColor(const ColorF&) override {}

		[[nodiscard]] const ColorF& getLetterboxColor() const override { return m_letterboxColor; }

		[[nodiscard]] LetterboxComposition getLetterboxComposition() const override { return{ 1.0f, RectF{ 0, 0, 0, 0 } }; }

		void updateSceneSize() override;

	private:
		ResizeMode m_resizeMode = ResizeMode::Virtual;

		// The real back buffers' size before the first resize.
		Point m_sceneSize{ 800, 600 };

		ColorF m_backgroundColor = detail::DefaultBackgroundColor;

		ColorF m_letterboxColor = detail::DefaultLetterboxColor;
	};
}
