// IMorvaneAudioDecoder: the engine component (slot AudioDecoder) that holds the audio decoders and
// picks one for each request: by an explicit format, then by the first 48 bytes, then by the
// path's extension.
#pragma once
#include <memory>
#include "audio/codec/IAudioDecoder.hpp"
#include "kernel/EngineInstance.hpp"

namespace qrv
{
	class IMorvaneAudioDecoder : public IMorvaneComponent
	{
	public:
		[[nodiscard]] static std::unique_ptr<IMorvaneAudioDecoder> Create();

		virtual ~IMorvaneAudioDecoder() = default;

		/// Registers the eight built-in decoders.
		virtual void init() = 0;

		/// Unknown unless the reader is open, can look ahead and gives at least 16 bytes; then the
		/// format of the first decoder whose header test accepts them.
		[[nodiscard]] virtual AudioFormat getAudioFormat(IReader& reader) const = 0;

		[[nodiscard]] virtual Wave decodeWith(IReader& reader, StringView decoderName) const = 0;

		[[nodiscard]] virtual Wave decode(IReader& reader, FilePathView pathHint, AudioFormat format) const = 0;

		/// Appends the decoder; false (the caller keeps it) when one of that name is registered.
		virtual bool add(std::unique_ptr<IAudioDecoder>&& decoder) = 0;

		virtual void remove(StringView name) = 0;

		[[nodiscard]] virtual const Array<std::unique_ptr<IAudioDecoder>>& enumDecoders() const noexcept = 0;
	};
}
