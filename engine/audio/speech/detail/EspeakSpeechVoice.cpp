/*
 * Implements the speech voice on espeak-ng: it turns language queries into voice names and passes
 * text to a player attached to the audio component's mixer. Voice name, volume and rate are kept
 * here between calls. The name and rate go along with each text, while volume and rate changes
 * also reach the player at once. Speaking needs a running engine with an audio component, as the
 * player must be attached to the mixer first.
 */
#include "audio/speech/detail/EspeakSpeechVoice.hpp"
#include <algorithm>
#include <charconv>
#include <cmath>
#include "base/Unicode.hpp"
#include "platform/speech/Espeak.hpp"

namespace qrv
{
	namespace
	{
		[[nodiscard]] IMorvaneAudio* AudioComponent() noexcept
		{
			// The acquire load pairs with a releasing store, so a non-null pointer shows a fully
			// built engine. Null means that there is no engine to play through.
			if (EngineInstance* engine = detail::g_engine.load(std::memory_order_acquire))
			{
				return engine->getAudio();
			}

			return nullptr;
		}
	}

	std::unique_ptr<ISpeechVoice> EspeakSpeechVoice::Create()
	{
		// The library alone is not enough: without its default voice there is nothing to speak
		// with, and null makes the component report speech as unavailable.
		if ((not speech::IsAvailable()) || speech::FindVoices(speech::DefaultVoice).empty())
		{
			return nullptr;
		}

		return std::make_unique<EspeakSpeechVoice>();
	}

	EspeakSpeechVoice::~EspeakSpeechVoice() = default;

	// The codes are Windows language identifiers. One that is not listed gives an empty name, so
	// enumTokens finds no token.
	std::string EspeakSpeechVoice::EspeakLanguage(const uint32 languageCode)
	{
		switch (languageCode)
		{
		case 0x401: return "ar";
		case 0x804: return "cmn";
		case 0xC04: return "yue";
		case 0x404: return "cmn";
		case 0xC09: return "en";
		case 0x809: return "en-gb";
		case 0x409: return "en-us";
		case 0x40C: return "fr";
		case 0x407: return "de";
		case 0x439: return "hi";
		case 0x410: return "it";
		case 0x411: return "ja";
		case 0x412: return "ko";
		case 0x416: return "pt-br";
		case 0x419: return "ru";
		case 0x40A: return "es";
		default: return{};
		}
	}

	int EspeakSpeechVoice::WordsPerMinute(const int32 rate) noexcept
	{
		// Each 10 steps triple the speed: rate 8 gives about 2.41 times the normal speed and -8
		// about 0.42 times. The result is then held within the synthesizer's limits.
		const double wpm = speech::DefaultWordsPerMinute * std::pow(3.0, std::clamp(rate, -10, 10) / 10.0);
		return std::clamp(static_cast<int>(std::lround(wpm)), speech::MinWordsPerMinute, speech::MaxWordsPerMinute);
	}

	// "Language = 409" is read as hexadecimal 0x409, becomes "en-us" and lists the voices for that
	// language.
	Array<String> EspeakSpeechVoice::enumTokens(const StringView query)
	{
		constexpr StringView prefix = U"Language = ";

		if (not query.starts_with(prefix))
		{
			return{};
		}

		const std::string hex = Unicode::Narrow(query.substr(prefix.size()));
		uint32 code = 0;
		const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), code, 16);

		// Missing digits, a value too large for 32 bits or trailing characters all give an empty
		// list, not a guess from the part that could be read.
		if ((error != std::errc{}) || (end != hex.data() + hex.size()))
		{
			return{};
		}

		const std::string language = EspeakLanguage(code);
		Array<String> tokens;

		if (language.empty())
		{
			return tokens;
		}

		for (const std::string& name : speech::FindVoices(language))
		{
			tokens.push_back(Unicode::FromUTF8(name));
		}

		return tokens;
	}

	bool EspeakSpeechVoice::setVoice(const Optional<String>& token)
	{
		// Only stored: the name is used from the next text on, and an unknown name is not reported
		// here.
		m_voiceName = (token ? Unicode::ToUTF8(*token) : std::string{});
		return true;
	}

	bool EspeakSpeechVoice::setVolume(const uint16 volume)
	{
		m_volume = std::min<int>(volume, 100);
		m_player.setVolume(m_volume);
		return true;
	}

	bool EspeakSpeechVoice::setRate(const int32 rate)
	{
		m_rate = std::clamp(rate, -10, 10);
		m_player.setWordsPerMinute(WordsPerMinute(m_rate));
		return true;
	}

	bool EspeakSpeechVoice::speak(const StringView text)
	{
		IMorvaneAudio* audio = AudioComponent();

		// Attached again before every text, with the mixer of the engine that is current now.
		if ((not audio) || (not m_player.attach(audio->getMixerEngine())))
		{
			return false;
		}

		// Earlier speech stops first, as with every new text; the synthesis happens on the
		// player's thread.
		m_player.speak(Unicode::ToUTF8(text), m_voiceName, WordsPerMinute(m_rate));
		// True means that the text was handed over, not that it has been synthesized or heard.
		return true;
	}

	bool EspeakSpeechVoice::isSpeaking()
	{
		return m_player.isSpeaking();
	}

	void EspeakSpeechVoice::pause()
	{
		m_player.pause();
	}

	void EspeakSpeechVoice::resume()
	{
		m_player.resume();
	}
}
