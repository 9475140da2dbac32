// The mixer's ready-made sources: whole sounds in memory (Wav), streamed files (WavStream),
// buses that mix the voices started on them (Bus), and synthesized speech (Speech).
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/mixer/MixerCore.hpp"

namespace qrv::mixer
{
	/// A sound in memory, channel-planar.
	class Wav final : public AudioSource
	{
	public:
		~Wav() override;

		/// `count` floats, all of channel 0 first, then channel 1. The mixer always copies them
		/// into a buffer of its own; the two flags are accepted for the familiar signature.
		result loadRawWave(const float* data, uint32_t count, float sampleRate, uint32_t channels,
			bool copy = false, bool takeOwnership = false);

		[[nodiscard]] uint32_t getSampleCount() const { return mSampleCount; }

		AudioSourceInstance* createInstance() override;

		std::vector<float> mData;

		uint32_t mSampleCount = 0;
	};

	/// A sound file read while it plays: WAVE, MP3, Ogg Vorbis, FLAC (whatever the media layer reads).
	class WavStream final : public AudioSource
	{
	public:
		~WavStream() override;

		/// A file by its UTF-8 path.
		result load(const char* path);

		/// Bytes that outlive the stream (not copied, not owned).
		result loadMem(const unsigned char* data, uint32_t size, bool copy = false, bool takeOwnership = false);

		[[nodiscard]] uint32_t getSampleCount() const { return mSampleCount; }

		AudioSourceInstance* createInstance() override;

		std::string mPath;

		const unsigned char* mMemory = nullptr;

		uint32_t mMemorySize = 0;

		uint32_t mSampleCount = 0;
	};

	/// A source that plays, on the output or on another bus, everything started on it.
	class Bus : public AudioSource
	{
	public:
		Bus();

		~Bus() override;

		AudioSourceInstance* createInstance() override;

		/// Starts the source on this bus; 0 when the bus is not playing.
		handle play(AudioSource& source, float volume = -1.0f, float pan = 0.0f, bool paused = false);

		void setFilter(uint32_t slot, Filter* filter) override;

		void setVisualizationEnable(bool enable);

		/// The bus's last 256 samples; null while visualisation is off or the bus is not playing.
		[[nodiscard]] const float* getWave();

		/// 256 magnitude bins of the bus's last 512 samples.
		[[nodiscard]] const float* calcFFT();

		/// The handle of the bus's own voice (0 while it does not play).
		handle mChannelHandle = 0;

		bool mVisualization = false;

		std::vector<float> mHistory;

		float mWaveData[256] = {};

		float mFFTData[256] = {};
	};

	/// Text spoken by espeak-ng, synthesized into memory when the text is set.
	class Speech final : public AudioSource
	{
	public:
		~Speech() override;

		/// UTF-8 text; non-zero when nothing could be synthesized (no text, no voice).
		result setText(const char* text);

		/// Base pitch in hertz, speed and declination factors, waveform (kept for the record).
		result setParams(uint32_t baseFrequency = 1330, float baseSpeed = 10.0f, float baseDeclination = 0.5f, int baseWaveform = 0);

		AudioSourceInstance* createInstance() override;

		std::vector<float> mData;

		std::string mText;

		uint32_t mBaseFrequency = 1330;

		float mBaseSpeed = 10.0f;

		float mBaseDeclination = 0.5f;

		int mBaseWaveform = 0;

	private:
		result synthesize();
	};
}
