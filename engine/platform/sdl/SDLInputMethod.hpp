// The input method in front of SDL's key events: the engine's own IBus client (platform/ibus)
// when an IBus daemon is there, else SDL's own input-method support as it is.
#pragma once
#include "platform/sdl/SDLUIThread.hpp"

union SDL_Event;

namespace qrv::platform::sdl
{
	/// UI thread, around SDL's video start: opens the engine's IBus client when a daemon answers,
	/// and then keeps SDL's own IBus client and X's input-method server (XIM, which ibus-x11
	/// serves; X's own compose stays) off while SDL starts, so that no key reaches the input method
	/// twice. The environment is as it was once the object goes.
	class InputMethodStart
	{
	public:

		InputMethodStart();

		~InputMethodStart();

		InputMethodStart(const InputMethodStart&) = delete;

		InputMethodStart& operator=(const InputMethodStart&) = delete;

	private:

		struct Saved;

		Saved* m_saved = nullptr;
	};

	/// Engine thread: the program switches the input method on or off. Off, the engine's IBus
	/// client sees no keys and keys type by the keyboard layout, its dead keys and compose
	/// sequences included (X's own input method, as SDL's text gives it), unless SDL's own client
	/// (fcitx) may run: only stopping SDL's text input switches that off, and keys then type by
	/// their keysyms alone (platform/x11's RawKeyText). A dead key begun is dropped either way.
	void SwitchInputMethod(bool enabled);

	/// Closes the engine's IBus client (UI thread, at shut-down).
	void StopInputMethod();

	/// UI thread, for every pumped event before it is handled: hands the X server's key events and
	/// the window's focus to the engine's IBus client. True for the key-down, key-up and text of a
	/// key that waits for the input method's answer: they are handed on later, by
	/// `ReleaseHeldKeys`, in order, except the key-down and text of a key the input method took.
	[[nodiscard]]
	bool HeldByInputMethod(const SDL_Event& event);

	/// UI thread, once a pump pass: asks the input method about the next waiting key, and hands
	/// the events of every key answered, or waiting for longer than the input method may take, to
	/// the handler. The pass goes on meanwhile: a daemon that does not answer holds no window.
	void ReleaseHeldKeys(EventHandler handler, void* context);
}
