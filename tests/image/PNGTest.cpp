// PNG: every colour type and depth to RGBA, 16-bit grey samples, the size limit and damaged streams.
// The test files are written here with libpng itself.
#include "image/ImageTestSupport.hpp"

#include <png.h>

namespace qrv::test
{
    namespace
    {
        // Describes one test file. The defaults make a 1x1 8-bit RGBA image, so a test sets just
        // the fields it cares about. The fields are not checked against each other: rows needs
        // height entries of (width * channels * bitDepth + 7) / 8 bytes, because libpng reads that
        // much through bare row pointers and would run past the end of a shorter row.
        struct PNGSpec
        {
            uint32 width = 1;
            uint32 height = 1;
            int bitDepth = 8;
            int colorType = PNG_COLOR_TYPE_RGB_ALPHA;
            bool interlaced = false;
            // Written as PLTE unless empty. Palette files cannot be written without it, and the
            // pixel indices in rows have to stay below its size.
            std::vector<png_color> palette;
            // Alpha by palette index, so entry 0 belongs to palette[0]. It may be shorter than the
            // palette; colours past its end count as opaque.
            std::vector<png_byte> paletteAlpha;
            // A tRNS grey or colour key for types 0 and 2.
            Optional<png_color_16> transparentColor;
            Optional<double> gamma;
            // Packed rows exactly as PNG stores them (16-bit samples big-endian).
            std::vector<Bytes> rows;
        };

        // Output callback for libpng, which hands the file over in pieces. The I/O pointer is the
        // Bytes object that MakePNG registered, and each piece is appended to it, so the order of
        // the calls is the order of the file.
        void WriteToBytes(png_structp png, png_bytep data, size_t length)
        {
            auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
            out->insert(out->end(), data, data + length);
        }

        // Turns a spec into a complete PNG in memory. The chunk data is first set on the info
        // struct, then written in one go, then the rows and the end chunk follow. If libpng gives
        // up, the calling test is marked as failed and gets an empty file.
        [[nodiscard]] Bytes MakePNG(const PNGSpec& spec)
        {
            Bytes out;
            png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
            png_infop info = png_create_info_struct(png);

            // libpng reports a fatal error by jumping back to this point, where setjmp then yields
            // a non-zero value; the first pass yields 0 and goes on. The jump target has to be set
            // before the calls below that can fail, as there is nowhere else for them to return
            // to.
            if (setjmp(png_jmpbuf(png)))
            {
                png_destroy_write_struct(&png, &info);
                ADD_FAILURE() << "libpng could not write the test file";
                return{};
            }

            png_set_write_fn(png, &out, WriteToBytes, nullptr);
            // The header has to be set before the other chunks: libpng looks at its colour type
            // and bit depth when it accepts a palette or a transparency key.
            png_set_IHDR(png, info, spec.width, spec.height, spec.bitDepth, spec.colorType,
                         (spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE), PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);

            if (not spec.palette.empty())
            {
                png_set_PLTE(png, info, spec.palette.data(), static_cast<int>(spec.palette.size()));
            }

            if (not spec.paletteAlpha.empty())
            {
                png_set_tRNS(png, info, spec.paletteAlpha.data(), static_cast<int>(spec.paletteAlpha.size()), nullptr);
            }

            // The same tRNS chunk in its other form: a single colour that counts as transparent
            // instead of a list of alphas. That is why the alpha pointer is null here and the key
            // is null in the call above.
            if (spec.transparentColor)
            {
                png_color_16 key = *spec.transparentColor;
                png_set_tRNS(png, info, nullptr, 0, &key);
            }

            if (spec.gamma)
            {
                png_set_gAMA(png, info, *spec.gamma);
            }

            // Writes the signature and the chunks that precede the pixels. Whatever belongs there,
            // such as PLTE and tRNS, must be set by now.
            png_write_info(png, info);

            std::vector<png_bytep> rows;

            // Builds the table of row pointers that libpng expects. The pointers lead straight
            // into spec.rows, without a copy. The cast is needed because the libpng signature
            // lacks const; writing does not change the rows.
            for (const auto& row : spec.rows)
            {
                rows.push_back(const_cast<png_bytep>(row.data()));
            }

            // Takes as many pointers from the table as the header has rows. For an interlaced file
            // libpng goes over the same full rows once per pass and picks out the pixels itself,
            // so spec.rows looks the same with and without interlacing.
            png_write_image(png, rows.data());
            png_write_end(png, nullptr);
            png_destroy_write_struct(&png, &info);
            return out;
        }

