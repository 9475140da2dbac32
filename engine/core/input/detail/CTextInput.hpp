// The text-input component over SDL_TEXTINPUT and SDL_TEXTEDITING, or the engine's own IBus
// client with its candidate list.
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include "base/Stopwatch.hpp"
#include "core/input/detail/IMorvaneTextInput.hpp"

namespace qrv
{
	class CTextInput final : public IMorvaneTextInput
	{
	public:
		CTextInput();

		/// The repeat stopwatch on a clock of the caller's (tests).
		explicit CTextInput(IClockSource& clock);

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

		/// UI thread or the input method's: the candidate list (empty when it is hidden).
		void onCandidates(CandidateState candidates);

		/// The candidate state of an input method's whole candidate list (UTF-8): the page that
		/// holds the selected candidate, and the selection when it is shown.
		[[nodiscard]]
		static CandidateState MakeCandidateState(const std::vector<std::string>& all, uint32 pageSize, uint32 selected, bool selectionShown);

		/// One frame's Delete handling, given the Delete key's state (separate for tests).
		void applyDeleteKey(bool down, double pressedSeconds);

	private:
		Stopwatch m_deleteRepeat;

		std::mutex m_mutex;

		String m_pendingEditingText;

		EditingState m_pendingEditingState;

		// Filled only by the engine's own IBus client; SDL's input method hands the program no
		// candidates, and the list then stays the empty one, as for a window without an input
		// context.
		CandidateState m_pendingCandidates;

		String m_pendingChars;

		String m_editingText;

		EditingState m_editingState;

		CandidateState m_candidates;

		String m_chars;

		// Written by the engine thread, read where the input method's values arrive (the UI
		// thread, GIO's thread).
		std::atomic<bool> m_imeEnabled{ true };

		bool m_editingTextRequested = true;

		// What the engine's own input-method client sends; none without one.
		class InputMethodListener;

		std::unique_ptr<InputMethodListener> m_inputMethod;
	};
}
