/*
 * Reads PNG streams through libpng and gives back an RGBA image, a grid of 16-bit grey samples, or
 * just the size and pixel format. Each reading method builds a session on the caller's reader,
 * gives up if it is not valid, and passes it to a helper that sets the error jump and drives
 * libpng. The helpers report a result, while the method owns the session, the output and the row
 * table, and logs libpng's message. A session reads its stream once, from the reader's current
 * position. The order inside a helper is fixed: header, transformations, info update, allocation,
 * rows.
 */
#include "image/codec/PNGDecoder.hpp"

#include <algorithm>
#include <iterator>

#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "image/Image.hpp"
#include "image/codec/detail/CodecUtility.hpp"
#include "image/codec/detail/PNGCommon.hpp"

namespace qrv
{
    namespace
    {
        // Owns one call's libpng structures; destroyed on every path, the error path included.
        class PNGReadSession
        {
        public:
            // Keeps the reader's address as libpng's I/O pointer, so the reader must outlive the
            // session.
            explicit PNGReadSession(IReader& reader)
            {
                // libpng keeps the address of m_error for its callbacks; the member is already
                // initialised when this body runs.
                m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &m_error, codec::png::OnError, codec::png::OnWarning);

                if (m_png)
                {
                    // A failure here leaves m_info null while m_png is set; isValid() reports it
                    // and the destructor still frees m_png.
                    m_info = png_create_info_struct(m_png);
                    png_set_read_fn(m_png, &reader, Read);
                }
            }

            // A copy would free the same structures twice, and libpng would still point at the
            // first object's m_error.
            PNGReadSession(const PNGReadSession&) = delete;

            PNGReadSession& operator=(const PNGReadSession&) = delete;

            ~PNGReadSession()
            {
                if (m_png)
                {
                    png_destroy_read_struct(&m_png, (m_info ? &m_info : nullptr), nullptr);
                }
            }

            // Must hold before png() or info() is used: the jump buffer that setjmp() fills
            // belongs to the read structure.
            [[nodiscard]] bool isValid() const noexcept { return (m_png && m_info); }

            [[nodiscard]] png_structp png() const noexcept { return m_png; }

            [[nodiscard]] png_infop info() const noexcept { return m_info; }

            [[nodiscard]] const char* errorMessage() const noexcept { return m_error.message; }

        private:
            png_structp m_png = nullptr;

            png_infop m_info = nullptr;

            codec::png::ErrorRecord m_error;

            // A source that ends early is a damaged stream, not a reason to hand libpng stale bytes.
            static void Read(png_structp png, const png_bytep data, const size_t length)
            {
                // The I/O pointer comes back untyped, so this cast must name the type that the
                // constructor passed in.
                auto* reader = static_cast<IReader*>(png_get_io_ptr(png));

                if (reader->read(data, static_cast<int64>(length)) != static_cast<int64>(length))
                {
                    // png_error() does not return: control goes to the setjmp() of the helper that
                    // is running.
                    png_error(png, "Read error: the source ends early");
                }
            }
        };

        struct Header
        {
            png_uint_32 width = 0;

            png_uint_32 height = 0;

            int bitDepth = 0;

            int colorType = 0;
        };

        // Both sides come from the file, so this has to run before they size an allocation. A side
        // equal to Image::MaxSide still passes.
        [[nodiscard]] bool IsTooLarge(const Header& header) noexcept
        {
            return ((Image::MaxSide < header.width) || (Image::MaxSide < header.height));
        }

        void LogTooLarge(const Header& header)
        {
            // The formatted text is a temporary that is gone when the statement ends, so no later
            // libpng jump can pass over its destructor.
            codec::LogFail(Fmt(U"PNGDecoder::decode(): Image size {}x{} is not supported", header.width, header.height));
        }

        void LogError(const PNGReadSession& session, const StringView operation)
        {
            codec::LogFail(Fmt(U"❌ PNGDecoder::{}(): {}", operation, Unicode::FromUTF8(session.errorMessage())));
        }

        // The setjmp() frames below hold only trivially destructible locals; everything with a
        // destructor lives in the caller, so a longjmp from inside libpng skips nothing.

        [[nodiscard]] bool ReadHeader(const PNGReadSession& session, Header& header)
        {
            png_structp png = session.png();
            png_infop info = session.info();

            // setjmp() gives 0 on the first pass. An error in a libpng call below lands here again
            // with a non-zero value, so this branch is their shared failure path.
            if (setjmp(png_jmpbuf(png)))
            {
                return false;
            }

            // Stops at the first image data chunk, so the header is had without decompressing a
            // pixel.
            png_read_info(png, info);
            png_get_IHDR(png, info, &header.width, &header.height, &header.bitDepth, &header.colorType, nullptr, nullptr, nullptr);
            return true;
        }

