// PNGDecoder: every PNG (any bit depth, palette, grey, alpha, interlaced) to 8-bit RGBA over libpng;
// the only decoder that also gives 16-bit grey samples (decodeGray16).
#pragma once

#include "image/codec/IImageDecoder.hpp"

namespace qrv
{
    /// Decodes every kind of PNG to 8-bit RGBA, and 16-bit gray samples with decodeGray16().
    class PNGDecoder : public IImageDecoder
    {
    public:
        [[nodiscard]] StringView name() const override;

        [[nodiscard]] ImageFormat imageFormat() const noexcept override;

        [[nodiscard]] bool isHeader(const uint8 (&bytes)[HeaderSize]) const override;

        [[nodiscard]] const Array<String>& possibleExtensions() const override;

        [[nodiscard]] Optional<ImageInfo> getImageInfo(IReader& reader, FilePathView pathHint = {}) const override;

        [[nodiscard]] Image decode(IReader& reader, FilePathView pathHint = {}) const override;

        // The exact samples of a 16-bit greyscale PNG (host byte order); an empty grid for any other
        // kind of PNG.
        [[nodiscard]] Grid<uint16> decodeGray16(IReader& reader, FilePathView pathHint = {}) const override;

        using IImageDecoder::decode;
        using IImageDecoder::decodeGray16;
        using IImageDecoder::getImageInfo;
    };
}
