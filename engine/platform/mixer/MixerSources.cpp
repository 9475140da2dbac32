/*
 * Feeds the mixer from three kinds of source: float samples held in memory, audio decoded while it
 * plays, and synthesized speech. Loading or setting text fills the source; createInstance then
 * makes an instance with its own read position, from which getAudio copies planar blocks. Sample
 * and speech instances read the source's own buffer, so the loaders stop its voices before they
 * change that buffer. Stream instances share no decoding state, as each opens its own reader and
 * decoder.
 */
#include "platform/mixer/MixerSources.hpp"
#include <algorithm>
#include <cstring>
#include <mutex>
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
			PlanarInstance(const std::vector<float>& data, const uint32_t frames, const uint32_t channels, const float rate)
				: m_data{ data }, m_frames{ frames }
			{
				mChannels = channels;
				mBaseSamplerate = rate;
			}

			uint32_t getAudio(float* buffer, const uint32_t samples, const uint32_t bufferSize) override
			{
				// A short last block returns fewer frames than asked, and later calls return 0.
				// With 1000 frames and blocks of 512, the counts are 512, 488, 0.
				const uint32_t count = std::min(samples, (m_frames - m_offset));

				for (uint32_t c = 0; c < mChannels; ++c)
				{
					// The source channels lie m_frames apart, the output channels bufferSize
					// apart, so each channel needs its own copy.
					std::memcpy(buffer + c * bufferSize, m_data.data() + c * m_frames + m_offset, count * sizeof(float));
				}

				m_offset += count;
				return count;
			}

			bool hasEnded() override { return (m_offset >= m_frames); }

			result seek(const double seconds, float*, uint32_t) override
			{
				// Clamping before the cast keeps the offset within 0 to m_frames, on which the
				// unsigned subtraction in getAudio relies. At 44100 Hz, 0.5 seconds gives frame
				// 22050.
				m_offset = static_cast<uint32_t>(std::min<double>(m_frames, std::max(0.0, seconds) * mBaseSamplerate));
				mStreamPosition = seconds;
				return OK;
			}

			result rewind() override
			{
				m_offset = 0;
				mStreamPosition = 0.0;
				return OK;
			}

		private:
			// A reference, not a copy: the source must outlive the instance and leave the vector
			// alone while a voice reads it.
			const std::vector<float>& m_data;
			uint32_t m_frames;
			uint32_t m_offset = 0;
		};

		// A stream decoded while it plays, through its own reader.
		class StreamInstance final : public AudioSourceInstance
		{
		public:
			StreamInstance(std::unique_ptr<IReader> reader, const float rate)
				: m_reader{ std::move(reader) }
			{
				mChannels = 2;
				mBaseSamplerate = rate;
				// A failed open isn't reported here; the first getAudio then returns 0 and marks
				// the stream as ended.
				m_ok = (m_decoder.open(*m_reader) == media::OpenResult::Opened);
			}

			uint32_t getAudio(float* buffer, const uint32_t samples, const uint32_t bufferSize) override
			{
				uint32_t written = 0;

				while (written < samples)
				{
					if (m_offset >= m_frames.size())
					{
						m_frames.clear();
						m_offset = 0;

						if ((not m_ok) || (not m_decoder.decodeNext(m_frames)))
						{
							m_ended = true;
							break;
						}

						// Checks the size again, since a successful decode may have added no
						// frames.
						continue;
					}

					// Decoded samples are interleaved stereo, so two floats make one frame. If 600
					// floats are left and 512 frames are wanted, this pass copies 300 frames and
					// the next at most 212.
					const size_t available = ((m_frames.size() - m_offset) / 2);
					const uint32_t count = static_cast<uint32_t>(std::min<size_t>(available, samples - written));

					for (uint32_t i = 0; i < count; ++i)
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

			result rewind() override
			{
				if ((not m_ok) || (not m_decoder.rewind()))
				{
					return UNKNOWN_ERROR;
				}

				m_frames.clear();
				m_offset = 0;
				m_ended = false;
				mStreamPosition = 0.0;
				return OK;
			}

		private:
			// Declared before the decoder, so it is destroyed after the decoder that was opened on
			// it.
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

	result Wav::loadRawWave(const float* data, const uint32_t count, const float sampleRate, const uint32_t channels, bool, bool)
	{
		// Written as a negated comparison so that a NaN rate is refused too. A refused call leaves
		// the current samples and voices untouched.
		if ((not data) || (count == 0) || (channels == 0) || (channels > MaxChannels) || (not (sampleRate > 0.0f)))
		{
			return INVALID_PARAMETER;
		}

		stop();
		mData.assign(data, data + count);
		// Frames per channel, also the distance between channels in mData. A remainder is never
		// played: 5 floats in 2 channels give 2 frames each.
		mSampleCount = (count / channels);
		mChannels = channels;
		mBaseSamplerate = sampleRate;
		return OK;
	}

	AudioSourceInstance* Wav::createInstance()
	{
		return new PlanarInstance(mData, mSampleCount, mChannels, mBaseSamplerate);
	}

	// ---- WavStream ------------------------------------------------------------------------------

	WavStream::~WavStream()
	{
		stop();
	}

	namespace
	{
		[[nodiscard]] result Probe(IReader& reader, WavStream& stream)
		{
			if (not reader.isOpen())
			{
				return FILE_NOT_FOUND;
			}

			media::AudioStreamReader decoder;

			if (decoder.open(reader) != media::OpenResult::Opened)
			{
				return FILE_LOAD_FAILED;
			}

			stream.mChannels = 2;
			stream.mBaseSamplerate = static_cast<float>(decoder.sampleRate());
			// The frame count is an estimate, capped to fit 32 bits.
			stream.mSampleCount = static_cast<uint32_t>(std::min<uint64_t>(decoder.estimatedFrames(), 0xFFFFFFFFu));
			return OK;
		}
	}

	result WavStream::load(const char* path)
	{
		stop();
		mPath = (path ? path : "");
		mMemory = nullptr;
		mMemorySize = 0;
		BinaryReader reader{ Unicode::FromUTF8(mPath) };
		return Probe(reader, *this);
	}

	result WavStream::loadMem(const unsigned char* data, const uint32_t size, bool, bool)
	{
		stop();

		if ((not data) || (size == 0))
		{
			return INVALID_PARAMETER;
		}

		mPath.clear();
		// Only the pointer is kept, and createInstance reads through it again, so the caller's
		// memory must stay valid as long as the source can be played.
		mMemory = data;
		mMemorySize = size;
		MemoryViewReader reader{ data, size };
		return Probe(reader, *this);
	}

	AudioSourceInstance* WavStream::createInstance()
	{
		std::unique_ptr<IReader> reader;

		if (mMemory)
		{
			reader = std::make_unique<MemoryViewReader>(mMemory, mMemorySize);
		}
		else
		{
			reader = std::make_unique<BinaryReader>(Unicode::FromUTF8(mPath));
		}

		return new StreamInstance(std::move(reader), mBaseSamplerate);
	}

	// ---- Speech ---------------------------------------------------------------------------------

	Speech::~Speech()
	{
		stop();
	}

	result Speech::setText(const char* text)
	{
		stop();
		mText = (text ? text : "");
		return synthesize();
	}

	result Speech::setParams(const uint32_t baseFrequency, const float baseSpeed, const float baseDeclination, const int baseWaveform)
	{
		mBaseFrequency = baseFrequency;
		mBaseSpeed = baseSpeed;
		mBaseDeclination = baseDeclination;
		mBaseWaveform = baseWaveform;
		return OK;
	}

	result Speech::synthesize()
	{
		mData.clear();

		// Empty text also ends here, because all_of is true for an empty range. mData is already
		// cleared, so a voice started now ends without sound.
		if (std::all_of(mText.begin(), mText.end(), [](const char c) { return (c == ' ') || (c == '\t') || (c == '\n'); }))
		{
			return INVALID_PARAMETER;
		}

		std::vector<int16_t> samples;

		if (not speech::Synthesize(mText, speech::SynthesisParameters{}, samples))
		{
			return UNKNOWN_ERROR;
		}

		mData.resize(samples.size());
		// Maps 16-bit samples to floats from -1.0 up to just below 1.0: -32768 becomes -1.0 and
		// 16384 becomes 0.5.
		std::transform(samples.begin(), samples.end(), mData.begin(), [](const short s) { return (s / 32768.0f); });
		mChannels = 1;
		mBaseSamplerate = static_cast<float>(speech::SampleRate());
		return OK;
	}

	AudioSourceInstance* Speech::createInstance()
	{
		return new PlanarInstance(mData, static_cast<uint32_t>(mData.size()), 1, mBaseSamplerate);
	}
}
