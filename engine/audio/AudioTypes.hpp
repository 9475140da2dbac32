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
		MixBus0 = 0, ///< Bus 0, where sounds play unless told otherwise.
		MixBus1 = 1, ///< Bus 1.
		MixBus2 = 2, ///< Bus 2.
		MixBus3 = 3, ///< Bus 3.
	};

	/// Loop begin and end in samples; an end of 0 is the end of the wave.
	struct AudioLoopTiming
	{
		uint64 begin = 0; ///< First sample of the loop.
		uint64 end = 0; ///< Sample after the loop's last (0: the end of the wave).

		/// Compares begin and end.
		friend bool operator==(const AudioLoopTiming&, const AudioLoopTiming&) = default;
	};

	/// The magnitudes of one FFT analysis.
	struct FFTResult
	{
		Array<float> buffer; ///< Magnitude of each frequency bin.
		double resolution = 0.0; ///< Frequency width of one bin in Hz.
		uint32 sampleRate = 0; ///< Sample rate of the analysed audio in Hz.
	};

	/// The parameters of playSpeech.
	struct SpeechParameters
	{
		double baseSpeed = 10.0; ///< Base speed of the synthesized voice.
		double baseDeclination = 0.5; ///< How far the pitch falls over a sentence.
		double speed = 1.0; ///< Speed factor on top of the base speed.
		int32 baseFrequency = 1330; ///< Base frequency of the voice in Hz.
		uint8 waveform = 0; ///< Waveform of the voice source.
	};

	/// Generated audio: the mixer's thread pulls blocks of samples from it while it plays.
	class IAudioFeed
	{
	public:
		/// Releases the feed.
		virtual ~IAudioFeed() = default;

		/// Writes exactly `count` floats to each channel.
		virtual void pull(float* left, float* right, size_t count) = 0;

		/// True once the feed has nothing more to give; the voice then ends.
		[[nodiscard]] virtual bool isExhausted() = 0;

		/// Called when a voice goes back to the start.
		virtual void restart() = 0;
	};

	/// The tag that selects the streaming constructors of Audio.
	struct AudioFileStreaming {};

	/// The eight SoundTouch entry points, looked up by name.
	struct SoundTouchFunctions
	{
		using Handle = void*; ///< A SoundTouch instance.
		Handle (*create)() = nullptr; ///< soundtouch_createInstance.
		void (*destroy)(Handle) = nullptr; ///< soundtouch_destroyInstance.
		void (*setPitchSemiTones)(Handle, float) = nullptr; ///< soundtouch_setPitchSemiTones.
		void (*setChannels)(Handle, uint32) = nullptr; ///< soundtouch_setChannels.
		void (*setSampleRate)(Handle, uint32) = nullptr; ///< soundtouch_setSampleRate.
		void (*putSamples)(Handle, const float*, uint32) = nullptr; ///< soundtouch_putSamples.
		uint32 (*receiveSamples)(Handle, float*, uint32) = nullptr; ///< soundtouch_receiveSamples.
		uint32 (*numSamples)(Handle) = nullptr; ///< soundtouch_numSamples.
	};
}
