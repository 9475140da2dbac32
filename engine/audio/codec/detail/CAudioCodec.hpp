#pragma once
#include "audio/codec/detail/IMorvaneAudioCodec.hpp"

namespace qrv
{
	/// Over FFmpeg (platform/media), reading through the engine reader itself, so embedded
	/// resources decode in memory.
	class CAudioCodec final : public IMorvaneAudioCodec
	{
	public:
		/// Throws EngineError "Failed to load `{}`" with the file name of a library FFmpeg's
		/// decoding needs that cannot be opened.
		void init() override;

		[[nodiscard]] Wave decode(IReader& reader, AudioFormat format) override;
	};
}
