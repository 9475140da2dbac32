// Loading and saving images by format, and where those functions find the codec registries.
#pragma once

#include "base/FileSystem.hpp"
#include "base/String.hpp"
#include "image/ImageFormat.hpp"

namespace qrv
{
    class Image;
    class IMorvaneImageDecoder;
    class IMorvaneImageEncoder;

    /// Decodes an image file or embedded resource.
    /// Decodes the file, or the embedded resource when the path names one; the path also serves as the
    /// hint for choosing a decoder by extension. The empty Image when nothing can be opened or decoded.
    [[nodiscard]] Image DecodeImageFile(FilePathView path, ImageFormat format = ImageFormat::Unspecified);

    /// Encodes the image and writes the file.
    /// Encodes the image with the format's encoder, or with Unspecified by the path's (lower-cased)
    /// extension, and writes the file. False, without touching the file system, for an empty image or
    /// when no encoder bears the name.
    bool SaveImageFile(const Image& image, ImageFormat format, FilePathView path);

    /// The encoder name of a format ("PNG", "JPEG", ...); empty for Unspecified and unknown values.
    [[nodiscard]] String ToEncoderName(ImageFormat format);

    namespace detail
    {
        // The engine object points these at its ImageDecoder and ImageEncoder slots once their init()
        // has run, and back at null before destroying them. While none are set (no engine object:
        // tools, tests), the functions above use a process-wide pair initialised on first use.
        void SetImageCodecComponents(IMorvaneImageDecoder* decoder, IMorvaneImageEncoder* encoder) noexcept;

        [[nodiscard]] IMorvaneImageDecoder& GetImageDecoder();

        [[nodiscard]] IMorvaneImageEncoder& GetImageEncoder();
    }
}
