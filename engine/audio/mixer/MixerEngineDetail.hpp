// The state behind an Engine, shared by its calls (MixerEngine.cpp), its mixing loop
// (MixingLoop.cpp) and its buses (MixerSources.cpp). Everything here is guarded by `mutex`.
#pragma once
#include <memory>
#include <mutex>
#include <vector>
#include "audio/mixer/MixerDevice.hpp"
#include "audio/mixer/MixerEngine.hpp"
#include "audio/mixer/MixerVoice.hpp"

namespace qrv::mixer
{
	/// Output samples kept for the wave and spectrum taps.
	inline constexpr uint32 HistorySize = 512;

	/// The last 256 samples of a history and 256 magnitude bins of all of it.
	void Visualize(const std::vector<float>& history, float (&wave)[256], float (&fft)[256]);

	/// Appends the frames (channels averaged) to a history of HistorySize samples.
	void PushHistory(std::vector<float>& history, const float* left, const float* right, uint32 frames);

	class Engine::Detail
	{
	public:
		std::recursive_mutex mutex;
		MixerDevice device;
		uint32 flags = 0;
		uint32 channels = 2;
		bool initialised = false;

		VoiceTable voices;
		uint32 maxActive = 16;
		uint32 activeCount = 0;
		double time = 0.0;
		float globalVolume = 1.0f;
		Fader globalFader;
		bool visualization = false;
		std::vector<float> history;
		float waveData[256] = {};
		float fftData[256] = {};

		std::vector<std::weak_ptr<Engine>> companions;
		std::vector<float> companionOutput;

		// Output the device asked for that the last block did not fill.
		float pending[SampleGranularity * 2] = {};
		uint32 pendingFrames = 0;
		uint32 pendingOffset = 0;

		float scratch[SampleGranularity * MaxChannels] = {};

		// ---- The mixing loop (MixingLoop.cpp) ---------------------------------------------------

		/// Frames of interleaved stereo: this engine's own voices, then its companions added.
		void mix(float* interleaved, uint32 frames);

		/// Mixes every audible voice playing on `bus` (0: the output) into two planar runs.
		void mixInto(float* out, uint32 frames, uint32 stride, handle bus);

		/// The voice limit: buses first, then the loudest voices; the rest are inaudible and wait.
		void chooseAudible();

	private:
		[[nodiscard]] bool refill(Voice& v);

		bool produce(Voice& v, uint32 frames);

		void updateVoices(double now);

		void mixBlock(float* interleaved, uint32 frames);

		void mixOwn(float* interleaved, uint32 frames);
	};
}
