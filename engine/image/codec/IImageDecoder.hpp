// IImageDecoder: one image format's decoder, as the decoder registry sees it.
//
// Decoders are stateless; every call owns whatever library objects it needs, so one decoder may run
// on several threads at once. They never throw: a failure gives the empty Image (or an empty grid or
// Optional) and, where it says something useful, a Fail line in the log.
#pragma once

#include "base/Array.hpp"
#include "base/Common.hpp"
#include "base/FileSystem.hpp"
#include "image/Grid.hpp"
#include "base/IReader.hpp"
#include "base/Optional.hpp"
#include "base/String.hpp"
#include "base/StringView.hpp"
#include "image/ImageFormat.hpp"

namespace qrv
{
    class Image;

    /// One image format's decoder. Decoders never throw: a failure gives the empty Image, grid or Optional.
    class IImageDecoder
    {
    public:
        /// The number of leading bytes the registry hands to isHeader().
        static constexpr size_t HeaderSize = 16;

        /// Destroys the decoder.
        virtual ~IImageDecoder() = default;

        /// The format's name, such as "PNG".
        [[nodiscard]] virtual StringView name() const = 0;

        /// The format this decoder reads.
        [[nodiscard]] virtual ImageFormat imageFormat() const noexcept = 0;

        /// True when the first HeaderSize bytes of a source identify this decoder's format.
        [[nodiscard]] virtual bool isHeader(const uint8 (&bytes)[HeaderSize]) const = 0;

        /// Lower-case extensions without the dot.
        [[nodiscard]] virtual const Array<String>& possibleExtensions() const = 0;

        /// The size and pixel layout of a source without decoding its pixels; none when it cannot be read.
        ///@{
        [[nodiscard]] virtual Optional<ImageInfo> getImageInfo(IReader& reader, FilePathView pathHint = {}) const = 0;

        [[nodiscard]] virtual Optional<ImageInfo> getImageInfo(FilePathView path) const;
        ///@}

        /// The decoded image; empty when the source cannot be decoded.
        ///@{
        [[nodiscard]] virtual Image decode(IReader& reader, FilePathView pathHint = {}) const = 0;

        [[nodiscard]] virtual Image decode(FilePathView path) const;
        ///@}

        /// The source's 16-bit gray samples; empty for formats that do not carry them.
        /// 16-bit grey samples; only decoders of formats that carry them override this.
        ///@{
        [[nodiscard]] virtual Grid<uint16> decodeGray16(IReader& reader, FilePathView pathHint = {}) const;

        [[nodiscard]] virtual Grid<uint16> decodeGray16(FilePathView path) const;
        ///@}
    };
}
