/*
 * Turns the UI thread's SDL events into calls on the window and the input components. HandleEvent
 * translates an event, lets TrackState record keys, buttons and pointer, then routes it under
 * g_routingMutex if routing is open and a window is set. After a pump pass PublishSnapshot
 * publishes the key array as a whole and gives a requested drag its turn. InstallWindowProc opens
 * the routing, CloseWindowProcRouting shuts it ahead of the window's destruction, and
 * UninstallWindowProc removes the handlers. Without a window, HandleQuitOnly takes HandleEvent's
 * place and passes on just the close request.
 */
#include "core/window/detail/WindowProc.hpp"
#include <atomic>
#include <mutex>
#include "kernel/EngineInstance.hpp"
#include "core/input/detail/IMorvaneDragDrop.hpp"
#include "core/input/detail/IMorvaneGamepad.hpp"
#include "core/input/detail/IMorvaneKeyboard.hpp"
#include "core/input/detail/IMorvaneMouse.hpp"
#include "core/input/detail/IMorvaneTextInput.hpp"
#include "core/system/detail/IMorvaneSystem.hpp"
#include "core/useraction/detail/IMorvaneUserAction.hpp"
#include "core/input/detail/CDragDrop.hpp"
#include "core/input/detail/CGamepad.hpp"
#include "core/input/detail/CKeyboard.hpp"
#include "core/input/detail/CMouse.hpp"
#include "core/input/detail/CTextInput.hpp"
#include "core/input/detail/KeyboardSnapshot.hpp"
#include "core/window/detail/CWindow.hpp"
#include "platform/sdl/SDLEvents.hpp"
#include "platform/sdl/SDLUIThread.hpp"
#include "platform/sdl/SDLWindow.hpp"

namespace qrv::detail
{
	namespace
	{
		// Held while one event is routed; `g_routing` is cleared under it when teardown begins.
		std::mutex g_routingMutex;

		// Guarded by g_routingMutex. While false no event reaches an engine component, though
		// TrackState goes on recording.
		bool g_routing = false;

		// Not owned. Written under g_routingMutex, and null in the quit-only mode.
		CWindow* g_window = nullptr;

		// UI thread: the keys and buttons as the events left them, published after each pass.
		KeyStateArray g_keys{};

		// Both coordinates share one atomic word, so a reader on another thread cannot pair the x
		// of one event with the y of another.
		std::atomic<int64> g_pointer{ 0 };

		// Windows' keyboard-state codes of the mouse buttons left, right, middle, extra 1 and 2.
		constexpr uint8 MouseButtonKeyCodes[5] = { 1, 2, 4, 5, 6 };

		// x takes the upper 32 bits, y the lower. The step through uint32 keeps a negative y from
		// spreading its sign into the x half: (5, -1) packs to 0x00000005FFFFFFFF.
		[[nodiscard]]
		int64 PackPoint(const Point& p) noexcept
		{
			return static_cast<int64>((static_cast<uint64>(static_cast<uint32>(p.x)) << 32) | static_cast<uint32>(p.y));
		}

		// Null when the component is not a Concrete, so callers test the result before using it.
		template <class Concrete, class Interface>
		[[nodiscard]]
		Concrete* As(Interface* component) noexcept
		{
			return dynamic_cast<Concrete*>(component);
		}

		// The characters the display server sends no text event for, as Windows sends them.
		void PushControlCharacter(const uint8 code, const bool alt)
		{
			char32 ch = 0;

			switch (code)
			{
			case 0x08: ch = U'\b'; break;
			case 0x09: ch = U'\t'; break;
			// Alt+Enter is the full-screen toggle, so it leaves ch at zero and pushes no
			// character.
			case 0x0D: ch = (alt ? 0 : U'\r'); break;
			case 0x1B: ch = U'\x1B'; break;
			default: break;
			}

			if (ch != 0)
			{
				MORVANE_ENGINE(TextInput)->pushChar(ch);
			}
		}

		// Key and button state, kept whether or not the engine is active.
		void TrackState(const platform::sdl::UIEvent& event)
		{
			using platform::sdl::UIEventType;

			switch (event.type)
			{
			case UIEventType::KeyDown:
				// 0x80 is the down bit of a Windows keyboard-state byte; an auto-repeat merely
				// writes it again.
				g_keys[event.code] = 0x80;
				break;
			case UIEventType::KeyUp:
				g_keys[event.code] = 0;
				break;
			case UIEventType::MouseButtonDown:
			case UIEventType::MouseButtonUp:
				// For buttons event.code is an index from 0 to 4, not a key code, and must go
				// through the table: index 1, the right button, sets entry 2.
				g_keys[MouseButtonKeyCodes[event.code]] = ((event.type == UIEventType::MouseButtonDown) ? 0x80 : 0);
				g_pointer.store(PackPoint(Point{ event.x, event.y }), std::memory_order_release);
				break;
			case UIEventType::MouseMotion:
				g_pointer.store(PackPoint(Point{ event.x, event.y }), std::memory_order_release);
				break;
			default:
				break;
			}
		}

