// Interfaces of the audio components not built yet (text to speech, FFT, SoundFont), reduced to
// what start-up calls.
// Their subsystems replace them with their own (and delete this file and its .cpp).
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
