/*
 * Runs the engine's sound on top of one mixer. The create calls build an AudioData record and
 * store it through add, which answers with an id; later calls look that id up through with and
 * forward to the record, or return a fallback when the table gives none. Buses are made lazily by
 * getBus, while the bus queries only look at those that exist. Synthesized speech lives in a
 * record of its own outside the id table. init must come first, because records, buses and the
 * global controls all use the mixer engine it creates.
 */
#include "audio/detail/CAudio.hpp"
#include "audio/AudioFile.hpp"
#include "base/Error.hpp"
#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "base/Log.hpp"
#include "audio/mixer/MixerEngine.hpp"
#include "platform/delayload/DelayLoad.hpp"

namespace qrv
{
	namespace
	{
		// The optional pitch-shifting library and the entry points of its C interface that the pitch
		// shifter calls, in the order of SoundTouchFunctions. Opened like every optional library:
		// whole, once per process, or not at all.
		constexpr char SoundTouchNames[] = "soundtouch_createInstance\0soundtouch_destroyInstance\0"
			"soundtouch_setPitchSemiTones\0soundtouch_setChannels\0soundtouch_setSampleRate\0soundtouch_putSamples\0"
			"soundtouch_receiveSamples\0soundtouch_numSamples";

		// Must equal the number of names in SoundTouchNames and the number of take calls in init,
		// which use the indices 0 to 7.
		constexpr uint32 SoundTouchFunctionCount = 8;

		// Function-local statics give one library object and one slot array for the whole process,
		// built on the first call; the slots must be static too, because the library object keeps
		// using them after this function returns.
		[[nodiscard]] platform::delayload::DelayLibrary& SoundTouchLibrary()
		{
			static void* slots[SoundTouchFunctionCount] = {};
			static platform::delayload::DelayLibrary library{ "libSoundTouchDll.so.1", SoundTouchNames, slots, nullptr,
				SoundTouchFunctionCount, 0 };
			return library;
		}

		constexpr uint32 MaxActiveVoices = 72;

		// Does no range check: callers either compare the result with 3 or mask it before indexing
		// m_buses.
		[[nodiscard]] size_t BusIndex(const MixBus bus) noexcept
		{
			return static_cast<size_t>(bus);
		}
	}

	std::unique_ptr<IMorvaneAudio> IMorvaneAudio::Create()
	{
		return std::make_unique<CAudio>();
	}

	CAudio::CAudio() = default;

	// The order matters: speech and table records refer to the mixer engine, and so do the buses,
	// so all of them go before the engine is shut down and freed. The engine is still null if init
	// was never called, hence the test.
	CAudio::~CAudio()
	{
		m_speech.reset();
		m_audios.destroy();

		for (auto& bus : m_buses)
		{
			bus.reset();
		}

		if (m_engine)
		{
			m_engine->deinit();
			m_engine.reset();
		}
	}

	void CAudio::init()
	{
		m_engine = std::make_unique<mixer::Engine>();

		if (m_engine->init(mixer::CLIP_ROUNDOFF, mixer::Backend::Auto, 0, 0, 2) != mixer::Result::OK)
		{
			throw EngineError{ U"Failed to initialize audio engine" };
		}

		LogToEngine(LogLevel::Info, Fmt(U"🎧 Audio backend: {0} (channel count: {1}, sample rate: {2}, buffer size: {3})",
			Unicode::Widen(m_engine->getBackendString()), m_engine->getBackendChannels(), m_engine->getBackendSamplerate(),
			m_engine->getBackendBufferSize()));

		m_engine->setVisualizationEnable(true);
		m_engine->setMaxActiveVoiceCount(MaxActiveVoices);

		// Built only after the mixer has started, because the record takes a reference to the
		// engine.
		auto null = std::make_unique<AudioData>(*this, *m_engine, AudioData::Null{});

		if (not null->isValid())
		{
			throw EngineError{ U"Null Audio initialization failed" };
		}

		m_audios.setNullData(std::move(null));

		// Its absence is no fault: the buses then pass the audio unchanged.
		if (platform::delayload::DelayLibrary& library = SoundTouchLibrary();
			platform::delayload::Open(library, platform::delayload::Report::Quietly))
		{
			auto& f = m_soundTouchFunctions;
			// Gives the untyped slot the function type of the member it is stored in. The index
			// must follow the order of SoundTouchNames: index 2, for example, is the third name,
			// soundtouch_setPitchSemiTones.
			const auto take = [&library](auto& function, const uint32 index)
				{
					function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.slots[index]);
				};
			take(f.create, 0);
			take(f.destroy, 1);
			take(f.setPitchSemiTones, 2);
			take(f.setChannels, 3);
			take(f.setSampleRate, 4);
			take(f.putSamples, 5);
			take(f.receiveSamples, 6);
			take(f.numSamples, 7);
			// Set last, once all eight pointers are filled, because getSoundTouchFunctions hands
			// out the table on the strength of this flag alone.
			m_soundTouchAvailable = true;
		}

