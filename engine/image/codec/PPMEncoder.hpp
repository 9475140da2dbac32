// PPMEncoder: writes portable anymaps; the registry always writes ASCII pixmaps (P3).
#pragma once

#include "image/codec/IImageEncoder.hpp"

namespace qrv
{
    enum class PPMType : uint8
    {
        AsciiPBM = 0,
        AsciiPGM = 1,
        AsciiPPM = 2,
        BinaryPBM = 3,
        BinaryPGM = 4,
        BinaryPPM = 5,
    };

    class PPMEncoder : public IImageEncoder
    {
    public:
        [[nodiscard]] StringView name() const override;

        [[nodiscard]] ImageFormat imageFormat() const noexcept override;

        [[nodiscard]] const Array<String>& possibleExtensions() const override;

        bool save(const Image& image, FilePathView path) const override;

        [[nodiscard]] ByteArray encode(const Image& image) const override;

        bool encode(const Image& image, IWriter& writer) const override;

        bool save(const Image& image, FilePathView path, PPMType type) const;

        [[nodiscard]] ByteArray encode(const Image& image, PPMType type) const;

        // False when the writer is not open or the type is not one of PPMType's.
        bool encode(const Image& image, IWriter& writer, PPMType type) const;
    };
}
