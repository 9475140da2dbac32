/*
 * Forwards scene settings to the renderer component, which holds all the state; nothing is cached
 * here, so every call needs that component to exist.
 */
#include "graphics/SceneBuffer.hpp"
#include "graphics/detail/IMorvaneRenderer.hpp"

namespace qrv::Scene
{
	void SetResizeMode(const ResizeMode resizeMode) { MORVANE_ENGINE(Renderer)->setSceneResizeMode(resizeMode); }

	ResizeMode GetResizeMode() { return MORVANE_ENGINE(Renderer)->getSceneResizeMode(); }

	void SetTextureFilter(const TextureFilter textureFilter) { MORVANE_ENGINE(Renderer)->setSceneTextureFilter(textureFilter); }

	TextureFilter GetTextureFilter() { return MORVANE_ENGINE(Renderer)->getSceneTextureFilter(); }

	void SetBackground(const ColorF& color) { MORVANE_ENGINE(Renderer)->setBackgroundColor(color); }

	const ColorF& GetBackground() { return MORVANE_ENGINE(Renderer)->getBackgroundColor(); }

	void SetLetterbox(const ColorF& color) { MORVANE_ENGINE(Renderer)->setLetterboxColor(color); }

	const ColorF& GetLetterBox() { return MORVANE_ENGINE(Renderer)->getLetterboxColor(); }

	// Undoes the letterbox by removing the offset, then the scale: with the rectangle at (0, 60)
	// and scale 2, (200, 160) becomes (100, 50).
	Vec2 ClientToScene(const Vec2 pos)
	{
		const LetterboxComposition composition = MORVANE_ENGINE(Renderer)->getLetterboxComposition();
		return Vec2{ ((pos.x - composition.rect.x) / composition.scale), ((pos.y - composition.rect.y) / composition.scale) };
	}
}
