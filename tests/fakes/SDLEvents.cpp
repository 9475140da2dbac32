/*
 * Builds SDL events by hand and puts them on SDL's queue, addressed to the engine's main window,
 * so that the engine's own event pump handles them as it does real input. Focus and mouse events
 * carry a mark, and once TakeFocusOfTheNewWindow has installed the event filter, unmarked focus
 * events are dropped, as are real mouse events after the first pushed one. Pushing only queues an
 * event: WaitForUIThread tells when the UI thread has taken it, and a System::Update must follow
 * for a new frame. RunWindowed puts these steps in order before it calls the test's body.
 */
#include "fakes/SDLEvents.hpp"
#include <atomic>
#include <chrono>
#include <thread>
#include <SDL.h>
#include "core/system/System.hpp"
#include "platform/sdl/SDLEvents.hpp"
#include "platform/sdl/SDLMainWindow.hpp"
#include "platform/sdl/SDLUIThread.hpp"
#include "platform/sdl/SDLWindow.hpp"
#include "support/EngineRunner.hpp"

namespace qrv::fakes
{
	namespace
	{
		// SDL numbers its windows from 1, so the 0 returned without a main window addresses the
		// event to no window.
		[[nodiscard]]
		Uint32 WindowID() noexcept
		{
			SDL_Window* window = platform::sdl::GetMainWindow();
			return (window ? SDL_GetWindowID(window) : 0);
		}

		// SDL copies the event into its queue, so the caller's local may go out of scope at once.
		// The push also runs the event filter, which is why pushed events need their marks.
		void Push(SDL_Event& event)
		{
			event.common.timestamp = SDL_GetTicks();
			SDL_PushEvent(&event);
		}

		// Where the last pushed motion left the pointer: a button goes down or up there, as a real
		// one does.
		Sint32 g_pointerX = 0;
		Sint32 g_pointerY = 0;

		// Carried in data1 by the focus events pushed here, which SDL leaves 0 in its own.
		constexpr Sint32 PushedFocusMark = 0x464F4355;

		// Carried in `which` by the mouse events pushed here; SDL gives its own the mouse's id (0).
		constexpr Uint32 PushedMouseMark = 0x4D4F5553;

		// Set once a test pushes its first mouse event: from then on the pointer is the test's, and
		// what the shared X server reports of the real one (another test's window closing over this
		// one sends a crossing with the real position) is dropped.
		std::atomic<bool> g_mouseClaimed{ false };

		// Mouse events that SDL makes out of touches carry SDL_TOUCH_MOUSEID and do not count as
		// real, so pushed fingers still produce them after the mouse is claimed. Wheel events
		// reach the default case and are never dropped.
		[[nodiscard]]
		bool IsRealMouseEvent(const SDL_Event& event) noexcept
		{
			switch (event.type)
			{
			case SDL_MOUSEMOTION:
				return ((event.motion.which != PushedMouseMark) && (event.motion.which != SDL_TOUCH_MOUSEID));
			case SDL_MOUSEBUTTONDOWN:
			case SDL_MOUSEBUTTONUP:
				return ((event.button.which != PushedMouseMark) && (event.button.which != SDL_TOUCH_MOUSEID));
			default:
				return false;
			}
		}

		// SDL's filter contract: 1 keeps the event, 0 drops it before it is queued. SDL calls it
		// on whichever thread adds the event, so the claim flag it reads has to be atomic.
		int KeepOnlyPushedFocusEvents(void*, SDL_Event* event)
		{
			if ((event->type == SDL_WINDOWEVENT)
				&& ((event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) || (event->window.event == SDL_WINDOWEVENT_FOCUS_LOST)))
			{
				return (event->window.data1 == PushedFocusMark) ? 1 : 0;
			}

			if (g_mouseClaimed.load() && IsRealMouseEvent(*event))
			{
				return 0;
			}

			return 1;
		}
	}

	void PushKey(const uint8 virtualKey, const bool down, const bool alt)
	{
		SDL_Event event{};
		event.type = (down ? SDL_KEYDOWN : SDL_KEYUP);
		event.key.windowID = WindowID();
		event.key.state = (down ? SDL_PRESSED : SDL_RELEASED);
		// Only the scancode and the modifiers are filled in; keysym.sym stays 0, so a handler that
		// reads the key symbol would see no key.
		event.key.keysym.scancode = static_cast<SDL_Scancode>(platform::sdl::VirtualKeyToScancode(virtualKey));
		event.key.keysym.mod = (alt ? KMOD_LALT : KMOD_NONE);
		Push(event);
	}

