// GIFEncoder: writes a single-frame GIF89a over giflib, the colours quantised to one 256-entry table;
// pixels with alpha 0 become the transparent entry 255.
#pragma once

#include "image/codec/IImageEncoder.hpp"

namespace qrv
{
    /// Writes a single-frame GIF with the colours reduced to one 256-entry table.
    class GIFEncoder : public IImageEncoder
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
