// The file formats the image codecs know, the pixel layouts a source can carry, and what a decoder
// reports about a source without decoding its pixels.
#pragma once

#include "base/Common.hpp"
#include "geometry/Point.hpp"

namespace qrv
{
    /// An image file format.
    /// The numbering is stored by callers (script bindings, settings), so it never changes.
    enum class ImageFormat : uint8
    {
        Unspecified = 0, ///< Not given: found from the data or the file name.
        DDS = 1, ///< DirectDraw Surface.
        PNG = 2, ///< PNG.
        JPEG = 3, ///< JPEG.
        JPEG2000 = 4, ///< JPEG 2000.
        BMP = 5, ///< Windows bitmap.
        WebP = 6, ///< WebP.
        GIF = 7, ///< GIF.
        TIFF = 8, ///< TIFF.
        TGA = 9, ///< Truevision TGA.
        PPM = 10, ///< Netpbm (PBM, PGM, PPM).
        SVG = 11, ///< Scalable Vector Graphics.
    };

    /// The pixel layout of an image source.
    enum class ImagePixelFormat : uint8
    {
        Unknown = 0, ///< Not known.
        R8G8B8 = 1, ///< 8-bit red, green and blue.
        R8G8B8X8 = 2, ///< 8-bit red, green and blue and an unused byte.
        R8G8B8A8 = 3, ///< 8-bit red, green, blue and alpha.
        Gray8 = 4, ///< 8-bit gray.
        Gray16 = 5, ///< 16-bit gray.
        Gray8A8 = 6, ///< 8-bit gray and alpha.
        Gray16A16 = 7, ///< 16-bit gray and alpha.
    };

    /// What a decoder reports about a source without decoding its pixels.
    struct ImageInfo
    {
        Point size{ 0, 0 }; ///< Width and height in pixels.

        ImageFormat imageFormat = ImageFormat::Unspecified; ///< The file format.

        ImagePixelFormat pixelFormat = ImagePixelFormat::Unknown; ///< The pixel layout of the source.

        // Only the first frame of a source is ever decoded, so no decoder reports animation yet.
        bool isAnimated = false; ///< True for an animated source.
    };
}
