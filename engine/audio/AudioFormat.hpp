// The audio file formats the decoder and encoder registries know, as one stored byte.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	/// The audio file formats the decoder and encoder registries know.
	enum class AudioFormat : uint8
	{
		Unknown = 0, ///< Not known.
		Unspecified = 0, ///< Not given: chosen by the path's extension or the file's header.
		WAVE = 1, ///< RIFF WAVE.
		MP3 = 2, ///< MP3.
		AAC = 3, ///< AAC (MP4 audio).
		OggVorbis = 4, ///< Ogg Vorbis.
		Opus = 5, ///< Opus.
		WMA = 6, ///< Windows Media Audio.
		AIFF = 7, ///< AIFF.
		FLAC = 8, ///< FLAC.
		MIDI = 9, ///< Standard MIDI file.
	};
}
