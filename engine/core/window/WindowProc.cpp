/*
 * Connects SDL's event stream to the window component. InstallWindowProc registers HandleEvent,
 * which translates an SDL event, takes the mutex and passes the result to Route, where it becomes
 * a call on the window, the user-action component or the system component. The window pointer and
 * the routing flag are shared under that one mutex, so closing the routing waits for an event
 * still being routed. The mutex is not recursive, so nothing that Route calls may install,
 * uninstall or close the routing.
 */
#include "core/window/WindowProc.hpp"
#include <mutex>
#include "core/EngineComponents.hpp"
#include "core/system/CSystem.hpp"
#include "core/window/CWindow.hpp"
#include "platform/sdl/SDLEvents.hpp"
#include "platform/sdl/SDLUIThread.hpp"

namespace qrv::detail
{
	namespace
	{
		// Held while one event is routed; `g_routing` is cleared under it when teardown begins.
		std::mutex g_routingMutex;

		bool g_routing = false;

		CWindow* g_window = nullptr;

		void Route(CWindow& window, const platform::sdl::UIEvent& event)
		{
			using platform::sdl::UIEventType;

			switch (event.type)
			{
			case UIEventType::CloseRequested:
				// Never destroys the window: the termination triggers decide.
				MORVANE_ENGINE(UserAction)->reportUserActions(UserAction::CloseButtonClicked);
				break;
			case UIEventType::FocusGained:
				window.onFocus(true);
				break;
			case UIEventType::FocusLost:
				window.onFocus(false);
				break;
			// Frame metrics are refreshed first, so onResize runs with the measurements of the
			// window as it now is.
			case UIEventType::Resized:
				window.updateFrameMetrics();
				window.onResize(event.x, event.y);
				break;
			case UIEventType::Moved:
				window.updateFrameMetrics();
				break;
			case UIEventType::Minimized:
				window.onSizeState(true, false, false);
				break;
			case UIEventType::Maximized:
				window.onSizeState(false, true, false);
				break;
			case UIEventType::Restored:
				window.onSizeState(false, false, true);
				break;
			case UIEventType::DisplayChanged:
				window.onDisplayChanged();
				break;
			// Alt+Enter. Auto-repeated key-downs are dropped, so holding the keys asks for one
			// toggle and not a stream of them.
			case UIEventType::KeyDown:
				if (event.alt && (event.code == 0x0D) && (not event.repeat))
				{
					window.requestToggleFullscreen();
				}
				break;
			case UIEventType::DeviceArrival:
			case UIEventType::DeviceRemoval:
				// The cast gives null when the system component is of another class, and the
				// device event is then ignored.
				if (auto* system = dynamic_cast<CSystem*>(MORVANE_ENGINE(System)))
				{
					system->onDeviceChange();
				}
				break;
			default:
				break;
			}
		}

		void HandleEvent(const SDL_Event& sdlEvent, void*)
		{
			const platform::sdl::UIEvent event = platform::sdl::TranslateEvent(sdlEvent);

			if (event.type == platform::sdl::UIEventType::None)
			{
				return;
			}

			std::lock_guard lock{ g_routingMutex };

			if (g_routing && g_window)
			{
				Route(*g_window, event);
			}
		}
	}

	void InstallWindowProc(CWindow* window)
	{
		{
			// The window is set before the handler is registered, so the first event delivered
			// already finds its target.
			std::lock_guard lock{ g_routingMutex };
			g_window = window;
			g_routing = true;
		}

		platform::sdl::SetEventHandler(&HandleEvent, nullptr);
	}

	void UninstallWindowProc()
	{
		// The handler goes first; an event already inside HandleEvent either finishes before the
		// lock is taken here or finds routing off.
		platform::sdl::SetEventHandler(nullptr, nullptr);
		std::lock_guard lock{ g_routingMutex };
		g_window = nullptr;
		g_routing = false;
	}

	// Leaves the handler and the window pointer in place and only makes later events fall through,
	// so it can run early in teardown, ahead of UninstallWindowProc.
	void CloseWindowProcRouting()
	{
		std::lock_guard lock{ g_routingMutex };
		g_routing = false;
	}
}
