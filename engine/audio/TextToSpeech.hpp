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
		ArabicSA = 1025,
		ChineseCN = 2052,
		ChineseHK = 3076,
		ChineseTW = 1028,
		EnglishAU = 3081,
		EnglishGB = 2057,
		EnglishUS = 1033,
		FrenchFR = 1036,
		GermanDE = 1031,
		HindiIN = 1081,
		ItalianIT = 1040,
		Japanese = 1041,
		Korean = 1042,
		PortugueseBR = 1046,
		RussianRU = 1049,
		SpanishES = 1034,
		Unspecified = 0,
	};

	/// Speaking text with the installed voices.
	namespace TextToSpeech
	{
		/// Whether an installed voice speaks the language (always for Unspecified, when any voice
		/// exists).
		[[nodiscard]] bool HasLanguage(LanguageCode languageCode);

		/// The language `Speak` uses when given Unspecified.
		void SetDefaultLanguage(LanguageCode languageCode);

		[[nodiscard]] LanguageCode GetDefaultLanguage();

		/// Starts speaking, cutting off the speech before; the default voice when no voice speaks
		/// the language. False when no voice is available.
		bool Speak(StringView text, LanguageCode languageCode = LanguageCode::Unspecified);

		[[nodiscard]] bool IsSpeaking();

		void Pause();

		void Resume();

		/// 0 to 1 (clamped).
		void SetVolume(double volume);

		[[nodiscard]] double GetVolume();

		/// 0 to 2 (clamped); 1 the voice's normal speed.
		void SetSpeed(double speed);

		[[nodiscard]] double GetSpeed();
	}

	/// Collects the values shifted into it and speaks them, as one text in the default language,
	/// when it is destroyed. A moved-from buffer speaks nothing.
	class SayBuffer
	{
	public:
		SayBuffer();

		SayBuffer(SayBuffer&& other) noexcept;

		SayBuffer(const SayBuffer&) = delete;

		SayBuffer& operator=(const SayBuffer&) = delete;

		~SayBuffer();

		template <class Type>
		SayBuffer& operator<<(const Type& value)
		{
			if (formatData)
			{
				Formatter(*formatData, value);
			}

			return *this;
		}

		std::unique_ptr<FormatData> formatData;
	};

	struct Say_impl
	{
		template <class Type>
		SayBuffer operator<<(const Type& value) const
		{
			SayBuffer buffer;
			buffer << value;
			return buffer;
		}
	};

	inline constexpr Say_impl Say{};
}
