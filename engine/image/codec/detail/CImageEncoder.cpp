/*
 * Keeps an ordered list of image encoders and passes save and encode requests to the one with the
 * given name. A caller with only a file extension first asks for the matching encoder name and
 * then uses that name. An unknown name gives false or an empty array.
 */
#include "image/codec/detail/CImageEncoder.hpp"

#include <algorithm>

#include "image/Image.hpp"

namespace qrv
{
    // Resetting front to back releases the encoders in the order they were registered.
    CImageEncoder::~CImageEncoder()
    {
        for (auto& encoder : m_encoders)
        {
            encoder.reset();
        }
    }

    // Meant to run once, as nothing here checks for names already registered. TIFF and SVG have a
    // built-in decoder but no encoder in this list.
    void CImageEncoder::init()
    {
        m_encoders.push_back(std::make_unique<BMPEncoder>());
        m_encoders.push_back(std::make_unique<PNGEncoder>());
        m_encoders.push_back(std::make_unique<JPEGEncoder>());
        m_encoders.push_back(std::make_unique<WebPEncoder>());
        m_encoders.push_back(std::make_unique<TGAEncoder>());
        m_encoders.push_back(std::make_unique<GIFEncoder>());
        m_encoders.push_back(std::make_unique<PPMEncoder>());
    }

    // Returns the name of the first encoder that lists the extension, or an empty string. The
    // match is exact, so webp finds WebPEncoder but WEBP does not. The result is a copy and
    // outlives the encoder.
    String CImageEncoder::getEncoderNameFromExtension(const StringView extension) const
    {
        if (extension.empty())
        {
            return{};
        }

        for (const auto& encoder : m_encoders)
        {
            for (const auto& candidate : encoder->possibleExtensions())
            {
                if (StringView{ candidate } == extension)
                {
                    return String{ encoder->name() };
                }
            }
        }

        return{};
    }

    bool CImageEncoder::save(const Image& image, const StringView encoderName, const FilePathView path) const
    {
        if (const IImageEncoder* encoder = findEncoder(encoderName))
        {
            return encoder->save(image, path);
        }

        return false;
    }

    ByteArray CImageEncoder::encode(const Image& image, const StringView encoderName) const
    {
        if (const IImageEncoder* encoder = findEncoder(encoderName))
        {
            return encoder->encode(image);
        }

        return{};
    }

    bool CImageEncoder::encode(const Image& image, const StringView encoderName, IWriter& writer) const
    {
        if (const IImageEncoder* encoder = findEncoder(encoderName))
        {
            return encoder->encode(image, writer);
        }

        return false;
    }

    // Ownership moves only on success; after a null pointer or a taken name the caller keeps what
    // it passed.
    bool CImageEncoder::add(std::unique_ptr<IImageEncoder>&& encoder)
    {
        if (not encoder)
        {
            return false;
        }

        if (findEncoder(encoder->name()))
        {
            return false;
        }

        m_encoders.push_back(std::move(encoder));
        return true;
    }

    void CImageEncoder::remove(const StringView name)
    {
        std::erase_if(m_encoders, [&](const auto& encoder) { return (encoder->name() == name); });
    }

    // The search is linear and exact. An encoder's name() must not throw, because noexcept would
    // end the program.
    const IImageEncoder* CImageEncoder::findEncoder(const StringView encoderName) const noexcept
    {
        for (const auto& encoder : m_encoders)
        {
            if (encoder->name() == encoderName)
            {
                return encoder.get();
            }
        }

        return nullptr;
    }

    // The component knows no encoders until init() is called.
    std::unique_ptr<IMorvaneImageEncoder> IMorvaneImageEncoder::Create()
    {
        return std::make_unique<CImageEncoder>();
    }
}
