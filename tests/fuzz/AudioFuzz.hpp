// Shared by the audio harnesses: short waves in the formats the engine writes, and hand-made
// headers of the formats it only reads.
#pragma once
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
