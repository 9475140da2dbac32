// A mixer source over a program's IAudioFeed: the mixer's thread pulls each block from the feed.
#pragma once
#include <memory>
#include "audio/AudioTypes.hpp"
#include "audio/mixer/MixerEngine.hpp"

namespace qrv
{
	class DynamicAudioSource final : public mixer::AudioSource
	{
	public:
		DynamicAudioSource(std::shared_ptr<IAudioFeed> feed, uint32 sampleRate);

		~DynamicAudioSource() override;

		mixer::AudioSourceInstance* createInstance() override;

		std::shared_ptr<IAudioFeed> feed;
	};

	class DynamicAudioInstance final : public mixer::AudioSourceInstance
	{
	public:
		explicit DynamicAudioInstance(DynamicAudioSource& parent);

		uint32_t getAudio(float* buffer, uint32_t samples, uint32_t bufferSize) override;

		bool hasEnded() override;

		mixer::Result rewind() override;

	private:
		DynamicAudioSource& m_parent;
	};
}
