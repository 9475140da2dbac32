// CTextToSpeech: the text-to-speech component over an ISpeechVoice (by default EspeakSpeechVoice,
// espeak-ng played through the audio component's mixer).
#pragma once
#include "base/HashMap.hpp"
#include "audio/detail/IMorvaneTextToSpeech.hpp"
#include "audio/speech/detail/ISpeechVoice.hpp"

namespace qrv
{
	class CTextToSpeech final : public IMorvaneTextToSpeech
	{
	public:
		explicit CTextToSpeech(SpeechVoiceFactory factory);

		~CTextToSpeech() override;

		void init() override {}

		[[nodiscard]] bool hasLanguage(LanguageCode languageCode) override;

		void setDefaultLanguage(LanguageCode languageCode) override { m_defaultLanguage = languageCode; }

		[[nodiscard]] LanguageCode getDefaultLanguage() const override { return m_defaultLanguage; }

		bool speak(StringView text, LanguageCode languageCode) override;

		[[nodiscard]] bool isSpeaking() override;

		void pause() override;

		void resume() override;

		void setVolume(double volume) override;

		[[nodiscard]] double getVolume() const override { return m_volume; }

		void setSpeed(double speed) override;

		[[nodiscard]] double getSpeed() const override { return m_speed; }

		/// "Language = " and the code in upper-case hexadecimal without leading zeros.
		[[nodiscard]] static String LanguageQuery(LanguageCode languageCode);

		/// volume x 100 clamped to 0..100, truncated.
		[[nodiscard]] static uint16 VoiceVolume(double volume) noexcept;

		/// (speed - 1) x 8 clamped to -8..8, truncated toward zero.
		[[nodiscard]] static int32 VoiceRate(double speed) noexcept;

	private:
		SpeechVoiceFactory m_factory;

		bool m_voiceCreationTried = false;

		std::unique_ptr<ISpeechVoice> m_voice;

		HashMap<LanguageCode, Optional<String>> m_voiceTokens;

		LanguageCode m_defaultLanguage = LanguageCode::Unspecified;

		double m_volume = 1.0;

		double m_speed = 1.0;

		ISpeechVoice* voice();

		bool findVoice(LanguageCode languageCode);
	};

	namespace detail
	{
		/// The voice of the text-to-speech components made from now on (a test's stand-in); an empty
		/// factory gives espeak-ng again.
		void SetSpeechVoiceFactoryForTesting(SpeechVoiceFactory factory);
	}
}
