// BMPEncoder: writes uncompressed 24-bit bottom-up Windows bitmaps (alpha is dropped).
#pragma once

#include "image/codec/IImageEncoder.hpp"

namespace qrv
{
    /// Writes uncompressed 24-bit Windows bitmaps (alpha is dropped).
    class BMPEncoder : public IImageEncoder
    {
    public:
        [[nodiscard]] StringView name() const override;

        [[nodiscard]] ImageFormat imageFormat() const noexcept override;

        [[nodiscard]] const Array<String>& possibleExtensions() const override;

        bool save(const Image& image, FilePathView path) const override;

        [[nodiscard]] ByteArray encode(const Image& image) const override;

        bool encode(const Image& image, IWriter& writer) const override;
    };
}
