// The mixing loop: every block of 512 frames, the faders and schedules advance, the voice limit
// picks the audible voices, each is resampled from its source and run through its filters, buses
// mix their own voices first, and the sum gets the global volume and the soft clip.
#include <algorithm>
#include <cmath>
#include <cstring>
#include "audio/mixer/MixerEngineDetail.hpp"
#include "audio/mixer/MixerSources.hpp"
#include "platform/fft/RealFFT.hpp"

namespace qrv::mixer
{
	namespace
	{
		// At the knee both halves have slope 1, so the curve joins without a kink: an input of 1.0
		// is 0.25 over and gives 0.75 + 0.25 * tanh(1), about 0.94. The sign is put back at the
		// end.
		[[nodiscard]] float SoftClip(const float x) noexcept
		{
			// Linear up to 0.75, then a smooth knee that never exceeds 1.
			const float a = std::fabs(x);

			if (a <= 0.75f)
			{
				return x;
			}

			const float over = (a - 0.75f);
			const float y = 0.75f + 0.25f * std::tanh(over / 0.25f);
			return std::copysign(y, x);
		}
	}

	// The history must already hold HistorySize samples, oldest first, as PushHistory leaves it;
	// the waveform is its newest 256.
	void Visualize(const std::vector<float>& history, float (&wave)[256], float (&fft)[256])
	{
		std::memcpy(wave, history.data() + (HistorySize - 256), sizeof(wave));
		// One transform per mixing thread; the output and every bus tap share it under the audio
		// mutex of that thread's engine.
		thread_local fft::RealFFT transform{ HistorySize };
		float spectrum[HistorySize];
		transform.transformOrdered(history.data(), spectrum);

		// The ordered layout keeps the Nyquist term beside the DC term; bin 0 is the DC term alone.
		fft[0] = std::abs(spectrum[0]);

		for (uint32 i = 1; i < 256; ++i)
		{
			fft[i] = std::sqrt(spectrum[2 * i] * spectrum[2 * i] + spectrum[2 * i + 1] * spectrum[2 * i + 1]);
		}
	}

	void PushHistory(std::vector<float>& history, const float* left, const float* right, const uint32 frames)
	{
		if (history.size() != HistorySize)
		{
			history.assign(HistorySize, 0.0f);
		}

		// With 512 new frames the oldest 512 samples drop off the front. A push of HistorySize
		// frames or more keeps nothing old and stores only its own last HistorySize frames.
		const uint32 keep = (frames >= HistorySize) ? 0 : (HistorySize - frames);
		std::memmove(history.data(), history.data() + (HistorySize - keep), keep * sizeof(float));

		for (uint32 i = (frames > HistorySize ? frames - HistorySize : 0), o = keep; i < frames; ++i, ++o)
		{
			history[o] = (0.5f * (left[i] + right[i]));
		}
	}

	// Loads up to one more chunk of source frames, seeking back to the loop point when a looping
	// source ends. False means that not a single new frame came.
	bool Engine::Detail::refill(Voice& v)
	{
		AudioSourceInstance& instance = *v.instance;
		const uint32 sourceChannels = std::min(instance.channels, MaxChannels);
		uint32 offset = 0;

		// The last old frame moves to index 0, so interpolation can run across the chunk border.
		// With 513 frames available and position 512.3, frame 512 becomes frame 0 and the position
		// becomes 0.3.
		if (v.available > 0)
		{
			for (uint32 c = 0; c < sourceChannels; ++c)
			{
				v.chunk[c * ChunkStride] = v.chunk[c * ChunkStride + (v.available - 1)];
			}

			v.position -= (v.available - 1);
			offset = 1;
		}

		uint32 got = 0;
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

				instance.seek(v.loopPoint, scratch, SampleGranularity * MaxChannels);
				++v.loopCount;
				continue;
			}

