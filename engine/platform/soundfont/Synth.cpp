/*
 * Wraps one FluidSynth instance and the font loaded into it, turning note and channel calls into
 * samples when render is called. open builds the settings, the synthesizer and the font in that
 * order and keeps them only if all three succeed; until then the note and channel calls do nothing
 * and render gives silence. Channel, key, program and controller numbers are masked to their MIDI
 * ranges, so a value too large wraps instead of failing. The object takes no lock of its own and
 * has the library's locking switched off, so its callers must not use it from two threads at once.
 */
#include "platform/soundfont/Synth.hpp"
#include <algorithm>
#include <cmath>
#include <mutex>
#include <fluidsynth.h>

namespace qrv::soundfont
{
	namespace
	{
		// The channel that single notes of a preset sound on.
		constexpr int PresetChannel = 0;

		void QuietLibrary()
		{
			static std::once_flag once;
			// The log functions belong to the whole process, not to one synthesizer, so setting
			// them once is enough.
			std::call_once(once, []
				{
					// The library's own messages would go to standard error; its failures show as
					// our results instead.
					for (const int level : { FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG })
					{
						fluid_set_log_function(level, nullptr, nullptr);
					}
				});
		}

		// Maps 0..1 to the MIDI range: 0.5 gives 63.5, rounded to 64. A tiny positive velocity is
		// raised to 1, because a note-on of velocity 0 would act as a note-off. The negated test
		// also sends NaN to 0.
		[[nodiscard]] int ToVelocity(const float velocity) noexcept
		{
			if (not (velocity > 0.0f))
			{
				return 0;
			}

			const long v = std::lround(velocity * 127.0f);
			return static_cast<int>((v < 1) ? 1 : ((v > 127) ? 127 : v));
		}
	}

	struct Synth::Detail
	{
		fluid_settings_t* settings = nullptr;

		fluid_synth_t* synth = nullptr;

		int fontID = -1;

		~Detail()
		{
			// The synthesizer goes first, since it still refers to the settings. Either pointer
			// may be null when open gave up half-way.
			if (synth)
			{
				delete_fluid_synth(synth);
			}

			if (settings)
			{
				delete_fluid_settings(settings);
			}
		}
	};

	Synth::Synth() = default;

	Synth::~Synth() = default;

	bool Synth::open(const std::string& path, uint32_t sampleRate)
	{
		QuietLibrary();
		// The old font is dropped before any check, so a failed open leaves the object closed.
		m_detail.reset();

		if (sampleRate < 1)
		{
			sampleRate = 44100;
		}

		if ((sampleRate < MinSampleRate) || (MaxSampleRate < sampleRate))
		{
			return false;
		}

		auto detail = std::make_unique<Detail>();
		detail->settings = new_fluid_settings();

		if (not detail->settings)
		{
			return false;
		}

		// These have to be set before new_fluid_synth, which reads them as it builds the
		// synthesizer.
		fluid_settings_setnum(detail->settings, "synth.sample-rate", static_cast<double>(sampleRate));
		fluid_settings_setnum(detail->settings, "synth.gain", 1.0);
		fluid_settings_setint(detail->settings, "synth.reverb.active", 0);
		fluid_settings_setint(detail->settings, "synth.chorus.active", 0);
		fluid_settings_setint(detail->settings, "synth.polyphony", 256);
		fluid_settings_setint(detail->settings, "synth.cpu-cores", 1);
		fluid_settings_setint(detail->settings, "synth.threadsafe-api", 0);
		detail->synth = new_fluid_synth(detail->settings);

		if (not detail->synth)
		{
			return false;
		}

		// The 1 makes the channels look up their presets again, now in the new font.
		detail->fontID = fluid_synth_sfload(detail->synth, path.c_str(), 1);

		if (detail->fontID == FLUID_FAILED)
		{
			return false;
		}

		m_detail = std::move(detail);
		return true;
	}

	bool Synth::isOpen() const noexcept
	{
		return static_cast<bool>(m_detail);
	}

	void Synth::presetNoteOn(const uint8_t program, const uint8_t key, const float velocity)
	{
		const int v = ToVelocity(velocity);

		if ((not m_detail) || (v == 0))
		{
			return;
		}

		// Selected anew for each note, as single notes of different programs share this channel;
		// voices already sounding keep their own preset.
		fluid_synth_program_select(m_detail->synth, PresetChannel, m_detail->fontID, 0, (program & 0x7F));
		fluid_synth_noteon(m_detail->synth, PresetChannel, (key & 0x7F), v);
	}

	// The program is not needed: the channel and key alone decide which voices are released.
	void Synth::presetNoteOff(const uint8_t, const uint8_t key)
	{
		if (m_detail)
		{
			fluid_synth_noteoff(m_detail->synth, PresetChannel, (key & 0x7F));
		}
	}

	void Synth::channelNoteOn(const uint8_t channel, const uint8_t key, const float velocity)
	{
		if (m_detail)
		{
			fluid_synth_noteon(m_detail->synth, (channel & 0x0F), (key & 0x7F), ToVelocity(velocity));
		}
	}

	void Synth::channelNoteOff(const uint8_t channel, const uint8_t key)
	{
		if (m_detail)
		{
			fluid_synth_noteoff(m_detail->synth, (channel & 0x0F), (key & 0x7F));
		}
	}

	void Synth::channelControl(const uint8_t channel, const uint8_t control, const uint8_t value)
	{
		if (m_detail)
		{
			fluid_synth_cc(m_detail->synth, (channel & 0x0F), (control & 0x7F), (value & 0x7F));
		}
	}

	void Synth::channelSetPreset(const uint8_t channel, const uint8_t program, const bool drums)
	{
		if (not m_detail)
		{
			return;
		}

		if (drums)
		{
			fluid_synth_program_select(m_detail->synth, (channel & 0x0F), m_detail->fontID, 128, (program & 0x7F));
		}
		else
		{
			// Leaves the bank to the channel, so an earlier bank selection still counts.
			fluid_synth_program_change(m_detail->synth, (channel & 0x0F), (program & 0x7F));
		}
	}

	void Synth::channelSetBankPreset(const uint8_t channel, const uint32_t bank, const uint8_t program)
	{
		if (m_detail)
		{
			fluid_synth_program_select(m_detail->synth, (channel & 0x0F), m_detail->fontID, static_cast<int>(bank & 0x3FFF), (program & 0x7F));
		}
	}

	void Synth::channelPitchWheel(const uint8_t channel, const uint32_t value)
	{
		if (m_detail)
		{
			fluid_synth_pitch_bend(m_detail->synth, (channel & 0x0F), static_cast<int>(value & 0x3FFF));
		}
	}

	void Synth::render(float* interleaved, const size_t frames)
	{
		if (not m_detail)
		{
			std::fill(interleaved, interleaved + frames * 2, 0.0f);
			return;
		}

		// The library renders at most a few thousand frames per call comfortably; large requests go
		// in slices.
		constexpr size_t Slice = 4096;

		for (size_t done = 0; done < frames; done += Slice)
		{
			const int count = static_cast<int>(std::min(Slice, frames - done));
			float* out = interleaved + done * 2;
			// Both sides write to the same buffer, left from offset 0 and right from offset 1,
			// each stepping by 2. For 10000 frames the slices are 4096, 4096 and 1808.
			fluid_synth_write_float(m_detail->synth, count, out, 0, 2, out, 1, 2);
		}
	}

	void Synth::reset()
	{
		if (m_detail)
		{
			fluid_synth_system_reset(m_detail->synth);
		}
	}
}
