// BMP: the encoder's exact bytes, and the decoder over hand-built files of every supported depth.
#include "image/ImageTestSupport.hpp"
#include "support/FuzzRepro.hpp"

namespace qrv::test
{
    namespace
    {
        // Checks the BMP encoder byte by byte and feeds the decoder files assembled in memory. A
        // test fills this struct with header fields, palette and stored rows, MakeBMP turns it
        // into file bytes, and Decode runs the decoder over them. Nothing here checks that the
        // fields agree, so a test can describe a broken file as easily as a good one. The defaults
        // give an uncompressed 24-bit picture of 1x1 that still needs its row. Refusals are
        // checked through an empty image together with a captured log line.
        struct BMPSpec
        {
            int32 width = 1;
            // Negative means the rows are stored top-down, positive bottom-up.
            int32 height = 1;
            uint16 bitCount = 24;
            uint32 compression = 0;
            uint32 infoSize = 40;
            // Written as it stands and not derived from the palette, so the two can disagree. With
            // 0 the decoder takes the full palette of the depth, 16 entries for 4 bits.
            uint32 colorsUsed = 0;
            std::vector<Color> palette;
            // Extra bytes between the palette and the pixels; the data offset points past them.
            uint32 gap = 0;
            // When set, the data offset field holds this value instead.
            Optional<uint32> dataOffset;
            // The stored rows in file order, each already padded.
            std::vector<Bytes> rows;
        };

        // Lays out the 14-byte file header, the 40-byte info header, the palette, the gap and the
        // rows, in that order. The 54 in the sums is the two headers together.
        [[nodiscard]] Bytes MakeBMP(const BMPSpec& spec)
        {
            // The rows are joined first because the headers, written before them, hold their total
            // size.
            Bytes pixels;

            for (const auto& row : spec.rows)
            {
                pixels.insert(pixels.end(), row.begin(), row.end());
            }

            const uint32 paletteBytes = static_cast<uint32>(spec.palette.size() * 4);
            // With a palette of 4 colours and no gap this is 54 + 16 = 70. An explicit dataOffset
            // changes the field alone; the pixels stay where they are.
            const uint32 offset = spec.dataOffset.value_or(54 + paletteBytes + spec.gap);

            Bytes file;
            Append(file, "BM");
            AppendLE32(file, static_cast<uint32>(54 + paletteBytes + spec.gap + pixels.size()));
            AppendLE32(file, 0);
            AppendLE32(file, offset);
            // Another value here changes just this field: the 40-byte layout is written
            // regardless.
            AppendLE32(file, spec.infoSize);
            AppendLE32(file, static_cast<uint32>(spec.width));
            // A negative height keeps its bit pattern through the cast: -2 is stored as
            // 0xFFFFFFFE.
            AppendLE32(file, static_cast<uint32>(spec.height));
            AppendLE16(file, 1);
            AppendLE16(file, spec.bitCount);
            AppendLE32(file, spec.compression);
            AppendLE32(file, static_cast<uint32>(pixels.size()));
            AppendLE32(file, 0);
            AppendLE32(file, 0);
            AppendLE32(file, spec.colorsUsed);
            AppendLE32(file, 0);

            for (const Color& c : spec.palette)
            {
                // Palette entries are stored blue, green, red and a zero byte, so the colour's
                // alpha is lost.
                file.insert(file.end(), { c.b, c.g, c.r, 0 });
            }

            // The filler is not zero, so a decoder that started reading in the gap would give a
            // wrong colour instead of a plausible black.
            file.insert(file.end(), spec.gap, 0xEE);
            file.insert(file.end(), pixels.begin(), pixels.end());
            return file;
        }

        [[nodiscard]] Image Decode(const Bytes& file)
        {
            auto reader = ReaderOf(file);
            return BMPDecoder{}.decode(reader);
        }

        // These are opaque because the decoder gives alpha 255, and the comparisons include alpha.
        constexpr Color Black{ 0, 0, 0, 255 };
        constexpr Color White{ 255, 255, 255, 255 };
        constexpr Color Red{ 255, 0, 0, 255 };
        constexpr Color Green{ 0, 255, 0, 255 };
    }

