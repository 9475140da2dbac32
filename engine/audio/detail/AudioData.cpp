/*
 * Wraps one sound source and controls the voices played from it: a main voice with adjustable
 * state, and overlapping one-shots tracked by handle. The constructors build the source from a
 * wave, a stream, a feed or text, and mark the object valid once that has worked. While the main
 * voice is not live, position, volume, pan and speed are held in pending fields; startMain applies
 * them to the next voice and resets them. While it is live, the engine holds those values and the
 * getters and setters go there.
 */
#include "audio/detail/AudioData.hpp"
#include <cmath>
#include "audio/detail/AudioBus.hpp"
#include "audio/detail/DynamicAudioSource.hpp"
#include "audio/detail/IMorvaneAudio.hpp"
#include "base/EmbeddedResource.hpp"
#include "base/FileSystem.hpp"
#include "base/Unicode.hpp"
#include "audio/mixer/MixerSources.hpp"

namespace qrv
{
	namespace
	{
		constexpr size_t NullSoundSamples = 22050;

		// Builds a half-second rising chirp, on a time axis of 44100 samples a second. The first
		// sine is the envelope: 0 at the start, full at 0.25 s and back near 0 at the end, so
		// there is no click. The phase 220t(1 + 4t) gives a frequency of 220(1 + 8t), which climbs
		// from 220 Hz to 1100 Hz at 0.5 s. The factor 0.5 caps the peak at half scale.
		[[nodiscard]] Wave MakeNullSound()
		{
			Wave wave(NullSoundSamples, Wave::DefaultSampleRate);

			for (size_t i = 0; i < NullSoundSamples; ++i)
			{
				const double t = (static_cast<double>(i) / 44100.0);
				const double twoPi = 2.0 * 3.14159265358979323846;
				wave[i] = WaveSample{ static_cast<float>(0.5 * std::sin(twoPi * t) * std::sin(twoPi * 220.0 * t * (1.0 + 4.0 * t))) };
			}

			return wave;
		}
	}

	AudioData::AudioData(IMorvaneAudio& audio, mixer::Engine& engine, Wave&& wave, const Optional<AudioLoopTiming>& loop)
		: m_audio{ audio }, m_engine{ engine }
	{
		buildFromWave(std::move(wave), loop);
	}

	AudioData::AudioData(IMorvaneAudio& audio, mixer::Engine& engine, Null)
		: m_audio{ audio }, m_engine{ engine }
	{
		buildFromWave(MakeNullSound(), none);
	}

	void AudioData::buildFromWave(Wave&& wave, const Optional<AudioLoopTiming>& loop)
	{
		m_wave = std::move(wave);
		m_isLoop = loop.has_value();

		// An end of 0 means the loop runs to the end of the wave. Otherwise the tail is cut off,
		// so the end of the data becomes the loop end: 100000 samples with end 48000 keep 48000.
		// An end at or beyond the size changes nothing.
		if (loop && (loop->end != 0) && (loop->end < m_wave.size()))
		{
			m_wave.resize(static_cast<size_t>(loop->end));
			m_wave.shrink_to_fit();
		}

		// Turns left-right pairs into all left samples followed by all right ones. Both the load
		// below and getChannelSamples depend on that layout.
		m_wave.deinterleave();
		auto wav = std::make_unique<mixer::Wav>();

		// The length is counted in floats, not stereo frames, hence the doubling: 1000 frames are
		// passed as 2000.
		if (wav->loadRawWave(reinterpret_cast<const float*>(m_wave.data()), static_cast<uint32_t>(m_wave.size() * 2),
			static_cast<float>(m_wave.sampleRate()), 2, false, false) != mixer::Result::OK)
		{
			return;
		}

		m_sampleRate = static_cast<uint32>(wav->baseSampleRate);
		m_lengthSamples = wav->getSampleCount();

		if (loop)
		{
			m_loopTiming = *loop;
			wav->setLooping(true);
			// The loop point is given in seconds, so the sample index is divided by the rate:
			// 22050 at 44100 Hz is 0.5. The cast to double keeps the division from truncating.
			wav->setLoopPoint(static_cast<double>(loop->begin) / m_sampleRate);
		}

		m_source = std::move(wav);
		m_valid = true;
	}

