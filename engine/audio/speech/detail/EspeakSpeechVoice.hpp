// EspeakSpeechVoice: the default speech voice. espeak-ng speaks with the chosen voice and rate
// (platform/speech) through a SpeechPlayer: synthesis runs on the player's own thread, and the
// speech is heard through the audio component's device but none of its buses, so the component's
// volumes, filters and pauses leave it alone.
#pragma once
#include <string>
#include "audio/detail/IMorvaneAudio.hpp"
#include "audio/speech/detail/ISpeechVoice.hpp"
#include "audio/speech/detail/SpeechPlayer.hpp"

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

		[[nodiscard]] SpeechPlayer& player() noexcept { return m_player; }

		/// The espeak-ng language of a language code ("en-us" for 1033); empty for others.
		[[nodiscard]] static std::string EspeakLanguage(uint32 languageCode);

		/// Words per minute for a rate of -8 to 8: the normal speed times 3^(rate / 10).
		[[nodiscard]] static int WordsPerMinute(int32 rate) noexcept;

	private:
		std::string m_voiceName;

		int m_volume = 100;

		int32 m_rate = 0;

		SpeechPlayer m_player;
	};
}
