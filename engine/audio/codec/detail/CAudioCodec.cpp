#include "audio/codec/detail/CAudioCodec.hpp"
#include <algorithm>
#include <new>
#include <system_error>
#include "audio/codec/detail/DecodeLimits.hpp"
#include "base/Error.hpp"
#include "base/Format.hpp"
#include "base/Log.hpp"
#include "base/Unicode.hpp"
#include "platform/media/AudioStreamReader.hpp"

namespace qrv
{
	namespace
	{
		// One second at the highest rate a wave holds.
		constexpr size_t MaxMinimumGrowth = 192000;

		// Decoded frames go straight into the wave's samples. The allocation is sized from the
		// stream's stated length once, and each frame's room is taken from it as the frame decodes;
		// a stream that decodes to more grows it by an eighth at a time (at least a second), so a
		// slightly short estimate costs one copy, not a doubling.
		class SampleTarget final : public media::FrameTarget
		{
		public:

			SampleTarget(Array<WaveSample>& samples, const size_t expectedFrames, const size_t minimumGrowth)
				: m_samples{ samples }, m_minimumGrowth{ minimumGrowth }
			{
				m_samples.reserve(expectedFrames);
			}

			float* reserve(const size_t frames) override
			{
				const size_t needed = (m_used + frames);

				if (m_samples.capacity() < needed)
				{
					m_samples.reserve(std::max({ needed, (m_samples.capacity() + (m_samples.capacity() / 8)), (m_samples.capacity() + m_minimumGrowth) }));
				}

				m_samples.resize(needed);
				static_assert(sizeof(WaveSample) == (2 * sizeof(float)));
				return reinterpret_cast<float*>(m_samples.data() + m_used);
			}

			void commit(const size_t frames) override
			{
				m_used += frames;
			}

			// Drops the room no frame was decoded into.
			void finish()
			{
				m_samples.resize(m_used);
			}

		private:

			Array<WaveSample>& m_samples;

			size_t m_minimumGrowth;

			size_t m_used = 0;
		};
	}

	std::unique_ptr<IMorvaneAudioCodec> IMorvaneAudioCodec::Create()
	{
		return std::make_unique<CAudioCodec>();
	}

	CAudioCodec::CAudioCodec()
	{
		try
		{
			m_check = std::async(std::launch::async, [] { return media::AudioStreamReader::FindMissing(); });
		}
		catch (const std::system_error&)
		{
			// No thread to spare: init checks by itself.
		}
	}

	void CAudioCodec::init()
	{
		// Decoding opens the libraries at its first file; a program that could never decode one
		// does not start. The check proves from their files that they would load, without loading
		// them, and has the rest loaded in the program's helper (platform/delayload). The log says
		// why, beside the error's own text.
		const auto missing = (m_check.valid() ? m_check.get() : media::AudioStreamReader::FindMissing());
		if (missing)
		{
			if (missing->function.empty())
			{
				LogToEngine(LogLevel::Error, Fmt(U"✖ CAudioCodec::init(): `{}` cannot be loaded: {}", Unicode::Widen(missing->library),
					Unicode::FromUTF8(missing->reason)));
				throw EngineError{ Fmt(U"Failed to load `{}`", Unicode::Widen(missing->library)) };
			}

			LogToEngine(LogLevel::Error, Fmt(U"✖ CAudioCodec::init(): `{}` has no function `{}`: {}", Unicode::Widen(missing->library),
				Unicode::Widen(missing->function), Unicode::FromUTF8(missing->reason)));
			throw EngineError{ Fmt(U"Failed to get function: `{}`", Unicode::Widen(missing->function)) };
		}
	}

	Wave CAudioCodec::decode(IReader& reader, AudioFormat)
	{
		if (not reader.isOpen())
		{
			return{};
		}

		media::AudioStreamReader stream;

		switch (stream.open(reader))
		{
		case media::OpenResult::Opened:
			break;
		case media::OpenResult::CannotOpen:
			LogToEngine(LogLevel::Fail, U"✖ CAudioCodec::decode(): avformat_open_input");
			return{};
		case media::OpenResult::NoAudioStream:
			LogToEngine(LogLevel::Fail, U"✖ CAudioCodec::decode(): configureAudioStream (対応していないオーディオフォーマットです)");
			return{};
		}

		// The container's duration is a claim, not a fact: the reserve never goes beyond what the
		// input's bytes could plausibly decode to, and the buffer grows as frames really decode.
		const uint64 plausibleFrames = codec::detail::PlausibleFrames(reader.size(), stream.estimatedFrames());
		Array<WaveSample> samples;

		try
		{
			// A second of samples is the least the buffer grows by; the stream's rate is a claim too.
			const size_t minimumGrowth = std::min<size_t>(stream.sampleRate(), MaxMinimumGrowth);
			SampleTarget target{ samples, static_cast<size_t>(plausibleFrames), minimumGrowth };

			while (stream.decodeNext(target)) {}

			// A stream that breaks off part-way is a failed decode, not a shorter sound.
			if (stream.failed())
			{
				return{};
			}

			target.finish();
		}
		catch (const std::bad_alloc&)
		{
			LogToEngine(LogLevel::Fail, U"✖ CAudioCodec::decode(): out of memory");
			return{};
		}

		// Nothing decoded (every packet refused, or none there) is a failed decode like any other.
		if (samples.empty())
		{
			return{};
		}

		return Wave{ std::move(samples), stream.sampleRate() };
	}
}
