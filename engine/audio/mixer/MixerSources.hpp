// The mixer's ready-made sources: whole sounds in memory (Wav), streamed files (WavStream),
// buses that mix the voices started on them (Bus), and synthesized speech (Speech).
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "audio/mixer/MixerEngine.hpp"

namespace qrv::mixer
{
	/// A sound in memory, channel-planar.
	class Wav final : public AudioSource
	{
	public:
		~Wav() override;

		/// `count` floats, all of channel 0 first, then channel 1. The mixer always copies them
		/// into a buffer of its own; the two flags are accepted for the familiar signature.
		Result loadRawWave(const float* data, uint32 count, float sampleRate, uint32 channels,
			bool copy = false, bool takeOwnership = false);

		[[nodiscard]] uint32 getSampleCount() const { return m_sampleCount; }

		AudioSourceInstance* createInstance() override;

	private:
		std::vector<float> m_data;

		uint32 m_sampleCount = 0;
	};

	/// A sound file read while it plays: WAVE, MP3, Ogg Vorbis, FLAC (whatever the media layer reads).
	class WavStream final : public AudioSource
	{
	public:
		~WavStream() override;

		/// A file by its UTF-8 path.
		Result load(const char* path);

		/// Bytes that outlive the stream (not copied, not owned).
		Result loadMem(const unsigned char* data, uint32 size, bool copy = false, bool takeOwnership = false);

		[[nodiscard]] uint32 getSampleCount() const { return m_sampleCount; }

		AudioSourceInstance* createInstance() override;

	private:
		std::string m_path;

		const unsigned char* m_memory = nullptr;

		uint32 m_memorySize = 0;

		uint32 m_sampleCount = 0;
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

		void setFilter(uint32 slot, Filter* filter) override;

		void setVisualizationEnable(bool enable);

		/// The bus's last 256 samples; null while visualisation is off or the bus is not playing.
		[[nodiscard]] const float* getWave();

		/// 256 magnitude bins of the bus's last 512 samples.
		[[nodiscard]] const float* calcFFT();

		/// The handle of the bus's own voice (0 while it does not play).
		handle voiceHandle = 0;

		bool visualization = false;

		std::vector<float> history;

		float waveData[256] = {};

		float fftData[256] = {};
	};

	/// Text spoken by espeak-ng, synthesized into memory when the text is set.
	class Speech final : public AudioSource
	{
	public:
		~Speech() override;

		/// UTF-8 text; not OK when nothing could be synthesized (no text, no voice).
		Result setText(const char* text);

		/// Base pitch in hertz, speed and declination factors, waveform (kept for the record).
		Result setParams(uint32 baseFrequency = 1330, float baseSpeed = 10.0f, float baseDeclination = 0.5f, int baseWaveform = 0);

		AudioSourceInstance* createInstance() override;

	private:
		std::vector<float> m_data;

		std::string m_text;

		// Kept for the record: espeak-ng's own voice settings decide.
		uint32 m_baseFrequency = 1330;

		float m_baseSpeed = 10.0f;

		float m_baseDeclination = 0.5f;

		int m_baseWaveform = 0;

		Result synthesize();
	};
}
