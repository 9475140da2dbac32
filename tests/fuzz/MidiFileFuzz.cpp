/*
 * Hands raw bytes to the MIDI parser, starting from two hand-built files that differ only in the
 * header's format number.
 */
#include "FuzzSupport.hpp"
#include "platform/soundfont/MidiFile.hpp"

namespace qrv::fuzz
{
	namespace
	{
		void Append(Bytes& bytes, std::initializer_list<int> values)
		{
			for (const int v : values)
			{
				bytes.push_back(static_cast<uint8>(v));
			}
		}

		// A header of the format and two tracks: tempo, notes with running status, sysex, a bend.
		Bytes SeedFile(const int format)
		{
			Bytes file;
			Append(file, { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, format, 0, 2, 0x01, 0xE0 });
			Append(file, { 'M', 'T', 'r', 'k', 0, 0, 0, 11, 0, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20, 0, 0xFF, 0x2F, 0 });
			// The length 25 counts the bytes after it, so it must change with the events. The
			// delta 0x83 0x60 is 3 * 128 + 96 = 480 ticks, one quarter note at the header's
			// 0x01E0.
			Append(file, { 'M', 'T', 'r', 'k', 0, 0, 0, 25, 0, 0x90, 60, 100, 0x83, 0x60, 62, 90, 0, 0xF0, 2, 0x7E, 0xF7,
				0, 0xE0, 0, 0x40, 0x60, 0x80, 60, 0, 0, 0xFF, 0x2F, 0 });
			return file;
		}
	}

	void FuzzSeeds(Seeds& seeds)
	{
		seeds.add("format0.mid", SeedFile(0));
		seeds.add("format1.mid", SeedFile(1));
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		(void)soundfont::ParseMidi(data, size);
	}
}
