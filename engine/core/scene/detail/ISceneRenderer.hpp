// What the window, the cursor, the Scene functions and the profiler ask of the renderer that owns
// the scene buffer: its name, the scene's size and how it follows the window, and where the scene
// lies in the back buffer. The renderer component (engine/graphics) implements it and the engine
// object installs it while the renderer exists.
#pragma once
#include "base/StringView.hpp"
#include "core/scene/LetterboxComposition.hpp"
#include "core/scene/ResizeMode.hpp"
#include "geometry/Point.hpp"

namespace qrv
{
	class ISceneRenderer
	{
	public:
		virtual ~ISceneRenderer() = default;

		/// "D3D11", "OpenGL" or "Null".
		[[nodiscard]]
		virtual StringView getName() const = 0;

		virtual void setSceneResizeMode(ResizeMode resizeMode) = 0;

		[[nodiscard]]
		virtual ResizeMode getSceneResizeMode() const = 0;

		virtual void setSceneBufferSize(Point size) = 0;

		[[nodiscard]]
		virtual Point getSceneBufferSize() const = 0;

		[[nodiscard]]
		virtual LetterboxComposition getLetterboxComposition() const = 0;

		/// Re-applies the resize mode.
		virtual void updateSceneSize() = 0;
	};

	namespace detail
	{
		/// The installed renderer, or nullptr.
		[[nodiscard]]
		ISceneRenderer* GetSceneRenderer() noexcept;

		/// Installs the renderer (nullptr removes it).
		void SetSceneRenderer(ISceneRenderer* renderer) noexcept;
	}
}
