/*
 * Fits a scene into a back buffer with its shape kept, and gives the scene size for each resize
 * mode.
 */
#include "graphics/Letterbox.hpp"
#include "core/window/detail/IMorvaneWindow.hpp"

namespace qrv::detail
{
	// Divides by the scene size, so both of its sides must be nonzero; SceneFillsBackBuffer checks
	// that before calling.
	LetterboxComposition CalculateLetterboxComposition(const Point backBufferSize, const Point sceneSize) noexcept
	{
		const float bw = static_cast<float>(backBufferSize.x);
		const float bh = static_cast<float>(backBufferSize.y);
		const float sw = static_cast<float>(sceneSize.x);
		const float sh = static_cast<float>(sceneSize.y);

		const float sx = (bw / sw);
		const float sy = (bh / sh);
		// The smaller ratio keeps the whole scene visible. An 800 x 600 scene in 1920 x 1080 has
		// ratios 2.4 and 1.8, so it is scaled by 1.8 to 1440 x 1080 with bars 240 wide at the
		// sides.
		const float scale = ((sy < sx) ? sy : sx);

		if (sy >= sx)
		{
			const float offset = ((bh - sh * scale) * 0.5f);
			return{ scale, RectF{ 0.0, offset, bw, (bh - 2.0f * offset) } };
		}
		else
		{
			const float offset = ((bw - sw * scale) * 0.5f);
			return{ scale, RectF{ offset, 0.0, (bw - 2.0f * offset), bh } };
		}
	}

	bool SceneFillsBackBuffer(const Point backBufferSize, const Point sceneSize) noexcept
	{
		if ((backBufferSize.x <= 0) || (backBufferSize.y <= 0) || (sceneSize.x <= 0) || (sceneSize.y <= 0))
		{
			return false;
		}

		const RectF rect = CalculateLetterboxComposition(backBufferSize, sceneSize).rect;
		// Compared exactly, so even a bar thinner than a pixel gives false.
		return (rect.x == 0.0) && (rect.y == 0.0) && (rect.w == backBufferSize.x) && (rect.h == backBufferSize.y);
	}

	Point SceneSizeForResizeMode(const ResizeMode mode, const WindowState& window, const Point currentSceneSize) noexcept
	{
		switch (mode)
		{
		case ResizeMode::Actual:
			return window.frameBufferSize;
		case ResizeMode::Virtual:
			return window.virtualSize;
		default:
			return currentSceneSize;
		}
	}
}
