/*
 * Reads a RIFF/WAVE source in one forward pass and turns its samples into stereo float frames. It
 * skips chunks until it finds the format, then skips on to the data, so a data chunk ahead of the
 * format is passed over. The bit depth picks a converter, which ConvertFrames applies to each
 * value; 32-bit float stereo is read straight into the wave instead. A malformed header or
 * unsupported format gives an empty wave, while data that ends early gives a shorter one.
 */
#include <cstring>
#include "audio/codec/AudioDecoders.hpp"
#include "image/codec/detail/CodecUtility.hpp"

namespace qrv
{
	namespace
	{
		using codec::LoadLE16;
		using codec::LoadLE32;

		constexpr uint16 FormatIEEEFloat = 3;

		constexpr size_t Block24Frames = 16384;

		struct ChunkHeader
		{
			char id[4];
			uint32 size;
		};

		[[nodiscard]] bool ReadChunkHeader(IReader& reader, ChunkHeader& header)
		{
			uint8 bytes[8];

			if (reader.read(bytes, 8) != 8)
			{
				return false;
			}

			std::memcpy(header.id, bytes, 4);
			header.size = LoadLE32(bytes + 4);
			return true;
		}

		// The id has no terminator, so exactly four bytes are compared, which is why "fmt " is
		// passed with its trailing space.
		[[nodiscard]] bool Is(const ChunkHeader& header, const char* id) noexcept
		{
			return (std::memcmp(header.id, id, 4) == 0);
		}

		// Skipping past the end of the source fails the next header read, as it should.
		void SkipChunk(IReader& reader, const uint32 size)
		{
			reader.skip(static_cast<int64>(size));
		}

		// Maps 0 to -1.0 and 255 to 1.0; no byte gives exactly 0, since the middle lies at 127.5.
		[[nodiscard]] float FromUInt8(const uint8 b) noexcept
		{
			return ((b / 127.5f) - 1.0f);
		}

		[[nodiscard]] float FromInt16(const uint8* p) noexcept
		{
			return (static_cast<int16>(LoadLE16(p)) / 32768.0f);
		}

		// 24-bit samples keep 16-bit precision: the value divided by 256, rounded toward zero.
		[[nodiscard]] float FromInt24(const uint8* p) noexcept
		{
			int32 v = (static_cast<int32>(p[0]) | (static_cast<int32>(p[1]) << 8) | (static_cast<int32>(p[2]) << 16));

			// Extends the sign of bit 23: the bytes FF FF FF read as 16777215 and become -1.
			if (v & 0x800000)
			{
				v -= 0x1000000;
			}

			return (static_cast<float>(v / 256) / 32768.0f);
		}

		[[nodiscard]] float FromFloat32(const uint8* p) noexcept
		{
			float f;
			// Copied because p may not be aligned for a float.
			std::memcpy(&f, p, 4);
			return f;
		}

		using Converter = float (*)(const uint8*) noexcept;

		void ConvertFrames(const uint8* bytes, const size_t frames, const uint16 channels, const size_t bytesPerValue,
			const Converter convert, WaveSample* out) noexcept
		{
			for (size_t i = 0; i < frames; ++i)
			{
				const uint8* frame = bytes + (i * bytesPerValue * channels);
				const float left = convert(frame);
				// Mono puts its one value on both sides.
				const float right = (channels == 2) ? convert(frame + bytesPerValue) : left;
				out[i] = WaveSample{ left, right };
			}
		}
	}

	Wave WAVEDecoder::decode(IReader& reader, FilePathView) const
	{
		uint8 riff[12];

		if ((reader.read(riff, 12) != 12) || (std::memcmp(riff, "RIFF", 4) != 0) || (std::memcmp(riff + 8, "WAVE", 4) != 0))
		{
			return{};
		}

		ChunkHeader header;

		do
		{
			if (not ReadChunkHeader(reader, header))
			{
				return{};
			}

			if (not Is(header, "fmt "))
			{
				SkipChunk(reader, header.size);
			}
		} while (not Is(header, "fmt "));

		uint8 fmt[16];

		if (reader.read(fmt, 16) != 16)
		{
			return{};
		}

		const uint16 formatTag = LoadLE16(fmt);
		const uint16 channels = LoadLE16(fmt + 2);
		const uint32 sampleRate = LoadLE32(fmt + 4);
		const uint16 bitsPerSample = LoadLE16(fmt + 14);

		// Passes the rest of a longer format chunk: a size of 18 leaves 2 bytes to skip before the
		// next chunk header.
		if (header.size > 16)
		{
			SkipChunk(reader, (header.size - 16));
		}

		do
		{
			if (not ReadChunkHeader(reader, header))
			{
				return{};
			}

			if (not Is(header, "data"))
			{
				SkipChunk(reader, header.size);
			}
		} while (not Is(header, "data"));

		const size_t bytesPerValue = (bitsPerSample / 8);
		const size_t frameSize = (bytesPerValue * channels);

		// Fewer than 8 bits or no channels would make the frame count below divide by zero.
		if (frameSize == 0)
		{
			return{};
		}

		if ((channels != 1) && (channels != 2))
		{
			return{};
		}

		Converter convert = nullptr;

		switch (bitsPerSample)
		{
		case 8:
			convert = [](const uint8* p) noexcept { return FromUInt8(*p); };
			break;
		case 16:
			convert = FromInt16;
			break;
		case 24:
			convert = FromInt24;
			break;
		case 32:
			// The tag matters at this depth only: 32-bit integers are refused.
			if (formatTag != FormatIEEEFloat)
			{
				return{};
			}
			convert = FromFloat32;
			break;
		default:
			return{};
		}

		// The header's size is a claim; only the bytes that are really there become samples.
		const int64 available = std::max<int64>(0, (reader.size() - reader.getPos()));
		// With 4000 bytes claimed but 1003 left, 4-byte frames give 250 frames, and the 3 odd
		// bytes are dropped.
		const uint64 dataSize = std::min<uint64>(header.size, static_cast<uint64>(available));
		const size_t frames = static_cast<size_t>(dataSize / frameSize);

		Wave wave(frames, sampleRate);

		// Two floats per frame is already the layout of WaveSample, so no buffer or conversion is
		// needed.
		if ((bitsPerSample == 32) && (channels == 2))
		{
			const int64 wanted = static_cast<int64>(frames * frameSize);
			const int64 got = reader.read(wave.data(), wanted);
			wave.resize(static_cast<size_t>(got) / frameSize);
			return wave;
		}

		// A block of 24-bit stereo takes 98304 bytes of buffer; the other depths read all their
		// data in one go.
		const size_t blockFrames = (bitsPerSample == 24) ? Block24Frames : frames;
		Array<uint8> buffer(std::min(blockFrames, frames) * frameSize);
		size_t done = 0;

		while (done < frames)
		{
			const size_t count = std::min(blockFrames, frames - done);
			const int64 got = reader.read(buffer.data(), static_cast<int64>(count * frameSize));
			const size_t gotFrames = (got > 0) ? (static_cast<size_t>(got) / frameSize) : 0;
			ConvertFrames(buffer.data(), gotFrames, channels, bytesPerValue, convert, wave.data() + done);
			done += gotFrames;

			// A short read means the source gave out; the resize below then drops the frames left
			// unfilled.
			if (gotFrames < count)
			{
				break;
			}
		}

		wave.resize(done);
		return wave;
	}
}
