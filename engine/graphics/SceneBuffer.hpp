// The Scene functions that reach the renderer's scene buffer: resize mode, texture filter, the
// background and letterbox colours, and the mapping of window coordinates into the scene.
#pragma once
#include "geometry/ColorF.hpp"
#include "geometry/Vector2D.hpp"
#include "core/scene/ResizeMode.hpp"
#include "graphics/TextureFilter.hpp"

namespace qrv::Scene
{
	void SetResizeMode(ResizeMode resizeMode);

	[[nodiscard]] ResizeMode GetResizeMode();

	void SetTextureFilter(TextureFilter textureFilter);

	[[nodiscard]] TextureFilter GetTextureFilter();

	void SetBackground(const ColorF& color);

	[[nodiscard]] const ColorF& GetBackground();

	void SetLetterbox(const ColorF& color);

	[[nodiscard]] const ColorF& GetLetterBox();

	/// A point of the window's client area (in frame-buffer pixels) in scene coordinates.
	[[nodiscard]] Vec2 ClientToScene(Vec2 pos);
}
