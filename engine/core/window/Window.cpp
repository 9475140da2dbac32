/*
 * Gives the program its window functions, most of them passed straight to the engine's window
 * component. Resizing does more: it checks the size, asks the component to resize, lets the scene
 * buffer follow according to the scene's resize mode, and centres the window last if asked. The
 * overloads taking separate numbers, and both forms of Resize, lead into the Point versions, so
 * those rules live in one place for each kind of size.
 */
#include "core/window/Window.hpp"
#include "base/Error.hpp"
#include "kernel/EngineInstance.hpp"
#include "core/window/detail/IMorvaneWindow.hpp"
#include "core/scene/detail/ISceneRenderer.hpp"
#include "platform/sdl/SDLWindow.hpp"

namespace qrv::Window
{
	namespace
	{
		// The scene follows a resize by its resize mode: the new frame buffer, the size asked
		// for, or nothing.
		void FollowWithScene(const Point& requested)
		{
			ISceneRenderer* renderer = detail::GetSceneRenderer();

			switch (renderer->getSceneResizeMode())
			{
			case ResizeMode::Actual:
				// Reads the size back from the window after the resize, since it may differ from
				// the one requested, for example when the display is scaled.
				renderer->setSceneBufferSize(MORVANE_ENGINE(Window)->getState().frameBufferSize);
				break;
			case ResizeMode::Virtual:
				renderer->setSceneBufferSize(requested);
				break;
			default:
				break;
			}
		}

		// Both ends count as valid: 1 and 8192 pass, 0 and 8193 do not.
		[[nodiscard]]
		bool InRange(const Point& size) noexcept
		{
			return ((1 <= size.x) && (size.x <= 8192) && (1 <= size.y) && (size.y <= 8192));
		}
	}

	void SetTitle(const String& title)
	{
		MORVANE_ENGINE(Window)->setWindowTitle(title);
	}

	const String& GetTitle()
	{
		return MORVANE_ENGINE(Window)->getTitle();
	}

	const WindowState& GetState()
	{
		return MORVANE_ENGINE(Window)->getState();
	}

	void SetStyle(const WindowStyle style)
	{
		MORVANE_ENGINE(Window)->setStyle(style);
	}

	WindowStyle GetStyle()
	{
		return GetState().style;
	}

	void SetPos(const Point& pos)
	{
		MORVANE_ENGINE(Window)->setPos(pos);
	}

	void SetPos(const int32 x, const int32 y)
	{
		SetPos(Point{ x, y });
	}

	Point GetPos()
	{
		return GetState().bounds.pos;
	}

	void Centering()
	{
		IMorvaneWindow* window = MORVANE_ENGINE(Window);
		// Centring also shows the window, even when no display information follows.
		window->show();

		platform::sdl::DisplayGeometry display;

		// Without display information the window stays where it is.
		if (not platform::sdl::GetDisplayGeometry(platform::sdl::GetMainWindowDisplay(), display))
		{
			return;
		}

		const Rect& bounds = window->getState().bounds;
		// Centres within the display's usable area, whose origin need not be 0. With a usable area
		// of 1920 x 1040 at (0, 0) and bounds of 800 x 600, the position is (560, 220). A window
		// larger than the area gets a negative offset and sticks out on both sides.
		window->setPos(Point{ (display.usable.x + (display.usable.w - bounds.w) / 2),
			(display.usable.y + (display.usable.h - bounds.h) / 2) });
	}

	void Maximize()
	{
		MORVANE_ENGINE(Window)->maximize();
	}

	void Restore()
	{
		MORVANE_ENGINE(Window)->restore();
	}

	void Minimize()
	{
		MORVANE_ENGINE(Window)->minimize();
	}

	// The type is written qrv::Centering because plain Centering names the function inside this
	// namespace. A size out of range throws before anything changes, while a resize the component
	// turns down returns false and leaves the scene as it was.
	bool ResizeVirtual(const Point& size, const qrv::Centering centering)
	{
		if (not InRange(size))
		{
			throw Error{ U"Window::ResizeVirtual(): width and height must be in the range [1, 8192]" };
		}

		if (not MORVANE_ENGINE(Window)->resizeByVirtualSize(size))
		{
			return false;
		}

		FollowWithScene(size);

		if (centering)
		{
			// Comes after the resize because the position is worked out from the window's current
			// bounds.
			Centering();
		}

		return true;
	}

	bool ResizeVirtual(const int32 width, const int32 height, const qrv::Centering centering)
	{
		return ResizeVirtual(Point{ width, height }, centering);
	}

	bool Resize(const Point& size, const qrv::Centering centering)
	{
		return ResizeVirtual(size, centering);
	}

	bool Resize(const int32 width, const int32 height, const qrv::Centering centering)
	{
		return ResizeVirtual(Point{ width, height }, centering);
	}

	// Follows the same steps as ResizeVirtual, but the size is in frame buffer pixels.
	bool ResizeActual(const Point& size, const qrv::Centering centering)
	{
		if (not InRange(size))
		{
			throw Error{ U"Window::ResizeActual(): width and height must be in the range [1, 8192]" };
		}

		if (not MORVANE_ENGINE(Window)->resizeByFrameBufferSize(size))
		{
			return false;
		}

		FollowWithScene(size);

		if (centering)
		{
			Centering();
		}

		return true;
	}

	bool ResizeActual(const int32 width, const int32 height, const qrv::Centering centering)
	{
		return ResizeActual(Point{ width, height }, centering);
	}

	void SetMinimumFrameBufferSize(const Point& size)
	{
		MORVANE_ENGINE(Window)->setMinimumFrameBufferSize(size);
	}

	void SetFullscreen(const bool fullscreen, const size_t monitorIndex)
	{
		MORVANE_ENGINE(Window)->setFullscreen(fullscreen, monitorIndex);
	}

	// Uses the display the main window is on; the index is looked up and passed when leaving
	// fullscreen too.
	void SetFullscreen(const bool fullscreen)
	{
		SetFullscreen(fullscreen, static_cast<size_t>(platform::sdl::GetMainWindowDisplay()));
	}

	void SetToggleFullscreenEnabled(const bool enabled)
	{
		MORVANE_ENGINE(Window)->setToggleFullscreenEnabled(enabled);
	}

	bool IsToggleFullscreenEnabled()
	{
		return MORVANE_ENGINE(Window)->isToggleFullscreenEnabled();
	}
}
