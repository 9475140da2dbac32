#include "platform/sdl/SDLWindow.hpp"
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <SDL.h>
#include "platform/sdl/SDLMainWindow.hpp"
#include "platform/sdl/SDLUIThread.hpp"
#include "platform/x11/X11WindowManager.hpp"

namespace qrv::platform::sdl
{
	namespace
	{
		std::atomic<SDL_Window*> g_window{ nullptr };

		std::atomic<uint64> g_changeCount{ 0 };

		struct UICall
		{
			const std::function<void()>* function = nullptr;

			bool done = false;
		};

		std::mutex g_callMutex;

		std::condition_variable g_callDone;

		std::deque<UICall*> g_calls;

		// Set when a call is handed over or the UI thread is asked to look again; cleared by the
		// UI thread's wait.
		bool g_woken = false;

		// Full screen without a window manager that does it: the window was placed over the
		// display by hand (UI thread only), and whether it had a frame before.
		bool g_coveredByHand = false;

		bool g_borderedBeforeCover = true;

		std::condition_variable g_wake;

		[[nodiscard]]
		Uint32 FrameFlags(const FrameKind frame) noexcept
		{
			switch (frame)
			{
			case FrameKind::Fixed:
				return 0;
			case FrameKind::Frameless:
				return SDL_WINDOW_BORDERLESS;
			case FrameKind::Sizable:
			default:
				return SDL_WINDOW_RESIZABLE;
			}
		}

		[[nodiscard]]
		WindowRect ToRect(const SDL_Rect& r) noexcept
		{
			return WindowRect{ r.x, r.y, r.w, r.h };
		}

		void SetGLAttributes()
		{
			SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
			SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
			SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
			SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
			SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
			SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
		}

		// Runs `body` on the UI thread with the window, if one exists.
		template <class Body>
		void WithWindow(Body&& body)
		{
			RunOnUIThread([&]
				{
					if (SDL_Window* window = g_window.load(std::memory_order_acquire))
					{
						body(window);
					}
				});
		}

		// Without a window manager that acts on it, SDL's request changes nothing on the screen and
		// only SDL's own flags would tell otherwise: it is not made. Whether it was.
		[[nodiscard]] bool AskWindowManager(bool (*const acts)(SDL_Window*), void (*const request)(SDL_Window*))
		{
			bool asked = false;
			WithWindow([&](SDL_Window* window)
				{
					if ((asked = acts(window)))
					{
						request(window);
					}
				});
			return asked;
		}
	}

	SDL_Window* GetMainWindow() noexcept
	{
		return g_window.load(std::memory_order_acquire);
	}

	int32 GetDisplayCount() noexcept
	{
		if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
		{
			return 0;
		}

		return std::max(SDL_GetNumVideoDisplays(), 0);
	}

	bool GetDisplayGeometry(const int32 index, DisplayGeometry& geometry)
	{
		if ((index < 0) || (GetDisplayCount() <= index))
		{
			return false;
		}

		SDL_Rect bounds{};
		SDL_Rect usable{};

		if (SDL_GetDisplayBounds(index, &bounds) != 0)
		{
			return false;
		}

		if (SDL_GetDisplayUsableBounds(index, &usable) != 0)
		{
			usable = bounds;
		}

		const char* const name = SDL_GetDisplayName(index);
		geometry.name = (name ? name : "");
		geometry.bounds = ToRect(bounds);
		geometry.usable = ToRect(usable);

		float horizontalDpi = 0.0f;
		float verticalDpi = 0.0f;
		geometry.dpiReported = ((SDL_GetDisplayDPI(index, nullptr, &horizontalDpi, &verticalDpi) == 0)
			&& (0.0f < horizontalDpi) && (0.0f < verticalDpi));
		geometry.dpi = (geometry.dpiReported ? horizontalDpi : 96.0);
		geometry.verticalDpi = (geometry.dpiReported ? verticalDpi : 96.0);

		SDL_DisplayMode mode{};
		geometry.refreshRate = ((SDL_GetCurrentDisplayMode(index, &mode) == 0) ? mode.refresh_rate : 0);
		return true;
	}

	int32 GetMainWindowDisplay() noexcept
	{
		if (SDL_Window* window = g_window.load(std::memory_order_acquire))
		{
			return std::max(SDL_GetWindowDisplayIndex(window), 0);
		}

		return 0;
	}

