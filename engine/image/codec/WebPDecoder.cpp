/*
 * Recognises WebP data, reports its size and decodes it to RGBA through libwebp. The size query
 * peeks at the start of the source and leaves the reader where it was, while decoding loads the
 * whole source into memory first. libwebp decodes into a buffer of its own, which is copied into
 * the Image and then freed.
 */
#include "image/codec/WebPDecoder.hpp"

#include <algorithm>
#include <cstring>

#include <webp/decode.h>

#include "image/Image.hpp"
#include "image/codec/detail/CodecUtility.hpp"

namespace qrv
{
    StringView WebPDecoder::name() const
    {
        return U"WebP";
    }

    ImageFormat WebPDecoder::imageFormat() const noexcept
    {
        return ImageFormat::WebP;
    }

    // Bytes 4 to 7 hold the RIFF chunk size, which differs from file to file, so they are left out
    // of the comparison.
    bool WebPDecoder::isHeader(const uint8 (&bytes)[HeaderSize]) const
    {
        return ((std::memcmp(bytes, "RIFF", 4) == 0) && (std::memcmp(bytes + 8, "WEBP", 4) == 0));
    }

    const Array<String>& WebPDecoder::possibleExtensions() const
    {
        static const Array<String> extensions{ U"webp" };
        return extensions;
    }

    Optional<ImageInfo> WebPDecoder::getImageInfo(IReader& reader, FilePathView) const
    {
        uint8 head[1024];

        if (reader.lookahead(head, 32) < 32)
        {
            codec::LogFail(U"❌ WebPDecoder::getImageInfo(): File size is invalid");
            return none;
        }

        int width = 0, height = 0;

        // The size usually sits in the first 32 bytes; extended files may carry chunks before it.
        if (not WebPGetInfo(head, 32, &width, &height))
        {
            const int64 got = reader.lookahead(head, sizeof(head));

            // got may be less than the buffer for a short file. A negative result is raised to 0,
            // since the cast to size_t would turn it into a huge length.
            if (not WebPGetInfo(head, static_cast<size_t>(std::max<int64>(got, 0)), &width, &height))
            {
                return none;
            }
        }

        ImageInfo info;
        info.size = Point{ width, height };
        info.imageFormat = ImageFormat::WebP;
        info.pixelFormat = ImagePixelFormat::R8G8B8A8;
        info.isAnimated = false;
        return info;
    }

    Image WebPDecoder::decode(IReader& reader, FilePathView) const
    {
        WebPDecoderConfig config;

        if (not WebPInitDecoderConfig(&config))
        {
            return{};
        }

        config.output.colorspace = MODE_RGBA;
        config.options.use_threads = 1;

        // size covers the whole source but reading starts at the current position, so the reader
        // must stand at its start or the read falls short and the result is empty.
        const int64 size = std::max<int64>(reader.size(), 0);
        Array<uint8> source(static_cast<size_t>(size));

        if (reader.read(source.data(), size) != size)
        {
            return{};
        }

        if ((WebPGetFeatures(source.data(), source.size(), &config.input) != VP8_STATUS_OK)
            || (WebPDecode(source.data(), source.size(), &config) != VP8_STATUS_OK))
        {
            return{};
        }

        const WebPRGBABuffer& rgba = config.output.u.RGBA;
        const int width = config.output.width;
        const int height = config.output.height;
        Image image;

        if ((0 < width) && (0 < height) && (static_cast<uint32>(width) <= Image::MaxSide) && (static_cast<uint32>(height) <= Image::MaxSide))
        {
            image = Image(static_cast<size_t>(width), static_cast<size_t>(height));

            // One memcpy is right only if both buffers have the same row length and total size. At
            // 100 by 50 that is 400 bytes a row and 20000 in all; on a mismatch the image stays as
            // constructed.
            if (rgba.rgba && (rgba.size == image.size_bytes()) && (rgba.stride == static_cast<int>(image.stride())))
            {
                std::memcpy(image.dataAsUint8(), rgba.rgba, rgba.size);
            }
        }

        // rgba refers to this buffer, so freeing has to follow the copy.
        WebPFreeDecBuffer(&config.output);
        return image;
    }
}
