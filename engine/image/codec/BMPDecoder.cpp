/*
 * Reads uncompressed bitmaps into an Image, either as a quick summary of size and pixel format or
 * as a full decode. A decode runs strictly in stream order: the 54 header bytes, the palette when
 * there are 8 bits per pixel or fewer, a jump to the pixel data, then the rows. Unsupported
 * headers and sizes are turned down with a log message and an empty Image before the Image is
 * allocated. Each stored row goes through one converter that picks its unpacking by bit count, and
 * every pixel comes out with alpha 255.
 */
#include "image/codec/BMPDecoder.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "base/Format.hpp"
#include "image/Image.hpp"
#include "image/codec/detail/CodecUtility.hpp"

namespace qrv
{
    namespace
    {
        constexpr int64 FileHeaderSize = 14;

        // The 14-byte file header plus the 40-byte information header; decode() reads both in one
        // go.
        constexpr int64 HeadersSize = 54;

        constexpr uint32 InfoHeaderSize = 40;

        // Palettes hold at most 256 entries (8 bits of index); a larger colours-used field is passed over.
        constexpr uint32 MaxPaletteSize = 256;

        // Bytes per stored row, padded to a multiple of four. At 1 bit, a width of 33 gives (64 /
        // 32) * 4 = 8. Zero marks an unsupported bit count, which decode() relies on to reject the
        // file.
        [[nodiscard]] constexpr uint32 Stride(const uint32 width, const uint32 bitCount) noexcept
        {
            switch (bitCount)
            {
            case 1:
                return ((width + 31) / 32) * 4;
            case 4:
                return ((width + 7) / 8) * 4;
            case 8:
                return ((width + 3) / 4) * 4;
            case 16:
                return ((width + 1) / 2) * 4;
            case 24:
                // The remainder of the width by 4 is exactly the padding needed: width 5 gives 15
                // + 1 = 16, width 3 gives 9 + 3 = 12.
                return (width * 3) + (width % 4);
            case 32:
                return (width * 4);
            default:
                return 0;
            }
        }

        // Subtracts in unsigned arithmetic because negating the lowest int32 would overflow;
        // -2147483648 gives 2147483648.
        [[nodiscard]] uint32 Magnitude(const int32 value) noexcept
        {
            return (value < 0) ? (0u - static_cast<uint32>(value)) : static_cast<uint32>(value);
        }

        // Only the first count colours are valid. Pixel indices come straight from the file, so
        // lookups must go through operator[], which checks them.
        struct Palette256
        {
            std::array<Color, MaxPaletteSize> colors{};

            uint32 count = 0;

            // An index past the palette reads as opaque black.
            [[nodiscard]] Color operator[](const uint32 index) const noexcept
            {
                return (index < count) ? colors[index] : Color{ 0, 0, 0, 255 };
            }
        };

        // Unpacks one stored row into width colours. The source must hold a full stride for this
        // bit count, and the palette matters only up to 8 bits.
        void ConvertRow(const uint8* src, Color* dst, const int32 width, const uint32 bitCount, const Palette256& palette) noexcept
        {
            switch (bitCount)
            {
            case 1:
                for (int32 x = 0; x < width; ++x)
                {
                    // The leftmost pixel sits in the highest bit: x = 10 reads byte 1 shifted
                    // right by 5.
                    dst[x] = palette[(src[x / 8] >> (7 - (x % 8))) & 0x1];
                }
                break;
            case 4:
                for (int32 x = 0; x < width; ++x)
                {
                    // Even x takes the high four bits of the byte, odd x the low four.
                    dst[x] = palette[(src[x / 2] >> ((x % 2) ? 0 : 4)) & 0xF];
                }
                break;
            case 8:
                for (int32 x = 0; x < width; ++x)
                {
                    dst[x] = palette[src[x]];
                }
                break;
            case 16:
                for (int32 x = 0; x < width; ++x)
                {
                    const uint32 word = codec::LoadLE16(src + (x * 2));
                    // Five bits per channel with red highest; the top bit is ignored. The shift by
                    // 3 maps 31 to 248, so full intensity stays just under 255.
                    dst[x] = Color{ static_cast<uint8>(((word >> 10) & 0x1F) << 3), static_cast<uint8>(((word >> 5) & 0x1F) << 3),
                                    static_cast<uint8>((word & 0x1F) << 3), 255 };
                }
                break;
            case 24:
                for (int32 x = 0; x < width; ++x)
                {
                    const uint8* p = src + (x * 3);
                    // Stored as blue, green, red, hence the reversed indices.
                    dst[x] = Color{ p[2], p[1], p[0], 255 };
                }
                break;
            case 32:
                for (int32 x = 0; x < width; ++x)
                {
                    const uint8* p = src + (x * 4);
                    // The fourth byte is not used as alpha; the pixel is made opaque.
                    dst[x] = Color{ p[2], p[1], p[0], 255 };
                }
                break;
            default:
                break;
            }
        }
    }

    StringView BMPDecoder::name() const
    {
        return U"BMP";
    }

    ImageFormat BMPDecoder::imageFormat() const noexcept
    {
        return ImageFormat::BMP;
    }

    bool BMPDecoder::isHeader(const uint8 (&bytes)[HeaderSize]) const
    {
        return ((bytes[0] == 'B') && (bytes[1] == 'M'));
    }

    const Array<String>& BMPDecoder::possibleExtensions() const
    {
        static const Array<String> extensions{ U"bmp" };
        return extensions;
    }

