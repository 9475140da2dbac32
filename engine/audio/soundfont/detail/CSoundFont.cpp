/*
 * Renders single instrument notes and whole MIDI files to waves through a SoundFont synthesizer.
 * Initialization makes sure that the decompressed font lies in the cache directory and records the
 * outcome; until that succeeds, the component's render methods return an empty wave. Each render
 * then opens its own synthesizer on the cached font and writes straight into the wave's memory,
 * which is treated as interleaved stereo floats. MIDI input from a reader or a file ends up in one
 * shared byte renderer, which also fills the note lists per channel.
 */
#include "audio/soundfont/detail/CSoundFont.hpp"
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include "base/ByteArray.hpp"
#include "base/CacheDirectory.hpp"
#include "base/EmbeddedResource.hpp"
#include "base/FileSystem.hpp"
#include "base/Format.hpp"
#include "base/IReader.hpp"
#include "base/Log.hpp"
#include "platform/soundfont/MidiFile.hpp"
#include "platform/soundfont/Synth.hpp"

namespace qrv
{
	namespace
	{
		// Events are applied only between blocks of this size, so it sets the timing resolution of
		// MIDI: about 1.45 ms at 44100 Hz.
		constexpr size_t BlockFrames = 64;

		[[nodiscard]] size_t ToSamples(const Duration& duration, const uint32 sampleRate)
		{
			// Not positive, NaN or infinite: nothing (an infinite count would be undefined).
			if ((not (duration.count() > 0.0)) || (not std::isfinite(duration.count() * sampleRate)))
			{
				return 0;
			}

			return static_cast<size_t>(duration.count() * sampleRate);
		}

		[[nodiscard]] FilePath SoundFontCacheDirectory()
		{
			return GetEngineCacheDirectory() + U"soundfont/";
		}

		[[nodiscard]] bool OpenSynth(soundfont::Synth& synth, const FilePathView soundFontPath, const uint32 sampleRate)
		{
			return synth.open(detail::ToNativePath(soundFontPath), sampleRate);
		}

		// The note is held for noteOn and then released for noteOff, both parts rendered back to
		// back into one wave. Trailing silence is cut, so the result can be shorter than the two
		// durations together.
		[[nodiscard]] Wave RenderGMNote(const FilePathView soundFontPath, const GMInstrument instrument, const uint8 key,
			const Duration& noteOn, const Duration& noteOff, const double velocity, const uint32 sampleRate)
		{
			const size_t on = ToSamples(noteOn, sampleRate);
			const size_t off = ToSamples(noteOff, sampleRate);
			Wave wave(on + off, sampleRate);

			// Two durations of zero samples return here, before the cost of loading the font.
			if (wave.empty())
			{
				return wave;
			}

			soundfont::Synth synth;

			if (not OpenSynth(synth, soundFontPath, sampleRate))
			{
				return{};
			}

			const uint8 program = static_cast<uint8>(instrument);
			synth.presetNoteOn(program, key, static_cast<float>(velocity));
			synth.render(reinterpret_cast<float*>(wave.data()), on);

			if (off > 0)
			{
				synth.presetNoteOff(program, key);
				synth.render(reinterpret_cast<float*>(wave.data() + on), off);
				// The fade covers at most the last 0.1 s and never reaches into the held part: at
				// 44100 Hz it is 4410 samples, or 2000 if the release has only 2000.
				wave.fadeOut(std::min<size_t>(off, sampleRate / 10));
			}

			synth.reset();
			wave.removeSilenceFromEnd();
			return wave;
		}

		struct KeyState
		{
			int64 start = 0;
			bool sounding = false;
		};

		// Saturates instead of wrapping: 3000000000 becomes 2147483647, and a negative value
		// becomes 0.
		[[nodiscard]] int32 ToPosition(const int64 value) noexcept
		{
			return static_cast<int32>(std::clamp<int64>(value, 0, INT32_MAX));
		}
	}

	std::unique_ptr<IMorvaneSoundFont> IMorvaneSoundFont::Create()
	{
		return std::make_unique<CSoundFont>();
	}

	FilePath GetEngineSoundFontPath()
	{
		return SoundFontCacheDirectory() + IMorvaneSoundFont::FileName;
	}

	bool detail::PrepareEngineSoundFont(const FilePathView resourcePath)
	{
		LogToEngine(LogLevel::Info, U"soundfontCacheDirectory: " + SoundFontCacheDirectory());
		const FilePath cacheFile = GetEngineSoundFontPath();

		// Being there is enough: the cached file is not compared with the resource, so a changed
		// resource is extracted only once the cached file is gone.
		if (FileSystem::Exists(cacheFile))
		{
			LogToEngine(LogLevel::Info, Fmt(U"ℹ️ Engine font `{0}` found in the user cache directory", IMorvaneSoundFont::FileName));
			return true;
		}

		if (FileSystem::Exists(resourcePath))
		{
			// Replaced whole or not at all: a run cut short never leaves a partial SoundFont that
			// later runs would take as whole, and a failure leaves nothing to delete.
			if (DecompressZstdFile(resourcePath, cacheFile))
			{
				return true;
			}

			LogToEngine(LogLevel::Error, Fmt(U"✖ Engine font `{0}` decompression failed", IMorvaneSoundFont::FileName));
			return false;
		}

		LogToEngine(LogLevel::Info, Fmt(U"Engine soundfont `{0}` not found", resourcePath));
		return false;
	}

