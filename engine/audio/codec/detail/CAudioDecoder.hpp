/*
 * Declares the decoder registry, which owns its decoders and searches them in list order.
 */
#pragma once
#include "audio/codec/detail/IMorvaneAudioDecoder.hpp"

namespace qrv
{
	class CAudioDecoder final : public IMorvaneAudioDecoder
	{
	public:
		~CAudioDecoder() override;

		void init() override;

		[[nodiscard]] AudioFormat getAudioFormat(IReader& reader) const override;

		[[nodiscard]] Wave decodeWith(IReader& reader, StringView decoderName) const override;

		[[nodiscard]] Wave decode(IReader& reader, FilePathView pathHint, AudioFormat format) const override;

		bool add(std::unique_ptr<IAudioDecoder>&& decoder) override;

		void remove(StringView name) override;

		// Gives a view of the live list, so add and remove can invalidate iterators taken from it.
		[[nodiscard]] const Array<std::unique_ptr<IAudioDecoder>>& enumDecoders() const noexcept override { return m_decoders; }

	private:
		// Position is priority: searches stop at the first match.
		Array<std::unique_ptr<IAudioDecoder>> m_decoders;

		[[nodiscard]] const IAudioDecoder* findByHeader(IReader& reader) const;
	};
}
