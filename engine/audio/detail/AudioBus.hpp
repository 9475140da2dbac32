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
		/// A pitch shift of pitch semitones, run through the SoundTouch functions given (null: none).
		explicit CustomFilter(float pitch, const SoundTouchFunctions* functions) : pitch{ pitch }, m_functions{ functions } {}

		/// Two parameters: wet and pitch.
		int getParamCount() override { return 2; }

		/// The parameter's name.
		const char* getParamName(uint32_t index) override;

		/// Every parameter is a float.
		uint32_t getParamType(uint32_t) override { return 0; }

		/// Largest value of the parameter (12 semitones for the pitch).
		float getParamMax(uint32_t index) override { return (index == 1) ? 12.0f : 0.0f; }

		/// Smallest value of the parameter (-12 semitones for the pitch).
		float getParamMin(uint32_t index) override { return (index == 1) ? -12.0f : 0.0f; }

		/// A filter instance for one voice.
		mixer::FilterInstance* createInstance() override;

		float pitch = 0.0f; ///< The pitch shift in semitones.

	private:
		const SoundTouchFunctions* m_functions;
	};

	/// One of the four mixing buses, with eight filter slots it owns.
	class AudioBus final : public mixer::Bus
	{
	public:
		/// Starts the bus on the mixer's output.
		AudioBus(mixer::Engine& engine, const SoundTouchFunctions* soundTouch);

		/// Stops the bus and frees its filters.
		~AudioBus() override;

		/// Plays a source on this bus; returns the voice handle.
		[[nodiscard]] uint32 play(mixer::AudioSource& source, double volume, double pan, bool paused);

		/// The bus volume.
		[[nodiscard]] double getVolume();

		/// Sets the bus volume.
		void setVolume(double volume);

		/// Changes the bus volume to volume over fade.
		void fadeVolume(double volume, const Duration& fade);

		/// Removes the filter in the slot (0 to 7).
		void clearFilter(size_t slot);

		/// Puts a low-pass filter in the slot.
		void setLowPassFilter(size_t slot, double cutoffFrequency, double resonance, double wet);

		/// Puts a high-pass filter in the slot.
		void setHighPassFilter(size_t slot, double cutoffFrequency, double resonance, double wet);

		/// Puts an echo of delay seconds, decaying by decay, in the slot.
		void setEchoFilter(size_t slot, double delay, double decay, double wet);

		/// Puts a reverb in the slot.
		void setReverbFilter(size_t slot, bool freeze, double roomSize, double damp, double width, double wet);

		/// Puts a pitch shifter (by pitchShift semitones) in the slot.
		void setPitchShiftFilter(size_t slot, double pitchShift);

		/// The mixer voice the bus plays on.
		[[nodiscard]] uint32 busVoice() const noexcept { return m_busVoice; }

		/// The filter in the slot; null if the slot is empty or above 7.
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
