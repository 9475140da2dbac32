// IMorvaneImageDecoder: the engine component that holds the image decoders and picks one for each
// request: by an explicit format first, then by the source's leading bytes, then by the path's
// extension.
#pragma once

#include <memory>

#include "kernel/EngineInstance.hpp"

#include "image/codec/IImageDecoder.hpp"

namespace qrv
{
    class IMorvaneImageDecoder : public IMorvaneComponent
    {
    public:
        // The engine object's factory for this component.
        [[nodiscard]] static std::unique_ptr<IMorvaneImageDecoder> Create();

        // Deletes the decoders in list order.
        virtual ~IMorvaneImageDecoder() = default;

        // Registers the built-in decoders. Neither logs nor fails.
        virtual void init() = 0;

        [[nodiscard]] virtual Optional<ImageInfo> getImageInfo(IReader& reader, FilePathView pathHint,
                                                               ImageFormat imageFormat) const = 0;

        [[nodiscard]] virtual Image decode(IReader& reader, FilePathView pathHint, ImageFormat imageFormat) const = 0;

        [[nodiscard]] virtual Grid<uint16> decodeGray16(IReader& reader, FilePathView pathHint,
                                                        ImageFormat imageFormat) const = 0;

        // Appends the decoder (it is asked last). When a decoder of the same name is registered the
        // list is unchanged, the caller keeps the decoder and the result is false.
        virtual bool add(std::unique_ptr<IImageDecoder>&& decoder) = 0;

        // Removes and destroys every decoder of that name.
        virtual void remove(StringView name) = 0;

        [[nodiscard]] virtual const Array<std::unique_ptr<IImageDecoder>>& enumDecoders() const noexcept = 0;
    };
}
