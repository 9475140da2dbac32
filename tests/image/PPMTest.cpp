// Portable anymaps: the six variants both ways, header comments, CR LF files and hostile headers.
#include "image/ImageTestSupport.hpp"
#include "support/FuzzRepro.hpp"

namespace qrv::test
{
    namespace
    {
        [[nodiscard]] Image Decode(const Bytes& file)
        {
            auto reader = ReaderOf(file);
            return PPMDecoder{}.decode(reader);
        }

        [[nodiscard]] Image Decode(const std::string& text)
        {
            return Decode(ToBytes(text));
        }

        [[nodiscard]] Optional<ImageInfo> Info(const std::string& text)
        {
            const Bytes bytes = ToBytes(text);
            auto reader = ReaderOf(bytes);
            return PPMDecoder{}.getImageInfo(reader);
        }

        [[nodiscard]] std::string Encode(const Image& image, const PPMType type)
        {
            const ByteArray bytes = PPMEncoder{}.encode(image, type);
            return std::string(bytes.begin(), bytes.end());
        }

        constexpr Color Black{ 0, 0, 0, 255 };
        constexpr Color White{ 255, 255, 255, 255 };
        constexpr Color Red{ 255, 0, 0, 255 };
    }

    TEST(PPMEncoder, RegistryFormIsAnAsciiPixmap)
    {
        const Image red(1, 1, Red);
        const Bytes bytes = ToBytes(PPMEncoder{}.encode(red));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "P3\n1 1\n255\n255 0 0\n");
        EXPECT_EQ(bytes.size(), 19u);

