// GLContext: an OpenGL 4.1+ core context over SDL2, with GLEW loaded, current on the thread that
// made it. It is made on the given SDL window, or, when there is none (no window component yet, or
// a test), on a hidden window of its own.
#pragma once
#include "base/Common.hpp"
#include "geometry/Point.hpp"

namespace qrv::gl
{
	class GLContext
	{
	public:
		/// `sdlWindow` is an SDL_Window* or null. Throws EngineError with the failing call.
		GLContext(void* sdlWindow, Point fallbackSize);

		GLContext(const GLContext&) = delete;

		GLContext& operator=(const GLContext&) = delete;

		/// Releases the context (and the window it made). Every GL object must be gone by then.
		~GLContext();

		void swapBuffers();

		/// 1 waits for vertical sync, 0 does not. Returns false when the driver refuses.
		bool setSwapInterval(int32 interval);

		/// The size of the default framebuffer in pixels.
		[[nodiscard]]
		Point getDrawableSize() const;

		/// Whether the context lives on a window of its own (no window was given).
		[[nodiscard]]
		bool ownsWindow() const noexcept { return m_ownsWindow; }

	private:
		void release() noexcept;

		void* m_window = nullptr;

		void* m_context = nullptr;

		bool m_ownsWindow = false;

		bool m_initializedVideo = false;
	};

	/// Whether the calling thread has a current GL context (objects that outlive the renderer's
	/// context, such as a program's global constant buffer, have nothing left to delete).
	[[nodiscard]]
	bool IsContextCurrent() noexcept;
}