    Optional<ImageInfo> BMPDecoder::getImageInfo(IReader& reader, FilePathView) const
    {
        // Thirty bytes end right after the 16-bit bit count at offset 28, the last field needed
        // here.
        uint8 header[30];

        if (reader.lookahead(header, sizeof(header)) < static_cast<int64>(sizeof(header)))
        {
            codec::LogFail(U"❌ BMPDecoder::getImageInfo(): Offset is invalid");
            return none;
        }

        const int32 width = static_cast<int32>(codec::LoadLE32(header + 18));
        // A negative height only signals top-down storage, so the sign is dropped for the reported
        // size.
        const int32 height = static_cast<int32>(Magnitude(static_cast<int32>(codec::LoadLE32(header + 22))));
        const uint16 bitCount = codec::LoadLE16(header + 28);

        ImageInfo info;
        info.size = Point{ width, height };
        info.imageFormat = ImageFormat::BMP;
        info.pixelFormat = (bitCount == 32) ? ImagePixelFormat::R8G8B8X8 : ImagePixelFormat::R8G8B8;
        info.isAnimated = false;
        return info;
    }

    Image BMPDecoder::decode(IReader& reader, FilePathView) const
    {
        uint8 header[HeadersSize];

        if (reader.read(header, HeadersSize) < HeadersSize)
        {
            codec::LogFail(U"❌ BMPDecoder::decode(): Failed to read header");
            return{};
        }

        const uint8* info = header + FileHeaderSize;

        if (codec::LoadLE32(info) != InfoHeaderSize)
        {
            codec::LogFail(U"❌ BMPDecoder::decode(): BMPHeader::biSize != 40");
            return{};
        }

        if (codec::LoadLE32(info + 16) != 0)
        {
            codec::LogFail(U"❌ BMPDecoder::decode(): Compressed BMP is not supported");
            return{};
        }

        const int32 width = static_cast<int32>(codec::LoadLE32(info + 4));
        const int32 storedHeight = static_cast<int32>(codec::LoadLE32(info + 8));
        const uint32 height = Magnitude(storedHeight);
        // A positive height means the first stored row is the bottom one.
        const bool bottomUp = (storedHeight > 0);

        if ((width < 1) || (Image::MaxSide < static_cast<uint32>(width)) || (height < 1) || (Image::MaxSide < height))
        {
            codec::LogFail(Fmt(U"BMPDecoder::decode(): Image size {}x{} is not supported", width, height));
            return{};
        }

        const uint32 bitCount = codec::LoadLE16(info + 14);
        const uint32 dataOffset = codec::LoadLE32(header + 10);

        Palette256 palette;
        int64 paletteEntries = 0;

        if (bitCount <= 8)
        {
            const uint32 colorsUsed = codec::LoadLE32(info + 32);
            // Zero colours used stands for the full palette of the bit depth, such as 16 entries
            // at 4 bits. The 64-bit type keeps the later multiplication by 4 from wrapping.
            paletteEntries = (colorsUsed != 0) ? static_cast<int64>(colorsUsed) : (int64{ 1 } << bitCount);
            palette.count = static_cast<uint32>(std::min<int64>(paletteEntries, MaxPaletteSize));

            // Zeroed first, so entries missing after a short read become black. The clamped count
            // keeps the read within this buffer.
            uint8 entries[MaxPaletteSize * 4]{};
            reader.read(entries, palette.count * 4);

            for (uint32 i = 0; i < palette.count; ++i)
            {
                const uint8* entry = entries + (i * 4);
                palette.colors[i] = Color{ entry[2], entry[1], entry[0], 255 };
            }

            // With 300 declared entries, 256 are kept and the other 44 (176 bytes) are skipped,
            // leaving the reader at the palette's end.
            if (palette.count < paletteEntries)
            {
                reader.skip((paletteEntries - palette.count) * 4);
            }
        }

        // Moves forward only. A full 8-bit palette ends at 54 + 1024 = 1078; an offset at or below
        // that leaves reading to continue right there.
        if ((HeadersSize + (paletteEntries * 4)) < static_cast<int64>(dataOffset))
        {
            reader.setPos(dataOffset);
        }

        const uint32 stride = Stride(static_cast<uint32>(width), bitCount);

        // The width is at least 1 here, so a zero stride can only come from the bit count.
        if (stride == 0)
        {
            codec::LogFail(U"❌ BMPDecoder::decode(): BMPHeader::biBitCount is invalid");
            return{};
        }

        // Comes before the Image is allocated, so a small file claiming huge dimensions is refused
        // cheaply. The product is taken in 64 bits.
        if (not codec::HoldsPixelData(reader, static_cast<int64>(stride) * height))
        {
            codec::LogFail(U"❌ BMPDecoder::decode(): The file is too short for its image size");
            return{};
        }

        Image image(static_cast<size_t>(width), static_cast<size_t>(height));

        // Rows come in blocks of four to keep the number of reads down. A file that ends early leaves
        // the missing rows zero.
        constexpr uint32 RowsPerBlock = 4;
        Array<uint8> block(static_cast<size_t>(stride) * RowsPerBlock);

        for (uint32 row = 0; row < height; ++row)
        {
            const uint32 slot = (row % RowsPerBlock);

            if (slot == 0)
            {
                // The last block may be shorter: with height 10, the block starting at row 8 reads
                // 2 rows.
                const uint32 rows = std::min(RowsPerBlock, height - row);
                // Without this, a short read would repeat rows from the previous block.
                std::fill(block.begin(), block.end(), uint8{ 0 });
                reader.read(block.data(), static_cast<int64>(stride) * rows);
            }

            // With height 5 stored bottom-up, row 0 lands in y = 4 and row 4 in y = 0.
            const uint32 y = bottomUp ? (height - 1 - row) : row;
            ConvertRow(block.data() + (static_cast<size_t>(stride) * slot), image[y], width, bitCount, palette);
        }

        return image;
    }
}
