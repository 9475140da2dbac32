/*
 * Writes a wave as a stereo WAVE file: a 44-byte header, then the samples as 8-bit, 16-bit or
 * float values. WriteWAVE does the work for all the encoder's methods, which ask it for 16-bit
 * output. Sizes are computed before the first write, so the writer is only ever appended to and
 * never has to seek back. Integer samples are converted in blocks through one reused buffer, while
 * floats go out directly from the wave.
 */
#include <cmath>
#include "audio/codec/AudioEncoders.hpp"
#include "image/codec/detail/CodecUtility.hpp"

namespace qrv
{
	namespace
	{
		using codec::StoreLE16;
		using codec::StoreLE32;

		constexpr size_t BlockFrames = 16384;

		[[nodiscard]] bool WriteAll(IWriter& writer, const void* data, const int64 size)
		{
			return (writer.write(data, size) == size);
		}

		// Full scale is 32768, so 0.5 gives 16384 and -1.0 gives -32768, but 1.0 would give 32768
		// and is clamped to 32767. Without the clamp, louder samples would not fit the cast.
		[[nodiscard]] int16 ToInt16(const float f) noexcept
		{
			const double v = std::trunc(static_cast<double>(f) * 32768.0);
			return static_cast<int16>(std::clamp(v, -32768.0, 32767.0));
		}

		// Shifts the range before scaling: -1.0 gives 0, 1.0 gives 255, and silence gives 127.5,
		// truncated to 127.
		[[nodiscard]] uint8 ToUInt8(const float f) noexcept
		{
			const double v = std::trunc((static_cast<double>(f) + 1.0) * 127.5);
			return static_cast<uint8>(std::clamp(v, 0.0, 255.0));
		}
	}

	// A failed write returns false at once, but what was written before it stays in the writer.
	bool WriteWAVE(const Wave& wave, IWriter& writer, const WaveSampleFormat format)
	{
		if (wave.isEmpty() || (not writer.isOpen()))
		{
			return false;
		}

		const uint32 bytesPerValue = (format == WaveSampleFormat::U8) ? 1 : (format == WaveSampleFormat::S16) ? 2 : 4;
		const uint64 dataSize = (static_cast<uint64>(wave.size()) * bytesPerValue * 2);

		uint8 riff[12];
		std::memcpy(riff, "RIFF", 4);
		// The RIFF size leaves out its own 8-byte header: 4 bytes of "WAVE", 24 of format chunk
		// and 8 of data header make the 36. For 1000 frames of 16-bit samples it is 4000 + 36.
		StoreLE32(riff + 4, static_cast<uint32>(dataSize + 36));
		std::memcpy(riff + 8, "WAVE", 4);

		uint8 fmtHeader[8];
		std::memcpy(fmtHeader, "fmt ", 4);
		StoreLE32(fmtHeader + 4, 16);

		uint8 fmt[16];
		StoreLE16(fmt, (format == WaveSampleFormat::F32) ? 3 : 1);
		StoreLE16(fmt + 2, 2);
		StoreLE32(fmt + 4, wave.sampleRate());
		// Bytes per second: 44100 Hz at 16 bits gives 176400. The next field is the bytes per
		// frame, 4 in that case.
		StoreLE32(fmt + 8, wave.sampleRate() * bytesPerValue * 2);
		StoreLE16(fmt + 12, bytesPerValue * 2);
		StoreLE16(fmt + 14, bytesPerValue * 8);

		uint8 dataHeader[8];
		std::memcpy(dataHeader, "data", 4);
		StoreLE32(dataHeader + 4, static_cast<uint32>(dataSize));

		if (not (WriteAll(writer, riff, 12) && WriteAll(writer, fmtHeader, 8) && WriteAll(writer, fmt, 16)
			&& WriteAll(writer, dataHeader, 8)))
		{
			return false;
		}

		if (format == WaveSampleFormat::F32)
		{
			return WriteAll(writer, wave.data(), static_cast<int64>(wave.size_bytes()));
		}

		Array<uint8> buffer(std::min(BlockFrames, wave.size()) * bytesPerValue * 2);

		// 20000 frames go out as blocks of 16384 and 3616, so the buffer never needs more than one
		// block.
		for (size_t first = 0; first < wave.size(); first += BlockFrames)
		{
			const size_t count = std::min(BlockFrames, wave.size() - first);
			uint8* out = buffer.data();

			for (size_t i = 0; i < count; ++i)
			{
				const WaveSample& sample = wave[first + i];

				if (format == WaveSampleFormat::S16)
				{
					StoreLE16(out, static_cast<uint16>(ToInt16(sample.left)));
					StoreLE16(out + 2, static_cast<uint16>(ToInt16(sample.right)));
					out += 4;
				}
				else
				{
					out[0] = ToUInt8(sample.left);
					out[1] = ToUInt8(sample.right);
					out += 2;
				}
			}

			if (not WriteAll(writer, buffer.data(), static_cast<int64>(count * bytesPerValue * 2)))
			{
				return false;
			}
		}

		return true;
	}

	const Array<String>& WAVEEncoder::possibleExtensions() const
	{
		static const Array<String> extensions{ U"wav" };
		return extensions;
	}

	bool WAVEEncoder::save(const Wave& wave, const FilePathView path) const
	{
		// Checked here too, so that an empty wave never reaches EncodeToFile.
		if (wave.isEmpty())
		{
			return false;
		}

		return codec::EncodeToFile(path, [&wave](IWriter& writer) { return WriteWAVE(wave, writer, WaveSampleFormat::S16); });
	}

	ByteArray WAVEEncoder::encode(const Wave& wave) const
	{
		return codec::EncodeToMemory([&wave](IWriter& writer) { return WriteWAVE(wave, writer, WaveSampleFormat::S16); });
	}

	bool WAVEEncoder::encodeTo(const Wave& wave, IWriter& writer) const
	{
		return WriteWAVE(wave, writer, WaveSampleFormat::S16);
	}
}
