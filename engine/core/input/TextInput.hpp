// Text input: the characters typed this frame, the input method's composition in progress, and
// TextInput::UpdateText, which edits a String with them.
#pragma once
#include "base/Array.hpp"
#include "base/Optional.hpp"
#include "base/String.hpp"

namespace qrv
{
	/// Which control characters UpdateText applies; printable characters are always inserted.
	namespace TextInputMode
	{
		using Flag = uint32; ///< A set of the flags below, combined with |.
		inline constexpr Flag DenyControl = 0; ///< No control character: only printable ones.
		inline constexpr Flag AllowEnter = 1; ///< Enter inserts a line break.
		inline constexpr Flag AllowTab = 2; ///< Tab inserts a tab.
		inline constexpr Flag AllowBackSpace = 4; ///< Backspace deletes before the cursor.
		inline constexpr Flag AllowDelete = 8; ///< Delete deletes after the cursor.
		inline constexpr Flag AllowEnterTab = 3; ///< Enter and Tab.
		inline constexpr Flag AllowEnterBackSpace = 5; ///< Enter and Backspace.
		inline constexpr Flag AllowEnterBackSpaceDelete = 13; ///< Enter, Backspace and Delete.
		inline constexpr Flag AllowTabBackSpace = 6; ///< Tab and Backspace.
		inline constexpr Flag AllowTabBackSpaceDelete = 14; ///< Tab, Backspace and Delete.
		inline constexpr Flag AllowBackSpaceDelete = 12; ///< Backspace and Delete.
		inline constexpr Flag AllowEnterTabBackSpace = 7; ///< Enter, Tab and Backspace.
		inline constexpr Flag AllowEnterTabBackSpaceDelete = 15; ///< Every control character.
		inline constexpr Flag Default = 15; ///< Every control character.
	}

	/// The composition's cursor and the length of its selected (being converted) part.
	struct EditingState
	{
		/// The cursor's position in the composition, in characters.
		int32 cursorPos = 0;

		/// Length of the part being converted, in characters (0 for none).
		int32 targetLength = 0;

		/// Equal when both values are.
		friend bool operator==(const EditingState&, const EditingState&) = default;
	};

	/// The IME's candidate list: the current page's candidates, the selected one's index in the
	/// whole list, and where the page starts. Empty where the input method gives none.
	struct CandidateState
	{
		/// The candidates of the current page.
		Array<String> candidates;

		/// The selected candidate's index in the whole list; none while nothing is selected.
		Optional<int32> selection;

		/// How many candidates the input method lists.
		uint32 count = 0;

		/// Index of the page's first candidate in the whole list.
		uint32 pageStart = 0;

		/// How many candidates a page holds.
		uint32 pageSize = 0;
	};

	/// The characters typed this frame and the input method's composition.
	namespace TextInput
	{
		/// This frame's characters.
		[[nodiscard]] String GetRawInput();

		/// The input method's composition in progress (empty when there is none).
		[[nodiscard]] String GetEditingText();

		/// The composition's cursor and converted part.
		[[nodiscard]] EditingState GetEditingState();

		/// Applies this frame's characters to `text` at `cursor` (clamped to the text); returns the
		/// new cursor, or `cursor` unchanged when no character came this frame.
		size_t UpdateText(String& text, size_t cursor, TextInputMode::Flag mode = TextInputMode::Default);

		/// At the end of the text.
		void UpdateText(String& text, TextInputMode::Flag mode = TextInputMode::Default);

		/// Whether the input method hands the program its candidate list (the engine's own IBus
		/// client runs); false where the candidates stay empty.
		[[nodiscard]] bool IsCandidateListAvailable() noexcept;

		namespace detail
		{
			/// UpdateText on given characters (the part that needs no engine).
			size_t ApplyChars(StringView chars, String& text, size_t cursor, TextInputMode::Flag mode);
		}
	}
}
