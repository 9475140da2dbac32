// Interfaces of the engine/audio components, reduced to what start-up and the frame call.
// engine/audio replaces them with its own (and deletes this file and its .cpp).
#pragma once
#include "base/StringView.hpp"
#include "core/EngineInstance.hpp"

namespace qrv
{
	/// The text-to-speech component (slot 17).
	class IMorvaneTextToSpeech : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneTextToSpeech> Create();

		virtual ~IMorvaneTextToSpeech() = default;

		virtual void init() = 0;
	};

	/// The audio component (slot 18).
	class IMorvaneAudio : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneAudio> Create();

		virtual ~IMorvaneAudio() = default;

		virtual void init() = 0;

		[[nodiscard]]
		virtual size_t getAudioCount() const = 0;

		[[nodiscard]]
		virtual size_t getActiveVoiceCount() const = 0;
	};

	/// The FFT component (slot 19).
	class IMorvaneFFT : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneFFT> Create();

		virtual ~IMorvaneFFT() = default;

		virtual void init() = 0;
	};

	/// The SoundFont component (slot 23).
	class IMorvaneSoundFont : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneSoundFont> Create();

		virtual ~IMorvaneSoundFont() = default;

		virtual void init() = 0;
	};
}