    TEST(BMPEncoder, WritesAHeaderAndBottomUpRowsOfStride16)
    {
        Image image = TestPattern(5, 3, true);
        const Bytes file = ToBytes(BMPEncoder{}.encode(image));

        // Five pixels take 15 bytes, padded to 16; three rows make 48, and 54 + 48 = 102.
        ASSERT_EQ(file.size(), 102u);
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(file[1], 'M');
        EXPECT_EQ(LE32(file, 2), 102u);
        EXPECT_EQ(LE32(file, 10), 54u);
        EXPECT_EQ(LE32(file, 14), 40u);
        EXPECT_EQ(LE32(file, 18), 5u);
        // The height is written as a positive number, which is what declares the rows to be
        // bottom-up.
        EXPECT_EQ(LE32(file, 22), 3u);
        EXPECT_EQ(LE16(file, 26), 1u);
        EXPECT_EQ(LE16(file, 28), 24u);
        EXPECT_EQ(LE32(file, 30), 0u);
        EXPECT_EQ(LE32(file, 34), 48u);

        for (int32 stored = 0; stored < 3; ++stored)
        {
            const size_t row = 54 + static_cast<size_t>(stored) * 16;
            // Stored row 0 is the image's bottom row, y = 2, and stored row 2 is y = 0.
            const Color& first = image(0, 2 - stored);
            EXPECT_EQ(file[row + 0], first.b);
            EXPECT_EQ(file[row + 1], first.g);
            EXPECT_EQ(file[row + 2], first.r);
            EXPECT_EQ(file[row + 15], 0) << "padding";
        }
    }

    // The in-memory result is the reference. The other two forms have to match it byte for byte,
    // so the layout checked above holds for them too.
    TEST(BMPEncoder, WriterAndFileFormsWriteTheSameBytes)
    {
        const ScratchFolder folder;
        const Image image = TestPattern(3, 2);
        const Bytes memory = ToBytes(BMPEncoder{}.encode(image));

        MemoryWriter writer;
        EXPECT_TRUE(BMPEncoder{}.encode(image, writer));
        EXPECT_EQ(ToBytes(writer.releaseBlob()), memory);

        EXPECT_TRUE(BMPEncoder{}.save(image, folder.path("a.bmp")));
        EXPECT_EQ(folder.read("a.bmp"), memory);
    }

    TEST(BMPDecoder, RoundTripGivesTheColoursWithAlpha255)
    {
        // The widths give rows of 3, 15, 24 and 39 bytes, so both padded rows and one that needs
        // no padding go through.
        for (const Point size : { Point{ 1, 1 }, Point{ 5, 3 }, Point{ 8, 7 }, Point{ 13, 2 } })
        {
            const Image image = TestPattern(size.x, size.y, true);
            const Image decoded = Decode(ToBytes(BMPEncoder{}.encode(image)));
            ASSERT_EQ(decoded.size(), size);

            for (int32 i = 0; i < static_cast<int32>(image.num_pixels()); ++i)
            {
                const Color& c = image.data()[i];
                // A 24-bit file has no room for alpha, so the source's alpha is left out of the
                // expected colour.
                EXPECT_EQ(decoded.data()[i], (Color{ c.r, c.g, c.b, 255 }));
            }
        }
    }

