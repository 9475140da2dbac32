// SVG: rendering at the document's own size, straight alpha, the header test and broken documents.
#include "image/ImageTestSupport.hpp"
#include "support/FuzzRepro.hpp"

namespace qrv::test
{
    namespace
    {
        [[nodiscard]] Image Decode(const std::string& text)
        {
            const Bytes bytes = ToBytes(text);
            auto reader = ReaderOf(bytes);
            return SVGDecoder{}.decode(reader);
        }

        [[nodiscard]] Optional<ImageInfo> Info(const std::string& text)
        {
            const Bytes bytes = ToBytes(text);
            auto reader = ReaderOf(bytes);
            return SVGDecoder{}.getImageInfo(reader);
        }

        const std::string RedSquare =
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="6"><rect x="0" y="0" width="4" height="6" fill="#ff0000"/>)"
            R"(<rect x="4" y="0" width="4" height="6" fill="#0000ff" fill-opacity="0.5"/></svg>)";
    }

    TEST(SVGDecoder, RendersAtTheDocumentSizeWithStraightAlpha)
    {
        const Image image = Decode(RedSquare);
        ASSERT_EQ(image.size(), (Point{ 8, 6 }));
        EXPECT_EQ(image(1, 1), (Color{ 255, 0, 0, 255 }));

        // Half-transparent blue keeps its full blue value, not the premultiplied one.
        const Color half = image(6, 3);
        EXPECT_NEAR(half.a, 128, 1);
        EXPECT_EQ(half.r, 0);
        EXPECT_EQ(half.b, 255);
    }

    TEST(SVGDecoder, FractionalSizesRoundUp)
    {
        const std::string doc = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10.2" height="3.01"></svg>)";
        EXPECT_EQ(Decode(doc).size(), (Point{ 11, 4 }));
        ASSERT_TRUE(Info(doc));
        EXPECT_EQ(Info(doc)->size, (Point{ 11, 4 }));
        EXPECT_EQ(Info(doc)->imageFormat, ImageFormat::SVG);
        EXPECT_EQ(Info(doc)->pixelFormat, ImagePixelFormat::R8G8B8A8);

        // Without a width and height the view box gives the size; empty space stays transparent.
        const Image boxed = Decode(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 5 7"></svg>)");
        EXPECT_EQ(boxed.size(), (Point{ 5, 7 }));
        EXPECT_EQ(boxed(2, 2), (Color{ 0, 0, 0, 0 }));
    }

    TEST(SVGDecoder, RefusesBrokenAndOverLargeDocuments)
    {
        {
            const LogCapture log;
            EXPECT_TRUE(Decode("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" <<<").isEmpty());
            EXPECT_TRUE(HasLine(log, LogLevel::Fail, "❌ SVGDecoder::decode(): SVGDocument::loadFromData() failed"));
        }
        {
            const LogCapture log;
            EXPECT_FALSE(Info("not xml"));
            EXPECT_TRUE(HasLine(log, LogLevel::Fail, "❌ SVGDecoder::getImageInfo(): SVGDocument::loadFromData() failed"));
        }

        EXPECT_TRUE(Decode(R"(<svg xmlns="http://www.w3.org/2000/svg" width="16385" height="1"></svg>)").isEmpty());
        EXPECT_TRUE(Decode(R"(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="4"></svg>)").isEmpty());

        // Such documents still tell their size: only drawing them is refused.
        const LogCapture log;
        const Optional<ImageInfo> large = Info(R"(<svg xmlns="http://www.w3.org/2000/svg" width="16385" height="1"></svg>)");
        ASSERT_TRUE(large);
        EXPECT_EQ(large->size, (Point{ 16385, 1 }));
        const Optional<ImageInfo> flat = Info(R"(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="4"></svg>)");
        ASSERT_TRUE(flat);
        EXPECT_EQ(flat->size, (Point{ 0, 4 }));
        EXPECT_TRUE(log.lines().empty());
    }

    TEST(SVGDecoder, HeaderTestAndExtension)
    {
        const auto header = [](const std::string& text) {
            uint8 bytes[16]{};
            std::copy_n(text.begin(), std::min<size_t>(16, text.size()), bytes);
            return SVGDecoder{}.isHeader(bytes);
        };

        EXPECT_TRUE(header("<svg xmlns=\"http://www.w3.org/2000/svg\""));
        EXPECT_TRUE(header("<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\""));
        EXPECT_TRUE(header("<?xml version=\"1.0\"?>"));
        EXPECT_FALSE(header("<!-- a comment --><svg"));
        EXPECT_FALSE(header("\xEF\xBB\xBF<svg xmlns"));

        // A document that begins with a comment is still decoded when its name says SVG.
        const ScratchFolder folder;
        folder.write("commented.svg", ToBytes("<!-- drawn by hand -->\n" + RedSquare));
        EXPECT_EQ(DecodeImageFile(folder.path("commented.svg")).size(), (Point{ 8, 6 }));
    }

    // Documents that make librsvg itself panic (a huge font-size), which aborts the process it runs
    // in: the decode fails with its failure line and the program goes on, through the decoder and
    // through Image, which picks the decoder by the header or the name.
    TEST(SVGDecoder, ADocumentThatBreaksTheRendererFailsAndTheProgramGoesOn)
    {
        const auto files = FuzzReproFiles("image", "svg");
        ASSERT_EQ(files.size(), 2u);

        for (const auto& path : files)
        {
            const std::vector<unsigned char> bytes = ReadFuzzRepro(path);
            {
                const LogCapture log;
                EXPECT_TRUE(Decode(std::string{ bytes.begin(), bytes.end() }).isEmpty()) << path;
                EXPECT_TRUE(HasLine(log, LogLevel::Fail, "❌ SVGDecoder::decode(): The SVG renderer failed on this document")) << path;
            }

            const ScratchFolder folder;
            folder.write("drawing.svg", Bytes{ bytes.begin(), bytes.end() });
            EXPECT_TRUE(Image{ folder.path("drawing.svg") }.isEmpty()) << path;
        }

        EXPECT_EQ(Decode(RedSquare).size(), (Point{ 8, 6 }));
    }
}
