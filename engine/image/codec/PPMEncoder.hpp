// PPMEncoder: writes portable anymaps; the registry always writes ASCII pixmaps (P3).
#pragma once

#include "image/codec/IImageEncoder.hpp"

namespace qrv
{
    /// The six portable-anymap variants.
    enum class PPMType : uint8
    {
        AsciiPBM = 0, ///< P1: ASCII bitmap.
        AsciiPGM = 1, ///< P2: ASCII graymap.
        AsciiPPM = 2, ///< P3: ASCII pixmap.
        BinaryPBM = 3, ///< P4: raw bitmap.
        BinaryPGM = 4, ///< P5: raw graymap.
        BinaryPPM = 5, ///< P6: raw pixmap.
    };

    /// Writes portable anymaps; without a type, ASCII pixmaps (P3).
    class PPMEncoder : public IImageEncoder
    {
    public:
        [[nodiscard]] StringView name() const override;

        [[nodiscard]] ImageFormat imageFormat() const noexcept override;

        [[nodiscard]] const Array<String>& possibleExtensions() const override;

        bool save(const Image& image, FilePathView path) const override;

        [[nodiscard]] ByteArray encode(const Image& image) const override;

        bool encode(const Image& image, IWriter& writer) const override;

        /// As save() and encode(), in the given variant.
        ///@{
        bool save(const Image& image, FilePathView path, PPMType type) const;

        [[nodiscard]] ByteArray encode(const Image& image, PPMType type) const;

        // False when the writer is not open or the type is not one of PPMType's.
        bool encode(const Image& image, IWriter& writer, PPMType type) const;
        ///@}
    };
}
