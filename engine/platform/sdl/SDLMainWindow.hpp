// The program's one SDL window, for the graphics back ends on the engine thread.
//
// The window is created (hidden) on the UI thread during start-up, before the engine thread's
// second start-up phase, and destroyed on the UI thread after every component of a higher slot
// than the window is gone. It carries SDL_WINDOW_OPENGL and SDL_WINDOW_ALLOW_HIGHDPI whenever the
// renderer option is not headless; with the headless option no window exists.
//
// GL attributes set before the window is created (so a context made later gets them):
//   SDL_GL_CONTEXT_PROFILE_MASK  = SDL_GL_CONTEXT_PROFILE_CORE
//   SDL_GL_CONTEXT_MAJOR_VERSION = 4
//   SDL_GL_CONTEXT_MINOR_VERSION = 1
//   SDL_GL_DOUBLEBUFFER          = 1
//   SDL_GL_DEPTH_SIZE            = 0
//   SDL_GL_STENCIL_SIZE          = 0
// The window holds colour only: every depth or stencil buffer belongs to a render target of its own.
// Nothing else is set (no debug or forward-compatible flag, no multisampling, no sRGB request).
// A back end that needs a newer core version sets the two version attributes again before it
// calls SDL_GL_CreateContext; SDL reads them at that call.
#pragma once

struct SDL_Window;

namespace qrv::platform::sdl
{
	/// The main window, or null before it exists, after it is destroyed, and with the headless
	/// option. Any thread may read it; only the UI thread creates and destroys it.
	[[nodiscard]]
	SDL_Window* GetMainWindow() noexcept;
}
