// GIF: the encoder's table and control block, transparency both ways, first frames and damage.
// Files the encoder does not write are made here with giflib itself.
#include "image/ImageTestSupport.hpp"

#include <gif_lib.h>

namespace qrv::test
{
    namespace
    {
        // Wraps the bytes in a reader and runs a fresh decoder over them, so each test starts with
        // no state from an earlier file. Damage shows up as an empty Image, which the tests check
        // with isEmpty().
        [[nodiscard]] Image Decode(const Bytes& file)
        {
            auto reader = ReaderOf(file);
            return GIFDecoder{}.decode(reader);
        }

        // The output callback giflib calls for each piece it writes. UserData is the pointer given
        // to EGifOpen, here the Bytes being filled. The return value must equal size, because
        // giflib takes a different count as a failed write.
        int WriteToBytes(GifFileType* gif, const GifByteType* data, const int size)
        {
            auto* out = static_cast<Bytes*>(gif->UserData);
            out->insert(out->end(), data, data + size);
            return size;
        }

        // One frame as a test describes it. The indices are row by row from the top, width x
        // height of them, even for an interlaced frame: MakeGIF does the reordering itself.
        struct Frame
        {
            int left = 0, top = 0, width = 0, height = 0;
            bool interlaced = false;
            // Graphics-control block before the frame: -1 none, else {flags, index}.
            int controlFlags = -1;
            // Only written when controlFlags is not negative, and it only has an effect when bit 0
            // of those flags is set.
            int transparentIndex = 0;
            std::vector<GifPixelType> indices;
        };

        // A GIF89a with a global table of the given colours and the frames in order.
        [[nodiscard]] Bytes MakeGIF(const int screenWidth, const int screenHeight, const std::vector<GifColorType>& colours,
                                    const std::vector<Frame>& frames)
        {
            // giflib holds the address of this buffer until EGifCloseFile, so it has to stay alive
            // and in place up to then.
            Bytes out;
            int error = 0;
            GifFileType* gif = EGifOpen(&out, WriteToBytes, &error);
            // Has to come before EGifPutScreenDesc, which writes the signature. Graphics-control
            // blocks belong to the 89a version.
            EGifSetGifVersion(gif, true);

            // The table always has 256 entries, a power of two as giflib requires. Entries past
            // the given colours stay black, and colours must not hold more than 256.
            ColorMapObject* map = GifMakeMapObject(256, nullptr);
            std::fill(map->Colors, map->Colors + 256, GifColorType{ 0, 0, 0 });
            std::copy(colours.begin(), colours.end(), map->Colors);
            // giflib makes its own copy of the map here, which is why the map can be freed on the
            // next line while frames are still to be written.
            EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, 0, map);
            GifFreeMapObject(map);

            for (const Frame& frame : frames)
            {
                if (0 <= frame.controlFlags)
                {
                    // The block's layout is flags, a two-byte delay (zero here) and the
                    // transparent index.
                    const GifByteType block[4] = { static_cast<GifByteType>(frame.controlFlags), 0, 0,
                                                   static_cast<GifByteType>(frame.transparentIndex) };
                    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block);
                }

                // The null map means no local table, so the indices refer to the global one.
                EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced, nullptr);

                // EGifPutLine takes a pointer to non-const pixels, so it gets a copy and the
                // caller's frame is left as it was.
                std::vector<GifPixelType> rows = frame.indices;

                // Interlaced frames store their rows in four passes.
                std::vector<int> order;
                if (frame.interlaced)
                {
                    // For 11 rows the passes give 0, 8, then 4, then 2, 6, 10, then 1, 3, 5, 7, 9.
                    // Each row appears exactly once.
                    for (const auto& [start, step] : { std::pair{ 0, 8 }, std::pair{ 4, 8 }, std::pair{ 2, 4 }, std::pair{ 1, 2 } })
                    {
                        for (int y = start; y < frame.height; y += step)
                        {
                            order.push_back(y);
                        }
                    }
                }
                else
                {
                    for (int y = 0; y < frame.height; ++y)
                    {
                        order.push_back(y);
                    }
                }

