#include "image/codec/SVGDecoder.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <utility>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include "base/Unicode.hpp"
#include "image/Image.hpp"
#include "image/codec/detail/CodecUtility.hpp"
#include "image/codec/detail/SVGAnswer.hpp"
#include "platform/delayload/DelayLoad.hpp"
#include "platform/process/HelperProcess.hpp"

namespace qrv
{
    namespace
    {
        class SVGDocument
        {
        public:
            SVGDocument() = default;

            SVGDocument(const SVGDocument&) = delete;

            SVGDocument& operator=(const SVGDocument&) = delete;

            ~SVGDocument()
            {
                if (m_handle)
                {
                    g_object_unref(m_handle);
                }
            }

            [[nodiscard]] bool loadFromData(const std::span<const uint8> data)
            {
                GError* error = nullptr;
                m_handle = rsvg_handle_new_from_data(data.data(), data.size(), &error);

                if (error)
                {
                    g_error_free(error);
                }

                return (m_handle != nullptr);
            }

            // The document's size in pixels: its width and height, or its viewBox when those are
            // relative (percentages, or missing). Zero when neither is known.
            void size(double& width, double& height) const
            {
                width = height = 0.0;

                if (rsvg_handle_get_intrinsic_size_in_pixels(m_handle, &width, &height))
                {
                    return;
                }

                gboolean hasViewBox = FALSE;
                RsvgRectangle viewBox{};
                rsvg_handle_get_intrinsic_dimensions(m_handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);

                if (hasViewBox)
                {
                    width = viewBox.width;
                    height = viewBox.height;
                }
            }

            [[nodiscard]] RsvgHandle* handle() const noexcept { return m_handle; }

        private:
            RsvgHandle* m_handle = nullptr;
        };

        [[nodiscard]] bool ReadSource(IReader& reader, Array<uint8>& data)
        {
            const int64 size = std::max<int64>(reader.size(), 0);
            data.resize(static_cast<size_t>(size));
            return (reader.read(data.data(), size) == size);
        }

        // Whole pixels, rounded up; 0 for a side that is not positive, capped far above any valid size.
        [[nodiscard]] int64 ToPixels(const double length) noexcept
        {
            const double rounded = std::ceil(length);

            if (not (0.0 < rounded))
            {
                return 0;
            }

            return static_cast<int64>(std::min(rounded, 1.0e9));
        }

        [[nodiscard]] Image Render(const SVGDocument& document, const int32 width, const int32 height)
        {
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);

            if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
            {
                cairo_surface_destroy(surface);
                return{};
            }

            cairo_t* cr = cairo_create(surface);
            const RsvgRectangle viewport{ 0.0, 0.0, static_cast<double>(width), static_cast<double>(height) };
            GError* error = nullptr;
            const bool rendered = rsvg_handle_render_document(document.handle(), cr, &viewport, &error);

            if (error)
            {
                g_error_free(error);
            }

            cairo_destroy(cr);
            cairo_surface_flush(surface);

            Image image;

            if (rendered)
            {
                image = Image(static_cast<size_t>(width), static_cast<size_t>(height));

                // Cairo keeps premultiplied 0xAARRGGBB words; the image wants straight R, G, B, A bytes.
                const uint8* data = cairo_image_surface_get_data(surface);
                const int stride = cairo_image_surface_get_stride(surface);

                for (int32 y = 0; y < height; ++y)
                {
                    const uint8* src = data + (static_cast<size_t>(stride) * y);
                    Color* dst = image[y];

                    for (int32 x = 0; x < width; ++x)
                    {
                        uint32 word;
                        std::memcpy(&word, src + (x * 4), 4);
                        const uint32 a = (word >> 24);

                        if (a == 0)
                        {
                            dst[x] = Color{ 0, 0, 0, 0 };
                            continue;
                        }

                        const auto straight = [a](const uint32 c) { return static_cast<uint8>(std::min<uint32>(255, ((c * 255) + (a / 2)) / a)); };
                        dst[x] = Color{ straight((word >> 16) & 0xFF), straight((word >> 8) & 0xFF), straight(word & 0xFF), static_cast<uint8>(a) };
                    }
                }
            }

            cairo_surface_destroy(surface);
            return image;
        }

        // librsvg is not hardened against hostile documents: some make it panic, which aborts the
        // process it runs in. It runs in the program's helper process, which hands back an answer
        // (and, for a decode, the image's pixels after it: SVGAnswer), and never in the program:
        // without a helper (a program that runs with rights of its own, one whose main() is its own,
        // a document larger than the helper takes) an SVG document is not decoded, and the log
        // says why.
        using codec::SVGAnswer;
        using codec::SVGAnswerHeader;
        using codec::SVGOutcome;

        // Long enough for the largest image an SVG may become; a helper stuck longer is ended.
        constexpr std::chrono::seconds RendererTimeLimit{ 60 };

        [[nodiscard]] bool WriteHeader(const int fd, const SVGAnswerHeader& header)
        {
            return platform::WriteAll(fd, &header, sizeof(header));
        }

        // In the helper: the document's size.
        bool MeasureDocument(const std::span<const uint8> data, const int fd)
        {
            SVGDocument document;
            SVGAnswerHeader header{ SVGOutcome::NoDocument };

            if (document.loadFromData(data))
            {
                double width, height;
                document.size(width, height);
                header = SVGAnswerHeader{ SVGOutcome::Done, static_cast<int32>(ToPixels(width)), static_cast<int32>(ToPixels(height)) };
            }

            return WriteHeader(fd, header);
        }