	AudioData::AudioData(IMorvaneAudio& audio, mixer::Engine& engine, const FilePathView path, const Optional<uint64> loopBegin)
		: m_audio{ audio }, m_engine{ engine }
	{
		m_isStreaming = true;
		auto stream = std::make_unique<mixer::WavStream>();
		// Starting from a failure value means a resource that is not found, or whose size does not
		// fit in 32 bits, ends in the same early return as a failed load.
		mixer::Result loaded = mixer::Result::FileNotFound;

		if (FileSystem::IsResource(path))
		{
			// Streamed straight from the executable's image: the bytes live as long as the process.
			if (const auto resource = EmbeddedResources::Find(path); resource && (resource->size <= 0xFFFFFFFF))
			{
				loaded = stream->loadMem(resource->data, static_cast<uint32_t>(resource->size), false, false);
			}
		}
		else
		{
			loaded = stream->load(Unicode::Narrow(path).c_str());
		}

		if (loaded != mixer::Result::OK)
		{
			return;
		}

		m_sampleRate = static_cast<uint32>(stream->baseSampleRate);
		m_lengthSamples = stream->getSampleCount();

		if (loopBegin)
		{
			m_isLoop = true;
			// An end of 0 marks a loop that runs to the end of the stream; this constructor takes
			// no other end.
			m_loopTiming = { *loopBegin, 0 };
			stream->setLooping(true);
			stream->setLoopPoint(static_cast<float>(static_cast<double>(*loopBegin) / m_sampleRate));
		}

		m_source = std::move(stream);
		m_valid = true;
	}

	AudioData::AudioData(IMorvaneAudio& audio, mixer::Engine& engine, std::shared_ptr<IAudioFeed> feed, const uint32 sampleRate)
		: m_audio{ audio }, m_engine{ engine }
	{
		m_isStreaming = true;
		m_source = std::make_unique<DynamicAudioSource>(std::move(feed), sampleRate);
		m_sampleRate = sampleRate;
		// A feed has no length of its own to report, so one second's worth of samples stands as a
		// nominal figure.
		m_lengthSamples = sampleRate;
		m_valid = true;
	}

	AudioData::AudioData(IMorvaneAudio& audio, mixer::Engine& engine, const StringView text, const SpeechParameters& parameters)
		: m_audio{ audio }, m_engine{ engine }
	{
		String ascii;

		// Keeps the ASCII characters and drops the rest without a replacement, so "né" reaches the
		// synthesizer as "n".
		for (const char32 ch : text)
		{
			if (ch <= 0x7F)
			{
				ascii.push_back(ch);
			}
		}

		auto speech = std::make_unique<mixer::Speech>();

		if (speech->setText(Unicode::ToUTF8(ascii).c_str()) != mixer::Result::OK)
		{
			return;
		}

		speech->setParams(static_cast<uint32_t>(parameters.baseFrequency), static_cast<float>(parameters.baseSpeed),
			static_cast<float>(parameters.baseDeclination), parameters.waveform);
		m_sampleRate = static_cast<uint32>(speech->baseSampleRate);
		m_lengthSamples = m_sampleRate;
		m_source = std::move(speech);
		m_valid = true;
	}

	AudioData::~AudioData()
	{
		m_shots.clear();
		m_wave.release();
		m_source.reset();
	}

	// A voice that plays out leaves its old handle in m_voice, so a non-zero value proves nothing
	// and the engine has to be asked. Zero means no voice was started, or it was stopped.
	bool AudioData::isLive() const
	{
		return (m_voice != 0) && m_engine.isValidVoiceHandle(m_voice);
	}

	bool AudioData::isActive() const { return isLive(); }

	bool AudioData::isPaused() const { return (m_voice != 0) && m_engine.getPause(m_voice); }

	bool AudioData::isPlaying() const { return (m_voice != 0) && isLive() && (not m_engine.getPause(m_voice)); }

	uint32 AudioData::loopCount() const { return isLive() ? m_engine.getLoopCount(m_voice) : 0; }

	double AudioData::posSec() const { return isLive() ? m_engine.getStreamPosition(m_voice) : m_pendingPosSec; }

	int64 AudioData::samplesPlayed() const
	{
		return (m_voice == 0) ? 0 : static_cast<int64>(m_sampleRate * m_engine.getStreamTime(m_voice));
	}

	double AudioData::getVolume() const { return isLive() ? m_engine.getVolume(m_voice) : m_pendingVolume; }

	double AudioData::getPan() const { return isLive() ? m_engine.getPan(m_voice) : m_pendingPan; }

	double AudioData::getSpeed() const { return isLive() ? m_engine.getRelativePlaySpeed(m_voice) : m_pendingSpeed; }

	// Reads the planar layout made in buildFromWave: with 1000 samples the right channel starts at
	// float 1000. Any channel other than 0 gives the right one, and a streamed sound gives null
	// because it has no wave in memory.
	const float* AudioData::getChannelSamples(const size_t channel) const
	{
		if (m_isStreaming || (not m_source))
		{
			return nullptr;
		}

		const float* left = reinterpret_cast<const float*>(m_wave.data());
		return (channel == 0) ? left : (left + m_lengthSamples);
	}