        [[nodiscard]] Image Decode(const Bytes& file)
        {
            auto reader = ReaderOf(file);
            return PNGDecoder{}.decode(reader);
        }

        // Same path as Decode, but for the raw 16-bit samples. A refused file shows as a grid of
        // width 0 rather than as an empty image.
        [[nodiscard]] Grid<uint16> DecodeGray16(const Bytes& file)
        {
            auto reader = ReaderOf(file);
            return PNGDecoder{}.decodeGray16(reader);
        }

        // Copies the grid row by row into a vector, so that a failed comparison covers all samples
        // at once. It reads width * height values in one run from data().
        [[nodiscard]] std::vector<uint16> SamplesOf(const Grid<uint16>& grid)
        {
            return std::vector<uint16>(grid.data(), grid.data() + (grid.width() * grid.height()));
        }

        constexpr Color Black{ 0, 0, 0, 255 };
        constexpr Color White{ 255, 255, 255, 255 };
    }

    TEST(PNGCodec, RoundTripKeepsEveryPixelAndAlpha)
    {
        for (const Point size : { Point{ 1, 1 }, Point{ 7, 3 }, Point{ 31, 17 } })
        {
            const Image image = TestPattern(size.x, size.y, true);
            const Bytes file = ToBytes(PNGEncoder{}.encode(image));
            // Guards the comparison below, which reads eight bytes without looking at the file's
            // length.
            ASSERT_GE(file.size(), 8u);
            // The list holds ints and the file bytes are unsigned, so 0x89 is compared as 137 on
            // both sides.
            EXPECT_TRUE(std::equal(file.begin(), file.begin() + 8, std::begin({ 0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A })));
            EXPECT_EQ(PixelsOf(Decode(file)), PixelsOf(image));
        }
    }

    // The blob form is the reference; the writer form and the saved file must match it byte for
    // byte, not just decode to the same pixels.
    TEST(PNGCodec, WriterAndFileFormsWriteTheSameBytes)
    {
        const ScratchFolder folder;
        const Image image = TestPattern(4, 4, true);
        const Bytes memory = ToBytes(PNGEncoder{}.encode(image));

        MemoryWriter writer;
        EXPECT_TRUE(PNGEncoder{}.encode(image, writer));
        EXPECT_EQ(ToBytes(writer.releaseBlob()), memory);

        EXPECT_TRUE(PNGEncoder{}.save(image, folder.path("a.png")));
        EXPECT_EQ(folder.read("a.png"), memory);
    }

    TEST(PNGEncoder, EmptyImageFailsWithoutEndingTheProcess)
    {
        // One log spans both calls below, so a matching line from either of them satisfies the
        // last check.
        const LogCapture log;
        EXPECT_TRUE(PNGEncoder{}.encode(Image{}).empty());

        MemoryWriter writer;
        EXPECT_FALSE(PNGEncoder{}.encode(Image{}, writer));
        EXPECT_TRUE(HasLine(log, LogLevel::Fail, "❌ PNGEncoder::encode(): "));
    }