		if (m_soundTouchAvailable)
		{
			LogToEngine(LogLevel::Info, U"ℹ️ SoundTouch is available");
		}
	}

	// Takes ownership only of a valid record. A null or invalid one is not moved from, so it dies
	// with the caller's temporary and the caller gets id 0.
	IMorvaneAudio::AudioID CAudio::add(std::unique_ptr<AudioData>&& data)
	{
		if ((not data) || (not data->isValid()))
		{
			return 0;
		}

		return m_audios.add(std::move(data));
	}

	// The one path from an id to its record. The function runs only if the table returns a record;
	// otherwise the fallback is returned. Result is deduced from the fallback, so its type decides
	// what the caller receives.
	template <class Result, class Function>
	Result CAudio::with(const AudioID id, Result fallback, Function&& function)
	{
		if (AudioData* data = m_audios[id])
		{
			return function(*data);
		}

		return fallback;
	}

	IMorvaneAudio::AudioID CAudio::createWithLoopRange(Wave&& wave, const Duration& loopBegin, const Duration& loopEnd)
	{
		// Turns seconds into sample positions, dropping any fraction: at 44100 Hz, a loop from 1.5
		// s to 10 s becomes 66150 to 441000. The durations must not be negative, as the targets
		// are unsigned.
		const double rate = wave.sampleRate();
		const AudioLoopTiming timing{ static_cast<uint64>(rate * loopBegin.count()), static_cast<uint64>(rate * loopEnd.count()) };
		return create(std::move(wave), timing);
	}

	IMorvaneAudio::AudioID CAudio::create(Wave&& wave, const Optional<AudioLoopTiming>& loop)
	{
		// An empty wave gives id 0 before any record is built.
		if (wave.isEmpty())
		{
			return 0;
		}

		return add(std::make_unique<AudioData>(*this, *m_engine, std::move(wave), loop));
	}

	IMorvaneAudio::AudioID CAudio::createStreaming(const FilePathView path)
	{
		// Four formats are given to the record as a path and are streamed; anything else is loaded
		// into a Wave first and goes through create, so an empty result there gives id 0.
		switch (GetAudioFormat(path))
		{
		case AudioFormat::WAVE:
		case AudioFormat::MP3:
		case AudioFormat::OggVorbis:
		case AudioFormat::FLAC:
			return add(std::make_unique<AudioData>(*this, *m_engine, path));
		default:
			return create(Wave{ path, AudioFormat::Unspecified }, none);
		}
	}

	IMorvaneAudio::AudioID CAudio::createStreamingLoop(const FilePathView path, const uint64 loopBegin)
	{
		switch (GetAudioFormat(path))
		{
		case AudioFormat::WAVE:
		case AudioFormat::MP3:
		case AudioFormat::OggVorbis:
		case AudioFormat::FLAC:
			return add(std::make_unique<AudioData>(*this, *m_engine, path, loopBegin));
		default:
			// The loop start is kept in the fallback too; the loop end is passed as 0.
			return create(Wave{ path, AudioFormat::Unspecified }, AudioLoopTiming{ loopBegin, 0 });
		}
	}

	IMorvaneAudio::AudioID CAudio::createDynamic(std::shared_ptr<IAudioFeed> feed, const uint32 sampleRate)
	{
		// A null feed must be stopped here, because DynamicAudioInstance later calls the feed
		// without testing it.
		if (not feed)
		{
			return 0;
		}

		return add(std::make_unique<AudioData>(*this, *m_engine, std::move(feed), sampleRate));
	}

	void CAudio::release(const AudioID id)
	{
		m_audios.erase(id);
	}

