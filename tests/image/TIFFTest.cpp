// TIFF: files of both byte orders, contiguous and separate planes, grey files, and the size scan.
// The test files are written here with libtiff itself or by hand.
#include "image/ImageTestSupport.hpp"

#include <tiffio.h>

namespace qrv::test
{
    namespace
    {
        // The tests fill this by position, as in { false, 3, PLANARCONFIG_CONTIG }, so the field
        // order matters and a new field belongs at the end. Fields left out keep their defaults:
        // little-endian, four contiguous samples, no compression.
        struct TIFFSpec
        {
            bool bigEndian = false;
            // At most 4, because MakeTIFF() takes this many bytes from the start of each Color.
            uint16 samples = 4;
            uint16 planar = PLANARCONFIG_CONTIG;
            uint16 compression = COMPRESSION_NONE;
        };

        // Writes the image with libtiff and returns the file's bytes.
        [[nodiscard]] Bytes MakeTIFF(const ScratchFolder& folder, const Image& image, const TIFFSpec& spec)
        {
            // Each call replaces the same file. Earlier results stay valid because the bytes are
            // read into memory before returning.
            const auto path = folder.native("made.tif");
            // The second mode letter fixes the byte order, whatever the machine's own order is.
            TIFF* tiff = TIFFOpen(path.c_str(), (spec.bigEndian ? "wb" : "wl"));

            if (not tiff)
            {
                // The fatal ASSERT macros need a void function, so the failure is recorded and
                // empty bytes are returned.
                ADD_FAILURE() << "libtiff could not create the test file";
                return{};
            }

            // TIFFSetField() is variadic and does not convert its arguments, so the dimensions
            // must already be 32-bit when passed.
            const uint32 width = static_cast<uint32>(image.width());
            const uint32 height = static_cast<uint32>(image.height());
            TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
            TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
            TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
            TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, spec.samples);
            TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, spec.planar);
            TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, (spec.samples >= 3) ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK);
            TIFFSetField(tiff, TIFFTAG_COMPRESSION, spec.compression);
            // Two rows per strip split even small images: 5 rows become strips of 2, 2 and 1, so
            // the decoder has to cross strip borders.
            TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 2);

            if (spec.samples == 4)
            {
                // RGB accounts for three samples, so the fourth must be declared. This kind says
                // that the colours are not premultiplied by alpha.
                const uint16 extra = EXTRASAMPLE_UNASSALPHA;
                TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
            }

            // Sized for a contiguous row. With separate planes only the first width bytes are
            // used.
            Bytes line(static_cast<size_t>(width) * spec.samples);

            if (spec.planar == PLANARCONFIG_CONTIG)
            {
                for (uint32 y = 0; y < height; ++y)
                {
                    for (uint32 x = 0; x < width; ++x)
                    {
                        const uint8* pixel = reinterpret_cast<const uint8*>(&image(static_cast<int32>(x), static_cast<int32>(y)));
                        // Samples are packed without gaps: with 3 samples, pixel 2 fills bytes 6
                        // to 8 and its alpha is dropped. With 1 sample only the first channel is
                        // kept.
                        std::copy_n(pixel, spec.samples, line.data() + x * spec.samples);
                    }

                    TIFFWriteScanline(tiff, line.data(), y, 0);
                }
            }
            else
            {
                // The planes are written one after another, each with all its rows. s picks both
                // the byte within the Color and the plane that libtiff writes to.
                for (uint16 s = 0; s < spec.samples; ++s)
                {
                    for (uint32 y = 0; y < height; ++y)
                    {
                        for (uint32 x = 0; x < width; ++x)
                        {
                            line[x] = reinterpret_cast<const uint8*>(&image(static_cast<int32>(x), static_cast<int32>(y)))[s];
                        }

                        TIFFWriteScanline(tiff, line.data(), y, s);
                    }
                }
            }

            // Closing flushes the remaining data and writes the directory, so it must come before
            // the file is read back.
            TIFFClose(tiff);
            return folder.read("made.tif");
        }

        [[nodiscard]] Image Decode(const Bytes& file)
        {
            auto reader = ReaderOf(file);
            return TIFFDecoder{}.decode(reader);
        }

        // Each call also checks that the reader is back at position 0, including the calls for
        // files that are refused, so a decode can follow the size scan.
        [[nodiscard]] Optional<ImageInfo> Info(const Bytes& file)
        {
            auto reader = ReaderOf(file);
            const auto info = TIFFDecoder{}.getImageInfo(reader);
            EXPECT_EQ(reader.getPos(), 0);
            return info;
        }

        // A header and one directory at the given offset with ImageWidth and ImageLength of the
        // given field types.
        [[nodiscard]] Bytes HandMadeDirectory(const bool bigEndian, const uint32 directoryOffset, const uint16 widthType,
                                              const uint32 width, const uint16 heightType, const uint32 height)
        {
            const auto put16 = [&](Bytes& b, uint32 v) { bigEndian ? AppendBE16(b, v) : AppendLE16(b, v); };
            const auto put32 = [&](Bytes& b, uint32 v) { bigEndian ? AppendBE32(b, v) : AppendLE32(b, v); };

            Bytes file;
            Append(file, bigEndian ? "MM" : "II");
            put16(file, 42);
            put32(file, directoryOffset);
            // The header takes 8 bytes, so the offset must be at least 8 or this would cut it
            // short. For offset 23 it adds 15 filler bytes, and a reader that assumes offset 8
            // meets those and not the directory.
            file.resize(directoryOffset, 0xCC);
            // This entry count must match the number of entry() calls below.
            put16(file, 3);

            const auto entry = [&](uint16 tag, uint16 type, uint32 value) {
                put16(file, tag);
                put16(file, type);
                put32(file, 1);

                // A SHORT sits in the first two bytes of the four-byte value field. In big-endian
                // order 100 is 00 64 00 00 as a SHORT but 00 00 00 64 as a LONG, so reading the
                // SHORT as a LONG would give 6553600.
                if (type == 3)
                {
                    put16(file, value);
                    put16(file, 0);
                }
                else
                {
                    put32(file, value);
                }
            };

            // TIFF wants tags in ascending order. Putting another tag first means the width cannot
            // be found by simply taking the first entry.
            entry(254, 4, 0);
            entry(256, widthType, width);
            entry(257, heightType, height);
            // A next-directory offset of 0 ends the chain.
            put32(file, 0);
            return file;
        }
    }

    TEST(TIFFDecoder, BothByteOrdersDecodeAlike)
    {
        const ScratchFolder folder;
        const Image image = TestPattern(7, 5, true);

        const Bytes little = MakeTIFF(folder, image, TIFFSpec{ false });
        const Bytes big = MakeTIFF(folder, image, TIFFSpec{ true });
        // Confirms that the two files really differ in byte order; otherwise the same case would
        // run twice.
        ASSERT_EQ(little[0], 'I');
        ASSERT_EQ(big[0], 'M');

        EXPECT_EQ(PixelsOf(Decode(little)), PixelsOf(image));
        EXPECT_EQ(PixelsOf(Decode(big)), PixelsOf(image));

        ASSERT_TRUE(Info(little));
        ASSERT_TRUE(Info(big));
        EXPECT_EQ(Info(little)->size, (Point{ 7, 5 }));
        EXPECT_EQ(Info(big)->size, (Point{ 7, 5 }));
        EXPECT_EQ(Info(big)->imageFormat, ImageFormat::TIFF);
        EXPECT_EQ(Info(big)->pixelFormat, ImagePixelFormat::R8G8B8A8);
    }

    TEST(TIFFDecoder, PlaneLayoutsAndSampleCounts)
    {
        const ScratchFolder folder;
        const Image image = TestPattern(6, 4, true);

        // Three-sample files store no alpha, so their pixels are expected back with alpha 255.
        Image opaque = image;
        for (Color& c : opaque)
        {
            c.a = 255;
        }

        struct Case
        {
            const char* name;
            TIFFSpec spec;
            // A reference, so the image it names must outlive the table of cases.
            const Image& expected;
        };

        const Case cases[] = {
            { "RGB contiguous", { false, 3, PLANARCONFIG_CONTIG }, opaque },
            { "RGBA separate", { false, 4, PLANARCONFIG_SEPARATE }, image },
            { "RGB separate, big-endian", { true, 3, PLANARCONFIG_SEPARATE }, opaque },
            { "RGBA compressed", { false, 4, PLANARCONFIG_CONTIG, COMPRESSION_LZW }, image },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(PixelsOf(Decode(MakeTIFF(folder, image, c.spec))), PixelsOf(c.expected));
        }

        // One sample per pixel: the right size, every pixel transparent black.
        const Image grey = Decode(MakeTIFF(folder, image, TIFFSpec{ false, 1 }));
        EXPECT_EQ(grey.size(), (Point{ 6, 4 }));
        // Grey samples are not turned into colours: all 6 * 4 = 24 pixels stay zero, alpha
        // included.
        EXPECT_EQ(PixelsOf(grey), std::vector<Color>(24, Color{ 0, 0, 0, 0 }));
    }

    TEST(TIFFDecoder, ImageInfoFollowsTheHeaderOffsetAndFieldTypes)
    {
        struct Case
        {
            const char* name;
            bool bigEndian;
            uint32 offset;
            uint16 widthType;
            uint16 heightType;
        };

        // Field type 3 is SHORT and 4 is LONG. Offset 23 puts the directory's numbers at odd
        // addresses, so they cannot be read as aligned integers.
        const Case cases[] = {
            { "little-endian SHORTs at 8", false, 8, 3, 3 },
            { "big-endian SHORTs at 8", true, 8, 3, 3 },
            { "big-endian LONGs", true, 8, 4, 4 },
            { "little-endian LONG and SHORT", false, 8, 4, 3 },
            { "directory further on", true, 40, 3, 4 },
            { "directory at an odd place", false, 23, 4, 4 },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name);
            const auto info = Info(HandMadeDirectory(c.bigEndian, c.offset, c.widthType, 100, c.heightType, 50));
            ASSERT_TRUE(info);
            EXPECT_EQ(info->size, (Point{ 100, 50 }));
        }

        // libtiff writes its directory after the pixel data, not at offset 8.
        const ScratchFolder folder;
        // 300 is 0x012C and needs both bytes, so a swapped read would show up as 11265.
        const Bytes written = MakeTIFF(folder, TestPattern(300, 2), TIFFSpec{ true, 3 });
        // A big-endian offset of 8 is stored as 00 00 00 08, which reads as 0x08000000 in
        // little-endian order. Any other value proves that the directory lies elsewhere.
        ASSERT_NE(LE32(written, 4), 0x08000000u);
        EXPECT_EQ(Info(written)->size, (Point{ 300, 2 }));

        // Three bytes are too few for the 8-byte header.
        EXPECT_FALSE(Info(ToBytes("II*")));
        // A directory offset past the end of the file.
        Bytes pastTheEnd = HandMadeDirectory(false, 8, 3, 100, 3, 50);
        // Bytes 4 and 5 become 0x1388, an offset of 5000 in a file of 50 bytes.
        pastTheEnd[4] = 0x88;
        pastTheEnd[5] = 0x13;
        EXPECT_FALSE(Info(pastTheEnd));

        // A directory that promises more entries than the file holds.
        Bytes cut = HandMadeDirectory(false, 8, 3, 100, 3, 50);
        // Of 50 bytes 30 remain. The directory still announces 3 entries, but the file ends right
        // before the width's value.
        cut.resize(cut.size() - 20);
        EXPECT_FALSE(Info(cut));
    }

    TEST(TIFFDecoder, DamagedFilesGiveTheEmptyImage)
    {
        const ScratchFolder folder;
        const Bytes file = MakeTIFF(folder, TestPattern(8, 8, true), TIFFSpec{});

        // libtiff puts the directory after the pixels, so the first 12 bytes hold an offset that
        // points past their end.
        EXPECT_TRUE(Decode(Bytes(file.begin(), file.begin() + 12)).isEmpty());
        EXPECT_TRUE(Decode(ToBytes("II*\0garbage and more garbage")).isEmpty());
        EXPECT_TRUE(Decode(Bytes{}).isEmpty());
        // A width of zero and, below, one of 16385, just above 2^14, must both end in the empty
        // image.
        EXPECT_TRUE(Decode(HandMadeDirectory(false, 8, 3, 0, 3, 5)).isEmpty());
        EXPECT_TRUE(Decode(HandMadeDirectory(false, 8, 4, 16385, 3, 5)).isEmpty());
    }

    TEST(TIFFDecoder, HeaderTest)
    {
        // The elements not listed are zero, so the first four bytes alone decide the result.
        const uint8 little[16] = { 0x49, 0x49, 0x2A, 0x00 };
        const uint8 big[16] = { 0x4D, 0x4D, 0x00, 0x2A };
        // The mark says little-endian, but 42 is stored in big-endian order and would read as
        // 0x2A00, so the two halves contradict each other.
        const uint8 mixed[16] = { 0x49, 0x49, 0x00, 0x2A };
        EXPECT_TRUE(TIFFDecoder{}.isHeader(little));
        EXPECT_TRUE(TIFFDecoder{}.isHeader(big));
        EXPECT_FALSE(TIFFDecoder{}.isHeader(mixed));
    }
}
