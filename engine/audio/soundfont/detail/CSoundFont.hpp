// CSoundFont: the SoundFont component over the platform's synthesizer (FluidSynth) and our own
// Standard MIDI File reader. Each render loads its own synthesizer, so renders on different threads
// share nothing.
#pragma once
#include "audio/detail/IMorvaneSoundFont.hpp"

namespace qrv
{
	class CSoundFont final : public IMorvaneSoundFont
	{
	public:
		/// The longest MIDI file rendered: a file whose events run later than this gives the empty
		/// wave instead of asking for an unbounded amount of memory.
		static constexpr double MaxMIDIMilliseconds = 30.0 * 60.0 * 1000.0;

		void init() override;

		[[nodiscard]] bool isAvailable() const override { return m_available; }

		[[nodiscard]] Wave render(GMInstrument instrument, uint8 key, const Duration& noteOn, const Duration& noteOff, double velocity, uint32 sampleRate) override;

		[[nodiscard]] Wave renderMIDI(IReader& reader, MIDINoteLists& notes, uint32 sampleRate, const Duration& tail) override;

		[[nodiscard]] Wave renderMIDIFile(FilePathView path, MIDINoteLists& notes, uint32 sampleRate, const Duration& tail) override;

	private:
		bool m_available = false;
	};

	namespace detail
	{
		/// Extracts the compressed resource `resourcePath` into the cache unless it is there
		/// already; logs as the engine fonts do. The outcome of `init`.
		bool PrepareEngineSoundFont(FilePathView resourcePath);

		/// The MIDI renderer over bytes of a file.
		[[nodiscard]] Wave RenderMIDIBytes(FilePathView soundFontPath, const uint8* data, size_t size, MIDINoteLists& notes, uint32 sampleRate, const Duration& tail);
	}
}
