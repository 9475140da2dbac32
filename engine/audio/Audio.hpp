// Audio: the public handle of one playable sound. Copies share one id; when the last handle goes,
// the sound's record is freed. A sound that cannot be decoded or streamed is the null sound (id 0),
// so a failed Audio still plays something.
#pragma once
#include <memory>
#include "audio/AudioTypes.hpp"
#include "audio/Wave.hpp"

namespace qrv
{
	class Audio
	{
	public:
		using IDType = uint64;

		/// The null sound.
		Audio();

		explicit Audio(Wave&& wave, const Optional<AudioLoopTiming>& loop = none);

		explicit Audio(const Wave& wave);

		Audio(const Wave& wave, const Optional<AudioLoopTiming>& loop);

		Audio(const Wave& wave, bool loop);

		Audio(AudioFileStreaming, FilePathView path);

		Audio(AudioFileStreaming, FilePathView path, bool loop);

		Audio(AudioFileStreaming, FilePathView path, uint64 loopBegin);

		/// The whole file decoded.
		explicit Audio(FilePathView path);

		Audio(FilePathView path, const Optional<AudioLoopTiming>& loop);

		Audio(FilePathView path, bool loop);

		/// One note rendered through the engine's General MIDI SoundFont (Wave's note constructor).
		Audio(GMInstrument instrument, uint8 key, const Duration& noteOn, const Duration& noteOff, double velocity = 1.0, uint32 sampleRate = Wave::DefaultSampleRate);

		/// The same with a release of 1.0 second.
		Audio(GMInstrument instrument, uint8 key, const Duration& noteOn, double velocity = 1.0, uint32 sampleRate = Wave::DefaultSampleRate);

		virtual ~Audio();

		Audio(const Audio&) = default;

		Audio& operator=(const Audio&) = default;

		Audio(Audio&&) noexcept = default;

		Audio& operator=(Audio&&) noexcept = default;

		void swap(Audio& other) noexcept { m_handle.swap(other.m_handle); }

		[[nodiscard]] IDType id() const noexcept;

		[[nodiscard]] bool isEmpty() const noexcept { return (id() == 0); }

		[[nodiscard]] bool isStreaming() const;
		[[nodiscard]] uint32 sampleRate() const;
		[[nodiscard]] size_t samples() const;
		[[nodiscard]] int64 samplesPlayed() const;
		[[nodiscard]] bool isActive() const;
		[[nodiscard]] bool isPlaying() const;
		[[nodiscard]] bool isPaused() const;
		[[nodiscard]] bool isLoop() const;
		[[nodiscard]] uint32 loopCount() const;
		[[nodiscard]] double posSec() const;
		[[nodiscard]] int64 posSample() const;
		[[nodiscard]] double lengthSec() const;
		[[nodiscard]] AudioLoopTiming getLoopTiming() const;

		const Audio& setLoop(bool loop) const;
		const Audio& setLoopPoint(uint64 sample) const;
		const Audio& setLoopPoint(const Duration& time) const;

		void play(MixBus bus = MixBus::MixBus0) const;
		void play(const Duration& fade, MixBus bus = MixBus::MixBus0) const;
		void play(MixBus bus, const Duration& fade) const;
		void pause() const;
		void pause(const Duration& fade) const;
		void stop() const;
		void stop(const Duration& fade) const;

		void playOneShot(double volume = 1.0, double pan = 0.0, double speed = 1.0, MixBus bus = MixBus::MixBus0) const;
		void playOneShot(MixBus bus, double volume = 1.0, double pan = 0.0, double speed = 1.0) const;
		void pauseAllShots() const;
		void pauseAllShots(const Duration& fade) const;
		void resumeAllShots() const;
		void resumeAllShots(const Duration& fade) const;
		void stopAllShots() const;
		void stopAllShots(const Duration& fade) const;

		void seekSamples(size_t sample) const;
		void seekTime(double seconds) const;
		void seekTime(const Duration& time) const;

		[[nodiscard]] double getVolume() const;
		const Audio& setVolume(double volume) const;
		const Audio& fadeVolume(double volume, const Duration& fade) const;
		[[nodiscard]] double getPan() const;
		/// The pan is clamped to [-1, 1].
		const Audio& setPan(double pan) const;
		const Audio& fadePan(double pan, const Duration& fade) const;
		[[nodiscard]] double getSpeed() const;
		const Audio& setSpeed(double speed) const;
		const Audio& fadeSpeed(double speed, const Duration& fade) const;
		/// Speed 2^(n / 12).
		const Audio& setSpeedBySemitone(int32 n) const;
		const Audio& fadeSpeedBySemitone(int32 n, const Duration& fade) const;

		[[nodiscard]] const float* getSamples(size_t channel) const;

		struct IDWrapper;

	private:
		std::shared_ptr<IDWrapper> m_handle;

		explicit Audio(IDType id, bool reportCreated);
	};

	/// Functions over every audio the engine plays.
	namespace GlobalAudio
	{
		[[nodiscard]] size_t GetActiveVoiceCount();
		void PauseAll();
		void ResumeAll();
		[[nodiscard]] double GetVolume();
		void SetVolume(double volume);
		void FadeVolume(double volume, const Duration& fade);
		[[nodiscard]] Array<float> GetSamples();
		[[nodiscard]] Array<float> BusGetSamples(MixBus bus);
		[[nodiscard]] double BusGetVolume(MixBus bus);
		void BusSetVolume(MixBus bus, double volume);
		void BusFadeVolume(MixBus bus, double volume, const Duration& fade);
		void BusClearFilter(MixBus bus, size_t filterIndex);
		void BusSetLowPassFilter(MixBus bus, size_t filterIndex, double cutoffFrequency, double resonance, double wet = 1.0);
		void BusSetHighPassFilter(MixBus bus, size_t filterIndex, double cutoffFrequency, double resonance, double wet = 1.0);
		void BusSetEchoFilter(MixBus bus, size_t filterIndex, double delay, double decay, double wet = 1.0);
		void BusSetReverbFilter(MixBus bus, size_t filterIndex, bool freeze, double roomSize, double damp, double width, double wet = 1.0);
		void BusSetPitchShiftFilter(MixBus bus, size_t filterIndex, double pitchShift);
		[[nodiscard]] bool SupportsPitchShift();
	}
}
