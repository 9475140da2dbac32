/*
 * Mixes any number of playing voices, up to a fixed capacity, into one interleaved stereo float
 * stream, pulled either by an SDL device callback or by a caller of Engine::mix. A pull is served
 * from whole blocks: each block first moves faders and schedules, then picks the audible voices,
 * resamples, filters and sums them, and last frees those that ended. A bus is itself a voice whose
 * source mixes the voices playing on it, so buses nest by recursion. Voices are reached from
 * outside through handles that go stale when the voice ends. The engine's mutex guards the state
 * that the mixing thread and the control methods share, and fades and schedules run on a clock
 * that only mixing moves.
 */
#include "platform/mixer/MixerCore.hpp"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <SDL.h>
#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "base/Log.hpp"
#include "platform/fft/RealFFT.hpp"
#include "platform/mixer/MixerSources.hpp"

namespace qrv::mixer
{
	// ---- Faders and filter instances ------------------------------------------------------------

	void Fader::set(const float f, const float t, const double time, const double start)
	{
		// Both times are absolute on the clock of the `now` later given to get. A fade from 0 to 1
		// set at 10 s for 2 s gives 0.25 at 10.5 s.
		from = f;
		to = t;
		startTime = start;
		endTime = (start + time);
		active = true;
	}

	float Fader::get(const double now)
	{
		// Tested before the division below, so a fade of no length returns its target and never
		// divides by zero.
		if (now >= endTime)
		{
			// Callers store the value returned here and then skip the fader, so the target is
			// applied exactly once and stays.
			active = false;
			return to;
		}

		if (now <= startTime)
		{
			return from;
		}

		const double t = ((now - startTime) / (endTime - startTime));
		return static_cast<float>(from + (to - from) * t);
	}

	result FilterInstance::initParams(const uint32_t count)
	{
		// The three arrays run in parallel, one entry per parameter. A parameter's index is also
		// its bit in mParamChanged, so an index has to stay below 32.
		mNumParams = count;
		mParam.assign(count, 0.0f);
		mParamFader.assign(count, Fader{});
		mParamOscillates.assign(count, false);

		if (count > 0)
		{
			// Parameter 0 starts at 1 while the others start at 0.
			mParam[0] = 1.0f;
		}

		mParamChanged = 0;
		return OK;
	}

	void FilterInstance::updateParams(const double time)
	{
		for (uint32_t i = 0; i < mNumParams; ++i)
		{
			Fader& fader = mParamFader[i];

			if (not fader.active)
			{
				continue;
			}

			if (mParamOscillates[i])
			{
				// The lower bound keeps the division defined for a span of zero.
				const double span = std::max(1e-9, (fader.endTime - fader.startTime));
				// The phase runs from 0 to 2: the first half swings towards `to`, the second back.
				// From 0 to 10 with a span of 2 s, 3 s after the start the phase is 1.5, t is 0.5
				// and the value 5. Fader::get is not used here, as it would end the fader after
				// the first swing.
				const double phase = std::fmod((time - fader.startTime) / span, 2.0);
				const double t = (phase < 1.0) ? phase : (2.0 - phase);
				mParam[i] = static_cast<float>(fader.from + (fader.to - fader.from) * t);
			}
			else
			{
				mParam[i] = fader.get(time);
			}

			// The bits only gather here; nothing in this method clears them, so a filter can see
			// which parameters moved since it last looked.
			mParamChanged |= (1u << i);
		}
	}

	void FilterInstance::filter(float* buffer, const uint32_t samples, const uint32_t bufferSize, const uint32_t channels,
		const float sampleRate, const double time)
	{
		// The buffer is planar: channel c starts at c * bufferSize, and only the first `samples`
		// values of each run are processed.
		for (uint32_t c = 0; c < channels; ++c)
		{
			filterChannel(buffer + (c * bufferSize), samples, sampleRate, time, c, channels);
		}
	}

	// Leaves the samples as they are, so a filter that overrides nothing passes the sound through.
	void FilterInstance::filterChannel(float*, uint32_t, float, double, uint32_t, uint32_t) {}

	float FilterInstance::getFilterParameter(const uint32_t attribute)
	{
		return (attribute < mNumParams) ? mParam[attribute] : 0.0f;
	}

	void FilterInstance::setFilterParameter(const uint32_t attribute, const float value)
	{
		if (attribute >= mNumParams)
		{
			return;
		}

		// Ends a running fade or oscillation; otherwise the next updateParams would overwrite the
		// value set here.
		mParamFader[attribute].active = false;
		mParam[attribute] = value;
		mParamChanged |= (1u << attribute);
	}

	void FilterInstance::fadeFilterParameter(const uint32_t attribute, const float to, const double time, const double startTime)
	{
		// The range test comes first, so mParam is never indexed out of range; setFilterParameter
		// then ignores such an index.
		if ((attribute >= mNumParams) || (time <= 0.0) || (to == mParam[attribute]))
		{
			setFilterParameter(attribute, to);
			return;
		}

		mParamFader[attribute].set(mParam[attribute], to, time, startTime);
		// A flag left by an earlier oscillation would make updateParams swing this fade back
		// instead of ending it.
		mParamOscillates[attribute] = false;
	}

	void FilterInstance::oscillateFilterParameter(const uint32_t attribute, const float from, const float to, const double time,
		const double startTime)
	{
		if ((attribute >= mNumParams) || (time <= 0.0) || (from == to))
		{
			setFilterParameter(attribute, to);
			return;
		}

		// One swing from `from` to `to` takes `time`; updateParams keeps it swinging.
		mParamFader[attribute].set(from, to, time, startTime);
		mParamOscillates[attribute] = true;
	}

	// Seeks by reading and throwing frames away. Going forward starts from the current position;
	// going back, or to the very same position, rewinds first. `seconds` must not be negative,
	// since the distance is turned into an unsigned frame count.
	result AudioSourceInstance::seek(const double seconds, float* scratch, const uint32_t scratchSize)
	{
		double offset = (seconds - mStreamPosition);

		if (offset <= 0.0)
		{
			if (rewind() != OK)
			{
				return UNKNOWN_ERROR;
			}

			mStreamPosition = 0.0;
			offset = seconds;
		}

		// From 2 s to 5 s at 44100 Hz this is 132300 frames to discard.
		uint64_t toDiscard = static_cast<uint64_t>(std::floor(offset * mBaseSamplerate));
		// The scratch buffer is shared out among the channels: 1024 floats and 2 channels allow
		// 512 frames per read. The inner bound avoids dividing by zero channels, the outer one
		// keeps the loop moving.
		const uint32_t perRead = std::max<uint32_t>(1, scratchSize / std::max<uint32_t>(1, mChannels));

		while (toDiscard > 0)
		{
			const uint32_t count = static_cast<uint32_t>(std::min<uint64_t>(toDiscard, perRead));
			const uint32_t got = getAudio(scratch, count, count);

			// A source that delivers nothing would otherwise keep this loop running for ever.
			if (got == 0)
			{
				break;
			}

			toDiscard -= got;

			if (hasEnded())
			{
				break;
			}
		}

		mStreamPosition = seconds;
		return OK;
	}

