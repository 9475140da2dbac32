// The input method in front of SDL's key events: the engine's own IBus client (platform/ibus)
// when an IBus daemon is there, else SDL's own input-method support as it is.
#pragma once

union SDL_Event;

namespace qrv::platform::sdl
{
	/// UI thread, around SDL's video start: opens the engine's IBus client when a daemon answers,
	/// and then keeps SDL's own IBus client and X's input method (XIM, which ibus-x11 serves) off
	/// while SDL starts, so that no key reaches the input method twice. The environment is as it
	/// was once the object goes.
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

	/// Closes the engine's IBus client (UI thread, at shut-down).
	void StopInputMethod();

	/// UI thread, for every pumped event before it is handled: hands the X server's key events and
	/// the window's focus to the engine's IBus client, and tells whether the event belongs to a key
	/// that the input method took (its key-down and its text then reach no one).
	[[nodiscard]]
	bool TakenByInputMethod(const SDL_Event& event);
}