	void AudioData::resetPending() noexcept
	{
		m_pendingPosSec = 0.0;
		m_pendingVolume = 1.0;
		m_pendingPan = 0.0;
		m_pendingSpeed = 1.0;
	}

	// Starts a new main voice from the pending values. The voice is created paused, so position,
	// speed and fade are in place before any of it is heard, and it is released last unless
	// stayPaused asks otherwise.
	void AudioData::startMain(const MixBus bus, const bool stayPaused, const bool fadeIn, const Duration& fade)
	{
		if (not m_source)
		{
			return;
		}

		m_busIndex = bus;
		m_voice = m_audio.getBus(bus).play(*m_source, (fadeIn ? 0.0 : m_pendingVolume), m_pendingPan, true);

		// A failed start returns before the reset, so the pending values survive for another try.
		if (m_voice == 0)
		{
			return;
		}

		if (m_pendingPosSec != 0.0)
		{
			m_engine.seek(m_voice, m_pendingPosSec);
		}

		if (m_pendingSpeed != 1.0)
		{
			m_engine.setRelativePlaySpeed(m_voice, static_cast<float>(m_pendingSpeed));
		}

		if (fadeIn)
		{
			m_engine.fadeVolume(m_voice, 1.0f, fade.count());
		}

		if (not stayPaused)
		{
			m_engine.setPause(m_voice, false);
		}

		// The values belong to this one start. Once the voice ends, the getters report the
		// defaults again, not the last live settings.
		resetPending();
	}

	void AudioData::play(const MixBus bus)
	{
		// A live voice is resumed if paused and otherwise left alone; in both cases the bus
		// argument has no effect, since the voice stays where it was started.
		if (isLive())
		{
			if (m_engine.getPause(m_voice))
			{
				m_engine.setPause(m_voice, false);
			}

			return;
		}

		startMain(bus, false, false, Duration{ 0 });
	}

	void AudioData::playWithFade(const MixBus bus, const Duration& fade)
	{
		if (isLive())
		{
			if (m_engine.getPause(m_voice))
			{
				// Silenced before it is resumed, so the fade starts from zero and the old volume
				// is not heard for a moment.
				m_engine.setVolume(m_voice, 0.0f);
				m_engine.fadeVolume(m_voice, 1.0f, fade.count());
				m_engine.setPause(m_voice, false);
			}

			return;
		}

		startMain(bus, false, true, fade);
	}

	void AudioData::pause()
	{
		m_engine.setPause(m_voice, true);
	}

	void AudioData::pauseWithFade(const Duration& fade)
	{
		m_engine.fadeVolume(m_voice, 0.0f, fade.count());
		// The pause is scheduled for the same span as the fade, so the voice halts as it reaches
		// silence.
		m_engine.schedulePause(m_voice, fade.count());
	}

	void AudioData::stop()
	{
		m_engine.stop(m_voice);
		// Clearing the handle sends later getters and setters to the pending fields. stopWithFade
		// leaves it in place, because the voice is still live until the scheduled stop.
		m_voice = 0;
	}

	void AudioData::stopWithFade(const Duration& fade)
	{
		m_engine.fadeVolume(m_voice, 0.0f, fade.count());
		m_engine.scheduleStop(m_voice, fade.count());
	}

	// Moves a live voice by replacing it: stop the old one, then start another at the new position
	// on the same bus. Without a live voice the position just waits for the next start.
	void AudioData::seekTime(const double seconds)
	{
		if (not isLive())
		{
			m_pendingPosSec = seconds;
			return;
		}

		const bool paused = m_engine.getPause(m_voice);
		// These have to be read before the stop, after which the handle no longer gives them. They
		// travel through the pending fields, and the pause state goes along as an argument.
		m_pendingVolume = m_engine.getVolume(m_voice);
		m_pendingPan = m_engine.getPan(m_voice);
		m_pendingSpeed = m_engine.getRelativePlaySpeed(m_voice);
		m_pendingPosSec = seconds;
		m_engine.stop(m_voice);
		m_voice = 0;
		startMain(m_busIndex, paused, false, Duration{ 0 });
	}

	void AudioData::setLoop(const bool loop)
	{
		if ((loop != m_isLoop) && m_source)
		{
			m_source->setLooping(loop);
			m_isLoop = loop;
		}
	}

	void AudioData::setLoopPoint(const Duration& seconds)
	{
		if (m_source)
		{
			m_source->setLoopPoint(seconds.count());
		}

		// Kept as a sample index with the fraction dropped: 1.5 seconds at 44100 Hz is stored as
		// 66150.
		m_loopTiming.begin = static_cast<uint64>(seconds.count() * m_sampleRate);
	}

