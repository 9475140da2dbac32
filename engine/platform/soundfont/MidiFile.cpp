/*
 * Turns the bytes of a MIDI file into one list of messages stamped in milliseconds. ParseMidi
 * checks the header, walks the chunks and hands each track to ReadTrack as a cursor of its own;
 * ReadTrack appends messages stamped with ticks counted from the track's start. A stable sort on
 * the tick then merges the tracks, and a last pass turns ticks into time. That pass has to follow
 * the sort, because a tempo change in one track also alters the timing of later messages from the
 * others.
 */
#include "platform/soundfont/MidiFile.hpp"
#include <algorithm>
#include <cstring>

namespace qrv::soundfont
{
	namespace
	{
		// A bounded cursor: every read checks the bytes left first.
		class Cursor
		{
		public:
			Cursor(const uint8_t* data, const size_t size) noexcept
				: m_data{ data }, m_size{ size } {}

			[[nodiscard]] size_t left() const noexcept { return (m_size - m_pos); }

			[[nodiscard]] bool atEnd() const noexcept { return (m_pos == m_size); }

			[[nodiscard]] bool byte(uint8_t& out) noexcept
			{
				if (atEnd())
				{
					return false;
				}

				out = m_data[m_pos++];
				return true;
			}

			[[nodiscard]] bool peek(uint8_t& out) const noexcept
			{
				if (atEnd())
				{
					return false;
				}

				out = m_data[m_pos];
				return true;
			}

			[[nodiscard]] bool bigEndian(const int bytes, uint32_t& out) noexcept
			{
				// Checked as a whole up front, so a failed read moves nothing and leaves `out` as
				// it was.
				if (left() < static_cast<size_t>(bytes))
				{
					return false;
				}

				out = 0;

				for (int i = 0; i < bytes; ++i)
				{
					out = ((out << 8) | m_data[m_pos++]);
				}

				return true;
			}

			/// A variable-length quantity of at most four bytes.
			[[nodiscard]] bool variable(uint32_t& out) noexcept
			{
				out = 0;

				for (int i = 0; i < 4; ++i)
				{
					uint8_t b = 0;

					if (not byte(b))
					{
						return false;
					}

					// Seven bits a byte, highest first: 0x81 0x48 gives (1 << 7) | 0x48 = 200.
					out = ((out << 7) | (b & 0x7Fu));

					if ((b & 0x80u) == 0)
					{
						return true;
					}
				}

				// The fourth byte still announced another one.
				return false;
			}

			[[nodiscard]] bool skip(const size_t count) noexcept
			{
				if (left() < count)
				{
					return false;
				}

				m_pos += count;
				return true;
			}

			[[nodiscard]] const uint8_t* here() const noexcept { return (m_data + m_pos); }

		private:
			const uint8_t* m_data;

			size_t m_size;

			size_t m_pos = 0;
		};

		struct TickedMessage
		{
			uint64_t tick;

			MidiMessage message;
		};

		// Takes the cursor by value, so the caller's position does not move. On failure `out`
		// keeps the messages already added; ParseMidi then drops the whole list.
		[[nodiscard]] bool ReadTrack(Cursor track, std::vector<TickedMessage>& out)
		{
			uint64_t tick = 0;
			uint8_t runningStatus = 0;

			while (not track.atEnd())
			{
				uint32_t delta = 0;

				if (not track.variable(delta))
				{
					return false;
				}

				tick += delta;
				uint8_t status = 0;

				if (not track.peek(status))
				{
					return false;
				}

				// A data byte here means the status was left out and the last channel status still
				// holds. The byte was only peeked at, so it is still there to be read as the first
				// data byte.
				if (status < 0x80)
				{
					if (runningStatus == 0)
					{
						return false;
					}

					status = runningStatus;
				}
				else
				{
					(void)track.byte(status);
				}

				if (status == 0xFF)
				{
					runningStatus = 0;
					uint8_t type = 0;
					uint32_t length = 0;

					if ((not track.byte(type)) || (not track.variable(length)) || (track.left() < length))
					{
						return false;
					}

					// Bytes after the end-of-track event are ignored; the caller steps over the
					// chunk by its length.
					if (type == 0x2F)
					{
						return true;
					}

					// The length test keeps the three reads inside the event, whose bytes were
					// checked to be present above. here() does not advance, so the skip below
					// passes the whole event.
					if ((type == 0x51) && (length >= 3))
					{
						const uint8_t* p = track.here();
						MidiMessage message;
						message.type = MidiMessageType::SetTempo;
						message.data = ((uint32_t{ p[0] } << 16) | (uint32_t{ p[1] } << 8) | p[2]);
						out.push_back({ tick, message });
					}

					(void)track.skip(length);
					continue;
				}

				if ((status == 0xF0) || (status == 0xF7))
				{
					runningStatus = 0;
					uint32_t length = 0;

					if ((not track.variable(length)) || (not track.skip(length)))
					{
						return false;
					}

					continue;
				}

				if (status >= 0xF0)
				{
					return false;
				}

				runningStatus = status;
				MidiMessage message;
				message.channel = (status & 0x0F);
				uint8_t first = 0;
				uint8_t second = 0;

				if (not track.byte(first))
				{
					return false;
				}

				const uint8_t kind = (status >> 4);

				// Program change and channel pressure carry one data byte; reading a second would
				// swallow the next event's delta time.
				if ((kind != 0xC) && (kind != 0xD) && (not track.byte(second)))
				{
					return false;
				}

				message.key = (first & 0x7F);
				message.value = (second & 0x7F);

				switch (kind)
				{
				case 0x8: message.type = MidiMessageType::NoteOff; break;
				case 0x9: message.type = MidiMessageType::NoteOn; break;
				case 0xA: message.type = MidiMessageType::KeyPressure; break;
				case 0xB: message.type = MidiMessageType::ControlChange; break;
				case 0xC: message.type = MidiMessageType::ProgramChange; break;
				// The pressure is the only data byte, so it was read as the key.
				case 0xD: message.type = MidiMessageType::ChannelPressure; message.value = message.key; message.key = 0; break;
				default:
					message.type = MidiMessageType::PitchBend;
					// The low seven bits come first: data bytes 0x00 0x40 give (64 << 7) | 0 =
					// 8192, the centre.
					message.data = (uint32_t{ message.value } << 7) | message.key;
					break;
				}

				out.push_back({ tick, message });
			}

			// A track without its end-of-track event ends with its chunk.
			return true;
		}
	}

