#include "audio/codec/CAudioCodec.hpp"
#include <cstring>
#include <vector>
#include "core/Log.hpp"
#include "platform/media/AudioStreamReader.hpp"

namespace qrv
{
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

		std::vector<float> floats;
		floats.reserve(static_cast<size_t>(stream.estimatedFrames()) * 2);

		while (stream.decodeNext(floats)) {}

		Array<WaveSample> samples(floats.size() / 2);
		std::memcpy(samples.data(), floats.data(), samples.size() * sizeof(WaveSample));
		return Wave{ std::move(samples), stream.sampleRate() };
	}
}
