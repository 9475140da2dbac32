// TGAEncoder: writes uncompressed 32-bit top-down TGA files.
#pragma once

#include "image/codec/IImageEncoder.hpp"

namespace qrv
{
    /// Writes uncompressed 32-bit TGA files.
    class TGAEncoder : public IImageEncoder
    {
    public:
        // CImageEncoder finds an encoder by comparing this name exactly, so it must differ from
        // the names of the other registered encoders.
        [[nodiscard]] StringView name() const override;

        [[nodiscard]] ImageFormat imageFormat() const noexcept override;

        // CImageEncoder compares these exactly with the extension it is asked about.
        [[nodiscard]] const Array<String>& possibleExtensions() const override;

        bool save(const Image& image, FilePathView path) const override;

        [[nodiscard]] ByteArray encode(const Image& image) const override;

        bool encode(const Image& image, IWriter& writer) const override;
    };
}
