// The filter contract of the mixer: a `Filter` holds a filter's settings and makes one
// `FilterInstance` per voice, which keeps that voice's state and its parameters (each with a fader,
// so a parameter can glide or swing on the mixing clock). Filters run on the device thread under
// the engine's audio mutex.
#pragma once
#include <vector>
#include "audio/mixer/MixerTypes.hpp"

namespace qrv::mixer
{
	/// A value moving linearly from one value to another over a span of the engine's time.
	struct Fader
	{
		float from = 0.0f;
		float to = 0.0f;
		double startTime = 0.0;
		double endTime = 0.0;
		bool active = false;

		void set(float from, float to, double time, double startTime);

		/// The value at a time; ends the fade once the time has come.
		float get(double now);
	};

	class FilterInstance
	{
	public:
		virtual ~FilterInstance() = default;

		/// Makes `count` parameters; parameter 0 is "wet", 1.0.
		void initParams(uint32 count);

		/// Advances the parameter faders to the time and marks the parameters they changed.
		void updateParams(double time);

		/// Filters one block of planar channels (`channels` runs of `bufferSize` floats).
		virtual void filter(float* buffer, uint32 samples, uint32 bufferSize, uint32 channels, float sampleRate, double time);

		virtual void filterChannel(float* buffer, uint32 samples, float sampleRate, double time, uint32 channel, uint32 channels);

		virtual float getFilterParameter(uint32 attribute);

		virtual void setFilterParameter(uint32 attribute, float value);

		virtual void fadeFilterParameter(uint32 attribute, float to, double time, double startTime);

		virtual void oscillateFilterParameter(uint32 attribute, float from, float to, double time, double startTime);

	protected:
		/// Whether a parameter of the mask (bit i: parameter i) changed since its bit was cleared.
		[[nodiscard]] bool changed(const uint32 mask) const noexcept { return ((m_changed & mask) != 0); }

		void clearChanged(const uint32 mask) noexcept { m_changed &= ~mask; }

		void markAllChanged() noexcept { m_changed = ~0u; }

		std::vector<float> m_params;

	private:
		/// Bit i: parameter i changed since the bit was last cleared.
		uint32 m_changed = 0;

		std::vector<Fader> m_faders;

		std::vector<bool> m_oscillates;
	};

	class Filter
	{
	public:
		virtual ~Filter() = default;

		virtual int getParamCount() { return 1; }

		virtual const char* getParamName(uint32 index) { return (index == 0) ? "Wet" : nullptr; }

		virtual uint32 getParamType(uint32) { return 0; }

		virtual float getParamMax(uint32) { return 1.0f; }

		virtual float getParamMin(uint32) { return 0.0f; }

		/// A new instance for one voice; the engine owns it.
		virtual FilterInstance* createInstance() = 0;
	};
}
