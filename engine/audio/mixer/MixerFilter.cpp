/*
 * Moves values over time and keeps the parameters of a running filter. updateParams brings fading
 * or swinging parameters to the given time and marks them in m_changed, while setFilterParameter
 * does the same for a direct change. initParams has to come first, since it sizes the three
 * parallel lists that the other calls index; until then no attribute exists and setting one is
 * ignored.
 */
#include "audio/mixer/MixerFilter.hpp"
#include <algorithm>
#include <cmath>

namespace qrv::mixer
{
	void Fader::set(const float f, const float t, const double time, const double start)
	{
		from = f;
		to = t;
		startTime = start;
		endTime = (start + time);
		active = true;
	}

	float Fader::get(const double now)
	{
		// The end is tested first, so a fader of no length returns its target and never reaches
		// the division below. Reaching the end also switches the fader off.
		if (now >= endTime)
		{
			active = false;
			return to;
		}

		if (now <= startTime)
		{
			return from;
		}

		// From 0 to 1 between times 10 and 12, time 10.5 gives t = 0.25.
		const double t = ((now - startTime) / (endTime - startTime));
		return static_cast<float>(from + (to - from) * t);
	}

	void FilterInstance::initParams(const uint32 count)
	{
		m_params.assign(count, 0.0f);
		m_faders.assign(count, Fader{});
		m_oscillates.assign(count, false);

		if (count > 0)
		{
			// Parameter 0 starts at 1 and the others at 0; a filter that needs different values
			// has to set them after this call.
			m_params[0] = 1.0f;
		}

		m_changed = 0;
	}

	void FilterInstance::updateParams(const double time)
	{
		for (uint32 i = 0; i < m_params.size(); ++i)
		{
			Fader& fader = m_faders[i];

			if (not fader.active)
			{
				continue;
			}

			if (m_oscillates[i])
			{
				// The lower bound prevents a division by zero.
				const double span = std::max(1e-9, (fader.endTime - fader.startTime));
				const double phase = std::fmod((time - fader.startTime) / span, 2.0);
				// Folds the phase into a triangle. With a span of 2 s, 3 s after the start the
				// phase is 1.5 and t is 0.5, on the way back. The fader stays active, so the swing
				// lasts until the parameter is set or faded.
				const double t = (phase < 1.0) ? phase : (2.0 - phase);
				m_params[i] = static_cast<float>(fader.from + (fader.to - fader.from) * t);
			}
			else
			{
				m_params[i] = fader.get(time);
			}

			// Bit i stands for parameter i, which limits this mask to 32 parameters.
			m_changed |= (1u << i);
		}
	}

	void FilterInstance::filter(float* buffer, const uint32 samples, const uint32 bufferSize, const uint32 channels,
		const float sampleRate, const double time)
	{
		for (uint32 c = 0; c < channels; ++c)
		{
			// Channels lie one after another, bufferSize floats apart, even when fewer samples are
			// processed.
			filterChannel(buffer + (c * bufferSize), samples, sampleRate, time, c, channels);
		}
	}

	void FilterInstance::filterChannel(float*, uint32, float, double, uint32, uint32) {}

	float FilterInstance::getFilterParameter(const uint32 attribute)
	{
		return (attribute < m_params.size()) ? m_params[attribute] : 0.0f;
	}

	void FilterInstance::setFilterParameter(const uint32 attribute, const float value)
	{
		if (attribute >= m_params.size())
		{
			return;
		}

		// Without this a running fade or swing would overwrite the value at the next update.
		m_faders[attribute].active = false;
		m_params[attribute] = value;
		m_changed |= (1u << attribute);
	}

	void FilterInstance::fadeFilterParameter(const uint32 attribute, const float to, const double time, const double startTime)
	{
		// The range test comes first and guards the list access at the end. An unknown attribute
		// is passed on as well, and setFilterParameter ignores it.
		if ((attribute >= m_params.size()) || (time <= 0.0) || (to == m_params[attribute]))
		{
			setFilterParameter(attribute, to);
			return;
		}

		m_faders[attribute].set(m_params[attribute], to, time, startTime);
		// Clears an earlier swing, which would otherwise turn this fade into an endless one.
		m_oscillates[attribute] = false;
	}

	void FilterInstance::oscillateFilterParameter(const uint32 attribute, const float from, const float to, const double time,
		const double startTime)
	{
		if ((attribute >= m_params.size()) || (time <= 0.0) || (from == to))
		{
			setFilterParameter(attribute, to);
			return;
		}

		// One swing from `from` to `to` takes `time`; updateParams keeps it swinging.
		m_faders[attribute].set(from, to, time, startTime);
		m_oscillates[attribute] = true;
	}
}
