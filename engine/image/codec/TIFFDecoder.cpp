/*
 * Decodes TIFF images through libtiff and reports their size without it. For decoding, TIFFFile
 * opens a libtiff handle whose callbacks read and seek in the engine's reader through a
 * TIFFClient, and the pixels are then copied row by row, by one routine for interleaved samples
 * and another for separate planes. The size query parses the first directory by hand with
 * lookahead. The client must outlive the handle, because libtiff holds a pointer to it until
 * closing.
 */
#include "image/codec/TIFFDecoder.hpp"

#include <algorithm>
#include <cstring>

#include <tiffio.h>

#include "image/Image.hpp"
#include "image/codec/detail/CodecUtility.hpp"

namespace qrv
{
    namespace
    {
        constexpr uint16 TagImageWidth = 256;

        constexpr uint16 TagImageLength = 257;

        constexpr uint16 TypeShort = 3;

        constexpr uint16 TypeLong = 4;

        // What libtiff's client procedures work on: the reader and the size taken at opening.
        struct TIFFClient
        {
            IReader* reader = nullptr;

            int64 size = 0;
        };

        // Hands over at most the bytes left before the recorded end. With a size of 100 and the
        // position at 90, a request for 20 reads 10.
        tmsize_t ClientRead(thandle_t handle, void* buffer, const tmsize_t size)
        {
            auto* client = static_cast<TIFFClient*>(handle);

            if ((not client->reader) || (size <= 0))
            {
                return 0;
            }

            const int64 left = std::max<int64>(client->size - client->reader->getPos(), 0);
            return static_cast<tmsize_t>(client->reader->read(buffer, std::min<int64>(size, left)));
        }

        tmsize_t ClientWrite(thandle_t, void*, tmsize_t)
        {
            return 0;
        }

        // Turns offset and whence into an absolute position, moves the reader there and returns
        // it, or -1 cast to toff_t on failure. With a size of 1000, SEEK_END and -8 lead to 992.
        toff_t ClientSeek(thandle_t handle, const toff_t offset, const int whence)
        {
            auto* client = static_cast<TIFFClient*>(handle);

            if (not client->reader)
            {
                return static_cast<toff_t>(-1);
            }

            // Relative offsets arrive as unsigned values; reinterpret them as signed.
            const int64 delta = static_cast<int64>(offset);
            int64 target = 0;

            switch (whence)
            {
            case SEEK_SET:
                target = delta;
                break;
            case SEEK_CUR:
                target = (client->reader->getPos() + delta);
                break;
            case SEEK_END:
                target = (client->size + delta);
                break;
            default:
                return static_cast<toff_t>(-1);
            }

            if (not client->reader->setPos(target))
            {
                return static_cast<toff_t>(-1);
            }

            return static_cast<toff_t>(target);
        }

        // Forgets the reader without closing it, since TIFFFile only borrows it. A second call
        // returns -1.
        int ClientClose(thandle_t handle)
        {
            auto* client = static_cast<TIFFClient*>(handle);
            const bool hadReader = (client->reader != nullptr);
            client->reader = nullptr;
            client->size = 0;
            return (hadReader ? 0 : -1);
        }

        toff_t ClientSize(thandle_t handle)
        {
            return static_cast<toff_t>(static_cast<TIFFClient*>(handle)->size);
        }

        // Returning 0 declines memory mapping, so libtiff fetches the data through ClientRead
        // instead.
        int ClientMap(thandle_t, void**, toff_t*)
        {
            return 0;
        }

        void ClientUnmap(thandle_t, void*, toff_t) {}

        // Owns the libtiff handle and the client it points to. A copy would close the same handle
        // twice, so copying is deleted. get() is null if opening failed.
        class TIFFFile
        {
        public:
            explicit TIFFFile(IReader& reader)
                : m_client{ &reader, reader.size() }
            {
                m_tiff = TIFFClientOpen("", "r", &m_client, ClientRead, ClientWrite, ClientSeek, ClientClose, ClientSize,
                                        ClientMap, ClientUnmap);
            }

            TIFFFile(const TIFFFile&) = delete;

            TIFFFile& operator=(const TIFFFile&) = delete;