			const uint32 n = instance.getAudio(v.chunk + offset + got, (SampleGranularity - got), ChunkStride);
			got += n;
			instance.streamPosition += (n / static_cast<double>(instance.baseSampleRate));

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
	bool Engine::Detail::produce(Voice& v, const uint32 frames)
	{
		AudioSourceInstance& instance = *v.instance;
		const uint32 sourceChannels = std::min(instance.channels, MaxChannels);
		// Source frames per output frame: a 44100 Hz source at speed 1 on a 48000 Hz device steps
		// by 0.91875.
		const double step = (static_cast<double>(instance.baseSampleRate) * v.speed / device.sampleRate());
		bool more = true;
		uint32 i = 0;

		for (; i < frames; ++i)
		{
			// Interpolation reads index and index + 1, so both must lie inside the chunk. A large
			// step can jump past a whole chunk, hence a loop and not a single refill.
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

			const uint32 index = static_cast<uint32>(v.position);
			const float t = static_cast<float>(v.position - index);

			for (uint32 c = 0; c < sourceChannels; ++c)
			{
				const float a = v.chunk[c * ChunkStride + index];
				const float b = v.chunk[c * ChunkStride + index + 1];
				v.block[c * SampleGranularity + i] = (a + (b - a) * t);
			}

			v.position += step;
		}

		// The source may run dry in mid-block; the rest is silenced so that samples of the
		// previous block are not heard again.
		for (uint32 c = 0; c < sourceChannels; ++c)
		{
			std::fill(v.block + c * SampleGranularity + i, v.block + (c + 1) * SampleGranularity, 0.0f);
		}

		// Filters and panning read a second plane, so a mono source is copied into it.
		if (sourceChannels == 1)
		{
			std::memcpy(v.block + SampleGranularity, v.block, SampleGranularity * sizeof(float));
		}

		// This comes to frames * speed / output rate: 512 frames at speed 2 and 48000 Hz add about
		// 21.3 ms.
		v.streamTime += (frames * step / instance.baseSampleRate);
		return more;
	}

	// Sums the voices that play on one bus; mixBlock passes 0 for the final output. Voices that
	// are paused or over the limit are skipped before produce, so they stand still and later go on
	// from the same position.
	void Engine::Detail::mixInto(float* out, const uint32 frames, const uint32 stride, const handle bus)
	{
		for (uint32 c = 0; c < MaxChannels; ++c)
		{
			std::fill(out + c * stride, out + c * stride + frames, 0.0f);
		}

		for (auto& slot : voices)
		{
			Voice* v = slot.get();

			if ((not v) || v->ended || v->paused || (not v->audible) || (v->bus != bus))
			{
				continue;
			}

			const bool more = produce(*v, frames);

			for (auto& filter : v->filters)
			{
				if (filter)
				{
					filter->filter(v->block, frames, SampleGranularity, MaxChannels, static_cast<float>(device.sampleRate()), time);
				}
			}

			if (v->isBus)
			{
				// The bus tap is taken after the filters but before the bus's own volume and pan.
				if (auto* busSource = dynamic_cast<Bus*>(v->source); busSource && busSource->visualization)
				{
					PushHistory(busSource->history, v->block, v->block + SampleGranularity, frames);
				}
			}

			// Panning only lowers the far side: pan 0 leaves both at full volume, 0.5 gives left
			// 0.5 and right 1.
			const float left = v->volume * std::min(1.0f, 1.0f - v->pan);
			const float right = v->volume * std::min(1.0f, 1.0f + v->pan);

			for (uint32 i = 0; i < frames; ++i)
			{
				out[i] += (v->block[i] * left);
				out[stride + i] += (v->block[SampleGranularity + i] * right);
			}

			if (not more)
			{
				v->ended = true;
			}
		}
	}

