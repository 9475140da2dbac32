// IMorvaneAudio: the audio component (slot Audio). It owns the mixer, every playable audio as a
// record under a 64-bit id (0 is the built-in null sound, which always exists), the four buses and
// the optional SoundTouch library. Create operations never throw: a failure gives id 0.
#pragma once
#include <memory>
#include "audio/AudioTypes.hpp"
#include "audio/Wave.hpp"
#include "base/StringView.hpp"
#include "kernel/EngineInstance.hpp"

namespace qrv
{
	namespace mixer
	{
		class Engine;
	}

	class AudioBus;

	class IMorvaneAudio : public IMorvaneComponent
	{
	public:
		using AudioID = uint64;

		[[nodiscard]] static std::unique_ptr<IMorvaneAudio> Create();

		virtual ~IMorvaneAudio() = default;

		/// Throws EngineError when the mixer or the null sound cannot be made.
		virtual void init() = 0;

		[[nodiscard]] virtual size_t getAudioCount() const = 0;

		[[nodiscard]] virtual AudioID createWithLoopRange(Wave&& wave, const Duration& loopBegin, const Duration& loopEnd) = 0;

		[[nodiscard]] virtual AudioID create(Wave&& wave, const Optional<AudioLoopTiming>& loop) = 0;

		[[nodiscard]] virtual AudioID createStreaming(FilePathView path) = 0;

		[[nodiscard]] virtual AudioID createStreamingLoop(FilePathView path, uint64 loopBegin) = 0;

		[[nodiscard]] virtual AudioID createDynamic(std::shared_ptr<IAudioFeed> feed, uint32 sampleRate) = 0;

		virtual void release(AudioID id) = 0;

		[[nodiscard]] virtual bool isStreaming(AudioID id) = 0;
		[[nodiscard]] virtual uint32 sampleRate(AudioID id) = 0;
		[[nodiscard]] virtual size_t samples(AudioID id) = 0;
		[[nodiscard]] virtual int64 samplesPlayed(AudioID id) = 0;
		[[nodiscard]] virtual bool isActive(AudioID id) = 0;
		[[nodiscard]] virtual bool isPlaying(AudioID id) = 0;
		[[nodiscard]] virtual bool isPaused(AudioID id) = 0;
		[[nodiscard]] virtual bool isLoop(AudioID id) = 0;
		[[nodiscard]] virtual AudioLoopTiming getLoopTiming(AudioID id) = 0;
		virtual void setLoop(AudioID id, bool loop) = 0;
		virtual void setLoopPoint(AudioID id, const Duration& loopBegin) = 0;

		virtual void playWithFade(AudioID id, MixBus bus, const Duration& fade) = 0;
		virtual void play(AudioID id, MixBus bus) = 0;
		virtual void pauseWithFade(AudioID id, const Duration& fade) = 0;
		virtual void pause(AudioID id) = 0;
		virtual void stopWithFade(AudioID id, const Duration& fade) = 0;
		virtual void stop(AudioID id) = 0;

		/// Paused voices of the audios on the mixer's output, in one group; their handles in `voices`.
		[[nodiscard]] virtual uint32 createPausedVoiceGroup(const Array<AudioID>& ids, Array<uint32>& voices) = 0;

		virtual void playOneShot(AudioID id, MixBus bus, double volume, double pan, double speed) = 0;
		virtual void pauseAllShotsWithFade(AudioID id, const Duration& fade) = 0;
		virtual void pauseAllShots(AudioID id) = 0;
		virtual void resumeAllShotsWithFade(AudioID id, const Duration& fade) = 0;
		virtual void resumeAllShots(AudioID id) = 0;
		virtual void stopAllShotsWithFade(AudioID id, const Duration& fade) = 0;
		virtual void stopAllShots(AudioID id) = 0;

		[[nodiscard]] virtual double posSec(AudioID id) = 0;
		virtual void seekTime(AudioID id, double seconds) = 0;
		[[nodiscard]] virtual uint32 loopCount(AudioID id) = 0;
		[[nodiscard]] virtual double getVolume(AudioID id) = 0;
		virtual void setVolume(AudioID id, double volume) = 0;
		virtual void fadeVolume(AudioID id, double volume, const Duration& fade) = 0;
		[[nodiscard]] virtual double getPan(AudioID id) = 0;
		virtual void setPan(AudioID id, double pan) = 0;
		virtual void fadePan(AudioID id, double pan, const Duration& fade) = 0;
		[[nodiscard]] virtual double getSpeed(AudioID id) = 0;
		virtual uint32 setSpeed(AudioID id, double speed) = 0;
		virtual void fadeSpeed(AudioID id, double speed, const Duration& fade) = 0;

		/// Null for a streaming audio; channel 0 the left block, any other the right block.
		[[nodiscard]] virtual const float* getChannelSamples(AudioID id, size_t channel) = 0;

		[[nodiscard]] virtual size_t getActiveVoiceCount() const = 0;
		virtual void pauseAll() = 0;
		virtual void resumeAll() = 0;
		[[nodiscard]] virtual double getGlobalVolume() const = 0;
		virtual void setGlobalVolume(double volume) = 0;
		virtual void fadeGlobalVolume(double volume, const Duration& fade) = 0;
		virtual void getSamples(Array<float>& samples) const = 0;
		virtual void getFFT(FFTResult& result) const = 0;
		virtual void busGetSamples(MixBus bus, Array<float>& samples) = 0;
		virtual void busGetFFT(MixBus bus, FFTResult& result) = 0;
		[[nodiscard]] virtual double busGetVolume(MixBus bus) = 0;
		virtual void busSetVolume(MixBus bus, double volume) = 0;
		virtual void busFadeVolume(MixBus bus, double volume, const Duration& fade) = 0;
		virtual void busClearFilter(MixBus bus, size_t filterIndex) = 0;
		virtual void busSetLowPassFilter(MixBus bus, size_t filterIndex, double cutoffFrequency, double resonance, double wet) = 0;
		virtual void busSetHighPassFilter(MixBus bus, size_t filterIndex, double cutoffFrequency, double resonance, double wet) = 0;
		virtual void busSetEchoFilter(MixBus bus, size_t filterIndex, double delay, double decay, double wet) = 0;
		virtual void busSetReverbFilter(MixBus bus, size_t filterIndex, bool freeze, double roomSize, double damp, double width, double wet) = 0;
		virtual void busSetPitchShiftFilter(MixBus bus, size_t filterIndex, double pitchShift) = 0;

		/// Created and started on first use.
		[[nodiscard]] virtual AudioBus& getBus(MixBus bus) = 0;
		[[nodiscard]] virtual mixer::Engine& getMixerEngine() = 0;
		[[nodiscard]] virtual const SoundTouchFunctions* getSoundTouchFunctions() const = 0;
		[[nodiscard]] virtual bool supportsPitchShift() const = 0;

		/// The mixer's result of setting the speed; non-zero, and nothing played, when the text
		/// could not be synthesized.
		virtual uint32 playSpeech(StringView text, const SpeechParameters& parameters) = 0;
		[[nodiscard]] virtual bool isSpeechPlaying() const = 0;
		virtual void pauseSpeech() = 0;
		virtual void resumeSpeech() = 0;
		virtual void stopSpeech() = 0;
	};
}
