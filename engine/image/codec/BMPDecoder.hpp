// BMPDecoder: uncompressed Windows bitmaps with the 40-byte information header, at 1, 4, 8, 16, 24
// and 32 bits per pixel, stored bottom-up or top-down. Our own code, no library.
#pragma once

#include "image/codec/IImageDecoder.hpp"

namespace qrv
{
    /// Decodes uncompressed Windows bitmaps of 1 to 32 bits per pixel.
    class BMPDecoder : public IImageDecoder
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
