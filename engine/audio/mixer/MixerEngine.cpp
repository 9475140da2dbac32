/*
 * Carries out the calls on playing sounds: init opens an output, play turns a source into a voice
 * in the voice table, and later calls look that voice up by its handle and change its state.
 * Everything lives in one Detail object, which the mixing code reads when the device, or a caller
 * of mix, asks for frames. Fades and schedules only store times on the engine's own clock for the
 * mixing to act on. A handle that matches no voice changes nothing, and the getters then return a
 * neutral value.
 */
#include "audio/mixer/MixerEngine.hpp"
#include <algorithm>
#include "audio/mixer/MixerEngineDetail.hpp"
#include "audio/mixer/MixerSources.hpp"

namespace qrv::mixer
{
	Engine::Engine()
		: m_detail{ std::make_unique<Detail>() } {}

	Engine::~Engine()
	{
		deinit();
	}

	Result Engine::init(const uint32 flags, const Backend backend, const uint32 sampleRate, const uint32 bufferSize,
		const uint32 channels)
	{
		Detail& d = *m_detail;

		// Only stereo is accepted, and a running engine has to pass through deinit before it can
		// be initialised again.
		if (d.initialised || (channels != 2))
		{
			return Result::InvalidParameter;
		}

		d.flags = flags;
		d.channels = channels;
		// The render function keeps this plain pointer. Detail sits on the heap and stays put, and
		// deinit closes the device before Detail is destroyed, so the pointer outlives its last
		// use.
		Detail* detail = &d;

		if (not d.device.open(backend, ((sampleRate == 0) ? 44100 : sampleRate), ((bufferSize == 0) ? 2048 : bufferSize),
			[detail](float* interleaved, const uint32 frames) { detail->mix(interleaved, frames); }))
		{
			return Result::UnknownError;
		}

		// Set before the device starts, because from then on its thread may call mix at any
		// moment.
		d.initialised = true;
		d.device.start();
		return Result::OK;
	}

	void Engine::deinit()
	{
		Detail& d = *m_detail;
		// Closed before the mutex is taken. The device thread needs that mutex to mix, so waiting
		// for the thread while holding it could deadlock.
		d.device.close();

		std::lock_guard lock{ d.mutex };
		d.voices.clear();
		d.initialised = false;
	}

	const char* Engine::getBackendString() const { return m_detail->device.name().c_str(); }

	uint32 Engine::getBackendChannels() const { return m_detail->channels; }

	uint32 Engine::getBackendSamplerate() const { return m_detail->device.sampleRate(); }

	uint32 Engine::getBackendBufferSize() const { return m_detail->device.bufferSize(); }

	void Engine::mix(float* interleaved, const uint32 frames)
	{
		m_detail->mix(interleaved, frames);
	}

	void Engine::addCompanion(std::weak_ptr<Engine> companion)
	{
		std::lock_guard lock{ m_detail->mutex };
		// Held weakly: adding a companion does not keep it alive.
		m_detail->companions.push_back(std::move(companion));
	}

	void Engine::setVisualizationEnable(const bool enable)
	{
		std::lock_guard lock{ m_detail->mutex };
		m_detail->visualization = enable;
	}

	void Engine::setMaxActiveVoiceCount(const uint32 count)
	{
		std::lock_guard lock{ m_detail->mutex };
		// At least one voice stays allowed, so a count of 0 becomes 1; the upper bound is the
		// table's capacity.
		m_detail->maxActive = std::clamp<uint32>(count, 1, VoiceCapacity);
	}

	uint32 Engine::getMaxActiveVoiceCount() const { return m_detail->maxActive; }

	uint32 Engine::getActiveVoiceCount()
	{
		std::lock_guard lock{ m_detail->mutex };
		// Chooses again before reading the count, so that voices started, paused or stopped since
		// the last block are taken into account.
		m_detail->chooseAudible();
		return m_detail->activeCount;
	}

	uint32 Engine::getVoiceCount()
	{
		std::lock_guard lock{ m_detail->mutex };
		// A voice that has ended can still occupy its slot, so occupied slots alone would count
		// too many.
		return static_cast<uint32>(std::count_if(m_detail->voices.begin(), m_detail->voices.end(),
			[](const auto& v) { return v && (not v->ended); }));
	}

