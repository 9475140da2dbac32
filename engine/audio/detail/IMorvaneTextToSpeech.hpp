// IMorvaneTextToSpeech: the text-to-speech component (slot TextToSpeech). It speaks text with the
// installed voices, chosen by language, through a speech voice (ISpeechVoice) that it creates on
// the first operation that needs it. Without a voice every operation is a quiet no-op.
#pragma once
#include <memory>
#include "audio/TextToSpeech.hpp"
#include "base/StringView.hpp"
#include "kernel/EngineInstance.hpp"

namespace qrv
{
	class IMorvaneTextToSpeech : public IMorvaneComponent
	{
	public:
		[[nodiscard]] static std::unique_ptr<IMorvaneTextToSpeech> Create();

		virtual ~IMorvaneTextToSpeech() = default;

		/// Does nothing: the voice is created on first use.
		virtual void init() = 0;

		[[nodiscard]] virtual bool hasLanguage(LanguageCode languageCode) = 0;

		virtual void setDefaultLanguage(LanguageCode languageCode) = 0;

		[[nodiscard]] virtual LanguageCode getDefaultLanguage() const = 0;

		virtual bool speak(StringView text, LanguageCode languageCode) = 0;

		[[nodiscard]] virtual bool isSpeaking() = 0;

		virtual void pause() = 0;

		virtual void resume() = 0;

		virtual void setVolume(double volume) = 0;

		[[nodiscard]] virtual double getVolume() const = 0;

		virtual void setSpeed(double speed) = 0;

		[[nodiscard]] virtual double getSpeed() const = 0;
	};
}
