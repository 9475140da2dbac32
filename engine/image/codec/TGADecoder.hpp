// TGADecoder: uncompressed true-colour Truevision TGA files of 24 and 32 bits per pixel. TGA has no
// signature, so isHeader() never answers true: the registry chooses this decoder only by extension
// or by an explicit format.
#pragma once

#include "image/codec/IImageDecoder.hpp"

namespace qrv
{
    /// Decodes uncompressed 24- and 32-bit TGA files; chosen only by extension or format.
    class TGADecoder : public IImageDecoder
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
