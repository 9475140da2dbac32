// The audio file formats the decoder and encoder registries know, as one stored byte.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	enum class AudioFormat : uint8
	{
		Unknown = 0,
		Unspecified = 0,
		WAVE = 1,
		MP3 = 2,
		AAC = 3,
		OggVorbis = 4,
		Opus = 5,
		WMA = 6,
		AIFF = 7,
		FLAC = 8,
		MIDI = 9,
	};
}