        enum class ReadResult
        {
            Succeeded,
            // Kept apart from Failed because the helper has already logged the size; decode() adds
            // no second message for it.
            TooLarge,
            Failed,
        };

        // Turns each colour type and depth into 8-bit RGBA by stacking libpng transformations,
        // then lets libpng write straight into the image. After a failure the image may be partly
        // filled, so the caller must drop it.
        [[nodiscard]] ReadResult ReadRGBA(const PNGReadSession& session, Image& image, Array<png_bytep>& rows)
        {
            png_structp png = session.png();
            png_infop info = session.info();

            if (setjmp(png_jmpbuf(png)))
            {
                return ReadResult::Failed;
            }

            Header header;
            png_read_info(png, info);
            png_get_IHDR(png, info, &header.width, &header.height, &header.bitDepth, &header.colorType, nullptr, nullptr, nullptr);

            if (IsTooLarge(header))
            {
                LogTooLarge(header);
                return ReadResult::TooLarge;
            }

            // The tests below use the depth and colour type stored in the file; header is not
            // refreshed until the info update.
            if (header.colorType == PNG_COLOR_TYPE_PALETTE)
            {
                png_set_palette_to_rgb(png);
            }

            // Transparency given for a palette or for one key colour becomes a real alpha channel,
            // which png_set_add_alpha() below then leaves alone.
            if (png_get_valid(png, info, PNG_INFO_tRNS))
            {
                png_set_tRNS_to_alpha(png);
            }

            // Spreads the values over the full range as well as widening them: a 1-bit sample of 1
            // becomes 255, not 1.
            if ((header.colorType == PNG_COLOR_TYPE_GRAY) && (header.bitDepth < 8))
            {
                png_set_expand_gray_1_2_4_to_8(png);
            }

            // Scales to 8 bits instead of cutting off the low byte; 0xFFFF becomes 0xFF.
            if (header.bitDepth == 16)
            {
                png_set_scale_16(png);
            }

            if (header.bitDepth < 8)
            {
                png_set_packing(png);
            }

            if ((header.colorType == PNG_COLOR_TYPE_GRAY) || (header.colorType == PNG_COLOR_TYPE_GRAY_ALPHA))
            {
                png_set_gray_to_rgb(png);
            }

            // Gives opaque alpha to images that have none; without it an RGB row would hold 3
            // bytes a pixel.
            png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);

            // Applies only when the file states a gamma. For a common value of 0.45455 the product
            // with 2.2 is about 1, so the samples hardly change.
            if (double fileGamma = 0.0; png_get_gAMA(png, info, &fileGamma))
            {
                png_set_gamma(png, 2.2, fileGamma);
            }

            // Brings info in line with the transformations, which must all be set by now. Before
            // this call the row size would still describe the file's own layout.
            png_read_update_info(png, info);
            png_get_IHDR(png, info, &header.width, &header.height, &header.bitDepth, &header.colorType, nullptr, nullptr, nullptr);

            // Every input comes out as 8-bit RGBA after the transformations above; anything else would
            // not fit the rows.
            if ((png_get_channels(png, info) != 4) || (header.bitDepth != 8) || (png_get_rowbytes(png, info) != header.width * 4))
            {
                // No libpng error is raised on this path, which is why decode() checks for a
                // message before logging one.
                return ReadResult::Failed;
            }

            image = Image(header.width, header.height);
            rows.resize(header.height);

            for (png_uint_32 y = 0; y < header.height; ++y)
            {
                // The pointers aim into the image's own memory, so it must not be reassigned or
                // resized until the read is over.
                rows[y] = reinterpret_cast<png_bytep>(image[y]);
            }