	// ---- Sources --------------------------------------------------------------------------------

	AudioSource::AudioSource() = default;

	AudioSource::~AudioSource()
	{
		// Voices keep a plain pointer to their source, so they have to go before it does.
		stop();
	}

	void AudioSource::setFilter(const uint32_t slot, Filter* filter)
	{
		if (slot < FiltersPerStream)
		{
			// Only the pointer is kept, and voices get their filter instances when they start: the
			// filter must still exist at the next play, and voices already playing are not changed
			// here.
			mFilter[slot] = filter;
		}
	}

	void AudioSource::stop()
	{
		// The engine is known only once the source has been played.
		if (mEngine)
		{
			mEngine->stopAudioSource(*this);
		}
	}

	// ---- The engine -----------------------------------------------------------------------------

	namespace
	{
		constexpr uint32_t VoiceCapacity = 1024;

		// A voice handle holds the slot in its low 11 bits and a 20-bit play index above them,
		// which leaves bit 31 to mark groups. Play index 3 in slot 5 gives 3 * 2048 + 5 = 6149.
		constexpr uint32_t SlotBits = 11;

		constexpr handle GroupBit = 0x80000000u;

		// One frame more than a block, for the last frame of the previous read that refill carries
		// over.
		constexpr uint32_t ChunkStride = (SampleGranularity + 1);

		constexpr uint32_t HistorySize = 512;

		// In place, radix 2; n a power of two.
		// The last 256 of a 512-sample history, and 256 magnitude bins of all of it.
		void Visualize(const std::vector<float>& history, float (&wave)[256], float (&fft)[256])
		{
			// The history must already hold HistorySize samples; both getWave methods see to that
			// before they call.
			std::memcpy(wave, history.data() + (HistorySize - 256), sizeof(wave));
			// One transform per mixing thread; the output and every bus tap share it under the audio
			// mutex of that thread's engine.
			thread_local fft::RealFFT transform{ HistorySize };
			float spectrum[HistorySize];
			transform.transformOrdered(history.data(), spectrum);

			// The ordered layout keeps the Nyquist term beside the DC term; bin 0 is the DC term alone.
			fft[0] = std::abs(spectrum[0]);

			for (uint32_t i = 1; i < 256; ++i)
			{
				// Bin i lies at 2i (real) and 2i + 1 (imaginary); parts of 3 and 4 give a
				// magnitude of 5.
				fft[i] = std::sqrt(spectrum[2 * i] * spectrum[2 * i] + spectrum[2 * i + 1] * spectrum[2 * i + 1]);
			}
		}

		void PushHistory(std::vector<float>& history, const float* left, const float* right, const uint32_t frames)
		{
			// The history gets its size, filled with silence, at the first push.
			if (history.size() != HistorySize)
			{
				history.assign(HistorySize, 0.0f);
			}

			// With 128 new frames, 384 old samples move to the front and the new ones fill 384 to
			// 511. With 512 or more, nothing old is kept and only the last 512 frames are taken.
			const uint32_t keep = (frames >= HistorySize) ? 0 : (HistorySize - frames);
			// The two ranges can overlap, which memcpy does not allow.
			std::memmove(history.data(), history.data() + (HistorySize - keep), keep * sizeof(float));

			for (uint32_t i = (frames > HistorySize ? frames - HistorySize : 0), o = keep; i < frames; ++i, ++o)
			{
				// The history is mono: the mean of both sides.
				history[o] = (0.5f * (left[i] + right[i]));
			}
		}

		[[nodiscard]] float SoftClip(const float x) noexcept
		{
			// Linear up to 0.75, then a smooth knee that never exceeds 1.
			const float a = std::fabs(x);

			if (a <= 0.75f)
			{
				return x;
			}

			const float over = (a - 0.75f);
			// The slope of the knee at 0.75 is 1, so it joins the linear part without a corner. An
			// input of 1.0 gives 0.75 + 0.25 * tanh(1), about 0.94.
			const float y = 0.75f + 0.25f * std::tanh(over / 0.25f);
			return std::copysign(y, x);
		}
	}

	// One playing instance of a source with its own volume, pan, speed, filters and read buffer.
	// The engine's slot owns it, so a pointer or reference to it holds only under the engine's
	// mutex and until stopVoice.
	struct Voice
	{
		std::unique_ptr<AudioSourceInstance> instance;
		// Not owned; the source's destructor stops its voices before this could dangle.
		AudioSource* source = nullptr;
		handle self = 0;
		// The handle of the bus voice this one plays on, or 0 for the output.
		handle bus = 0;
		uint32_t playIndex = 0;
		float volume = 1.0f;
		float pan = 0.0f;
		float speed = 1.0f;
		bool paused = false;
		bool looping = false;
		// Set while mixing and cleaned up at the end of the block. Until then find already treats
		// the voice as gone.
		bool ended = false;
		// Decided afresh by chooseAudible for each block, so a new voice stays silent until the
		// next one.
		bool audible = false;
		bool isBus = false;
		double loopPoint = 0.0;
		uint32_t loopCount = 0;
		double streamTime = 0.0;
		Fader volumeFader, panFader, speedFader;
		// In mixer time; a negative value means nothing is scheduled. The same holds for stopAt.
		double pauseAt = -1.0;
		double stopAt = -1.0;
		std::unique_ptr<FilterInstance> filters[FiltersPerStream];

		// The source's frames around the read position, channel-planar with a stride of 513.
		float chunk[MaxChannels * ChunkStride] = {};
		// Counts the valid frames in chunk, including the one carried over from the read before.
		uint32_t available = 0;
		// A fractional frame index into chunk, not a position in the source.
		double position = 0.0;

		// One block of this voice's output, planar.
		float block[MaxChannels * SampleGranularity] = {};

		// Needed after a seek: frames read ahead from the old place would otherwise still be
		// played, and the last of them blended into the new ones.
		void resetReading() noexcept
		{
			available = 0;
			position = 0.0;
		}
	};

	namespace
	{
		// What the device's callback reaches: the mixer while it is open, nothing once it is closing.
		// It outlives the mixer and is freed by whoever closes the device last.
		struct DeviceLink
		{
			// The callback holds this for the whole time it mixes, so whoever gets it knows that
			// no callback is inside the mixer.
			std::mutex mutex;

