// TGA: the encoder's exact bytes and the decoder over hand-built 24- and 32-bit files; the image
// types it does not read (run-length data as games ship it among them) are refused and named.
#include "image/ImageTestSupport.hpp"
#include "support/FuzzRepro.hpp"

namespace qrv::test
{
    namespace
    {
        [[nodiscard]] Bytes MakeTGA(const uint16 width, const uint16 height, const uint8 bitCount, const bool topDown,
                                    const Bytes& pixels, const std::string& id = {}, const uint8 type = 2)
        {
            Bytes file;
            file.push_back(static_cast<uint8>(id.size()));
            file.push_back(0);
            file.push_back(type);
            file.insert(file.end(), 5, 0);
            AppendLE16(file, 0);
            AppendLE16(file, 0);
            AppendLE16(file, width);
            AppendLE16(file, height);
            file.push_back(bitCount);
            file.push_back(topDown ? 0x20 : 0x00);
            Append(file, id);
            file.insert(file.end(), pixels.begin(), pixels.end());
            return file;
        }

        [[nodiscard]] Image Decode(const Bytes& file)
        {
            auto reader = ReaderOf(file);
            return TGADecoder{}.decode(reader);
        }

        // Top row: (10, 20, 30), (40, 50, 60); bottom row: (70, 80, 90), (100, 110, 120).
        const std::vector<Color> Picture{ { 10, 20, 30, 255 }, { 40, 50, 60, 255 }, { 70, 80, 90, 255 }, { 100, 110, 120, 255 } };
    }

    TEST(TGAEncoder, WritesAHeaderAndTopDownBGRAPixels)
    {
        Image image(2, 1);
        image(0, 0) = Color{ 1, 2, 3, 4 };
        image(1, 0) = Color{ 5, 6, 7, 8 };

        const Bytes file = ToBytes(TGAEncoder{}.encode(image));
        ASSERT_EQ(file.size(), 26u);
        EXPECT_EQ(file[0], 0);
        EXPECT_EQ(file[1], 0);
        EXPECT_EQ(file[2], 2);
        EXPECT_EQ(LE16(file, 12), 2u);
        EXPECT_EQ(LE16(file, 14), 1u);
        EXPECT_EQ(file[16], 32);
        EXPECT_EQ(file[17], 0x20);
        EXPECT_EQ(Bytes(file.begin() + 18, file.end()), (Bytes{ 0x03, 0x02, 0x01, 0x04, 0x07, 0x06, 0x05, 0x08 }));

        MemoryWriter writer;
        EXPECT_TRUE(TGAEncoder{}.encode(image, writer));
        EXPECT_EQ(ToBytes(writer.releaseBlob()), file);
    }

    TEST(TGACodec, RoundTripKeepsAlpha)
    {
        const Image image = TestPattern(6, 5, true);
        EXPECT_EQ(PixelsOf(Decode(ToBytes(TGAEncoder{}.encode(image)))), PixelsOf(image));
    }

    TEST(TGADecoder, StoredRowOrderAndDepths)
    {
        const Bytes bottomUp24{ 90, 80, 70, 120, 110, 100, 30, 20, 10, 60, 50, 40 };
        const Bytes topDown32{ 30, 20, 10, 1, 60, 50, 40, 2, 90, 80, 70, 3, 120, 110, 100, 4 };

        EXPECT_EQ(PixelsOf(Decode(MakeTGA(2, 2, 24, false, bottomUp24))), Picture);

        std::vector<Color> withAlpha = Picture;
        for (size_t i = 0; i < withAlpha.size(); ++i)
        {
            withAlpha[i].a = static_cast<uint8>(i + 1);
        }

        EXPECT_EQ(PixelsOf(Decode(MakeTGA(2, 2, 32, true, topDown32))), withAlpha);

        // A 5-byte image ID is passed over.
        EXPECT_EQ(PixelsOf(Decode(MakeTGA(2, 2, 24, false, bottomUp24, "hello"))), Picture);
    }

    namespace
    {
        // A 32-bit run-length TGA as a game's texture is saved: an image ID, alpha bits and the
        // top-left origin in the descriptor, run and raw packets that cross rows, the colour-map
        // fields zero, and the footer of the format's second version after the pixels.
        [[nodiscard]] Bytes RunLengthTexture()
        {
            const std::string id = "sprites/ship.tga";
            Bytes file;
            file.push_back(static_cast<uint8>(id.size()));
            file.push_back(0);
            file.push_back(10);
            file.insert(file.end(), 5, 0);
            AppendLE16(file, 0);
            AppendLE16(file, 0);
            AppendLE16(file, 8);
            AppendLE16(file, 4);
            file.push_back(32);
            file.push_back(0x28);
            Append(file, id);

            const auto run = [&](const int count, const Bytes& bgra)
                {
                    file.push_back(static_cast<uint8>(0x80 | (count - 1)));
                    file.insert(file.end(), bgra.begin(), bgra.end());
                };
            const auto raw = [&](const std::vector<Bytes>& pixels)
                {
                    file.push_back(static_cast<uint8>(pixels.size() - 1));
                    for (const Bytes& bgra : pixels)
                    {
                        file.insert(file.end(), bgra.begin(), bgra.end());
                    }
                };
            run(11, { 0, 0, 0, 0 });
            raw({ { 40, 40, 200, 255 }, { 60, 60, 220, 255 }, { 80, 80, 240, 255 } });
            run(6, { 200, 200, 200, 255 });
            raw({ { 10, 20, 30, 128 }, { 30, 20, 10, 128 } });
            run(10, { 0, 0, 0, 0 });

            for (int i = 0; i < 8; ++i)
            {
                file.push_back(0);
            }
            Append(file, "TRUEVISION-XFILE.");
            file.push_back(0);
            return file;
        }
    }

