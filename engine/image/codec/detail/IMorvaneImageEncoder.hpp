// IMorvaneImageEncoder: the engine component that holds the image encoders and finds them by name.
// Names are compared exactly, letter case included ("PNG" finds the PNG encoder, "png" nothing).
#pragma once

#include <memory>

#include "kernel/EngineInstance.hpp"

#include "image/codec/IImageEncoder.hpp"

namespace qrv
{
    class IMorvaneImageEncoder : public IMorvaneComponent
    {
    public:
        // The engine object's factory for this component.
        [[nodiscard]] static std::unique_ptr<IMorvaneImageEncoder> Create();

        // Deletes the encoders in list order.
        virtual ~IMorvaneImageEncoder() = default;

        // Registers the built-in encoders. Neither logs nor fails.
        virtual void init() = 0;

        // The name of the first encoder that lists the extension exactly (callers pass it lower-cased);
        // empty when the extension is empty or matches none.
        [[nodiscard]] virtual String getEncoderNameFromExtension(StringView extension) const = 0;

        virtual bool save(const Image& image, StringView encoderName, FilePathView path) const = 0;

        [[nodiscard]] virtual ByteArray encode(const Image& image, StringView encoderName) const = 0;

        virtual bool encode(const Image& image, StringView encoderName, IWriter& writer) const = 0;

        // As IMorvaneImageDecoder::add.
        virtual bool add(std::unique_ptr<IImageEncoder>&& encoder) = 0;

        virtual void remove(StringView name) = 0;

        [[nodiscard]] virtual const Array<std::unique_ptr<IImageEncoder>>& enumEncoders() const noexcept = 0;
    };
}
