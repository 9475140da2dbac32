// The source contract of the mixer: an `AudioSource` is a sound and its defaults (volume, loop,
// filters); the engine asks it for one `AudioSourceInstance` per voice, which reads the frames.
// Instances are read on the device thread under the engine's audio mutex and must not call back
// into the engine.
#pragma once
#include "audio/mixer/MixerFilter.hpp"

namespace qrv::mixer
{
	class Engine;

	class AudioSourceInstance
	{
	public:
		virtual ~AudioSourceInstance() = default;

		/// Writes up to `samples` frames, channel c at buffer + c x bufferSize; returns the count.
		virtual uint32 getAudio(float* buffer, uint32 samples, uint32 bufferSize) = 0;

		virtual bool hasEnded() = 0;

		/// The default: back to the start when the target is not ahead, then reads and discards.
		virtual Result seek(double seconds, float* scratch, uint32 scratchSize);

		/// Back to the start; UnknownError when the source cannot.
		virtual Result rewind() { return Result::UnknownError; }

		uint32 channels = 1;

		float baseSampleRate = 44100.0f;

		/// Source seconds from the start (or the loop point) to what was read.
		double streamPosition = 0.0;
	};

	class AudioSource
	{
	public:
		AudioSource();

		/// Stops every voice of the source. Derived classes call stop() first in their own
		/// destructor, so no voice reads their state while it is destroyed.
		virtual ~AudioSource();

		AudioSource(const AudioSource&) = delete;

		AudioSource& operator=(const AudioSource&) = delete;

		virtual AudioSourceInstance* createInstance() = 0;

		/// Voices started afterwards follow it.
		void setLooping(const bool loop) { looping = loop; }

		void setLoopPoint(const double seconds) { loopPoint = seconds; }

		[[nodiscard]] double getLoopPoint() const { return loopPoint; }

		void setVolume(const float value) { volume = value; }

		/// The filter of a slot, for voices started afterwards (a bus updates its running voice).
		virtual void setFilter(uint32 slot, Filter* filter);

		void stop();

		uint32 channels = 1;

		float baseSampleRate = 44100.0f;

		float volume = 1.0f;

		bool looping = false;

		double loopPoint = 0.0;

		Filter* filters[FiltersPerStream] = {};

		/// The engine the source last played on.
		Engine* engine = nullptr;
	};
}
