// PNGEncoder: writes 8-bit RGBA PNGs over libpng, trying every row filter.
#pragma once

#include "image/codec/IImageEncoder.hpp"

namespace qrv
{
    /// Writes 8-bit RGBA PNGs.
    class PNGEncoder : public IImageEncoder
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
