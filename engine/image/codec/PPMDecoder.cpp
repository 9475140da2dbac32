/*
 * Decodes the six PNM kinds, P1 to P6, to an opaque RGBA image, and can report the size without
 * moving the reader. decode() parses the magic, comments and size, checks that size against the
 * limits and the data at hand, allocates, and then picks a pixel decoder by the magic's digit.
 * Header parsing and pixel decoding share the reader's position, so each step must stop on the
 * exact byte where the next begins. Text kinds read everything left in the source; raw kinds read
 * a computed number of bytes.
 */
#include "image/codec/PPMDecoder.hpp"

#include <algorithm>

#include "image/Image.hpp"
#include "image/codec/detail/CodecUtility.hpp"

namespace qrv
{
    namespace
    {
        // Tab, line feed, carriage return and space; vertical tab and form feed do not separate
        // here.
        [[nodiscard]] constexpr bool IsWhitespace(const uint8 ch) noexcept
        {
            return ((ch == 9) || (ch == 10) || (ch == 13) || (ch == 32));
        }

        [[nodiscard]] constexpr bool IsDigit(const uint8 ch) noexcept
        {
            return ((ch >= '0') && (ch <= '9'));
        }

        // Numbers accumulate every non-separator byte as a digit, as the format's own readers do;
        // the bound keeps hostile input from overflowing (anything that large is refused anyway).
        constexpr int64 NumberBound = int64{ 1 } << 40;

        // Appends one decimal digit: 12 followed by '8' gives 128. Bytes below '0' count as
        // negative, so '-' adds -3 and a result can be below zero; callers have to allow for that.
        // The clamp keeps the next multiplication by ten far inside int64.
        [[nodiscard]] constexpr int64 AddDigit(const int64 value, const uint8 ch) noexcept
        {
            return std::clamp<int64>((value * 10) + (static_cast<int64>(ch) - '0'), -NumberBound, NumberBound);
        }

        // The fewest bytes that can give every pixel of the image its value: one character per text
        // sample, a bit per raw bitmap pixel.
        [[nodiscard]] constexpr int64 LeastPixelBytes(const uint8 digit, const int64 width, const int64 height) noexcept
        {
            // The caller must have limited both sides first, or the products could overflow.
            switch (digit)
            {
            case '4':
                // Each raw bitmap row is padded to whole bytes: 10 pixels take 2 bytes, not 1.25.
                return (((width + 7) / 8) * height);
            case '3':
            case '6':
                return (width * height * 3);
            // Serves '1', '2' and '5' with one byte per pixel. Unknown digits get here too and are
            // turned down later by decode().
            default:
                return (width * height);
            }
        }

        // Maps 0..maxValue to 0..255. maxValue must be above zero, which decode() checks before it
        // calls a decoder that scales.
        [[nodiscard]] uint8 Scale(const int64 value, const int64 maxValue) noexcept
        {
            const double x = (static_cast<double>(value) / static_cast<double>(maxValue));

            // Samples above the stated maximum saturate instead of wrapping in the cast.
            if (1.0 <= x)
            {
                return 255;
            }

            // Also takes the negative values that AddDigit() can produce; casting those to uint8
            // would not be defined.
            if (x <= 0.0)
            {
                return 0;
            }

            // Adding 0.5 rounds to nearest: 1 of 2 gives 127.5, then 128.
            return static_cast<uint8>(x * 255.0 + 0.5);
        }

        // Parses header text byte by byte. It keeps no buffer, so the reader itself stands where
        // parsing stopped and the pixel decoders can go on from there.
        class HeaderReader
        {
        public:
            explicit HeaderReader(IReader& reader) noexcept
                : m_reader{ reader } {}

            [[nodiscard]] bool read(uint8& ch) { return (m_reader.read(&ch, 1) == 1); }

            [[nodiscard]] bool peek(uint8& ch) { return (m_reader.lookahead(&ch, 1) == 1); }

            void skipWhitespace()
            {
                uint8 ch;

                // Peeking first means that nothing is consumed when no white space follows.
                if ((not peek(ch)) || (not IsWhitespace(ch)))
                {
                    return;
                }

                while (read(ch))
                {
                    if (not IsWhitespace(ch))
                    {
                        // The byte just read belongs to the next field, so it is handed back by
                        // stepping one byte to the left.
                        m_reader.skip(-1);
                        return;
                    }
                }
            }

