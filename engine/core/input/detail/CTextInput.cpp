/*
 * Collects typed text, the input method's composition and its candidate list, and hands them to
 * the program one frame at a time. Callbacks write the pending fields under the mutex; update()
 * copies these into the frame fields that the getters return and empties the pending characters.
 * The frame fields are touched without the lock, so reads of them belong on the thread that calls
 * update(). The free functions at the end read the frame's characters without consuming them and
 * apply them to a string as edits.
 */
#include "core/input/detail/CTextInput.hpp"
#include "base/Unicode.hpp"
#include "kernel/EngineInstance.hpp"
#include "core/input/detail/IMorvaneKeyboard.hpp"
#include "core/input/detail/IMorvaneTextInput.hpp"
#include "core/input/detail/IEditingTextDisplay.hpp"
#include "core/window/detail/WindowProc.hpp"
#include "platform/ibus/IBusInputContext.hpp"
#include "platform/sdl/SDLInputMethod.hpp"

namespace qrv
{
	namespace
	{
		constexpr uint32 DeleteKey = 0x2E;

		// Delete travels through the character stream as this code point, which ApplyChars turns
		// back into an erase.
		constexpr char32 DeleteChar = U'\x7F';
	}

	// Turns IBus callbacks into calls on the owning CTextInput. It keeps only a reference, so it
	// must not outlive that object.
	class CTextInput::InputMethodListener final : public platform::ibus::Listener
	{
	public:

		explicit InputMethodListener(CTextInput& input) : m_input{ input } {}

		void onCommit(const std::string& utf8) override
		{
			m_input.onTextInput(utf8);
		}

		void onPreedit(const platform::ibus::Preedit& preedit) override
		{
			m_input.onTextEditing(preedit.utf8, static_cast<int32>(preedit.cursor), static_cast<int32>(preedit.targetLength));
		}

		void onLookupTable(const platform::ibus::LookupTable& table) override
		{
			m_input.onCandidates(MakeCandidateState(table.candidates, table.pageSize, table.cursor, table.cursorVisible));
		}

	private:

		CTextInput& m_input;
	};

	std::unique_ptr<IMorvaneTextInput> IMorvaneTextInput::Create()
	{
		return std::make_unique<CTextInput>();
	}

	CTextInput::CTextInput() = default;

	CTextInput::CTextInput(IClockSource& clock) : m_deleteRepeat{ clock } {}

	CTextInput::~CTextInput()
	{
		// IBus holds a raw pointer to the listener, so it is withdrawn here, before the members
		// are destroyed.
		if (m_inputMethod)
		{
			platform::ibus::SetListener(nullptr);
		}

		detail::CloseWindowProcRouting();
	}

	void CTextInput::init()
	{
		{
			// SDL starts text input with the window; nothing is composed yet.
			std::lock_guard lock{ m_mutex };
			m_pendingEditingText.clear();
			m_pendingEditingState = EditingState{};
			m_pendingCandidates = CandidateState{};
		}

		// A repeated init() keeps the listener already registered. Without an open IBus connection
		// none is created.
		if (platform::ibus::IsOpen() && (not m_inputMethod))
		{
			m_inputMethod = std::make_unique<InputMethodListener>(*this);
			platform::ibus::SetListener(m_inputMethod.get());
		}
	}

