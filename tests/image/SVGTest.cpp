// SVG: rendering at the document's own size, straight alpha, the header test and broken documents;
// the helper process's answer read with suspicion, a helper that went between two documents, and
// documents decoded from several threads at once.
#include <atomic>
#include <csignal>
#include <fstream>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>
#include "image/ImageTestSupport.hpp"
#include "image/codec/detail/SVGAnswer.hpp"
#include "platform/process/HelperProcess.hpp"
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

        // A field of the process's status, in KiB.
        [[nodiscard]] int64 StatusKiB(const std::string& field)
        {
            std::ifstream status{ "/proc/self/status" };
            std::string line;
            while (std::getline(status, line))
            {
                if (line.starts_with(field + ":"))
                {
                    return std::stoll(line.substr(field.size() + 1));
                }
            }
            return -1;
        }

        // An answer as the helper writes it: a header, then bytes.
        [[nodiscard]] Bytes Answer(const codec::SVGOutcome outcome, const int32 width, const int32 height, const size_t more = 0)
        {
            const codec::SVGAnswerHeader header{ outcome, width, height };
            Bytes bytes(sizeof(header) + more, 0x7F);
            std::memcpy(bytes.data(), &header, sizeof(header));
            return bytes;
        }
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

    // librsvg never runs in the program: without the helper (here switched off, as in a program
    // that runs with rights of its own) a document is neither measured nor drawn, and the log says
    // why, whatever the document is (one that breaks the renderer leaves the program as it was).
    TEST(SVGDecoder, WithoutTheHelperNoDocumentIsDecodedAndTheLogSaysWhy)
    {
        const std::vector<unsigned char> breaking = ReadFuzzRepro(FuzzReproFiles("image", "svg").front());
        platform::detail::AllowHelperProcess(false);
        const LogCapture log;
        const Image image = Decode(RedSquare);
        const Optional<ImageInfo> info = Info(RedSquare);
        const Image broken = Decode(std::string{ breaking.begin(), breaking.end() });
        platform::detail::AllowHelperProcess(true);

        EXPECT_TRUE(image.isEmpty());
        EXPECT_FALSE(info);
        EXPECT_TRUE(broken.isEmpty());
        EXPECT_TRUE(HasLine(log, LogLevel::Fail, "❌ SVGDecoder::decode(): The SVG renderer could not run: the helper process is switched off"));
        EXPECT_TRUE(HasLine(log, LogLevel::Fail, "❌ SVGDecoder::getImageInfo(): The SVG renderer could not run: the helper process is switched off"));
        EXPECT_EQ(Decode(RedSquare).size(), (Point{ 8, 6 }));
    }
}

