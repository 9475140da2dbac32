/*
 * Runs a mixing bus as a voice of the mixer engine and manages the filters in its eight slots.
 * Setting a filter takes one of two paths: if the slot already holds that kind, its object is
 * reused and updated, otherwise the old filter is detached and a new one attached. The filter
 * objects belong to the bus while the mixer works with raw pointers to them, so a filter is
 * detached before it is freed. The pitch shifter adds its own instance type, which pushes each
 * channel block through SoundTouch and writes the result back in place.
 */
#include "audio/detail/AudioBus.hpp"
#include <algorithm>
#include <cstring>

namespace qrv
{
	namespace
	{
		constexpr uint32 SoundTouchRate = 44100;

		// 0.2 s at 44100 Hz of silence in reserve, so the shifter always has output ready.
		constexpr uint32 ReserveSamples = 8820;

		// Holds the running state of one pitch shifter: a mono SoundTouch handle per channel,
		// created in the constructor and destroyed with the instance. With a null function table
		// both handles stay null and are not used.
		class CustomFilterInstance final : public mixer::FilterInstance
		{
		public:
			CustomFilterInstance(const CustomFilter& parent, const SoundTouchFunctions* functions)
				: m_functions{ functions }
			{
				initParams(2);
				// Index 1 is the pitch, as in getParamName. The value is copied here, so a later
				// change to the parent's pitch field does not reach this instance by itself.
				m_params[1] = parent.pitch;

				if (not m_functions)
				{
					return;
				}

				std::vector<float> silence(ReserveSamples, 0.0f);

				for (auto* instance : { &m_left, &m_right })
				{
					*instance = m_functions->create();
					m_functions->setSampleRate(*instance, SoundTouchRate);
					m_functions->setChannels(*instance, 1);
					m_functions->setPitchSemiTones(*instance, parent.pitch);
					// Each channel is primed with the same silence before real audio arrives. The
					// shifter holds samples back while it works, and this reserve covers that gap
					// at the cost of some delay.
					m_functions->putSamples(*instance, silence.data(), ReserveSamples);
				}
			}

			~CustomFilterInstance() override
			{
				if (m_functions)
				{
					if (m_left) m_functions->destroy(m_left);
					if (m_right) m_functions->destroy(m_right);
				}
			}

			void filter(float* buffer, const uint32_t samples, const uint32_t bufferSize, uint32_t, float, const double time) override
			{
				updateParams(time);

				// Leaves the buffer as it came, which is how audio passes through without
				// SoundTouch.
				if (not m_functions)
				{
					return;
				}

				// The change bit stays set, so after the first change the pitch is applied every block.
				if (changed(0b10))
				{
					m_functions->setPitchSemiTones(m_right, m_params[1]);
					m_functions->setPitchSemiTones(m_left, m_params[1]);
				}

				process(m_left, buffer, samples);
				// The buffer is planar, with the right channel starting bufferSize floats in, not
				// samples floats in. With bufferSize 512 and samples 400, right begins at index
				// 512.
				process(m_right, buffer + bufferSize, samples);
			}

		private:
			const SoundTouchFunctions* m_functions;
			SoundTouchFunctions::Handle m_left = nullptr;
			SoundTouchFunctions::Handle m_right = nullptr;

			// Replaces n samples of one channel with shifted output. The input is handed over
			// before the channel is overwritten, so one buffer can serve for both.
			void process(SoundTouchFunctions::Handle instance, float* channel, const uint32 n)
			{
				m_functions->putSamples(instance, channel, n);
				const uint32 ready = m_functions->numSamples(instance);

				if (ready < n)
				{
					// A shortfall is padded at the front, so the real samples end flush with the
					// block and join the next one. With n 512 and 400 ready, indices 0 to 111
					// become zero and the output fills 112 to 511.
					std::fill(channel, channel + (n - ready), 0.0f);
					m_functions->receiveSamples(instance, channel + (n - ready), ready);
				}
				else
				{
					// Takes just n samples; a surplus stays queued in the instance as reserve for
					// later blocks.
					m_functions->receiveSamples(instance, channel, n);
				}
			}
		};

		// Both ends count as in range, and NaN fails the comparisons and so is out of range.
		[[nodiscard]] bool InPitchRange(const double pitch) noexcept
		{
			return (-12.0 <= pitch) && (pitch <= 12.0);
		}
	}