// Defines a query that forwards to the AudioData method of the same name. Writing type(fallback)
// makes with deduce exactly the declared return type, which the cast in the lambda then matches.
#define MORVANE_AUDIO_QUERY(name, type, fallback) \
	type CAudio::name(const AudioID id) { return with(id, type(fallback), [](AudioData& d) { return static_cast<type>(d.name()); }); }

	// Without a record, the answers are false, zero or an empty timing, except that getSpeed
	// answers the neutral 1.0.
	MORVANE_AUDIO_QUERY(isStreaming, bool, false)
	MORVANE_AUDIO_QUERY(sampleRate, uint32, 0)
	MORVANE_AUDIO_QUERY(samples, size_t, 0)
	MORVANE_AUDIO_QUERY(samplesPlayed, int64, 0)
	MORVANE_AUDIO_QUERY(isActive, bool, false)
	MORVANE_AUDIO_QUERY(isPlaying, bool, false)
	MORVANE_AUDIO_QUERY(isPaused, bool, false)
	MORVANE_AUDIO_QUERY(isLoop, bool, false)
	MORVANE_AUDIO_QUERY(getLoopTiming, AudioLoopTiming, AudioLoopTiming{})
	MORVANE_AUDIO_QUERY(posSec, double, 0.0)
	MORVANE_AUDIO_QUERY(loopCount, uint32, 0)
	MORVANE_AUDIO_QUERY(getVolume, double, 0.0)
	MORVANE_AUDIO_QUERY(getPan, double, 0.0)
	MORVANE_AUDIO_QUERY(getSpeed, double, 1.0)
#undef MORVANE_AUDIO_QUERY

#define MORVANE_AUDIO_COMMAND(name, signature, call) \
	void CAudio::name signature { with(id, 0, [&](AudioData& d) { d.call; return 0; }); }

	MORVANE_AUDIO_COMMAND(setLoop, (const AudioID id, const bool loop), setLoop(loop))
	MORVANE_AUDIO_COMMAND(setLoopPoint, (const AudioID id, const Duration& loopBegin), setLoopPoint(loopBegin))
	MORVANE_AUDIO_COMMAND(playWithFade, (const AudioID id, const MixBus bus, const Duration& fade), playWithFade(bus, fade))
	MORVANE_AUDIO_COMMAND(play, (const AudioID id, const MixBus bus), play(bus))
	MORVANE_AUDIO_COMMAND(pauseWithFade, (const AudioID id, const Duration& fade), pauseWithFade(fade))
	MORVANE_AUDIO_COMMAND(pause, (const AudioID id), pause())
	MORVANE_AUDIO_COMMAND(stopWithFade, (const AudioID id, const Duration& fade), stopWithFade(fade))
	MORVANE_AUDIO_COMMAND(stop, (const AudioID id), stop())
	MORVANE_AUDIO_COMMAND(playOneShot, (const AudioID id, const MixBus bus, const double volume, const double pan, const double speed),
		playOneShot(bus, volume, pan, speed))
	MORVANE_AUDIO_COMMAND(pauseAllShotsWithFade, (const AudioID id, const Duration& fade), pauseAllShotsWithFade(fade))
	MORVANE_AUDIO_COMMAND(pauseAllShots, (const AudioID id), pauseAllShots())
	MORVANE_AUDIO_COMMAND(resumeAllShotsWithFade, (const AudioID id, const Duration& fade), resumeAllShotsWithFade(fade))
	MORVANE_AUDIO_COMMAND(resumeAllShots, (const AudioID id), resumeAllShots())
	MORVANE_AUDIO_COMMAND(stopAllShotsWithFade, (const AudioID id, const Duration& fade), stopAllShotsWithFade(fade))
	MORVANE_AUDIO_COMMAND(stopAllShots, (const AudioID id), stopAllShots())
	MORVANE_AUDIO_COMMAND(seekTime, (const AudioID id, const double seconds), seekTime(seconds))
	MORVANE_AUDIO_COMMAND(setVolume, (const AudioID id, const double volume), setVolume(volume))
	MORVANE_AUDIO_COMMAND(fadeVolume, (const AudioID id, const double volume, const Duration& fade), fadeVolume(volume, fade))
	MORVANE_AUDIO_COMMAND(setPan, (const AudioID id, const double pan), setPan(pan))
	MORVANE_AUDIO_COMMAND(fadePan, (const AudioID id, const double pan, const Duration& fade), fadePan(pan, fade))
	MORVANE_AUDIO_COMMAND(fadeSpeed, (const AudioID id, const double speed, const Duration& fade), fadeSpeed(speed, fade))
