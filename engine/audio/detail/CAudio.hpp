/*
 * Declares the concrete audio component, which owns the mixer engine and everything that plays
 * through it. Sounds are kept in a handle table and addressed by id, while the four buses and the
 * current speech have members of their own. Callers create the object, call init once, and only
 * then use the rest, since nearly every operation ends in the engine that init makes. The
 * SoundTouch table is optional and is reached through a flag that says whether it was filled.
 */
#pragma once
#include <memory>
#include "audio/detail/AudioBus.hpp"
#include "audio/detail/AudioData.hpp"
#include "audio/detail/IMorvaneAudio.hpp"
#include "kernel/detail/AssetHandleTable.hpp"

namespace qrv
{
	class CAudio final : public IMorvaneAudio
	{
	public:
		// Leaves the engine pointer null and starts nothing; failures can thus be reported by
		// init.
		CAudio();

		~CAudio() override;

		void init() override;

		[[nodiscard]] size_t getAudioCount() const override { return m_audios.size(); }

		// These five return 0 when no valid record could be made. As 0 is also the id of the null
		// sound, a failed result can still be passed to the other calls.
		AudioID createWithLoopRange(Wave&& wave, const Duration& loopBegin, const Duration& loopEnd) override;
		AudioID create(Wave&& wave, const Optional<AudioLoopTiming>& loop) override;
		AudioID createStreaming(FilePathView path) override;
		AudioID createStreamingLoop(FilePathView path, uint64 loopBegin) override;
		AudioID createDynamic(std::shared_ptr<IAudioFeed> feed, uint32 sampleRate) override;
		void release(AudioID id) override;

		// The queries by id are not const because they go through with, which hands out a
		// modifiable record.
		bool isStreaming(AudioID id) override;
		uint32 sampleRate(AudioID id) override;
		size_t samples(AudioID id) override;
		int64 samplesPlayed(AudioID id) override;
		bool isActive(AudioID id) override;
		bool isPlaying(AudioID id) override;
		bool isPaused(AudioID id) override;
		bool isLoop(AudioID id) override;
		AudioLoopTiming getLoopTiming(AudioID id) override;
		void setLoop(AudioID id, bool loop) override;
		void setLoopPoint(AudioID id, const Duration& loopBegin) override;
		void playWithFade(AudioID id, MixBus bus, const Duration& fade) override;
		void play(AudioID id, MixBus bus) override;
		void pauseWithFade(AudioID id, const Duration& fade) override;
		void pause(AudioID id) override;
		void stopWithFade(AudioID id, const Duration& fade) override;
		void stop(AudioID id) override;
		// Clears `voices` before filling it, so earlier contents are lost.
		uint32 createPausedVoiceGroup(const Array<AudioID>& ids, Array<uint32>& voices) override;
		void playOneShot(AudioID id, MixBus bus, double volume, double pan, double speed) override;
		void pauseAllShotsWithFade(AudioID id, const Duration& fade) override;
		void pauseAllShots(AudioID id) override;
		void resumeAllShotsWithFade(AudioID id, const Duration& fade) override;
		void resumeAllShots(AudioID id) override;
		void stopAllShotsWithFade(AudioID id, const Duration& fade) override;
		void stopAllShots(AudioID id) override;
		double posSec(AudioID id) override;
		void seekTime(AudioID id, double seconds) override;
		uint32 loopCount(AudioID id) override;
		double getVolume(AudioID id) override;
		void setVolume(AudioID id, double volume) override;
		void fadeVolume(AudioID id, double volume, const Duration& fade) override;
		double getPan(AudioID id) override;
		void setPan(AudioID id, double pan) override;
		void fadePan(AudioID id, double pan, const Duration& fade) override;
		double getSpeed(AudioID id) override;
		uint32 setSpeed(AudioID id, double speed) override;
		void fadeSpeed(AudioID id, double speed, const Duration& fade) override;
		const float* getChannelSamples(AudioID id, size_t channel) override;

		size_t getActiveVoiceCount() const override;
		void pauseAll() override;
		void resumeAll() override;
		double getGlobalVolume() const override;
		void setGlobalVolume(double volume) override;
		void fadeGlobalVolume(double volume, const Duration& fade) override;
		void getSamples(Array<float>& samples) const override;
		void getFFT(FFTResult& result) const override;
		void busGetSamples(MixBus bus, Array<float>& samples) override;
		void busGetFFT(MixBus bus, FFTResult& result) override;
		double busGetVolume(MixBus bus) override;
		void busSetVolume(MixBus bus, double volume) override;
		void busFadeVolume(MixBus bus, double volume, const Duration& fade) override;
		void busClearFilter(MixBus bus, size_t filterIndex) override;
		void busSetLowPassFilter(MixBus bus, size_t filterIndex, double cutoffFrequency, double resonance, double wet) override;
		void busSetHighPassFilter(MixBus bus, size_t filterIndex, double cutoffFrequency, double resonance, double wet) override;
		void busSetEchoFilter(MixBus bus, size_t filterIndex, double delay, double decay, double wet) override;
		void busSetReverbFilter(MixBus bus, size_t filterIndex, bool freeze, double roomSize, double damp, double width, double wet) override;
		void busSetPitchShiftFilter(MixBus bus, size_t filterIndex, double pitchShift) override;
		// May create the bus, unlike busGetVolume and the other bus queries.
		AudioBus& getBus(MixBus bus) override;
		// Dereferences the engine without a test, so it must not be called before init has
		// succeeded.
		mixer::Engine& getMixerEngine() override { return *m_engine; }
		// Null when the library could not be opened; callers must test for that. The table belongs
		// to this object.
		const SoundTouchFunctions* getSoundTouchFunctions() const override;
		bool supportsPitchShift() const override { return m_soundTouchAvailable; }
		// Replaces any earlier speech, even one that is still playing.
		uint32 playSpeech(StringView text, const SpeechParameters& parameters) override;
		bool isSpeechPlaying() const override;
		void pauseSpeech() override;
		void resumeSpeech() override;
		void stopSpeech() override;

	private:
		// Declared first so that it is destroyed last among the members; records and buses hold
		// references to it. The destructor follows the same order explicitly.
		std::unique_ptr<mixer::Engine> m_engine;
		// One slot for each index from 0 to 3, null until getBus first needs it.
		std::unique_ptr<AudioBus> m_buses[4];
		// Owns the records. init installs the null record, and add is the only way the create
		// calls store others.
		AssetHandleTable<AudioData> m_audios{ U"Audio" };
		bool m_soundTouchAvailable = false;
		// Meaningful only while m_soundTouchAvailable is true.
		SoundTouchFunctions m_soundTouchFunctions;
		// Has no id, so release and the calls by id cannot reach it, and getAudioCount does not
		// include it.
		std::unique_ptr<AudioData> m_speech;

		AudioID add(std::unique_ptr<AudioData>&& data);

		// Defined in the source file, so it can only be used from there.
		template <class Result, class Function>
		Result with(AudioID id, Result fallback, Function&& function);
	};
}
