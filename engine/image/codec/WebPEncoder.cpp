/*
 * Encodes images as WebP through libwebp, lossy or lossless, to a file, to memory or to a given
 * writer. The public overloads all end in EncodeWebP, and those without options pass lossy,
 * DefaultQuality and the default method. EncodeWebP sets up the picture and the configuration,
 * imports the pixels, and lets libwebp push its output to the writer through WriteBlock.
 */
#include "image/codec/WebPEncoder.hpp"

#include <algorithm>

#include <webp/encode.h>

#include "image/Image.hpp"
#include "image/codec/detail/CodecUtility.hpp"

namespace qrv
{
    namespace
    {
        struct MethodPreset
        {
            int method;

            int alphaFiltering;

            int pass;
        };

        // Values outside the enumeration get the Default settings. Higher method and pass values
        // trade time for size.
        [[nodiscard]] constexpr MethodPreset ToPreset(const WebPMethod method) noexcept
        {
            switch (method)
            {
            case WebPMethod::Fast:
                return{ 0, 1, 1 };
            case WebPMethod::Quality:
                return{ 5, 2, 2 };
            case WebPMethod::MostCompression:
                return{ 6, 2, 10 };
            case WebPMethod::Default:
            default:
                return{ 4, 1, 1 };
            }
        }

        // libwebp calls this for each piece of output. A short write returns 0, which makes
        // WebPEncode stop and fail, so a full disk is reported as false by EncodeWebP.
        int WriteBlock(const uint8_t* data, const size_t size, const WebPPicture* picture)
        {
            auto* writer = static_cast<IWriter*>(picture->custom_ptr);
            return (writer->write(data, static_cast<int64>(size)) == static_cast<int64>(size));
        }

        // Frees the picture's own copy of the pixels on every path.
        struct PictureGuard
        {
            WebPPicture& picture;

            ~PictureGuard() { WebPPictureFree(&picture); }
        };

        bool EncodeWebP(const Image& image, IWriter& writer, const bool lossless, const double quality, const WebPMethod method)
        {
            if (not writer.isOpen())
            {
                return false;
            }

            // A quality of 150 becomes 100. In lossless mode the value sets the compression
            // effort, not the fidelity.
            const float q = static_cast<float>(std::clamp(quality, 0.0, 100.0));

            WebPPicture picture;
            WebPConfig config;

            if ((not WebPPictureInit(&picture)) || (not WebPConfigPreset(&config, WEBP_PRESET_DEFAULT, 75.0f)))
            {
                return false;
            }

            // Created only after WebPPictureInit has succeeded, as freeing an uninitialised
            // picture would act on garbage pointers. Being declared after picture, it is destroyed
            // before it.
            PictureGuard guard{ picture };
            picture.width = image.width();
            picture.height = image.height();

            if (lossless)
            {
                // This must be set before the import, which otherwise converts the pixels to YUV
                // and loses exact colours.
                picture.use_argb = 1;
                config.lossless = 1;
                config.quality = q;
            }
            else if (not WebPConfigPreset(&config, WEBP_PRESET_DEFAULT, q))
            {
                return false;
            }

            // The import allocates from the width and height set above and copies the pixels into
            // the picture.
            if (not WebPPictureImportRGBA(&picture, image.dataAsUint8(), static_cast<int>(image.stride())))
            {
                return false;
            }

            // These fields come after the last WebPConfigPreset call, because that call refills
            // the whole configuration and would overwrite them.
            const MethodPreset preset = ToPreset(method);
            config.thread_level = 1;
            config.method = preset.method;
            config.alpha_filtering = preset.alphaFiltering;
            config.pass = preset.pass;

            if (not WebPValidateConfig(&config))
            {
                return false;
            }

            picture.writer = WriteBlock;
            // WriteBlock casts this pointer back to IWriter*, so exactly that type must be stored
            // here.
            picture.custom_ptr = &writer;
            return (WebPEncode(&config, &picture) != 0);
        }
    }

    StringView WebPEncoder::name() const
    {
        return U"WebP";
    }

    ImageFormat WebPEncoder::imageFormat() const noexcept
    {
        return ImageFormat::WebP;
    }

    const Array<String>& WebPEncoder::possibleExtensions() const
    {
        static const Array<String> extensions{ U"webp" };
        return extensions;
    }

    bool WebPEncoder::save(const Image& image, const FilePathView path) const
    {
        return save(image, path, false, DefaultQuality, WebPMethod::Default);
    }

    ByteArray WebPEncoder::encode(const Image& image) const
    {
        return encode(image, false, DefaultQuality, WebPMethod::Default);
    }

    bool WebPEncoder::encode(const Image& image, IWriter& writer) const
    {
        return encode(image, writer, false, DefaultQuality, WebPMethod::Default);
    }

    bool WebPEncoder::save(const Image& image, const FilePathView path, const bool lossless, const double quality,
                           const WebPMethod method) const
    {
        // codec::EncodeToFile supplies the writer, and the lambda's result tells it whether
        // encoding succeeded.
        return codec::EncodeToFile(path, [&](IWriter& writer) { return EncodeWebP(image, writer, lossless, quality, method); });
    }

    ByteArray WebPEncoder::encode(const Image& image, const bool lossless, const double quality, const WebPMethod method) const
    {
        return codec::EncodeToMemory([&](IWriter& writer) { return EncodeWebP(image, writer, lossless, quality, method); });
    }

    bool WebPEncoder::encode(const Image& image, IWriter& writer, const bool lossless, const double quality,
                             const WebPMethod method) const
    {
        return EncodeWebP(image, writer, lossless, quality, method);
    }
}
