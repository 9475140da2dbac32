/*
 * Gives sources a seek that needs nothing but reading and rewinding, and ties a source's lifetime
 * to its voices by stopping them on destruction.
 */
#include "audio/mixer/MixerSource.hpp"
#include <algorithm>
#include <cmath>
#include "audio/mixer/MixerEngine.hpp"

namespace qrv::mixer
{
	Result AudioSourceInstance::seek(const double seconds, float* scratch, const uint32 scratchSize)
	{
		double offset = (seconds - streamPosition);

		// Going back, or staying put, restarts from zero: from 2 s, a seek to 5 s discards 3 s,
		// while a seek to 1 s rewinds and discards 1 s.
		if (offset <= 0.0)
		{
			if (rewind() != Result::OK)
			{
				return Result::UnknownError;
			}

			streamPosition = 0.0;
			offset = seconds;
		}

		uint64 toDiscard = static_cast<uint64>(std::floor(offset * baseSampleRate));
		// The scratch size counts floats over all channels: 1024 floats hold 512 stereo frames.
		const uint32 perRead = std::max<uint32>(1, scratchSize / std::max<uint32>(1, channels));

		while (toDiscard > 0)
		{
			const uint32 count = static_cast<uint32>(std::min<uint64>(toDiscard, perRead));
			const uint32 got = getAudio(scratch, count, count);

			// Without this, a source that delivers nothing would keep the loop running forever.
			if (got == 0)
			{
				break;
			}

			toDiscard -= got;

			if (hasEnded())
			{
				break;
			}
		}

		streamPosition = seconds;
		return Result::OK;
	}

	AudioSource::AudioSource() = default;

	AudioSource::~AudioSource()
	{
		stop();
	}

	void AudioSource::setFilter(const uint32 slot, Filter* filter)
	{
		if (slot < FiltersPerStream)
		{
			filters[slot] = filter;
		}
	}

	void AudioSource::stop()
	{
		// Null until the source has an engine, so there is nothing to stop.
		if (engine)
		{
			engine->stopAudioSource(*this);
		}
	}
}