	// Faders and schedules are read once per block, so they move in steps of 512 frames, about
	// 10.7 ms at 48000 Hz. Paused voices are updated too.
	void Engine::Detail::updateVoices(const double now)
	{
		if (globalFader.active)
		{
			globalVolume = globalFader.get(now);
		}

		for (auto& slot : voices)
		{
			Voice* v = slot.get();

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
				// The floor keeps the step in produce above zero; otherwise the position would
				// stand still or run backwards out of the chunk.
				v->speed = std::max(0.0001f, v->speedFader.get(now));
			}

			if ((v->pauseAt >= 0.0) && (now >= v->pauseAt))
			{
				v->paused = true;
				// A negative time means no schedule. Without this reset, a resumed voice would be
				// paused again in the next block.
				v->pauseAt = -1.0;
			}

			if ((v->stopAt >= 0.0) && (now >= v->stopAt))
			{
				v->ended = true;
			}
		}
	}

	void Engine::Detail::chooseAudible()
	{
		std::vector<Voice*> candidates;

		for (auto& v : voices)
		{
			if (v && (not v->ended))
			{
				v->audible = false;

				if (not v->paused)
				{
					candidates.push_back(v.get());
				}
			}
		}

		if (candidates.size() > maxActive)
		{
			// Buses rank first, since losing one would silence what plays through it. The stable
			// sort keeps slot order among equal volumes, so the same voices win from block to
			// block. With a limit of 2, a bus at 0.1 and voices at 0.5 and -0.9, the 0.5 voice is
			// dropped.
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

		activeCount = static_cast<uint32>(candidates.size());
	}

	void Engine::Detail::mixBlock(float* interleaved, const uint32 frames)
	{
		// Faders and stops come before the choice, so voices are ranked by their current volume
		// and a voice stopped now takes no place. Frames must not exceed SampleGranularity, the
		// size of each plane.
		updateVoices(time);
		chooseAudible();

		float planar[SampleGranularity * MaxChannels];
		mixInto(planar, frames, SampleGranularity, 0);

		for (uint32 i = 0; i < frames; ++i)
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
			// The final samples go back into the planes so that the history shows the output after
			// volume and clipping.
			planar[i] = l;
			planar[SampleGranularity + i] = r;
		}

		if (visualization)
		{
			PushHistory(history, planar, planar + SampleGranularity, frames);
		}

		// Ended voices are stopped only after the sum, so the last partial block of a source that
		// ran dry is still heard.
		for (auto& v : voices)
		{
			if (v && v->ended)
			{
				voices.stop(*v);
			}
		}

		// The clock moves last: faders, schedules and filters of one block all see its start time.
		time += (static_cast<double>(frames) / device.sampleRate());
	}

	void Engine::Detail::mix(float* interleaved, const uint32 frames)
	{
		std::lock_guard lock{ mutex };
		mixOwn(interleaved, frames);

		if (companions.empty())
		{
			return;
		}

		companionOutput.resize(static_cast<size_t>(frames) * 2);
		std::erase_if(companions, [](const std::weak_ptr<Engine>& c) { return c.expired(); });

		for (const std::weak_ptr<Engine>& weak : companions)
		{
			// The shared pointer keeps the companion alive while it mixes, even if its owner lets
			// go meanwhile.
			if (const std::shared_ptr<Engine> companion = weak.lock())
			{
				companion->mix(companionOutput.data(), frames);

				for (size_t i = 0; i < companionOutput.size(); ++i)
				{
					interleaved[i] = std::clamp((interleaved[i] + companionOutput[i]), -1.0f, 1.0f);
				}
			}
		}
	}

	// Serves requests of any length from whole blocks. A request for 700 frames takes 512, mixes
	// another block and takes 188, leaving 324 pending at offset 188 for the next call.
	void Engine::Detail::mixOwn(float* interleaved, uint32 frames)
	{
		while (frames > 0)
		{
			if (pendingFrames == 0)
			{
				mixBlock(pending, SampleGranularity);
				pendingFrames = SampleGranularity;
				pendingOffset = 0;
			}

			const uint32 count = std::min(frames, pendingFrames);
			std::memcpy(interleaved, pending + pendingOffset * 2, count * 2 * sizeof(float));
			interleaved += (count * 2);
			frames -= count;
			pendingFrames -= count;
			pendingOffset += count;
		}
	}
}
