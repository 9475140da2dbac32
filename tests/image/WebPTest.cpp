// WebP: lossless and lossy files with alpha, the encoder's presets, animated files and image info.
#include "image/ImageTestSupport.hpp"

#include <webp/decode.h>

namespace qrv::test
{
    namespace
    {
        [[nodiscard]] Image Decode(const Bytes& file)
        {
            auto reader = ReaderOf(file);
            return WebPDecoder{}.decode(reader);
        }

        void AppendLE24(Bytes& bytes, const uint32 value)
        {
            bytes.push_back(static_cast<uint8>(value));
            bytes.push_back(static_cast<uint8>(value >> 8));
            bytes.push_back(static_cast<uint8>(value >> 16));
        }

        [[nodiscard]] Bytes Chunk(const std::string& fourCC, const Bytes& payload)
        {
            Bytes chunk;
            Append(chunk, fourCC);
            AppendLE32(chunk, static_cast<uint32>(payload.size()));
            std::copy(payload.begin(), payload.end(), std::back_inserter(chunk));

            if (payload.size() % 2)
            {
                chunk.push_back(0);
            }

            return chunk;
        }

        [[nodiscard]] Bytes Riff(const Bytes& chunks)
        {
            Bytes file;
            Append(file, "RIFF");
            AppendLE32(file, static_cast<uint32>(4 + chunks.size()));
            Append(file, "WEBP");
            std::copy(chunks.begin(), chunks.end(), std::back_inserter(file));
            return file;
        }

        // A two-frame animation made of one still frame's bitstream.
        [[nodiscard]] Bytes Animated(const Bytes& still, const uint32 width, const uint32 height)
        {
            // The still's first chunk (VP8L) starts after the 12-byte RIFF header.
            const Bytes frameChunk(still.begin() + 12, still.end());

            Bytes vp8x{ 0x02 | 0x10, 0, 0, 0 };
            AppendLE24(vp8x, width - 1);
            AppendLE24(vp8x, height - 1);

            Bytes anim;
            AppendLE32(anim, 0);
            AppendLE16(anim, 0);

            Bytes anmf;
            AppendLE24(anmf, 0);
            AppendLE24(anmf, 0);
            AppendLE24(anmf, width - 1);
            AppendLE24(anmf, height - 1);
            AppendLE24(anmf, 100);
            anmf.push_back(0);
            std::copy(frameChunk.begin(), frameChunk.end(), std::back_inserter(anmf));

            Bytes chunks;
            for (const Bytes& chunk : { Chunk("VP8X", vp8x), Chunk("ANIM", anim), Chunk("ANMF", anmf), Chunk("ANMF", anmf) })
            {
                std::copy(chunk.begin(), chunk.end(), std::back_inserter(chunks));
            }

            return Riff(chunks);
        }

        [[nodiscard]] bool IsLossless(const Bytes& file)
        {
            WebPBitstreamFeatures features;
            return (WebPGetFeatures(file.data(), file.size(), &features) == VP8_STATUS_OK) && (features.format == 2);
        }
    }

    TEST(WebPCodec, LosslessRoundTripKeepsEveryPixel)
    {
        const Image image = TestPattern(13, 9, true);
        const Bytes file = ToBytes(WebPEncoder{}.encode(image, true, 100.0));
        EXPECT_TRUE(IsLossless(file));

        // The colour under a fully transparent pixel is not kept; everything else is exact.
        const Image decoded = Decode(file);
        ASSERT_EQ(decoded.size(), image.size());

        for (size_t i = 0; i < image.num_pixels(); ++i)
        {
            const Color& c = image.data()[i];
            EXPECT_EQ(decoded.data()[i], ((c.a == 0) ? Color{ decoded.data()[i].r, decoded.data()[i].g, decoded.data()[i].b, 0 } : c)) << i;
        }
    }

