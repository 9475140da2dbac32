// IMorvaneAudioCodec: the engine component (slot AudioCodec) that decodes compressed audio (MP3,
// AAC, WMA, FLAC) into a whole wave of float stereo at the stream's own rate.
#pragma once
#include <memory>
#include "audio/Wave.hpp"
#include "base/IReader.hpp"
#include "kernel/EngineInstance.hpp"

namespace qrv
{
	class IMorvaneAudioCodec : public IMorvaneComponent
	{
	public:
		[[nodiscard]] static std::unique_ptr<IMorvaneAudioCodec> Create();

		virtual ~IMorvaneAudioCodec() = default;

		virtual void init() = 0;

		/// The whole stream from the reader's position; the format is informative only (the
		/// container identifies itself). The empty wave on any failure, with one Fail line.
		[[nodiscard]] virtual Wave decode(IReader& reader, AudioFormat format) = 0;
	};
}