        // In the helper: the document drawn at its own size.
        bool RenderDocument(const std::span<const uint8> data, const int fd)
        {
            SVGDocument document;

            if (not document.loadFromData(data))
            {
                return WriteHeader(fd, SVGAnswerHeader{ SVGOutcome::NoDocument });
            }

            double width, height;
            document.size(width, height);

            const int64 w = ToPixels(width);
            const int64 h = ToPixels(height);

            // An over-large document is refused before a surface of that size is made.
            if ((w == 0) || (h == 0) || (Image::MaxSide < w) || (Image::MaxSide < h))
            {
                return WriteHeader(fd, SVGAnswerHeader{ SVGOutcome::Refused });
            }

            const Image image = Render(document, static_cast<int32>(w), static_cast<int32>(h));
            const SVGAnswerHeader header{ (image ? SVGOutcome::Done : SVGOutcome::Refused), static_cast<int32>(image.width()), static_cast<int32>(image.height()) };
            return (WriteHeader(fd, header) && platform::WriteAll(fd, image.data(), image.size_bytes()));
        }

        MORVANE_HELPER_WORK(MeasureDocument);
        MORVANE_HELPER_WORK(RenderDocument);

        // The helper's answer to `work` on the document; `notRun` says why none came when the
        // helper did not run the work.
        [[nodiscard]] SVGAnswer AskHelper(const platform::HelperWork work, const Array<uint8>& data, const char*& notRun)
        {
            notRun = nullptr;

            // Looked for once, without being opened: the program itself never runs them, so nothing
            // else remembers the answer. A missing one is reported in the program's own log, not in
            // the helper's.
            static const bool librariesFound = []
                {
                    bool found = true;
                    for (const char* library : { "librsvg-2", "libcairo" })
                    {
                        found = (platform::delayload::FindUnavailable(library, platform::delayload::Report::Loudly).empty() && found);
                    }
                    return found;
                }();

            if (not librariesFound)
            {
                return SVGAnswer{ SVGOutcome::NoDocument, Point{ 0, 0 }, Image{} };
            }

            const platform::HelperResult result = platform::RunInHelper(work, data, RendererTimeLimit);

            if (result.outcome == platform::HelperOutcome::NotRun)
            {
                notRun = result.why;
                return{};
            }

            if (not result)
            {
                return{};
            }

            return codec::ReadSVGAnswer(result.output.bytes(), (work == RenderDocument));
        }

        void LogNotRun(const StringView function, const char* why)
        {
            codec::LogFail(String{ U"❌ SVGDecoder::" } + function + U"(): The SVG renderer could not run: " + Unicode::Widen(why));
        }
    }

    StringView SVGDecoder::name() const
    {
        return U"SVG";
    }

    ImageFormat SVGDecoder::imageFormat() const noexcept
    {
        return ImageFormat::SVG;
    }

    bool SVGDecoder::isHeader(const uint8 (&bytes)[HeaderSize]) const
    {
        return ((std::memcmp(bytes, "<svg xmlns", 10) == 0) || (std::memcmp(bytes, "<svg:svg xmlns", 14) == 0)
                || (std::memcmp(bytes, "<?xml version", 13) == 0));
    }

    const Array<String>& SVGDecoder::possibleExtensions() const
    {
        static const Array<String> extensions{ U"svg" };
        return extensions;
    }

    Optional<ImageInfo> SVGDecoder::getImageInfo(IReader& reader, FilePathView) const
    {
        Array<uint8> data;

        if (not ReadSource(reader, data))
        {
            codec::LogFail(U"❌ SVGDecoder::getImageInfo(): Failed to read the source");
            return none;
        }

        const char* notRun = nullptr;
        const SVGAnswer answer = AskHelper(MeasureDocument, data, notRun);

        if (notRun)
        {
            LogNotRun(U"getImageInfo", notRun);
            return none;
        }

        if (answer.outcome == SVGOutcome::NoDocument)
        {
            codec::LogFail(U"❌ SVGDecoder::getImageInfo(): SVGDocument::loadFromData() failed");
            return none;
        }

        if (answer.outcome != SVGOutcome::Done)
        {
            codec::LogFail(U"❌ SVGDecoder::getImageInfo(): The SVG renderer failed on this document");
            return none;
        }

        ImageInfo info;
        info.size = answer.size;
        info.imageFormat = ImageFormat::SVG;
        info.pixelFormat = ImagePixelFormat::R8G8B8A8;
        info.isAnimated = false;
        return info;
    }

    Image SVGDecoder::decode(IReader& reader, FilePathView) const
    {
        Array<uint8> data;

        if (not ReadSource(reader, data))
        {
            codec::LogFail(U"❌ SVGDecoder::decode(): Failed to read the source");
            return{};
        }

        const char* notRun = nullptr;
        SVGAnswer answer = AskHelper(RenderDocument, data, notRun);

        if (notRun)
        {
            LogNotRun(U"decode", notRun);
        }
        else if (answer.outcome == SVGOutcome::NoDocument)
        {
            codec::LogFail(U"❌ SVGDecoder::decode(): SVGDocument::loadFromData() failed");
        }
        else if (answer.outcome == SVGOutcome::RendererFailed)
        {
            codec::LogFail(U"❌ SVGDecoder::decode(): The SVG renderer failed on this document");
        }

        return std::move(answer.image);
    }
}
