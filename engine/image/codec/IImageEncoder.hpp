// IImageEncoder: one image format's encoder, as the encoder registry sees it.
//
// Encoders are stateless and never throw: a failure gives an empty ByteArray or false.
#pragma once

#include "base/Array.hpp"
#include "base/ByteArray.hpp"
#include "base/Common.hpp"
#include "base/FileSystem.hpp"
#include "base/IWriter.hpp"
#include "base/String.hpp"
#include "base/StringView.hpp"
#include "image/ImageFormat.hpp"

namespace qrv
{
    class Image;

    /// One image format's encoder. Encoders never throw: a failure gives an empty ByteArray or false.
    class IImageEncoder
    {
    public:
        /// Destroys the encoder.
        virtual ~IImageEncoder() = default;

        /// The format's name, such as "PNG".
        /// The same text as the matching decoder's name.
        [[nodiscard]] virtual StringView name() const = 0;

        /// The format this encoder writes.
        [[nodiscard]] virtual ImageFormat imageFormat() const noexcept = 0;

        /// Lower-case extensions without the dot.
        [[nodiscard]] virtual const Array<String>& possibleExtensions() const = 0;

        /// Writes the file (created or truncated); false when it cannot be opened or encoding fails.
        virtual bool save(const Image& image, FilePathView path) const = 0;

        /// The encoded file in memory; empty on failure.
        [[nodiscard]] virtual ByteArray encode(const Image& image) const = 0;

        /// Writes the encoded file to `writer`.
        /// False when the writer is not open or encoding fails.
        virtual bool encode(const Image& image, IWriter& writer) const = 0;
    };
}