            // Closing calls ClientClose on m_client, which is still alive because members are
            // destroyed after this body.
            ~TIFFFile()
            {
                if (m_tiff)
                {
                    TIFFClose(m_tiff);
                }
            }

            [[nodiscard]] TIFF* get() const noexcept { return m_tiff; }

        private:
            TIFFClient m_client;

            TIFF* m_tiff = nullptr;
        };

        // Fills the image from rows whose samples lie side by side. samples must be 3 or 4, which
        // decode() checks; with 3, alpha becomes 255. A failed row ends the work, and the rows
        // from there on stay as constructed.
        void ReadContiguous(TIFF* tiff, Image& image, const uint32 samples, const size_t scanlineSize)
        {
            const uint32 width = static_cast<uint32>(image.width());

            // At least one byte per sample, whatever the file's own scanline size says.
            Array<uint8> line(std::max<size_t>(scanlineSize, static_cast<size_t>(width) * samples));

            for (uint32 y = 0; y < static_cast<uint32>(image.height()); ++y)
            {
                // Bytes that the library leaves unwritten then read as 0 and not as the previous
                // row.
                std::fill(line.begin(), line.end(), uint8{ 0 });

                if (TIFFReadScanline(tiff, line.data(), y, 0) < 0)
                {
                    return;
                }

                Color* dst = image[y];
                const uint8* src = line.data();

                for (uint32 x = 0; x < width; ++x, src += samples)
                {
                    dst[x] = Color{ src[0], src[1], src[2], ((samples == 4) ? src[3] : uint8{ 255 }) };
                }
            }
        }

        // Reads the row of each plane into its own slice of one buffer, then weaves the slices
        // into pixels. A row is stored only once all its planes are read, so a failure leaves no
        // half-coloured row.
        void ReadSeparate(TIFF* tiff, Image& image, const uint32 samples, const size_t scanlineSize)
        {
            const uint32 width = static_cast<uint32>(image.width());
            // The pixel loop reads width bytes from each slice, so a slice is never shorter. With
            // planeSize 100 and 4 samples, the slices start at 0, 100, 200 and 300.
            const size_t planeSize = std::max<size_t>(scanlineSize, width);
            Array<uint8> planes(planeSize * samples);

            for (uint32 y = 0; y < static_cast<uint32>(image.height()); ++y)
            {
                std::fill(planes.begin(), planes.end(), uint8{ 0 });

                for (uint32 s = 0; s < samples; ++s)
                {
                    if (TIFFReadScanline(tiff, planes.data() + (planeSize * s), y, static_cast<uint16>(s)) < 0)
                    {
                        return;
                    }
                }

                Color* dst = image[y];
                const uint8* r = planes.data();
                const uint8* g = r + planeSize;
                const uint8* b = g + planeSize;
                const uint8* a = (samples == 4) ? (b + planeSize) : nullptr;

                for (uint32 x = 0; x < width; ++x)
                {
                    dst[x] = Color{ r[x], g[x], b[x], (a ? a[x] : uint8{ 255 }) };
                }
            }
        }
    }

    StringView TIFFDecoder::name() const
    {
        return U"TIFF";
    }

    ImageFormat TIFFDecoder::imageFormat() const noexcept
    {
        return ImageFormat::TIFF;
    }

    // The signature is II or MM for the byte order, then 42 as a 16-bit value in that order, hence
    // the swapped last two bytes.
    bool TIFFDecoder::isHeader(const uint8 (&bytes)[HeaderSize]) const
    {
        static constexpr uint8 LittleEndian[4] = { 0x49, 0x49, 0x2A, 0x00 };
        static constexpr uint8 BigEndian[4] = { 0x4D, 0x4D, 0x00, 0x2A };
        return ((std::memcmp(bytes, LittleEndian, 4) == 0) || (std::memcmp(bytes, BigEndian, 4) == 0));
    }

    const Array<String>& TIFFDecoder::possibleExtensions() const
    {
        static const Array<String> extensions{ U"tif", U"tiff" };
        return extensions;
    }

