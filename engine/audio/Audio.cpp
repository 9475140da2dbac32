/*
 * Turns calls on a sound handle into calls on the engine's audio component, which keeps the
 * playing state and knows each sound by a numeric id. The constructors have the component create a
 * sound and wrap the returned id in a shared holder, whose destruction gives the id back. Methods
 * look up the component afresh on each call and pass the id along, converting samples to seconds
 * or clamping values on the way where needed. Play, stop and one-shot calls are first shown to an
 * optional observer. The functions for the whole mix and its buses go to the same component
 * without an id.
 */
#include "audio/Audio.hpp"
#include <algorithm>
#include <atomic>
#include <cmath>
#include "audio/detail/IMorvaneAudio.hpp"
#include "audio/detail/AudioHandleObserver.hpp"
#include "kernel/EngineInstance.hpp"
#include "kernel/detail/IMorvaneAssetMonitor.hpp"
#include "core/troubleshooting/Troubleshooting.hpp"

namespace qrv
{
	namespace
	{
		// Dereferences the component without a check, so it may be called only while the engine
		// runs. That is why the creating constructors call RequireEngine first.
		[[nodiscard]] IMorvaneAudio& Component()
		{
			return *MORVANE_ENGINE(Audio);
		}

		// One slot shared by all handles; null means nobody listens. Constant initialisation makes
		// it valid even for code that runs during static initialisation.
		constinit std::atomic<detail::AudioHandleObserver> g_observer{ nullptr };

		// Runs the observer on the calling thread. Since this is noexcept, an exception leaving
		// the observer would end the program.
		void Observe(const detail::AudioHandleCall call, const Audio& audio) noexcept
		{
			// Loaded once into a local, so the null check and the call use the same pointer even
			// if another thread replaces it in between.
			if (const detail::AudioHandleObserver observer = g_observer.load(std::memory_order_relaxed)) [[unlikely]]
			{
				observer(call, audio);
			}
		}

		// The pair 0, 0 stands for the whole sound, so callers with only a flag need not know its
		// length; false gives none, meaning no loop.
		[[nodiscard]] Optional<AudioLoopTiming> WholeLoop(const bool loop)
		{
			return loop ? Optional<AudioLoopTiming>{ AudioLoopTiming{ 0, 0 } } : none;
		}
	}

	// Owner of one id. Handles share it through a shared_ptr, so the release runs once, when the
	// last of them goes.
	struct Audio::IDWrapper
	{
		IDType id = 0;

		explicit IDWrapper(const IDType i) : id{ i } {}

		~IDWrapper()
		{
			// A handle, for example one in a global variable, can outlive the engine; then there
			// is no component left to ask and the release is skipped.
			if (EngineInstance::IsActive())
			{
				if (IMorvaneAudio* audio = MORVANE_ENGINE(Audio))
				{
					audio->release(id);
				}
			}
		}
	};

	// The constructors that obtain an id from the component end up here. The id must be fresh:
	// wrapping one id in two holders would release it twice.
	Audio::Audio(const IDType id, const bool reportCreated)
	{
		if (reportCreated)
		{
			// Reported whatever the id is, so a sound that came back as id 0 counts as created
			// too.
			MORVANE_ENGINE(AssetMonitor)->onAssetCreated();
		}

		m_handle = std::make_shared<IDWrapper>(id);
	}

	// Wraps id 0 directly instead of delegating, so the asset monitor hears nothing of a null
	// sound made this way.
	Audio::Audio()
	{
		detail::RequireEngine(U"Audio");
		m_handle = std::make_shared<IDWrapper>(0);
	}

	// The comma operator fixes the order: RequireEngine runs before Component() is dereferenced,
	// then the new id goes to the private constructor. The other creating constructors use the
	// same form.
	Audio::Audio(Wave&& wave, const Optional<AudioLoopTiming>& loop)
		: Audio((detail::RequireEngine(U"Audio"), Component().create(std::move(wave), loop)), true) {}

	// Copies the wave and hands the temporary to the moving constructor, leaving the caller's
	// samples untouched.
	Audio::Audio(const Wave& wave)
		: Audio(Wave{ wave }, none) {}

	Audio::Audio(const Wave& wave, const Optional<AudioLoopTiming>& loop)
		: Audio(Wave{ wave }, loop) {}