            // A number ends at its first white-space byte; the white space after it is passed too
            // unless the caller wants the position right after that one separator.
            [[nodiscard]] int64 readNumber(const bool skipTrailing = true)
            {
                int64 value = 0;
                uint8 ch;

                if (not read(ch))
                {
                    // An empty source gives 0, which decode() refuses as a maximum value.
                    return 0;
                }

                while (not IsWhitespace(ch))
                {
                    value = AddDigit(value, ch);

                    if (not read(ch))
                    {
                        // A number cut off by the end of the source still counts with the digits
                        // read so far.
                        return value;
                    }
                }

                if (skipTrailing)
                {
                    skipWhitespace();
                }

                return value;
            }

        private:
            IReader& m_reader;
        };

        // Takes everything from the current position to the end. A position past the end or a
        // failed read gives an empty array.
        [[nodiscard]] Array<uint8> ReadRemaining(IReader& reader)
        {
            const int64 remaining = std::max<int64>(reader.size() - reader.getPos(), 0);
            Array<uint8> bytes(static_cast<size_t>(remaining));
            // Shrinks the array to what really arrived, so the loops over it see no bytes that
            // were not read.
            bytes.resize(static_cast<size_t>(std::max<int64>(reader.read(bytes.data(), remaining), 0)));
            return bytes;
        }

        // Places pixels by line: a line feed starts the next row, and characters beyond the width
        // are dropped, not wrapped. Pixels that no character reaches keep what the Image
        // constructor gave them.
        void DecodeAsciiBitmap(IReader& reader, Image& image)
        {
            const int32 width = image.width(), height = image.height();
            int32 x = 0, y = 0;

            for (const uint8 ch : ReadRemaining(reader))
            {
                if (ch == '\n')
                {
                    x = 0;
                    ++y;
                }
                else if (ch != ' ')
                {
                    // Only '0' is white: a carriage return or a tab is a black pixel like any
                    // other byte.
                    if ((x < width) && (y < height))
                    {
                        image(x, y) = (ch == '0') ? Color{ 255, 255, 255, 255 } : Color{ 0, 0, 0, 255 };
                    }

                    // Counts characters outside the image too, so an overlong line cannot spill
                    // into the next row.
                    ++x;
                }
            }
        }

        // A sample is stored when the separator after it arrives, and the line structure sets its
        // row.
        void DecodeAsciiGraymap(IReader& reader, Image& image, const int64 maxValue)
        {
            const int32 width = image.width(), height = image.height();
            int32 x = 0, y = 0;
            int64 value = 0;

            for (const uint8 ch : ReadRemaining(reader))
            {
                if ((ch == ' ') || (ch == '\t') || (ch == '\n'))
                {
                    if ((x < width) && (y < height))
                    {
                        const uint8 s = Scale(value, maxValue);
                        image(x, y) = Color{ s, s, s, 255 };
                    }

                    ++x;
                    value = 0;

                    // Comes after the store because the line feed also closes the row's last
                    // sample. "10 20" and a line feed put 10 at x = 0 and 20 at x = 1, then move
                    // to the next row.
                    if (ch == '\n')
                    {
                        x = 0;
                        ++y;
                    }
                }
                else if (ch != '\r')
                {
                    // Carriage returns are left out before this point, so a CR LF ends a sample
                    // just once.
                    value = AddDigit(value, ch);
                }
            }
        }

        // Fills the image as one run of bytes. Unlike the grey and bitmap text decoders, it treats
        // a line feed as a plain separator, so rows may break anywhere.
        void DecodeAsciiPixmap(IReader& reader, Image& image, const int64 maxValue)
        {
            uint8* dst = image.dataAsUint8();
            const size_t size = image.size_bytes();
            size_t index = 0;
            int64 value = 0;

            for (const uint8 ch : ReadRemaining(reader))
            {
                if ((ch == ' ') || (ch == '\t') || (ch == '\n'))
                {
                    // Samples beyond the last pixel are ignored, and an empty image takes none.
                    if (index < size)
                    {
                        dst[index++] = Scale(value, maxValue);

                        // After blue the index stands on the alpha byte, which the file does not
                        // hold. "255 0 0 " writes 255, 0, 0 and then 255 here, leaving index at 4
                        // for the next red.
                        if ((index < size) && ((index % 4) == 3))
                        {
                            dst[index++] = 255;
                        }
                    }

                    value = 0;
                }
                else if (ch != '\r')
                {
                    value = AddDigit(value, ch);
                }
            }
        }

