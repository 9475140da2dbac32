// JPEG: opaque decoding, the header test, the size scan over segments, and the encoder's settings.
// Variants the encoder does not write (progressive, grey, Exif, no APP0) are made here with
// TurboJPEG and by patching segments.
#include "image/ImageTestSupport.hpp"

#include <turbojpeg.h>

namespace qrv::test
{
    namespace
    {
        // The X in TJPF_RGBX makes TurboJPEG skip the fourth byte of each pixel, so alpha is
        // ignored. The pitch of 0 means tightly packed rows, and the quality is 90.
        [[nodiscard]] Bytes Compress(const Image& image, const int subsampling, const int flags)
        {
            tjhandle handle = tjInitCompress();
            // A null buffer of size 0 lets TurboJPEG allocate the output, which must be released
            // with tjFree after the bytes are copied out.
            unsigned char* buffer = nullptr;
            unsigned long size = 0;
            const int result = tjCompress2(handle, image.dataAsUint8(), image.width(), 0, image.height(), TJPF_RGBX, &buffer, &size,
                                           subsampling, 90, flags);
            // EXPECT is used because ASSERT returns without a value, which a function returning
            // Bytes cannot do.
            EXPECT_EQ(result, 0) << tjGetErrorStr2(handle);
            Bytes out(buffer, buffer + size);
            tjFree(buffer);
            tjDestroy(handle);
            return out;
        }

        // The reader only views the bytes, so it is created and used while the caller's buffer is
        // alive. An empty image signals failure.
        [[nodiscard]] Image Decode(const Bytes& file)
        {
            auto reader = ReaderOf(file);
            return JPEGDecoder{}.decode(reader);
        }

        [[nodiscard]] Optional<ImageInfo> Info(const Bytes& file)
        {
            auto reader = ReaderOf(file);
            return JPEGDecoder{}.getImageInfo(reader);
        }

        // Pieces of streams joined end to end.
        [[nodiscard]] Bytes Concat(std::initializer_list<Bytes> pieces)
        {
            Bytes out;

            for (const Bytes& piece : pieces)
            {
                std::copy(piece.begin(), piece.end(), std::back_inserter(out));
            }

            return out;
        }

        // The range is half open, and from <= to <= size must hold, as nothing is checked here.
        [[nodiscard]] Bytes Slice(const Bytes& bytes, const size_t from, const size_t to)
        {
            return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(to));
        }

        // The length of the first segment after SOI, marker included.
        [[nodiscard]] size_t FirstSegmentSize(const Bytes& jpeg)
        {
            // After the two SOI bytes and the two marker bytes, the big-endian length sits at 4
            // and 5. It counts itself but not the marker, hence the added 2: a stored 16 means 18
            // bytes.
            return 2 + ((jpeg[4] << 8) | jpeg[5]);
        }

        // The stream without its first segment (the JFIF APP0), so the next one follows SOI.
        [[nodiscard]] Bytes WithoutAPP0(const Bytes& jfif)
        {
            // Whatever segment comes first is dropped, so the input must begin with its APP0, as
            // the encoder's files do.
            return Concat({ Slice(jfif, 0, 2), Slice(jfif, 2 + FirstSegmentSize(jfif), jfif.size()) });
        }

        // Segments inserted after SOI.
        [[nodiscard]] Bytes WithSegmentsAfterSOI(const Bytes& jpeg, const Bytes& segments)
        {
            return Concat({ Slice(jpeg, 0, 2), segments, Slice(jpeg, 2, jpeg.size()) });
        }

        [[nodiscard]] Bytes Segment(const uint8 marker, const Bytes& payload)
        {
            // The length field covers its own two bytes plus the payload, so 300 bytes are stored
            // as 302. It has 16 bits, which limits the payload to 65533.
            Bytes header{ 0xFF, marker };
            AppendBE16(header, static_cast<uint32>(payload.size() + 2));
            return Concat({ header, payload });
        }

