/*
 * Decodes JPEG streams through TurboJPEG and finds their size without it. getImageInfo() only
 * looks ahead, stepping from segment to segment until it meets a frame header, and so leaves the
 * reader where it was. decode() takes the other path: it reads the source into memory, lets the
 * library parse the header, checks the dimensions and only then allocates and fills the image.
 */
#include "image/codec/JPEGDecoder.hpp"

#include <algorithm>

#include <turbojpeg.h>

#include "image/Image.hpp"
#include "image/codec/detail/CodecUtility.hpp"

namespace qrv
{
    namespace
    {
        // Tells the frame headers, which carry the image size, from other segments: C0 (baseline)
        // and C2 (progressive) pass, E0 does not.
        [[nodiscard]] constexpr bool IsStartOfFrame(const uint8 marker) noexcept
        {
            // C4 (Huffman tables), C8 (reserved) and CC (arithmetic conditioning) share the range.
            return ((0xC0 <= marker) && (marker <= 0xCF) && (marker != 0xC4) && (marker != 0xC8) && (marker != 0xCC));
        }

        // Owns the decompressor so that each return in decode() destroys it. Copying is deleted
        // because two owners would destroy it twice.
        class TJHandle
        {
        public:
            explicit TJHandle(tjhandle handle) noexcept
                : m_handle{ handle } {}

            TJHandle(const TJHandle&) = delete;

            TJHandle& operator=(const TJHandle&) = delete;

            ~TJHandle()
            {
                if (m_handle)
                {
                    tjDestroy(m_handle);
                }
            }

            [[nodiscard]] tjhandle get() const noexcept { return m_handle; }

        private:
            tjhandle m_handle;
        };
    }

    StringView JPEGDecoder::name() const
    {
        return U"JPEG";
    }

    ImageFormat JPEGDecoder::imageFormat() const noexcept
    {
        return ImageFormat::JPEG;
    }

    bool JPEGDecoder::isHeader(const uint8 (&bytes)[HeaderSize]) const
    {
        // The third byte is the start of the first segment's marker. Its type follows in byte 3
        // and its length in bytes 4 and 5, which puts the identifying text at byte 6.
        const bool soi = ((bytes[0] == 0xFF) && (bytes[1] == 0xD8) && (bytes[2] == 0xFF));
        const bool jfif = ((bytes[3] == 0xE0) && std::equal(bytes + 6, bytes + 10, "JFIF"));
        const bool exif = ((bytes[3] == 0xE1) && std::equal(bytes + 6, bytes + 10, "Exif"));
        return (soi && (jfif || exif));
    }

    const Array<String>& JPEGDecoder::possibleExtensions() const
    {
        static const Array<String> extensions{ U"jpg", U"jpeg" };
        return extensions;
    }

    Optional<ImageInfo> JPEGDecoder::getImageInfo(IReader& reader, FilePathView) const
    {
        // Segment positions below are relative to this point, so a JPEG that begins partway into
        // the reader is measured correctly.
        const int64 base = reader.getPos();
        const int64 streamSize = (reader.size() - base);

        uint8 head[24];

        if (reader.lookahead(head, sizeof(head)) < static_cast<int64>(sizeof(head)))
        {
            return none;
        }

        if ((head[0] != 0xFF) || (head[1] != 0xD8) || (head[2] != 0xFF))
        {
            return none;
        }

        // Walk the segments from the first one to the frame header. Each window is a segment's marker,
        // its length and, for a frame header, the precision, height and width.
        uint8 window[12];
        // The first segment follows the two-byte start marker, hence the offset of 2 here and in
        // pos.
        std::copy(head + 2, head + 14, window);
        int64 pos = 2;

        while (not IsStartOfFrame(window[1]))
        {
            // The stored length counts its own two bytes but not the marker's two. A first segment
            // of length 16 moves pos from 2 to 20. The step is at least 2 even for a length of 0,
            // so the walk always ends.
            pos += (codec::LoadBE16(window + 2) + 2);

            // Ran out of segments without a frame header: nothing reliable to report.
            if (streamSize < (pos + 12))
            {
                return none;
            }

            if ((reader.lookahead(window, base + pos, 12) < 12) || (window[0] != 0xFF))
            {
                return none;
            }
        }

        ImageInfo info;
        // After the marker, length and precision byte, the height stands at offset 5 and the width
        // at offset 7, both high byte first.
        info.size = Point{ codec::LoadBE16(window + 7), codec::LoadBE16(window + 5) };
        info.imageFormat = ImageFormat::JPEG;
        info.pixelFormat = ImagePixelFormat::R8G8B8;
        info.isAnimated = false;
        return info;
    }

    Image JPEGDecoder::decode(IReader& reader, FilePathView) const
    {
        // A negative size or read result is treated as 0, so it can't turn into a huge unsigned
        // count.
        const int64 size = std::max<int64>(reader.size(), 0);
        Array<uint8> source(static_cast<size_t>(size));
        const int64 got = std::max<int64>(reader.read(source.data(), size), 0);

        TJHandle handle{ tjInitDecompress() };

        if (not handle.get())
        {
            return{};
        }

        int width = 0, height = 0, subsampling = 0, colorspace = 0;

        // The library is told how many bytes were actually read, which may be fewer than the
        // buffer holds.
        if (tjDecompressHeader3(handle.get(), source.data(), static_cast<unsigned long>(got), &width, &height, &subsampling,
                                &colorspace) != 0)
        {
            return{};
        }

        // The sign tests come first, so the casts to uint32 see positive values only. Checking
        // before the allocation keeps a header from demanding an oversized image.
        if ((width <= 0) || (height <= 0) || (Image::MaxSide < static_cast<uint32>(width)) || (Image::MaxSide < static_cast<uint32>(height)))
        {
            return{};
        }

        // The unused fourth byte comes out as 255, so every decoded image is opaque. A stream that
        // fails part-way leaves the rows it could not decode zero.
        Image image(static_cast<size_t>(width), static_cast<size_t>(height));
        tjDecompress2(handle.get(), source.data(), static_cast<unsigned long>(got), image.dataAsUint8(), width, width * 4, height,
                      TJPF_RGBX, 0);
        return image;
    }
}
