/*
 * Acquires the video subsystem, a window, the context and GLEW in that order, with members
 * recording what was acquired. A throwing constructor runs no destructor, so every failure after
 * the video step calls release() before Fail(); the destructor shares that release().
 */
#include "platform/gl/GLContext.hpp"
#include <string>
#include <GL/glew.h>
#include <SDL.h>
#include "base/Error.hpp"
#include "base/Unicode.hpp"

namespace qrv::gl
{
	namespace
	{
		[[noreturn]]
		void Fail(const char32* call)
		{
			throw EngineError{ String{ call } + U" failed" };
		}
	}

	GLContext::GLContext(void* sdlWindow, const Point fallbackSize)
	{
		if (not SDL_WasInit(SDL_INIT_VIDEO))
		{
			if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
			{
				Fail(U"SDL_InitSubSystem(SDL_INIT_VIDEO)");
			}

			// Set only if this object started video, so release() leaves a subsystem that was
			// already running alone.
			m_initializedVideo = true;
		}

		// SDL reads the version and profile when it creates the context, so they are set first,
		// for a given window too.
		SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
		SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
		SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
		m_window = sdlWindow;

		if (not m_window)
		{
			// The window's own pixel format: the scene buffer is drawn elsewhere, so the window needs
			// colour only.
			SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
			SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
			SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

			m_window = SDL_CreateWindow("Morvane", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
				fallbackSize.x, fallbackSize.y, (SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));

			if (not m_window)
			{
				release();
				Fail(U"SDL_CreateWindow()");
			}

			m_ownsWindow = true;
		}

		m_context = SDL_GL_CreateContext(static_cast<SDL_Window*>(m_window));

		if (not m_context)
		{
			release();
			Fail(U"SDL_GL_CreateContext()");
		}

		if (SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_window), static_cast<SDL_GLContext>(m_context)) != 0)
		{
			release();
			Fail(U"SDL_GL_MakeCurrent()");
		}

		glewExperimental = GL_TRUE;

		// GLEW built for GLX reports a missing X display, as under Wayland, only after loading the
		// GL functions, so that result is accepted.
		if (const GLenum result = glewInit(); (result != GLEW_OK) && (result != GLEW_ERROR_NO_GLX_DISPLAY))
		{
			release();
			Fail(U"glewInit()");
		}

		// GLEW probes extension strings the core profile rejects; that error is not ours.
		while (glGetError() != GL_NO_ERROR) {}
	}

	GLContext::~GLContext()
	{
		release();
	}

	void GLContext::release() noexcept
	{
		if (m_context)
		{
			SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_window), nullptr);
			SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
			m_context = nullptr;
		}

		// A given window still belongs to the caller and is merely forgotten.
		if (m_ownsWindow && m_window)
		{
			SDL_DestroyWindow(static_cast<SDL_Window*>(m_window));
		}

		m_window = nullptr;
		m_ownsWindow = false;

		// Video goes last, because the calls above need it; the cleared members make a second
		// release() harmless.
		if (m_initializedVideo)
		{
			SDL_QuitSubSystem(SDL_INIT_VIDEO);
			m_initializedVideo = false;
		}
	}

	void GLContext::swapBuffers()
	{
		SDL_GL_SwapWindow(static_cast<SDL_Window*>(m_window));
	}

	bool GLContext::setSwapInterval(const int32 interval)
	{
		return (SDL_GL_SetSwapInterval(interval) == 0);
	}

	Point GLContext::getDrawableSize() const
	{
		int w = 0, h = 0;
		// Pixels, not window units: at a high-DPI scale of 2, an 800x600 window gives 1600x1200.
		SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(m_window), &w, &h);
		return{ w, h };
	}

	bool IsContextCurrent() noexcept
	{
		return (SDL_GL_GetCurrentContext() != nullptr);
	}
}
