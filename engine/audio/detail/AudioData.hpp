// The record behind one audio id: its mixer source, the main voice, the one-shot voices, and the
// volume, pan, speed and position that wait for the next start of the main voice.
#pragma once
#include <memory>
#include "audio/AudioTypes.hpp"
#include "audio/Wave.hpp"
#include "base/StringView.hpp"

namespace qrv
{
	namespace mixer
	{
		// Forward declarations are enough here because this header only holds a pointer and a
		// reference to them, so the mixer's own header stays out.
		class AudioSource;
		class Engine;
	}

	class IMorvaneAudio;

	class AudioData
	{
	public:
		// A tag that selects the constructor of the null record, which CAudio::init builds once
		// and gives to the handle table.
		struct Null {};

		// Whichever constructor is used, test isValid() afterwards: CAudio::add turns an invalid
		// record into id 0, and CAudio::init throws if the null record is invalid.
		AudioData(IMorvaneAudio& audio, mixer::Engine& engine, Wave&& wave, const Optional<AudioLoopTiming>& loop);

		AudioData(IMorvaneAudio& audio, mixer::Engine& engine, FilePathView path, Optional<uint64> loopBegin = none);

		AudioData(IMorvaneAudio& audio, mixer::Engine& engine, std::shared_ptr<IAudioFeed> feed, uint32 sampleRate);

		AudioData(IMorvaneAudio& audio, mixer::Engine& engine, Null);

		// The record made here by CAudio::playSpeech is kept outside the id table.
		AudioData(IMorvaneAudio& audio, mixer::Engine& engine, StringView text, const SpeechParameters& parameters);

		// Must be defined where mixer::AudioSource is complete, since the unique_ptr in m_source
		// needs the full type to delete it.
		~AudioData();

		// Deleting the copies also suppresses the implicit moves, so a record keeps one address
		// for life and changes hands only through its unique_ptr.
		AudioData(const AudioData&) = delete;

		AudioData& operator=(const AudioData&) = delete;

		[[nodiscard]] bool isValid() const noexcept { return m_valid; }
		[[nodiscard]] uint32 sampleRate() const noexcept { return m_sampleRate; }
		[[nodiscard]] size_t samples() const noexcept { return m_lengthSamples; }
		[[nodiscard]] bool isStreaming() const noexcept { return m_isStreaming; }
		[[nodiscard]] bool isLoop() const noexcept { return m_isLoop; }
		[[nodiscard]] AudioLoopTiming getLoopTiming() const noexcept { return m_loopTiming; }

		[[nodiscard]] bool isActive() const;
		[[nodiscard]] bool isPaused() const;
		[[nodiscard]] bool isPlaying() const;
		[[nodiscard]] uint32 loopCount() const;
		[[nodiscard]] double posSec() const;
		[[nodiscard]] int64 samplesPlayed() const;
		[[nodiscard]] double getVolume() const;
		[[nodiscard]] double getPan() const;
		[[nodiscard]] double getSpeed() const;
		[[nodiscard]] const float* getChannelSamples(size_t channel) const;

		void play(MixBus bus);
		void playWithFade(MixBus bus, const Duration& fade);
		void pause();
		void pauseWithFade(const Duration& fade);
		void stop();
		void stopWithFade(const Duration& fade);
		void seekTime(double seconds);
		void setLoop(bool loop);
		void setLoopPoint(const Duration& seconds);
		void setVolume(double volume);
		void setPan(double pan);
		uint32 setSpeed(double speed);
		void fadeVolume(double volume, const Duration& fade);
		void fadePan(double pan, const Duration& fade);
		void fadeSpeed(double speed, const Duration& fade);

		void playOneShot(MixBus bus, double volume, double pan, double speed);
		void pauseAllShots();
		void pauseAllShotsWithFade(const Duration& fade);
		void resumeAllShots();
		void resumeAllShotsWithFade(const Duration& fade);
		void stopAllShots();
		void stopAllShotsWithFade(const Duration& fade);

		/// A paused voice on the mixer's output; not remembered.
		[[nodiscard]] uint32 createPausedVoice();

		// The record keeps ownership; the pointer must not be deleted or used after the record is
		// gone.
		[[nodiscard]] mixer::AudioSource* source() const noexcept { return m_source.get(); }

	private:
		// Both references must outlive the record, which is why CAudio destroys its records before
		// the mixer engine.
		IMorvaneAudio& m_audio;
		mixer::Engine& m_engine;
		std::unique_ptr<mixer::AudioSource> m_source;
		Wave m_wave;
		uint32 m_sampleRate = 0;
		size_t m_lengthSamples = 0;
		AudioLoopTiming m_loopTiming;
		bool m_isStreaming = false;
		bool m_isLoop = false;
		uint32 m_voice = 0;
		MixBus m_busIndex = MixBus::MixBus0;
		// The defaults are neutral: start at 0 seconds, volume 1.0, pan 0.0 and speed 1.0.
		double m_pendingPosSec = 0.0;
		double m_pendingVolume = 1.0;
		double m_pendingPan = 0.0;
		double m_pendingSpeed = 1.0;
		Array<uint32> m_shots;
		// Starts false, so a record counts as unusable until construction has set it.
		bool m_valid = false;

		[[nodiscard]] bool isLive() const;
		void buildFromWave(Wave&& wave, const Optional<AudioLoopTiming>& loop);
		void startMain(MixBus bus, bool paused, bool fadeIn, const Duration& fade);
		void resetPending() noexcept;
		void pruneShots();
	};
}
