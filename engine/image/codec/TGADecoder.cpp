/*
 * Reads uncompressed true-colour TGA images of 24 or 32 bits per pixel. getImageInfo() answers
 * from the 18-byte header alone and still gives the size of a file whose type or depth is not
 * supported, with the pixel format Unknown. decode() turns such files away: it checks the type,
 * depth and sides, skips the ID field, loads the pixels in one block and converts them row by row.
 */
#include "image/codec/TGADecoder.hpp"

#include "base/Format.hpp"
#include "image/Image.hpp"
#include "image/codec/detail/CodecUtility.hpp"

namespace qrv
{
    namespace
    {
        constexpr int64 TGAHeaderSize = 18;

        constexpr uint8 TypeUncompressedTrueColor = 2;

        // Bit 5 of the descriptor byte, header[17]: set when the first stored row is the top one.
        constexpr uint8 DescriptorTopDown = 0x20;

        // What the file's image type says its pixels are; only uncompressed true colour is read.
        [[nodiscard]] StringView TypeName(const uint8 type) noexcept
        {
            // The names serve only decode()'s log message; adding one here does not make its type
            // decodable.
            switch (type)
            {
            case 0:
                return U"no image data";
            case 1:
                return U"uncompressed colour-mapped";
            case 2:
                return U"uncompressed true colour";
            case 3:
                return U"uncompressed greyscale";
            case 9:
                return U"run-length colour-mapped";
            case 10:
                return U"run-length true colour";
            case 11:
                return U"run-length greyscale";
            case 32:
            case 33:
                return U"compressed colour-mapped";
            default:
                return U"unknown";
            }
        }
    }

    StringView TGADecoder::name() const
    {
        return U"TGA";
    }

    ImageFormat TGADecoder::imageFormat() const noexcept
    {
        return ImageFormat::TGA;
    }

    bool TGADecoder::isHeader(const uint8 (&)[HeaderSize]) const
    {
        return false;
    }

    const Array<String>& TGADecoder::possibleExtensions() const
    {
        static const Array<String> extensions{ U"tga" };
        return extensions;
    }

    Optional<ImageInfo> TGADecoder::getImageInfo(IReader& reader, FilePathView) const
    {
        uint8 header[TGAHeaderSize];

        if (reader.lookahead(header, TGAHeaderSize) < TGAHeaderSize)
        {
            codec::LogFail(U"❌ TGADecoder::getImageInfo(): Failed to load the header");
            return none;
        }

        const uint8 bitCount = header[16];
        ImagePixelFormat pixelFormat = ImagePixelFormat::Unknown;

        // The depth counts only for this type: a run-length file (type 10) of 24 bits stays
        // Unknown.
        if (header[2] == TypeUncompressedTrueColor)
        {
            if (bitCount == 24)
            {
                pixelFormat = ImagePixelFormat::R8G8B8X8;
            }
            else if (bitCount == 32)
            {
                pixelFormat = ImagePixelFormat::R8G8B8A8;
            }
        }

        ImageInfo info;
        // Both sides are stored low byte first: 0x80 0x02 at offset 12 is a width of 640.
        info.size = Point{ codec::LoadLE16(header + 12), codec::LoadLE16(header + 14) };
        info.imageFormat = ImageFormat::TGA;
        info.pixelFormat = pixelFormat;
        info.isAnimated = false;
        return info;
    }

    Image TGADecoder::decode(IReader& reader, FilePathView) const
    {
        uint8 header[TGAHeaderSize];

        if (reader.read(header, TGAHeaderSize) < TGAHeaderSize)
        {
            return{};
        }

        // Pixels of any other type read as raw true colour would be noise of the right size.
        if (const uint8 type = header[2]; type != TypeUncompressedTrueColor)
        {
            codec::LogFail(Fmt(U"❌ TGADecoder::decode(): Image type {} ({}) is not supported", static_cast<uint32>(type), TypeName(type)));
            return{};
        }

        const uint32 bitCount = header[16];

        if ((bitCount != 24) && (bitCount != 32))
        {
            return{};
        }

        // Byte 0 is the length of an ID field between the header and the pixels. Left unskipped,
        // its bytes would be taken for the first pixels.
        if (const uint8 idLength = header[0])
        {
            reader.skip(idLength);
        }

        const uint32 width = codec::LoadLE16(header + 12);
        const uint32 height = codec::LoadLE16(header + 14);

        // The header can state sides up to 65535, so they are checked before any buffer is sized
        // from them.
        if ((Image::MaxSide < width) || (Image::MaxSide < height))
        {
            return{};
        }

        // A file that ends early leaves the missing pixels zero.
        const uint32 bytesPerPixel = (bitCount / 8);

        // Widening the first factor keeps the whole product in 64 bits. An image of 640 x 480 at
        // 24 bits needs 921600 bytes.
        if (not codec::HoldsPixelData(reader, static_cast<int64>(width) * height * bytesPerPixel))
        {
            return{};
        }

        Array<uint8> pixels(static_cast<size_t>(width) * height * bytesPerPixel);
        reader.read(pixels.data(), static_cast<int64>(pixels.size()));

        Image image(width, height, Color{ 255, 255, 255, 255 });
        const bool topDown = (header[17] & DescriptorTopDown);
        const uint8* src = pixels.data();

        for (uint32 row = 0; row < height; ++row)
        {
            // Without the flag the rows are stored from the bottom up: of three, the first goes to
            // row 2 and the last to row 0.
            Color* dst = image[topDown ? row : (height - 1 - row)];

            // src runs on from row to row without a reset, as the stored rows have no padding
            // between them.
            for (uint32 x = 0; x < width; ++x, src += bytesPerPixel)
            {
                // The file stores B, G, R and, at 32 bits, A; pixels of 24 bits become opaque.
                dst[x] = Color{ src[2], src[1], src[0], ((bytesPerPixel == 4) ? src[3] : uint8{ 255 }) };
            }
        }

        return image;
    }
}
