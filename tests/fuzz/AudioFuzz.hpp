// Shared by the audio harnesses: short waves in the formats the engine writes, hand-made headers of
// the formats it only reads, and the Ogg harnesses' mending of page CRCs.
#pragma once
#include <array>
#include <cmath>
#include "FuzzSupport.hpp"
#include "audio/Wave.hpp"
#include "audio/codec/AudioDecoders.hpp"
#include "audio/codec/AudioEncoders.hpp"

namespace qrv::fuzz
{
	[[nodiscard]] inline Wave SeedWave(const size_t frames, const uint32 rate)
	{
		Wave wave(frames, rate);
		for (size_t i = 0; i < frames; ++i)
		{
			wave[i] = WaveSample{ static_cast<float>(0.4 * std::sin(0.05 * static_cast<double>(i))) };
		}
		return wave;
	}

	inline constexpr size_t PageHeaderSize = 27;

	// Ogg's CRC-32: polynomial 0x04C11DB7, not reflected, starting at 0.
	[[nodiscard]] inline const std::array<uint32, 256>& CRCTable()
	{
		static const std::array<uint32, 256> table = [] {
			std::array<uint32, 256> t{};
			for (uint32 i = 0; i < 256; ++i)
			{
				uint32 r = (i << 24);
				for (int k = 0; k < 8; ++k)
				{
					r = ((r & 0x80000000u) ? ((r << 1) ^ 0x04C11DB7u) : (r << 1));
				}
				t[i] = r;
			}
			return t;
		}();
		return table;
	}

	[[nodiscard]] inline uint32 PageCRC(const uint8* page, const size_t size)
	{
		const auto& table = CRCTable();
		uint32 crc = 0;
		for (size_t i = 0; i < size; ++i)
		{
			crc = ((crc << 8) ^ table[((crc >> 24) ^ page[i]) & 0xFF]);
		}
		return crc;
	}

	// Every whole page ("OggS", version 0, its segment table and body inside the bytes) gets its
	// CRC; bytes between pages stay as they are (libogg skips them looking for the next page).
	// libogg drops every page whose CRC does not match, so a mutation that does not mend it never
	// gets past the page check.
	inline void FixPageCRCs(Bytes& bytes)
	{
		size_t at = 0;
		while ((at + PageHeaderSize) <= bytes.size())
		{
			uint8* const page = (bytes.data() + at);
			if ((page[0] != 'O') || (page[1] != 'g') || (page[2] != 'g') || (page[3] != 'S'))
			{
				++at;
				continue;
			}
			const size_t segments = page[26];
			if ((at + PageHeaderSize + segments) > bytes.size())
			{
				return;
			}
			size_t body = 0;
			for (size_t s = 0; s < segments; ++s)
			{
				body += page[PageHeaderSize + s];
			}
			const size_t length = (PageHeaderSize + segments + body);
			if ((at + length) > bytes.size())
			{
				++at;
				continue;
			}
			page[22] = page[23] = page[24] = page[25] = 0;
			const uint32 crc = PageCRC(page, length);
			for (int i = 0; i < 4; ++i)
			{
				page[22 + i] = static_cast<uint8>(crc >> (8 * i));
			}
			at += length;
		}
	}

	[[nodiscard]] inline Bytes ToSeed(const ByteArray& bytes)
	{
		return Bytes(bytes.begin(), bytes.end());
	}

	// An MPEG-1 layer III frame header (128 kbit/s, 44.1 kHz, stereo) and a frame of zeros.
	[[nodiscard]] inline Bytes SilentMP3Frames(const int frames)
	{
		Bytes bytes;
		for (int f = 0; f < frames; ++f)
		{
			const uint8 header[4] = { 0xFF, 0xFB, 0x90, 0x64 };
			bytes.insert(bytes.end(), header, header + 4);
			bytes.insert(bytes.end(), 413, 0);
		}
		return bytes;
	}

	// A FLAC stream marker and a STREAMINFO block (16-bit stereo, 44.1 kHz), no frames.
	[[nodiscard]] inline Bytes FLACHeader()
	{
		Bytes bytes{ 'f', 'L', 'a', 'C', 0x80, 0, 0, 34, 0x10, 0x00, 0x10, 0x00, 0, 0, 0, 0, 0, 0,
			0x0A, 0xC4, 0x42, 0xF0, 0, 0, 0, 0 };
		bytes.insert(bytes.end(), 16, 0);
		return bytes;
	}

	inline void AddAudioSeeds(Seeds& seeds)
	{
		seeds.add("tone.wav", ToSeed(WAVEEncoder{}.encode(SeedWave(400, 22050))));
		seeds.add("tone.ogg", ToSeed(OggVorbisEncoder{}.encode(SeedWave(3000, 22050))));
		seeds.add("silence.mp3", SilentMP3Frames(3));
		seeds.add("header.flac", FLACHeader());
	}
}