        [[nodiscard]] bool Near(const Color& a, const Color& b, const int tolerance)
        {
            // The uint8 operands are promoted to int, so the difference can be negative before
            // abs. Alpha gets no tolerance because decoding must make it exactly 255.
            return (std::abs(a.r - b.r) <= tolerance) && (std::abs(a.g - b.g) <= tolerance) && (std::abs(a.b - b.b) <= tolerance)
                && (a.a == b.a);
        }
    }

    TEST(JPEGCodec, RoundTripIsOpaqueAndClose)
    {
        // A flat colour keeps the compression loss within the tolerance of 3, and the alpha of 0
        // proves that the source alpha is not carried over.
        const Image image(16, 16, Color{ 200, 60, 30, 0 });
        const Bytes file = ToBytes(JPEGEncoder{}.encode(image));
        ASSERT_GE(file.size(), 4u);
        EXPECT_EQ(file[0], 0xFF);
        EXPECT_EQ(file[1], 0xD8);

        const Image decoded = Decode(file);
        ASSERT_EQ(decoded.size(), (Point{ 16, 16 }));

        for (const Color& c : decoded)
        {
            ASSERT_TRUE(Near(c, Color{ 200, 60, 30, 255 }, 3)) << int{ c.r } << " " << int{ c.g } << " " << int{ c.b };
        }
    }

    TEST(JPEGCodec, QualityChangesTheFileAndIsClamped)
    {
        const Image image = TestPattern(32, 32);
        const ByteArray low = JPEGEncoder{}.encode(image, 5);
        const ByteArray high = JPEGEncoder{}.encode(image, 100);
        EXPECT_LT(low.size(), high.size());
        // A quality of 250 gives the same bytes as 100, and leaving the quality out gives the same
        // bytes as 90.
        EXPECT_EQ(JPEGEncoder{}.encode(image, 250), high);
        EXPECT_EQ(JPEGEncoder{}.encode(image), JPEGEncoder{}.encode(image, 90));

        MemoryWriter writer;
        EXPECT_TRUE(JPEGEncoder{}.encode(image, writer));
        // Encoding to a writer must yield the same stream as encoding to a byte array.
        EXPECT_EQ(ToBytes(writer.releaseBlob()), ToBytes(JPEGEncoder{}.encode(image)));
    }

    TEST(JPEGEncoder, EmptyImageIsAFailure)
    {
        EXPECT_TRUE(JPEGEncoder{}.encode(Image{}).empty());

        MemoryWriter writer;
        EXPECT_FALSE(JPEGEncoder{}.encode(Image{}, writer));
    }

    TEST(JPEGDecoder, GreyAndProgressiveStreams)
    {
        Image gradient(16, 8);
        for (int32 x = 0; x < 16; ++x)
        {
            for (int32 y = 0; y < 8; ++y)
            {
                gradient(x, y) = Color{ static_cast<uint8>(x * 16), static_cast<uint8>(x * 16), static_cast<uint8>(x * 16), 255 };
            }
        }

        // A grey stream stores one component, which the decoder copies to all three channels, so
        // they must be exactly equal in spite of the loss.
        const Image grey = Decode(Compress(gradient, TJSAMP_GRAY, 0));
        ASSERT_EQ(grey.size(), (Point{ 16, 8 }));
        for (const Color& c : grey)
        {
            EXPECT_EQ(c.r, c.g);
            EXPECT_EQ(c.g, c.b);
            EXPECT_EQ(c.a, 255);
        }

        // With 4:2:0 subsampling the coded blocks cover 16 x 16 pixels, so 20 x 12 is padded
        // inside the stream and the padding must not reach the reported size.
        const Bytes progressive = Compress(TestPattern(20, 12), TJSAMP_420, TJFLAG_PROGRESSIVE);
        EXPECT_EQ(Decode(progressive).size(), (Point{ 20, 12 }));
        ASSERT_TRUE(Info(progressive));
        EXPECT_EQ(Info(progressive)->size, (Point{ 20, 12 }));
    }

    TEST(JPEGDecoder, HeaderTestKnowsJFIFAndExifOnly)
    {
        const Bytes jfif = ToBytes(JPEGEncoder{}.encode(TestPattern(8, 8)));
        // The explicit length of 8 keeps the zero bytes; without it the string would end after
        // "Exif".
        const Bytes exif = WithSegmentsAfterSOI(WithoutAPP0(jfif), Segment(0xE1, ToBytes(std::string("Exif\0\0MM", 8))));
        const Bytes tablesFirst = WithoutAPP0(jfif);
        // The rest of the test relies on a quantization table (marker DB) directly following SOI
        // once APP0 is gone.
        ASSERT_EQ(tablesFirst[3], 0xDB);

        // The test looks at a fixed block of 16 bytes, so the file passed in must have at least
        // that many.
        const auto header = [](const Bytes& file) {
            uint8 bytes[16]{};
            std::copy_n(file.begin(), 16, bytes);
            return JPEGDecoder{}.isHeader(bytes);
        };

        EXPECT_TRUE(header(jfif));
        EXPECT_TRUE(header(exif));
        EXPECT_FALSE(header(tablesFirst));

        // All three decode when the decoder is chosen.
        EXPECT_EQ(Decode(exif).size(), (Point{ 8, 8 }));
        EXPECT_EQ(Decode(tablesFirst).size(), (Point{ 8, 8 }));
    }

    TEST(JPEGDecoder, ImageInfoWalksTheSegmentsToTheFrame)
    {
        const Bytes jfif = ToBytes(JPEGEncoder{}.encode(TestPattern(37, 21)));

        // A thumbnail-sized APP1, a comment and another APPn before the tables and the frame.
        const size_t app0End = 2 + FirstSegmentSize(jfif);
        // The APP1 segment takes 304 bytes, from offset 20 to 324 after the usual 18-byte APP0.
        // The cut at 200 further down therefore ends inside it, well before the frame header.
        const Bytes withExtras = Concat({ Slice(jfif, 0, app0End), Segment(0xE1, Bytes(300, 0x11)), Segment(0xFE, ToBytes("made by a test")),
                                          Segment(0xE2, Bytes(40, 0)), Slice(jfif, app0End, jfif.size()) });

        struct Case
        {
            const char* name;
            Bytes file;
        };

        const Case cases[] = {
            { "JFIF", jfif },
            { "extra segments", withExtras },
            { "Exif", WithSegmentsAfterSOI(WithoutAPP0(jfif), Segment(0xE1, ToBytes(std::string("Exif\0\0II", 8)))) },
            { "tables first", WithoutAPP0(jfif) },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name);
            auto reader = ReaderOf(c.file);
            const auto info = JPEGDecoder{}.getImageInfo(reader);
            ASSERT_TRUE(info);
            EXPECT_EQ(info->size, (Point{ 37, 21 }));
            EXPECT_EQ(info->imageFormat, ImageFormat::JPEG);
            EXPECT_EQ(info->pixelFormat, ImagePixelFormat::R8G8B8);
            // Reading the information must leave the reader where it was, so that the same reader
            // can then be used for decoding.
            EXPECT_EQ(reader.getPos(), 0);
            EXPECT_EQ(Decode(c.file).size(), (Point{ 37, 21 }));
        }

        // A stream cut before its frame header reports nothing.
        EXPECT_FALSE(Info(Slice(withExtras, 0, 200)));
        EXPECT_FALSE(Info(ToBytes("not a JPEG stream at all, really")));
        // Twenty bytes hold SOI and a plain JFIF APP0, so the scan runs out of data exactly where
        // the next marker should be.
        EXPECT_FALSE(Info(Slice(jfif, 0, 20)));
    }

    TEST(JPEGDecoder, RefusesOverLargeFramesAndDamagedHeaders)
    {
        Bytes file = ToBytes(JPEGEncoder{}.encode(TestPattern(16, 16)));

        // Patch the frame header to 20000 x 100.
        size_t pos = 2;
        // The walk hops from marker to marker by the stored lengths until it meets a baseline (C0)
        // or progressive (C2) frame. This works because the frame precedes the scan data, which
        // carries no length.
        while (not ((file[pos + 1] == 0xC0) || (file[pos + 1] == 0xC2)))
        {
            pos += 2 + ((file[pos + 2] << 8) | file[pos + 3]);
        }

        // After the marker, the length and one precision byte come the height and then the width,
        // both big-endian. 20000 is split into 78 and 32.
        file[pos + 5] = 0;
        file[pos + 6] = 100;
        file[pos + 7] = static_cast<uint8>(20000 >> 8);
        file[pos + 8] = static_cast<uint8>(20000 & 0xFF);

        // The size is reported as the header states it, while decoding refuses it because 20000
        // exceeds the side limit of 16384.
        EXPECT_EQ(Info(file)->size, (Point{ 20000, 100 }));
        EXPECT_TRUE(Decode(file).isEmpty());

        EXPECT_TRUE(Decode(ToBytes("\xFF\xD8\xFF garbage")).isEmpty());
        EXPECT_TRUE(Decode(Bytes{}).isEmpty());
    }

    TEST(JPEGDecoder, TruncatedStreamKeepsTheSize)
    {
        const Bytes file = ToBytes(JPEGEncoder{}.encode(TestPattern(64, 64)));
        // A third of the file is missing, yet decoding still yields an image of the full size from
        // the header instead of an empty one; the pixel values are not compared.
        const Image partial = Decode(Slice(file, 0, file.size() * 2 / 3));
        EXPECT_EQ(partial.size(), (Point{ 64, 64 }));
    }
}
