// The text-input component: the characters typed this frame, the IME composition in
// progress, a repeating Delete character, and TextInput::UpdateText, which edits a String with them.
#pragma once
#include "core/input/TextInput.hpp"
#include "base/Array.hpp"
#include "base/Optional.hpp"
#include "base/String.hpp"
#include "kernel/EngineInstance.hpp"

namespace qrv
{
	class IMorvaneTextInput : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneTextInput> Create();

		virtual ~IMorvaneTextInput() = default;

		/// UI thread, from the window's initialisation.
		virtual void init() = 0;

		virtual void update() = 0;

		/// Any thread.
		virtual void pushChar(char32 ch) = 0;

		[[nodiscard]] virtual const String& getChars() const = 0;

		/// Asking for it keeps the print overlay from showing the composition.
		[[nodiscard]] virtual const String& getEditingText() = 0;

		virtual void enableIME(bool enabled) = 0;

		[[nodiscard]] virtual const CandidateState& getCandidates() const = 0;

		[[nodiscard]] virtual const CandidateState& getCandidateState() const = 0;

		[[nodiscard]] virtual EditingState getEditingState() const = 0;

		[[nodiscard]] virtual const CandidateState& getEmptyCandidateList() const = 0;
	};
}
