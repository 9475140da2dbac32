/*
 * Writes an image as an 8-bit RGBA PNG through libpng. save() and both encode() overloads end in
 * EncodePNG(), which refuses a closed writer, opens a session on it and lets WriteRows() send the
 * header, the rows and the end in that order. A libpng error jumps back into WriteRows(), which
 * returns false so that EncodePNG() can log the message while the session still exists.
 */
#include "image/codec/PNGEncoder.hpp"

#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "image/Image.hpp"
#include "image/codec/detail/CodecUtility.hpp"
#include "image/codec/detail/PNGCommon.hpp"

namespace qrv
{
    namespace
    {
        // Every row filter (none, sub, up, average, Paeth); libpng picks the best per row.
        constexpr int AllFilters = PNG_ALL_FILTERS;

        // Owns the libpng structures of one encode and frees them however the call ends.
        class PNGWriteSession
        {
        public:
            // The writer is borrowed through libpng's I/O pointer and must outlive the session.
            explicit PNGWriteSession(IWriter& writer)
            {
                m_png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &m_error, codec::png::OnError, codec::png::OnWarning);

                if (m_png)
                {
                    // May fail and leave m_info null; isValid() then stops the encode, and the
                    // destructor frees what was made.
                    m_info = png_create_info_struct(m_png);
                    png_set_write_fn(m_png, &writer, Write, Flush);
                }
            }

            // Two owners would free the same structures twice.
            PNGWriteSession(const PNGWriteSession&) = delete;

            PNGWriteSession& operator=(const PNGWriteSession&) = delete;

            ~PNGWriteSession()
            {
                if (m_png)
                {
                    png_destroy_write_struct(&m_png, (m_info ? &m_info : nullptr));
                }
            }

            [[nodiscard]] bool isValid() const noexcept { return (m_png && m_info); }

            [[nodiscard]] png_structp png() const noexcept { return m_png; }

            [[nodiscard]] png_infop info() const noexcept { return m_info; }

            [[nodiscard]] const char* errorMessage() const noexcept { return m_error.message; }

        private:
            png_structp m_png = nullptr;

            png_infop m_info = nullptr;

            // libpng holds this member's address, so it has to live as long as m_png.
            codec::png::ErrorRecord m_error;

            static void Write(png_structp png, const png_bytep data, const size_t length)
            {
                // The cast must match the pointer type given to png_set_write_fn().
                static_cast<IWriter*>(png_get_io_ptr(png))->write(data, static_cast<int64>(length));
            }

            // libpng's default flush treats the I/O pointer as a FILE*, so one must be given.
            static void Flush(png_structp) {}
        };

        // Holds only trivially destructible locals: a longjmp from libpng skips no destructor.
        [[nodiscard]] bool WriteRows(const PNGWriteSession& session, const Image& image, const int filters)
        {
            png_structp png = session.png();
            png_infop info = session.info();

            // Errors from the calls below return here with a non-zero value. One case is an image
            // with a zero side, which png_set_IHDR() rejects.
            if (setjmp(png_jmpbuf(png)))
            {
                return false;
            }

            png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
                         PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            // Has to come before the first row, since the choice of filters decides what libpng
            // sets up for row filtering.
            png_set_filter(png, 0, filters);
            png_write_info(png, info);

            // One pass from top to bottom is enough because the header declares no interlacing;
            // each row is read as width times 4 bytes.
            for (int32 y = 0; y < image.height(); ++y)
            {
                png_write_row(png, reinterpret_cast<png_const_bytep>(image[y]));
            }

            // Flushes the remaining compressed data and writes the closing chunk; without it the
            // file would be cut short.
            png_write_end(png, info);
            return true;
        }

        bool EncodePNG(const Image& image, IWriter& writer, const int filters)
        {
            if (not writer.isOpen())
            {
                return false;
            }

            PNGWriteSession session{ writer };

            if (not session.isValid())
            {
                return false;
            }

            // A failure can come after some bytes have gone out, and nothing here takes them back
            // from the writer.
            if (not WriteRows(session, image, filters))
            {
                codec::LogFail(Fmt(U"❌ PNGEncoder::encode(): {}", Unicode::FromUTF8(session.errorMessage())));
                return false;
            }

            return true;
        }
    }

    StringView PNGEncoder::name() const
    {
        return U"PNG";
    }

    ImageFormat PNGEncoder::imageFormat() const noexcept
    {
        return ImageFormat::PNG;
    }

    const Array<String>& PNGEncoder::possibleExtensions() const
    {
        static const Array<String> extensions{ U"png" };
        return extensions;
    }

    bool PNGEncoder::save(const Image& image, const FilePathView path) const
    {
        // The lambda only refers to image, so it must not be run after this call returns.
        return codec::EncodeToFile(path, [&](IWriter& writer) { return EncodePNG(image, writer, AllFilters); });
    }

    ByteArray PNGEncoder::encode(const Image& image) const
    {
        return codec::EncodeToMemory([&](IWriter& writer) { return EncodePNG(image, writer, AllFilters); });
    }

    bool PNGEncoder::encode(const Image& image, IWriter& writer) const
    {
        // Writes straight to the caller's writer, without closing or rewinding it.
        return EncodePNG(image, writer, AllFilters);
    }
}
