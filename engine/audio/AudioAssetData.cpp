/*
 * Makes and drops the Audio that an asset record holds, choosing between four Audio constructors
 * by path, streaming flag and loop timing.
 */
#include "audio/AudioAssetData.hpp"

namespace qrv
{
	AudioAssetData::AudioAssetData()
		: BasicAssetData{ {}, DefaultLoad, DefaultRelease } {}

	AudioAssetData::AudioAssetData(const FilePathView path_, const Optional<AudioLoopTiming>& loopTiming_, const Array<String>& tags)
		: BasicAssetData{ tags, DefaultLoad, DefaultRelease }
		, path{ path_ }
		, loopTiming{ loopTiming_ } {}

	AudioAssetData::~AudioAssetData()
	{
		// Called here because the base destructor runs only after path, audio and the other
		// members are gone.
		waitQuietly();
	}

	bool AudioAssetData::DefaultLoad(AudioAssetData& asset, const String&)
	{
		// A non-zero id means loaded, so a repeated load keeps the existing sound.
		if (asset.audio.id() != 0)
		{
			return true;
		}

		if (asset.path.empty())
		{
			asset.audio = Audio{ asset.instrument, asset.key, asset.noteOn, asset.noteOff, asset.velocity, asset.sampleRate };
			return (asset.audio.id() != 0);
		}

		if (not asset.streaming)
		{
			asset.audio = Audio{ asset.path, asset.loopTiming };
		}
		else if (asset.loopTiming)
		{
			// Only the loop's begin is passed on; its end plays no part when streaming.
			asset.audio = Audio{ AudioFileStreaming{}, asset.path, asset.loopTiming->begin };
		}
		else
		{
			asset.audio = Audio{ AudioFileStreaming{}, asset.path };
		}

		return (asset.audio.id() != 0);
	}

	void AudioAssetData::DefaultRelease(AudioAssetData& asset)
	{
		asset.audio = Audio{};
	}
}