#undef MORVANE_AUDIO_COMMAND

	uint32 CAudio::setSpeed(const AudioID id, const double speed)
	{
		return with(id, uint32{ 0 }, [&](AudioData& d) { return d.setSpeed(speed); });
	}

	const float* CAudio::getChannelSamples(const AudioID id, const size_t channel)
	{
		// The cast is needed because a bare nullptr would make with deduce nullptr_t as its result
		// type.
		return with(id, static_cast<const float*>(nullptr), [&](AudioData& d) { return d.getChannelSamples(channel); });
	}

	// Each id gets one entry, in order, so voices[i] belongs to ids[i]. An id without a record
	// yields voice 0, which is still pushed to keep the indices aligned. The records do not
	// remember these voices, so the caller must control them through the returned group and
	// handles.
	uint32 CAudio::createPausedVoiceGroup(const Array<AudioID>& ids, Array<uint32>& voices)
	{
		voices.clear();
		const uint32 group = m_engine->createVoiceGroup();

		for (const AudioID id : ids)
		{
			const uint32 voice = with(id, uint32{ 0 }, [](AudioData& d) { return d.createPausedVoice(); });
			m_engine->addVoiceToGroup(group, voice);
			voices.push_back(voice);
		}

		return group;
	}

	size_t CAudio::getActiveVoiceCount() const
	{
		return m_engine->getActiveVoiceCount();
	}

	void CAudio::pauseAll() { m_engine->setPauseAll(true); }

	void CAudio::resumeAll() { m_engine->setPauseAll(false); }

	double CAudio::getGlobalVolume() const { return m_engine->getGlobalVolume(); }

	void CAudio::setGlobalVolume(const double volume) { m_engine->setGlobalVolume(static_cast<float>(volume)); }

	void CAudio::fadeGlobalVolume(const double volume, const Duration& fade)
	{
		m_engine->fadeGlobalVolume(static_cast<float>(volume), fade.count());
	}

	// Copies 256 values out of the mixer's buffer, or empties the array when the mixer offers
	// none, so old values never remain.
	void CAudio::getSamples(Array<float>& samples) const
	{
		if (const float* wave = m_engine->getWave())
		{
			samples.assign(wave, wave + 256);
		}
		else
		{
			samples.clear();
		}
	}

	// Resets the result first, so it stays empty when the mixer has no spectrum. Otherwise it
	// holds 256 bins, each spanning rate / 512 Hz: at 48000 Hz that is 93.75 Hz, so bin 10 lies at
	// 937.5 Hz.
	void CAudio::getFFT(FFTResult& result) const
	{
		result = FFTResult{};

		if (const float* fft = m_engine->calcFFT())
		{
			result.buffer.resize(256);

			for (size_t i = 0; i < 256; ++i)
			{
				result.buffer[i] = (fft[i] * 0.25f);
			}

			result.sampleRate = m_engine->getBackendSamplerate();
			result.resolution = (result.sampleRate / 512.0);
		}
	}

	void CAudio::busGetSamples(const MixBus bus, Array<float>& samples)
	{
		samples.clear();

		// The range test has to come first: it short-circuits the array access for an index above
		// 3. A bus that was never used gives an empty result and is not created by asking.
		if ((BusIndex(bus) > 3) || (not m_buses[BusIndex(bus)]))
		{
			return;
		}

		if (const float* wave = m_buses[BusIndex(bus)]->getWave())
		{
			samples.assign(wave, wave + 256);
		}
	}

	void CAudio::busGetFFT(const MixBus bus, FFTResult& result)
	{
		result = FFTResult{};

		if ((BusIndex(bus) > 3) || (not m_buses[BusIndex(bus)]))
		{
			return;
		}

		AudioBus& b = *m_buses[BusIndex(bus)];

		if (const float* fft = b.calcFFT())
		{
			// The scale of getFFT, so that a bus and the output agree for the same sound.
			result.buffer.resize(256);

			for (size_t i = 0; i < 256; ++i)
			{
				result.buffer[i] = (fft[i] * 0.25f);
			}

			// A bus reports its own sample rate here, whereas getFFT uses the rate of the output
			// device.
			result.sampleRate = static_cast<uint32>(b.baseSampleRate);
			result.resolution = (result.sampleRate / 512.0);
		}
	}

	// A bus that does not exist yet reads as 0.0, and the query does not create it.
	double CAudio::busGetVolume(const MixBus bus)
	{
		if ((BusIndex(bus) > 3) || (not m_buses[BusIndex(bus)]))
		{
			return 0.0;
		}

		return m_buses[BusIndex(bus)]->getVolume();
	}

	// Setters go through getBus, so the first one creates the bus and the setting is kept even if
	// nothing has been played on it.
	void CAudio::busSetVolume(const MixBus bus, const double volume) { getBus(bus).setVolume(volume); }

	void CAudio::busFadeVolume(const MixBus bus, const double volume, const Duration& fade) { getBus(bus).fadeVolume(volume, fade); }

	void CAudio::busClearFilter(const MixBus bus, const size_t filterIndex)
	{
		// A bus that was never created has no filter to clear, so this avoids making one just for
		// that.
		if ((BusIndex(bus) <= 3) && m_buses[BusIndex(bus)])
		{
			m_buses[BusIndex(bus)]->clearFilter(filterIndex);
		}
	}

	void CAudio::busSetLowPassFilter(const MixBus bus, const size_t filterIndex, const double cutoffFrequency, const double resonance,
		const double wet)
	{
		getBus(bus).setLowPassFilter(filterIndex, cutoffFrequency, resonance, wet);
	}

	void CAudio::busSetHighPassFilter(const MixBus bus, const size_t filterIndex, const double cutoffFrequency, const double resonance,
		const double wet)
	{
		getBus(bus).setHighPassFilter(filterIndex, cutoffFrequency, resonance, wet);
	}

	void CAudio::busSetEchoFilter(const MixBus bus, const size_t filterIndex, const double delay, const double decay, const double wet)
	{
		getBus(bus).setEchoFilter(filterIndex, delay, decay, wet);
	}

	void CAudio::busSetReverbFilter(const MixBus bus, const size_t filterIndex, const bool freeze, const double roomSize,
		const double damp, const double width, const double wet)
	{
		getBus(bus).setReverbFilter(filterIndex, freeze, roomSize, damp, width, wet);
	}

	void CAudio::busSetPitchShiftFilter(const MixBus bus, const size_t filterIndex, const double pitchShift)
	{
		getBus(bus).setPitchShiftFilter(filterIndex, pitchShift);
	}

	AudioBus& CAudio::getBus(const MixBus bus)
	{
		// The mask keeps the index within the four slots by wrapping: 5 becomes 1. The bus queries
		// differ, as they reject an index above 3.
		auto& slot = m_buses[BusIndex(bus) & 3];

		if (not slot)
		{
			// The SoundTouch table is passed once, when the bus is made, so init must have
			// finished its library lookup by then. The slot is not reset before the component is
			// destroyed, so the returned reference stays good until then.
			slot = std::make_unique<AudioBus>(*m_engine, getSoundTouchFunctions());
		}

		return *slot;
	}

	const SoundTouchFunctions* CAudio::getSoundTouchFunctions() const
	{
		return m_soundTouchAvailable ? &m_soundTouchFunctions : nullptr;
	}

	uint32 CAudio::playSpeech(const StringView text, const SpeechParameters& parameters)
	{
		// Only one speech exists at a time. The new record is fully built before the assignment
		// destroys the previous one, and a refused text therefore still discards the earlier
		// speech.
		m_speech = std::make_unique<AudioData>(*this, *m_engine, text, parameters);

		// A text the synthesizer refused has no sound to play or tune.
		if (not m_speech->isValid())
		{
			return static_cast<uint32>(mixer::Result::InvalidParameter);
		}

		// Playback is started before the speed is set, and the result of setting the speed is what
		// the caller gets.
		m_speech->play(MixBus::MixBus0);
		return m_speech->setSpeed(parameters.speed);
	}

	bool CAudio::isSpeechPlaying() const
	{
		return m_speech && m_speech->isPlaying();
	}

	void CAudio::pauseSpeech()
	{
		if (m_speech)
		{
			m_speech->pause();
		}
	}

	void CAudio::resumeSpeech()
	{
		if (m_speech)
		{
			// Resuming is a plain play on the same bus that playSpeech uses.
			m_speech->play(MixBus::MixBus0);
		}
	}

	void CAudio::stopSpeech()
	{
		if (m_speech)
		{
			// The record is kept after stopping, so a later resumeSpeech still finds it and calls
			// play on it again.
			m_speech->stop();
		}
	}
}