			Engine::Detail* detail = nullptr;
		};

		// SDL closes a device by waiting for its thread, and that thread sleeps up to three buffer
		// lengths first (a period, then two more to let the output drain): about 140 ms at 2048
		// frames. Once the link is cut, the callback touches nothing of the mixer, so the mixer goes
		// at once and the close (and the release of the audio subsystem) runs on a thread of its
		// own. SDL's audio calls must not overlap: the next start waits for it. A process that ends
		// meanwhile does not.
		class DeviceCloser
		{
		public:

			void closeLater(const SDL_AudioDeviceID device, DeviceLink* link, const bool quitSubsystem)
			{
				{
					std::lock_guard lock{ link->mutex };
					// Once this block is left, a running callback has finished and later ones
					// write silence, so the mixer may be destroyed.
					link->detail = nullptr;
				}

				std::unique_lock lock{ m_mutex };
				// Only one close runs at a time, so a second caller waits here for the first to
				// finish.
				m_condition.wait(lock, [this] { return (not m_closing); });
				m_closing = true;
				lock.unlock();

				std::thread{ [this, device, link, quitSubsystem]
					{
						SDL_CloseAudioDevice(device);

						if (quitSubsystem)
						{
							SDL_QuitSubSystem(SDL_INIT_AUDIO);
						}

						// Closing the device has ended its callback thread, so nobody can reach
						// the link any more.
						delete link;

						{
							std::lock_guard lock{ m_mutex };
							// Changed under the mutex, so a waiter cannot check the flag and then
							// miss the notification.
							m_closing = false;
						}

						m_condition.notify_all();
					} }.detach();
			}

			void wait()
			{
				std::unique_lock lock{ m_mutex };
				m_condition.wait(lock, [this] { return (not m_closing); });
			}

		private:

			std::mutex m_mutex;

			std::condition_variable m_condition;

			bool m_closing = false;
		};

		// Never destroyed: a close may still run while the process ends.
		DeviceCloser& Closer()
		{
			static DeviceCloser* closer = new DeviceCloser;
			return *closer;
		}
	}

	// Holds the mixer's whole state and does the work behind Engine. The helpers that handle
	// voices take no lock themselves; they rely on the caller holding `mutex`.
	class Engine::Detail
	{
	public:
		Engine& engine;
		// Recursive, so code that runs while the lock is held, such as a source's getAudio, can
		// call the same engine again on that thread.
		std::recursive_mutex mutex;
		Backend backend = Backend::Memory;
		std::string backendName = "Memory";
		SDL_AudioDeviceID device = 0;
		// Owned here only while the device is open; closeLater takes it over and its thread
		// deletes it.
		DeviceLink* deviceLink = nullptr;
		// Tells whether this engine still has to give back its start of SDL's audio subsystem.
		bool sdlAudioStarted = false;
		uint32_t flags = 0;
		uint32_t sampleRate = 44100;
		uint32_t bufferSize = 2048;
		uint32_t channels = 2;
		bool initialised = false;

		std::unique_ptr<Voice> voices[VoiceCapacity];
		// Starts at 1 and skips 0 when it wraps, so no voice handle is ever 0.
		uint32_t nextPlayIndex = 1;
		uint32_t maxActive = 16;
		uint32_t activeCount = 0;
		// Seconds of sound mixed, not wall time: it moves by one block at a time and stands still
		// while nobody pulls.
		double time = 0.0;
		float globalVolume = 1.0f;
		Fader globalFader;
		bool visualization = false;
		std::vector<float> history;
		float waveData[256] = {};
		float fftData[256] = {};
		// A group's index here is the low part of its handle. Groups are only appended, so the
		// index stays right.
		std::vector<std::vector<handle>> groups;

		// Weak, so that being a companion does not keep an engine alive.
		std::vector<std::weak_ptr<Engine>> companions;
		std::vector<float> companionOutput;

		// Output the device asked for that the last block did not fill.
		float pending[SampleGranularity * 2] = {};
		uint32_t pendingFrames = 0;
		uint32_t pendingOffset = 0;

		// A throwaway target for the frames that seeking discards, shared by all voices under the
		// mutex.
		float scratch[SampleGranularity * MaxChannels] = {};

		explicit Detail(Engine& e) : engine{ e } {}

		[[nodiscard]] Voice* find(const handle h)
		{
			if ((h == 0) || (h & GroupBit))
			{
				return nullptr;
			}

			const uint32_t slot = (h & ((1u << SlotBits) - 1));

			if (slot >= VoiceCapacity)
			{
				return nullptr;
			}

			Voice* voice = voices[slot].get();
			// Comparing the whole handle catches a slot that was used again: with play index 4 now
			// in slot 5 the voice is 8197, and the old 6149 finds nothing.
			return (voice && (voice->self == h) && (not voice->ended)) ? voice : nullptr;
		}

		// The voices a handle names: one voice, or each voice of a group.
		template <class Function>
		void forEach(const handle h, Function&& function)
		{
			if (h & GroupBit)
			{
				const uint32_t index = (h & ~GroupBit);

				if (index < groups.size())
				{
					// Members are looked up one by one as the loop gets to them, so a voice that
					// has ended, or that an earlier call stopped together with its bus, is
					// skipped.
					for (const handle member : groups[index])
					{
						if (Voice* voice = find(member))
						{
							function(*voice);
						}
					}
				}

				return;
			}

			if (Voice* voice = find(h))
			{
				function(*voice);
			}
		}

		void free(const uint32_t slot)
		{
			voices[slot].reset();
		}

		// Destroys the voice, so the caller's reference is dead afterwards. A bus takes its voices
		// along, and buses playing on it are handled by the recursion.
		void stopVoice(Voice& voice)
		{
			const uint32_t slot = (voice.self & ((1u << SlotBits) - 1));

			// A bus's voices end with it.
			if (voice.isBus)
			{
				const handle bus = voice.self;

				for (uint32_t i = 0; i < VoiceCapacity; ++i)
				{
					if (voices[i] && (voices[i]->bus == bus))
					{
						stopVoice(*voices[i]);
					}
				}

				if (auto* busSource = dynamic_cast<Bus*>(voice.source))
				{
					// With the handle cleared, Bus::play refuses new voices until the bus is
					// played again.
					busSource->mChannelHandle = 0;
				}
			}

			free(slot);
		}