		void PublishSnapshot(void*)
		{
			// The generic codes are filled in on a copy, so g_keys keeps just what the events
			// wrote.
			KeyStateArray keys = g_keys;
			const auto either = [&](const size_t generic, const size_t left, const size_t right)
				{
					// The generic key is down while either side is: left released (0) and right
					// held (0x80) give 0x80.
					keys[generic] = static_cast<uint8>(keys[left] | keys[right]);
				};

			either(0x10, 0xA0, 0xA1);
			either(0x11, 0xA2, 0xA3);
			either(0x12, 0xA4, 0xA5);
			either(0xD8, 0xD9, 0xDA);
			PublishKeyboardSnapshot(keys);

			// A drag the program asked for starts here, on the UI thread, and runs its own loop.
			std::lock_guard lock{ g_routingMutex };

			if (g_routing && g_window)
			{
				if (auto* dragDrop = As<CDragDrop>(MORVANE_ENGINE(DragDrop)))
				{
					dragDrop->processDragOut();
				}
			}
		}

		// Runs with g_routingMutex held, so routing cannot be closed in the middle of an event.
		// The mutex is not recursive: a handler called from here must not call
		// CloseWindowProcRouting.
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
			case UIEventType::Resized:
				window.updateFrameMetrics();
				// For this event x and y carry the new size, not a position.
				window.onResize(event.x, event.y);
				break;
			case UIEventType::Moved:
				window.updateFrameMetrics();
				break;
			case UIEventType::Minimized:
				// The three flags stand for minimized, maximized and restored, in that order.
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
			case UIEventType::KeyDown:
				// With Alt held a key is a system key: Alt+Enter toggles full screen, no key event.
				if (event.alt)
				{
					if ((event.code == 0x0D) && (not event.repeat))
					{
						window.requestToggleFullscreen();
					}
				}
				else if (not event.repeat)
				{
					if (auto* keyboard = As<CKeyboard>(MORVANE_ENGINE(Keyboard)))
					{
						// The component hears of the first press alone. Repeats and Alt
						// combinations are held back here, but g_keys has already recorded them.
						keyboard->onKeyEvent(event.code, true, false);
					}
				}

				// Outside the repeat check, so a held Backspace goes on producing characters.
				PushControlCharacter(event.code, event.alt);
				break;
			case UIEventType::KeyUp:
				if (auto* keyboard = As<CKeyboard>(MORVANE_ENGINE(Keyboard)))
				{
					// Sent whatever the state of Alt, so a release can arrive whose press was
					// withheld.
					keyboard->onKeyEvent(event.code, false, true);
				}
				break;
			case UIEventType::TextInput:
				if (auto* textInput = As<CTextInput>(MORVANE_ENGINE(TextInput)))
				{
					textInput->onTextInput(event.text);
				}
				break;
			case UIEventType::TextEditing:
				if (auto* textInput = As<CTextInput>(MORVANE_ENGINE(TextInput)))
				{
					textInput->onTextEditing(event.text, event.x, event.y);
				}
				break;
			case UIEventType::Wheel:
				MORVANE_ENGINE(Mouse)->onScroll(event.fx, event.fy);
				break;
			case UIEventType::FingerDown:
			case UIEventType::FingerMotion:
			case UIEventType::FingerUp:
				if (auto* mouse = As<CMouse>(MORVANE_ENGINE(Mouse)))
				{
					const platform::sdl::WindowRect client = platform::sdl::GetMainWindowClientRect();
					// Finger positions are fractions of the client area. With the client at x 100
					// and 800 wide, fx 0.25 gives screen x 300.
					const Point screen{ (client.x + static_cast<int32>(event.fx * client.w)), (client.y + static_cast<int32>(event.fy * client.h)) };
					mouse->onTouchInput(event.id, (event.type == UIEventType::FingerUp), screen);
				}
				break;
			case UIEventType::DropBegin:
				if (auto* dragDrop = As<CDragDrop>(MORVANE_ENGINE(DragDrop)))
				{
					dragDrop->onDropBegin();
				}
				break;
			case UIEventType::DropFile:
				if (auto* dragDrop = As<CDragDrop>(MORVANE_ENGINE(DragDrop)))
				{
					dragDrop->onDropFile(event.text);
				}
				break;
			case UIEventType::DropText:
				if (auto* dragDrop = As<CDragDrop>(MORVANE_ENGINE(DragDrop)))
				{
					dragDrop->onDropText(event.text);
				}
				break;
			case UIEventType::DropComplete:
				if (auto* dragDrop = As<CDragDrop>(MORVANE_ENGINE(DragDrop)))
				{
					// The drop is placed at the last stored pointer position, not at one taken
					// from this event.
					dragDrop->onDropComplete(GetPointerClientPos());
				}
				break;
			case UIEventType::DragEnter:
				if (auto* dragDrop = As<CDragDrop>(MORVANE_ENGINE(DragDrop)))
				{
					dragDrop->onDragEnter(((event.code & 1) != 0), ((event.code & 2) != 0));
				}
				break;
			case UIEventType::DragPosition:
				if (auto* dragDrop = As<CDragDrop>(MORVANE_ENGINE(DragDrop)))
				{
					const platform::sdl::WindowRect client = platform::sdl::GetMainWindowClientRect();
					// The event gives screen coordinates; taking off the client origin makes them
					// client ones, so 500 with the client at 100 becomes 400.
					dragDrop->onDragPosition(Point{ (event.x - client.x), (event.y - client.y) });
				}
				break;
			case UIEventType::DragLeave:
				if (auto* dragDrop = As<CDragDrop>(MORVANE_ENGINE(DragDrop)))
				{
					dragDrop->onDragLeave();
				}
				break;
			case UIEventType::DragDrop:
				if (auto* dragDrop = As<CDragDrop>(MORVANE_ENGINE(DragDrop)))
				{
					dragDrop->onDragDrop();
				}
				break;
			case UIEventType::DeviceArrival:
			case UIEventType::DeviceRemoval:
				if (auto* gamepad = As<CGamepad>(MORVANE_ENGINE(Gamepad)))
				{
					if (event.type == UIEventType::DeviceArrival)
					{
						gamepad->onDeviceArrival();
					}
					else
					{
						gamepad->onDeviceRemoval();
					}
				}