	void CTextInput::update()
	{
		// The composition is shown by the print overlay unless the program asked for it last frame
		// and so draws it itself.
		if (IEditingTextDisplay* const display = detail::GetEditingTextDisplay())
		{
			// This runs before the copy below, so the overlay gets last frame's composition,
			// matched with whether the program asked for it during that frame.
			display->setEditingText(m_editingTextRequested ? String{} : m_editingText);
		}
		{
			std::lock_guard lock{ m_mutex };
			m_editingText = m_pendingEditingText;
			m_editingState = m_pendingEditingState;
			m_candidates = m_pendingCandidates;
			m_chars = m_pendingChars;
			// Characters are handed over once, whereas the composition and candidates stay pending
			// and are copied again next frame until a callback changes them.
			m_pendingChars.clear();
		}

		if (not m_editingText.empty())
		{
			// The program must ask again in each frame of a composition to keep the overlay empty.
			// While nothing is composed the flag keeps its value.
			m_editingTextRequested = false;
			return;
		}

		const IMorvaneKeyboard* keyboard = MORVANE_ENGINE(Keyboard);
		// Must follow the copy of the pending characters, which would overwrite a Delete added
		// earlier. During a composition the return above skips it.
		applyDeleteKey(keyboard->down(DeleteKey), keyboard->pressedDuration(DeleteKey).count());
	}

