// The public face of text to speech: LanguageCode, the TextToSpeech functions over the engine's
// text-to-speech component, and Say, which speaks what is shifted into it when the statement ends.
#pragma once
#include <memory>
#include "base/Format.hpp"

namespace qrv
{
	/// Windows language identifiers; Unspecified means no particular language.
	enum class LanguageCode : int32
	{
		ArabicSA = 1025, ///< Arabic (Saudi Arabia).
		ChineseCN = 2052, ///< Chinese (mainland China).
		ChineseHK = 3076, ///< Chinese (Hong Kong).
		ChineseTW = 1028, ///< Chinese (Taiwan).
		EnglishAU = 3081, ///< English (Australia).
		EnglishGB = 2057, ///< English (United Kingdom).
		EnglishUS = 1033, ///< English (United States).
		FrenchFR = 1036, ///< French (France).
		GermanDE = 1031, ///< German (Germany).
		HindiIN = 1081, ///< Hindi (India).
		ItalianIT = 1040, ///< Italian (Italy).
		Japanese = 1041, ///< Japanese.
		Korean = 1042, ///< Korean.
		PortugueseBR = 1046, ///< Portuguese (Brazil).
		RussianRU = 1049, ///< Russian (Russia).
		SpanishES = 1034, ///< Spanish (Spain).
		Unspecified = 0, ///< No particular language.
	};

	/// Speaking text with the installed voices.
	namespace TextToSpeech
	{
		/// Whether an installed voice speaks the language (always for Unspecified, when any voice
		/// exists).
		[[nodiscard]] bool HasLanguage(LanguageCode languageCode);

		/// The language `Speak` uses when given Unspecified.
		void SetDefaultLanguage(LanguageCode languageCode);

		/// The language Speak uses when given Unspecified.
		[[nodiscard]] LanguageCode GetDefaultLanguage();

		/// Starts speaking, cutting off the speech before; the default voice when no voice speaks
		/// the language. False when no voice is available.
		bool Speak(StringView text, LanguageCode languageCode = LanguageCode::Unspecified);

		/// True while speech is being spoken.
		[[nodiscard]] bool IsSpeaking();

		/// Pauses the speech.
		void Pause();

		/// Resumes paused speech.
		void Resume();

		/// 0 to 1 (clamped).
		void SetVolume(double volume);

		/// The speech volume.
		[[nodiscard]] double GetVolume();

		/// 0 to 2 (clamped); 1 the voice's normal speed.
		void SetSpeed(double speed);

		/// The speech speed.
		[[nodiscard]] double GetSpeed();
	}

	/// Collects the values shifted into it and speaks them, as one text in the default language,
	/// when it is destroyed. A moved-from buffer speaks nothing.
	class SayBuffer
	{
	public:
		/// A buffer that will speak one text.
		SayBuffer();

		/// Takes over the other buffer's text; the other speaks nothing.
		SayBuffer(SayBuffer&& other) noexcept;

		/// Not copyable.
		///@{
		SayBuffer(const SayBuffer&) = delete;

		SayBuffer& operator=(const SayBuffer&) = delete;
		///@}

		/// Speaks the collected text.
		~SayBuffer();

		/// Appends the value, formatted as Format does.
		template <class Type>
		SayBuffer& operator<<(const Type& value)
		{
			if (formatData)
			{
				Formatter(*formatData, value);
			}

			return *this;
		}

		std::unique_ptr<FormatData> formatData; ///< The text collected so far (null once moved from).
	};

	/// The type of Say: speaks what is shifted into it.
	struct Say_impl
	{
		/// Starts a text with the value; it is spoken at the end of the full expression.
		template <class Type>
		SayBuffer operator<<(const Type& value) const
		{
			SayBuffer buffer;
			buffer << value;
			return buffer;
		}
	};

	/// Speaks the values shifted into it, as in Say << U"Hello, " << name: the values are
	/// formatted as Format does and spoken, in the default language, once the statement ends.
	inline constexpr Say_impl Say{};
}