            // Needs the whole row table at once because an interlaced file fills the same rows
            // over several passes.
            png_read_image(png, rows.data());
            // Reads on to the end of the stream, so an error raised after the last pixel also
            // fails the decode.
            png_read_end(png, nullptr);
            return ReadResult::Succeeded;
        }

        // Follows the same steps as ReadRGBA() but adds no channel or depth conversion. The
        // samples stay in the file's byte order, and decodeGray16() swaps them.
        [[nodiscard]] ReadResult ReadGray16(const PNGReadSession& session, Grid<uint16>& grid, Array<png_bytep>& rows)
        {
            png_structp png = session.png();
            png_infop info = session.info();

            if (setjmp(png_jmpbuf(png)))
            {
                return ReadResult::Failed;
            }

            Header header;
            png_read_info(png, info);
            png_get_IHDR(png, info, &header.width, &header.height, &header.bitDepth, &header.colorType, nullptr, nullptr, nullptr);

            if (IsTooLarge(header))
            {
                LogTooLarge(header);
                return ReadResult::TooLarge;
            }

            // Only grey samples are wanted: a tRNS chunk is not expanded into an alpha channel, so
            // every row holds exactly one sample per pixel.
            if ((header.bitDepth != 16) || (header.colorType != PNG_COLOR_TYPE_GRAY))
            {
                return ReadResult::Failed;
            }

            if (double fileGamma = 0.0; png_get_gAMA(png, info, &fileGamma))
            {
                png_set_gamma(png, 2.2, fileGamma);
            }

            png_read_update_info(png, info);

            // One 2-byte sample per pixel: a row 100 pixels wide must take exactly 200 bytes to
            // fit the grid.
            if ((png_get_channels(png, info) != 1) || (png_get_rowbytes(png, info) != header.width * 2))
            {
                return ReadResult::Failed;
            }

            grid = Grid<uint16>(header.width, header.height);
            rows.resize(header.height);

            for (png_uint_32 y = 0; y < header.height; ++y)
            {
                // The grid is one block without gaps. At width 100, row 3 starts at sample 300,
                // which is byte 600.
                rows[y] = reinterpret_cast<png_bytep>(grid.data() + (static_cast<size_t>(y) * header.width));
            }

            png_read_image(png, rows.data());
            png_read_end(png, nullptr);
            return ReadResult::Succeeded;
        }
    }

    StringView PNGDecoder::name() const
    {
        return U"PNG";
    }

    ImageFormat PNGDecoder::imageFormat() const noexcept
    {
        return ImageFormat::PNG;
    }

    bool PNGDecoder::isHeader(const uint8 (&bytes)[HeaderSize]) const
    {
        static constexpr uint8 Signature[8] = { 0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A };
        // Compares eight bytes, so HeaderSize must not drop below 8.
        return std::equal(std::begin(Signature), std::end(Signature), bytes);
    }

    const Array<String>& PNGDecoder::possibleExtensions() const
    {
        static const Array<String> extensions{ U"png" };
        return extensions;
    }

    // Reads the chunks ahead of the pixels and does not put the reader back. The size is not held
    // against Image::MaxSide, so it may be one that decode() refuses.
    Optional<ImageInfo> PNGDecoder::getImageInfo(IReader& reader, FilePathView) const
    {
        PNGReadSession session{ reader };

        if (not session.isValid())
        {
            return none;
        }

        Header header;

        if (not ReadHeader(session, header))
        {
            LogError(session, U"getImageInfo");
            return none;
        }

        // Describes the stored pixels, not what decode() returns. Palette and RGBA files keep this
        // default.
        ImagePixelFormat pixelFormat = ImagePixelFormat::R8G8B8A8;

        switch (header.colorType)
        {
        case PNG_COLOR_TYPE_GRAY:
            // Depths of 1, 2 and 4 bits count as Gray8.
            pixelFormat = (header.bitDepth == 16) ? ImagePixelFormat::Gray16 : ImagePixelFormat::Gray8;
            break;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            pixelFormat = (header.bitDepth == 16) ? ImagePixelFormat::Gray16A16 : ImagePixelFormat::Gray8A8;
            break;
        case PNG_COLOR_TYPE_RGB:
            pixelFormat = ImagePixelFormat::R8G8B8;
            break;
        default:
            break;
        }

        ImageInfo info;
        info.size = Point{ static_cast<int32>(header.width), static_cast<int32>(header.height) };
        info.imageFormat = ImageFormat::PNG;
        info.pixelFormat = pixelFormat;
        info.isAnimated = false;
        return info;
    }

    Image PNGDecoder::decode(IReader& reader, FilePathView) const
    {
        PNGReadSession session{ reader };

        if (not session.isValid())
        {
            return{};
        }

        Image image;
        Array<png_bytep> rows;

        switch (ReadRGBA(session, image, rows))
        {
        case ReadResult::Succeeded:
            return image;
        case ReadResult::Failed:
            // An empty message means that the helper turned the file down itself, not libpng.
            if (session.errorMessage()[0] != '\0')
            {
                LogError(session, U"decode");
            }
            return{};
        default:
            return{};
        }
    }

    Grid<uint16> PNGDecoder::decodeGray16(IReader& reader, FilePathView) const
    {
        PNGReadSession session{ reader };

        if (not session.isValid())
        {
            return{};
        }

        Grid<uint16> grid;
        Array<png_bytep> rows;

        // A PNG of another kind leaves no message and so gives a quiet empty grid; a libpng error
        // is logged first.
        if (ReadGray16(session, grid, rows) != ReadResult::Succeeded)
        {
            if (session.errorMessage()[0] != '\0')
            {
                LogError(session, U"decodeGray16");
            }

            return{};
        }

        // PNG stores 16-bit samples big-endian.
        for (uint16& sample : grid)
        {
            // Bytes 12 34 are read as 0x3412 on a little-endian host. The shifts give 0x341234,
            // and the cast keeps 0x1234.
            sample = static_cast<uint16>((sample << 8) | (sample >> 8));
        }

        return grid;
    }
}
