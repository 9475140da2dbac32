/*
 * Forwards speech calls to the engine's component and gives a neutral answer when there is none:
 * false, 1.0 or Unspecified, with setters doing nothing. A SayBuffer gathers text and sends it
 * through Speak from its destructor, so whichever buffer owns the text last is the one that talks.
 */
#include "audio/TextToSpeech.hpp"
#include "audio/detail/IMorvaneTextToSpeech.hpp"

namespace qrv
{
	namespace
	{
		// The engine's component; once its slot is emptied while the engine object is torn down,
		// nothing is spoken.
		[[nodiscard]] IMorvaneTextToSpeech* Component() noexcept
		{
			return MORVANE_ENGINE(TextToSpeech);
		}
	}

	namespace TextToSpeech
	{
		bool HasLanguage(const LanguageCode languageCode)
		{
			IMorvaneTextToSpeech* c = Component();
			// The null test comes first, so short-circuiting keeps the call off a missing
			// component.
			return c && c->hasLanguage(languageCode);
		}

		void SetDefaultLanguage(const LanguageCode languageCode)
		{
			if (IMorvaneTextToSpeech* c = Component())
			{
				c->setDefaultLanguage(languageCode);
			}
		}

		LanguageCode GetDefaultLanguage()
		{
			IMorvaneTextToSpeech* c = Component();
			return c ? c->getDefaultLanguage() : LanguageCode::Unspecified;
		}

		bool Speak(const StringView text, const LanguageCode languageCode)
		{
			IMorvaneTextToSpeech* c = Component();
			return c && c->speak(text, languageCode);
		}

		bool IsSpeaking()
		{
			IMorvaneTextToSpeech* c = Component();
			return c && c->isSpeaking();
		}

		void Pause()
		{
			if (IMorvaneTextToSpeech* c = Component())
			{
				c->pause();
			}
		}

		void Resume()
		{
			if (IMorvaneTextToSpeech* c = Component())
			{
				c->resume();
			}
		}

		void SetVolume(const double volume)
		{
			if (IMorvaneTextToSpeech* c = Component())
			{
				c->setVolume(volume);
			}
		}

		double GetVolume()
		{
			IMorvaneTextToSpeech* c = Component();
			return c ? c->getVolume() : 1.0;
		}

		void SetSpeed(const double speed)
		{
			if (IMorvaneTextToSpeech* c = Component())
			{
				c->setSpeed(speed);
			}
		}

		double GetSpeed()
		{
			IMorvaneTextToSpeech* c = Component();
			return c ? c->getSpeed() : 1.0;
		}
	}

	// Allocated up front, because the shift operator and the destructor both take a null pointer
	// to mean moved from.
	SayBuffer::SayBuffer()
		: formatData{ std::make_unique<FormatData>() } {}

	// Moving the unique_ptr leaves the source null, so the text is spoken once, by the new owner.
	SayBuffer::SayBuffer(SayBuffer&& other) noexcept
		: formatData{ std::move(other.formatData) } {}

	SayBuffer::~SayBuffer()
	{
		if (formatData)
		{
			TextToSpeech::Speak(formatData->string, LanguageCode::Unspecified);
		}
	}
}
