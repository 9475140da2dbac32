// PPMDecoder: the six portable-anymap variants, ASCII and raw bitmaps (P1, P4), greymaps (P2, P5) and
// pixmaps (P3, P6), with at most 8 bits per sample. The registry chooses it only by extension or by
// an explicit format: isHeader() never answers true, since "P1".."P6" is too weak a signature.
#pragma once

#include "image/codec/IImageDecoder.hpp"

namespace qrv
{
    /// Decodes the six portable-anymap variants (P1 to P6); chosen only by extension or format.
    class PPMDecoder : public IImageDecoder
    {
    public:
        [[nodiscard]] StringView name() const override;

        [[nodiscard]] ImageFormat imageFormat() const noexcept override;

        [[nodiscard]] bool isHeader(const uint8 (&bytes)[HeaderSize]) const override;

        [[nodiscard]] const Array<String>& possibleExtensions() const override;

        [[nodiscard]] Optional<ImageInfo> getImageInfo(IReader& reader, FilePathView pathHint = {}) const override;

        [[nodiscard]] Image decode(IReader& reader, FilePathView pathHint = {}) const override;

        using IImageDecoder::decode;
        using IImageDecoder::getImageInfo;
    };
}
