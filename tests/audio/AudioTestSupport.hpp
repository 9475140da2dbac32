// Shared helpers of the audio tests: generated waves, a WAVE file builder, a writer that runs out
// of room, and sound files made by sox and lame at test time.
#pragma once
#include <cmath>
#include <cstring>
#include <string>
#include <gtest/gtest.h>
#include "audio/AudioFile.hpp"
#include "audio/codec/AudioDecoders.hpp"
#include "audio/codec/AudioEncoders.hpp"
#include "audio/codec/detail/CAudioDecoder.hpp"
#include "audio/codec/detail/CAudioEncoder.hpp"
#include "base/MemoryViewReader.hpp"
#include "base/MemoryWriter.hpp"
#include "support/TemporaryDirectory.hpp"

namespace qrv::test
{
	/// A sine of the given frequency, left and right equal.
	inline Wave SineWave(const size_t count, const uint32 rate = 44100, const double frequency = 440.0)
	{
		Wave wave(count, rate);

		for (size_t i = 0; i < count; ++i)
		{
			wave[i] = WaveSample{ static_cast<float>(0.5 * std::sin(2.0 * 3.14159265358979 * frequency * i / rate)) };
		}

		return wave;
	}

	inline void AppendLE(std::string& bytes, const uint32 value, const int size)
	{
		for (int i = 0; i < size; ++i)
		{
			bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
		}
	}

	/// A RIFF WAVE file: fmt (16 bytes) and data chunks, with optional chunks before them.
	inline std::string MakeWAVE(const uint16 formatTag, const uint16 channels, const uint32 rate, const uint16 bits,
		const std::string& data, const std::string& before = {}, const std::string& between = {},
		const Optional<uint32> declaredDataSize = none)
	{
		std::string fmt = "fmt ";
		AppendLE(fmt, 16, 4);
		AppendLE(fmt, formatTag, 2);
		AppendLE(fmt, channels, 2);
		AppendLE(fmt, rate, 4);
		AppendLE(fmt, rate * channels * (bits / 8), 4);
		AppendLE(fmt, channels * (bits / 8), 2);
		AppendLE(fmt, bits, 2);

		std::string chunk = "data";
		AppendLE(chunk, declaredDataSize.value_or(static_cast<uint32>(data.size())), 4);
		chunk += data;

		std::string body = "WAVE" + before + fmt + between + chunk;
		std::string file = "RIFF";
		AppendLE(file, static_cast<uint32>(body.size()), 4);
		return file + body;
	}

	inline std::string Chunk(const std::string& id, const std::string& payload)
	{
		std::string chunk = id;
		AppendLE(chunk, static_cast<uint32>(payload.size()), 4);
		return chunk + payload;
	}

	/// One registry of the built-in decoders for the test process.
	inline CAudioDecoder& Decoders()
	{
		static CAudioDecoder decoders;
		static const bool initialised = (decoders.init(), true);
		(void)initialised;
		return decoders;
	}

	inline Wave DecodeBytes(const IAudioDecoder& decoder, const std::string& bytes)
	{
		MemoryViewReader reader{ bytes.data(), static_cast<int64>(bytes.size()) };
		return decoder.decode(reader, U"");
	}

	inline std::string ToBytes(const ByteArray& blob)
	{
		return std::string(reinterpret_cast<const char*>(blob.data()), blob.size());
	}

	/// Takes at most `room` bytes in all, like a full disk.
	class FullDiskWriter final : public IWriter
	{
	public:
		explicit FullDiskWriter(const int64 room) : m_room{ room } {}

		[[nodiscard]] bool isOpen() const override { return true; }

		[[nodiscard]] int64 size() const override { return m_pos; }

		[[nodiscard]] int64 getPos() const override { return m_pos; }

		bool setPos(const int64 pos) override { m_pos = pos; return true; }

		int64 write(const void*, const int64 size) override
		{
			const int64 taken = std::max<int64>(0, std::min(size, m_room - m_pos));
			m_pos += taken;
			return taken;
		}

	private:
		int64 m_room;

		int64 m_pos = 0;
	};

	/// Runs a shell command line (sox, lame), failing the test when it does not succeed.
	inline bool RunTool(const std::string& commandLine)
	{
		const int status = std::system((commandLine + " >/dev/null 2>&1").c_str());
		return (status == 0);
	}

	/// A sine made by sox in the file's format (by its extension), e.g. "-r 48000 -c 1".
	inline bool MakeSoundFile(const std::string& nativePath, const std::string& options, const double seconds = 0.5)
	{
		return RunTool("sox -n " + options + " '" + nativePath + "' synth " + std::to_string(seconds) + " sine 440 vol 0.5");
	}
}