    TEST(BMPDecoder, DecodesEveryDepth)
    {
        // Two rows of three pixels: top row red, green, black; bottom row white, black, red.
        const std::vector<Color> expected{ Red, Green, Black, White, Black, Red };
        // The order matters, as the indexed rows below refer to it: 0 black, 1 white, 2 red, 3
        // green.
        const std::vector<Color> palette{ Black, White, Red, Green };

        struct Case
        {
            const char* name;
            uint16 bitCount;
            std::vector<Color> palette;
            // Bottom row first.
            std::vector<Bytes> rows;
        };

        // In the 4-bit rows the high half of a byte is the left pixel: 0x10, 0x20 reads as 1, 0,
        // 2, which is white, black, red. The fourth byte of each 32-bit pixel is set to varying
        // values to show that it does not become alpha. The 16-bit words are little-endian, so
        // 0xFF, 0x7F is 0x7FFF, white.
        const Case cases[] = {
            { "8-bit", 8, palette, { { 1, 0, 2, 0 }, { 2, 3, 0, 0 } } },
            { "4-bit", 4, palette, { { 0x10, 0x20, 0, 0 }, { 0x23, 0x00, 0, 0 } } },
            { "24-bit", 24, {}, { { 255, 255, 255, 0, 0, 0, 0, 0, 255, 0, 0, 0 }, { 0, 0, 255, 0, 255, 0, 0, 0, 0, 0, 0, 0 } } },
            { "32-bit", 32, {}, { { 255, 255, 255, 7, 0, 0, 0, 0, 0, 0, 255, 9 }, { 0, 0, 255, 1, 0, 255, 0, 2, 0, 0, 0, 3 } } },
            // 5 bits each: red 0x7C00, green 0x03E0; 31 reads as 248.
            { "16-bit", 16, {}, { { 0xFF, 0x7F, 0, 0, 0, 0x7C, 0, 0 }, { 0, 0x7C, 0xE0, 0x03, 0, 0, 0, 0 } } },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name);

            BMPSpec spec;
            spec.width = 3;
            spec.height = 2;
            spec.bitCount = c.bitCount;
            spec.palette = c.palette;
            // The count has to be given: these palettes have 4 entries, fewer than the 16 that 0
            // would mean at 4 bits.
            spec.colorsUsed = static_cast<uint32>(c.palette.size());
            spec.rows = c.rows;

            const Image image = Decode(MakeBMP(spec));
            ASSERT_EQ(image.size(), (Point{ 3, 2 }));

            // Five bits widen by a shift, 31 * 8 = 248, so full channels do not reach 255 and the
            // shared expected list cannot serve.
            if (c.bitCount == 16)
            {
                const Color r{ 248, 0, 0, 255 }, g{ 0, 248, 0, 255 }, w{ 248, 248, 248, 255 };
                EXPECT_EQ(PixelsOf(image), (std::vector<Color>{ r, g, Black, w, Black, r }));
            }
            else
            {
                EXPECT_EQ(PixelsOf(image), expected);
            }
        }
    }

    TEST(BMPDecoder, OneBitAndTopDownRows)
    {
        BMPSpec spec;
        spec.width = 9;
        spec.height = -2;
        spec.bitCount = 1;
        spec.palette = { Black, White };
        // The highest bit is the leftmost pixel. Nine pixels need a second byte, whose top bit is
        // x = 8, and the row is then padded to 4 bytes.
        spec.rows = { { 0b10000000, 0b10000000, 0, 0 }, { 0b01111111, 0b00000000, 0, 0 } };

        const Image image = Decode(MakeBMP(spec));
        ASSERT_EQ(image.size(), (Point{ 9, 2 }));
        EXPECT_EQ(image(0, 0), White);
        EXPECT_EQ(image(1, 0), Black);
        EXPECT_EQ(image(8, 0), White);
        EXPECT_EQ(image(0, 1), Black);
        EXPECT_EQ(image(7, 1), White);
        EXPECT_EQ(image(8, 1), Black);

        // The same picture stored bottom-up decodes alike.
        spec.height = 2;
        // With a positive height the first stored row is the bottom one, so the rows swap to keep
        // the picture the same.
        std::swap(spec.rows[0], spec.rows[1]);
        EXPECT_EQ(PixelsOf(Decode(MakeBMP(spec))), PixelsOf(image));
    }

    TEST(BMPDecoder, PaletteSizeFollowsColoursUsed)
    {
        // 8 bits with 16 colours used: a 64-byte palette, the pixels straight after it.
        BMPSpec eight;
        eight.width = 1;
        eight.bitCount = 8;
        eight.colorsUsed = 16;
        eight.palette.assign(16, Black);
        // The last of the 16 entries is used, so a palette read too short would miss it.
        eight.palette[15] = Green;
        eight.rows = { { 15, 0, 0, 0 } };
        EXPECT_EQ(Decode(MakeBMP(eight))(0, 0), Green);

        // 4 bits with 0 there: 16 entries.
        BMPSpec four;
        four.width = 2;
        four.bitCount = 4;
        four.palette.assign(16, Black);
        four.palette[14] = Red;
        // 0xE0 holds index 14 in its high half, then index 0 for the second pixel.
        four.rows = { { 0xE0, 0, 0, 0 } };
        EXPECT_EQ(Decode(MakeBMP(four))(0, 0), Red);
    }

    TEST(BMPDecoder, PaletteIndexPastThePaletteReadsAsBlack)
    {
        BMPSpec spec;
        spec.width = 2;
        spec.bitCount = 8;
        spec.colorsUsed = 2;
        spec.palette = { White, Red };
        // Index 1 is the last entry of the palette; index 200 lies far past it and must not read
        // other memory.
        spec.rows = { { 1, 200, 0, 0 } };

        const Image image = Decode(MakeBMP(spec));
        EXPECT_EQ(image(0, 0), Red);
        EXPECT_EQ(image(1, 0), Black);
    }

    TEST(BMPDecoder, DataOffsetPastThePaletteIsHonoured)
    {
        BMPSpec spec;
        spec.width = 1;
        spec.bitCount = 24;
        // The pixels start at 54 + 6 = 60. Reading from 54 would give the filler's grey instead of
        // red.
        spec.gap = 6;
        spec.rows = { { 0, 0, 255, 0 } };
        EXPECT_EQ(Decode(MakeBMP(spec))(0, 0), Red);

        // An offset inside the header is ignored: the rows follow the palette.
        spec.gap = 0;
        // The field says 20, but with no palette the row really starts at 54.
        spec.dataOffset = 20;
        EXPECT_EQ(Decode(MakeBMP(spec))(0, 0), Red);
    }

    TEST(BMPDecoder, RefusesWhatItCannotRead)
    {
        struct Case
        {
            const char* name;
            BMPSpec spec;
            const char* message;
        };

        // Each case starts from a valid 1x1 file and changes one field, so the refusal can be put
        // down to that field.
        const auto spec = [](auto change) {
            BMPSpec s;
            s.rows = { { 0, 0, 0, 0 } };
            change(s);
            return s;
        };

        // The height case expects 16385 without its sign, as the size is checked after the
        // direction is taken off.
        const Case cases[] = {
            { "width 0", spec([](BMPSpec& s) { s.width = 0; }), "BMPDecoder::decode(): Image size 0x1 is not supported" },
            { "width 16385", spec([](BMPSpec& s) { s.width = 16385; }), "BMPDecoder::decode(): Image size 16385x1 is not supported" },
            { "height -16385", spec([](BMPSpec& s) { s.height = -16385; }), "BMPDecoder::decode(): Image size 1x16385 is not supported" },
            { "run-length", spec([](BMPSpec& s) { s.compression = 1; }), "❌ BMPDecoder::decode(): Compressed BMP is not supported" },
            { "2 bits", spec([](BMPSpec& s) { s.bitCount = 2; }), "❌ BMPDecoder::decode(): BMPHeader::biBitCount is invalid" },
            { "core header", spec([](BMPSpec& s) { s.infoSize = 12; }), "❌ BMPDecoder::decode(): BMPHeader::biSize != 40" },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name);
            // A capture for each case keeps an earlier case's message from satisfying this one; it
            // has to exist before the decoding starts.
            const LogCapture log;
            EXPECT_TRUE(Decode(MakeBMP(c.spec)).isEmpty());
            EXPECT_TRUE(HasLine(log, LogLevel::Fail, c.message));
        }

        const LogCapture log;
        // Eight bytes start with the right signature but end well inside the 54 bytes of headers.
        EXPECT_TRUE(Decode(ToBytes("BM short")).isEmpty());
        EXPECT_TRUE(HasLine(log, LogLevel::Fail, "❌ BMPDecoder::decode(): Failed to read header"));
    }

    TEST(BMPDecoder, TruncatedRowsStayZeroAndNothingIsReadPastTheEnd)
    {
        BMPSpec spec;
        spec.width = 2;
        spec.height = 3;
        spec.bitCount = 24;
        // Two pixels take 6 bytes, padded to 8, so the file holds 8 of the 24 bytes its height
        // asks for. That much truncation is accepted, unlike the far larger shortfall in the last
        // test.
        spec.rows = { { 0, 0, 255, 0, 255, 0, 0, 0 } };

        // Only the bottom row is present.
        const Image image = Decode(MakeBMP(spec));
        ASSERT_EQ(image.size(), (Point{ 2, 3 }));
        EXPECT_EQ(image(0, 2), Red);
        EXPECT_EQ(image(1, 2), Green);
        // A missing row reads as opaque black: its alpha is 255, not 0.
        EXPECT_EQ(image(0, 0), Black);

        // A colours-used field far beyond any palette neither allocates nor reads past the source.
        BMPSpec huge;
        huge.bitCount = 8;
        // Four bytes for each of that many entries would overflow 32 bits, while the file holds
        // one entry and one 4-byte row. Just the size is checked; the pixel's colour is left open.
        huge.colorsUsed = 0xFFFFFFFF;
        huge.palette = { Red };
        huge.rows = { { 0, 0, 0, 0 } };
        const Image odd = Decode(MakeBMP(huge));
        EXPECT_EQ(odd.size(), (Point{ 1, 1 }));
    }

    TEST(BMPDecoder, ImageInfoReadsTheHeaderWithoutMoving)
    {
        BMPSpec spec;
        spec.width = 7;
        spec.height = -4;
        spec.bitCount = 32;
        // No rows are given: the image info comes from the headers alone.
        const Bytes file = MakeBMP(spec);
        auto reader = ReaderOf(file);

        const auto info = BMPDecoder{}.getImageInfo(reader);
        ASSERT_TRUE(info);
        // The sign of the height marks the row order and is not part of the reported size.
        EXPECT_EQ(info->size, (Point{ 7, 4 }));
        EXPECT_EQ(info->imageFormat, ImageFormat::BMP);
        EXPECT_EQ(info->pixelFormat, ImagePixelFormat::R8G8B8X8);
        EXPECT_FALSE(info->isAnimated);
        // The position is back at the start, so the same reader can go on to a full decode.
        EXPECT_EQ(reader.getPos(), 0);

        spec.bitCount = 24;
        const Bytes file24 = MakeBMP(spec);
        auto reader24 = ReaderOf(file24);
        EXPECT_EQ(BMPDecoder{}.getImageInfo(reader24)->pixelFormat, ImagePixelFormat::R8G8B8);

        const LogCapture log;
        const Bytes shortFile = ToBytes("BM0123456789");
        auto shortReader = ReaderOf(shortFile);
        EXPECT_FALSE(BMPDecoder{}.getImageInfo(shortReader));
        EXPECT_TRUE(HasLine(log, LogLevel::Fail, "❌ BMPDecoder::getImageInfo(): Offset is invalid"));
    }

    TEST(BMPDecoder, AHeaderWithoutItsPixelsIsRefusedBeforeAllocating)
    {
        for (const auto& path : FuzzReproFiles("image", "bmp"))
        {
            SCOPED_TRACE(path.filename().string());
            const LogCapture log;
            // These files may fail in different ways, so no particular message is asked for, just
            // an empty image and something in the log.
            EXPECT_TRUE(Decode(ReadFuzzRepro(path)).isEmpty());
            EXPECT_FALSE(log.lines().empty());
        }

        BMPSpec spec;
        spec.width = 4000;
        spec.height = 4000;
        spec.bitCount = 32;
        // One row is 4000 * 4 = 16000 bytes, where the header promises 4000 of them, 64,000,000
        // bytes in all.
        spec.rows = { Bytes(16000, 1) };
        const LogCapture log;
        EXPECT_TRUE(Decode(MakeBMP(spec)).isEmpty());
        EXPECT_TRUE(HasLine(log, LogLevel::Fail, "❌ BMPDecoder::decode(): The file is too short for its image size"));
    }
}