	const char* CustomFilter::getParamName(const uint32_t index)
	{
		return (index == 0) ? "Wet" : (index == 1) ? "Pitch" : nullptr;
	}

	mixer::FilterInstance* CustomFilter::createInstance()
	{
		return new CustomFilterInstance(*this, m_functions);
	}

	AudioBus::AudioBus(mixer::Engine& engine, const SoundTouchFunctions* soundTouch)
		: m_engine{ engine }, m_soundTouch{ soundTouch }
	{
		setVisualizationEnable(true);
		// The bus is itself a source played on the engine. The handle kept here is what the
		// volume, fade and filter parameter calls address.
		m_busVoice = m_engine.play(*this, -1.0f, 0.0f, false, 0);
	}

	AudioBus::~AudioBus()
	{
		// Stopping comes before the filters are freed, so the bus is no longer playing through
		// them when they go.
		stop();

		for (auto& filter : m_filters)
		{
			filter.reset();
		}
	}

	uint32 AudioBus::play(mixer::AudioSource& source, const double volume, const double pan, const bool paused)
	{
		return mixer::Bus::play(source, static_cast<float>(volume), static_cast<float>(pan), paused);
	}

	double AudioBus::getVolume()
	{
		return m_engine.getVolume(m_busVoice);
	}

	void AudioBus::setVolume(const double volume)
	{
		m_engine.setVolume(m_busVoice, static_cast<float>(volume));
	}

	void AudioBus::fadeVolume(const double volume, const Duration& fade)
	{
		m_engine.fadeVolume(m_busVoice, static_cast<float>(volume), fade.count());
	}

	void AudioBus::clearFilter(const size_t slot)
	{
		if ((slot < 8) && m_filters[slot])
		{
			// Detached first, so the mixer is not left pointing at a filter that the next line
			// destroys.
			setFilter(static_cast<uint32_t>(slot), nullptr);
			m_filters[slot].reset();
		}
	}

	// Expects a slot below 8, which callers check. The assignment destroys whatever the slot held,
	// so a caller replacing a filter must first detach it with setFilter and null.
	void AudioBus::attach(const size_t slot, std::unique_ptr<mixer::Filter> filter)
	{
		m_filters[slot] = std::move(filter);
		setFilter(static_cast<uint32_t>(slot), m_filters[slot].get());
	}

	// Shared by the low-pass and high-pass setters. Switching a slot between those two keeps the
	// same filter object and changes its type parameter.
	void AudioBus::setBiquad(const size_t slot, const int type, const double cutoffFrequency, const double resonance, const double wet)
	{
		if (slot >= 8)
		{
			return;
		}

		const auto s = static_cast<uint32_t>(slot);

		// The cast gives null for an empty slot as well as for another kind of filter, so both go
		// to the branch that attaches a new one.
		if (auto* biquad = dynamic_cast<mixer::BiquadResonantFilter*>(m_filters[slot].get()))
		{
			biquad->setParams(type, static_cast<float>(cutoffFrequency), static_cast<float>(resonance));
			// setParams changes the filter object, while these calls change the parameters on the
			// voice already playing. Both are updated so the two agree.
			m_engine.setFilterParameter(m_busVoice, s, mixer::BiquadResonantFilter::TYPE, static_cast<float>(type));
			m_engine.setFilterParameter(m_busVoice, s, mixer::BiquadResonantFilter::FREQUENCY, static_cast<float>(cutoffFrequency));
			m_engine.setFilterParameter(m_busVoice, s, mixer::BiquadResonantFilter::RESONANCE, static_cast<float>(resonance));
		}
		else
		{
			if (m_filters[slot])
			{
				setFilter(s, nullptr);
			}

			auto filter = std::make_unique<mixer::BiquadResonantFilter>();
			filter->setParams(type, static_cast<float>(cutoffFrequency), static_cast<float>(resonance));
			attach(slot, std::move(filter));
		}

		// Parameter 0 is the wet level. It is set after either branch, so it applies to whichever
		// filter the slot now holds.
		m_engine.setFilterParameter(m_busVoice, s, 0, static_cast<float>(wet));
	}

