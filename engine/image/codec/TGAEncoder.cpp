/*
 * Writes an image as an uncompressed 32-bit TGA file: an 18-byte header, then the rows from the
 * top down. save() and both forms of encode() share EncodeTGA(), which refuses a writer that is
 * not open. TGADecoder accepts this type and depth and takes the alpha from the file.
 */
#include "image/codec/TGAEncoder.hpp"

#include <new>

#include "image/Image.hpp"
#include "image/codec/detail/CodecUtility.hpp"

namespace qrv
{
    namespace
    {
        constexpr size_t TGAHeaderSize = 18;

        bool EncodeTGA(const Image& image, IWriter& writer)
        {
            if (not writer.isOpen())
            {
                return false;
            }

            const uint32 width = static_cast<uint32>(image.width());
            const uint32 height = static_cast<uint32>(image.height());

            Array<uint8> row;

            try
            {
                // Allocated before the header goes out, so running out of memory returns false
                // with nothing written. The one buffer then serves each row in turn.
                row.resize(static_cast<size_t>(width) * 4);
            }
            catch (const std::bad_alloc&)
            {
                return false;
            }

            // Zeroed first, so the fields not set below declare no ID field and no colour map, and
            // the pixels follow the header directly.
            uint8 header[TGAHeaderSize]{};
            header[2] = 2;
            codec::StoreLE16(header + 12, width);
            codec::StoreLE16(header + 14, height);
            header[16] = 32;
            // Marks the first row as the top one, matching the loop below; without it a reader
            // would turn the picture upside down.
            header[17] = 0x20;
            writer.write(header, TGAHeaderSize);

            for (uint32 y = 0; y < height; ++y)
            {
                const Color* pixels = image[y];

                for (uint32 x = 0; x < width; ++x)
                {
                    // TGA stores blue first. Pixel 2 fills bytes 8 to 11 of the row.
                    row[x * 4 + 0] = pixels[x].b;
                    row[x * 4 + 1] = pixels[x].g;
                    row[x * 4 + 2] = pixels[x].r;
                    row[x * 4 + 3] = pixels[x].a;
                }

                writer.write(row.data(), static_cast<int64>(row.size()));
            }

            return true;
        }
    }

    StringView TGAEncoder::name() const
    {
        return U"TGA";
    }

    ImageFormat TGAEncoder::imageFormat() const noexcept
    {
        return ImageFormat::TGA;
    }

    const Array<String>& TGAEncoder::possibleExtensions() const
    {
        static const Array<String> extensions{ U"tga" };
        return extensions;
    }

    bool TGAEncoder::save(const Image& image, const FilePathView path) const
    {
        return codec::EncodeToFile(path, [&](IWriter& writer) { return EncodeTGA(image, writer); });
    }

    ByteArray TGAEncoder::encode(const Image& image) const
    {
        return codec::EncodeToMemory([&](IWriter& writer) { return EncodeTGA(image, writer); });
    }

    bool TGAEncoder::encode(const Image& image, IWriter& writer) const
    {
        return EncodeTGA(image, writer);
    }
}