    // Only uncompressed true colour is read. A run-length file decoded as raw pixels would be an
    // image of the right size full of noise; each other type is refused with a line that names it.
    TEST(TGADecoder, RefusesTheImageTypesItDoesNotReadAndNamesThem)
    {
        {
            const LogCapture log;
            const ScratchFolder folder;
            folder.write("ship.tga", RunLengthTexture());
            EXPECT_TRUE(Image{ folder.path("ship.tga") }.isEmpty());
            EXPECT_EQ(CountLines(log, LogLevel::Fail, "❌ TGADecoder::decode(): Image type 10 (run-length true colour) is not supported"), 1u);
        }

        const struct
        {
            uint8 type;
            uint8 bitCount;
            const char* name;
        } cases[] = {
            { 0, 24, "no image data" },
            { 1, 8, "uncompressed colour-mapped" },
            { 3, 8, "uncompressed greyscale" },
            { 9, 8, "run-length colour-mapped" },
            { 10, 24, "run-length true colour" },
            { 11, 8, "run-length greyscale" },
            { 32, 8, "compressed colour-mapped" },
            { 33, 8, "compressed colour-mapped" },
            // Pixels that would decode, behind a type no version of the format has.
            { 4, 24, "unknown" },
            { 255, 32, "unknown" },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE(static_cast<int>(c.type));
            const LogCapture log;
            EXPECT_TRUE(Decode(MakeTGA(2, 2, c.bitCount, false, Bytes(2 * 2 * 4, 90), {}, c.type)).isEmpty());
            EXPECT_EQ(CountLines(log, LogLevel::Fail, "❌ TGADecoder::decode(): Image type " + std::to_string(c.type) + " (" + c.name + ") is not supported"), 1u);
        }

        // Uncompressed true colour still decodes, and says nothing.
        const LogCapture log;
        EXPECT_EQ(Decode(MakeTGA(2, 2, 32, true, Bytes(2 * 2 * 4, 90))).size(), (Point{ 2, 2 }));
        EXPECT_TRUE(log.lines().empty());
    }

    TEST(TGADecoder, RefusesOtherDepthsAndKeepsMissingPixelsZero)
    {
        EXPECT_TRUE(Decode(MakeTGA(2, 2, 16, false, Bytes(8, 0))).isEmpty());
        EXPECT_TRUE(Decode(Bytes(17, 0)).isEmpty());

        // Only the first stored pixel is present.
        const Image partial = Decode(MakeTGA(2, 1, 32, true, { 3, 2, 1, 4 }));
        EXPECT_EQ(PixelsOf(partial), (std::vector<Color>{ { 1, 2, 3, 4 }, { 0, 0, 0, 0 } }));
    }

    TEST(TGADecoder, ImageInfo)
    {
        struct Case
        {
            uint8 type;
            uint8 bitCount;
            ImagePixelFormat pixelFormat;
        };

        const Case cases[] = {
            { 2, 24, ImagePixelFormat::R8G8B8X8 },
            { 2, 32, ImagePixelFormat::R8G8B8A8 },
            { 2, 16, ImagePixelFormat::Unknown },
            { 10, 24, ImagePixelFormat::Unknown },
        };

        for (const auto& c : cases)
        {
            const Bytes file = MakeTGA(300, 200, c.bitCount, false, {}, {}, c.type);
            auto reader = ReaderOf(file);
            const auto info = TGADecoder{}.getImageInfo(reader);
            ASSERT_TRUE(info);
            EXPECT_EQ(info->size, (Point{ 300, 200 }));
            EXPECT_EQ(info->imageFormat, ImageFormat::TGA);
            EXPECT_EQ(info->pixelFormat, c.pixelFormat);
            EXPECT_EQ(reader.getPos(), 0);
        }

        const LogCapture log;
        const Bytes shortFile(17, 0);
        auto reader = ReaderOf(shortFile);
        EXPECT_FALSE(TGADecoder{}.getImageInfo(reader));
        EXPECT_TRUE(HasLine(log, LogLevel::Fail, "❌ TGADecoder::getImageInfo(): Failed to load the header"));
    }

    TEST(TGADecoder, AHeaderWithoutItsPixelsIsRefusedBeforeAllocating)
    {
        for (const auto& path : FuzzReproFiles("image", "tga"))
        {
            SCOPED_TRACE(path.filename().string());
            EXPECT_TRUE(Decode(ReadFuzzRepro(path)).isEmpty());
        }

        // 2000 x 2000 x 4 bytes declared, one row given: far more is missing than a damaged file loses.
        EXPECT_TRUE(Decode(MakeTGA(2000, 2000, 32, false, Bytes(8000, 7))).isEmpty());

        // A few missing rows still leave them zero.
        const Image image = Decode(MakeTGA(100, 100, 24, true, Bytes(100 * 90 * 3, 9)));
        ASSERT_EQ(image.size(), (Point{ 100, 100 }));
        EXPECT_EQ(image(0, 89), (Color{ 9, 9, 9, 255 }));
        EXPECT_EQ(image(0, 90), (Color{ 0, 0, 0, 255 }));
    }
}
