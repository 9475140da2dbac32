// CImageDecoder: the image-decoder component, an ordered list of decoders.
#pragma once

#include "image/codec/detail/IMorvaneImageDecoder.hpp"

namespace qrv
{
    // Owns the decoders and chooses one per request by format, header or extension. Registration
    // order is part of the behaviour, since the first match wins.
    class CImageDecoder final : public IMorvaneImageDecoder
    {
    public:
        CImageDecoder() = default;

        ~CImageDecoder() override;

        void init() override;

        [[nodiscard]] Optional<ImageInfo> getImageInfo(IReader& reader, FilePathView pathHint,
                                                       ImageFormat imageFormat) const override;

        [[nodiscard]] Image decode(IReader& reader, FilePathView pathHint, ImageFormat imageFormat) const override;

        [[nodiscard]] Grid<uint16> decodeGray16(IReader& reader, FilePathView pathHint,
                                                ImageFormat imageFormat) const override;

        bool add(std::unique_ptr<IImageDecoder>&& decoder) override;

        void remove(StringView name) override;

        // Refers to the live list and not to a copy, so add() and remove() show through it and can
        // invalidate iterators into it.
        [[nodiscard]] const Array<std::unique_ptr<IImageDecoder>>& enumDecoders() const noexcept override
        {
            return m_decoders;
        }

    private:
        Array<std::unique_ptr<IImageDecoder>> m_decoders;

        // The result is owned by m_decoders and is valid only while that decoder stays registered.
        [[nodiscard]] const IImageDecoder* findDecoder(IReader& reader, FilePathView pathHint,
                                                       ImageFormat imageFormat) const;
    };
}
