/*
 * Keeps an ordered list of image decoders and passes each request to one of them. Size queries,
 * decoding and 16-bit grey decoding share findDecoder, which goes by explicit format, then by
 * header bytes, then by the extension of the path hint. If nothing fits, they return none or an
 * empty result. init() fills the list with the built-in decoders, and add() and remove() change it
 * afterwards.
 */
#include "image/codec/detail/CImageDecoder.hpp"

#include <algorithm>

#include "image/Image.hpp"

namespace qrv
{
    CImageDecoder::~CImageDecoder()
    {
        // Front to back, so the decoders go in the order they were registered.
        for (auto& decoder : m_decoders)
        {
            decoder.reset();
        }
    }

    // Appends without the name check that add() makes, so a second call would register each
    // built-in decoder twice.
    void CImageDecoder::init()
    {
        // The order decides which decoder is asked first, about a header and about an extension.
        m_decoders.push_back(std::make_unique<BMPDecoder>());
        m_decoders.push_back(std::make_unique<PNGDecoder>());
        m_decoders.push_back(std::make_unique<JPEGDecoder>());
        m_decoders.push_back(std::make_unique<WebPDecoder>());
        m_decoders.push_back(std::make_unique<TGADecoder>());
        m_decoders.push_back(std::make_unique<TIFFDecoder>());
        m_decoders.push_back(std::make_unique<SVGDecoder>());
        m_decoders.push_back(std::make_unique<GIFDecoder>());
        m_decoders.push_back(std::make_unique<PPMDecoder>());
    }

    Optional<ImageInfo> CImageDecoder::getImageInfo(IReader& reader, const FilePathView pathHint,
                                                    const ImageFormat imageFormat) const
    {
        if (const IImageDecoder* decoder = findDecoder(reader, pathHint, imageFormat))
        {
            return decoder->getImageInfo(reader, pathHint);
        }

        return none;
    }

    Image CImageDecoder::decode(IReader& reader, const FilePathView pathHint, const ImageFormat imageFormat) const
    {
        // Detection only peeks at the reader, so the chosen decoder starts from the position the
        // caller left.
        if (const IImageDecoder* decoder = findDecoder(reader, pathHint, imageFormat))
        {
            return decoder->decode(reader, pathHint);
        }

        return{};
    }

    Grid<uint16> CImageDecoder::decodeGray16(IReader& reader, const FilePathView pathHint,
                                             const ImageFormat imageFormat) const
    {
        if (const IImageDecoder* decoder = findDecoder(reader, pathHint, imageFormat))
        {
            return decoder->decodeGray16(reader, pathHint);
        }

        return{};
    }

    // Takes ownership only on success. A null decoder or a name already in the list returns false
    // before the move, so the caller's pointer still holds its decoder. A new decoder goes to the
    // end and is asked last.
    bool CImageDecoder::add(std::unique_ptr<IImageDecoder>&& decoder)
    {
        if (not decoder)
        {
            return false;
        }

        const StringView name = decoder->name();

        const bool taken = std::any_of(m_decoders.begin(), m_decoders.end(),
                                       [&](const auto& registered) { return (registered->name() == name); });

        if (taken)
        {
            return false;
        }

        m_decoders.push_back(std::move(decoder));
        return true;
    }

    // Destroys the matching decoder, so pointers to it taken from enumDecoders() dangle
    // afterwards. An unknown name changes nothing.
    void CImageDecoder::remove(const StringView name)
    {
        std::erase_if(m_decoders, [&](const auto& decoder) { return (decoder->name() == name); });
    }

    // Returns a pointer that the list still owns, or null if no decoder fits. In each of the three
    // searches the first match in registration order wins.
    const IImageDecoder* CImageDecoder::findDecoder(IReader& reader, const FilePathView pathHint,
                                                    const ImageFormat imageFormat) const
    {
        // An explicit format wins over whatever the source holds. Formats without a decoder (DDS,
        // JPEG2000) fall through to detection.
        if (imageFormat != ImageFormat::Unspecified)
        {
            for (const auto& decoder : m_decoders)
            {
                // This returns before the reader is looked at, so an explicit format needs no
                // matching header.
                if (decoder->imageFormat() == imageFormat)
                {
                    return decoder.get();
                }
            }
        }

        if ((not reader.isOpen()) || (not reader.supportsLookahead()))
        {
            return nullptr;
        }

        // A source too short for any header is never decoded, whatever its extension says.
        uint8 header[IImageDecoder::HeaderSize]{};

        if (reader.lookahead(header, static_cast<int64>(sizeof(header))) < static_cast<int64>(sizeof(header)))
        {
            return nullptr;
        }

        for (const auto& decoder : m_decoders)
        {
            if (decoder->isHeader(header))
            {
                return decoder.get();
            }
        }

        if (pathHint.empty())
        {
            return nullptr;
        }

        // Reached only when no decoder knows the header. The comparison is exact, and the
        // extension tif leads to TIFFDecoder unless an earlier decoder lists it too.
        const String extension = FileSystem::Extension(pathHint);

        for (const auto& decoder : m_decoders)
        {
            const auto& extensions = decoder->possibleExtensions();

            if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end())
            {
                return decoder.get();
            }
        }

        return nullptr;
    }

    // The new component has an empty list until init() is called.
    std::unique_ptr<IMorvaneImageDecoder> IMorvaneImageDecoder::Create()
    {
        return std::make_unique<CImageDecoder>();
    }
}
