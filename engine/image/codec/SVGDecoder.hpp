// SVGDecoder: renders an SVG document at its own size (rounded up to whole pixels) over librsvg.
// The header test knows documents that begin with "<svg xmlns", "<svg:svg xmlns" or "<?xml version";
// others (a byte-order mark or a comment first) are decoded when chosen by extension.
#pragma once

#include "image/codec/IImageDecoder.hpp"

namespace qrv
{
    /// Renders an SVG document at its own size.
    class SVGDecoder : public IImageDecoder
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