namespace qrv::test
{
    // What the helper answers comes from another process: whatever it says, the program makes a
    // drawing only of exactly the pixels of its stated size, and makes nothing for it before it
    // knows they came (an answer that claims the largest image and sends nothing makes no image
    // of a gigabyte).
    TEST(SVGDecoder, TheHelpersAnswerIsCheckedBeforeAnythingIsMadeForIt)
    {
        using codec::SVGOutcome;
        constexpr int32 Max = static_cast<int32>(Image::MaxSide);
        constexpr size_t Pixels2x1 = (2 * sizeof(Color));
        struct Case
        {
            const char* name;
            Bytes answer;
            bool drawing;
            SVGOutcome outcome;
            Point size;
        };
        const Case cases[] = {
            { "nothing", {}, true, SVGOutcome::RendererFailed, { 0, 0 } },
            { "part of a header", Bytes(sizeof(codec::SVGAnswerHeader) - 1, 0), false, SVGOutcome::RendererFailed, { 0, 0 } },
            { "an outcome there is none of", Answer(static_cast<SVGOutcome>(7), 2, 1, Pixels2x1), true, SVGOutcome::RendererFailed, { 0, 0 } },
            { "the largest drawing, without pixels", Answer(SVGOutcome::Done, Max, Max), true, SVGOutcome::RendererFailed, { 0, 0 } },
            { "the largest drawing, with some pixels", Answer(SVGOutcome::Done, Max, Max, 4096), true, SVGOutcome::RendererFailed, { 0, 0 } },
            { "a drawing one pixel short", Answer(SVGOutcome::Done, 2, 1, Pixels2x1 - 1), true, SVGOutcome::RendererFailed, { 0, 0 } },
            { "a drawing with a byte more", Answer(SVGOutcome::Done, 2, 1, Pixels2x1 + 1), true, SVGOutcome::RendererFailed, { 0, 0 } },
            { "a drawing too wide", Answer(SVGOutcome::Done, Max + 1, 1, (static_cast<size_t>(Max) + 1) * sizeof(Color)), true, SVGOutcome::RendererFailed, { 0, 0 } },
            { "a drawing of no size", Answer(SVGOutcome::Done, 0, 4), true, SVGOutcome::RendererFailed, { 0, 0 } },
            { "a drawing of a negative size", Answer(SVGOutcome::Done, -2, -1, Pixels2x1), true, SVGOutcome::RendererFailed, { 0, 0 } },
            { "a measure of a negative size", Answer(SVGOutcome::Done, 5, -1), false, SVGOutcome::RendererFailed, { 0, 0 } },
            { "a drawing", Answer(SVGOutcome::Done, 2, 1, Pixels2x1), true, SVGOutcome::Done, { 2, 1 } },
            { "a measure", Answer(SVGOutcome::Done, 16385, 0), false, SVGOutcome::Done, { 16385, 0 } },
            { "no document", Answer(SVGOutcome::NoDocument, Max, Max), true, SVGOutcome::NoDocument, { 0, 0 } },
            { "refused", Answer(SVGOutcome::Refused, 0, 0), true, SVGOutcome::Refused, { 0, 0 } },
        };

        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            // The peak of this process's memory from here on.
            std::ofstream{ "/proc/self/clear_refs" } << "5";
            const int64 before = StatusKiB("VmRSS");
            const codec::SVGAnswer answer = codec::ReadSVGAnswer(c.answer, c.drawing);
            EXPECT_LT((StatusKiB("VmHWM") - before), (64 << 10)) << "KiB made for the answer";

            EXPECT_EQ(answer.outcome, c.outcome);
            EXPECT_EQ(answer.size, c.size);
            if (c.outcome == SVGOutcome::Done && c.drawing)
            {
                ASSERT_EQ(answer.image.size(), c.size);
                EXPECT_EQ(answer.image(1, 0), (Color{ 0x7F, 0x7F, 0x7F, 0x7F }));
            }
            else
            {
                EXPECT_TRUE(answer.image.isEmpty());
            }
        }
    }

    // A helper that went away after one document (ended by the system, say) is started again for
    // the next, which decodes as it would have: nothing blames the document.
    TEST(SVGDecoder, TheDocumentAfterTheHelpersEndDecodes)
    {
        ASSERT_EQ(Decode(RedSquare).size(), (Point{ 8, 6 }));
        for (int round = 0; round < 5; ++round)
        {
            SCOPED_TRACE(round);
            const int helper = platform::detail::HelperProcessID();
            ASSERT_NE(helper, 0);
            ASSERT_EQ(::kill(helper, SIGKILL), 0);

            const LogCapture log;
            const Image image = Decode(RedSquare);
            EXPECT_EQ(image.size(), (Point{ 8, 6 }));
            EXPECT_EQ(image(1, 1), (Color{ 255, 0, 0, 255 }));
            EXPECT_TRUE(log.lines().empty());
            EXPECT_NE(platform::detail::HelperProcessID(), helper);
        }
    }

    // Decodes and measures from several threads at once take turns at the one helper, and each gets
    // its own document's image.
    TEST(SVGDecoder, SeveralThreadsDecodeAtOnce)
    {
        std::vector<std::thread> threads;
        std::atomic<int> right{ 0 };
        for (int t = 0; t < 4; ++t)
        {
            threads.emplace_back([&, t] {
                for (int i = 0; i < 6; ++i)
                {
                    const int width = (1 + t), height = (1 + i);
                    const std::string document = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\""
                        + std::to_string(height) + "\"><rect width=\"100\" height=\"100\" fill=\"#00ff00\"/></svg>";
                    const Image image = Decode(document);
                    const Optional<ImageInfo> info = Info(document);
                    right += ((image.size() == Point{ width, height }) && (image(0, 0) == Color{ 0, 255, 0, 255 })
                        && info && (info->size == Point{ width, height }));
                }
            });
        }
        for (std::thread& thread : threads)
        {
            thread.join();
        }
        EXPECT_EQ(right, 24);
    }
}