	Audio::Audio(const Wave& wave, const bool loop)
		: Audio(Wave{ wave }, WholeLoop(loop)) {}

	Audio::Audio(AudioFileStreaming, const FilePathView path)
		: Audio((detail::RequireEngine(U"Audio"), Component().createStreaming(path)), true) {}

	// Looping over the whole file is a streaming loop that begins at sample 0.
	Audio::Audio(AudioFileStreaming, const FilePathView path, const bool loop)
		: Audio((detail::RequireEngine(U"Audio"), loop ? Component().createStreamingLoop(path, 0) : Component().createStreaming(path)), true) {}

	Audio::Audio(AudioFileStreaming, const FilePathView path, const uint64 loopBegin)
		: Audio((detail::RequireEngine(U"Audio"), Component().createStreamingLoop(path, loopBegin)), true) {}

	// The empty Optional is spelled out with its type to select the loop-timing overload rather
	// than the bool one.
	Audio::Audio(const FilePathView path)
		: Audio(path, Optional<AudioLoopTiming>{}) {}

	// The engine check also comes before the file is decoded, so no decoding is done when the
	// check fails.
	Audio::Audio(const FilePathView path, const Optional<AudioLoopTiming>& loop)
		: Audio((detail::RequireEngine(U"Audio"), Component().create(Wave{ path, AudioFormat::Unspecified }, loop)), true) {}

	Audio::Audio(const FilePathView path, const bool loop)
		: Audio(path, WholeLoop(loop)) {}

	Audio::Audio(const GMInstrument instrument, const uint8 key, const Duration& noteOn, const Duration& noteOff, const double velocity, const uint32 sampleRate)
		: Audio((detail::RequireEngine(U"Audio"), Component().create(Wave{ instrument, key, noteOn, noteOff, velocity, sampleRate }, none)), true) {}

	Audio::Audio(const GMInstrument instrument, const uint8 key, const Duration& noteOn, const double velocity, const uint32 sampleRate)
		: Audio(instrument, key, noteOn, Duration{ 1.0 }, velocity, sampleRate) {}

	Audio::~Audio() = default;

	Audio::IDType Audio::id() const noexcept
	{
		// A moved-from handle has no holder; it answers 0 and so behaves as the null sound.
		return m_handle ? m_handle->id : 0;
	}

	bool Audio::isStreaming() const { return Component().isStreaming(id()); }
	uint32 Audio::sampleRate() const { return Component().sampleRate(id()); }
	size_t Audio::samples() const { return Component().samples(id()); }
	int64 Audio::samplesPlayed() const { return Component().samplesPlayed(id()); }
	bool Audio::isActive() const { return Component().isActive(id()); }
	bool Audio::isPlaying() const { return Component().isPlaying(id()); }
	bool Audio::isPaused() const { return Component().isPaused(id()); }
	bool Audio::isLoop() const { return Component().isLoop(id()); }
	uint32 Audio::loopCount() const { return Component().loopCount(id()); }
	double Audio::posSec() const { return Component().posSec(id()); }
	// Derived from the position in seconds and truncated: 1.5 s at 44100 Hz gives 66150.
	int64 Audio::posSample() const { return static_cast<int64>(sampleRate() * posSec()); }
	AudioLoopTiming Audio::getLoopTiming() const { return Component().getLoopTiming(id()); }

	double Audio::lengthSec() const
	{
		// A rate of 0 gives length 0 instead of a division by zero; otherwise 88200 samples at
		// 44100 Hz give 2.0 s.
		const uint32 rate = sampleRate();
		return (rate == 0) ? 0.0 : (static_cast<double>(samples()) / rate);
	}

	// Const, like the other setters, because the handle itself does not change: the setting
	// belongs to the id, so copies of the handle see it too.
	const Audio& Audio::setLoop(const bool loop) const
	{
		Component().setLoop(id(), loop);
		return *this;
	}

	const Audio& Audio::setLoopPoint(const uint64 sample) const
	{
		// The component takes the loop point as time: sample 22050 at 44100 Hz becomes 0.5 s. The
		// cast keeps the fraction.
		Component().setLoopPoint(id(), Duration{ static_cast<double>(sample) / sampleRate() });
		return *this;
	}

