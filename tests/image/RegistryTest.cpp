// The decoder and encoder registries: registration order, the choice by format, header and
// extension, add and remove; and loading and saving by format through DecodeImageFile/SaveImageFile.
#include "image/ImageTestSupport.hpp"
#include "image/codec/detail/CImageDecoder.hpp"
#include "image/codec/detail/CImageEncoder.hpp"

namespace qrv::test
{
    namespace
    {
        // A decoder that records what it was asked and claims a chosen name and format.
        class SpyDecoder : public IImageDecoder
        {
        public:
            // decodeCalls may be null, which turns counting off. The counter stays the caller's,
            // so it must outlive each decode() call made through the spy.
            SpyDecoder(String name, const ImageFormat format, int* decodeCalls)
                : m_name{ std::move(name) }, m_format{ format }, m_decodeCalls{ decodeCalls } {}

            [[nodiscard]] StringView name() const override { return m_name; }

            [[nodiscard]] ImageFormat imageFormat() const noexcept override { return m_format; }

            // Two bytes decide, so a test can make content that matches by starting it with "SP".
            [[nodiscard]] bool isHeader(const uint8 (&bytes)[HeaderSize]) const override { return (bytes[0] == 'S') && (bytes[1] == 'P'); }

            [[nodiscard]] const Array<String>& possibleExtensions() const override
            {
                // The interface returns a reference, so the list is a static that outlives the
                // call; the spies share it.
                static const Array<String> extensions{ U"spy" };
                return extensions;
            }

            [[nodiscard]] Optional<ImageInfo> getImageInfo(IReader&, FilePathView) const override
            {
                ImageInfo info;
                // Deliberately unlike the 1 by 1 image from decode(), so a result shows which of
                // the two methods was asked.
                info.size = Point{ 42, 42 };
                return info;
            }

            // The reader is left untouched: the fixed pixel { 1, 2, 3, 4 } marks the spy's work
            // whatever the content was. The count can rise in this const method because only the
            // pointer is const here, not the int behind it.
            [[nodiscard]] Image decode(IReader&, FilePathView) const override
            {
                if (m_decodeCalls)
                {
                    ++*m_decodeCalls;
                }

                return Image(1, 1, Color{ 1, 2, 3, 4 });
            }

            using IImageDecoder::decode;
            using IImageDecoder::getImageInfo;

        private:
            String m_name;

            ImageFormat m_format;

            int* m_decodeCalls;
        };

        // An encoder that reports success without writing anything. Only the encode() that returns
        // bytes leaves a trace, the text "spy", which tells its output from that of a built-in
        // encoder registered under the same name.
        class SpyEncoder : public IImageEncoder
        {
        public:
            explicit SpyEncoder(String name)
                : m_name{ std::move(name) } {}

            [[nodiscard]] StringView name() const override { return m_name; }

            [[nodiscard]] ImageFormat imageFormat() const noexcept override { return ImageFormat::Unspecified; }

            [[nodiscard]] const Array<String>& possibleExtensions() const override
            {
                static const Array<String> extensions{ U"spy" };
                return extensions;
            }

            bool save(const Image&, FilePathView) const override { return true; }

            [[nodiscard]] ByteArray encode(const Image&) const override { return ByteArray{ 's', 'p', 'y' }; }

            bool encode(const Image&, IWriter&) const override { return true; }

        private:
            String m_name;
        };

        // Converts the names to UTF-8 in registration order, so one comparison with plain literals
        // checks both which decoders are there and where they stand.
        [[nodiscard]] std::vector<std::string> NamesOf(const Array<std::unique_ptr<IImageDecoder>>& decoders)
        {
            std::vector<std::string> names;

            for (const auto& decoder : decoders)
            {
                names.push_back(Unicode::ToUTF8(decoder->name()));
            }

            return names;
        }

        [[nodiscard]] std::vector<std::string> NamesOf(const Array<std::unique_ptr<IImageEncoder>>& encoders)
        {
            std::vector<std::string> names;

            for (const auto& encoder : encoders)
            {
                names.push_back(Unicode::ToUTF8(encoder->name()));
            }

            return names;
        }

