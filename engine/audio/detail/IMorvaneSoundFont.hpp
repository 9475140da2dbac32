// IMorvaneSoundFont: the SoundFont component (slot SoundFont). It renders General MIDI sound into
// waves: one note of a General MIDI instrument, or a whole Standard MIDI File, with the engine's
// General MIDI SoundFont "GMGSx.sf2", which `init` extracts once into the engine cache. Every render
// gives the empty wave when the SoundFont is not available.
#pragma once
#include <array>
#include <memory>
#include "audio/GMInstrument.hpp"
#include "audio/Wave.hpp"
#include "base/Duration.hpp"
#include "kernel/EngineInstance.hpp"

namespace qrv
{
	class IReader;

	/// One note of a rendered MIDI file: its key, and its start and length in the renderer's note
	/// positions (64 for every message handled before it).
	struct MIDINote
	{
		uint32 key = 0;
		int32 start = 0;
		int32 length = 0;

		friend bool operator==(const MIDINote&, const MIDINote&) = default;
	};

	/// The notes of each of the 16 MIDI channels.
	using MIDINoteLists = std::array<Array<MIDINote>, 16>;

	class IMorvaneSoundFont : public IMorvaneComponent
	{
	public:
		/// The SoundFont's file name, in the cache folder "soundfont/" and (with ".zstdcmp") under
		/// the resource folder "engine/soundfont/".
		static constexpr StringView FileName = U"GMGSx.sf2";

		[[nodiscard]] static std::unique_ptr<IMorvaneSoundFont> Create();

		virtual ~IMorvaneSoundFont() = default;

		/// Prepares the SoundFont in the engine cache; the outcome holds for the process.
		virtual void init() = 0;

		[[nodiscard]] virtual bool isAvailable() const = 0;

		/// One note: held for noteOn, released for noteOff (the last tenth of a second at most
		/// fading to 0), trailing silence removed.
		[[nodiscard]] virtual Wave render(GMInstrument instrument, uint8 key, const Duration& noteOn, const Duration& noteOff, double velocity, uint32 sampleRate) = 0;

		/// A Standard MIDI File from the reader's position to its end, then `tail` of release.
		[[nodiscard]] virtual Wave renderMIDI(IReader& reader, MIDINoteLists& notes, uint32 sampleRate, const Duration& tail) = 0;

		/// The same from an ordinary file; an embedded resource path gives the empty wave.
		[[nodiscard]] virtual Wave renderMIDIFile(FilePathView path, MIDINoteLists& notes, uint32 sampleRate, const Duration& tail) = 0;
	};

	/// The cache file of the engine SoundFont: the engine cache directory + "soundfont/GMGSx.sf2".
	[[nodiscard]] FilePath GetEngineSoundFontPath();
}