        MemoryWriter writer;
        EXPECT_TRUE(PPMEncoder{}.encode(red, writer));
        EXPECT_EQ(ToBytes(writer.releaseBlob()), bytes);
    }

    TEST(PPMEncoder, EveryVariant)
    {
        // Grey levels: black 0, white 255, red trunc(255 * 0.299) = 76.
        Image image(3, 1);
        image(0, 0) = Black;
        image(1, 0) = White;
        image(2, 0) = Red;

        EXPECT_EQ(Encode(image, PPMType::AsciiPBM), "P1\n3 1\n1 0 1\n");
        EXPECT_EQ(Encode(image, PPMType::AsciiPGM), "P2\n3 1\n255\n0 255 76\n");
        EXPECT_EQ(Encode(image, PPMType::AsciiPPM), "P3\n3 1\n255\n0 0 0 255 255 255 255 0 0\n");
        EXPECT_EQ(Encode(image, PPMType::BinaryPGM), std::string("P5\n3 1\n255\n\x00\xFF\x4C", 14));
        EXPECT_EQ(Encode(image, PPMType::BinaryPPM), std::string("P6\n3 1\n255\n\x00\x00\x00\xFF\xFF\xFF\xFF\x00\x00", 20));

        // A 9-pixel dark row is FF 80, a light one 00 00; the unused low bits stay 0.
        EXPECT_EQ(Encode(Image(9, 1, Black), PPMType::BinaryPBM), std::string("P4\n9 1\n\xFF\x80", 9));
        EXPECT_EQ(Encode(Image(9, 1, White), PPMType::BinaryPBM), std::string("P4\n9 1\n\x00\x00", 9));

        // Rows of width 0 write nothing, not even their line feed.
        EXPECT_EQ(Encode(Image(0, 2), PPMType::AsciiPPM), "P3\n0 2\n255\n");

        MemoryWriter writer;
        EXPECT_FALSE(PPMEncoder{}.encode(image, writer, static_cast<PPMType>(6)));
    }

    TEST(PPMCodec, EveryVariantRoundTrips)
    {
        Image image(4, 2);
        const Color colours[] = { Black, White, Black, White, White, White, Black, Black };
        std::copy(std::begin(colours), std::end(colours), image.begin());

        for (const PPMType type : { PPMType::AsciiPBM, PPMType::AsciiPGM, PPMType::AsciiPPM, PPMType::BinaryPBM, PPMType::BinaryPGM,
                                    PPMType::BinaryPPM })
        {
            SCOPED_TRACE(static_cast<int>(type));
            EXPECT_EQ(PixelsOf(Decode(ToBytes(PPMEncoder{}.encode(image, type)))), PixelsOf(image));
        }

        const Image pattern = TestPattern(5, 4);
        EXPECT_EQ(PixelsOf(Decode(ToBytes(PPMEncoder{}.encode(pattern, PPMType::AsciiPPM)))), PixelsOf(pattern));
        EXPECT_EQ(PixelsOf(Decode(ToBytes(PPMEncoder{}.encode(pattern, PPMType::BinaryPPM)))), PixelsOf(pattern));
    }

    TEST(PPMDecoder, AsciiVariants)
    {
        struct Case
        {
            const char* text;
            Point size;
            std::vector<Color> pixels;
        };

        const Case cases[] = {
            { "P1\n2 2\n0 1\n1 0\n", { 2, 2 }, { White, Black, Black, White } },
            { "P2\n2 1\n4\n0 4\n", { 2, 1 }, { Black, White } },
            { "P2\n3 1\n2\n0 1 2\n", { 3, 1 }, { Black, { 128, 128, 128, 255 }, White } },
            { "P3\n1 1\n255\n255 0 0\n", { 1, 1 }, { Red } },
            // A comment line between the magic and the size.
            { "P3\n# made by hand\n1 1\n255\n0 0 255\n", { 1, 1 }, { { 0, 0, 255, 255 } } },
            // CR LF line ends, as written on other systems.
            { "P2\r\n2 1\r\n4\r\n4 0\r\n", { 2, 1 }, { White, Black } },
            { "P1\r\n2 1\r\n1 0\r\n", { 2, 1 }, { Black, White } },
            { "P3\r\n1 1\r\n255\r\n1 2 3\r\n", { 1, 1 }, { { 1, 2, 3, 255 } } },
            // A final grey value without a separator is not written.
            { "P2\n2 1\n4\n4 4", { 2, 1 }, { White, { 0, 0, 0, 0 } } },
            // Values past the pixels are ignored.
            { "P1\n1 1\n0 1 1\n1 1\n", { 1, 1 }, { White } },
            // In a bitmap only a space is passed over: a tab or a carriage return inside a row
            // is a black pixel, one at the row's end falls outside the image.
            { "P1\n3 1\n0\t0\r\n", { 3, 1 }, { White, Black, White } },
            { "P1\n2 2\n0\r0\n00\r\n", { 2, 2 }, { White, Black, White, White } },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.text);
            const Image image = Decode(std::string{ c.text });
            EXPECT_EQ(image.size(), c.size);
            EXPECT_EQ(PixelsOf(image), c.pixels);
        }
    }

    TEST(PPMDecoder, RawVariants)
    {
        EXPECT_EQ(PixelsOf(Decode(std::string("P6\n1 1\n255\n\x0A\x14\x1E", 14))), (std::vector<Color>{ { 10, 20, 30, 255 } }));

        // The samples are taken from the end of the source.
        EXPECT_EQ(PixelsOf(Decode(std::string("P6\n1 1\n255\n\n\n\x01\x02\x03", 16))), (std::vector<Color>{ { 1, 2, 3, 255 } }));

        EXPECT_EQ(PixelsOf(Decode(std::string("P5\n2 1\n100\n\x32\x64", 13))), (std::vector<Color>{ { 128, 128, 128, 255 }, White }));
        EXPECT_EQ(PixelsOf(Decode(std::string("P4\n9 1\n\xFF\x80", 9))), std::vector<Color>(9, Black));

        // Pixel bytes that look like white space are pixels all the same.
        Image dotted(8, 2, White);
        dotted(2, 0) = Black;
        dotted(4, 1) = Black;
        dotted(6, 1) = Black;
        const ByteArray dottedFile = PPMEncoder{}.encode(dotted, PPMType::BinaryPBM);
        EXPECT_EQ(ToBytes(dottedFile), ToBytes(std::string("P4\n8 2\n\x20\x0A", 9)));
        EXPECT_EQ(PixelsOf(Decode(ToBytes(dottedFile))), PixelsOf(dotted));

        // A short raw bitmap leaves the pixels it lacks zero.
        const Image partial = Decode(std::string("P4\n9 1\n\x00", 8));
        EXPECT_EQ(partial(7, 0), White);
        EXPECT_EQ(partial(8, 0), (Color{ 0, 0, 0, 0 }));
    }

    TEST(PPMDecoder, RefusedSources)
    {
        const std::string cases[] = {
            // 16-bit samples.
            std::string("P6\n1 1\n65535\n\x00\x01\x00\x02\x00\x03", 19),
            // A maximum value of 0 would divide by zero.
            "P2\n1 1\n0\n5\n",
            std::string("P5\n1 1\n0\n\x07", 10),
            // Too few raw samples.
            std::string("P6\n2 1\n255\n\x01\x02\x03", 14),
            // Not an anymap.
            "P7\n1 1\n255\n0\n",
            "Q3\n1 1\n255\n0 0 0\n",
            "P",
            "",
        };

        for (const auto& text : cases)
        {
            SCOPED_TRACE(text);
            EXPECT_TRUE(Decode(text).isEmpty());
        }

        // Sizes beyond the limit, negative or absurdly long, give an empty image and nothing else.
        EXPECT_TRUE(Decode(std::string("P3\n16385 1\n255\n0 0 0\n")).isEmpty());
        EXPECT_TRUE(Decode(std::string("P3\n99999999999999999999999 1\n255\n0 0 0\n")).isEmpty());
        EXPECT_TRUE(Decode(std::string("P1\n-4 1\n0\n")).isEmpty());
    }

    TEST(PPMDecoder, ImageInfoSkipsWhitespaceAndCommentsLikeDecode)
    {
        struct Case
        {
            const char* text;
            Point size;
        };

        const Case cases[] = {
            { "P3\n640 480\n255\n", { 640, 480 } },
            { "P3\r\n640 480\r\n255\r\n", { 640, 480 } },
            { "P6\n# comment\n# another\n12\t34\n255\n", { 12, 34 } },
            { "P1 7 9 ", { 7, 9 } },
            { "P2\n5\r\n6\r\n", { 5, 6 } },
            { "P3", { 0, 0 } },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.text);
            const auto info = Info(c.text);
            ASSERT_TRUE(info);
            EXPECT_EQ(info->size, c.size);
            EXPECT_EQ(info->imageFormat, ImageFormat::PPM);
            EXPECT_EQ(info->pixelFormat, ImagePixelFormat::R8G8B8);
        }
    }

    TEST(PPMDecoder, NeverAnswersTheHeaderTest)
    {
        uint8 bytes[16] = { 'P', '6', '\n' };
        EXPECT_FALSE(PPMDecoder{}.isHeader(bytes));
        EXPECT_FALSE(TGADecoder{}.isHeader(bytes));
    }

    TEST(PPMDecoder, AHeaderWithoutItsPixelsIsRefusedBeforeAllocating)
    {
        for (const auto& path : FuzzReproFiles("image", "ppm"))
        {
            SCOPED_TRACE(path.filename().string());
            EXPECT_TRUE(Decode(ReadFuzzRepro(path)).isEmpty());
        }

        for (const char* header : { "P1\n16384 16384\n", "P2\n16384 16384\n255\n", "P3\n9000 9000\n255\n",
                 "P5\n16384 16384\n255\n", "P6\n16384 16384\n255\n" })
        {
            SCOPED_TRACE(header);
            EXPECT_TRUE(Decode(std::string{ header } + "0 1 0\n").isEmpty());
        }

        // A short text image still keeps its size.
        EXPECT_EQ(Decode(std::string{ "P1\n4 4\n0 1\n" }).size(), (Point{ 4, 4 }));
    }
}
