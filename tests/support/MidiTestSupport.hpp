// Standard MIDI files built in code for the SoundFont and MIDI reader tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qrv::test
{
	/// One track event: the delta time in ticks and the bytes after it (status included, or not
	/// for running status).
	struct MidiEvent
	{
		uint32_t delta;
		std::string bytes;
	};

	inline std::string VariableLength(uint32_t value)
	{
		std::string out(1, static_cast<char>(value & 0x7F));

		while (value >>= 7)
		{
			out.insert(out.begin(), static_cast<char>(0x80 | (value & 0x7F)));
		}

		return out;
	}

	inline std::string BigEndian(const uint32_t value, const int bytes)
	{
		std::string out;

		for (int i = bytes - 1; i >= 0; --i)
		{
			out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
		}

		return out;
	}

	inline std::string MidiTrack(const std::vector<MidiEvent>& events, const bool endOfTrack = true)
	{
		std::string body;

		for (const MidiEvent& e : events)
		{
			body += VariableLength(e.delta) + e.bytes;
		}

		if (endOfTrack)
		{
			body += std::string("\x00\xFF\x2F\x00", 4);
		}

		return "MTrk" + BigEndian(static_cast<uint32_t>(body.size()), 4) + body;
	}

	inline std::string MidiFile(const uint16_t format, const uint16_t division, const std::vector<std::string>& tracks)
	{
		std::string file = "MThd" + BigEndian(6, 4) + BigEndian(format, 2) + BigEndian(static_cast<uint32_t>(tracks.size()), 2) + BigEndian(division, 2);

		for (const std::string& track : tracks)
		{
			file += track;
		}

		return file;
	}

	inline std::string Bytes(std::initializer_list<int> values)
	{
		std::string out;

		for (const int v : values)
		{
			out.push_back(static_cast<char>(v));
		}

		return out;
	}

	/// Tempo meta event: microseconds per quarter note.
	inline std::string Tempo(const uint32_t microseconds)
	{
		return Bytes({ 0xFF, 0x51, 0x03 }) + BigEndian(microseconds, 3);
	}

	/// Note on at 0, note off at 480 ticks (500 ms at the default tempo, 480 ticks per beat).
	inline std::string OneNoteFile(const int key = 60)
	{
		return MidiFile(0, 480, { MidiTrack({ { 0, Bytes({ 0x90, key, 100 }) }, { 480, Bytes({ 0x80, key, 0 }) } }) });
	}
}