	void AudioBus::setLowPassFilter(const size_t slot, const double cutoffFrequency, const double resonance, const double wet)
	{
		setBiquad(slot, mixer::BiquadResonantFilter::LOWPASS, cutoffFrequency, resonance, wet);
	}

	void AudioBus::setHighPassFilter(const size_t slot, const double cutoffFrequency, const double resonance, const double wet)
	{
		setBiquad(slot, mixer::BiquadResonantFilter::HIGHPASS, cutoffFrequency, resonance, wet);
	}

	void AudioBus::setEchoFilter(const size_t slot, const double delay, const double decay, const double wet)
	{
		if (slot >= 8)
		{
			return;
		}

		const auto s = static_cast<uint32_t>(slot);
		// Keeps the delay above zero: a request of 0 or -1 seconds becomes 0.0001.
		const float clampedDelay = static_cast<float>(std::max(delay, 0.0001));

		if (auto* echo = dynamic_cast<mixer::EchoFilter*>(m_filters[slot].get()))
		{
			// Re-attached, so the delay line starts afresh with the new delay.
			echo->setParams(clampedDelay, static_cast<float>(decay), 0.0f);
			setFilter(s, echo);
		}
		else
		{
			if (m_filters[slot])
			{
				setFilter(s, nullptr);
			}

			auto filter = std::make_unique<mixer::EchoFilter>();
			filter->setParams(clampedDelay, static_cast<float>(decay), 0.0f);
			attach(slot, std::move(filter));
		}

		m_engine.setFilterParameter(m_busVoice, s, 0, static_cast<float>(wet));
	}

	void AudioBus::setReverbFilter(const size_t slot, const bool freeze, const double roomSize, const double damp, const double width,
		const double wet)
	{
		if (slot >= 8)
		{
			return;
		}

		const auto s = static_cast<uint32_t>(slot);
		// The freeze switch is passed as a float because filter parameters are floats: 1 is on, 0
		// is off.
		const float frozen = (freeze ? 1.0f : 0.0f);

		if (auto* reverb = dynamic_cast<mixer::FreeverbFilter*>(m_filters[slot].get()))
		{
			reverb->setParams(frozen, static_cast<float>(roomSize), static_cast<float>(damp), static_cast<float>(width));
			m_engine.setFilterParameter(m_busVoice, s, mixer::FreeverbFilter::FREEZE, frozen);
			m_engine.setFilterParameter(m_busVoice, s, mixer::FreeverbFilter::ROOMSIZE, static_cast<float>(roomSize));
			m_engine.setFilterParameter(m_busVoice, s, mixer::FreeverbFilter::DAMP, static_cast<float>(damp));
			m_engine.setFilterParameter(m_busVoice, s, mixer::FreeverbFilter::WIDTH, static_cast<float>(width));
		}
		else
		{
			if (m_filters[slot])
			{
				setFilter(s, nullptr);
			}

			auto filter = std::make_unique<mixer::FreeverbFilter>();
			filter->setParams(frozen, static_cast<float>(roomSize), static_cast<float>(damp), static_cast<float>(width));
			attach(slot, std::move(filter));
		}

		m_engine.setFilterParameter(m_busVoice, s, 0, static_cast<float>(wet));
	}

	void AudioBus::setPitchShiftFilter(const size_t slot, const double pitchShift)
	{
		if (slot >= 8)
		{
			return;
		}

		const auto s = static_cast<uint32_t>(slot);

		if (auto* pitch = dynamic_cast<CustomFilter*>(m_filters[slot].get()))
		{
			// A value outside the range leaves the stored pitch alone, so an instance created
			// later starts from the last accepted value.
			if (InPitchRange(pitchShift))
			{
				pitch->pitch = static_cast<float>(pitchShift);
			}

			m_engine.setFilterParameter(m_busVoice, s, 1, static_cast<float>(pitchShift));
		}
		else
		{
			if (m_filters[slot])
			{
				setFilter(s, nullptr);
			}

			// A new filter has no earlier pitch to keep, so an out-of-range request starts it
			// unshifted: 15 gives 0, while -12 is accepted as it is.
			attach(slot, std::make_unique<CustomFilter>(InPitchRange(pitchShift) ? static_cast<float>(pitchShift) : 0.0f, m_soundTouch));
		}

		m_engine.setFilterParameter(m_busVoice, s, 0, 1.0f);
	}
}