	const Audio& Audio::setLoopPoint(const Duration& time) const
	{
		// A negative time becomes 0, the start of the sound.
		Component().setLoopPoint(id(), Duration{ std::max(0.0, time.count()) });
		return *this;
	}

	void Audio::play(const MixBus bus) const
	{
		// The observer is told before the component acts, so it sees the sound as it was before
		// the call. Pausing is not reported.
		Observe(detail::AudioHandleCall::Play, *this);
		Component().play(id(), bus);
	}

	void Audio::play(const Duration& fade, const MixBus bus) const
	{
		Observe(detail::AudioHandleCall::Play, *this);
		Component().playWithFade(id(), bus, fade);
	}

	// Same as the overload above with the arguments swapped; both must keep reporting Play.
	void Audio::play(const MixBus bus, const Duration& fade) const
	{
		Observe(detail::AudioHandleCall::Play, *this);
		Component().playWithFade(id(), bus, fade);
	}

	void Audio::pause() const { Component().pause(id()); }
	void Audio::pause(const Duration& fade) const { Component().pauseWithFade(id(), fade); }

	void Audio::stop() const
	{
		Observe(detail::AudioHandleCall::Stop, *this);
		Component().stop(id());
	}

	void Audio::stop(const Duration& fade) const
	{
		Observe(detail::AudioHandleCall::Stop, *this);
		Component().stopWithFade(id(), fade);
	}

	void Audio::playOneShot(const double volume, const double pan, const double speed, const MixBus bus) const
	{
		Observe(detail::AudioHandleCall::PlayOneShot, *this);
		// The component takes the bus before the volume, pan and speed, whichever overload was
		// called.
		Component().playOneShot(id(), bus, volume, pan, speed);
	}

	void Audio::playOneShot(const MixBus bus, const double volume, const double pan, const double speed) const
	{
		Observe(detail::AudioHandleCall::PlayOneShot, *this);
		Component().playOneShot(id(), bus, volume, pan, speed);
	}

	void Audio::pauseAllShots() const { Component().pauseAllShots(id()); }
	void Audio::pauseAllShots(const Duration& fade) const { Component().pauseAllShotsWithFade(id(), fade); }
	void Audio::resumeAllShots() const { Component().resumeAllShots(id()); }
	void Audio::resumeAllShots(const Duration& fade) const { Component().resumeAllShotsWithFade(id(), fade); }
	void Audio::stopAllShots() const { Component().stopAllShots(id()); }
	void Audio::stopAllShots(const Duration& fade) const { Component().stopAllShotsWithFade(id(), fade); }

	void Audio::seekSamples(const size_t sample) const
	{
		// Seeking works in seconds, so the sample is converted first: 11025 at 44100 Hz is 0.25 s.
		Component().seekTime(id(), static_cast<double>(sample) / sampleRate());
	}

	void Audio::seekTime(const double seconds) const { Component().seekTime(id(), std::max(0.0, seconds)); }
	// Goes through the overload above to share its clamp of negative times to 0.
	void Audio::seekTime(const Duration& time) const { seekTime(time.count()); }

	double Audio::getVolume() const { return Component().getVolume(id()); }

	const Audio& Audio::setVolume(const double volume) const
	{
		Component().setVolume(id(), volume);
		return *this;
	}

	const Audio& Audio::fadeVolume(const double volume, const Duration& fade) const
	{
		Component().fadeVolume(id(), volume, fade);
		return *this;
	}

	double Audio::getPan() const { return Component().getPan(id()); }

	const Audio& Audio::setPan(const double pan) const
	{
		Component().setPan(id(), std::clamp(pan, -1.0, 1.0));
		return *this;
	}

	const Audio& Audio::fadePan(const double pan, const Duration& fade) const
	{
		// The target is clamped before the fade starts, so a pan of 1.5 fades to 1.0 over the full
		// time.
		Component().fadePan(id(), std::clamp(pan, -1.0, 1.0), fade);
		return *this;
	}

	double Audio::getSpeed() const { return Component().getSpeed(id()); }

	const Audio& Audio::setSpeed(const double speed) const
	{
		Component().setSpeed(id(), speed);
		return *this;
	}

	const Audio& Audio::fadeSpeed(const double speed, const Duration& fade) const
	{
		Component().fadeSpeed(id(), speed, fade);
		return *this;
	}

