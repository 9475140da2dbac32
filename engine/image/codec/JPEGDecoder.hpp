// JPEGDecoder: baseline and progressive JPEG, colour or grey, to opaque RGBA over TurboJPEG. The
// header test knows JFIF and Exif streams; other JPEG streams are decoded when chosen by extension or
// by an explicit format.
#pragma once

#include "image/codec/IImageDecoder.hpp"

namespace qrv
{
    /// Decodes baseline and progressive JPEG, colour or gray, to opaque pixels.
    class JPEGDecoder : public IImageDecoder
    {
    public:
        [[nodiscard]] StringView name() const override;

        [[nodiscard]] ImageFormat imageFormat() const noexcept override;

        [[nodiscard]] bool isHeader(const uint8 (&bytes)[HeaderSize]) const override;

        [[nodiscard]] const Array<String>& possibleExtensions() const override;

        // Reads the frame size from the stream's segments itself; the reader does not move.
        [[nodiscard]] Optional<ImageInfo> getImageInfo(IReader& reader, FilePathView pathHint = {}) const override;

        [[nodiscard]] Image decode(IReader& reader, FilePathView pathHint = {}) const override;

        using IImageDecoder::decode;
        using IImageDecoder::getImageInfo;
    };
}
