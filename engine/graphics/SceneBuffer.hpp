// The Scene functions that reach the renderer's scene buffer: resize mode, texture filter, the
// background and letterbox colours, and the mapping of window coordinates into the scene.
#pragma once
#include "geometry/ColorF.hpp"
#include "geometry/Vector2D.hpp"
#include "core/scene/ResizeMode.hpp"
#include "graphics/TextureFilter.hpp"

namespace qrv::Scene
{
	/// Sets how the scene follows the window's size.
	void SetResizeMode(ResizeMode resizeMode);

	/// How the scene follows the window's size.
	[[nodiscard]] ResizeMode GetResizeMode();

	/// Sets the filter used when the scene is scaled into the window.
	void SetTextureFilter(TextureFilter textureFilter);

	/// The filter used when the scene is scaled into the window.
	[[nodiscard]] TextureFilter GetTextureFilter();

	/// Sets the colour the scene is cleared to each frame.
	void SetBackground(const ColorF& color);

	/// The colour the scene is cleared to each frame.
	[[nodiscard]] const ColorF& GetBackground();

	/// Sets the colour of the window around a scaled scene.
	void SetLetterbox(const ColorF& color);

	/// The colour of the window around a scaled scene.
	[[nodiscard]] const ColorF& GetLetterBox();

	/// A point of the window's client area (in frame-buffer pixels) in scene coordinates.
	[[nodiscard]] Vec2 ClientToScene(Vec2 pos);
}