		// Reads up to one block of source frames into the voice's chunk, looping where needed, and
		// returns false when none came.
		[[nodiscard]] bool refill(Voice& v)
		{
			AudioSourceInstance& instance = *v.instance;
			const uint32_t channels = std::min(instance.mChannels, MaxChannels);
			uint32_t offset = 0;

			if (v.available > 0)
			{
				for (uint32_t c = 0; c < channels; ++c)
				{
					// The last frame moves to the front because interpolation needs it as the left
					// neighbour of the first new one.
					v.chunk[c * ChunkStride] = v.chunk[c * ChunkStride + (v.available - 1)];
				}

				// Keeps the read position on the same sound: with 513 frames available and a
				// position of 512.3, the position becomes 0.3. It may still lie beyond the new
				// frames at high speed, which produce handles by refilling again.
				v.position -= (v.available - 1);
				offset = 1;
			}

			uint32_t got = 0;
			int emptyLoops = 0;

			while (got < SampleGranularity)
			{
				if (instance.hasEnded())
				{
					// A source that gives nothing even from its loop point would spin for ever.
					if ((not v.looping) || (++emptyLoops > 2))
					{
						break;
					}

					// The loop is joined inside the block, so frames from the loop point follow
					// the last ones without a gap.
					instance.seek(v.loopPoint, scratch, SampleGranularity * MaxChannels);
					++v.loopCount;
					continue;
				}

				// The stride is that of the whole chunk, so the shifted start puts each channel's
				// frames behind what its own run already holds.
				const uint32_t n = instance.getAudio(v.chunk + offset + got, (SampleGranularity - got), ChunkStride);
				got += n;
				// Counts frames read, not heard; getStreamPosition takes off those still waiting
				// in the chunk.
				instance.mStreamPosition += (n / static_cast<double>(instance.mBaseSamplerate));

				if (n > 0)
				{
					emptyLoops = 0;
				}
				else if (not instance.hasEnded())
				{
					// No frames yet the source has not ended: nothing more this block.
					break;
				}
			}

			if (got == 0)
			{
				return false;
			}

			v.available = (offset + got);
			return true;
		}

		// One block of the voice at the output rate, planar with a stride of 512; false once its
		// source has no more frames.
		bool produce(Voice& v, const uint32_t frames)
		{
			AudioSourceInstance& instance = *v.instance;
			const uint32_t channels = std::min(instance.mChannels, MaxChannels);
			// Source frames per output frame: a 22050 Hz source at speed 1 on a 44100 Hz output
			// steps by 0.5, and at speed 2 by 1.
			const double step = (static_cast<double>(instance.mBaseSamplerate) * v.speed / sampleRate);
			bool more = true;
			uint32_t i = 0;

			for (; i < frames; ++i)
			{
				// Interpolation needs the frame at the position and the one after it. One refill
				// may not be enough when the step is larger than a block, hence the loop.
				while ((v.position + 1.0) >= v.available)
				{
					if (not refill(v))
					{
						more = false;
						break;
					}
				}

				if (not more)
				{
					break;
				}

				const uint32_t index = static_cast<uint32_t>(v.position);
				const float t = static_cast<float>(v.position - index);

				for (uint32_t c = 0; c < channels; ++c)
				{
					const float a = v.chunk[c * ChunkStride + index];
					const float b = v.chunk[c * ChunkStride + index + 1];
					// Linear interpolation: between 0.2 and 0.6 at t = 0.25 the result is 0.3.
					v.block[c * SampleGranularity + i] = (a + (b - a) * t);
				}

				v.position += step;
			}

			for (uint32_t c = 0; c < channels; ++c)
			{
				// A source that ends within the block leaves silence behind it, not the samples of
				// the block before.
				std::fill(v.block + c * SampleGranularity + i, v.block + (c + 1) * SampleGranularity, 0.0f);
			}

			if (channels == 1)
			{
				// Mono sound is copied to the second channel, since mixInto reads a left and a
				// right run from every voice.
				std::memcpy(v.block + SampleGranularity, v.block, SampleGranularity * sizeof(float));
			}

			// This comes to frames * speed / sampleRate, so 512 frames at speed 2 and 44100 Hz add
			// about 0.023 s. Looping and seeking do not set it back.
			v.streamTime += (frames * step / instance.mBaseSamplerate);
			return more;
		}

		// Mixes every audible voice playing on `bus` (0: the output) into two planar runs.
		void mixInto(float* out, const uint32_t frames, const uint32_t stride, const handle bus)
		{
			// Clears MaxChannels runs although only the first two are mixed into, so `out` needs
			// room for all of them.
			for (uint32_t c = 0; c < MaxChannels; ++c)
			{
				std::fill(out + c * stride, out + c * stride + frames, 0.0f);
			}

			for (uint32_t slot = 0; slot < VoiceCapacity; ++slot)
			{
				Voice* v = voices[slot].get();

				// A skipped voice is not read at all, so it later goes on from where it stood.
				if ((not v) || v->ended || v->paused || (not v->audible) || (v->bus != bus))
				{
					continue;
				}

				// For a bus this comes back to mixInto through refill and BusInstance::getAudio,
				// with the bus's own handle.
				const bool more = produce(*v, frames);

				for (auto& filter : v->filters)
				{
					if (filter)
					{
						// Filters run before volume and pan, so they work on the unscaled sound of
						// the voice.
						filter->filter(v->block, frames, SampleGranularity, MaxChannels, static_cast<float>(sampleRate), time);
					}
				}

				if (v->isBus)
				{
					if (auto* busSource = dynamic_cast<Bus*>(v->source); busSource && busSource->mVisualization)
					{
						// Taken after the bus's filters but before its volume and pan, so fading
						// the bus does not shrink its picture.
						PushHistory(busSource->mHistory, v->block, v->block + SampleGranularity, frames);
					}
				}

				// Pan only lowers the opposite side: with volume 0.8 and pan 0.5, left is 0.4 and
				// right stays 0.8. In the centre both sides get the full volume.
				const float left = v->volume * std::min(1.0f, 1.0f - v->pan);
				const float right = v->volume * std::min(1.0f, 1.0f + v->pan);

				for (uint32_t i = 0; i < frames; ++i)
				{
					out[i] += (v->block[i] * left);
					out[stride + i] += (v->block[SampleGranularity + i] * right);
				}

				if (not more)
				{
					// Only marked, because outer calls of mixInto may still be walking the same
					// slots. Its last, partly filled block has already been added.
					v->ended = true;
				}
			}
		}