	void AudioData::setVolume(const double volume)
	{
		if (isLive())
		{
			m_engine.setVolume(m_voice, static_cast<float>(volume));
		}
		else
		{
			m_pendingVolume = volume;
		}
	}

	void AudioData::setPan(const double pan)
	{
		if (isLive())
		{
			m_engine.setPan(m_voice, static_cast<float>(pan));
		}
		else
		{
			m_pendingPan = pan;
		}
	}

	uint32 AudioData::setSpeed(const double speed)
	{
		if (isLive())
		{
			return static_cast<uint32>(m_engine.setRelativePlaySpeed(m_voice, static_cast<float>(speed)));
		}

		// With no live voice the speed is saved for the next start, and 0 is returned because
		// there is no engine result to pass on.
		m_pendingSpeed = speed;
		return 0;
	}

	void AudioData::fadeVolume(const double volume, const Duration& fade)
	{
		// A fade needs a running voice. Without one the request is dropped and not saved as
		// pending, unlike setVolume; fadePan and fadeSpeed do the same.
		if (isLive())
		{
			m_engine.fadeVolume(m_voice, static_cast<float>(volume), fade.count());
		}
	}

	void AudioData::fadePan(const double pan, const Duration& fade)
	{
		if (isLive())
		{
			m_engine.fadePan(m_voice, static_cast<float>(pan), fade.count());
		}
	}

	void AudioData::fadeSpeed(const double speed, const Duration& fade)
	{
		if (isLive())
		{
			m_engine.fadeRelativePlaySpeed(m_voice, static_cast<float>(speed), fade.count());
		}
	}

	// One-shots end by themselves and leave dead handles behind. Dropping them here keeps the list
	// from growing and spares the loops that follow from addressing finished voices.
	void AudioData::pruneShots()
	{
		m_shots.remove_if([this](const uint32 shot) { return (not m_engine.isValidVoiceHandle(shot)); });
	}

	// Each call adds an independent voice, so shots can overlap; the main voice and the pending
	// values are not touched.
	void AudioData::playOneShot(const MixBus bus, const double volume, const double pan, const double speed)
	{
		pruneShots();

		if (not m_source)
		{
			return;
		}

		// Started paused so that the speed is set before the first sample is heard.
		const uint32 shot = m_audio.getBus(bus).play(*m_source, volume, pan, true);

		if (shot == 0)
		{
			return;
		}

		if (speed != 1.0)
		{
			m_engine.setRelativePlaySpeed(shot, static_cast<float>(speed));
		}

		m_engine.setPause(shot, false);
		m_shots.push_back(shot);
	}

	void AudioData::pauseAllShots()
	{
		pruneShots();

		for (const uint32 shot : m_shots)
		{
			m_engine.setPause(shot, true);
		}
	}

	void AudioData::pauseAllShotsWithFade(const Duration& fade)
	{
		pruneShots();

		for (const uint32 shot : m_shots)
		{
			m_engine.fadeVolume(shot, 0.0f, fade.count());
			m_engine.schedulePause(shot, fade.count());
		}
	}

	void AudioData::resumeAllShots()
	{
		pruneShots();

		for (const uint32 shot : m_shots)
		{
			m_engine.setPause(shot, false);
		}
	}

	void AudioData::resumeAllShotsWithFade(const Duration& fade)
	{
		pruneShots();

		for (const uint32 shot : m_shots)
		{
			m_engine.setVolume(shot, 0.0f);
			m_engine.fadeVolume(shot, 1.0f, fade.count());
			m_engine.setPause(shot, false);
		}
	}

	void AudioData::stopAllShots()
	{
		for (const uint32 shot : m_shots)
		{
			m_engine.stop(shot);
		}

		// The whole list is emptied, so no pruning is needed first. The fading variant keeps its
		// handles, since those voices go on until their scheduled stop and a later prune removes
		// them.
		m_shots.clear();
	}

	void AudioData::stopAllShotsWithFade(const Duration& fade)
	{
		pruneShots();

		for (const uint32 shot : m_shots)
		{
			m_engine.fadeVolume(shot, 0.0f, fade.count());
			m_engine.scheduleStop(shot, fade.count());
		}
	}

	// Plays straight on the engine instead of through a MixBus, and records the handle in neither
	// m_voice nor m_shots. The caller has to resume and stop this voice; 0 means there was no
	// source or no voice.
	uint32 AudioData::createPausedVoice()
	{
		return m_source ? m_engine.play(*m_source, -1.0f, 0.0f, true, 0) : 0;
	}
}