                // giflib counts the pixels still due for the frame and ends the compressed data
                // when the count reaches zero, so exactly height rows of width pixels must be
                // sent.
                for (const int y : order)
                {
                    EGifPutLine(gif, rows.data() + static_cast<size_t>(y) * frame.width, frame.width);
                }
            }

            // Writes the trailer byte and frees gif, so the file is only complete after this call.
            EGifCloseFile(gif, &error);
            return out;
        }

        // Indices 0 to 3 are black, red, green and blue; the tests name pixels by these positions.
        const std::vector<GifColorType> Colours{ { 0, 0, 0 }, { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 } };
    }

    TEST(GIFEncoder, OneTransparentPixelGivesEntry255)
    {
        Image image(3, 2, Color{ 200, 10, 10, 255 });
        image(1, 1) = Color{ 9, 9, 9, 0 };

        const Bytes file = ToBytes(GIFEncoder{}.encode(image));
        // The signature takes 6 bytes and the screen descriptor 7, so the first block begins at
        // offset 13.
        ASSERT_GE(file.size(), 13u);
        EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "GIF89a");
        EXPECT_EQ(LE16(file, 6), 3u);
        EXPECT_EQ(LE16(file, 8), 2u);
        EXPECT_EQ(file[10] & 0x80, 0) << "no global table";

        // The graphics-control block right after the screen descriptor: transparency flag, index 255.
        ASSERT_EQ(file[13], 0x21);
        ASSERT_EQ(file[14], 0xF9);
        ASSERT_EQ(file[15], 4);
        EXPECT_EQ(file[16] & 0x01, 1);
        // The delay counts hundredths of a second, so 100 is one second.
        EXPECT_EQ(LE16(file, 17), 100u);
        EXPECT_EQ(file[19], 255);

        // The image descriptor with a local table of 256 entries (size field 7).
        ASSERT_EQ(file[21], 0x2C);
        EXPECT_EQ(file[30] & 0x80, 0x80);
        // A size field of n means 2^(n+1) entries, so 7 gives 256.
        EXPECT_EQ(file[30] & 0x07, 7);

        const Image decoded = Decode(file);
        ASSERT_EQ(decoded.size(), (Point{ 3, 2 }));
        // The colour under a transparent pixel is not kept: 9, 9, 9 went in and zeros come out.
        EXPECT_EQ(decoded(1, 1), (Color{ 0, 0, 0, 0 }));
        // The quantiser keeps 5 bits a channel.
        EXPECT_NEAR(decoded(0, 0).r, 200, 8);
        EXPECT_NEAR(decoded(0, 0).g, 10, 8);
        EXPECT_EQ(decoded(0, 0).a, 255);
    }

    TEST(GIFEncoder, OpaqueImagesHaveNoTransparentEntry)
    {
        const Image image = TestPattern(5, 4);
        const Bytes file = ToBytes(GIFEncoder{}.encode(image));
        // The control block is still written for an opaque image; only its transparency bit is
        // clear.
        ASSERT_EQ(file[14], 0xF9);
        EXPECT_EQ(file[16] & 0x01, 0);

        // Few colours survive quantisation unchanged.
        Image fourColours(4, 4);
        const Color palette[] = { { 255, 0, 0, 255 }, { 0, 255, 0, 255 }, { 0, 0, 255, 255 }, { 255, 255, 255, 255 } };
        for (int32 i = 0; i < 16; ++i)
        {
            fourColours.data()[i] = palette[i % 4];
        }

        const Image decoded = Decode(ToBytes(GIFEncoder{}.encode(fourColours)));
        ASSERT_EQ(decoded.size(), (Point{ 4, 4 }));
        for (int32 i = 0; i < 16; ++i)
        {
            EXPECT_NEAR(decoded.data()[i].r, palette[i % 4].r, 8);
            EXPECT_NEAR(decoded.data()[i].g, palette[i % 4].g, 8);
            EXPECT_NEAR(decoded.data()[i].b, palette[i % 4].b, 8);
            EXPECT_EQ(decoded.data()[i].a, 255);
        }

        // The writer overload must produce the same bytes as the one returning a blob, and an
        // empty image encodes to an empty blob.
        MemoryWriter writer;
        EXPECT_TRUE(GIFEncoder{}.encode(image, writer));
        EXPECT_EQ(ToBytes(writer.releaseBlob()), file);
        EXPECT_TRUE(GIFEncoder{}.encode(Image{}).empty());
    }

    TEST(GIFDecoder, TransparencyFlagDecidesIndex3)
    {
        Frame frame;
        frame.width = 4;
        frame.height = 1;
        frame.indices = { 0, 1, 2, 3 };
        frame.transparentIndex = 3;

        frame.controlFlags = 0x01;
        EXPECT_EQ(PixelsOf(Decode(MakeGIF(4, 1, Colours, { frame }))),
                  (std::vector<Color>{ { 0, 0, 0, 255 }, { 255, 0, 0, 255 }, { 0, 255, 0, 255 }, { 0, 0, 0, 0 } }));

        // The block is present and still names index 3, but with bit 0 clear the pixel keeps its
        // blue.
        frame.controlFlags = 0x00;
        EXPECT_EQ(PixelsOf(Decode(MakeGIF(4, 1, Colours, { frame })))[3], (Color{ 0, 0, 255, 255 }));

        frame.controlFlags = -1;
        EXPECT_EQ(PixelsOf(Decode(MakeGIF(4, 1, Colours, { frame })))[3], (Color{ 0, 0, 255, 255 }));
    }

    TEST(GIFDecoder, FirstFrameAloneAtItsOwnSize)
    {
        // The offset, the 6 x 4 screen and the second frame must all be ignored. The second frame
        // covers the whole screen in blue, so drawing it would change both size and pixels.
        Frame first;
        first.left = 2;
        first.top = 1;
        first.width = 2;
        first.height = 2;
        first.indices = { 1, 2, 3, 0 };

        Frame second;
        second.width = 6;
        second.height = 4;
        second.indices.assign(24, 3);

        const Image image = Decode(MakeGIF(6, 4, Colours, { first, second }));
        EXPECT_EQ(image.size(), (Point{ 2, 2 }));
        EXPECT_EQ(PixelsOf(image), (std::vector<Color>{ { 255, 0, 0, 255 }, { 0, 255, 0, 255 }, { 0, 0, 255, 255 }, { 0, 0, 0, 255 } }));

    }

    TEST(GIFDecoder, InterlacedFrames)
    {
        Frame frame;
        frame.width = 1;
        frame.height = 11;
        frame.interlaced = true;
        for (int y = 0; y < 11; ++y)
        {
            // Neighbouring rows differ in colour, so rows left in stored order would show: row 1
            // would then be stored row 8, black instead of red.
            frame.indices.push_back(static_cast<GifPixelType>(y % 4));
        }

        const Image image = Decode(MakeGIF(1, 11, Colours, { frame }));
        ASSERT_EQ(image.size(), (Point{ 1, 11 }));
        for (int32 y = 0; y < 11; ++y)
        {
            const GifColorType& c = Colours[y % 4];
            EXPECT_EQ(image(0, y), (Color{ c.Red, c.Green, c.Blue, 255 })) << "row " << y;
        }
    }

    TEST(GIFDecoder, DamagedFilesGiveTheEmptyImage)
    {
        Frame frame;
        frame.width = 8;
        frame.height = 8;
        frame.indices.assign(64, 2);
        const Bytes file = MakeGIF(8, 8, Colours, { frame });
        // The whole file must decode first, otherwise the empty results below would prove nothing
        // about the cuts.
        ASSERT_EQ(Decode(file).size(), (Point{ 8, 8 }));

        // The cut removes the trailer, the block terminator and the end of the compressed pixels.
        EXPECT_TRUE(Decode(Bytes(file.begin(), file.begin() + file.size() - 12)).isEmpty());
        // Keeps the signature and screen descriptor but nothing of the global table they announce.
        EXPECT_TRUE(Decode(Bytes(file.begin(), file.begin() + 13)).isEmpty());
        EXPECT_TRUE(Decode(ToBytes("GIF89a")).isEmpty());
        EXPECT_TRUE(Decode(Bytes{}).isEmpty());

        // A trailer before any frame.
        EXPECT_TRUE(Decode(MakeGIF(4, 4, Colours, {})).isEmpty());
    }

    TEST(GIFDecoder, ImageInfoReadsTheLogicalScreen)
    {
        Frame frame;
        frame.width = 1;
        frame.height = 1;
        frame.indices = { 0 };
        // The size comes from the screen, not from the 1 x 1 frame that decode() would return. A
        // width of 300 also needs both bytes of its field.
        const Bytes file = MakeGIF(300, 20, Colours, { frame });

        auto reader = ReaderOf(file);
        const auto info = GIFDecoder{}.getImageInfo(reader);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->size, (Point{ 300, 20 }));
        EXPECT_EQ(info->imageFormat, ImageFormat::GIF);
        EXPECT_EQ(info->pixelFormat, ImagePixelFormat::R8G8B8A8);

        // The capture has to exist before the failing call for its message to be recorded.
        const LogCapture log;
        const Bytes shortFile = ToBytes("GIF89a");
        auto shortReader = ReaderOf(shortFile);
        EXPECT_FALSE(GIFDecoder{}.getImageInfo(shortReader));
        EXPECT_TRUE(HasLine(log, LogLevel::Fail, "❌ GIFDecoder::getImageInfo(): File size is invalid"));

        uint8 header[16] = { 'G', 'I', 'F', '8', '7', 'a' };
        EXPECT_TRUE(GIFDecoder{}.isHeader(header));
        // Turns the signature into GIF88a, which is neither of the two versions.
        header[4] = '8';
        EXPECT_FALSE(GIFDecoder{}.isHeader(header));
    }
}