	void PushWheel(const int32 notchesTowardUser)
	{
		SDL_Event event{};
		event.type = SDL_MOUSEWHEEL;
		event.wheel.windowID = WindowID();
		// SDL counts a turn away from the user as positive, hence the sign change: 3 notches
		// toward the user become y = -3 and preciseY = -3.0.
		event.wheel.y = -notchesTowardUser;
		event.wheel.preciseY = static_cast<float>(-notchesTowardUser);
		event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
		Push(event);
	}

	void PushMouseMotion(const int32 clientX, const int32 clientY)
	{
		SDL_Event event{};
		event.type = SDL_MOUSEMOTION;
		event.motion.windowID = WindowID();
		event.motion.which = PushedMouseMark;
		// Claimed before the push, so that no real motion can be queued behind this one and move
		// the pointer away from where the test put it.
		g_mouseClaimed = true;
		event.motion.x = g_pointerX = clientX;
		event.motion.y = g_pointerY = clientY;
		Push(event);
	}

	void PushMouseButton(const uint8 sdlButton, const bool down)
	{
		SDL_Event event{};
		event.type = (down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
		event.button.windowID = WindowID();
		event.button.which = PushedMouseMark;
		g_mouseClaimed = true;
		event.button.button = sdlButton;
		event.button.state = (down ? SDL_PRESSED : SDL_RELEASED);
		// Each press counts as a single click, however quickly one follows another; a double click
		// is not reported through this field.
		event.button.clicks = 1;
		event.button.x = g_pointerX;
		event.button.y = g_pointerY;
		Push(event);
	}

	void PushFinger(const int64 fingerId, const double x, const double y, const FingerPhase phase)
	{
		SDL_Event event{};
		event.type = ((phase == FingerPhase::Down) ? SDL_FINGERDOWN : (phase == FingerPhase::Up) ? SDL_FINGERUP : SDL_FINGERMOTION);
		// The fingers share one touch device, so fingerId alone tells them apart and must stay the
		// same from Down to Up.
		event.tfinger.touchId = 1;
		event.tfinger.fingerId = fingerId;
		event.tfinger.x = static_cast<float>(x);
		event.tfinger.y = static_cast<float>(y);
		event.tfinger.pressure = 1.0f;
		event.tfinger.windowID = WindowID();
		Push(event);
	}

	// A drop is a sequence: begin, then its files or texts, then complete. Begin and complete
	// leave drop.file null.
	void PushDropBegin()
	{
		SDL_Event event{};
		event.type = SDL_DROPBEGIN;
		event.drop.windowID = WindowID();
		Push(event);
	}

	void PushDropFile(const std::string& path)
	{
		SDL_Event event{};
		event.type = SDL_DROPFILE;
		event.drop.windowID = WindowID();
		// SDL's rule is that whoever takes the event out frees drop.file with SDL_free, so the
		// path needs a copy from SDL's allocator; a pointer into the string would be freed wrongly
		// and could dangle by then.
		event.drop.file = SDL_strdup(path.c_str());
		Push(event);
	}

	void PushDropText(const std::string& text)
	{
		SDL_Event event{};
		event.type = SDL_DROPTEXT;
		event.drop.windowID = WindowID();
		event.drop.file = SDL_strdup(text.c_str());
		Push(event);
	}

	void PushDropComplete()
	{
		SDL_Event event{};
		event.type = SDL_DROPCOMPLETE;
		event.drop.windowID = WindowID();
		Push(event);
	}

	void PushTextInput(const std::string& utf8)
	{
		SDL_Event event{};
		event.type = SDL_TEXTINPUT;
		event.text.windowID = WindowID();
		// SDL's buffer is 32 bytes with the terminator, so text past 31 bytes is cut: ten 3-byte
		// characters fit, an eleventh does not. Push longer text in pieces.
		SDL_strlcpy(event.text.text, utf8.c_str(), sizeof(event.text.text));
		Push(event);
	}

	void PushTextEditing(const std::string& utf8, const int32 start, const int32 length)
	{
		SDL_Event event{};
		event.type = SDL_TEXTEDITING;
		event.edit.windowID = WindowID();
		SDL_strlcpy(event.edit.text, utf8.c_str(), sizeof(event.edit.text));
		event.edit.start = start;
		event.edit.length = length;
		Push(event);
	}

	void PushWindowClose()
	{
		SDL_Event event{};
		event.type = SDL_WINDOWEVENT;
		event.window.windowID = WindowID();
		event.window.event = SDL_WINDOWEVENT_CLOSE;
		Push(event);
	}

	void PushFocus(const bool gained)
	{
		SDL_Event event{};
		event.type = SDL_WINDOWEVENT;
		event.window.windowID = WindowID();
		event.window.event = (gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
		event.window.data1 = PushedFocusMark;
		Push(event);
	}

	void SetClipboardText(const std::string& utf8)
	{
		// The lambda refers to utf8 instead of copying it, which relies on RunOnUIThread returning
		// only after the lambda has run.
		platform::sdl::RunOnUIThread([&] { SDL_SetClipboardText(utf8.c_str()); });
	}

	void WaitForUIThread()
	{
		// With a null buffer SDL_PeepEvents only counts the queued events; it neither removes them
		// nor pumps. The loop has no time limit, so the UI thread must be running.
		while (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
		{
			std::this_thread::sleep_for(std::chrono::microseconds{ 200 });
		}

		// The pass that took the last event may still run: wait for one more to finish.
		const uint64_t passes = platform::sdl::GetPumpPassCount();

		// One step of the count may just be the end of a pass already under way. With a reading of
		// 10, reaching 11 may mean only that; 12 means that a whole pass has run since the
		// reading.
		while (platform::sdl::GetPumpPassCount() < (passes + 2))
		{
			std::this_thread::sleep_for(std::chrono::microseconds{ 200 });
		}
	}

	int RunWindowed(const std::function<void()>& body)
	{
		return test::RunEngineWith([&]
			{
				(void)System::Update();
				TakeFocusOfTheNewWindow();
				body();
			}, EngineOption::Renderer::OpenGL);
	}

	void NextFocusedFrame()
	{
		PushFocus(true);
		// Waiting before the update lets the frame see the focus and all input pushed earlier, not
		// just the part the UI thread had reached.
		WaitForUIThread();
		(void)System::Update();
	}

	void TakeFocusOfTheNewWindow()
	{
		// Installing a filter also makes SDL discard what is queued, so a test's own events must
		// be pushed after this call. The filter stays installed when this function returns.
		SDL_SetEventFilter(&KeepOnlyPushedFocusEvents, nullptr);
		WaitForUIThread();
		// Gives events from the window's opening time to arrive; the second wait has them handled
		// before the focus gain is pushed.
		std::this_thread::sleep_for(std::chrono::milliseconds{ 150 });
		WaitForUIThread();
		PushFocus(true);
		WaitForUIThread();
	}

	// Fills the facts as far as it gets: without a window all stay at their defaults, and without
	// OpenGL or a context the GL values stay 0.
	MainWindowFacts GetMainWindowFacts()
	{
		MainWindowFacts facts;
		SDL_Window* window = platform::sdl::GetMainWindow();

		if (not window)
		{
			return facts;
		}

		const Uint32 flags = SDL_GetWindowFlags(window);
		facts.exists = true;
		facts.openGL = ((flags & SDL_WINDOW_OPENGL) != 0);
		facts.shown = ((flags & SDL_WINDOW_SHOWN) != 0);
		if (not facts.openGL)
		{
			return facts;
		}

		// The window's frame-buffer attributes are read back from a context of its own, made here
		// for the purpose; the renderer's context (current on this thread) is given back after.
		SDL_GLContext previous = SDL_GL_GetCurrentContext();
		// SDL makes the new context current as it creates it, so the buffer sizes below are those
		// of this context. That is also why the previous one has to be noted first.
		SDL_GLContext context = SDL_GL_CreateContext(window);

		if (not context)
		{
			return facts;
		}

		SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &facts.profileMask);
		SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &facts.major);
		SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &facts.minor);
		SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &facts.doubleBuffer);
		SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &facts.depth);
		SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &facts.stencil);
		// The previous context is made current before the other is deleted, so the current context
		// is never a deleted one.
		SDL_GL_MakeCurrent(window, previous);
		SDL_GL_DeleteContext(context);
		// Turns the raw mask into a yes or no: 1 for a core profile, 0 for a compatibility or ES
		// one.
		facts.profileMask = (facts.profileMask == SDL_GL_CONTEXT_PROFILE_CORE) ? 1 : 0;
		return facts;
	}
}