        // Expects the reader right on the first pixel byte; decode() stops after the height's
        // single separator for this reason.
        void DecodeRawBitmap(IReader& reader, Image& image)
        {
            const int32 width = image.width(), height = image.height();
            // Width 10 gives (10 + 7) / 8 = 2 bytes, and the 6 spare bits at the end of each row
            // are passed over.
            const size_t rowBytes = (static_cast<size_t>(width) + 7) / 8;

            Array<uint8> bytes(rowBytes * static_cast<size_t>(height));
            const size_t got = static_cast<size_t>(std::max<int64>(reader.read(bytes.data(), static_cast<int64>(bytes.size())), 0));

            for (int32 y = 0; y < height; ++y)
            {
                for (int32 x = 0; x < width; ++x)
                {
                    const size_t byteIndex = (static_cast<size_t>(y) * rowBytes) + (static_cast<size_t>(x) / 8);

                    // A short read ends the work here, and the pixels set so far are kept.
                    if (got <= byteIndex)
                    {
                        return;
                    }

                    // The highest bit is the leftmost pixel, and a set bit is black. Pixel 10 is
                    // in byte 1 of its row, shifted by 7 - 2 = 5.
                    const bool black = ((bytes[byteIndex] >> (7 - (x % 8))) & 0x1);
                    image(x, y) = black ? Color{ 0, 0, 0, 255 } : Color{ 255, 255, 255, 255 };
                }
            }
        }

        // Raw samples are taken from the end of the source, which passes whatever separator follows
        // the maximum value (a CR LF included).
        [[nodiscard]] bool DecodeRawMap(IReader& reader, Image& image, const int64 maxValue, const bool rgb)
        {
            const size_t channels = (rgb ? 3 : 1);
            const size_t count = (image.num_pixels() * channels);
            // For a 2x2 colour image count is 12, so a 23-byte source starts its samples at 11,
            // just after an 11-byte header. A count larger than the source makes this negative,
            // and the check below refuses it.
            const int64 start = (reader.size() - static_cast<int64>(count));

            // Too few bytes after the header: the samples would overlap it. (The reader stands right
            // after the separator that ends the maximum value.)
            if (start < reader.getPos())
            {
                return false;
            }

            reader.setPos(start);

            Array<uint8> samples(count);

            // A partial read fails the whole image here, unlike in the raw bitmap decoder.
            if (reader.read(samples.data(), static_cast<int64>(count)) < static_cast<int64>(count))
            {
                return false;
            }

            const uint8* src = samples.data();

            for (auto& pixel : image)
            {
                if (rgb)
                {
                    pixel = Color{ Scale(src[0], maxValue), Scale(src[1], maxValue), Scale(src[2], maxValue), 255 };
                }
                else
                {
                    const uint8 s = Scale(src[0], maxValue);
                    pixel = Color{ s, s, s, 255 };
                }

                // Steps 3 bytes for colour and 1 for grey, in step with the pixels, so the loop
                // uses up exactly count bytes.
                src += channels;
            }

            return true;
        }
    }

    StringView PPMDecoder::name() const
    {
        return U"PPM";
    }

    ImageFormat PPMDecoder::imageFormat() const noexcept
    {
        return ImageFormat::PPM;
    }

    bool PPMDecoder::isHeader(const uint8 (&)[HeaderSize]) const
    {
        // Does not claim a stream by its first bytes, whatever they are.
        return false;
    }

    const Array<String>& PPMDecoder::possibleExtensions() const
    {
        static const Array<String> extensions{ U"ppm", U"pgm", U"pbm", U"pnm" };
        return extensions;
    }

    // Gives a value for every input: the magic is not checked, and a number with no digits comes
    // out as 0.
    Optional<ImageInfo> PPMDecoder::getImageInfo(IReader& reader, FilePathView) const
    {
        // The same header grammar as decode(): after the two-byte magic, white space and comment lines
        // may come before each number, and a number ends at its first non-digit. The reader never moves.
        int64 pos = reader.getPos() + 2;

        // Looks at the byte at pos, the one cursor that the two lambdas below share and advance.
        const auto peek = [&](uint8& ch) { return (reader.lookahead(&ch, pos, 1) == 1); };

        const auto skipSeparators = [&]
        {
            uint8 ch;

            while (peek(ch))
            {
                if (ch == '#')
                {
                    // Stops on the line feed itself, which the increment at the end of the outer
                    // loop then passes.
                    while (peek(ch) && (ch != '\n'))
                    {
                        ++pos;
                    }
                }
                else if (not IsWhitespace(ch))
                {
                    return;
                }

                ++pos;
            }
        };

        const auto readNumber = [&]
        {
            int64 value = 0;
            uint8 ch;

            while (peek(ch) && IsDigit(ch))
            {
                value = AddDigit(value, ch);
                ++pos;
            }

            return static_cast<int32>(value);
        };

        skipSeparators();
        const int32 width = readNumber();
        skipSeparators();
        const int32 height = readNumber();

        ImageInfo info;
        info.size = Point{ width, height };
        info.imageFormat = ImageFormat::PPM;
        // The same format is reported for bitmap and grey kinds, as the magic is not looked at.
        info.pixelFormat = ImagePixelFormat::R8G8B8;
        info.isAnimated = false;
        return info;
    }

