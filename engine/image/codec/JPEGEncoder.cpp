/*
 * Compresses images to JPEG through TurboJPEG. The overloads without a quality forward to those
 * with one, using DefaultQuality, and saving goes through the writer overload. Both remaining
 * paths call Compress() to fill a temporary buffer, then copy the used part into a byte array or
 * write it out. A size of 0 is the failure signal between them.
 */
#include "image/codec/JPEGEncoder.hpp"

#include <algorithm>
#include <new>

#include <turbojpeg.h>

#include "image/Image.hpp"
#include "image/codec/detail/CodecUtility.hpp"

namespace qrv
{
    namespace
    {
        // Compresses into the buffer (sized by tjBufSize, never reallocated by the library); the
        // compressed byte count, 0 on failure.
        [[nodiscard]] size_t Compress(const Image& image, const int32 quality, Array<uint8>& buffer)
        {
            if (image.isEmpty())
            {
                return 0;
            }

            tjhandle handle = tjInitCompress();

            if (not handle)
            {
                return 0;
            }

            unsigned long compressedSize = 0;

            // Catching the failed allocation here lets control reach tjDestroy, so the handle is
            // released.
            try
            {
                // The bound holds for the given subsampling, so this constant and the one passed
                // to tjCompress2 must stay the same.
                buffer.resize(tjBufSize(image.width(), image.height(), TJSAMP_420));

                unsigned char* destination = buffer.data();
                // On entry this tells the library the buffer's capacity; on success it is
                // overwritten with the compressed size.
                compressedSize = buffer.size();

                // The fourth byte of each pixel is ignored, so alpha is lost. Quality is limited
                // to the accepted range: 150 becomes 100 and -5 becomes 0.
                if (tjCompress2(handle, image.dataAsUint8(), image.width(), static_cast<int>(image.stride()), image.height(),
                                TJPF_RGBX, &destination, &compressedSize, TJSAMP_420, std::clamp(quality, 0, 100),
                                TJFLAG_NOREALLOC) != 0)
                {
                    compressedSize = 0;
                }
            }
            catch (const std::bad_alloc&)
            {
                compressedSize = 0;
            }

            tjDestroy(handle);
            return std::min<size_t>(compressedSize, buffer.size());
        }
    }

    StringView JPEGEncoder::name() const
    {
        return U"JPEG";
    }

    ImageFormat JPEGEncoder::imageFormat() const noexcept
    {
        return ImageFormat::JPEG;
    }

    const Array<String>& JPEGEncoder::possibleExtensions() const
    {
        static const Array<String> extensions{ U"jpg", U"jpeg" };
        return extensions;
    }

    bool JPEGEncoder::save(const Image& image, const FilePathView path) const
    {
        return save(image, path, DefaultQuality);
    }

    ByteArray JPEGEncoder::encode(const Image& image) const
    {
        return encode(image, DefaultQuality);
    }

    bool JPEGEncoder::encode(const Image& image, IWriter& writer) const
    {
        return encode(image, writer, DefaultQuality);
    }

    bool JPEGEncoder::save(const Image& image, const FilePathView path, const int32 quality) const
    {
        return codec::EncodeToFile(path, [&](IWriter& writer) { return encode(image, writer, quality); });
    }

    ByteArray JPEGEncoder::encode(const Image& image, const int32 quality) const
    {
        Array<uint8> buffer;
        const size_t size = Compress(image, quality, buffer);

        ByteArray result;
        // The buffer has worst-case length, so only the used bytes are copied. After a failure the
        // size is 0 and the result stays empty.
        result.resize(size);
        std::copy_n(buffer.data(), size, result.data());
        return result;
    }

    bool JPEGEncoder::encode(const Image& image, IWriter& writer, const int32 quality) const
    {
        // Tested before compressing, so a closed writer costs no work.
        if (not writer.isOpen())
        {
            return false;
        }

        Array<uint8> buffer;
        const size_t size = Compress(image, quality, buffer);

        if (size == 0)
        {
            return false;
        }

        // A short write counts as failure, though part of the data may already have reached the
        // writer.
        return (writer.write(buffer.data(), static_cast<int64>(size)) == static_cast<int64>(size));
    }
}