				if (auto* system = MORVANE_ENGINE(System))
				{
					// The system component is told of arrivals and removals alike, without being
					// told which it was.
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

			// Comes before the routing check, so a key released while routing is closed does not
			// stay down in g_keys.
			TrackState(event);
			std::lock_guard lock{ g_routingMutex };

			if (g_routing && g_window)
			{
				// Nothing from one event may end the UI thread's loop: the engine thread would be
				// left without its window and the process would end abruptly.
				try
				{
					Route(*g_window, event);
				}
				catch (...)
				{
				}
			}
		}
	}

	namespace
	{
		void HandleQuitOnly(const SDL_Event& sdlEvent, void*)
		{
			if (platform::sdl::TranslateEvent(sdlEvent).type != platform::sdl::UIEventType::CloseRequested)
			{
				return;
			}

			std::lock_guard lock{ g_routingMutex };

			// g_window is null in this mode, so the flag alone decides.
			if (g_routing)
			{
				try
				{
					MORVANE_ENGINE(UserAction)->reportUserActions(UserAction::CloseButtonClicked);
				}
				catch (...)
				{
				}
			}
		}
	}

	void InstallWindowProc(CWindow* window)
	{
		{
			std::lock_guard lock{ g_routingMutex };
			g_window = window;
			g_routing = true;
		}

		// Every key starts as up, even one held before the window existed, until its next event.
		// The handlers are set last, when the state they use is ready.
		g_keys = KeyStateArray{};
		PublishKeyboardSnapshot(g_keys);
		platform::sdl::SetEventHandler(&HandleEvent, nullptr);
		platform::sdl::SetAfterPumpHandler(&PublishSnapshot, nullptr);
	}

	void InstallQuitOnlyProc()
	{
		{
			std::lock_guard lock{ g_routingMutex };
			g_window = nullptr;
			g_routing = true;
		}

		// No after-pump handler is set here, so this mode publishes no key snapshots.
		platform::sdl::SetEventHandler(&HandleQuitOnly, nullptr);
	}

	void UninstallWindowProc()
	{
		// The handlers go first so that no later event undoes the clearing. The all-up snapshot
		// then keeps readers from seeing a key as held for good.
		platform::sdl::SetEventHandler(nullptr, nullptr);
		platform::sdl::SetAfterPumpHandler(nullptr, nullptr);
		PublishKeyboardSnapshot(KeyStateArray{});
		std::lock_guard lock{ g_routingMutex };
		g_window = nullptr;
		g_routing = false;
	}

	void CloseWindowProcRouting()
	{
		// Taking the mutex waits for an event in progress; once the flag is false, the next one
		// finds the routing closed.
		std::lock_guard lock{ g_routingMutex };
		g_routing = false;
	}
}

namespace qrv::detail
{
	Point GetPointerClientPos() noexcept
	{
		// Undoes PackPoint; narrowing each half through uint32 to int32 brings negative
		// coordinates back.
		const uint64 packed = static_cast<uint64>(g_pointer.load(std::memory_order_acquire));
		return Point{ static_cast<int32>(static_cast<uint32>(packed >> 32)), static_cast<int32>(static_cast<uint32>(packed)) };
	}

	void SetPointerClientPos(const Point& pos) noexcept
	{
		// Holds until the next motion or button event overwrites it.
		g_pointer.store(PackPoint(pos), std::memory_order_release);
	}
}
