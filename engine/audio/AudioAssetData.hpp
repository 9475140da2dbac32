// AudioAssetData: the asset record of a sound (asset type Audio): the file to decode or stream,
// its loop timing and the loaded Audio. The default on-load function makes the Audio once; the
// default on-release function drops the record's handle, so the sound goes with its last handle.
#pragma once
#include "audio/Audio.hpp"
#include "base/String.hpp"
#include "core/asset/BasicAssetData.hpp"

namespace qrv
{
	class AudioAssetData final : public BasicAssetData<AudioAssetData>
	{
	public:
		String path;

		/// For a fully decoded sound its loop; when streaming, its `begin` is the loop begin.
		Optional<AudioLoopTiming> loopTiming;

		bool streaming = false;

		/// The note rendered when `path` is empty.
		GMInstrument instrument = GMInstrument::Piano1;

		uint8 key = 0;

		Duration noteOn{ 0.0 };

		Duration noteOff{ 0.0 };

		double velocity = 1.0;

		uint32 sampleRate = Wave::DefaultSampleRate;

		Audio audio;

		AudioAssetData();

		explicit AudioAssetData(FilePathView path, const Optional<AudioLoopTiming>& loopTiming = none, const Array<String>& tags = {});

		~AudioAssetData() override;

		/// True when the sound exists already or could be made from `path` (or, without a path,
		/// from the note).
		static bool DefaultLoad(AudioAssetData& asset, const String& hint);

		static void DefaultRelease(AudioAssetData& asset);
	};
}