	void Engine::setPauseAll(const bool pause)
	{
		std::lock_guard lock{ m_detail->mutex };

		for (auto& v : m_detail->voices)
		{
			if (v)
			{
				v->paused = pause;
				// Drops a pause scheduled earlier; otherwise a voice resumed here would be paused
				// again when that time came.
				v->pauseAt = -1.0;
			}
		}
	}

	float Engine::getGlobalVolume()
	{
		std::lock_guard lock{ m_detail->mutex };
		return m_detail->globalVolume;
	}

	void Engine::setGlobalVolume(const float volume)
	{
		std::lock_guard lock{ m_detail->mutex };
		// A fade still running would overwrite the new volume in a later block, so it is switched
		// off first.
		m_detail->globalFader.active = false;
		m_detail->globalVolume = volume;
	}

	void Engine::fadeGlobalVolume(const float to, const double time)
	{
		std::lock_guard lock{ m_detail->mutex };

		// A fade without length, or to the present volume, is applied at once, which also ends a
		// fade in progress.
		if ((time <= 0.0) || (to == m_detail->globalVolume))
		{
			m_detail->globalFader.active = false;
			m_detail->globalVolume = to;
			return;
		}

		// Starts at the volume reached so far, on the engine's clock: a 2-second fade begun at
		// time 10 ends at 12.
		m_detail->globalFader.set(m_detail->globalVolume, to, time, m_detail->time);
	}

	const float* Engine::getWave()
	{
		std::lock_guard lock{ m_detail->mutex };
		Detail& d = *m_detail;

		if (not d.visualization)
		{
			return nullptr;
		}

		// Until a full history exists, the taps work on 512 samples of silence.
		if (d.history.size() != HistorySize)
		{
			d.history.assign(HistorySize, 0.0f);
		}

		Visualize(d.history, d.waveData, d.fftData);
		// Points into the engine itself, so the next call overwrites the values; a caller who
		// wants to keep them has to copy them.
		return d.waveData;
	}

	const float* Engine::calcFFT()
	{
		// getWave fills the spectrum along with the wave, so calling it is what brings fftData up
		// to date.
		return getWave() ? m_detail->fftData : nullptr;
	}

	// Starts a source as a new voice and returns its handle, or 0 on failure. The mutex is held
	// throughout, so the device thread cannot mix the voice before its volume, filters and bus are
	// set.
	handle Engine::play(AudioSource& source, const float volume, const float pan, const bool paused, const handle bus)
	{
		std::lock_guard lock{ m_detail->mutex };
		Detail& d = *m_detail;

		// Checked before anything is created: the target has to be a living voice that is itself a
		// bus.
		if (bus != 0)
		{
			const Voice* busVoice = d.voices.find(bus);

			if ((not busVoice) || (not busVoice->isBus))
			{
				return 0;
			}
		}

		// Set first: a bus takes the output rate from its engine when it makes its instance.
		source.engine = this;
		std::unique_ptr<AudioSourceInstance> instance{ source.createInstance() };

		if (not instance)
		{
			return 0;
		}

		Voice* voice = d.voices.add(source, std::move(instance));

		if (not voice)
		{
			return 0;
		}

		voice->bus = bus;
		// With the default of -1 the source's volume is used; 0 is a real volume and starts the
		// voice silent.
		voice->volume = (volume < 0.0f) ? source.volume : volume;
		voice->pan = pan;
		voice->paused = paused;
		voice->looping = source.looping;
		voice->loopPoint = source.loopPoint;
		voice->isBus = (dynamic_cast<Bus*>(&source) != nullptr);

		for (uint32 i = 0; i < FiltersPerStream; ++i)
		{
			if (source.filters[i])
			{
				// The voice gets filter instances of its own, so changing a parameter on one voice
				// leaves other voices of the same source alone.
				voice->filters[i].reset(source.filters[i]->createInstance());
			}
		}

		const handle h = voice->self;

		if (auto* busSource = dynamic_cast<Bus*>(&source))
		{
			// The bus remembers the voice it plays through. Playing it again replaces this handle
			// with the newer one.
			busSource->voiceHandle = h;
		}

		return h;
	}

	bool Engine::isValidVoiceHandle(const handle voice)
	{
		std::lock_guard lock{ m_detail->mutex };

		// Group handles carry a marker bit and are looked up in a separate list.
		if (voice & GroupBit)
		{
			return (m_detail->voices.findGroup(voice) != nullptr);
		}

		return (m_detail->voices.find(voice) != nullptr);
	}