        // A new registry is empty until init() fills it. Each test takes its own, so adding and
        // removing in one test can't change another.
        [[nodiscard]] std::unique_ptr<CImageDecoder> Decoders()
        {
            auto decoders = std::make_unique<CImageDecoder>();
            decoders->init();
            return decoders;
        }

        // Encoded once, during static initialisation. Its 2 by 2 size tells a real PNG decode from
        // the spy's 1 by 1 image.
        const Bytes PNGFile = ToBytes(PNGEncoder{}.encode(Image(2, 2, Color{ 9, 8, 7, 255 })));
    }

    TEST(ImageDecoderRegistry, RegistersTheNineDecodersInOrder)
    {
        CImageDecoder decoders;
        EXPECT_TRUE(decoders.enumDecoders().empty());

        decoders.init();
        EXPECT_EQ(NamesOf(decoders.enumDecoders()),
                  (std::vector<std::string>{ "BMP", "PNG", "JPEG", "WebP", "TGA", "TIFF", "SVG", "GIF", "PPM" }));

        const ImageFormat formats[] = { ImageFormat::BMP, ImageFormat::PNG, ImageFormat::JPEG, ImageFormat::WebP, ImageFormat::TGA,
                                        ImageFormat::TIFF, ImageFormat::SVG, ImageFormat::GIF, ImageFormat::PPM };
        // The formats run parallel to the names above, so index i must mean the same decoder in
        // both lists.
        for (size_t i = 0; i < 9; ++i)
        {
            EXPECT_EQ(decoders.enumDecoders()[i]->imageFormat(), formats[i]);
        }

        // Index 2 is JPEG and index 8 is PPM, by the order checked above. Both claim several
        // extensions, and the order within the list is compared too.
        EXPECT_EQ(decoders.enumDecoders()[2]->possibleExtensions(), (Array<String>{ U"jpg", U"jpeg" }));
        EXPECT_EQ(decoders.enumDecoders()[8]->possibleExtensions(), (Array<String>{ U"ppm", U"pgm", U"pbm", U"pnm" }));
    }

    // Two fewer than the decoders: TIFF and SVG can be read but have no encoder. GIF and PPM
    // follow TGA directly for that reason.
    TEST(ImageEncoderRegistry, RegistersTheSevenEncodersInOrder)
    {
        CImageEncoder encoders;
        encoders.init();
        EXPECT_EQ(NamesOf(encoders.enumEncoders()), (std::vector<std::string>{ "BMP", "PNG", "JPEG", "WebP", "TGA", "GIF", "PPM" }));
    }

    TEST(ImageDecoderRegistry, ChoosesByFormatThenHeaderThenExtension)
    {
        const auto owner = Decoders();
        const CImageDecoder& decoders = *owner;
        const Bytes ppm = ToBytes("P3\n1 1\n255\n255 0 0\n");

        struct Case
        {
            const char* name;
            // A reference, so the byte buffers must outlive the table; PNGFile and the locals
            // above it do.
            const Bytes& bytes;
            const char32* hint;
            ImageFormat format;
            bool decoded;
        };

        // 3 + 4 + 4 + 1 = 12 bytes. Too short for detection, so not even the .ppm name helps, yet
        // an explicit format still reaches the PPM decoder, which is expected to return an image
        // although two of the three samples are absent.
        const Bytes twelveBytes = ToBytes("P3\n1 1\n255\n1");
        // The two 12-byte cases mean something only at this exact length, so an edit to the text
        // stops the test here.
        ASSERT_EQ(twelveBytes.size(), 12u);

        // Each row isolates one step of the choice. The ppm text has no header match, so only a
        // format or an extension can find its decoder; DDS and JPEG2000 have no registered
        // decoder, so the choice goes on as if no format had been given.
        const Case cases[] = {
            { "PNG by header", PNGFile, U"", ImageFormat::Unspecified, true },
            { "PNG by header, whatever the name", PNGFile, U"a.ppm", ImageFormat::Unspecified, true },
            { "PPM without a hint", ppm, U"", ImageFormat::Unspecified, false },
            { "PPM by extension", ppm, U"folder/a.ppm", ImageFormat::Unspecified, true },
            { "PPM by upper-case extension", ppm, U"A.PPM", ImageFormat::Unspecified, true },
            { "PPM by format", ppm, U"", ImageFormat::PPM, true },
            { "12 bytes are never detected", twelveBytes, U"a.ppm", ImageFormat::Unspecified, false },
            { "12 bytes with a format", twelveBytes, U"", ImageFormat::PPM, true },
            { "DDS falls back to detection", PNGFile, U"", ImageFormat::DDS, true },
            { "JPEG2000 falls back to the extension", ppm, U"x.pnm", ImageFormat::JPEG2000, true },
            { "an unknown extension", ppm, U"a.txt", ImageFormat::Unspecified, false },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name);
            // A new reader for each case, so that no case starts at the position where an earlier
            // decode stopped.
            auto reader = ReaderOf(c.bytes);
            EXPECT_EQ(not decoders.decode(reader, c.hint, c.format).isEmpty(), c.decoded);
        }

