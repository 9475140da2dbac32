/*
 * Loads and saves image files by passing the work to a decoder or encoder registry. The registry
 * is the one registered by the engine if there is one, otherwise a process-wide instance built on
 * first use. Loading opens the file and passes the path along with the reader; saving first
 * settles on an encoder name, from the format or from the extension, and lets the registry write
 * the file.
 */
#include "image/codec/ImageFile.hpp"

#include <atomic>

#include "base/BinaryReader.hpp"
#include "image/Image.hpp"
#include "image/codec/ImageCodecs.hpp"
#include "image/codec/detail/CImageDecoder.hpp"
#include "image/codec/detail/CImageEncoder.hpp"

namespace qrv
{
    namespace
    {
        // Both pointers are borrowed and not deleted here. Null selects the standalone instance.
        std::atomic<IMorvaneImageDecoder*> g_engineDecoder{ nullptr };

        std::atomic<IMorvaneImageEncoder*> g_engineEncoder{ nullptr };

        // A registry pair for processes without an engine object (tools, tests).
        template <class Component>
        Component& StandaloneComponent()
        {
            static Component component;
            // A function-local static is initialised once even when several threads arrive
            // together, so init() has finished before a caller gets the component. The comma
            // expression exists to run init() and still yield a value.
            static const bool initialised = (component.init(), true);
            (void)initialised;
            return component;
        }
    }

    namespace detail
    {
        void SetImageCodecComponents(IMorvaneImageDecoder* decoder, IMorvaneImageEncoder* encoder) noexcept
        {
            g_engineDecoder.store(decoder);
            g_engineEncoder.store(encoder);
        }

        IMorvaneImageDecoder& GetImageDecoder()
        {
            // The pointer is loaded once and kept, so the value tested is the value dereferenced
            // even if another thread stores null in between.
            if (IMorvaneImageDecoder* decoder = g_engineDecoder.load())
            {
                return *decoder;
            }

            return StandaloneComponent<CImageDecoder>();
        }

        IMorvaneImageEncoder& GetImageEncoder()
        {
            if (IMorvaneImageEncoder* encoder = g_engineEncoder.load())
            {
                return *encoder;
            }

            return StandaloneComponent<CImageEncoder>();
        }
    }

    Image DecodeImageFile(const FilePathView path, const ImageFormat format)
    {
        BinaryReader reader{ path };

        if (not reader.isOpen())
        {
            return{};
        }

        return detail::GetImageDecoder().decode(reader, path, format);
    }

    bool SaveImageFile(const Image& image, const ImageFormat format, const FilePathView path)
    {
        if (image.isEmpty())
        {
            return false;
        }

        IMorvaneImageEncoder& encoders = detail::GetImageEncoder();

        // An explicit format wins over the extension: PNG with a path ending in .jpg selects the
        // PNG encoder.
        const String encoderName = (format != ImageFormat::Unspecified)
            ? ToEncoderName(format)
            : encoders.getEncoderNameFromExtension(FileSystem::Extension(path));

        return encoders.save(image, encoderName, path);
    }

    // The text must equal what the encoder's name() returns, since the registry is asked by name.
    // Some formats have a name here although ImageCodecs.hpp lists no encoder for them, such as
    // DDS and TIFF.
    String ToEncoderName(const ImageFormat format)
    {
        switch (format)
        {
        case ImageFormat::DDS:
            return U"DDS";
        case ImageFormat::PNG:
            return U"PNG";
        case ImageFormat::JPEG:
            return U"JPEG";
        case ImageFormat::JPEG2000:
            return U"JPEG2000";
        case ImageFormat::BMP:
            return U"BMP";
        case ImageFormat::WebP:
            return U"WebP";
        case ImageFormat::GIF:
            return U"GIF";
        case ImageFormat::TIFF:
            return U"TIFF";
        case ImageFormat::TGA:
            return U"TGA";
        case ImageFormat::PPM:
            return U"PPM";
        case ImageFormat::SVG:
            return U"SVG";
        default:
            return{};
        }
    }
}