		// Runs once at the start of a block, so fades move in steps of a block, about 11.6 ms for
		// 512 frames at 44100 Hz. Paused voices are included: their fades and stops go on.
		void updateVoices(const double now)
		{
			if (globalFader.active)
			{
				globalVolume = globalFader.get(now);
			}

			for (uint32_t slot = 0; slot < VoiceCapacity; ++slot)
			{
				Voice* v = voices[slot].get();

				if (not v)
				{
					continue;
				}

				if (v->volumeFader.active)
				{
					v->volume = v->volumeFader.get(now);
				}

				if (v->panFader.active)
				{
					v->pan = v->panFader.get(now);
				}

				if (v->speedFader.active)
				{
					// The bound keeps the step positive, so the read position always moves
					// forward.
					v->speed = std::max(0.0001f, v->speedFader.get(now));
				}

				if ((v->pauseAt >= 0.0) && (now >= v->pauseAt))
				{
					v->paused = true;
					v->pauseAt = -1.0;
				}

				if ((v->stopAt >= 0.0) && (now >= v->stopAt))
				{
					// Marked only; mixInto skips it and mixBlock frees it at the end of the same
					// block.
					v->ended = true;
				}
			}
		}

		// The voice limit: buses first, then the loudest voices; the rest are inaudible and wait.
		void chooseAudible()
		{
			std::vector<Voice*> candidates;

			for (auto& v : voices)
			{
				if (v && (not v->ended))
				{
					v->audible = false;

					if (not v->paused)
					{
						// Paused voices are not candidates and so take none of the active places.
						candidates.push_back(v.get());
					}
				}
			}

			if (candidates.size() > maxActive)
			{
				// With a limit of 2, a bus at 0.1 and voices at 0.9, 0.7 and 0.5 leave the bus and
				// the 0.9 voice. Being stable, the sort keeps voices of equal volume in slot
				// order, so the choice does not change from block to block.
				std::stable_sort(candidates.begin(), candidates.end(), [](const Voice* a, const Voice* b)
					{
						if (a->isBus != b->isBus)
						{
							return a->isBus;
						}

						return (std::fabs(a->volume) > std::fabs(b->volume));
					});

				candidates.resize(maxActive);
			}

			for (Voice* v : candidates)
			{
				v->audible = true;
			}

			activeCount = static_cast<uint32_t>(candidates.size());
		}

		void mixBlock(float* interleaved, const uint32_t frames)
		{
			updateVoices(time);
			chooseAudible();

			float planar[SampleGranularity * MaxChannels];
			mixInto(planar, frames, SampleGranularity, 0);

			for (uint32_t i = 0; i < frames; ++i)
			{
				float l = (planar[i] * globalVolume);
				float r = (planar[SampleGranularity + i] * globalVolume);

				if (flags & CLIP_ROUNDOFF)
				{
					l = SoftClip(l);
					r = SoftClip(r);
				}

				interleaved[2 * i] = l;
				interleaved[2 * i + 1] = r;
				// The final samples go back into the planar buffer so that the history shows what
				// is output, after global volume and clipping.
				planar[i] = l;
				planar[SampleGranularity + i] = r;
			}

			if (visualization)
			{
				PushHistory(history, planar, planar + SampleGranularity, frames);
			}

			for (uint32_t slot = 0; slot < VoiceCapacity; ++slot)
			{
				// Freed only after mixing is done. Stopping a bus may empty other slots on the
				// way, so each slot is tested when its turn comes.
				if (voices[slot] && voices[slot]->ended)
				{
					stopVoice(*voices[slot]);
				}
			}

			time += (static_cast<double>(frames) / sampleRate);
		}

		void mix(float* interleaved, const uint32_t frames)
		{
			std::lock_guard lock{ mutex };
			mixOwn(interleaved, frames);

			if (companions.empty())
			{
				return;
			}

			companionOutput.resize(static_cast<size_t>(frames) * 2);
			// A companion may still expire after this, which is why the loop below locks each one
			// again.
			std::erase_if(companions, [](const std::weak_ptr<Engine>& c) { return c.expired(); });

			for (const std::weak_ptr<Engine>& weak : companions)
			{
				if (const std::shared_ptr<Engine> companion = weak.lock())
				{
					// The companion's mutex is taken while this engine's is held, so companion
					// links must not form a circle.
					companion->mix(companionOutput.data(), frames);

					for (size_t i = 0; i < companionOutput.size(); ++i)
					{
						// Clamped after each companion is added; with no companions the method has
						// returned before any clamping.
						interleaved[i] = std::clamp((interleaved[i] + companionOutput[i]), -1.0f, 1.0f);
					}
				}
			}
		}

		void mixOwn(float* interleaved, uint32_t frames)
		{
			// Serves any request size from whole blocks. A request for 700 frames takes one block
			// of 512 and 188 frames of the next, and leaves 324 for the following call.
			while (frames > 0)
			{
				if (pendingFrames == 0)
				{
					mixBlock(pending, SampleGranularity);
					pendingFrames = SampleGranularity;
					pendingOffset = 0;
				}

				const uint32_t count = std::min(frames, pendingFrames);
				std::memcpy(interleaved, pending + pendingOffset * 2, count * 2 * sizeof(float));
				interleaved += (count * 2);
				frames -= count;
				pendingFrames -= count;
				pendingOffset += count;
			}
		}

		static void SDLCALL DeviceCallback(void* user, Uint8* stream, const int length)
		{
			auto* link = static_cast<DeviceLink*>(user);
			std::lock_guard lock{ link->mutex };

			if (link->detail)
			{
				// SDL gives the length in bytes: 16384 bytes are 2048 stereo frames of two 4-byte
				// floats.
				link->detail->mix(reinterpret_cast<float*>(stream), static_cast<uint32_t>(length) / (2 * sizeof(float)));
			}
			else
			{
				std::memset(stream, 0, static_cast<size_t>(length));
			}
		}

		[[nodiscard]] bool openDevice(const uint32_t wantedRate, const uint32_t wantedBuffer)
		{
			SDL_AudioSpec want{};
			want.freq = static_cast<int>(wantedRate);
			want.format = AUDIO_F32SYS;
			want.channels = 2;
			want.samples = static_cast<Uint16>(wantedBuffer);
			// The unique_ptr frees the link if opening fails; after success it is released into
			// deviceLink.
			auto link = std::make_unique<DeviceLink>();
			link->detail = this;
			want.callback = DeviceCallback;
			want.userdata = link.get();

			SDL_AudioSpec have{};
			// Only rate and buffer size may differ from the request. Format and channel count stay
			// as asked, which the callback's cast to stereo floats relies on.
			device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);

			if (device == 0)
			{
				return false;
			}

			deviceLink = link.release();

