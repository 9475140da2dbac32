// The letterbox composition: where a scene of one shape lies inside a back buffer of another, and
// the scene sizes the resize modes give. Shared by every back end's back buffer.
#pragma once
#include "core/scene/LetterboxComposition.hpp"
#include "core/scene/ResizeMode.hpp"
#include "geometry/Point.hpp"

namespace qrv
{
	struct WindowState;

	namespace detail
	{
		/// In single precision, as the cursor and Scene::ClientToScene expect.
		[[nodiscard]]
		LetterboxComposition CalculateLetterboxComposition(Point backBufferSize, Point sceneSize) noexcept;

		/// Whether the scene's rectangle is the whole back buffer (the same shape, at any scale): the
		/// end of the frame then writes every pixel of the back buffer, and no bar is left.
		[[nodiscard]]
		bool SceneFillsBackBuffer(Point backBufferSize, Point sceneSize) noexcept;

		/// The scene size a resize mode asks for: the frame-buffer size (Actual), the virtual size
		/// (Virtual) or the current one (Keep).
		[[nodiscard]]
		Point SceneSizeForResizeMode(ResizeMode mode, const WindowState& window, Point currentSceneSize) noexcept;
	}
}
