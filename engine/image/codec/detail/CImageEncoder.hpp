// CImageEncoder: the image-encoder component, an ordered list of encoders found by name.
#pragma once

#include "image/codec/detail/IMorvaneImageEncoder.hpp"

namespace qrv
{
    // Owns the encoders and looks them up by exact name. add() keeps names unique, so list order
    // matters mainly when two encoders share an extension.
    class CImageEncoder final : public IMorvaneImageEncoder
    {
    public:
        CImageEncoder() = default;

        ~CImageEncoder() override;

        void init() override;

        [[nodiscard]] String getEncoderNameFromExtension(StringView extension) const override;

        bool save(const Image& image, StringView encoderName, FilePathView path) const override;

        [[nodiscard]] ByteArray encode(const Image& image, StringView encoderName) const override;

        bool encode(const Image& image, StringView encoderName, IWriter& writer) const override;

        bool add(std::unique_ptr<IImageEncoder>&& encoder) override;

        void remove(StringView name) override;

        // Gives access to the live list, so a later add() or remove() can invalidate iterators
        // into it.
        [[nodiscard]] const Array<std::unique_ptr<IImageEncoder>>& enumEncoders() const noexcept override
        {
            return m_encoders;
        }

    private:
        Array<std::unique_ptr<IImageEncoder>> m_encoders;

        // Returns null for an unknown name. The list keeps ownership, so remove() ends the
        // pointer's validity.
        [[nodiscard]] const IImageEncoder* findEncoder(StringView encoderName) const noexcept;
    };
}