	std::string CreateMainWindow(const std::string& titleUTF8, const WindowRect& client, const FrameKind frame, const bool withOpenGL)
	{
		if (g_window.load(std::memory_order_acquire))
		{
			return "the main window exists already";
		}

		Uint32 flags = (SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI | FrameFlags(frame));

		if (withOpenGL)
		{
			SetGLAttributes();
			flags |= SDL_WINDOW_OPENGL;
		}

		SDL_Window* window = SDL_CreateWindow(titleUTF8.c_str(), client.x, client.y, client.w, client.h, flags);

		if (not window)
		{
			return std::string{ "SDL_CreateWindow() failed: " } + SDL_GetError();
		}

		// Characters and compositions arrive as SDL_TEXTINPUT and SDL_TEXTEDITING from now on.
		SDL_StartTextInput();
		SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
		SDL_EventState(SDL_DROPTEXT, SDL_ENABLE);
		SDL_EventState(SDL_DROPBEGIN, SDL_ENABLE);
		SDL_EventState(SDL_DROPCOMPLETE, SDL_ENABLE);
		// The X server's own events, for the XDND messages of a drag's hover and position.
		SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
		g_window.store(window, std::memory_order_release);
		return {};
	}

	void DestroyMainWindow()
	{
		if (SDL_Window* window = g_window.exchange(nullptr, std::memory_order_acq_rel))
		{
			g_coveredByHand = false;
			SDL_StopTextInput();
			SDL_DestroyWindow(window);
		}
	}

	bool HasMainWindow() noexcept
	{
		return (g_window.load(std::memory_order_acquire) != nullptr);
	}

	void ShowMainWindow()
	{
		WithWindow([](SDL_Window* window)
			{
				SDL_ShowWindow(window);
				SDL_RaiseWindow(window);
			});
	}

	bool MinimizeMainWindow()
	{
		return AskWindowManager(x11::WindowManagerDoesMinimize, SDL_MinimizeWindow);
	}

	bool MaximizeMainWindow()
	{
		return AskWindowManager(x11::WindowManagerDoesMaximize, SDL_MaximizeWindow);
	}

	void RestoreMainWindow()
	{
		WithWindow([](SDL_Window* window) { SDL_RestoreWindow(window); });
	}

	void SetMainWindowTitle(const std::string& titleUTF8)
	{
		WithWindow([&](SDL_Window* window) { SDL_SetWindowTitle(window, titleUTF8.c_str()); });
	}

	void SetMainWindowFrame(const FrameKind frame)
	{
		WithWindow([=](SDL_Window* window)
			{
				SDL_SetWindowBordered(window, (frame == FrameKind::Frameless) ? SDL_FALSE : SDL_TRUE);
				SDL_SetWindowResizable(window, (frame == FrameKind::Sizable) ? SDL_TRUE : SDL_FALSE);
			});
	}

	void SetMainWindowPosition(const int32 x, const int32 y)
	{
		WithWindow([=](SDL_Window* window)
			{
				++g_changeCount;
				SDL_SetWindowPosition(window, x, y);
			});
	}

	void SetMainWindowClientSize(const int32 width, const int32 height)
	{
		WithWindow([=](SDL_Window* window)
			{
				++g_changeCount;
				SDL_SetWindowSize(window, width, height);
			});
	}

	void SetMainWindowMinimumSize(const int32 width, const int32 height)
	{
		WithWindow([=](SDL_Window* window) { SDL_SetWindowMinimumSize(window, std::max(width, 1), std::max(height, 1)); });
	}

	void SetMainWindowTextInput(const bool enabled)
	{
		WithWindow([=](SDL_Window*)
			{
				if (enabled)
				{
					SDL_StartTextInput();
				}
				else
				{
					SDL_StopTextInput();
				}
			});
	}

	bool IsMainWindowTextInputActive()
	{
		bool active = false;
		WithWindow([&](SDL_Window*) { active = (SDL_IsTextInputActive() == SDL_TRUE); });
		return active;
	}

