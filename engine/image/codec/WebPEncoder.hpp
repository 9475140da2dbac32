// WebPEncoder: writes WebP over libwebp; the registry writes lossy files at quality 90.
#pragma once

#include "image/codec/IImageEncoder.hpp"

namespace qrv
{
    /// How hard the encoder works for a smaller file.
    enum class WebPMethod : uint8
    {
        Fast = 0, ///< Fastest, largest files.
        Default = 1, ///< The usual balance.
        Quality = 2, ///< Slower, smaller files.
        MostCompression = 3, ///< Slowest, smallest files.
    };

    /// Writes WebP images; without options, lossy at DefaultQuality.
    class WebPEncoder : public IImageEncoder
    {
    public:
        static constexpr double DefaultQuality = 90.0; ///< The quality of the members without one.

        [[nodiscard]] StringView name() const override;

        [[nodiscard]] ImageFormat imageFormat() const noexcept override;

        [[nodiscard]] const Array<String>& possibleExtensions() const override;

        bool save(const Image& image, FilePathView path) const override;

        [[nodiscard]] ByteArray encode(const Image& image) const override;

        bool encode(const Image& image, IWriter& writer) const override;

        /// As save() and encode(), lossless or lossy at the given quality.
        /// quality is clamped to 0..100.
        ///@{
        bool save(const Image& image, FilePathView path, bool lossless, double quality, WebPMethod method = WebPMethod::Default) const;

        [[nodiscard]] ByteArray encode(const Image& image, bool lossless, double quality, WebPMethod method = WebPMethod::Default) const;

        bool encode(const Image& image, IWriter& writer, bool lossless, double quality, WebPMethod method = WebPMethod::Default) const;
        ///@}
    };
}
