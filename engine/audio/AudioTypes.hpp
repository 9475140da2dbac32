// The small value types the audio component and its handles share.
#pragma once
#include <memory>
#include "base/Array.hpp"
#include "base/Common.hpp"
#include "base/Optional.hpp"

namespace qrv
{
	/// The four mixing buses.
	enum class MixBus : uint8
	{
		MixBus0 = 0,
		MixBus1 = 1,
		MixBus2 = 2,
		MixBus3 = 3,
	};

	/// Loop begin and end in samples; an end of 0 is the end of the wave.
	struct AudioLoopTiming
	{
		uint64 begin = 0;
		uint64 end = 0;

		friend bool operator==(const AudioLoopTiming&, const AudioLoopTiming&) = default;
	};

	struct FFTResult
	{
		Array<float> buffer;
		double resolution = 0.0;
		uint32 sampleRate = 0;
	};

	/// The parameters of playSpeech.
	struct SpeechParameters
	{
		double baseSpeed = 10.0;
		double baseDeclination = 0.5;
		double speed = 1.0;
		int32 baseFrequency = 1330;
		uint8 waveform = 0;
	};

	/// Generated audio: the mixer's thread pulls blocks of samples from it while it plays.
	class IAudioFeed
	{
	public:
		virtual ~IAudioFeed() = default;

		/// Writes exactly `count` floats to each channel.
		virtual void pull(float* left, float* right, size_t count) = 0;

		[[nodiscard]] virtual bool isExhausted() = 0;

		/// Called when a voice goes back to the start.
		virtual void restart() = 0;
	};

	/// The tag that selects the streaming constructors of Audio.
	struct AudioFileStreaming {};

	/// The eight SoundTouch entry points, looked up by name.
	struct SoundTouchFunctions
	{
		using Handle = void*;
		Handle (*create)() = nullptr;
		void (*destroy)(Handle) = nullptr;
		void (*setPitchSemiTones)(Handle, float) = nullptr;
		void (*setChannels)(Handle, uint32) = nullptr;
		void (*setSampleRate)(Handle, uint32) = nullptr;
		void (*putSamples)(Handle, const float*, uint32) = nullptr;
		uint32 (*receiveSamples)(Handle, float*, uint32) = nullptr;
		uint32 (*numSamples)(Handle) = nullptr;
	};
}
