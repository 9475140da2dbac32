/*
 * Supplies the frames for whole sounds, decoded streams, speech and buses. Loading fills a source,
 * and createInstance then gives each voice its own read position. Wav and Speech share one planar
 * reader over the source's samples, a stream opens a reader and decoder per voice, and a bus has
 * the engine mix its child voices on demand. Voices of the first two refer to the source's own
 * buffer, so the loaders stop them before changing it. Destructors call stop first for the same
 * reason.
 */
#include "audio/mixer/MixerSources.hpp"
#include <algorithm>
#include <cstring>
#include <mutex>
#include "audio/mixer/MixerEngineDetail.hpp"
#include "base/BinaryReader.hpp"
#include "base/MemoryViewReader.hpp"
#include "base/Unicode.hpp"
#include "platform/media/AudioStreamReader.hpp"
#include "platform/speech/Espeak.hpp"

namespace qrv::mixer
{
	namespace
	{
		// A planar buffer of frames, read from `offset`.
		class PlanarInstance final : public AudioSourceInstance
		{
		public:
			PlanarInstance(const std::vector<float>& data, const uint32 frames, const uint32 sourceChannels, const float rate)
				: m_data{ data }, m_frames{ frames }
			{
				channels = sourceChannels;
				baseSampleRate = rate;
			}

			uint32 getAudio(float* buffer, const uint32 samples, const uint32 bufferSize) override
			{
				// Short at the end: 600 frames read in blocks of 512 give 512, then 88, then 0.
				const uint32 count = std::min(samples, (m_frames - m_offset));

				for (uint32 c = 0; c < channels; ++c)
				{
					// The source's channels lie m_frames apart and the destination's bufferSize
					// apart, so each is copied on its own.
					std::memcpy(buffer + c * bufferSize, m_data.data() + c * m_frames + m_offset, count * sizeof(float));
				}

				m_offset += count;
				return count;
			}

			bool hasEnded() override { return (m_offset >= m_frames); }

			Result seek(const double seconds, float*, uint32) override
			{
				// Jumps straight to the frame instead of reading up to it; 0.5 s at 44100 Hz is
				// frame 22050. Targets outside the sound are held to its start or end.
				m_offset = static_cast<uint32>(std::min<double>(m_frames, std::max(0.0, seconds) * baseSampleRate));
				streamPosition = seconds;
				return Result::OK;
			}

			Result rewind() override
			{
				m_offset = 0;
				streamPosition = 0.0;
				return Result::OK;
			}

		private:
			// Refers to the source's vector, so the source must outlive the voice and must not
			// change the data while it plays.
			const std::vector<float>& m_data;
			uint32 m_frames;
			uint32 m_offset = 0;
		};

		// A stream decoded while it plays, through its own reader.
		class StreamInstance final : public AudioSourceInstance
		{
		public:
			StreamInstance(std::unique_ptr<IReader> reader, const float rate)
				: m_reader{ std::move(reader) }
			{
				channels = 2;
				baseSampleRate = rate;
				// A failed open is not reported here; the first getAudio then returns 0 and marks
				// the stream as ended.
				m_ok = (m_decoder.open(*m_reader) == media::OpenResult::Opened);
			}

			uint32 getAudio(float* buffer, const uint32 samples, const uint32 bufferSize) override
			{
				uint32 written = 0;

				while (written < samples)
				{
					// The decoded chunk is used up. Its remainder carries over between calls,
					// since chunks need not line up with the mixer's blocks.
					if (m_offset >= m_frames.size())
					{
						m_frames.clear();
						m_offset = 0;

						if ((not m_ok) || (not m_decoder.decodeNext(m_frames)))
						{
							m_ended = true;
							break;
						}

						// Goes back to the size check, because a successful decode may still have
						// added no frames.
						continue;
					}

					// Decoded samples are interleaved left and right, so two floats make one
					// frame; the loop below splits them into planar channels.
					const size_t available = ((m_frames.size() - m_offset) / 2);
					const uint32 count = static_cast<uint32>(std::min<size_t>(available, samples - written));

					for (uint32 i = 0; i < count; ++i)
					{
						buffer[written + i] = m_frames[m_offset + 2 * i];
						buffer[bufferSize + written + i] = m_frames[m_offset + 2 * i + 1];
					}

					m_offset += (static_cast<size_t>(count) * 2);
					written += count;
				}

				return written;
			}

			bool hasEnded() override { return m_ended && (m_offset >= m_frames.size()); }

