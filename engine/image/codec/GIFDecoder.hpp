// GIFDecoder: the first frame of a GIF, with its transparent colour, over giflib.
#pragma once

#include "image/codec/IImageDecoder.hpp"

namespace qrv
{
    /// Decodes the first frame of a GIF, with its transparent colour.
    class GIFDecoder : public IImageDecoder
    {
    public:
        [[nodiscard]] StringView name() const override;

        [[nodiscard]] ImageFormat imageFormat() const noexcept override;

        [[nodiscard]] bool isHeader(const uint8 (&bytes)[HeaderSize]) const override;

        [[nodiscard]] const Array<String>& possibleExtensions() const override;

        [[nodiscard]] Optional<ImageInfo> getImageInfo(IReader& reader, FilePathView pathHint = {}) const override;

        // The first frame alone, at its own size; the logical screen around it is not composed.
        [[nodiscard]] Image decode(IReader& reader, FilePathView pathHint = {}) const override;

        using IImageDecoder::decode;
        using IImageDecoder::getImageInfo;
    };
}
