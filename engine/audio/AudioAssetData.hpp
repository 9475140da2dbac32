// AudioAssetData: the asset record of a sound (asset type Audio): the file to decode or stream,
// its loop timing and the loaded Audio. The default on-load function makes the Audio once; the
// default on-release function drops the record's handle, so the sound goes with its last handle.
#pragma once
#include "audio/Audio.hpp"
#include "base/String.hpp"
#include "core/asset/BasicAssetData.hpp"

namespace qrv
{
	/// The asset record of a sound: the file to decode or stream (or a note to render), its loop and the loaded sound.
	class AudioAssetData final : public BasicAssetData<AudioAssetData>
	{
	public:
		String path; ///< The audio file (empty: render the note).

		/// For a fully decoded sound its loop; when streaming, its `begin` is the loop begin.
		Optional<AudioLoopTiming> loopTiming;

		bool streaming = false; ///< True to stream the file instead of decoding it whole.

		/// The note rendered when `path` is empty.
		GMInstrument instrument = GMInstrument::Piano1;

		uint8 key = 0; ///< The note's MIDI key.

		Duration noteOn{ 0.0 }; ///< How long the note is held.

		Duration noteOff{ 0.0 }; ///< How long the note is released.

		double velocity = 1.0; ///< The note's velocity (0 to 1).

		uint32 sampleRate = Wave::DefaultSampleRate; ///< Sample rate of the rendered note in Hz.

		Audio audio; ///< The loaded sound (null until loaded).

		/// An empty record.
		AudioAssetData();

		/// A record of the file, its loop and the tags given.
		explicit AudioAssetData(FilePathView path, const Optional<AudioLoopTiming>& loopTiming = none, const Array<String>& tags = {});

		/// Releases the record.
		~AudioAssetData() override;

		/// True when the sound exists already or could be made from `path` (or, without a path,
		/// from the note).
		static bool DefaultLoad(AudioAssetData& asset, const String& hint);

		/// Drops the record's sound handle; the sound goes with its last handle.
		static void DefaultRelease(AudioAssetData& asset);
	};
}
