// The stand-in for the system's media decoding: compressed audio (MP3, AAC, WMA, FLAC, and any
// other container FFmpeg knows) read through an engine IReader, so files and embedded resources
// decode alike, and delivered as 32-bit float stereo at the stream's own rate. Mono is duplicated
// into both channels; more than two channels are mixed down to stereo.
#pragma once
#include <memory>
#include <vector>
#include "base/Common.hpp"
#include "base/IReader.hpp"

namespace qrv::media
{
	enum class OpenResult : uint8
	{
		Opened,
		/// The bytes are no container FFmpeg can read.
		CannotOpen,
		/// A container without an audio stream that can be decoded.
		NoAudioStream,
	};

	class AudioStreamReader
	{
	public:
		AudioStreamReader();

		~AudioStreamReader();

		AudioStreamReader(const AudioStreamReader&) = delete;

		AudioStreamReader& operator=(const AudioStreamReader&) = delete;

		/// Reads from the reader's current position; the reader must outlive this object.
		[[nodiscard]] OpenResult open(IReader& reader);

		[[nodiscard]] uint32 sampleRate() const noexcept;

		/// The channel count of the stream itself (the output is always stereo).
		[[nodiscard]] uint32 sourceChannels() const noexcept;

		/// The stream's length in frames as the container states or estimates it; 0 when unknown.
		[[nodiscard]] uint64 estimatedFrames() const noexcept;

		/// Appends the next decoded interleaved stereo frames. False at the end of the stream, on a
		/// decoding error and at the first change of sample rate or channel layout.
		bool decodeNext(std::vector<float>& interleavedStereo);

		/// Back to the first frame.
		bool rewind();

	private:
		struct Detail;

		std::unique_ptr<Detail> m_detail;
	};
}
