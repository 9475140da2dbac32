#include "audio/codec/CAudioCodec.hpp"
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>
#include "base/Log.hpp"
#include "platform/media/AudioStreamReader.hpp"

namespace qrv
{
	namespace
	{
		// Far above any real codec's ratio of decoded frames to compressed bytes.
		constexpr uint64 MaxFramesPerInputByte = 64;
	}

	std::unique_ptr<IMorvaneAudioCodec> IMorvaneAudioCodec::Create()
	{
		return std::make_unique<CAudioCodec>();
	}

	void CAudioCodec::init() {}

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
		const uint64 plausibleFrames = static_cast<uint64>(std::max<int64>(reader.size(), 0)) * MaxFramesPerInputByte;
		std::vector<float> floats;

		try
		{
			floats.reserve(static_cast<size_t>(std::min(stream.estimatedFrames(), plausibleFrames)) * 2);

			while (stream.decodeNext(floats)) {}
		}
		catch (const std::bad_alloc&)
		{
			LogToEngine(LogLevel::Fail, U"✖ CAudioCodec::decode(): out of memory");
			return{};
		}

		Array<WaveSample> samples(floats.size() / 2);

		if (not samples.empty())
		{
			std::memcpy(samples.data(), floats.data(), samples.size() * sizeof(WaveSample));
		}

		return Wave{ std::move(samples), stream.sampleRate() };
	}
}
