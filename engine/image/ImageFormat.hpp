// The file formats the image codecs know, the pixel layouts a source can carry, and what a decoder
// reports about a source without decoding its pixels.
#pragma once

#include "base/Common.hpp"
#include "geometry/Point.hpp"

namespace qrv
{
    // The numbering is stored by callers (script bindings, settings), so it never changes.
    enum class ImageFormat : uint8
    {
        Unspecified = 0,
        DDS = 1,
        PNG = 2,
        JPEG = 3,
        JPEG2000 = 4,
        BMP = 5,
        WebP = 6,
        GIF = 7,
        TIFF = 8,
        TGA = 9,
        PPM = 10,
        SVG = 11,
    };

    enum class ImagePixelFormat : uint8
    {
        Unknown = 0,
        R8G8B8 = 1,
        R8G8B8X8 = 2,
        R8G8B8A8 = 3,
        Gray8 = 4,
        Gray16 = 5,
        Gray8A8 = 6,
        Gray16A16 = 7,
    };

    struct ImageInfo
    {
        Point size{ 0, 0 };

        ImageFormat imageFormat = ImageFormat::Unspecified;

        ImagePixelFormat pixelFormat = ImagePixelFormat::Unknown;

        // Only the first frame of a source is ever decoded, so no decoder reports animation yet.
        bool isAnimated = false;
    };
}