	Wave detail::RenderMIDIBytes(const FilePathView soundFontPath, const uint8* data, const size_t size, MIDINoteLists& notes,
		const uint32 sampleRate, const Duration& tail)
	{
		// The lists are emptied before anything can fail, so an early return never leaves notes of
		// an earlier render in them.
		for (auto& list : notes)
		{
			list.clear();
		}

		const size_t tailSamples = ToSamples(tail, sampleRate);
		const auto messages = soundfont::ParseMidi(data, size);

		// The length is taken from the last message, which relies on the messages being in time
		// order. The check comes before the font is loaded and the wave grows; a last event at
		// exactly 30 minutes is still rendered.
		if ((not messages) || messages->empty() || (CSoundFont::MaxMIDIMilliseconds < messages->back().time))
		{
			return{};
		}

		soundfont::Synth synth;

		if (not OpenSynth(synth, soundFontPath, sampleRate))
		{
			return{};
		}

		// Channel index 9 is the General MIDI percussion channel, and bank 128 holds the drum
		// kits, so drums sound right even if the file never selects a program there.
		synth.channelSetBankPreset(9, 128, 0);
		Wave wave(size_t{ 0 }, sampleRate);

		KeyState keys[16][128] = {};
		int64 position = 0;
		double t = 0.0;
		const double block = (1000.0 / sampleRate * BlockFrames);
		size_t next = 0;

		while (next < messages->size())
		{
			// The time moves to the end of the coming block first, so an event takes effect at the
			// start of the block it falls in. At 44100 Hz an event at 10 ms is applied before the
			// seventh block, which covers about 8.7 to 10.2 ms.
			t += block;

			for (; (next < messages->size()) && ((*messages)[next].time <= t); ++next)
			{
				const soundfont::MidiMessage& m = (*messages)[next];
				// The masks keep both values inside the 16 by 128 table whatever the file holds.
				const uint8 channel = (m.channel & 0x0F);
				const uint8 key = (m.key & 0x7F);
				KeyState& state = keys[channel][key];
				const bool noteOn = (m.type == soundfont::MidiMessageType::NoteOn);

				if (noteOn && (m.value > 0))
				{
					// A repeated note-on for a key that already sounds keeps the first start, so
					// the key gives one entry at its next release.
					if (not state.sounding)
					{
						state = { position, true };
					}
				}
				else if ((noteOn || (m.type == soundfont::MidiMessageType::NoteOff)) && state.sounding)
				{
					notes[channel].push_back({ key, ToPosition(state.start), ToPosition(position - state.start) });
					state.sounding = false;
				}

				switch (m.type)
				{
				case soundfont::MidiMessageType::NoteOff:
					synth.channelNoteOff(channel, key);
					break;
				case soundfont::MidiMessageType::NoteOn:
					synth.channelNoteOn(channel, key, (m.value / 127.0f));
					break;
				case soundfont::MidiMessageType::ControlChange:
					// For control and program changes the same data byte holds the controller or
					// program number, not a key.
					synth.channelControl(channel, key, m.value);
					break;
				case soundfont::MidiMessageType::ProgramChange:
					synth.channelSetPreset(channel, key, (channel == 9));
					break;
				case soundfont::MidiMessageType::PitchBend:
					synth.channelPitchWheel(channel, m.data);
					break;
				default:
					break;
				}

				position += BlockFrames;
			}

			const size_t at = wave.size();
			wave.resize(at + BlockFrames);
			synth.render(reinterpret_cast<float*>(wave.data() + at), BlockFrames);
		}

		// The loop stops with the block of the last event; the tail gives releases and
		// reverberation time to ring out.
		if (tailSamples > 0)
		{
			const size_t at = wave.size();
			wave.resize(at + tailSamples);
			synth.render(reinterpret_cast<float*>(wave.data() + at), tailSamples);
		}

		// The last 0.1 s fades even without a tail, so the wave does not end in a click.
		wave.fadeOut(sampleRate / 10);
		synth.reset();
		return wave;
	}

	void CSoundFont::init()
	{
		m_available = detail::PrepareEngineSoundFont(Resource(U"engine/soundfont/" + String{ FileName } + U".zstdcmp"));
	}

	Wave CSoundFont::render(const GMInstrument instrument, const uint8 key, const Duration& noteOn, const Duration& noteOff,
		const double velocity, const uint32 sampleRate)
	{
		if (not m_available)
		{
			return{};
		}

		return RenderGMNote(GetEngineSoundFontPath(), instrument, key, noteOn, noteOff, velocity, sampleRate);
	}

	Wave CSoundFont::renderMIDI(IReader& reader, MIDINoteLists& notes, const uint32 sampleRate, const Duration& tail)
	{
		if (not m_available)
		{
			return{};
		}

		// The whole input is read into memory first, as the parser works on one contiguous range
		// of bytes.
		const ByteArray bytes = ReadBlob(reader);
		return detail::RenderMIDIBytes(GetEngineSoundFontPath(), bytes.data(), bytes.size(), notes, sampleRate, tail);
	}

	Wave CSoundFont::renderMIDIFile(const FilePathView path, MIDINoteLists& notes, const uint32 sampleRate, const Duration& tail)
	{
		if (not m_available)
		{
			return{};
		}

		// An ordinary file only: embedded resources are read through renderMIDI.
		if (FileSystem::IsResourcePath(path))
		{
			for (auto& list : notes)
			{
				list.clear();
			}

			return{};
		}

		std::ifstream file{ detail::ToNativePath(path), std::ios::binary };

		if (not file)
		{
			for (auto& list : notes)
			{
				list.clear();
			}

			return{};
		}

		const std::vector<char> bytes{ std::istreambuf_iterator<char>{ file }, std::istreambuf_iterator<char>{} };
		return detail::RenderMIDIBytes(GetEngineSoundFontPath(), reinterpret_cast<const uint8*>(bytes.data()), bytes.size(), notes, sampleRate, tail);
	}
}
