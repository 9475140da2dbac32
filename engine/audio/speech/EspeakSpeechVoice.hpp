// EspeakSpeechVoice: the default speech voice. espeak-ng synthesizes each text into memory with the
// chosen voice, volume and rate (platform/speech); the audio component plays it as one audio on
// bus 0, so speech goes through the mixer and can be paused and resumed there.
#pragma once
#include <string>
#include "audio/IMorvaneAudio.hpp"
#include "audio/speech/ISpeechVoice.hpp"

namespace qrv
{
	class EspeakSpeechVoice final : public ISpeechVoice
	{
	public:
		/// Null when espeak-ng has no voice.
		[[nodiscard]] static std::unique_ptr<ISpeechVoice> Create();

		~EspeakSpeechVoice() override;

		/// "Language = <hex>" of one of the engine's language codes; the espeak-ng voice names.
		[[nodiscard]] Array<String> enumTokens(StringView query) override;

		bool setVoice(const Optional<String>& token) override;

		bool setVolume(uint16 volume) override;

		bool setRate(int32 rate) override;

		bool speak(StringView text) override;

		[[nodiscard]] bool isSpeaking() override;

		void pause() override;

		void resume() override;

		/// The audio of the current speech (0 when nothing was spoken).
		[[nodiscard]] IMorvaneAudio::AudioID audioID() const noexcept { return m_audio; }

		/// The espeak-ng language of a language code ("en-us" for 1033); empty for others.
		[[nodiscard]] static std::string EspeakLanguage(uint32 languageCode);

		/// Words per minute for a rate of -8 to 8: the normal speed times 3^(rate / 10).
		[[nodiscard]] static int WordsPerMinute(int32 rate) noexcept;

	private:
		std::string m_voiceName;

		int m_volume = 100;

		int32 m_rate = 0;

		IMorvaneAudio::AudioID m_audio = 0;

		void releaseAudio();
	};
}
