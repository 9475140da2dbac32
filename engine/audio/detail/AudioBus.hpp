// One of the four mixing buses: a mixer bus playing on the output, with eight filter slots it
// owns, and the pitch-shift filter that runs SoundTouch on the mixer's thread.
#pragma once
#include <memory>
#include "audio/AudioTypes.hpp"
#include "base/Duration.hpp"
#include "audio/mixer/MixerFilters.hpp"
#include "audio/mixer/MixerSources.hpp"

namespace qrv
{
	/// Pitch shift by whole semitones through two mono SoundTouch instances per bus. Without
	/// SoundTouch it passes the audio through.
	class CustomFilter final : public mixer::Filter
	{
	public:
		explicit CustomFilter(float pitch, const SoundTouchFunctions* functions) : pitch{ pitch }, m_functions{ functions } {}

		int getParamCount() override { return 2; }

		const char* getParamName(uint32_t index) override;

		uint32_t getParamType(uint32_t) override { return 0; }

		float getParamMax(uint32_t index) override { return (index == 1) ? 12.0f : 0.0f; }

		float getParamMin(uint32_t index) override { return (index == 1) ? -12.0f : 0.0f; }

		mixer::FilterInstance* createInstance() override;

		float pitch = 0.0f;

	private:
		const SoundTouchFunctions* m_functions;
	};

	class AudioBus final : public mixer::Bus
	{
	public:
		/// Starts the bus on the mixer's output.
		AudioBus(mixer::Engine& engine, const SoundTouchFunctions* soundTouch);

		~AudioBus() override;

		[[nodiscard]] uint32 play(mixer::AudioSource& source, double volume, double pan, bool paused);

		[[nodiscard]] double getVolume();

		void setVolume(double volume);

		void fadeVolume(double volume, const Duration& fade);

		void clearFilter(size_t slot);

		void setLowPassFilter(size_t slot, double cutoffFrequency, double resonance, double wet);

		void setHighPassFilter(size_t slot, double cutoffFrequency, double resonance, double wet);

		void setEchoFilter(size_t slot, double delay, double decay, double wet);

		void setReverbFilter(size_t slot, bool freeze, double roomSize, double damp, double width, double wet);

		void setPitchShiftFilter(size_t slot, double pitchShift);

		[[nodiscard]] uint32 busVoice() const noexcept { return m_busVoice; }

		[[nodiscard]] mixer::Filter* filterAt(size_t slot) const noexcept { return (slot < 8) ? m_filters[slot].get() : nullptr; }

	private:
		mixer::Engine& m_engine;

		uint32 m_busVoice = 0;

		std::unique_ptr<mixer::Filter> m_filters[8];

		const SoundTouchFunctions* m_soundTouch;

		void setBiquad(size_t slot, int type, double cutoffFrequency, double resonance, double wet);

		void attach(size_t slot, std::unique_ptr<mixer::Filter> filter);
	};
}
