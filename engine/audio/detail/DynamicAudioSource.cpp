/*
 * Feeds the mixer stereo sound from a program's IAudioFeed. Instances keep no position of their
 * own: all those made from one source draw on the same feed, so a rewind of one restarts it for
 * the others.
 */
#include "audio/detail/DynamicAudioSource.hpp"

namespace qrv
{
	DynamicAudioSource::DynamicAudioSource(std::shared_ptr<IAudioFeed> f, const uint32 sampleRate)
		: feed{ std::move(f) }
	{
		channels = 2;
		baseSampleRate = static_cast<float>(sampleRate);
	}

	DynamicAudioSource::~DynamicAudioSource()
	{
		// Called here, while the feed still exists, because instances refer back to this object.
		stop();
	}

	mixer::AudioSourceInstance* DynamicAudioSource::createInstance()
	{
		return new DynamicAudioInstance(*this);
	}

	DynamicAudioInstance::DynamicAudioInstance(DynamicAudioSource& parent)
		: m_parent{ parent }
	{
		channels = 2;
		baseSampleRate = parent.baseSampleRate;
	}

	uint32_t DynamicAudioInstance::getAudio(float* buffer, const uint32_t samples, const uint32_t bufferSize)
	{
		// Channels are stored one after the other: with a bufferSize of 512, the right block
		// starts at buffer + 512, even if fewer samples are wanted.
		m_parent.feed->pull(buffer, buffer + bufferSize, samples);
		return samples;
	}

	bool DynamicAudioInstance::hasEnded()
	{
		return m_parent.feed->isExhausted();
	}

	mixer::Result DynamicAudioInstance::rewind()
	{
		m_parent.feed->restart();
		return mixer::Result::OK;
	}
}
