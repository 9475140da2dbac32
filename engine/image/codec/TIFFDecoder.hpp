// TIFFDecoder: 8-bit RGB and RGBA TIFF files, contiguous or separate planes, over libtiff. Other
// sample counts decode to a transparent black image of the file's size.
#pragma once

#include "image/codec/IImageDecoder.hpp"

namespace qrv
{
    /// Decodes 8-bit RGB and RGBA TIFF files.
    class TIFFDecoder : public IImageDecoder
    {
    public:
        [[nodiscard]] StringView name() const override;

        [[nodiscard]] ImageFormat imageFormat() const noexcept override;

        [[nodiscard]] bool isHeader(const uint8 (&bytes)[HeaderSize]) const override;

        [[nodiscard]] const Array<String>& possibleExtensions() const override;

        // Reads the size from the first directory itself; the reader does not move.
        [[nodiscard]] Optional<ImageInfo> getImageInfo(IReader& reader, FilePathView pathHint = {}) const override;

        [[nodiscard]] Image decode(IReader& reader, FilePathView pathHint = {}) const override;

        using IImageDecoder::decode;
        using IImageDecoder::getImageInfo;
    };
}