    TEST(WebPCodec, LossyWithAlphaKeepsTheAlpha)
    {
        Image image(16, 16, Color{ 30, 120, 200, 255 });
        for (int32 x = 0; x < 16; ++x)
        {
            image(x, 0).a = 0;
        }

        const Bytes file = ToBytes(WebPEncoder{}.encode(image, false, 90.0));
        EXPECT_FALSE(IsLossless(file));

        const Image decoded = Decode(file);
        ASSERT_EQ(decoded.size(), (Point{ 16, 16 }));
        EXPECT_EQ(decoded(5, 0).a, 0);
        EXPECT_EQ(decoded(5, 8).a, 255);
        EXPECT_NEAR(decoded(5, 8).b, 200, 8);
    }

    TEST(WebPEncoder, RegistryFormIsLossyAtQuality90)
    {
        const Image image = TestPattern(24, 24);
        const ByteArray registry = WebPEncoder{}.encode(image);
        EXPECT_EQ(registry, WebPEncoder{}.encode(image, false, 90.0, WebPMethod::Default));
        EXPECT_FALSE(IsLossless(ToBytes(registry)));
        EXPECT_NE(registry, WebPEncoder{}.encode(image, false, 30.0, WebPMethod::Default));

        // Quality is clamped.
        EXPECT_EQ(WebPEncoder{}.encode(image, false, 400.0), WebPEncoder{}.encode(image, false, 100.0));

        for (const WebPMethod method : { WebPMethod::Fast, WebPMethod::Quality, WebPMethod::MostCompression })
        {
            EXPECT_EQ(Decode(ToBytes(WebPEncoder{}.encode(image, true, 50.0, method))).size(), (Point{ 24, 24 }));
        }

        MemoryWriter writer;
        EXPECT_TRUE(WebPEncoder{}.encode(image, writer));
        EXPECT_EQ(ToBytes(writer.releaseBlob()), ToBytes(registry));
    }

    TEST(WebPEncoder, EmptyImageIsAFailure)
    {
        EXPECT_TRUE(WebPEncoder{}.encode(Image{}).empty());
    }

    TEST(WebPDecoder, AnimatedFilesAreRefused)
    {
        const Bytes still = ToBytes(WebPEncoder{}.encode(Image(4, 3, Color{ 1, 2, 3, 255 }), true, 100.0));
        ASSERT_EQ(Decode(still).size(), (Point{ 4, 3 }));

        const Bytes animated = Animated(still, 4, 3);
        WebPBitstreamFeatures features;
        ASSERT_EQ(WebPGetFeatures(animated.data(), animated.size(), &features), VP8_STATUS_OK);
        ASSERT_TRUE(features.has_animation);
        EXPECT_TRUE(Decode(animated).isEmpty());
    }

    TEST(WebPDecoder, DamagedFilesGiveTheEmptyImage)
    {
        const Bytes file = ToBytes(WebPEncoder{}.encode(TestPattern(20, 20)));
        EXPECT_TRUE(Decode(Bytes(file.begin(), file.begin() + file.size() / 2)).isEmpty());
        EXPECT_TRUE(Decode(ToBytes("RIFF\x10\0\0\0WEBPVP8 nonsense")).isEmpty());
        EXPECT_TRUE(Decode(Bytes{}).isEmpty());
    }

    TEST(WebPDecoder, ImageInfoAndHeaderTest)
    {
        const Bytes file = ToBytes(WebPEncoder{}.encode(TestPattern(33, 7)));
        auto reader = ReaderOf(file);
        const auto info = WebPDecoder{}.getImageInfo(reader);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->size, (Point{ 33, 7 }));
        EXPECT_EQ(info->imageFormat, ImageFormat::WebP);
        EXPECT_EQ(info->pixelFormat, ImagePixelFormat::R8G8B8A8);
        EXPECT_EQ(reader.getPos(), 0);

        uint8 header[16]{};
        std::copy_n(file.begin(), 16, header);
        EXPECT_TRUE(WebPDecoder{}.isHeader(header));
        header[8] = 'X';
        EXPECT_FALSE(WebPDecoder{}.isHeader(header));

        const LogCapture log;
        const Bytes shortFile(31, 0);
        auto shortReader = ReaderOf(shortFile);
        EXPECT_FALSE(WebPDecoder{}.getImageInfo(shortReader));
        EXPECT_TRUE(HasLine(log, LogLevel::Fail, "❌ WebPDecoder::getImageInfo(): File size is invalid"));
    }
}
