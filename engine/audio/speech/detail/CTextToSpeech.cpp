/*
 * Speaks text through a replaceable speech voice and keeps the language, volume and speed settings
 * for it. The voice is made on first use, and most calls go through that same accessor, so they do
 * nothing or return false when no voice could be made. Speaking looks up a voice token for the
 * language, sends token, volume and rate to the voice, and then hands over the text. Tokens that
 * were found are cached per language.
 */
#include "audio/speech/detail/CTextToSpeech.hpp"
#include <algorithm>
#include <cmath>
#include "audio/speech/detail/EspeakSpeechVoice.hpp"
#include "base/Log.hpp"

namespace qrv
{
	namespace
	{
		[[nodiscard]]
		SpeechVoiceFactory& FactoryForTesting()
		{
			static SpeechVoiceFactory factory;
			return factory;
		}
	}

	namespace detail
	{
		void SetSpeechVoiceFactoryForTesting(SpeechVoiceFactory factory)
		{
			FactoryForTesting() = std::move(factory);
		}
	}

	std::unique_ptr<IMorvaneTextToSpeech> IMorvaneTextToSpeech::Create()
	{
		// The component gets its own copy of the factory, so a later change affects only
		// components made afterwards.
		if (const SpeechVoiceFactory& factory = FactoryForTesting())
		{
			return std::make_unique<CTextToSpeech>(factory);
		}

		return std::make_unique<CTextToSpeech>(&EspeakSpeechVoice::Create);
	}

	CTextToSpeech::CTextToSpeech(SpeechVoiceFactory factory)
		: m_factory{ std::move(factory) } {}

	CTextToSpeech::~CTextToSpeech()
	{
		m_voiceTokens.clear();
		m_voice.reset();
	}

	String CTextToSpeech::LanguageQuery(const LanguageCode languageCode)
	{
		return Fmt(U"Language = {:X}", static_cast<uint32>(languageCode));
	}

	// Truncation can lose a step: 0.29 * 100 is slightly below 29 in binary and gives 28.
	uint16 CTextToSpeech::VoiceVolume(const double volume) noexcept
	{
		return static_cast<uint16>(std::clamp(volume * 100.0, 0.0, 100.0));
	}

	// Speed 1.3 gives 2.4 and so rate 2, while 0.9 gives -0.8 and so rate 0, the normal speed.
	int32 CTextToSpeech::VoiceRate(const double speed) noexcept
	{
		return static_cast<int32>(std::clamp((speed - 1.0) * 8.0, -8.0, 8.0));
	}

	ISpeechVoice* CTextToSpeech::voice()
	{
		if (not m_voiceCreationTried)
		{
			// Set before the attempt, so a failed creation is not repeated and the warning is
			// logged once per component.
			m_voiceCreationTried = true;
			m_voice = (m_factory ? m_factory() : nullptr);

			if (m_voice)
			{
				LogToEngine(LogLevel::Info, U"ℹ️ TextToSpeech available");
			}
			else
			{
				LogToEngine(LogLevel::Warning, U"⚠️ TextToSpeech unavailable");
			}
		}

		return m_voice.get();
	}

	// Uses the voice without a check, so callers must first have got a non-null result from
	// voice(). When this returns true, the map has an entry for the language, and speak relies on
	// that.
	bool CTextToSpeech::findVoice(const LanguageCode languageCode)
	{
		if (languageCode == LanguageCode::Unspecified)
		{
			// The empty token stands for the voice's own default, so the unspecified language
			// counts as found.
			m_voiceTokens.try_emplace(LanguageCode::Unspecified, none);
			return true;
		}

		if (const auto it = m_voiceTokens.find(languageCode); it != m_voiceTokens.end())
		{
			return it->second.has_value();
		}

		// A language without a voice is not remembered, so a voice installed later is found.
		const Array<String> tokens = m_voice->enumTokens(LanguageQuery(languageCode));

		if (tokens.empty())
		{
			return false;
		}

		m_voiceTokens.emplace(languageCode, tokens.front());
		return true;
	}

	bool CTextToSpeech::hasLanguage(const LanguageCode languageCode)
	{
		return voice() && findVoice(languageCode);
	}

	bool CTextToSpeech::speak(const StringView text, LanguageCode languageCode)
	{
		ISpeechVoice* const v = voice();

		if (not v)
		{
			return false;
		}

		if (languageCode == LanguageCode::Unspecified)
		{
			languageCode = m_defaultLanguage;
		}

		// The lookup must run first because it fills the map. A language without a voice does not
		// fail: it is spoken with no token, by the default voice.
		const Optional<String> token = (findVoice(languageCode) ? m_voiceTokens.at(languageCode) : none);

		if ((not v->setVoice(token)) || (not v->setVolume(VoiceVolume(m_volume))) || (not v->setRate(VoiceRate(m_speed))))
		{
			return false;
		}

		return v->speak(text);
	}

	bool CTextToSpeech::isSpeaking()
	{
		ISpeechVoice* const v = voice();
		return v && v->isSpeaking();
	}

	void CTextToSpeech::pause()
	{
		if (ISpeechVoice* const v = voice())
		{
			v->pause();
		}
	}

	void CTextToSpeech::resume()
	{
		if (ISpeechVoice* const v = voice())
		{
			v->resume();
		}
	}

	void CTextToSpeech::setVolume(const double volume)
	{
		ISpeechVoice* const v = voice();

		// A NaN would reach the voice as an undefined integer; it changes nothing.
		if ((not v) || std::isnan(volume))
		{
			return;
		}

		// Without a voice the stored value stays as it was. The unclamped value can be passed on
		// because VoiceVolume clamps too: 1.7 is stored as 1.0 and sent as 100.
		m_volume = std::clamp(volume, 0.0, 1.0);
		v->setVolume(VoiceVolume(volume));
	}

	void CTextToSpeech::setSpeed(const double speed)
	{
		ISpeechVoice* const v = voice();

		if ((not v) || std::isnan(speed))
		{
			return;
		}

		// The limits match the rate range: 0 gives -8 and 2 gives 8, so the stored speed and the
		// rate sent agree.
		m_speed = std::clamp(speed, 0.0, 2.0);
		v->setRate(VoiceRate(speed));
	}
}
