// The SVG helper's answer: what the helper process writes for a document it measured or drew, and
// what the program makes of those bytes. They come from another process (one that a hostile
// document may have broken), so the reader believes nothing of them that it has not checked, and
// makes nothing for them before then: a drawing's pixels are copied only when all of them came.
// Private to engine/image/codec.
#pragma once

#include <span>

#include "base/Common.hpp"
#include "geometry/Point.hpp"
#include "image/Image.hpp"

namespace qrv::codec
{
    enum class SVGOutcome : int32
    {
        Done,

        NoDocument,

        // No image, as for a document of no size or one too large.
        Refused,

        // The helper crashed, aborted, did not answer, or answered something else than an answer.
        RendererFailed,
    };

    /// What an answer begins with; a drawing's pixels follow it, row after row of R, G, B, A bytes.
    struct SVGAnswerHeader
    {
        SVGOutcome outcome = SVGOutcome::RendererFailed;

        int32 width = 0;

        int32 height = 0;
    };

    struct SVGAnswer
    {
        SVGOutcome outcome = SVGOutcome::RendererFailed;

        /// The document's size (Done).
        Point size{ 0, 0 };

        /// The drawing (Done, when it was asked for).
        Image image;
    };

    /// Reads the helper's answer to a measure (`drawing` false: a header) or a drawing (a header
    /// whose size is an image's, then exactly its pixels). Anything else is RendererFailed.
    [[nodiscard]] SVGAnswer ReadSVGAnswer(std::span<const uint8> bytes, bool drawing);
}
