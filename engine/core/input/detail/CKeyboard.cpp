/*
 * Turns the UI thread's key snapshot into per-key states once a frame and lists the keys that
 * changed or are held. update() also reports key and mouse-button presses to the user-action
 * component, though only while the window has focus. Key events arrive separately through
 * onKeyEvent() on the UI thread, and m_eventMutex guards that history alone. The states and the
 * input list have no lock and belong to the thread that calls update().
 */
#include "core/input/detail/CKeyboard.hpp"
#include "base/Format.hpp"
#include "base/Time.hpp"
#include "kernel/EngineInstance.hpp"
#include "core/input/detail/IMorvaneKeyboard.hpp"
#include "core/useraction/detail/IMorvaneUserAction.hpp"
#include "core/window/detail/IMorvaneWindow.hpp"
#include "core/input/detail/KeyboardSnapshot.hpp"
#include "core/window/detail/WindowProc.hpp"

namespace qrv
{
	namespace
	{
		// Applied in update(), not on arrival, so the history can grow past this between two
		// frames. With 103 events stored, the 3 oldest are erased.
		constexpr size_t MaxEvents = 100;

		struct KeyName
		{
			uint8 code;

			const char32* name;
		};

		constexpr KeyName KeyNames[] = {
			{ 0x03, U"Cancel" }, { 0x08, U"Backspace" }, { 0x09, U"Tab" }, { 0x0C, U"Clear" }, { 0x0D, U"Enter" },
			{ 0x10, U"Shift" }, { 0x11, U"Control" }, { 0x12, U"Alt" }, { 0x13, U"Pause" }, { 0x1B, U"Escape" },
			{ 0x20, U"Space" }, { 0x21, U"PageUp" }, { 0x22, U"PageDown" }, { 0x23, U"End" }, { 0x24, U"Home" },
			{ 0x25, U"Left" }, { 0x26, U"Up" }, { 0x27, U"Right" }, { 0x28, U"Down" }, { 0x2C, U"PrintScreen" },
			{ 0x2D, U"Insert" }, { 0x2E, U"Delete" }, { 0x6A, U"Num *" }, { 0x6B, U"Num +" }, { 0x6C, U"Num Enter" },
			{ 0x6D, U"Num -" }, { 0x6E, U"Num ." }, { 0x6F, U"Num /" }, { 0x90, U"NumLock" }, { 0xA0, U"Left Shift" },
			{ 0xA1, U"Right Shift" }, { 0xA2, U"Left Control" }, { 0xA3, U"Right Control" }, { 0xA4, U"Left Alt" },
			{ 0xA5, U"Right Alt" }, { 0xB0, U"NextTrack" }, { 0xB1, U"PreviousTrack" }, { 0xB2, U"StopMedia" },
			{ 0xB3, U"PlayPauseMedia" }, { 0xBA, U";" }, { 0xBB, U"=" }, { 0xBC, U"," }, { 0xBD, U"-" }, { 0xBE, U"." },
			{ 0xBF, U"/" }, { 0xC0, U"`" }, { 0xD8, U"Command" }, { 0xD9, U"Left Command" }, { 0xDA, U"Right Command" },
			{ 0xDB, U"[" }, { 0xDC, U"\\" }, { 0xDD, U"]" }, { 0xDE, U"'" }, { 0xDF, U"\\" },
		};
	}

	std::unique_ptr<IMorvaneKeyboard> IMorvaneKeyboard::Create()
	{
		return std::make_unique<CKeyboard>();
	}

	CKeyboard::CKeyboard() = default;

	CKeyboard::~CKeyboard()
	{
		// Done in the destructor body, while the event list and its mutex still exist; members are
		// destroyed only afterwards.
		detail::CloseWindowProcRouting();
	}