	std::optional<std::vector<MidiMessage>> ParseMidi(const uint8_t* data, const size_t size)
	{
		// Fourteen bytes make the smallest header: the id, a four-byte length and three two-byte
		// fields.
		if ((not data) || (size < 14) || (std::memcmp(data, "MThd", 4) != 0))
		{
			return std::nullopt;
		}

		Cursor file{ data, size };
		(void)file.skip(4);
		uint32_t headerLength = 0, format = 0, trackCount = 0, division = 0;

		if ((not file.bigEndian(4, headerLength)) || (headerLength < 6) || (file.left() < headerLength)
			|| (not file.bigEndian(2, format)) || (not file.bigEndian(2, trackCount)) || (not file.bigEndian(2, division))
			|| (format > 2) || (trackCount == 0) || (not file.skip(headerLength - 6)))
		{
			return std::nullopt;
		}

		double msPerTickFixed = 0.0;

		// With the top bit set, the high byte is the negated frame rate and the low byte the ticks
		// per frame: 0xE728 gives 25 frames of 40 ticks, so 1 ms a tick.
		if (division & 0x8000u)
		{
			const int framesPerSecond = -static_cast<int>(static_cast<int8_t>(division >> 8));
			const int ticksPerFrame = static_cast<int>(division & 0xFFu);

			if ((framesPerSecond <= 0) || (ticksPerFrame == 0))
			{
				return std::nullopt;
			}

			msPerTickFixed = (1000.0 / (framesPerSecond * ticksPerFrame));
		}
		else if (division == 0)
		{
			return std::nullopt;
		}

		std::vector<TickedMessage> ticked;
		uint32_t tracksRead = 0;

		// Chunks with another id are stepped over and do not count as tracks.
		while ((tracksRead < trackCount) && (not file.atEnd()))
		{
			uint32_t id = 0, length = 0;

			if ((not file.bigEndian(4, id)) || (not file.bigEndian(4, length)) || (file.left() < length))
			{
				return std::nullopt;
			}

			if (id == 0x4D54726Bu) // "MTrk"
			{
				if (not ReadTrack(Cursor{ file.here(), length }, ticked))
				{
					return std::nullopt;
				}

				++tracksRead;
			}

			(void)file.skip(length);
		}

		if (tracksRead < trackCount)
		{
			return std::nullopt;
		}

		std::stable_sort(ticked.begin(), ticked.end(),
			[](const TickedMessage& a, const TickedMessage& b) { return (a.tick < b.tick); });

		std::vector<MidiMessage> messages;
		messages.reserve(ticked.size());
		// Until a tempo event says otherwise, a quarter note lasts 500 ms.
		double msPerTick = (msPerTickFixed > 0.0) ? msPerTickFixed : (500.0 / division);
		uint64_t lastTick = 0;
		double time = 0.0;

		for (const TickedMessage& entry : ticked)
		{
			// Time is summed step by step because the length of a tick can change on the way. A
			// tempo message gets its own time at the old tempo.
			time += static_cast<double>(entry.tick - lastTick) * msPerTick;
			lastTick = entry.tick;
			MidiMessage message = entry.message;
			message.time = time;
			messages.push_back(message);

			// A division of 100 and a tempo of 600000 give 6 ms a tick. With SMPTE time, tempo
			// messages are listed but change nothing.
			if ((message.type == MidiMessageType::SetTempo) && (msPerTickFixed == 0.0))
			{
				msPerTick = (static_cast<double>(message.data) / 1000.0 / division);
			}
		}

		return messages;
	}
}
