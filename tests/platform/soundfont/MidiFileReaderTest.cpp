// Our Standard MIDI File reader: times through tempo changes and running status, merged tracks and
// SMPTE divisions, malformed files, and input it must never read past.
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>
#include "base/Common.hpp"
#include "platform/soundfont/MidiFile.hpp"
#include "support/MidiTestSupport.hpp"

namespace qrv::test
{
	namespace
	{
		using soundfont::MidiMessageType;

		std::optional<std::vector<soundfont::MidiMessage>> Parse(const std::string& bytes)
		{
			return soundfont::ParseMidi(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
		}

	}

	TEST(MidiFileReader, TimesFollowTheTempoAndRunningStatus)
	{
		// 96 ticks per beat; 500000 us per beat until tick 96, then 250000.
		const std::string file = MidiFile(0, 96, { MidiTrack({
			{ 0, Bytes({ 0x90, 60, 100 }) },
			{ 96, Bytes({ 62, 90 }) },              // running status: another note on
			{ 0, Tempo(250000) },
			{ 96, Bytes({ 0x80, 60, 0 }) },
			{ 0, Bytes({ 0xC9, 5 }) },              // program change, one data byte
			{ 48, Bytes({ 0xE1, 0x00, 0x40 }) },    // pitch bend to the centre
			{ 0, Bytes({ 0xF0, 0x02, 0x7E, 0xF7 }) }, // sysex, skipped
			{ 0, Bytes({ 0xB2, 7, 80 }) } }) });
		const auto messages = Parse(file);
		ASSERT_TRUE(messages);
		ASSERT_EQ(messages->size(), 7u);

		const std::vector<std::tuple<MidiMessageType, double, int, int>> expected{
			{ MidiMessageType::NoteOn, 0.0, 60, 100 }, { MidiMessageType::NoteOn, 500.0, 62, 90 },
			{ MidiMessageType::SetTempo, 500.0, 0, 0 }, { MidiMessageType::NoteOff, 750.0, 60, 0 },
			{ MidiMessageType::ProgramChange, 750.0, 5, 0 }, { MidiMessageType::PitchBend, 875.0, 0x00, 0x40 },
			{ MidiMessageType::ControlChange, 875.0, 7, 80 } };

		for (size_t i = 0; i < expected.size(); ++i)
		{
			const auto& [type, time, key, value] = expected[i];
			EXPECT_EQ((*messages)[i].type, type) << i;
			EXPECT_DOUBLE_EQ((*messages)[i].time, time) << i;
			EXPECT_EQ((*messages)[i].key, key) << i;
			EXPECT_EQ((*messages)[i].value, value) << i;
		}

		EXPECT_EQ((*messages)[4].channel, 9);
		EXPECT_EQ((*messages)[5].data, 8192u);
		EXPECT_EQ((*messages)[2].data, 250000u);
	}

	TEST(MidiFileReader, TracksMergeByTimeAndSMPTEDivisionCountsFrames)
	{
		const std::string file = MidiFile(1, 480, {
			MidiTrack({ { 0, Tempo(1000000) }, { 960, Bytes({ 0x90, 70, 1 }) } }),
			MidiTrack({ { 480, Bytes({ 0x91, 40, 2 }) }, { 480, Bytes({ 0x91, 41, 3 }) } }) });
		const auto messages = Parse(file);
		ASSERT_TRUE(messages);
		ASSERT_EQ(messages->size(), 4u);
		EXPECT_EQ((*messages)[1].key, 40);
		EXPECT_DOUBLE_EQ((*messages)[1].time, 1000.0);
		// Ties keep the track order: the first track's note comes first.
		EXPECT_EQ((*messages)[2].key, 70);
		EXPECT_EQ((*messages)[3].key, 41);
		EXPECT_DOUBLE_EQ((*messages)[3].time, 2000.0);

		// 25 frames per second, 40 ticks per frame: one tick is a millisecond, whatever the tempo.
		const uint16 smpte = static_cast<uint16>((static_cast<uint8>(-25) << 8) | 40);
		const auto timed = Parse(MidiFile(0, smpte, { MidiTrack({ { 0, Tempo(250000) }, { 1234, Bytes({ 0x90, 60, 1 }) } }) }));
		ASSERT_TRUE(timed);
		EXPECT_DOUBLE_EQ(timed->back().time, 1234.0);
	}