	// Contiguous ranges are computed, and the table is searched only for the rest. For example,
	// 0x87 gives 0x87 - 0x70 + 1 = 24, so "F24", and 0x65 gives "Num 5". A code found nowhere,
	// such as 0x07, becomes "0x07": the width of 4 includes the prefix.
	String CKeyboard::BuiltInName(const uint8 code)
	{
		if ((0x30 <= code) && (code <= 0x39))
		{
			return String(1, static_cast<char32>(U'0' + (code - 0x30)));
		}

		if ((0x41 <= code) && (code <= 0x5A))
		{
			return String(1, static_cast<char32>(U'A' + (code - 0x41)));
		}

		if ((0x60 <= code) && (code <= 0x69))
		{
			return String{ U"Num " } + String(1, static_cast<char32>(U'0' + (code - 0x60)));
		}

		if ((0x70 <= code) && (code <= 0x87))
		{
			return Fmt(U"F{}", (code - 0x70 + 1));
		}

		for (const KeyName& key : KeyNames)
		{
			if (key.code == code)
			{
				return String{ key.name };
			}
		}

		return Fmt(U"{:#04x}", static_cast<uint32>(code));
	}

	void CKeyboard::init()
	{
		// The display server has no key-name service for virtual-key codes: the names are the
		// built-in ones, fixed at start-up.
		for (size_t code = 0; code < m_names.size(); ++code)
		{
			m_names[code] = BuiltInName(static_cast<uint8>(code));
		}
	}

	void CKeyboard::update()
	{
		{
			std::lock_guard lock{ m_eventMutex };

			if (MaxEvents < m_events.size())
			{
				m_events.erase(m_events.begin(), (m_events.end() - MaxEvents));
			}
		}

		const bool focused = MORVANE_ENGINE(Window)->getState().focused;
		const detail::KeyStateArray keys = detail::ReadKeyboardSnapshot();
		m_allInputs.clear();

		for (size_t code = 0; code < 256; ++code)
		{
			InputState& state = m_states[code];
			// Without focus each key is fed in as not pressed, so a key held while the window
			// loses focus does not stay stuck. The snapshot marks a held key with the top bit of
			// its byte.
			state.update(focused && ((keys[code] & 0x80) != 0));

			// Codes below 8 stay out of the list but still get their states updated, because the
			// mouse component reads its buttons from them.
			if ((8 <= code) && (code <= 239) && (state.pressed() || state.up()))
			{
				m_allInputs.push_back(Input{ InputDeviceType::Keyboard, static_cast<uint8>(code) });
			}
		}

		if (not focused)
		{
			return;
		}

		IMorvaneUserAction* userAction = MORVANE_ENGINE(UserAction);

		if (m_states[0x1B].down())
		{
			// Escape sets both flags in one report, so the branch below is needed only for other
			// keys.
			userAction->reportUserActions(UserAction::EscapeKeyDown | UserAction::AnyKeyDown);
		}
		else if (std::any_of(m_allInputs.begin(), m_allInputs.end(), [this](const Input& input) { return m_states[input.code()].down(); }))
		{
			userAction->reportUserActions(UserAction::AnyKeyDown);
		}

		// One report covers all the buttons, so the loop stops at the first one that went down.
		for (size_t code = 1; code <= 6; ++code)
		{
			if (m_states[code].down())
			{
				userAction->reportUserActions(UserAction::MouseButtonDown);
				break;
			}
		}
	}

	void CKeyboard::clearInput(const uint32 code)
	{
		if (code < 256)
		{
			m_states[code].clearInput();
		}
	}

	Duration CKeyboard::pressedDuration(const uint32 code) const
	{
		return ((code < 256) ? m_states[code].pressedDuration() : Duration{ 0.0 });
	}

	const String& CKeyboard::name(const uint32 code) const
	{
		// Static, because the function returns a reference that must outlive the call.
		static const String empty;
		return ((code < 256) ? m_names[code] : empty);
	}

	Array<KeyboardEvent> CKeyboard::getEventHistory() const
	{
		// Returns a copy made under the lock, since the UI thread may append at any moment.
		std::lock_guard lock{ m_eventMutex };
		return m_events;
	}

	void CKeyboard::onKeyEvent(const uint8 code, const bool down, const bool up)
	{
		std::lock_guard lock{ m_eventMutex };
		// The counter rises under the same lock as the append, so numbers follow list order. The
		// first event gets 1, and trimming does not restart the count.
		m_events.push_back(KeyboardEvent{ Time::GetMillisec(), ++m_eventCounter, code, down, up });
	}

	namespace Keyboard
	{
		const Array<Input>& GetAllInputs()
		{
			return MORVANE_ENGINE(Keyboard)->getAllInputs();
		}
	}
}