			Result rewind() override
			{
				if ((not m_ok) || (not m_decoder.rewind()))
				{
					return Result::UnknownError;
				}

				// Frames decoded before the rewind belong to the old position and would otherwise
				// be heard first.
				m_frames.clear();
				m_offset = 0;
				m_ended = false;
				streamPosition = 0.0;
				return Result::OK;
			}

		private:
			// Declared before the decoder so that it is destroyed after it, as the decoder was
			// opened on this reader.
			std::unique_ptr<IReader> m_reader;
			media::AudioStreamReader m_decoder;
			std::vector<float> m_frames;
			size_t m_offset = 0;
			bool m_ok = false;
			bool m_ended = false;
		};
	}

	// ---- Wav ------------------------------------------------------------------------------------

	Wav::~Wav()
	{
		stop();
	}

	Result Wav::loadRawWave(const float* data, const uint32 count, const float sampleRate, const uint32 sourceChannels, bool, bool)
	{
		if ((not data) || (count == 0) || (sourceChannels == 0) || (sourceChannels > MaxChannels) || (not (sampleRate > 0.0f)))
		{
			return Result::InvalidParameter;
		}

		// Running voices read m_data by reference, and the assignment may move or overwrite it.
		stop();
		m_data.assign(data, data + count);
		// The count covers all channels: 88200 floats in stereo are 44100 frames.
		m_sampleCount = (count / sourceChannels);
		channels = sourceChannels;
		baseSampleRate = sampleRate;
		return Result::OK;
	}

	AudioSourceInstance* Wav::createInstance()
	{
		return new PlanarInstance(m_data, m_sampleCount, channels, baseSampleRate);
	}

	// ---- WavStream ------------------------------------------------------------------------------

	WavStream::~WavStream()
	{
		stop();
	}

	namespace
	{
		// Opens the sound once with a temporary decoder to check it and learn its rate and length.
		// Playback does not use this decoder; each voice opens its own.
		[[nodiscard]] Result Probe(IReader& reader, WavStream& stream, uint32& sampleCount)
		{
			if (not reader.isOpen())
			{
				return Result::FileNotFound;
			}

			media::AudioStreamReader decoder;

			if (decoder.open(reader) != media::OpenResult::Opened)
			{
				return Result::FileLoadFailed;
			}

			stream.channels = 2;
			stream.baseSampleRate = static_cast<float>(decoder.sampleRate());
			// The length is an estimate from the decoder, capped to fit 32 bits.
			sampleCount = static_cast<uint32>(std::min<uint64>(decoder.estimatedFrames(), 0xFFFFFFFFu));
			return Result::OK;
		}
	}

	Result WavStream::load(const char* path)
	{
		stop();
		m_path = (path ? path : "");
		// createInstance picks memory over the path whenever this pointer is set, so loading a
		// file has to clear it.
		m_memory = nullptr;
		m_memorySize = 0;
		BinaryReader reader{ Unicode::FromUTF8(m_path) };
		return Probe(reader, *this, m_sampleCount);
	}

	Result WavStream::loadMem(const unsigned char* data, const uint32 size, bool, bool)
	{
		stop();

		if ((not data) || (size == 0))
		{
			return Result::InvalidParameter;
		}

		m_path.clear();
		m_memory = data;
		m_memorySize = size;
		MemoryViewReader reader{ data, size };
		return Probe(reader, *this, m_sampleCount);
	}

	// Every voice gets its own reader, so several can play the same stream at different positions.
	AudioSourceInstance* WavStream::createInstance()
	{
		std::unique_ptr<IReader> reader;

		if (m_memory)
		{
			reader = std::make_unique<MemoryViewReader>(m_memory, m_memorySize);
		}
		else
		{
			reader = std::make_unique<BinaryReader>(Unicode::FromUTF8(m_path));
		}

		return new StreamInstance(std::move(reader), baseSampleRate);
	}

	// ---- Speech ---------------------------------------------------------------------------------

	Speech::~Speech()
	{
		stop();
	}

	Result Speech::setText(const char* text)
	{
		// Voices still reading the old speech must be gone before synthesize clears the samples.
		stop();
		m_text = (text ? text : "");
		return synthesize();
	}

	Result Speech::setParams(const uint32 baseFrequency, const float baseSpeed, const float baseDeclination, const int baseWaveform)
	{
		m_baseFrequency = baseFrequency;
		m_baseSpeed = baseSpeed;
		m_baseDeclination = baseDeclination;
		m_baseWaveform = baseWaveform;
		return Result::OK;
	}

