/*
 * Turns the helper's bytes into an SVGAnswer, checking the header's length, outcome and sides,
 * then the pixel count, before it copies pixels. A failed check returns a default answer, whose
 * outcome is RendererFailed.
 */
#include "image/codec/detail/SVGAnswer.hpp"

#include <cstring>

namespace qrv::codec
{
    SVGAnswer ReadSVGAnswer(const std::span<const uint8> bytes, const bool drawing)
    {
        SVGAnswerHeader header;

        if (bytes.size() < sizeof(header))
        {
            return{};
        }

        // Copied rather than cast, since the span's bytes need not be aligned for the header.
        std::memcpy(&header, bytes.data(), sizeof(header));

        switch (header.outcome)
        {
        case SVGOutcome::NoDocument:
        case SVGOutcome::Refused:
            return{ header.outcome, Point{ 0, 0 }, Image{} };
        case SVGOutcome::Done:
            break;
        // Also takes a sent RendererFailed and numbers outside the enum.
        default:
            return{};
        }

        // A document may measure 0 or more than an image can hold; a drawing is never so.
        if ((header.width < 0) || (header.height < 0))
        {
            return{};
        }

        if (not drawing)
        {
            return{ SVGOutcome::Done, Point{ header.width, header.height }, Image{} };
        }

        if ((header.width == 0) || (header.height == 0) || (not Image::IsValidSize(header.width, header.height)))
        {
            return{};
        }

        // Widened before multiplying, so the product is not computed in int32. A 2 x 3 drawing
        // needs 24 bytes after the 12-byte header.
        const size_t pixelBytes = (static_cast<size_t>(header.width) * static_cast<size_t>(header.height) * sizeof(Color));

        if ((bytes.size() - sizeof(header)) != pixelBytes)
        {
            return{};
        }

        SVGAnswer answer{ SVGOutcome::Done, Point{ header.width, header.height }, Image(static_cast<size_t>(header.width), static_cast<size_t>(header.height)) };
        std::memcpy(answer.image.data(), (bytes.data() + sizeof(header)), pixelBytes);
        return answer;
    }
}