	void SetMainWindowFullscreen(const bool fullscreen, const int32 display)
	{
		WithWindow([=](SDL_Window* window)
			{
				++g_changeCount;

				if (not fullscreen)
				{
					if (g_coveredByHand)
					{
						g_coveredByHand = false;
						SDL_SetWindowBordered(window, (g_borderedBeforeCover ? SDL_TRUE : SDL_FALSE));
					}
					else
					{
						SDL_SetWindowFullscreen(window, 0);
					}

					SDL_SetWindowAlwaysOnTop(window, SDL_FALSE);
					return;
				}

				// Kept above the other windows while it covers the display, even when another one
				// takes the focus: the window manager's above state (_NET_WM_STATE_ABOVE), where one
				// runs. A manager's full-screen window alone goes back among the others when it
				// loses the focus; without a manager nothing keeps one window above another.
				SDL_SetWindowAlwaysOnTop(window, SDL_TRUE);

				SDL_Rect bounds{};
				const bool known = (SDL_GetDisplayBounds(display, &bounds) == 0);

				// Full screen follows the display the window is on: move it there first.
				if (known)
				{
					SDL_SetWindowPosition(window, bounds.x, bounds.y);
				}

				if ((not known) || x11::WindowManagerDoesFullScreen(window))
				{
					SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
					return;
				}

				// Nothing would act on SDL's request, so the window covers the display itself:
				// without a frame, at the display's size, above the other windows.
				g_coveredByHand = true;
				g_borderedBeforeCover = ((SDL_GetWindowFlags(window) & SDL_WINDOW_BORDERLESS) == 0);
				SDL_SetWindowBordered(window, SDL_FALSE);
				SDL_SetWindowSize(window, bounds.w, bounds.h);
				SDL_SetWindowPosition(window, bounds.x, bounds.y);
				SDL_RaiseWindow(window);
			});
	}

	WindowRect GetMainWindowClientRect() noexcept
	{
		WindowRect rect;

		if (SDL_Window* window = g_window.load(std::memory_order_acquire))
		{
			SDL_GetWindowPosition(window, &rect.x, &rect.y);
			SDL_GetWindowSize(window, &rect.w, &rect.h);
		}

		return rect;
	}

	FrameBorders GetMainWindowBorders() noexcept
	{
		FrameBorders borders;

		if (SDL_Window* window = g_window.load(std::memory_order_acquire))
		{
			if (SDL_GetWindowBordersSize(window, &borders.top, &borders.left, &borders.bottom, &borders.right) != 0)
			{
				borders = FrameBorders{};
			}
		}

		return borders;
	}

	void GetMainWindowDrawableSize(int32& width, int32& height) noexcept
	{
		width = height = 0;

		if (SDL_Window* window = g_window.load(std::memory_order_acquire))
		{
			if (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)
			{
				SDL_GL_GetDrawableSize(window, &width, &height);
			}
			else
			{
				SDL_GetWindowSize(window, &width, &height);
			}
		}
	}

	void RunOnUIThread(const std::function<void()>& function)
	{
		if ((not IsUIThreadServing()) || IsUIThread())
		{
			function();
			return;
		}

		UICall call{ &function, false };
		std::unique_lock lock{ g_callMutex };
		g_calls.push_back(&call);
		g_woken = true;
		g_wake.notify_one();
		g_callDone.wait(lock, [&] { return call.done; });
	}

	void WakeUIThread()
	{
		{
			std::lock_guard lock{ g_callMutex };
			g_woken = true;
		}

		g_wake.notify_one();
	}

	void WaitForUIThreadWork()
	{
		std::unique_lock lock{ g_callMutex };
		g_wake.wait_for(lock, std::chrono::milliseconds{ 1 }, [] { return (g_woken || (not g_calls.empty())); });
		g_woken = false;
	}

	int ServeUIThreadCalls()
	{
		int count = 0;
		std::unique_lock lock{ g_callMutex };

		while (not g_calls.empty())
		{
			UICall* call = g_calls.front();
			g_calls.pop_front();
			lock.unlock();
			(*call->function)();
			++count;
			lock.lock();
			call->done = true;
			g_callDone.notify_all();
		}

		return count;
	}

	bool IsUIThread() noexcept
	{
		return (UIThreadId() == std::this_thread::get_id());
	}

	uint64 GetWindowChangeCount() noexcept
	{
		return g_changeCount.load();
	}
}