    Image PPMDecoder::decode(IReader& reader, FilePathView) const
    {
        HeaderReader header{ reader };

        uint8 letter, digit;

        if ((not header.read(letter)) || (not header.read(digit)))
        {
            return{};
        }

        // Pass the separator after the magic, a CR LF as one.
        {
            uint8 next[2]{};
            // Looks at two bytes and passes both if the second is a line feed, otherwise one. The
            // array starts zeroed, and the length is tested before its content.
            reader.skip((reader.lookahead(next, 2) == 2) && (next[1] == '\n') ? 2 : 1);
        }

        // Comment lines between the magic and the size.
        {
            uint8 ch;

            // Each round eats one line with its line feed, so several comment lines in a row are
            // passed. The end of the source stops both loops.
            while (header.peek(ch) && (ch == '#'))
            {
                while (header.read(ch) && (ch != '\n')) {}
            }
        }

        int64 width = 0, height = 0;
        {
            bool inHeight = false;
            uint8 ch;

            // One loop fills both numbers: for "640 480" the space switches from width to height,
            // and the white space after 480 ends it.
            while (header.read(ch))
            {
                if (IsWhitespace(ch))
                {
                    // A raw bitmap's pixels follow the height's single separator at once, and its
                    // first byte may well look like white space.
                    if (inHeight && (digit == '4'))
                    {
                        break;
                    }

                    // Treats a run of separators as one; otherwise the second space of two would
                    // already end the height.
                    header.skipWhitespace();

                    if (inHeight)
                    {
                        break;
                    }

                    inHeight = true;
                }
                else if (inHeight)
                {
                    height = AddDigit(height, ch);
                }
                else
                {
                    width = AddDigit(width, ch);
                }
            }
        }

        if (letter != 'P')
        {
            return{};
        }

        // Non-digit bytes can make a side negative, so both ends are checked. A zero side is let
        // through and gives an empty image.
        const bool validSize = ((0 <= width) && (width <= Image::MaxSide) && (0 <= height) && (height <= Image::MaxSide));

        // Runs before the allocation, so a few header bytes cannot ask for a huge image. The size
        // is tested first, which keeps the products in LeastPixelBytes() bounded.
        if (validSize && (not codec::HoldsPixelData(reader, LeastPixelBytes(digit, width, height))))
        {
            return{};
        }

        // A size out of range gives an empty image, into which the pixel decoders store nothing.
        Image image = validSize ? Image(static_cast<size_t>(width), static_cast<size_t>(height)) : Image{};

        // Bitmaps have no maximum value in their header, so they are decoded here, before that
        // number would be read.
        switch (digit)
        {
        case '1':
            DecodeAsciiBitmap(reader, image);
            return image;

        case '4':
            DecodeRawBitmap(reader, image);
            return image;

        case '2':
        case '3':
        case '5':
        case '6':
            break;

        default:
            return{};
        }

        const bool raw = ((digit == '5') || (digit == '6'));
        // Raw kinds stop right after one separator, since a sample byte may itself look like white
        // space. DecodeRawMap() uses that position as the lower limit for its samples.
        const int64 maxValue = header.readNumber(not raw);

        // Zero would divide every sample by zero; 16-bit samples are not read.
        if ((maxValue <= 0) || (raw && (255 < maxValue)))
        {
            return{};
        }

        switch (digit)
        {
        case '2':
            DecodeAsciiGraymap(reader, image, maxValue);
            return image;

        case '3':
            DecodeAsciiPixmap(reader, image, maxValue);
            return image;

        default:
            // Only '5' and '6' get this far; the digit decides between one and three channels.
            if (not DecodeRawMap(reader, image, maxValue, (digit == '6')))
            {
                return{};
            }

            return image;
        }
    }
}
