// A long Ogg Vorbis stream decoded in parts on threads of their own, for speed: each part opens the
// stream again and seeks to its first frame. It must give exactly the samples of one ov_read pass,
// so every boundary is checked (the stream's positions against the frames counted, and the frames
// the previous part decodes past it against those the next part starts with); nothing comes back
// when one cannot be shown exact, and the caller decodes in one pass. The stream's stated length
// sizes the samples only once its packets, counted without decoding them, are shown to hold it.
#pragma once

#include <optional>
#include "audio/Wave.hpp"

namespace qrv::codec::detail
{
	/// The stream in `bytes` (a whole Ogg Vorbis file from its first page on) decoded in `parts`
	/// parts of equal length, sample for sample as one pass gives it; nothing when the stream does
	/// not qualify (one logical bitstream of one or two channels, whose packets hold the length it
	/// states) or a boundary cannot be shown to fall where one pass puts it.
	[[nodiscard]] std::optional<Wave> DecodeOggVorbisInParts(const uint8* bytes, int64 size, size_t parts);
}