    // Follows the offset at byte 4 of the header to the first directory and searches its entries.
    // A truncated header or directory gives none.
    Optional<ImageInfo> TIFFDecoder::getImageInfo(IReader& reader, FilePathView) const
    {
        const int64 base = reader.getPos();

        uint8 header[8];

        if (reader.lookahead(header, base, sizeof(header)) < static_cast<int64>(sizeof(header)))
        {
            return none;
        }

        const bool littleEndian = ((header[0] == 0x49) && (header[1] == 0x49));
        const auto load16 = [&](const uint8* p) { return (littleEndian ? codec::LoadLE16(p) : codec::LoadBE16(p)); };
        const auto load32 = [&](const uint8* p) { return (littleEndian ? codec::LoadLE32(p) : codec::LoadBE32(p)); };

        // The first directory is wherever the header says; its values are SHORT or LONG, in the
        // file's byte order.
        const int64 directory = (base + load32(header + 4));

        uint8 countBytes[2];

        if (reader.lookahead(countBytes, directory, 2) < 2)
        {
            return none;
        }

        const uint32 count = load16(countBytes);
        // An entry takes 12 bytes, with tag, type, value count and value at 0, 2, 4 and 8. count
        // is 16-bit, which caps the array at 786420 bytes.
        Array<uint8> entries(static_cast<size_t>(count) * 12);

        if (reader.lookahead(entries.data(), directory + 2, static_cast<int64>(entries.size())) < static_cast<int64>(entries.size()))
        {
            return none;
        }

        // A side whose tag is absent, or has another type, is reported as 0.
        uint32 width = 0, height = 0;

        for (uint32 i = 0; i < count; ++i)
        {
            const uint8* entry = entries.data() + (static_cast<size_t>(i) * 12);
            const uint16 tag = load16(entry);
            const uint16 type = load16(entry + 2);

            if ((tag != TagImageWidth) && (tag != TagImageLength))
            {
                continue;
            }

            uint32 value = 0;

            // A SHORT fills the first two bytes of the 4-byte value field in either byte order.
            // Big-endian 640 is stored as 02 80 00 00, and loading all four bytes would give
            // 41943040.
            if (type == TypeShort)
            {
                value = load16(entry + 8);
            }
            else if (type == TypeLong)
            {
                value = load32(entry + 8);
            }
            else
            {
                continue;
            }

            (tag == TagImageWidth ? width : height) = value;
        }

        ImageInfo info;
        info.size = Point{ static_cast<int32>(width), static_cast<int32>(height) };
        info.imageFormat = ImageFormat::TIFF;
        info.pixelFormat = ImagePixelFormat::R8G8B8A8;
        info.isAnimated = false;
        return info;
    }

    // An unusable handle or size gives an empty image. An unsupported layout gives an image of the
    // file's size with no pixels read.
    Image TIFFDecoder::decode(IReader& reader, FilePathView) const
    {
        TIFFFile file{ reader };
        TIFF* tiff = file.get();

        if (not tiff)
        {
            return{};
        }

        // TIFFGetField leaves its output alone when a tag is absent, so these zeros let the size
        // check catch that. The defaulted calls fall back to contiguous planes and 1 sample.
        uint32 width = 0, height = 0;
        uint16 planarConfig = 0, samplesPerPixel = 0;
        TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
        TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planarConfig);
        TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samplesPerPixel);

        // Tested before the Image is built, so a header that claims huge sides causes no
        // allocation.
        if ((width == 0) || (height == 0) || (Image::MaxSide < width) || (Image::MaxSide < height))
        {
            return{};
        }

        Image image(width, height);
        const tmsize_t scanlineSize = TIFFScanlineSize(tiff);

        if ((scanlineSize <= 0) || ((samplesPerPixel != 3) && (samplesPerPixel != 4)))
        {
            return image;
        }

        if (planarConfig == PLANARCONFIG_CONTIG)
        {
            ReadContiguous(tiff, image, samplesPerPixel, static_cast<size_t>(scanlineSize));
        }
        else if (planarConfig == PLANARCONFIG_SEPARATE)
        {
            ReadSeparate(tiff, image, samplesPerPixel, static_cast<size_t>(scanlineSize));
        }

        return image;
    }
}