	bool Engine::getPause(const handle voice)
	{
		std::lock_guard lock{ m_detail->mutex };
		// True as soon as one voice reached by the handle is paused, and false when it reaches
		// none.
		bool paused = false;
		m_detail->voices.forEach(voice, [&](Voice& v) { paused = (paused || v.paused); });
		return paused;
	}

	void Engine::setPause(const handle voice, const bool pause)
	{
		std::lock_guard lock{ m_detail->mutex };
		// Also cancels a scheduled pause, but leaves a scheduled stop in place.
		m_detail->voices.forEach(voice, [&](Voice& v) { v.paused = pause; v.pauseAt = -1.0; });
	}

	void Engine::stop(const handle voice)
	{
		std::lock_guard lock{ m_detail->mutex };
		m_detail->voices.forEach(voice, [&](Voice& v) { m_detail->voices.stop(v); });
	}

	void Engine::stopAudioSource(AudioSource& source)
	{
		std::lock_guard lock{ m_detail->mutex };

		for (auto& v : m_detail->voices)
		{
			// Compares addresses, so only voices started from this very source object stop, not
			// those of an equal one.
			if (v && (v->source == &source))
			{
				m_detail->voices.stop(*v);
			}
		}
	}

	Result Engine::seek(const handle voice, const double seconds)
	{
		std::lock_guard lock{ m_detail->mutex };
		// Remains the answer when the handle reaches no voice; when it reaches several, the result
		// of the last one is returned.
		Result r = Result::InvalidParameter;
		m_detail->voices.forEach(voice, [&](Voice& v)
			{
				// Negative times count as 0. The engine's scratch memory is lent as working space,
				// which the held mutex keeps free of other users.
				r = v.instance->seek(std::max(0.0, seconds), m_detail->scratch, SampleGranularity * MaxChannels);
				// Frames already read ahead belong to the old position, so the voice's reading
				// state starts afresh.
				v.resetReading();
			});
		return r;
	}

	double Engine::getStreamPosition(const handle voice)
	{
		std::lock_guard lock{ m_detail->mutex };
		const Voice* v = m_detail->voices.find(voice);

		if (not v)
		{
			return 0.0;
		}

		// What was heard: the frames read ahead into the voice's buffer are not played yet.
		const double buffered = std::max(0.0, (v->available - v->position));
		// With the stream at 2.0 s and 441 frames still buffered at 44100 Hz, the position is 1.99
		// s.
		return std::max(0.0, (v->instance->streamPosition - buffered / v->instance->baseSampleRate));
	}

	double Engine::getStreamTime(const handle voice)
	{
		std::lock_guard lock{ m_detail->mutex };
		const Voice* v = m_detail->voices.find(voice);
		return v ? v->streamTime : 0.0;
	}

	uint32 Engine::getLoopCount(const handle voice)
	{
		std::lock_guard lock{ m_detail->mutex };
		const Voice* v = m_detail->voices.find(voice);
		return v ? v->loopCount : 0;
	}

	float Engine::getVolume(const handle voice)
	{
		std::lock_guard lock{ m_detail->mutex };
		const Voice* v = m_detail->voices.find(voice);
		return v ? v->volume : 0.0f;
	}

	void Engine::setVolume(const handle voice, const float volume)
	{
		std::lock_guard lock{ m_detail->mutex };
		m_detail->voices.forEach(voice, [&](Voice& v) { v.volumeFader.active = false; v.volume = volume; });
	}

	float Engine::getPan(const handle voice)
	{
		std::lock_guard lock{ m_detail->mutex };
		const Voice* v = m_detail->voices.find(voice);
		return v ? v->pan : 0.0f;
	}

	void Engine::setPan(const handle voice, const float pan)
	{
		std::lock_guard lock{ m_detail->mutex };
		m_detail->voices.forEach(voice, [&](Voice& v) { v.panFader.active = false; v.pan = pan; });
	}

	float Engine::getRelativePlaySpeed(const handle voice)
	{
		std::lock_guard lock{ m_detail->mutex };
		const Voice* v = m_detail->voices.find(voice);
		return v ? v->speed : 1.0f;
	}