			// The device's real rate replaces the requested one, since resampling and the mixer's
			// clock are computed from it. The device opens paused, so no callback runs before this
			// is set.
			sampleRate = static_cast<uint32_t>(have.freq);
			bufferSize = have.samples;
			const char* driver = SDL_GetCurrentAudioDriver();
			backendName = std::string("SDL2 (") + (driver ? driver : "unknown") + ")";
			return true;
		}

		[[nodiscard]] bool startSDL(const uint32_t wantedRate, const uint32_t wantedBuffer)
		{
			// A device of an earlier engine may still be closing on its own thread, and SDL's
			// audio calls must not overlap with that.
			Closer().wait();

			if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
			{
				sdlAudioStarted = true;

				if (openDevice(wantedRate, wantedBuffer))
				{
					return true;
				}
			}

			// Copied before the calls below, which may replace SDL's error text.
			const std::string reason = SDL_GetError();
			LogToEngine(LogLevel::Warning, Fmt(U"⚠️ Audio device could not be opened ({}); using the dummy audio driver",
				Unicode::Widen(reason)));

			if (sdlAudioStarted)
			{
				// SDL picks the audio driver when the subsystem starts, so it has to be shut down
				// before the dummy driver can be chosen.
				SDL_QuitSubSystem(SDL_INIT_AUDIO);
				sdlAudioStarted = false;
			}

			// Over whatever SDL_AUDIODRIVER asks for, and only for this start.
			SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
			const bool started = (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0);
			SDL_ResetHint(SDL_HINT_AUDIODRIVER);

			if (started)
			{
				sdlAudioStarted = true;

				if (openDevice(wantedRate, wantedBuffer))
				{
					return true;
				}
			}

			// If the dummy driver started but no device opened, sdlAudioStarted stays true and
			// deinit gives the subsystem back.
			return false;
		}
	};

	Engine::Engine()
		: m_detail{ std::make_unique<Detail>(*this) } {}

	Engine::~Engine()
	{
		deinit();
	}

	result Engine::init(const uint32_t flags, const Backend backend, const uint32_t sampleRate, const uint32_t bufferSize,
		const uint32_t channels)
	{
		Detail& d = *m_detail;

		// Only stereo is accepted, and a running engine must go through deinit before it can be
		// initialised again.
		if (d.initialised || (channels != 2))
		{
			return INVALID_PARAMETER;
		}

		d.flags = flags;
		d.sampleRate = (sampleRate == 0) ? 44100 : sampleRate;
		d.bufferSize = (bufferSize == 0) ? 2048 : bufferSize;
		d.channels = channels;
		d.backend = (backend == Backend::Auto) ? Backend::SDL2 : backend;

		if (d.backend == Backend::SDL2)
		{
			if (not d.startSDL(d.sampleRate, d.bufferSize))
			{
				return UNKNOWN_ERROR;
			}
		}
		else
		{
			d.backendName = "Memory";
		}

		d.initialised = true;

		if (d.device != 0)
		{
			// Comes last because the callback may start mixing at once on another thread.
			SDL_PauseAudioDevice(d.device, 0);
		}

		return OK;
	}

	void Engine::deinit()
	{
		Detail& d = *m_detail;

		if (d.device != 0)
		{
			// Done before the engine's mutex is taken. The callback locks the link first and the
			// mutex second; holding the mutex while waiting for the link could block both threads
			// for ever.
			Closer().closeLater(d.device, d.deviceLink, d.sdlAudioStarted);
			d.device = 0;
			d.deviceLink = nullptr;
			d.sdlAudioStarted = false;
		}
		else if (d.sdlAudioStarted)
		{
			SDL_QuitSubSystem(SDL_INIT_AUDIO);
			d.sdlAudioStarted = false;
		}

		std::lock_guard lock{ d.mutex };

		for (auto& voice : d.voices)
		{
			if (voice && voice->isBus)
			{
				if (auto* bus = dynamic_cast<Bus*>(voice->source))
				{
					// Every voice goes here, so the buses only need their handles cleared and
					// stopVoice's walk over their members is not needed.
					bus->mChannelHandle = 0;
				}
			}

			voice.reset();
		}

		d.initialised = false;
	}

	const char* Engine::getBackendString() const { return m_detail->backendName.c_str(); }

	uint32_t Engine::getBackendChannels() const { return m_detail->channels; }

	uint32_t Engine::getBackendSamplerate() const { return m_detail->sampleRate; }

	uint32_t Engine::getBackendBufferSize() const { return m_detail->bufferSize; }

	void Engine::mix(float* interleaved, const uint32_t frames)
	{
		// With the memory backend no device pulls, so the mixer's clock moves only through calls
		// like this one.
		m_detail->mix(interleaved, frames);
	}

	void Engine::addCompanion(std::weak_ptr<Engine> companion)
	{
		std::lock_guard lock{ m_detail->mutex };
		m_detail->companions.push_back(std::move(companion));
	}

	void Engine::setVisualizationEnable(const bool enable)
	{
		std::lock_guard lock{ m_detail->mutex };
		m_detail->visualization = enable;
	}

	void Engine::setMaxActiveVoiceCount(const uint32_t count)
	{
		std::lock_guard lock{ m_detail->mutex };
		m_detail->maxActive = std::clamp<uint32_t>(count, 1, VoiceCapacity);
	}

	uint32_t Engine::getMaxActiveVoiceCount() const { return m_detail->maxActive; }

	uint32_t Engine::getActiveVoiceCount()
	{
		std::lock_guard lock{ m_detail->mutex };
		// Chosen again so that the count reflects voices started, paused or stopped since the last
		// block.
		m_detail->chooseAudible();
		return m_detail->activeCount;
	}

	uint32_t Engine::getVoiceCount()
	{
		std::lock_guard lock{ m_detail->mutex };
		return static_cast<uint32_t>(std::count_if(std::begin(m_detail->voices), std::end(m_detail->voices),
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
				// A pause still scheduled would otherwise stop the voice again after it was
				// resumed.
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
		m_detail->globalFader.active = false;
		m_detail->globalVolume = volume;
	}

	void Engine::fadeGlobalVolume(const float to, const double time)
	{
		std::lock_guard lock{ m_detail->mutex };

		if ((time <= 0.0) || (to == m_detail->globalVolume))
		{
			m_detail->globalFader.active = false;
			m_detail->globalVolume = to;
			return;
		}

		// Starts from the present volume, so replacing a running fade makes no jump.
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

		if (d.history.size() != HistorySize)
		{
			d.history.assign(HistorySize, 0.0f);
		}

		// Fills both the wave and the spectrum, which is why calcFFT only has to call this method.
		// The returned array is overwritten by the next call.
		Visualize(d.history, d.waveData, d.fftData);
		return d.waveData;
	}

	const float* Engine::calcFFT()
	{
		return getWave() ? m_detail->fftData : nullptr;
	}

	handle Engine::play(AudioSource& source, const float volume, const float pan, const bool paused, const handle bus)
	{
		std::lock_guard lock{ m_detail->mutex };
		Detail& d = *m_detail;

		if (bus != 0)
		{
			// A stale handle, or one of a voice that is no bus, is refused, since nothing would
			// ever mix the new voice.
			const Voice* busVoice = d.find(bus);

			if ((not busVoice) || (not busVoice->isBus))
			{
				return 0;
			}
		}

		uint32_t slot = 0;

		while ((slot < VoiceCapacity) && d.voices[slot])
		{
			++slot;
		}

		if (slot == VoiceCapacity)
		{
			return 0;
		}

		// Set first: a bus takes the output rate from its engine when it makes its instance.
		source.mEngine = this;
		std::unique_ptr<AudioSourceInstance> instance{ source.createInstance() };

		if (not instance)
		{
			return 0;
		}

		auto voice = std::make_unique<Voice>();
		voice->instance = std::move(instance);
		voice->source = &source;
		voice->playIndex = d.nextPlayIndex;
		// Wraps at 20 bits so that the shifted index never reaches the group bit.
		d.nextPlayIndex = ((d.nextPlayIndex + 1) & 0xFFFFF);

		if (d.nextPlayIndex == 0)
		{
			d.nextPlayIndex = 1;
		}

		voice->self = ((voice->playIndex << SlotBits) | slot);
		voice->bus = bus;
		// A negative volume asks for the source's own.
		voice->volume = (volume < 0.0f) ? source.mVolume : volume;
		voice->pan = pan;
		voice->paused = paused;
		// Looping and loop point are copied at the start, so changing them on the source affects
		// later plays only.
		voice->looping = source.mLooping;
		voice->loopPoint = source.mLoopPoint;
		voice->isBus = (dynamic_cast<Bus*>(&source) != nullptr);

		for (uint32_t i = 0; i < FiltersPerStream; ++i)
		{
			if (source.mFilter[i])
			{
				// Each voice gets filter instances of its own, so voices of one source do not
				// share filter state.
				voice->filters[i].reset(source.mFilter[i]->createInstance());
			}
		}

		const handle h = voice->self;

		if (auto* busSource = dynamic_cast<Bus*>(&source))
		{
			// A bus remembers its newest voice; Bus::play puts sources on that one.
			busSource->mChannelHandle = h;
		}

		d.voices[slot] = std::move(voice);
		return h;
	}

	bool Engine::isValidVoiceHandle(const handle voice)
	{
		std::lock_guard lock{ m_detail->mutex };

		if (voice & GroupBit)
		{
			const uint32_t index = (voice & ~GroupBit);
			// A group is valid from its creation on, even when it is empty or all its voices have
			// ended.
			return (index < m_detail->groups.size());
		}

		return (m_detail->find(voice) != nullptr);
	}

	bool Engine::getPause(const handle voice)
	{
		std::lock_guard lock{ m_detail->mutex };
		bool paused = false;
		// For a group the answer is true as soon as one live member is paused.
		m_detail->forEach(voice, [&](Voice& v) { paused = (paused || v.paused); });
		return paused;
	}

	void Engine::setPause(const handle voice, const bool pause)
	{
		std::lock_guard lock{ m_detail->mutex };
		m_detail->forEach(voice, [&](Voice& v) { v.paused = pause; v.pauseAt = -1.0; });
	}

	void Engine::stop(const handle voice)
	{
		std::lock_guard lock{ m_detail->mutex };
		m_detail->forEach(voice, [&](Voice& v) { m_detail->stopVoice(v); });
	}

	void Engine::stopAudioSource(AudioSource& source)
	{
		std::lock_guard lock{ m_detail->mutex };

		for (auto& v : m_detail->voices)
		{
			if (v && (v->source == &source))
			{
				m_detail->stopVoice(*v);
			}
		}
	}

	result Engine::seek(const handle voice, const double seconds)
	{
		std::lock_guard lock{ m_detail->mutex };
		result r = INVALID_PARAMETER;
		m_detail->forEach(voice, [&](Voice& v)
			{
				// For a group the result is that of the last member; without any live voice it
				// stays INVALID_PARAMETER.
				r = v.instance->seek(std::max(0.0, seconds), m_detail->scratch, SampleGranularity * MaxChannels);
				v.resetReading();
			});
		return r;
	}

	double Engine::getStreamPosition(const handle voice)
	{
		std::lock_guard lock{ m_detail->mutex };
		const Voice* v = m_detail->find(voice);

		if (not v)
		{
			return 0.0;
		}

		// What was heard: the frames read ahead into the voice's buffer are not played yet.
		const double buffered = std::max(0.0, (v->available - v->position));
		// With 1.0 s read and 441 frames still waiting at 44100 Hz, the position is 0.99 s.
		return std::max(0.0, (v->instance->mStreamPosition - buffered / v->instance->mBaseSamplerate));
	}

	double Engine::getStreamTime(const handle voice)
	{
		std::lock_guard lock{ m_detail->mutex };
		const Voice* v = m_detail->find(voice);
		return v ? v->streamTime : 0.0;
	}

	uint32_t Engine::getLoopCount(const handle voice)
	{
		std::lock_guard lock{ m_detail->mutex };
		const Voice* v = m_detail->find(voice);
		return v ? v->loopCount : 0;
	}

	float Engine::getVolume(const handle voice)
	{
		std::lock_guard lock{ m_detail->mutex };
		const Voice* v = m_detail->find(voice);
		return v ? v->volume : 0.0f;
	}

	void Engine::setVolume(const handle voice, const float volume)
	{
		std::lock_guard lock{ m_detail->mutex };
		m_detail->forEach(voice, [&](Voice& v) { v.volumeFader.active = false; v.volume = volume; });
	}

	float Engine::getPan(const handle voice)
	{
		std::lock_guard lock{ m_detail->mutex };
		const Voice* v = m_detail->find(voice);
		return v ? v->pan : 0.0f;
	}

	void Engine::setPan(const handle voice, const float pan)
	{
		std::lock_guard lock{ m_detail->mutex };
		m_detail->forEach(voice, [&](Voice& v) { v.panFader.active = false; v.pan = pan; });
	}

	float Engine::getRelativePlaySpeed(const handle voice)
	{
		std::lock_guard lock{ m_detail->mutex };
		const Voice* v = m_detail->find(voice);
		return v ? v->speed : 1.0f;
	}

	result Engine::setRelativePlaySpeed(const handle voice, const float speed)
	{
		// Written as a negated comparison so that NaN is refused along with zero and negative
		// speeds.
		if (not (speed > 0.0f))
		{
			return INVALID_PARAMETER;
		}

		std::lock_guard lock{ m_detail->mutex };
		result r = INVALID_PARAMETER;
		m_detail->forEach(voice, [&](Voice& v) { v.speedFader.active = false; v.speed = speed; r = OK; });
		return r;
	}

	void Engine::fadeVolume(const handle voice, const float to, const double time)
	{
		std::lock_guard lock{ m_detail->mutex };
		m_detail->forEach(voice, [&](Voice& v)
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
		m_detail->forEach(voice, [&](Voice& v)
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
		m_detail->forEach(voice, [&](Voice& v)
			{
				if ((time <= 0.0) || (to == v.speed))
				{
					v.speedFader.active = false;
					// A target of zero or less becomes a tiny positive speed, as in updateVoices.
					v.speed = std::max(0.0001f, to);
					return;
				}

				v.speedFader.set(v.speed, to, time, m_detail->time);
			});
	}

	void Engine::schedulePause(const handle voice, const double time)
	{
		std::lock_guard lock{ m_detail->mutex };
		// Takes effect at the start of the first block at or after that time; a negative delay
		// counts as none. setPause cancels it.
		m_detail->forEach(voice, [&](Voice& v) { v.pauseAt = (m_detail->time + std::max(0.0, time)); });
	}

	void Engine::scheduleStop(const handle voice, const double time)
	{
		std::lock_guard lock{ m_detail->mutex };
		m_detail->forEach(voice, [&](Voice& v) { v.stopAt = (m_detail->time + std::max(0.0, time)); });
	}

	handle Engine::createVoiceGroup()
	{
		std::lock_guard lock{ m_detail->mutex };
		m_detail->groups.emplace_back();
		return (GroupBit | static_cast<handle>(m_detail->groups.size() - 1));
	}

	result Engine::addVoiceToGroup(const handle group, const handle voice)
	{
		std::lock_guard lock{ m_detail->mutex };
		const uint32_t index = (group & ~GroupBit);

		// find knows no group handles, so a group cannot become a member of another.
		if ((not (group & GroupBit)) || (index >= m_detail->groups.size()) || (not m_detail->find(voice)))
		{
			return INVALID_PARAMETER;
		}

		m_detail->groups[index].push_back(voice);
		return OK;
	}

	void Engine::setFilterParameter(const handle voice, const uint32_t slot, const uint32_t attribute, const float value)
	{
		if (slot >= FiltersPerStream)
		{
			return;
		}

		std::lock_guard lock{ m_detail->mutex };
		m_detail->forEach(voice, [&](Voice& v)
			{
				if (v.filters[slot])
				{
					v.filters[slot]->setFilterParameter(attribute, value);
				}
			});
	}

	float Engine::getFilterParameter(const handle voice, const uint32_t slot, const uint32_t attribute)
	{
		if (slot >= FiltersPerStream)
		{
			return 0.0f;
		}

		std::lock_guard lock{ m_detail->mutex };
		// A group handle finds no single voice and so reads as 0.
		Voice* v = m_detail->find(voice);
		return (v && v->filters[slot]) ? v->filters[slot]->getFilterParameter(attribute) : 0.0f;
	}

	// ---- Buses ----------------------------------------------------------------------------------

	class BusInstance final : public AudioSourceInstance
	{
	public:
		explicit BusInstance(Bus& bus) : m_bus{ bus }
		{
			mChannels = 2;
			// createInstance has just set this to the output rate, so at speed 1 a bus is read
			// frame for frame.
			mBaseSamplerate = bus.mBaseSamplerate;
		}

		uint32_t getAudio(float* buffer, const uint32_t samples, const uint32_t bufferSize) override
		{
			Engine* engine = m_bus.mEngine;

			// Silence counts as delivered frames, so the bus voice does not end for lack of input.
			if ((not engine) || (m_bus.mChannelHandle == 0))
			{
				for (uint32_t c = 0; c < 2; ++c)
				{
					std::fill(buffer + c * bufferSize, buffer + c * bufferSize + samples, 0.0f);
				}

				return samples;
			}

			// Takes no lock: the mixing call that led here already holds the engine's mutex.
			engine->m_detail->mixInto(buffer, samples, bufferSize, m_bus.mChannelHandle);
			return samples;
		}

		// A bus with nothing playing on it stays alive until it is stopped.
		bool hasEnded() override { return false; }

		result rewind() override { return OK; }

	private:
		Bus& m_bus;
	};

	Bus::Bus()
	{
		mChannels = 2;
	}

	Bus::~Bus()
	{
		// Has to happen here and not only in the base destructor: by then the object is no longer
		// a Bus, and the casts in stopVoice would not find one.
		stop();
	}

	AudioSourceInstance* Bus::createInstance()
	{
		if (mEngine)
		{
			mBaseSamplerate = static_cast<float>(mEngine->getBackendSamplerate());
		}

		return new BusInstance(*this);
	}

	handle Bus::play(AudioSource& source, const float volume, const float pan, const bool paused)
	{
		if ((not mEngine) || (mChannelHandle == 0))
		{
			// Sources can be put on a bus only while the bus itself is playing.
			return 0;
		}

		return mEngine->play(source, volume, pan, paused, mChannelHandle);
	}

	void Bus::setFilter(const uint32_t slot, Filter* filter)
	{
		if (slot >= FiltersPerStream)
		{
			return;
		}

		AudioSource::setFilter(slot, filter);

		if (not mEngine)
		{
			return;
		}

		std::lock_guard lock{ mEngine->m_detail->mutex };

		if (Voice* v = mEngine->m_detail->find(mChannelHandle))
		{
			// Unlike with other sources, the playing voice changes at once: its old filter
			// instance is destroyed, and a null filter leaves the slot empty.
			v->filters[slot].reset(filter ? filter->createInstance() : nullptr);
		}
	}

	void Bus::setVisualizationEnable(const bool enable)
	{
		mVisualization = enable;
	}

	const float* Bus::getWave()
	{
		if ((not mVisualization) || (not mEngine) || (mChannelHandle == 0))
		{
			return nullptr;
		}

		std::lock_guard lock{ mEngine->m_detail->mutex };

		if (mHistory.size() != HistorySize)
		{
			// Before the bus has been mixed with visualization on there is no history yet, so the
			// picture starts as silence.
			mHistory.assign(HistorySize, 0.0f);
		}

		Visualize(mHistory, mWaveData, mFFTData);
		return mWaveData;
	}

	const float* Bus::calcFFT()
	{
		return getWave() ? mFFTData : nullptr;
	}
}
