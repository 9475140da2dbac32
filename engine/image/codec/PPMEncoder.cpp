/*
 * Writes an image as one of the six portable anymaps, P1 to P6. Each public save() and encode()
 * leads to EncodePPM(), the untyped ones through their typed overloads with AsciiPPM. A text
 * header goes out first, then one buffered row at a time from the top down. Colours are reduced to
 * grey levels or to black and white where the variant needs it, and alpha is dropped in all six.
 */
#include "image/codec/PPMEncoder.hpp"

#include <string>

#include "image/Image.hpp"
#include "image/codec/detail/CodecUtility.hpp"

namespace qrv
{
    namespace
    {
        // The weights sum to 1, so the level fits a byte; the cast drops the fraction. Pure red
        // gives 76.245, stored as 76.
        [[nodiscard]] uint8 GrayLevel(const Color& c) noexcept
        {
            return static_cast<uint8>(c.g * 0.587 + c.r * 0.299 + c.b * 0.114);
        }

        // Tests for a luma below 128, scaled by 1000 to stay in integers. Pure green gives 587 *
        // 255 = 149685 and is light; pure red gives 76245 and is dark.
        [[nodiscard]] bool IsDark(const Color& c) noexcept
        {
            return ((299 * c.r + 587 * c.g + 114 * c.b) < 128000);
        }

        // Goes by the size, not by a terminator, since raw rows may hold zero bytes.
        void Write(IWriter& writer, const std::string& text)
        {
            if (not text.empty())
            {
                writer.write(text.data(), static_cast<int64>(text.size()));
            }
        }

        bool EncodePPM(const Image& image, IWriter& writer, const PPMType type)
        {
            // Refused before any output: a value past BinaryPPM has no magic number and no case in
            // the switch below.
            if ((not writer.isOpen()) || (PPMType::BinaryPPM < type))
            {
                return false;
            }

            const int32 width = image.width();
            const int32 height = image.height();
            // The enumerators follow the magic numbers, so BinaryPBM (3) gives P4; reordering
            // PPMType would change the files written.
            const int32 magic = static_cast<int32>(type) + 1;

            std::string line{ 'P' };
            line.append(std::to_string(magic)).append(1, '\n');
            line.append(std::to_string(width)).append(1, ' ').append(std::to_string(height)).append(1, '\n');

            // Greymaps and pixmaps state their largest sample value after the size. Bitmaps have
            // no such field, and a reader would take it for pixel data.
            if ((type != PPMType::AsciiPBM) && (type != PPMType::BinaryPBM))
            {
                line += "255\n";
            }

            Write(writer, line);

            for (int32 y = 0; y < height; ++y)
            {
                const Color* pixels = image[y];
                line.clear();

                for (int32 x = 0; x < width; ++x)
                {
                    const Color& c = pixels[x];
                    const char separator = (x + 1 == width) ? '\n' : ' ';

                    switch (type)
                    {
                    case PPMType::AsciiPBM:
                        // In a bitmap 1 is black: a level of 128 or more has its top bit set and
                        // becomes 0.
                        line += ((GrayLevel(c) & 0x80) ? '0' : '1');
                        line += separator;
                        break;
                    case PPMType::AsciiPGM:
                        line += std::to_string(GrayLevel(c));
                        line += separator;
                        break;
                    case PPMType::AsciiPPM:
                        line += std::to_string(c.r);
                        line += ' ';
                        line += std::to_string(c.g);
                        line += ' ';
                        line += std::to_string(c.b);
                        line += separator;
                        break;
                    case PPMType::BinaryPBM:
                        // Eight pixels share a byte, the leftmost in the highest bit, and each row
                        // starts a new byte. A row of 10 pixels takes two: pixel 9 sets 0x80 >> 1
                        // = 0x40 in the second, whose low six bits stay zero.
                        if ((x % 8) == 0)
                        {
                            line += '\0';
                        }

                        if (IsDark(c))
                        {
                            line.back() = static_cast<char>(static_cast<uint8>(line.back()) | (0x80 >> (x % 8)));
                        }
                        break;
                    case PPMType::BinaryPGM:
                        line += static_cast<char>(GrayLevel(c));
                        break;
                    case PPMType::BinaryPPM:
                        line += static_cast<char>(c.r);
                        line += static_cast<char>(c.g);
                        line += static_cast<char>(c.b);
                        break;
                    }
                }

                Write(writer, line);
            }

            return true;
        }
    }

    StringView PPMEncoder::name() const
    {
        return U"PPM";
    }

    ImageFormat PPMEncoder::imageFormat() const noexcept
    {
        return ImageFormat::PPM;
    }

    const Array<String>& PPMEncoder::possibleExtensions() const
    {
        static const Array<String> extensions{ U"ppm", U"pgm", U"pbm", U"pnm" };
        return extensions;
    }

    bool PPMEncoder::save(const Image& image, const FilePathView path) const
    {
        return save(image, path, PPMType::AsciiPPM);
    }

    ByteArray PPMEncoder::encode(const Image& image) const
    {
        return encode(image, PPMType::AsciiPPM);
    }

    bool PPMEncoder::encode(const Image& image, IWriter& writer) const
    {
        return encode(image, writer, PPMType::AsciiPPM);
    }

    bool PPMEncoder::save(const Image& image, const FilePathView path, const PPMType type) const
    {
        return codec::EncodeToFile(path, [&](IWriter& writer) { return EncodePPM(image, writer, type); });
    }

    ByteArray PPMEncoder::encode(const Image& image, const PPMType type) const
    {
        return codec::EncodeToMemory([&](IWriter& writer) { return EncodePPM(image, writer, type); });
    }

    bool PPMEncoder::encode(const Image& image, IWriter& writer, const PPMType type) const
    {
        return EncodePPM(image, writer, type);
    }
}