	const Audio& Audio::setSpeedBySemitone(const int32 n) const
	{
		// Twelve semitones double the speed and -12 halve it. Dividing by 12.0 matters: with
		// integers, 7 / 12 would be 0 and leave the speed at 1.
		return setSpeed(std::exp2(n / 12.0));
	}

	const Audio& Audio::fadeSpeedBySemitone(const int32 n, const Duration& fade) const
	{
		return fadeSpeed(std::exp2(n / 12.0), fade);
	}

	const float* Audio::getSamples(const size_t channel) const
	{
		return Component().getChannelSamples(id(), channel);
	}

	namespace GlobalAudio
	{
		namespace
		{
			// Valid slots are 0 to 7. The filter functions below ignore a larger index silently,
			// and a negative one converts to a huge size_t and is ignored as well.
			constexpr size_t FilterSlots = 8;
		}

		size_t GetActiveVoiceCount() { return Component().getActiveVoiceCount(); }
		void PauseAll() { Component().pauseAll(); }
		void ResumeAll() { Component().resumeAll(); }
		double GetVolume() { return Component().getGlobalVolume(); }
		void SetVolume(const double volume) { Component().setGlobalVolume(volume); }

		void FadeVolume(const double volume, const Duration& fade)
		{
			// A negative fade time becomes 0 before it reaches the component.
			Component().fadeGlobalVolume(volume, Duration{ std::max(0.0, fade.count()) });
		}

		Array<float> GetSamples()
		{
			Array<float> samples;
			Component().getSamples(samples);
			return samples;
		}

		void GetFFT(FFTResult& result)
		{
			// Writes into the caller's object, so one result can be reused from frame to frame.
			Component().getFFT(result);
		}

		Array<float> BusGetSamples(const MixBus bus)
		{
			Array<float> samples;
			Component().busGetSamples(bus, samples);
			return samples;
		}

		double BusGetVolume(const MixBus bus) { return Component().busGetVolume(bus); }
		void BusSetVolume(const MixBus bus, const double volume) { Component().busSetVolume(bus, volume); }
		void BusFadeVolume(const MixBus bus, const double volume, const Duration& fade) { Component().busFadeVolume(bus, volume, fade); }

		void BusClearFilter(const MixBus bus, const size_t filterIndex)
		{
			if (filterIndex < FilterSlots)
			{
				Component().busClearFilter(bus, filterIndex);
			}
		}

		void BusSetLowPassFilter(const MixBus bus, const size_t filterIndex, const double cutoffFrequency, const double resonance, const double wet)
		{
			if (filterIndex < FilterSlots)
			{
				Component().busSetLowPassFilter(bus, filterIndex, cutoffFrequency, resonance, wet);
			}
		}

		void BusSetHighPassFilter(const MixBus bus, const size_t filterIndex, const double cutoffFrequency, const double resonance, const double wet)
		{
			if (filterIndex < FilterSlots)
			{
				Component().busSetHighPassFilter(bus, filterIndex, cutoffFrequency, resonance, wet);
			}
		}

		void BusSetEchoFilter(const MixBus bus, const size_t filterIndex, const double delay, const double decay, const double wet)
		{
			if (filterIndex < FilterSlots)
			{
				Component().busSetEchoFilter(bus, filterIndex, delay, decay, wet);
			}
		}

		void BusSetReverbFilter(const MixBus bus, const size_t filterIndex, const bool freeze, const double roomSize, const double damp,
			const double width, const double wet)
		{
			if (filterIndex < FilterSlots)
			{
				Component().busSetReverbFilter(bus, filterIndex, freeze, roomSize, damp, width, wet);
			}
		}

		void BusSetPitchShiftFilter(const MixBus bus, const size_t filterIndex, const double pitchShift)
		{
			if (filterIndex < FilterSlots)
			{
				Component().busSetPitchShiftFilter(bus, filterIndex, pitchShift);
			}
		}

		bool SupportsPitchShift() { return Component().supportsPitchShift(); }
	}
}

namespace qrv::detail
{
	// Replaces the previous observer; null turns reporting off. The relaxed store orders no other
	// memory, so data the observer reads must be published by other means, and a call already
	// under way on another thread may still use the old pointer.
	void SetAudioHandleObserver(const AudioHandleObserver observer) noexcept
	{
		g_observer.store(observer, std::memory_order_relaxed);
	}
}