	Result Engine::setRelativePlaySpeed(const handle voice, const float speed)
	{
		// Written as a negation so that NaN is refused together with zero and negative speeds.
		if (not (speed > 0.0f))
		{
			return Result::InvalidParameter;
		}

		std::lock_guard lock{ m_detail->mutex };
		Result r = Result::InvalidParameter;
		// The result turns to OK only once a voice has actually been reached.
		m_detail->voices.forEach(voice, [&](Voice& v) { v.speedFader.active = false; v.speed = speed; r = Result::OK; });
		return r;
	}

	void Engine::fadeVolume(const handle voice, const float to, const double time)
	{
		std::lock_guard lock{ m_detail->mutex };
		// Handled voice by voice: members of a group may start from different volumes, and one
		// already at the target ends its own fade without affecting the others.
		m_detail->voices.forEach(voice, [&](Voice& v)
			{
				if ((time <= 0.0) || (to == v.volume))
				{
					v.volumeFader.active = false;
					v.volume = to;
					return;
				}

				v.volumeFader.set(v.volume, to, time, m_detail->time);
			});
	}

	void Engine::fadePan(const handle voice, const float to, const double time)
	{
		std::lock_guard lock{ m_detail->mutex };
		m_detail->voices.forEach(voice, [&](Voice& v)
			{
				if ((time <= 0.0) || (to == v.pan))
				{
					v.panFader.active = false;
					v.pan = to;
					return;
				}

				v.panFader.set(v.pan, to, time, m_detail->time);
			});
	}

	void Engine::fadeRelativePlaySpeed(const handle voice, const float to, const double time)
	{
		std::lock_guard lock{ m_detail->mutex };
		m_detail->voices.forEach(voice, [&](Voice& v)
			{
				if ((time <= 0.0) || (to == v.speed))
				{
					v.speedFader.active = false;
					// In this immediate case a target of 0 or below becomes 0.0001, so the voice
					// still moves forward.
					v.speed = std::max(0.0001f, to);
					return;
				}

				v.speedFader.set(v.speed, to, time, m_detail->time);
			});
	}

	void Engine::schedulePause(const handle voice, const double time)
	{
		std::lock_guard lock{ m_detail->mutex };
		// Counted from the engine's clock, not the wall clock: 3 seconds asked for at time 12.5
		// gives 15.5. A negative delay counts as 0, and a later call replaces the earlier time.
		m_detail->voices.forEach(voice, [&](Voice& v) { v.pauseAt = (m_detail->time + std::max(0.0, time)); });
	}

	void Engine::scheduleStop(const handle voice, const double time)
	{
		std::lock_guard lock{ m_detail->mutex };
		m_detail->voices.forEach(voice, [&](Voice& v) { v.stopAt = (m_detail->time + std::max(0.0, time)); });
	}

	handle Engine::createVoiceGroup()
	{
		std::lock_guard lock{ m_detail->mutex };
		return m_detail->voices.createGroup();
	}

	Result Engine::addVoiceToGroup(const handle group, const handle voice)
	{
		std::lock_guard lock{ m_detail->mutex };
		std::vector<handle>* members = m_detail->voices.findGroup(group);

		// Both the group and the voice have to exist at this moment. The group then stores the
		// handle, not the voice, so membership does not keep a voice alive.
		if ((not members) || (not m_detail->voices.find(voice)))
		{
			return Result::InvalidParameter;
		}

		members->push_back(voice);
		return Result::OK;
	}

	void Engine::setFilterParameter(const handle voice, const uint32 slot, const uint32 attribute, const float value)
	{
		// Slots index a fixed array, so this check has to come before any access to it.
		if (slot >= FiltersPerStream)
		{
			return;
		}

		std::lock_guard lock{ m_detail->mutex };
		m_detail->voices.forEach(voice, [&](Voice& v)
			{
				if (v.filters[slot])
				{
					v.filters[slot]->setFilterParameter(attribute, value);
				}
			});
	}

	float Engine::getFilterParameter(const handle voice, const uint32 slot, const uint32 attribute)
	{
		if (slot >= FiltersPerStream)
		{
			return 0.0f;
		}

		std::lock_guard lock{ m_detail->mutex };
		Voice* v = m_detail->voices.find(voice);
		// An unknown voice and an empty slot both read as 0.
		return (v && v->filters[slot]) ? v->filters[slot]->getFilterParameter(attribute) : 0.0f;
	}
}
