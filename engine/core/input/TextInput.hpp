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
		using Flag = uint32;
		inline constexpr Flag DenyControl = 0;
		inline constexpr Flag AllowEnter = 1;
		inline constexpr Flag AllowTab = 2;
		inline constexpr Flag AllowBackSpace = 4;
		inline constexpr Flag AllowDelete = 8;
		inline constexpr Flag AllowEnterTab = 3;
		inline constexpr Flag AllowEnterBackSpace = 5;
		inline constexpr Flag AllowEnterBackSpaceDelete = 13;
		inline constexpr Flag AllowTabBackSpace = 6;
		inline constexpr Flag AllowTabBackSpaceDelete = 14;
		inline constexpr Flag AllowBackSpaceDelete = 12;
		inline constexpr Flag AllowEnterTabBackSpace = 7;
		inline constexpr Flag AllowEnterTabBackSpaceDelete = 15;
		inline constexpr Flag Default = 15;
	}

	/// The composition's cursor and the length of its selected (being converted) part.
	struct EditingState
	{
		int32 cursorPos = 0;

		int32 targetLength = 0;

		friend bool operator==(const EditingState&, const EditingState&) = default;
	};

	/// The IME's candidate list. The input method here gives none: it stays empty.
	struct CandidateState
	{
		Array<String> candidates;

		Optional<int32> selection;

		uint32 count = 0;

		uint32 pageStart = 0;

		uint32 pageSize = 0;
	};

	namespace TextInput
	{
		/// This frame's characters.
		[[nodiscard]] String GetRawInput();

		[[nodiscard]] String GetEditingText();

		[[nodiscard]] EditingState GetEditingState();

		/// Applies this frame's characters to `text` at `cursor` (clamped to the text); returns the
		/// new cursor, or `cursor` unchanged when no character came this frame.
		size_t UpdateText(String& text, size_t cursor, TextInputMode::Flag mode = TextInputMode::Default);

		/// At the end of the text.
		void UpdateText(String& text, TextInputMode::Flag mode = TextInputMode::Default);

		/// Whether the IME candidate list can be shown: false, the input method gives no candidates.
		[[nodiscard]] bool IsCandidateListAvailable() noexcept;

		namespace detail
		{
			/// UpdateText on given characters (the part that needs no engine).
			size_t ApplyChars(StringView chars, String& text, size_t cursor, TextInputMode::Flag mode);
		}
	}
}