        // An explicit format wins over the content: a PNG read as JPEG goes to the JPEG decoder.
        auto reader = ReaderOf(PNGFile);
        // Neither the matching header nor the .png name gives a second chance once the JPEG
        // decoder has been picked and has failed.
        EXPECT_TRUE(decoders.decode(reader, U"a.png", ImageFormat::JPEG).isEmpty());
    }

    TEST(ImageDecoderRegistry, ExplicitFormatReachesTheFirstDecoderOfThatFormat)
    {
        const auto owner = Decoders();
        CImageDecoder& decoders = *owner;
        int calls = 0;
        // The built-in JPEG decoder stands earlier in the list and would be picked first, so it
        // has to go before the spy can be reached by that format.
        decoders.remove(U"JPEG");
        ASSERT_TRUE(decoders.add(std::make_unique<SpyDecoder>(U"Spy", ImageFormat::JPEG, &calls)));

        auto reader = ReaderOf(PNGFile);
        // The content and the name both say PNG; the spy's pixel proves that the format alone
        // decided.
        EXPECT_EQ(PixelsOf(decoders.decode(reader, U"a.png", ImageFormat::JPEG)), (std::vector<Color>{ { 1, 2, 3, 4 } }));
        EXPECT_EQ(calls, 1);

        // Without a format the PNG header wins and the spy is not asked.
        auto again = ReaderOf(PNGFile);
        EXPECT_EQ(decoders.decode(again, U"a.png", ImageFormat::Unspecified).size(), (Point{ 2, 2 }));
        // Still 1 from the first decode, so the second one went past the spy.
        EXPECT_EQ(calls, 1);
    }

    TEST(ImageDecoderRegistry, AddAndRemove)
    {
        const auto owner = Decoders();
        CImageDecoder& decoders = *owner;

        // Declared with the interface type on purpose. From a unique_ptr to SpyDecoder the call
        // would build a temporary that takes the object, and the pointer here would be null even
        // after a refusal.
        std::unique_ptr<IImageDecoder> duplicate = std::make_unique<SpyDecoder>(U"PNG", ImageFormat::PNG, nullptr);
        EXPECT_FALSE(decoders.add(std::move(duplicate)));
        // std::move only casts, so add() must leave its argument alone until it has accepted the
        // name.
        EXPECT_NE(duplicate, nullptr) << "a refused decoder stays with the caller";
        EXPECT_EQ(decoders.enumDecoders().size(), 9u);

        decoders.remove(U"png");
        EXPECT_EQ(decoders.enumDecoders().size(), 9u) << "names are compared exactly";

        decoders.remove(U"PNG");
        EXPECT_EQ(NamesOf(decoders.enumDecoders()), (std::vector<std::string>{ "BMP", "JPEG", "WebP", "TGA", "TIFF", "SVG", "GIF", "PPM" }));

        // The same object is accepted now: its name was the only obstacle, and remove() has freed
        // it.
        EXPECT_TRUE(decoders.add(std::move(duplicate)));
        // The new PNG goes to the end and does not return to the second place that the built-in
        // one had.
        EXPECT_EQ(NamesOf(decoders.enumDecoders()).back(), "PNG");

        // The new decoder is asked last, after every built-in header test.
        const Bytes spy = ToBytes("SP and then some more bytes");
        auto reader = ReaderOf(spy);
        // With no hint and no format only the header "SP" can match, and 1 by 1 is the size that
        // the spy decodes to.
        EXPECT_EQ(decoders.decode(reader, U"", ImageFormat::Unspecified).size(), (Point{ 1, 1 }));

        // Removing an unknown name changes nothing: the eight remaining built-in decoders and the
        // spy still make nine.
        decoders.remove(U"nothing by this name");
        EXPECT_EQ(decoders.enumDecoders().size(), 9u);
        EXPECT_FALSE(decoders.add(nullptr));
    }

    TEST(ImageDecoderRegistry, RequiresAnOpenReaderWithLookahead)
    {
        const auto owner = Decoders();
        const CImageDecoder& decoders = *owner;
        // A view of no bytes at all. Each of the three entry points must answer with its own empty
        // value, although the .png name would match a decoder.
        MemoryViewReader closed{ nullptr, 0 };
        EXPECT_TRUE(decoders.decode(closed, U"a.png", ImageFormat::Unspecified).isEmpty());
        EXPECT_FALSE(decoders.getImageInfo(closed, U"a.png", ImageFormat::Unspecified));
        EXPECT_EQ(decoders.decodeGray16(closed, U"a.png", ImageFormat::Unspecified).width(), 0u);
    }

    TEST(ImageDecoderRegistry, InfoAndGray16GoThroughTheSameChoice)
    {
        const auto owner = Decoders();
        const CImageDecoder& decoders = *owner;

        auto reader = ReaderOf(PNGFile);
        const auto info = decoders.getImageInfo(reader, U"", ImageFormat::Unspecified);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->size, (Point{ 2, 2 }));
        EXPECT_EQ(info->imageFormat, ImageFormat::PNG);

        // TGA has no signature at its start, so the .tga hint is what leads to the decoder.
        const Bytes tga = ToBytes(TGAEncoder{}.encode(Image(3, 1)));
        auto tgaReader = ReaderOf(tga);
        EXPECT_EQ(decoders.getImageInfo(tgaReader, U"x.tga", ImageFormat::Unspecified)->imageFormat, ImageFormat::TGA);

        auto grayReader = ReaderOf(PNGFile);
        // The PNG was encoded from a colour image, and the expected answer is an empty grid, not a
        // converted one.
        EXPECT_EQ(decoders.decodeGray16(grayReader, U"", ImageFormat::Unspecified).width(), 0u);
    }

    TEST(ImageEncoderRegistry, FindsEncodersByExactName)
    {
        CImageEncoder encoders;
        encoders.init();

        struct Case
        {
            const char32* extension;
            const char32* name;
        };

        // The lookup is exact in case, so "JPG" finds nothing while "jpg" does. "tif" and "svg"
        // belong to formats that can only be read, and "pgm" leads to the encoder named PPM.
        const Case cases[] = {
            { U"png", U"PNG" }, { U"jpg", U"JPEG" }, { U"jpeg", U"JPEG" }, { U"bmp", U"BMP" }, { U"webp", U"WebP" },
            { U"tga", U"TGA" }, { U"gif", U"GIF" },  { U"pgm", U"PPM" },   { U"JPG", U"" },     { U"tif", U"" },
            { U"svg", U"" },    { U"", U"" },
        };

        for (const auto& c : cases)
        {
            EXPECT_EQ(encoders.getEncoderNameFromExtension(c.extension), String{ c.name }) << Unicode::ToUTF8(c.extension);
        }

        const Image red(1, 1, Color{ 255, 0, 0, 255 });
        EXPECT_EQ(ToBytes(encoders.encode(red, U"PPM")), ToBytes("P3\n1 1\n255\n255 0 0\n"));
        // Encoder names are exact too: "ppm" is an extension, not a name, and gives no bytes.
        EXPECT_TRUE(encoders.encode(red, U"ppm").empty());

        MemoryWriter writer;
        EXPECT_TRUE(encoders.encode(red, U"PPM", writer));
        EXPECT_FALSE(encoders.encode(red, U"TIFF", writer));

        const ScratchFolder folder;
        EXPECT_FALSE(encoders.save(red, U"SVG", folder.path("a.svg")));
        // A name without an encoder must be refused before anything is created on disk, so the
        // folder stays empty.
        EXPECT_EQ(folder.entryCount(), 0u);
    }

    TEST(ImageEncoderRegistry, AddAndRemove)
    {
        CImageEncoder encoders;
        encoders.init();

        // Held by the interface type, as in the decoder test, so that a refused add() leaves the
        // pointer filled.
        std::unique_ptr<IImageEncoder> duplicate = std::make_unique<SpyEncoder>(U"GIF");
        EXPECT_FALSE(encoders.add(std::move(duplicate)));
        EXPECT_NE(duplicate, nullptr);

        encoders.remove(U"GIF");
        EXPECT_TRUE(encoders.add(std::move(duplicate)));
        EXPECT_EQ(NamesOf(encoders.enumEncoders()), (std::vector<std::string>{ "BMP", "PNG", "JPEG", "WebP", "TGA", "PPM", "GIF" }));
        // The bytes come from the spy, so encoding by name reaches the replacement and not the
        // removed GIF encoder.
        EXPECT_EQ(ToBytes(encoders.encode(Image(1, 1), U"GIF")), ToBytes("spy"));

        // The first encoder that lists an extension wins.
        EXPECT_TRUE(encoders.add(std::make_unique<SpyEncoder>(U"Other")));
        // Both spies list "spy"; the one named GIF was added before Other.
        EXPECT_EQ(encoders.getEncoderNameFromExtension(U"spy"), U"GIF");
    }

    TEST(ImageFile, ToEncoderName)
    {
        // DDS and JPEG2000 have names although no encoder is registered for them, so a name is no
        // promise that saving works. The values 12 and 255 match no named format here and must
        // give an empty name.
        const std::pair<ImageFormat, const char32*> cases[] = {
            { ImageFormat::Unspecified, U"" }, { ImageFormat::DDS, U"DDS" },   { ImageFormat::PNG, U"PNG" },
            { ImageFormat::JPEG, U"JPEG" },    { ImageFormat::JPEG2000, U"JPEG2000" }, { ImageFormat::BMP, U"BMP" },
            { ImageFormat::WebP, U"WebP" },    { ImageFormat::GIF, U"GIF" },   { ImageFormat::TIFF, U"TIFF" },
            { ImageFormat::TGA, U"TGA" },      { ImageFormat::PPM, U"PPM" },   { ImageFormat::SVG, U"SVG" },
            { static_cast<ImageFormat>(12), U"" }, { static_cast<ImageFormat>(255), U"" },
        };

        for (const auto& [format, name] : cases)
        {
            EXPECT_EQ(ToEncoderName(format), String{ name }) << static_cast<int>(format);
        }
    }

    TEST(ImageFile, SaveChoosesTheEncoderByFormatOrExtension)
    {
        const ScratchFolder folder;
        const Image image = TestPattern(3, 3);
        const Bytes pngSignature{ 0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A };

        // The registry's own lookup is exact in case, so saving has to bring the extension to
        // lower case before it asks.
        EXPECT_TRUE(SaveImageFile(image, ImageFormat::Unspecified, folder.path("a.PNG")));
        const Bytes png = folder.read("a.PNG");
        // Stops the test on a short file, because begin() + 8 below would run past its end.
        ASSERT_GE(png.size(), 8u);
        EXPECT_EQ(Bytes(png.begin(), png.begin() + 8), pngSignature);

        EXPECT_TRUE(SaveImageFile(image, ImageFormat::Unspecified, folder.path("b.jpeg")));
        // A JPEG stream starts with a marker, whose first byte is 0xFF.
        EXPECT_EQ(folder.read("b.jpeg")[0], 0xFF);

        // An explicit format wins over the name.
        EXPECT_TRUE(SaveImageFile(image, ImageFormat::PNG, folder.path("c.bmp")));
        const Bytes named = folder.read("c.bmp");
        ASSERT_GE(named.size(), 8u);
        EXPECT_EQ(Bytes(named.begin(), named.begin() + 8), pngSignature);

        // Counting the entries also catches a leftover under another name, which exists() on the
        // target would miss.
        const size_t before = folder.entryCount();

        struct Refused
        {
            ImageFormat format;
            const char* name;
        };

        // In order: an extension without an encoder, no extension at all, an explicit format that
        // wins over a usable .png name, and a format that has a name but no encoder.
        const Refused refused[] = {
            { ImageFormat::Unspecified, "a.tif" },
            { ImageFormat::Unspecified, "noextension" },
            { ImageFormat::SVG, "d.png" },
            { ImageFormat::DDS, "e.dds" },
        };

        for (const auto& r : refused)
        {
            SCOPED_TRACE(r.name);
            EXPECT_FALSE(SaveImageFile(image, r.format, folder.path(r.name)));
            EXPECT_FALSE(folder.exists(r.name));
        }

        // An empty image is refused even though the PNG encoder exists, and again no file may
        // appear.
        EXPECT_FALSE(SaveImageFile(Image{}, ImageFormat::PNG, folder.path("empty.png")));
        EXPECT_FALSE(folder.exists("empty.png"));
        EXPECT_EQ(folder.entryCount(), before);
    }

    TEST(ImageFile, FailedSaveKeepsTheOldFile)
    {
        const ScratchFolder folder;
        folder.write("keep.png", ToBytes("old content"));

        // An encoder that fails half-way: the PPM encoder with an invalid variant.
        EXPECT_FALSE(PPMEncoder{}.save(Image(1, 1), folder.path("keep.png"), static_cast<PPMType>(9)));
        EXPECT_EQ(folder.read("keep.png"), ToBytes("old content"));
        EXPECT_EQ(folder.entryCount(), 1u) << "no temporary file is left behind";

        EXPECT_TRUE(SaveImageFile(Image(1, 1), ImageFormat::PNG, folder.path("keep.png")));
        // The second byte of the PNG signature is 'P', while the old text had 'l' there, so the
        // content was really replaced.
        EXPECT_EQ(folder.read("keep.png")[1], 'P');
        EXPECT_EQ(folder.entryCount(), 1u);
    }

    TEST(ImageFile, SaveFollowsLinksAndCreatesFolders)
    {
        const ScratchFolder folder;
        folder.write("real.bmp", ToBytes("old"));
        std::filesystem::create_symlink(folder.native("real.bmp"), folder.native("link.bmp"));

        ASSERT_TRUE(SaveImageFile(Image(2, 2), ImageFormat::Unspecified, folder.path("link.bmp")));
        // The new picture must go to the link's target. Replacing the path itself would turn the
        // link into a plain file and leave real.bmp old.
        EXPECT_TRUE(std::filesystem::is_symlink(folder.native("link.bmp")));
        // 14 + 40 bytes of headers, then two rows of 2 * 3 = 6 bytes, each padded to 8: 54 + 16 =
        // 70.
        EXPECT_EQ(folder.read("real.bmp").size(), 70u);

        ASSERT_TRUE(SaveImageFile(Image(1, 1), ImageFormat::Unspecified, folder.path("new/inner/a.tga")));
        // An 18-byte header and one pixel of 4 bytes, with no footer.
        EXPECT_EQ(folder.read("new/inner/a.tga").size(), 22u);
        // Exactly one entry: the picture, with no temporary file beside it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator{ folder.native("new/inner") }, {}), 1);
    }

    TEST(ImageFile, DecodeUsesThePathAsTheHint)
    {
        const ScratchFolder folder;
        folder.write("a.ppm", ToBytes("P3\n1 1\n255\n255 0 0\n"));
        folder.write("short.ppm", ToBytes("P3\n1 1\n255\n1"));
        folder.write("a.data", ToBytes("P3\n1 1\n255\n255 0 0\n"));

        EXPECT_EQ(PixelsOf(DecodeImageFile(folder.path("a.ppm"))), (std::vector<Color>{ { 255, 0, 0, 255 } }));
        // The 12-byte file is too short for detection, so its .ppm name does not help.
        EXPECT_TRUE(DecodeImageFile(folder.path("short.ppm")).isEmpty());
        EXPECT_TRUE(DecodeImageFile(folder.path("a.data")).isEmpty());
        // The same file that failed without a format: .data names no decoder, and the explicit
        // format makes up for it.
        EXPECT_FALSE(DecodeImageFile(folder.path("a.data"), ImageFormat::PPM).isEmpty());
        EXPECT_TRUE(DecodeImageFile(folder.path("missing.png")).isEmpty());
        EXPECT_TRUE(DecodeImageFile(U"").isEmpty());
    }

    TEST(ImageFile, EngineComponentsReplaceTheStandalonePair)
    {
        CImageDecoder decoders;
        CImageEncoder encoders;
        decoders.init();
        encoders.init();

        int calls = 0;
        decoders.remove(U"PPM");
        ASSERT_TRUE(decoders.add(std::make_unique<SpyDecoder>(U"Spy", ImageFormat::PPM, &calls)));
        // With PNG gone here, the failing save below proves that the installed encoders are asked
        // and not the standalone ones, which do have PNG.
        encoders.remove(U"PNG");

        const ScratchFolder folder;
        folder.write("a.ppm", ToBytes("P3\n1 1\n255\n255 0 0\n"));

        // Plain pointers to two locals, so they must be taken back before this test returns. Only
        // EXPECT checks stand in between, because a failing ASSERT would leave early and skip the
        // reset.
        detail::SetImageCodecComponents(&decoders, &encoders);
        // No such file was written, so the result is empty and the spy is not asked; the count of
        // 1 below comes from the next decode alone.
        EXPECT_EQ(PixelsOf(DecodeImageFile(folder.path("a.spy"))), std::vector<Color>{});
        EXPECT_EQ(PixelsOf(DecodeImageFile(folder.path("a.ppm"), ImageFormat::PPM)), (std::vector<Color>{ { 1, 2, 3, 4 } }));
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(SaveImageFile(Image(1, 1), ImageFormat::PNG, folder.path("b.png")));
        detail::SetImageCodecComponents(nullptr, nullptr);

        // Back on the standalone pair, which has every built-in codec.
        EXPECT_EQ(PixelsOf(DecodeImageFile(folder.path("a.ppm"))), (std::vector<Color>{ { 255, 0, 0, 255 } }));
        EXPECT_TRUE(SaveImageFile(Image(1, 1), ImageFormat::PNG, folder.path("b.png")));
    }
}

namespace qrv::test
{
    TEST(ImageFile, EmbeddedResourcesDecodeByTheirPath)
    {
        // Two pixels, red then blue, so the order of the pixels is checked as well.
        EXPECT_EQ(PixelsOf(DecodeImageFile(U"/Pictures/pair.ppm")), (std::vector<Color>{ { 255, 0, 0, 255 }, { 0, 0, 255, 255 } }));
        EXPECT_EQ(PixelsOf(Image(U"/pictures/DOT.svg")), std::vector<Color>(16, Color{ 0, 255, 0, 255 }));
        EXPECT_TRUE(DecodeImageFile(U"/Pictures/missing.png").isEmpty());
    }
}