	Result Speech::synthesize()
	{
		m_data.clear();

		// Also true for an empty text, so null, empty and blank texts are all refused. The samples
		// are already cleared by then, so no earlier speech remains.
		if (std::all_of(m_text.begin(), m_text.end(), [](const char c) { return (c == ' ') || (c == '\t') || (c == '\n'); }))
		{
			return Result::InvalidParameter;
		}

		std::vector<int16> samples;

		if (not speech::Synthesize(m_text, speech::SynthesisParameters{}, samples))
		{
			return Result::UnknownError;
		}

		m_data.resize(samples.size());
		// Scales 16-bit samples to -1.0 up to just below 1.0; 16384 becomes 0.5.
		std::transform(samples.begin(), samples.end(), m_data.begin(), [](const short s) { return (s / 32768.0f); });
		channels = 1;
		baseSampleRate = static_cast<float>(speech::SampleRate());
		return Result::OK;
	}

	AudioSourceInstance* Speech::createInstance()
	{
		return new PlanarInstance(m_data, static_cast<uint32>(m_data.size()), 1, baseSampleRate);
	}
	// ---- Buses ----------------------------------------------------------------------------------

	class BusInstance final : public AudioSourceInstance
	{
	public:
		explicit BusInstance(Bus& bus) : m_bus{ bus }
		{
			channels = 2;
			baseSampleRate = bus.baseSampleRate;
		}

		uint32 getAudio(float* buffer, const uint32 samples, const uint32 bufferSize) override
		{
			Engine* engine = m_bus.engine;

			// A bus without a running voice has no children to mix, so it delivers silence at full
			// length.
			if ((not engine) || (m_bus.voiceHandle == 0))
			{
				for (uint32 c = 0; c < 2; ++c)
				{
					std::fill(buffer + c * bufferSize, buffer + c * bufferSize + samples, 0.0f);
				}

				return samples;
			}

			// The bus's handle selects the voices to mix, the ones that carry it as their bus.
			engine->m_detail->mixInto(buffer, samples, bufferSize, m_bus.voiceHandle);
			return samples;
		}

		// A bus plays on while nothing is started on it, until it is stopped.
		bool hasEnded() override { return false; }

		Result rewind() override { return Result::OK; }

	private:
		Bus& m_bus;
	};

	Bus::Bus()
	{
		channels = 2;
	}

	Bus::~Bus()
	{
		stop();
	}

	AudioSourceInstance* Bus::createInstance()
	{
		// Runs at the output's rate when an engine is set, and otherwise keeps the rate it has.
		// This must precede the instance, which copies the rate.
		if (engine)
		{
			baseSampleRate = static_cast<float>(engine->getBackendSamplerate());
		}

		return new BusInstance(*this);
	}

	handle Bus::play(AudioSource& source, const float volume, const float pan, const bool paused)
	{
		if ((not engine) || (voiceHandle == 0))
		{
			return 0;
		}

		return engine->play(source, volume, pan, paused, voiceHandle);
	}

	void Bus::setFilter(const uint32 slot, Filter* filter)
	{
		if (slot >= FiltersPerStream)
		{
			return;
		}

		// Stored for later voices first; the rest swaps the filter on the voice already playing.
		AudioSource::setFilter(slot, filter);

		if (not engine)
		{
			return;
		}

		// The device thread runs filters under this mutex, so the old instance cannot be destroyed
		// in the middle of a block.
		std::lock_guard lock{ engine->m_detail->mutex };

		if (Voice* v = engine->m_detail->voices.find(voiceHandle))
		{
			v->filters[slot].reset(filter ? filter->createInstance() : nullptr);
		}
	}

	void Bus::setVisualizationEnable(const bool enable)
	{
		visualization = enable;
	}

	// Fills waveData and fftData together from the history. The returned array belongs to the bus
	// and is overwritten by the next call.
	const float* Bus::getWave()
	{
		if ((not visualization) || (not engine) || (voiceHandle == 0))
		{
			return nullptr;
		}

		std::lock_guard lock{ engine->m_detail->mutex };

		// Sized on first use, so a bus that is never visualised needs no history; until samples
		// arrive it reads as silence.
		if (history.size() != HistorySize)
		{
			history.assign(HistorySize, 0.0f);
		}

		Visualize(history, waveData, fftData);
		return waveData;
	}

	// Null under the same conditions as getWave, which has already computed the bins.
	const float* Bus::calcFFT()
	{
		return getWave() ? fftData : nullptr;
	}
}
