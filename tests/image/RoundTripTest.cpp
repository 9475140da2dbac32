// Every codec that can both write and read gets its own picture back through SaveImageFile and
// DecodeImageFile, exactly or within what its format keeps.
#include "image/ImageTestSupport.hpp"

#include <thread>

namespace qrv::test
{
    namespace
    {
        struct Codec
        {
            const char* fileName;
            // Largest difference allowed per colour channel.
            int tolerance;
            // When false, the decoded picture must be opaque: 255 in every pixel, whatever was
            // saved.
            bool keepsAlpha;
        };

        // Zero demands exact colours. The lossy JPEG and WebP get 40, and GIF, limited to a
        // palette, gets 32.
        const Codec Codecs[] = {
            { "a.bmp", 0, false }, { "a.png", 0, true }, { "a.jpg", 40, false }, { "a.webp", 40, true },
            { "a.tga", 0, true },  { "a.gif", 32, false }, { "a.ppm", 0, false },
        };

        // Smooth enough for the lossy formats, varied enough to catch swapped channels and rows.
        [[nodiscard]] Image Picture()
        {
            Image image(24, 16);

            for (int32 y = 0; y < 16; ++y)
            {
                for (int32 x = 0; x < 24; ++x)
                {
                    // No channel wraps around: red ends at 23 * 10 = 230, green at 225, blue runs
                    // from 75 to 189 and alpha from 255 down to 163.
                    image(x, y) = Color{ static_cast<uint8>(x * 10), static_cast<uint8>(y * 15), static_cast<uint8>(120 + (x - y) * 3),
                                         static_cast<uint8>(255 - x * 4) };
                }
            }

            return image;
        }
    }

    TEST(ImageRoundTrip, EveryWritableFormatReadsBack)
    {
        const ScratchFolder folder;
        const Image image = Picture();

        for (const Codec& codec : Codecs)
        {
            SCOPED_TRACE(codec.fileName);
            ASSERT_TRUE(image.save(folder.path(codec.fileName)));

            const Image decoded = DecodeImageFile(folder.path(codec.fileName));
            // Must stop the test on a mismatch, because the loop below indexes both pictures by
            // the count of the first.
            ASSERT_EQ(decoded.size(), image.size());

            int worst = 0;
            for (size_t i = 0; i < image.num_pixels(); ++i)
            {
                const Color& a = image.data()[i];
                const Color& b = decoded.data()[i];
                worst = std::max({ worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b) });
                // Alpha has no tolerance, even for WebP, whose colours may differ.
                ASSERT_EQ(b.a, (codec.keepsAlpha ? a.a : 255)) << "pixel " << i;
            }

            EXPECT_LE(worst, codec.tolerance);
        }
    }

    TEST(ImageRoundTrip, DecodersRunOnSeveralThreadsAtOnce)
    {
        const ScratchFolder folder;
        const Image image = Picture();

        for (const Codec& codec : Codecs)
        {
            ASSERT_TRUE(image.save(folder.path(codec.fileName)));
        }

        std::vector<std::thread> threads;
        // Four decodes of each of the seven files, 28 threads. The vector has its full size before
        // the first thread starts, so each can write its own element without a lock.
        std::vector<int> sizes(std::size(Codecs) * 4, 0);

        for (size_t i = 0; i < sizes.size(); ++i)
        {
            // i is captured by value because the loop goes on changing it while the threads run.
            threads.emplace_back([&, i] {
                const Image decoded = DecodeImageFile(folder.path(Codecs[i % std::size(Codecs)].fileName));
                sizes[i] = static_cast<int>(decoded.num_pixels());
            });
        }

        for (auto& thread : threads)
        {
            thread.join();
        }

        // Each decode must give all 384 pixels; a failed one would leave 0.
        EXPECT_EQ(sizes, std::vector<int>(sizes.size(), 24 * 16));
    }
}
