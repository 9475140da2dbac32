// JPEGEncoder: writes 4:2:0 JPEGs over TurboJPEG (alpha is dropped); the registry writes quality 90.
#pragma once

#include "image/codec/IImageEncoder.hpp"

namespace qrv
{
    /// Writes 4:2:0 JPEGs (alpha is dropped).
    class JPEGEncoder : public IImageEncoder
    {
    public:
        static constexpr int32 DefaultQuality = 90; ///< The quality of the members without one.

        [[nodiscard]] StringView name() const override;

        [[nodiscard]] ImageFormat imageFormat() const noexcept override;

        [[nodiscard]] const Array<String>& possibleExtensions() const override;

        bool save(const Image& image, FilePathView path) const override;

        [[nodiscard]] ByteArray encode(const Image& image) const override;

        bool encode(const Image& image, IWriter& writer) const override;

        /// As save() and encode(), at the given quality.
        /// quality is clamped to 0..100.
        ///@{
        bool save(const Image& image, FilePathView path, int32 quality) const;

        [[nodiscard]] ByteArray encode(const Image& image, int32 quality) const;

        bool encode(const Image& image, IWriter& writer, int32 quality) const;
        ///@}
    };
}
