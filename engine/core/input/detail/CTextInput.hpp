// The text-input component over SDL_TEXTINPUT and SDL_TEXTEDITING.
#pragma once
#include <mutex>
#include "base/Stopwatch.hpp"
#include "core/input/detail/IMorvaneTextInput.hpp"

namespace qrv
{
	class CTextInput final : public IMorvaneTextInput
	{
	public:
		CTextInput() = default;

		/// The repeat stopwatch on a clock of the caller's (tests).
		explicit CTextInput(IClockSource& clock) : m_deleteRepeat{ clock } {}

		~CTextInput() override;

		void init() override;

		void update() override;

		void pushChar(char32 ch) override;

		[[nodiscard]] const String& getChars() const override { return m_chars; }

		[[nodiscard]] const String& getEditingText() override;

		void enableIME(bool enabled) override;

		[[nodiscard]] const CandidateState& getCandidates() const override { return m_candidates; }

		[[nodiscard]] const CandidateState& getCandidateState() const override { return m_candidates; }

		[[nodiscard]] EditingState getEditingState() const override { return m_editingState; }

		[[nodiscard]] const CandidateState& getEmptyCandidateList() const override;

		/// UI thread: finished text (UTF-8), split into code points.
		void onTextInput(std::string_view utf8);

		/// UI thread: the composition in progress; empty when it ended.
		void onTextEditing(std::string_view utf8, int32 cursor, int32 selectionLength);

		/// One frame's Delete handling, given the Delete key's state (separate for tests).
		void applyDeleteKey(bool down, double pressedSeconds);

	private:
		Stopwatch m_deleteRepeat;

		std::mutex m_mutex;

		String m_pendingEditingText;

		EditingState m_pendingEditingState;

		// The input method here (IBus) shows its candidates in a window of its own and hands the
		// program none: the pending list stays the empty one, as for a window without an input
		// context.
		CandidateState m_pendingCandidates;

		String m_pendingChars;

		String m_editingText;

		EditingState m_editingState;

		CandidateState m_candidates;

		String m_chars;

		bool m_imeEnabled = true;

		bool m_editingTextRequested = true;
	};
}