    TEST(PNGDecoder, EveryKindDecodesToRGBA)
    {
        // Ten 1-bit pixels take two bytes, the leftmost pixel in the highest bit. 0b01000000 gives
        // index 1 at pixel 1, and again at pixel 9 in the second byte, whose six low bits are
        // padding. Index 0 has alpha 0 but must keep its colour.
        PNGSpec palette1;
        palette1.width = 10;
        palette1.bitDepth = 1;
        palette1.colorType = PNG_COLOR_TYPE_PALETTE;
        palette1.palette = { { 10, 20, 30 }, { 200, 100, 50 } };
        palette1.paletteAlpha = { 0, 255 };
        palette1.rows = { { 0b01000000, 0b01000000 } };

        // The byte holds the samples 0, 1, 2 and 3. Two bits reach up to 3, so a step is 255 / 3 =
        // 85, which gives 0, 85, 170 and 255.
        PNGSpec gray2;
        gray2.width = 4;
        gray2.bitDepth = 2;
        gray2.colorType = PNG_COLOR_TYPE_GRAY;
        gray2.rows = { { 0b00011011 } };

        // Two pixels of four big-endian samples. Scaling divides by 257: 0x5678 is 22136, which
        // gives 86. The first pixel ends with alpha 0 and still has to come out as 255, 0, 128, so
        // colours are not multiplied by alpha.
        PNGSpec rgba16;
        rgba16.width = 2;
        rgba16.bitDepth = 16;
        rgba16.rows = { { 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0 } };

        PNGSpec rgb;
        rgb.width = 1;
        rgb.colorType = PNG_COLOR_TYPE_RGB;
        rgb.rows = { { 1, 2, 3 } };

        PNGSpec grayAlpha;
        grayAlpha.width = 1;
        grayAlpha.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
        grayAlpha.rows = { { 77, 33 } };

        // The key's fields are index, red, green, blue and grey, so it names the colour 5, 6, 7.
        // The first pixel matches in all three channels and gets alpha 0; the second does not and
        // stays opaque.
        PNGSpec keyed;
        keyed.width = 2;
        keyed.colorType = PNG_COLOR_TYPE_RGB;
        keyed.transparentColor = png_color_16{ 0, 5, 6, 7, 0 };
        keyed.rows = { { 5, 6, 7, 8, 9, 10 } };

        struct Case
        {
            const char* name;
            // A reference, not a copy: the specs above have to outlive the table.
            const PNGSpec& spec;
            std::vector<Color> pixels;
        };

        const Case cases[] = {
            { "1-bit palette with tRNS", palette1,
              { { 10, 20, 30, 0 }, { 200, 100, 50, 255 }, { 10, 20, 30, 0 }, { 10, 20, 30, 0 }, { 10, 20, 30, 0 },
                { 10, 20, 30, 0 }, { 10, 20, 30, 0 }, { 10, 20, 30, 0 }, { 10, 20, 30, 0 }, { 200, 100, 50, 255 } } },
            { "2-bit grey", gray2, { Black, { 85, 85, 85, 255 }, { 170, 170, 170, 255 }, White } },
            // 16-bit samples are scaled to 8 bits (0x8000 -> 128, 0x1234 -> 18).
            { "16-bit RGBA", rgba16, { { 255, 0, 128, 0 }, { 18, 86, 154, 222 } } },
            { "8-bit RGB without alpha", rgb, { { 1, 2, 3, 255 } } },
            { "grey with alpha", grayAlpha, { { 77, 77, 77, 33 } } },
            { "RGB colour key", keyed, { { 5, 6, 7, 0 }, { 8, 9, 10, 255 } } },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name);
            const Image image = Decode(MakePNG(c.spec));
            ASSERT_EQ(image.size(), (Point{ static_cast<int32>(c.spec.width), 1 }));
            EXPECT_EQ(PixelsOf(image), c.pixels);
        }
    }

    TEST(PNGDecoder, InterlacedFilesDecodeLikeProgressiveOnes)
    {
        const Image image = TestPattern(9, 9);

        PNGSpec spec;
        spec.width = 9;
        spec.height = 9;

        // Uses the image's own memory as the PNG rows. This relies on Color being four bytes in
        // the order red, green, blue, alpha, so that nine pixels give the 36 bytes of an 8-bit
        // RGBA row. Nine is one more than the 8x8 tile of Adam7, so the passes also meet a partly
        // filled tile.
        for (int32 y = 0; y < 9; ++y)
        {
            spec.rows.emplace_back(reinterpret_cast<const uint8*>(image[y]), reinterpret_cast<const uint8*>(image[y] + 9));
        }

        spec.interlaced = true;
        EXPECT_EQ(PixelsOf(Decode(MakePNG(spec))), PixelsOf(image));
    }

    TEST(PNGDecoder, ImageInfoReportsTheHeader)
    {
        struct Case
        {
            int colorType;
            int bitDepth;
            ImagePixelFormat pixelFormat;
        };

        // The reported format is coarser than the header: 4-bit grey counts as Gray8, 16-bit RGB
        // as R8G8B8, and a palette as R8G8B8A8 even though the file written here has no tRNS
        // chunk.
        const Case cases[] = {
            { PNG_COLOR_TYPE_GRAY, 16, ImagePixelFormat::Gray16 },
            { PNG_COLOR_TYPE_GRAY, 4, ImagePixelFormat::Gray8 },
            { PNG_COLOR_TYPE_GRAY_ALPHA, 16, ImagePixelFormat::Gray16A16 },
            { PNG_COLOR_TYPE_GRAY_ALPHA, 8, ImagePixelFormat::Gray8A8 },
            { PNG_COLOR_TYPE_RGB, 16, ImagePixelFormat::R8G8B8 },
            { PNG_COLOR_TYPE_PALETTE, 8, ImagePixelFormat::R8G8B8A8 },
            { PNG_COLOR_TYPE_RGB_ALPHA, 8, ImagePixelFormat::R8G8B8A8 },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "type " << c.colorType << ", depth " << c.bitDepth);

            PNGSpec spec;
            spec.width = 3;
            spec.height = 2;
            spec.colorType = c.colorType;
            spec.bitDepth = c.bitDepth;

            if (c.colorType == PNG_COLOR_TYPE_PALETTE)
            {
                // One colour is enough, since the zeroed rows below use index 0 alone.
                spec.palette = { { 0, 0, 0 } };
            }

            const size_t channels = (c.colorType == PNG_COLOR_TYPE_GRAY) ? 1 : (c.colorType == PNG_COLOR_TYPE_GRAY_ALPHA) ? 2
                : (c.colorType == PNG_COLOR_TYPE_RGB) ? 3 : (c.colorType == PNG_COLOR_TYPE_PALETTE) ? 1 : 4;
            // Three pixels per row, rounded up to whole bytes: 4-bit grey needs 12 bits, so 2
            // bytes, and 16-bit RGB needs 144 bits, so 18 bytes.
            spec.rows.assign(2, Bytes((3 * channels * c.bitDepth + 7) / 8, 0));

            const Bytes file = MakePNG(spec);
            auto reader = ReaderOf(file);
            const auto info = PNGDecoder{}.getImageInfo(reader);
            ASSERT_TRUE(info);
            EXPECT_EQ(info->size, (Point{ 3, 2 }));
            EXPECT_EQ(info->imageFormat, ImageFormat::PNG);
            EXPECT_EQ(info->pixelFormat, c.pixelFormat);
            EXPECT_FALSE(info->isAnimated);
        }
    }

    TEST(PNGDecoder, Gray16GivesTheExactSamples)
    {
        PNGSpec spec;
        spec.width = 3;
        spec.height = 2;
        spec.bitDepth = 16;
        spec.colorType = PNG_COLOR_TYPE_GRAY;
        // Pairs of bytes, high byte first. 0x1234 would show up as 0x3412 if the bytes were
        // swapped, and 0x0001 and 0xFFFE would not survive a detour through 8 bits.
        spec.rows = { { 0x00, 0x01, 0x12, 0x34, 0xFF, 0xFE }, { 0x80, 0x00, 0x00, 0x00, 0xAB, 0xCD } };

        const Grid<uint16> grid = DecodeGray16(MakePNG(spec));
        ASSERT_EQ(grid.width(), 3u);
        ASSERT_EQ(grid.height(), 2u);
        EXPECT_EQ(SamplesOf(grid), (std::vector<uint16>{ 0x0001, 0x1234, 0xFFFE, 0x8000, 0x0000, 0xABCD }));

        // A transparency key does not change the grey samples or the grid's shape.
        spec.transparentColor = png_color_16{ 0, 0, 0, 0, 0x1234 };
        // The key equals the second sample, so it does match a pixel of this file.
        EXPECT_EQ(SamplesOf(DecodeGray16(MakePNG(spec))), (std::vector<uint16>{ 0x0001, 0x1234, 0xFFFE, 0x8000, 0x0000, 0xABCD }));
    }

    // Each spec misses one half of the condition: the first is grey but 8 bits deep, the second is
    // 16 bits deep but RGBA.
    TEST(PNGDecoder, Gray16RefusesEveryOtherKind)
    {
        PNGSpec gray8;
        gray8.colorType = PNG_COLOR_TYPE_GRAY;
        gray8.rows = { { 7 } };

        PNGSpec rgba16;
        rgba16.bitDepth = 16;
        rgba16.rows = { Bytes(8, 0) };

        for (const PNGSpec* spec : { &gray8, &rgba16 })
        {
            const Grid<uint16> grid = DecodeGray16(MakePNG(*spec));
            EXPECT_EQ(grid.width(), 0u);
            EXPECT_EQ(grid.height(), 0u);
        }

        // Other decoders have no 16-bit grey samples.
        const Bytes bmp = ToBytes(BMPEncoder{}.encode(Image(1, 1)));
        auto reader = ReaderOf(bmp);
        EXPECT_EQ(BMPDecoder{}.decodeGray16(reader).width(), 0u);
    }

    // The side is one pixel over the limit. At 1 bit per pixel the row takes just (16385 + 7) / 8
    // = 2049 bytes.
    TEST(PNGDecoder, RefusesSidesOver16384ButReportsTheirSize)
    {
        PNGSpec spec;
        spec.width = 16385;
        spec.colorType = PNG_COLOR_TYPE_GRAY;
        spec.bitDepth = 1;
        spec.rows = { Bytes((16385 + 7) / 8, 0) };
        const Bytes file = MakePNG(spec);

        {
            const LogCapture log;
            EXPECT_TRUE(Decode(file).isEmpty());
            EXPECT_TRUE(HasLine(log, LogLevel::Fail, "PNGDecoder::decode(): Image size 16385x1 is not supported"));
        }
        {
            // A fresh log, so the line from the first block cannot satisfy this check. The text
            // names decode() for the grey path too.
            const LogCapture log;
            EXPECT_EQ(DecodeGray16(file).width(), 0u);
            EXPECT_TRUE(HasLine(log, LogLevel::Fail, "PNGDecoder::decode(): Image size 16385x1 is not supported"));
        }

        // Reading the header is not subject to the limit, so a caller can still learn the size of
        // a file that decode refuses.
        auto reader = ReaderOf(file);
        const auto info = PNGDecoder{}.getImageInfo(reader);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->size, (Point{ 16385, 1 }));
    }

    TEST(PNGDecoder, DamagedStreamsGiveTheEmptyImage)
    {
        const Bytes file = ToBytes(PNGEncoder{}.encode(TestPattern(40, 30, true)));

        Bytes badCrc = file;
        // Skips the signature (8), the chunk length (4), the chunk type (4) and the IHDR data (13)
        // to reach offset 29, the first byte of the header's checksum. The header fields stay
        // intact, so nothing but the checksum gives the damage away.
        badCrc[8 + 4 + 4 + 13] ^= 0xFF;

        Bytes badData = file;
        // Starts after the signature and IHDR, which end at byte 33, and spares the last 20 bytes,
        // which include the 12 of IEND. XOR with a non-zero value changes each byte it touches.
        // The sizes are unsigned, so the file must be longer than 20 bytes or the bound would
        // wrap.
        for (size_t i = 60; i < badData.size() - 20; ++i)
        {
            badData[i] ^= 0x5A;
        }

        struct Case
        {
            const char* name;
            Bytes bytes;
        };

        // Twenty bytes end after the IHDR width, with the height still to come. The check after
        // the loop picks that entry by its position, so the order of the table matters.
        const Case cases[] = {
            { "truncated in the data", Bytes(file.begin(), file.begin() + file.size() / 2) },
            { "truncated in the header", Bytes(file.begin(), file.begin() + 20) },
            { "signature only", Bytes(file.begin(), file.begin() + 8) },
            { "header checksum", badCrc },
            { "scrambled data", badData },
            { "not a PNG", ToBytes("this is not a PNG file at all") },
            { "nothing", Bytes{} },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name);
            const LogCapture log;
            EXPECT_TRUE(Decode(c.bytes).isEmpty());
            EXPECT_EQ(DecodeGray16(c.bytes).width(), 0u);
            EXPECT_GE(CountLines(log, LogLevel::Fail, "❌ PNGDecoder::"), 1u);
        }

        auto reader = ReaderOf(cases[1].bytes);
        EXPECT_FALSE(PNGDecoder{}.getImageInfo(reader));
    }

    TEST(PNGDecoder, HeaderTestIsTheSignature)
    {
        // The eight bytes after the signature are zero. Clearing just the last signature byte
        // below must be enough to fail, so a test of the first few bytes would not do.
        uint8 bytes[16] = { 0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A };
        EXPECT_TRUE(PNGDecoder{}.isHeader(bytes));
        bytes[7] = 0;
        EXPECT_FALSE(PNGDecoder{}.isHeader(bytes));
    }
}
