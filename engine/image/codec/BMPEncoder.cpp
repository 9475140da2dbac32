/*
 * Writes an Image as an uncompressed 24-bit bitmap, dropping alpha. Saving to a file, encoding to
 * memory and encoding to a caller's writer all run the same routine, so their bytes follow one
 * layout: a 54-byte header, then padded rows from bottom to top. There is no palette.
 */
#include "image/codec/BMPEncoder.hpp"

#include <new>

#include "image/Image.hpp"
#include "image/codec/detail/CodecUtility.hpp"

namespace qrv
{
    namespace
    {
        constexpr uint32 HeaderSize = 54;

        // Returns false with nothing written if the writer is closed or the row buffer cannot be
        // allocated.
        bool EncodeBMP(const Image& image, IWriter& writer)
        {
            if (not writer.isOpen())
            {
                return false;
            }

            const uint32 width = static_cast<uint32>(image.width());
            const uint32 height = static_cast<uint32>(image.height());
            // Pads each row to a multiple of four bytes, by the same formula the decoder uses at
            // 24 bits.
            const uint32 stride = (width * 3) + (width % 4);
            const uint32 imageSize = (height * stride);

            Array<uint8> row;

            try
            {
                row.resize(stride);
            }
            catch (const std::bad_alloc&)
            {
                return false;
            }

            // Fields not set below stay zero, among them the compression field, which marks the
            // pixels as uncompressed.
            uint8 header[HeaderSize]{};
            header[0] = 'B';
            header[1] = 'M';
            codec::StoreLE32(header + 2, HeaderSize + imageSize);
            codec::StoreLE32(header + 10, HeaderSize);
            codec::StoreLE32(header + 14, 40);
            codec::StoreLE32(header + 18, width);
            // Stored as a positive number, which declares bottom-up rows; the loop below must keep
            // to that order.
            codec::StoreLE32(header + 22, height);
            codec::StoreLE16(header + 26, 1);
            codec::StoreLE16(header + 28, 24);
            codec::StoreLE32(header + 34, imageSize);
            writer.write(header, HeaderSize);

            // Tests before decrementing, so the unsigned counter runs from height - 1 down to 0
            // and an empty image writes no rows.
            for (uint32 y = height; y-- > 0;)
            {
                const Color* pixels = image[y];

                for (uint32 x = 0; x < width; ++x)
                {
                    // Only the first width * 3 bytes are replaced per row; the padding after them
                    // keeps its value from the resize.
                    row[x * 3 + 0] = pixels[x].b;
                    row[x * 3 + 1] = pixels[x].g;
                    row[x * 3 + 2] = pixels[x].r;
                }

                writer.write(row.data(), stride);
            }

            return true;
        }
    }

    StringView BMPEncoder::name() const
    {
        return U"BMP";
    }

    ImageFormat BMPEncoder::imageFormat() const noexcept
    {
        return ImageFormat::BMP;
    }

    const Array<String>& BMPEncoder::possibleExtensions() const
    {
        static const Array<String> extensions{ U"bmp" };
        return extensions;
    }

    bool BMPEncoder::save(const Image& image, const FilePathView path) const
    {
        return codec::EncodeToFile(path, [&](IWriter& writer) { return EncodeBMP(image, writer); });
    }

    ByteArray BMPEncoder::encode(const Image& image) const
    {
        return codec::EncodeToMemory([&](IWriter& writer) { return EncodeBMP(image, writer); });
    }

    bool BMPEncoder::encode(const Image& image, IWriter& writer) const
    {
        return EncodeBMP(image, writer);
    }
}
