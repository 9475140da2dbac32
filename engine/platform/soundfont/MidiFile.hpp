// Our own Standard MIDI File reader: formats 0, 1 and 2, running status, tempo changes and SMPTE
// time, giving one time-ordered list of messages with their times in milliseconds. It never reads
// past its input: a chunk whose length runs past the end, an event cut off, a missing status or an
// unknown status byte makes the whole file fail.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace qrv::soundfont
{
	enum class MidiMessageType : uint8_t
	{
		NoteOff,
		NoteOn,
		KeyPressure,
		ControlChange,
		ProgramChange,
		ChannelPressure,
		PitchBend,
		SetTempo,
	};

	struct MidiMessage
	{
		/// Milliseconds from the start of the file.
		double time = 0.0;

		MidiMessageType type = MidiMessageType::NoteOff;

		uint8_t channel = 0;

		/// The key, the controller or the program (0-127).
		uint8_t key = 0;

		/// The velocity, the controller value or the pressure (0-127).
		uint8_t value = 0;

		/// The 14-bit pitch wheel (8192 the centre), or the tempo in microseconds per quarter note.
		uint32_t data = 0;
	};

	/// The messages of every track merged by time (ties keep the track order); none when the file
	/// is malformed. A well-formed file without channel or tempo events gives an empty list.
	[[nodiscard]] std::optional<std::vector<MidiMessage>> ParseMidi(const uint8_t* data, size_t size);
}
