// The stand-in for the system's media decoding: compressed audio (MP3, AAC, WMA, FLAC, and any
// other container FFmpeg knows) read through an engine IReader, so files and embedded resources
// decode alike, and delivered as 32-bit float stereo at the stream's own rate. Mono is duplicated
// into both channels; more than two channels are mixed down to stereo.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "base/Common.hpp"
#include "base/IReader.hpp"
#include "platform/delayload/DelayLoad.hpp"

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

	/// Where decoded frames are written in place: interleaved stereo floats, two per frame.
	class FrameTarget
	{
	public:
		virtual ~FrameTarget() = default;

		/// Room for at least `frames` frames after those committed so far; nullptr when there is none.
		[[nodiscard]] virtual float* reserve(size_t frames) = 0;

		/// The first `frames` frames of the last reserved room now hold decoded samples.
		virtual void commit(size_t frames) = 0;
	};

	class AudioStreamReader
	{
	public:
		AudioStreamReader();

		~AudioStreamReader();

		AudioStreamReader(const AudioStreamReader&) = delete;

		AudioStreamReader& operator=(const AudioStreamReader&) = delete;

		/// The first of FFmpeg's libraries the reader needs that cannot be opened, or the first
		/// function one of them lacks; nothing when each is whole. Cheap: the libraries' files are
		/// read, not loaded; they are opened at the first decode.
		[[nodiscard]] static std::optional<platform::delayload::Unavailable> FindMissing();

		/// Reads from the reader's current position; the reader must outlive this object.
		[[nodiscard]] OpenResult open(IReader& reader);

		[[nodiscard]] uint32 sampleRate() const noexcept;

		/// The channel count of the stream itself (the output is always stereo).
		[[nodiscard]] uint32 sourceChannels() const noexcept;

		/// The stream's length in frames as the container states or estimates it; 0 when unknown.
		[[nodiscard]] uint64 estimatedFrames() const noexcept;

		/// Appends the next decoded interleaved stereo frames. False at the end of the stream, on a
		/// read error and at the first change of sample rate or channel layout. A packet the decoder
		/// refuses is skipped: damaged bytes cost only the frames they are in.
		bool decodeNext(std::vector<float>& interleavedStereo);

		/// The same, written straight into the target's room. Also false when the target has no
		/// room left.
		bool decodeNext(FrameTarget& target);

		/// Whether the last decodeNext() stopped on a read error (the bytes could not be read or
		/// demuxed) or on a frame that could not be converted into the target, rather than at the
		/// end of the stream or a change of format.
		[[nodiscard]] bool failed() const noexcept;

		/// Back to the first frame.
		bool rewind();

	private:
		struct Detail;

		std::unique_ptr<Detail> m_detail;
	};
}
