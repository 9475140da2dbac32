// ISpeechVoice: the voice object the text-to-speech component speaks through. A voice is chosen by
// a token that enumTokens finds for an attribute query ("Language = 409"); no token selects the
// default voice. Volume 0 to 100, rate -8 (slowest) to 8 (fastest), 0 the normal speed.
#pragma once
#include <functional>
#include <memory>
#include "base/Array.hpp"
#include "base/Optional.hpp"
#include "base/String.hpp"

namespace qrv
{
	class ISpeechVoice
	{
	public:
		virtual ~ISpeechVoice() = default;

		/// The tokens of the voices matching the query, best first.
		[[nodiscard]] virtual Array<String> enumTokens(StringView query) = 0;

		virtual bool setVoice(const Optional<String>& token) = 0;

		virtual bool setVolume(uint16 volume) = 0;

		virtual bool setRate(int32 rate) = 0;

		/// Starts speaking without waiting, after stopping any earlier speech.
		virtual bool speak(StringView text) = 0;

		[[nodiscard]] virtual bool isSpeaking() = 0;

		virtual void pause() = 0;

		virtual void resume() = 0;
	};

	/// Makes the voice; null when speech is not available.
	using SpeechVoiceFactory = std::function<std::unique_ptr<ISpeechVoice>()>;
}
