#pragma once
#include <future>
#include <optional>
#include "audio/codec/detail/IMorvaneAudioCodec.hpp"
#include "platform/delayload/DelayLoad.hpp"

namespace qrv
{
	/// Over FFmpeg (platform/media), reading through the engine reader itself, so embedded
	/// resources decode in memory.
	class CAudioCodec final : public IMorvaneAudioCodec
	{
	public:
		/// Starts the check of FFmpeg's libraries on a task of its own, so that it runs beside the
		/// start of the components before it (the window's among them).
		CAudioCodec();

		/// Waits for the check: throws EngineError "Failed to load `{}`" with the file name of a
		/// library FFmpeg's decoding needs that cannot be loaded, "Failed to get function: `{}`"
		/// for a function one lacks.
		void init() override;

		[[nodiscard]] Wave decode(IReader& reader, AudioFormat format) override;

	private:
		std::future<std::optional<platform::delayload::Unavailable>> m_check;
	};
}
