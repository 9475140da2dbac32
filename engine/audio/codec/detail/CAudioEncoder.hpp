/*
 * Declares the concrete encoder registry, whose public methods work on one owned list through a
 * private lookup by name.
 */
#pragma once
#include "audio/codec/detail/IMorvaneAudioEncoder.hpp"

namespace qrv
{
	class CAudioEncoder final : public IMorvaneAudioEncoder
	{
	public:
		~CAudioEncoder() override;

		void init() override;

		[[nodiscard]] String getEncoderNameFromExtension(StringView extension) const override;

		bool save(const Wave& wave, StringView encoderName, FilePathView path) const override;

		[[nodiscard]] ByteArray encode(const Wave& wave, StringView encoderName) const override;

		bool encodeTo(const Wave& wave, StringView encoderName, IWriter& writer) const override;

		bool add(std::unique_ptr<IAudioEncoder>&& encoder) override;

		void remove(StringView name) override;

		// Gives the live list, not a snapshot, so a later add or remove shows through the
		// reference and can invalidate iterators into it.
		[[nodiscard]] const Array<std::unique_ptr<IAudioEncoder>>& enumEncoders() const noexcept override { return m_encoders; }

	private:
		// Kept in registration order, which decides the winner when two encoders list the same
		// extension.
		Array<std::unique_ptr<IAudioEncoder>> m_encoders;

		[[nodiscard]] const IAudioEncoder* find(StringView name) const;
	};
}
