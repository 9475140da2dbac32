// One SoundFont synthesizer over FluidSynth, driven block by block into memory: stereo interleaved
// float output at a given rate, 0 dB gain, no reverb or chorus, so a render is the plain sum of
// the sounding voices. Nothing here opens an audio device or starts a thread.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace qrv::soundfont
{
	class Synth
	{
	public:
		/// The output rates the synthesizer accepts.
		static constexpr uint32_t MinSampleRate = 8000;

		static constexpr uint32_t MaxSampleRate = 96000;

		Synth();

		~Synth();

		Synth(const Synth&) = delete;

		Synth& operator=(const Synth&) = delete;

		/// Loads the SoundFont file (native path) and sets the output rate (44100 below 1). False
		/// when the rate is outside the accepted range or the file is not a SoundFont.
		[[nodiscard]] bool open(const std::string& path, uint32_t sampleRate);

		[[nodiscard]] bool isOpen() const noexcept;

		/// A note of bank 0's program on a channel of its own; a velocity of 0 or less starts nothing.
		void presetNoteOn(uint8_t program, uint8_t key, float velocity);

		void presetNoteOff(uint8_t program, uint8_t key);

		/// `velocity` from 0 to 1; 0 releases the key.
		void channelNoteOn(uint8_t channel, uint8_t key, float velocity);

		void channelNoteOff(uint8_t channel, uint8_t key);

		void channelControl(uint8_t channel, uint8_t control, uint8_t value);

		/// A program of the channel's bank; of bank 128 (the drum kits) when `drums`.
		void channelSetPreset(uint8_t channel, uint8_t program, bool drums);

		void channelSetBankPreset(uint8_t channel, uint32_t bank, uint8_t program);

		/// 0 to 16383, 8192 the centre.
		void channelPitchWheel(uint8_t channel, uint32_t value);

		/// Overwrites `frames` stereo frames (2 x frames floats) with the next output.
		void render(float* interleaved, size_t frames);

		/// Every voice ends, every channel returns to its initial state.
		void reset();

	private:
		struct Detail;

		std::unique_ptr<Detail> m_detail;
	};
}