	void CTextInput::applyDeleteKey(const bool down, const double pressedSeconds)
	{
		// The display server sends no character for Delete: it repeats every 60 ms after 0.33 s.
		if (down)
		{
			m_chars.push_back(DeleteChar);
			// Restarting on each character spaces the repeats by whole frames: at 60 frames a
			// second the 60 ms are first reached on the fourth frame, after about 67 ms.
			m_deleteRepeat.restart();
		}
		else if ((0.33 <= pressedSeconds) && (60'000 <= m_deleteRepeat.us64()))
		{
			m_chars.push_back(DeleteChar);
			m_deleteRepeat.restart();
		}
	}

	void CTextInput::pushChar(const char32 ch)
	{
		std::lock_guard lock{ m_mutex };
		m_pendingChars.push_back(ch);
	}

	const String& CTextInput::getEditingText()
	{
		m_editingTextRequested = true;
		return m_editingText;
	}

	void CTextInput::enableIME(const bool enabled)
	{
		if (enabled == m_imeEnabled)
		{
			return;
		}

		// Set before the clearing below, so that later onTextEditing() and onCandidates() calls
		// are dropped instead of filling the composition again.
		m_imeEnabled = enabled;

		if (not enabled)
		{
			std::lock_guard lock{ m_mutex };
			m_pendingEditingText.clear();
			m_pendingEditingState = EditingState{};
			m_pendingCandidates = CandidateState{};
		}

		// Switched off, the input method must not commit a composition behind the program's back;
		// typed characters then come from the keys by the layout and its dead keys.
		platform::sdl::SwitchInputMethod(enabled);
	}

	const CandidateState& CTextInput::getEmptyCandidateList() const
	{
		static const CandidateState empty;
		return empty;
	}

	// Committed text ends the composition, so both change under one lock and update() cannot see
	// the text twice, as characters and as composition. Unlike the composition callbacks, this one
	// also works with the input method disabled.
	void CTextInput::onTextInput(const std::string_view utf8)
	{
		// UTF-8 carries every character whole, those outside the BMP included.
		const String text = Unicode::FromUTF8(utf8);
		std::lock_guard lock{ m_mutex };
		m_pendingChars.append(text);
		m_pendingEditingText.clear();
		m_pendingEditingState = EditingState{};
		m_pendingCandidates = CandidateState{};
	}

	void CTextInput::onTextEditing(const std::string_view utf8, const int32 cursor, const int32 selectionLength)
	{
		if (not m_imeEnabled)
		{
			return;
		}

		String text = Unicode::FromUTF8(utf8);
		std::lock_guard lock{ m_mutex };
		m_pendingEditingText = std::move(text);
		// Cursor and selection mean nothing without text, so an empty composition resets them, and
		// the candidates below with them.
		m_pendingEditingState = (m_pendingEditingText.empty() ? EditingState{} : EditingState{ cursor, selectionLength });

		if (m_pendingEditingText.empty())
		{
			m_pendingCandidates = CandidateState{};
		}
	}

	// Cuts the page holding the selected candidate out of the full list. With 12 candidates, a
	// page size of 5 and selection 7, the page starts at (7 / 5) * 5 = 5 and holds candidates 5 to
	// 9.
	CandidateState CTextInput::MakeCandidateState(const std::vector<std::string>& all, const uint32 pageSize, const uint32 selected, const bool selectionShown)
	{
		CandidateState state;

		if (all.empty())
		{
			return state;
		}

		state.count = static_cast<uint32>(all.size());
		// A page size of 0 puts the whole list on one page and also keeps the division below from
		// dividing by zero.
		state.pageSize = ((pageSize == 0) ? state.count : pageSize);

		// The page is the one that holds the selected candidate.
		const uint32 cursor = std::min(selected, (state.count - 1));
		state.pageStart = ((cursor / state.pageSize) * state.pageSize);

		for (uint32 i = state.pageStart; (i < state.count) && (i < (state.pageStart + state.pageSize)); ++i)
		{
			state.candidates.push_back(Unicode::FromUTF8(all[i]));
		}

		if (selectionShown)
		{
			// The index counts from the start of the full list, not of the page.
			state.selection = static_cast<int32>(cursor);
		}

		return state;
	}

	void CTextInput::onCandidates(CandidateState candidates)
	{
		if (not m_imeEnabled)
		{
			return;
		}

		std::lock_guard lock{ m_mutex };
		m_pendingCandidates = std::move(candidates);
	}

	namespace TextInput
	{
		String GetRawInput()
		{
			return MORVANE_ENGINE(TextInput)->getChars();
		}

		String GetEditingText()
		{
			return MORVANE_ENGINE(TextInput)->getEditingText();
		}

		EditingState GetEditingState()
		{
			return MORVANE_ENGINE(TextInput)->getEditingState();
		}

		// Returns the new cursor. The characters stay available for the whole frame, so a second
		// call in the same frame applies them again.
		size_t UpdateText(String& text, const size_t cursor, const TextInputMode::Flag mode)
		{
			return detail::ApplyChars(MORVANE_ENGINE(TextInput)->getChars(), text, cursor, mode);
		}

		void UpdateText(String& text, const TextInputMode::Flag mode)
		{
			(void)UpdateText(text, text.size(), mode);
		}

		bool IsCandidateListAvailable() noexcept
		{
			return platform::ibus::IsOpen();
		}

		namespace detail
		{

			// Applies the characters in order, each at the cursor the previous one left. For "abc"
			// with cursor 1, the input x, backspace, Delete gives "axbc", "abc", then "ac", with
			// the cursor back at 1. The view must not point into text, which changes during the
			// loop.
			size_t ApplyChars(const StringView chars, String& text, size_t cursor, const TextInputMode::Flag mode)
			{
				if (chars.empty())
				{
					return cursor;
				}

				// A cursor past the end, as after the program shortened the text, counts as the
				// end.
				cursor = std::min(cursor, text.size());

				for (const char32 ch : chars)
				{
					switch (ch)
					{
					case U'\r':
						if (mode & TextInputMode::AllowEnter)
						{
							text.insert(text.begin() + cursor, U'\n');
							++cursor;
						}
						break;
					case U'\b':
						if ((mode & TextInputMode::AllowBackSpace) && (0 < cursor))
						{
							text.erase(text.begin() + (cursor - 1));
							--cursor;
						}
						break;
					case U'\t':
						if (mode & TextInputMode::AllowTab)
						{
							text.insert(text.begin() + cursor, U'\t');
							++cursor;
						}
						break;
					case DeleteChar:
						if ((mode & TextInputMode::AllowDelete) && (cursor < text.size()))
						{
							// Erases the character after the cursor, so the cursor stays where it
							// is.
							text.erase(text.begin() + cursor);
						}
						break;
					default:
						// Drops the remaining control characters, a bare line feed included: line
						// breaks enter only through the carriage return case.
						if ((ch < U'\x20') || ((U'\x7F' <= ch) && (ch <= U'\x9F')))
						{
							break;
						}

						text.insert(text.begin() + cursor, ch);
						++cursor;
						break;
					}
				}

				return cursor;
			}
		}
	}
}
