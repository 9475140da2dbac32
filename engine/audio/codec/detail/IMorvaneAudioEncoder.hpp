// IMorvaneAudioEncoder: the engine component (slot AudioEncoder) that holds the audio encoders,
// chosen by exact name.
#pragma once
#include <memory>
#include "audio/codec/IAudioEncoder.hpp"
#include "kernel/EngineInstance.hpp"

namespace qrv
{
	class IMorvaneAudioEncoder : public IMorvaneComponent
	{
	public:
		[[nodiscard]] static std::unique_ptr<IMorvaneAudioEncoder> Create();

		virtual ~IMorvaneAudioEncoder() = default;

		/// Registers WAVE, then OggVorbis.
		virtual void init() = 0;

		/// The first encoder with exactly that extension (no case folding); empty when none.
		[[nodiscard]] virtual String getEncoderNameFromExtension(StringView extension) const = 0;

		virtual bool save(const Wave& wave, StringView encoderName, FilePathView path) const = 0;

		[[nodiscard]] virtual ByteArray encode(const Wave& wave, StringView encoderName) const = 0;

		virtual bool encodeTo(const Wave& wave, StringView encoderName, IWriter& writer) const = 0;

		virtual bool add(std::unique_ptr<IAudioEncoder>&& encoder) = 0;

		virtual void remove(StringView name) = 0;

		[[nodiscard]] virtual const Array<std::unique_ptr<IAudioEncoder>>& enumEncoders() const noexcept = 0;
	};
}