	TEST(MidiFileReader, MalformedFilesFail)
	{
		const std::string good = OneNoteFile();
		ASSERT_TRUE(Parse(good));
		const std::string track = MidiTrack({ { 0, Bytes({ 0x90, 60, 100 }) } });

		const std::vector<std::pair<const char*, std::string>> cases{
			{ "empty", "" },
			{ "not a MIDI file", "RIFF" + std::string(20, '\0') },
			{ "header cut short", good.substr(0, 12) },
			{ "header length past the end", "MThd" + BigEndian(0x7FFFFFF0, 4) + good.substr(8) },
			{ "format 3", MidiFile(3, 480, { track }) },
			{ "no tracks", MidiFile(0, 480, {}) },
			{ "division 0", MidiFile(0, 0, { track }) },
			{ "track length past the end", good.substr(0, 18) + BigEndian(1000, 4) + good.substr(22) },
			{ "file cut inside a track", good.substr(0, good.size() - 5) },
			{ "fewer tracks than declared", MidiFile(1, 480, { track }).replace(10, 2, BigEndian(2, 2)) },
			{ "event cut off", MidiFile(0, 480, { MidiTrack({ { 0, Bytes({ 0x90, 60 }) } }, false) }) },
			{ "running status without a status", MidiFile(0, 480, { MidiTrack({ { 0, Bytes({ 60, 100 }) } }) }) },
			{ "delta time of five bytes", MidiFile(0, 480, { "MTrk" + BigEndian(8, 4) + Bytes({ 0x81, 0x80, 0x80, 0x80, 0x00, 0x90, 60, 1 }) }) },
			{ "unknown status", MidiFile(0, 480, { MidiTrack({ { 0, Bytes({ 0xF1, 0 }) } }) }) },
			{ "meta length past the track", MidiFile(0, 480, { MidiTrack({ { 0, Bytes({ 0xFF, 0x01, 0x7F, 'a' }) } }, false) }) },
			{ "sysex length past the track", MidiFile(0, 480, { MidiTrack({ { 0, Bytes({ 0xF0, 0x7F, 1 }) } }, false) }) },
			{ "SMPTE with 0 ticks per frame", MidiFile(0, 0xE700, { track }) },
		};

		for (const auto& [name, bytes] : cases)
		{
			EXPECT_FALSE(Parse(bytes)) << name;
		}

		// A well-formed file without events parses to an empty list.
		const auto none = Parse(MidiFile(0, 480, { MidiTrack({}) }));
		ASSERT_TRUE(none);
		EXPECT_TRUE(none->empty());
	}

	TEST(MidiFileReader, NeverReadsPastItsInput)
	{
		const std::string file = MidiFile(1, 96, {
			MidiTrack({ { 0, Tempo(400000) }, { 10, Bytes({ 0xF0, 0x03, 1, 2, 0xF7 }) }, { 5, Bytes({ 0xFF, 0x03, 0x02, 'h', 'i' }) } }),
			MidiTrack({ { 0, Bytes({ 0x90, 60, 100 }) }, { 7, Bytes({ 61, 50 }) }, { 9, Bytes({ 0xE0, 1, 2 }) }, { 300, Bytes({ 0x80, 60, 0 }) } }) });

		// Every prefix, and every single-byte change, of a valid file: each copy lies in a buffer of
		// its own size, so a read past it is a read past the heap block (caught by the sanitizers).
		for (size_t length = 0; length <= file.size(); ++length)
		{
			const std::vector<uint8_t> prefix(file.begin(), file.begin() + static_cast<ptrdiff_t>(length));
			(void)soundfont::ParseMidi(prefix.data(), prefix.size());
		}

		std::mt19937 random{ 11 };

		for (int round = 0; round < 3000; ++round)
		{
			std::vector<uint8_t> mutated(file.begin(), file.end());
			const int changes = 1 + static_cast<int>(random() % 4);

			for (int c = 0; c < changes; ++c)
			{
				mutated[random() % mutated.size()] = static_cast<uint8_t>(random());
			}

			mutated.resize(mutated.size() - (random() % 8));
			const auto messages = soundfont::ParseMidi(mutated.data(), mutated.size());

			if (messages)
			{
				EXPECT_TRUE(std::is_sorted(messages->begin(), messages->end(),
					[](const auto& a, const auto& b) { return (a.time < b.time); }));
			}
		}
	}
}
