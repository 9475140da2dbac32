// Image: the engine's CPU-side bitmap of 8-bit RGBA pixels, and the image module's public header.
//
// Decoders produce an Image, encoders consume one, textures are created from one. Pixels are stored
// row by row from the top, each row left to right, rows back to back. Neither side may exceed
// MaxSide; every operation that would create or resize beyond it gives the empty 0 x 0 image
// instead of allocating.
#pragma once

#include "base/Array.hpp"
#include "base/Common.hpp"
#include "base/FileSystem.hpp"
#include "geometry/Color.hpp"
#include "geometry/Palette.hpp"
#include "geometry/Point.hpp"
#include "geometry/Rect.hpp"
#include "image/ImageFormat.hpp"
#include "image/ImageOperations.hpp"

namespace qrv
{
    class Polygon;
    struct Emoji;
    struct Icon;

    /// A CPU-side bitmap of 8-bit RGBA pixels, stored row by row from the top.
    /// Neither side may exceed MaxSide: an operation that would go beyond it gives the empty image.
    ///
    /// Read from an image file, made blank, painted with shapes or pixel by pixel, processed
    /// (`scaled`, `gaussianBlurred`, `grayscaled`, ...) and saved; a `Texture` made from it draws it.
    ///
    /// @code
    /// Image image{ 256, 256, Palette::White };
    /// Circle{ 128, 128, 100 }.paint(image, Palette::Orange);
    /// for (int32 x = 0; x < image.width(); ++x)
    /// {
    ///     image[128][x] = Color{ 0, 0, 0 };           // row 128, column x
    /// }
    /// image.save(U"picture.png");
    ///
    /// const Texture texture{ image.grayscaled() };
    /// @endcode
    class Image
    {
    public:
        using value_type = Color; ///< One pixel.
        using iterator = Array<Color>::iterator; ///< Walks the pixels in storage order.
        using const_iterator = Array<Color>::const_iterator; ///< Walks the pixels in storage order, read-only.

        /// The largest side an image may have, in pixels.
        static constexpr uint32 MaxSide = 16384;

        /// True when both sides are within MaxSide. The sides are compared as unsigned values, so a
        /// negative side counts as too large.
        [[nodiscard]] static constexpr bool IsValidSize(int32 width, int32 height) noexcept
        {
            return (static_cast<uint32>(width) <= MaxSide) && (static_cast<uint32>(height) <= MaxSide);
        }

        // ---- Construction ----------------------------------------------------------------------

        /// The empty 0 x 0 image.
        Image() = default;

        /// Copies the pixels of an image.
        Image(const Image&) = default;

        /// Takes the pixels of an image; `other` is left empty.
        Image(Image&& other) noexcept;

        /// A square image of `size` x `size` transparent black pixels.
        explicit Image(size_t size);

        /// Transparent black pixels (every byte 0).
        ///@{
        Image(size_t width, size_t height);

        explicit Image(Point size);
        ///@}

        /// An image whose every pixel is `color`.
        ///@{
        Image(size_t width, size_t height, const Color& color);

        Image(Point size, const Color& color);
        ///@}

        /// The file or embedded resource decoded by the image decoders; empty when it cannot be opened
        /// or decoded.
        explicit Image(const FilePath& path, ImageFormat format = ImageFormat::Unspecified);

        /// The first file decoded, then its alpha replaced, within the overlap of the two, by the red
        /// channel of the second.
        Image(const FilePath& rgbPath, const FilePath& alphaPath);

        /// The alpha file decoded; every pixel takes its alpha from its red channel and its colour from
        /// rgb (whose own alpha is not used).
        Image(const Color& rgb, const FilePath& alphaPath);

        /// The emoji rendered by the font component (Emoji::CreateImage); empty when it is unknown.
        /// Defined with the emoji, in the font subsystem.
        explicit Image(const Emoji& emoji);

        /// The icon rendered `size` pixels high by the font component (Icon::CreateImage). Defined
        /// with the icon, in the font subsystem.
        Image(const Icon& icon, int32 size);

        /// Copies the pixels of an image.
        Image& operator=(const Image&) = default;

        /// Takes the pixels of an image; `other` is left empty.
        Image& operator=(Image&& other) noexcept;

        // ---- Queries ---------------------------------------------------------------------------

        /// The width in pixels.
        [[nodiscard]] int32 width() const noexcept { return m_width; }

        /// The height in pixels.
        [[nodiscard]] int32 height() const noexcept { return m_height; }

        /// The width and height in pixels.
        [[nodiscard]] Point size() const noexcept { return Point{ m_width, m_height }; }

        /// The bytes of one row.
        [[nodiscard]] uint32 stride() const noexcept { return static_cast<uint32>(m_width) * 4u; }

        /// The number of pixels.
        [[nodiscard]] uint32 num_pixels() const noexcept
        {
            return static_cast<uint32>(m_width) * static_cast<uint32>(m_height);
        }

        /// The bytes of all pixels.
        [[nodiscard]] size_t size_bytes() const noexcept
        {
            return static_cast<size_t>(stride()) * static_cast<size_t>(static_cast<uint32>(m_height));
        }

        /// True when the image has no pixel.
        [[nodiscard]] bool isEmpty() const noexcept { return m_pixels.empty(); }

        /// True when the image has pixels.
        [[nodiscard]] explicit operator bool() const noexcept { return !isEmpty(); }

        // ---- Pixel access (no bounds check: keep 0 <= x < width and 0 <= y < height) -------------

        /// The pixel at (x, y), unchecked.
        ///@{
        [[nodiscard]] Color& operator()(int32 x, int32 y) noexcept { return m_pixels[index(x, y)]; }

        [[nodiscard]] const Color& operator()(int32 x, int32 y) const noexcept { return m_pixels[index(x, y)]; }

        [[nodiscard]] Color& operator[](const Point& pos) noexcept { return m_pixels[index(pos.x, pos.y)]; }

        [[nodiscard]] const Color& operator[](const Point& pos) const noexcept { return m_pixels[index(pos.x, pos.y)]; }
        ///@}

        /// The first pixel of a row, so that image[y][x] reads like the pixel at (x, y).
        ///@{
        [[nodiscard]] Color* operator[](size_t y) noexcept { return m_pixels.data() + y * static_cast<size_t>(m_width); }

        [[nodiscard]] const Color* operator[](size_t y) const noexcept
        {
            return m_pixels.data() + y * static_cast<size_t>(m_width);
        }
        ///@}

        /// The first pixel; the rest follow row by row.
        ///@{
        [[nodiscard]] Color* data() noexcept { return m_pixels.data(); }

        [[nodiscard]] const Color* data() const noexcept { return m_pixels.data(); }
        ///@}

        /// The pixel bytes, R G B A per pixel.
        ///@{
        [[nodiscard]] uint8* dataAsUint8() noexcept { return reinterpret_cast<uint8*>(m_pixels.data()); }

        [[nodiscard]] const uint8* dataAsUint8() const noexcept { return reinterpret_cast<const uint8*>(m_pixels.data()); }
        ///@}

        /// The pixels as an array.
        [[nodiscard]] const Array<Color>& asArray() const noexcept { return m_pixels; }

        /// Iterators over the pixels in storage order.
        ///@{
        [[nodiscard]] iterator begin() noexcept { return m_pixels.begin(); }

        [[nodiscard]] iterator end() noexcept { return m_pixels.end(); }

        [[nodiscard]] const_iterator begin() const noexcept { return m_pixels.begin(); }

        [[nodiscard]] const_iterator end() const noexcept { return m_pixels.end(); }

        [[nodiscard]] const_iterator cbegin() const noexcept { return m_pixels.cbegin(); }

        [[nodiscard]] const_iterator cend() const noexcept { return m_pixels.cend(); }
        ///@}

        // ---- Plain operations on the pixel buffer ----------------------------------------------

        /// Makes every pixel `color`.
        void fill(const Color& color) noexcept;

        /// Empties the pixels (keeping their capacity) and makes the size 0 x 0.
        void clear() noexcept;

        /// As clear(), and frees the pixel memory.
        void release();

        /// Frees pixel memory beyond what the image uses.
        void shrink_to_fit();

        /// Exchanges the pixels and sizes of two images.
        void swap(Image& other) noexcept;

        /// A copy of the image.
        [[nodiscard]] Image cloned() const;

        /// A raw resize of the flat pixel array: existing pixels keep their array positions (they are
        /// not rearranged into the new row length), added pixels are transparent black.
        ///@{
        void resize(Point size);

        void resize(size_t width, size_t height);
        ///@}

        /// Every pixel becomes the colour, unless the size is unchanged, in which case nothing changes.
        ///@{
        void resize(Point size, const Color& color);

        void resize(size_t width, size_t height, const Color& color);
        ///@}

        /// Drops rows at the bottom or appends rows of the colour.
        void resizeRows(size_t rows, const Color& color);

        /// A copy of the rectangle; the parts outside the image are transparent black.
        ///@{
        [[nodiscard]] Image clipped(const Rect& rect) const;

        [[nodiscard]] Image clipped(int32 x, int32 y, int32 w, int32 h) const;

        [[nodiscard]] Image clipped(const Point& pos, int32 w, int32 h) const;

        [[nodiscard]] Image clipped(int32 x, int32 y, const Point& size) const;

        [[nodiscard]] Image clipped(const Point& pos, const Point& size) const;
        ///@}

        /// The largest centred square.
        [[nodiscard]] Image squareClipped() const;

        /// Grows the image by a border of the colour. Negative widths count as 0. A border that would
        /// take a side past MaxSide leaves the image unchanged.
        ///@{
        Image& border(int32 thickness, const Color& color = Palette::White);

        Image& border(int32 top, int32 right, int32 bottom, int32 left, const Color& color = Palette::White);
        ///@}

        /// A copy grown by a border of the colour (see border()).
        ///@{
        [[nodiscard]] Image bordered(int32 thickness, const Color& color = Palette::White) const;

        [[nodiscard]] Image bordered(int32 top, int32 right, int32 bottom, int32 left,
                                     const Color& color = Palette::White) const;
        ///@}

        /// Swaps the red and blue byte of every pixel.
        Image& RGBAtoBGRA() noexcept;

        // ---- Colour transforms and geometry (computed pixel by pixel) ---------------------------
        // Each verb changes the image and returns it; its past participle returns a changed copy.
        // Colour transforms change r, g and b; alpha stays.

        /// Inverts r, g and b.
        ///@{
        Image& negate() noexcept;
        [[nodiscard]] Image negated() const;
        ///@}

        /// Makes r, g and b the weighted gray of the pixel.
        /// v = trunc(R x 0.299 + G x 0.587 + B x 0.114) into r, g and b.
        ///@{
        Image& grayscale() noexcept;
        [[nodiscard]] Image grayscaled() const;
        ///@}

        /// Gives the colours a sepia tone.
        ///@{
        Image& sepia() noexcept;
        [[nodiscard]] Image sepiaed() const;
        ///@}

        /// Reduces each channel to a few values.
        /// `level` evenly spaced values per channel, clamped to [2, 256].
        ///@{
        Image& posterize(int32 level) noexcept;
        [[nodiscard]] Image posterized(int32 level) const;
        ///@}

        /// Adds `level` to r, g and b, clamped to [0, 255].
        ///@{
        Image& brighten(int32 level) noexcept;
        [[nodiscard]] Image brightened(int32 level) const;
        ///@}

        /// Applies a gamma curve to r, g and b.
        ///@{
        Image& gammaCorrect(double gamma) noexcept;
        [[nodiscard]] Image gammaCorrected(double gamma) const;
        ///@}

        /// Makes each pixel black or white by its gray value.
        /// White where the weighted gray exceeds threshold / 255, black elsewhere (swapped on request).
        ///@{
        Image& threshold(uint8 threshold, InvertColor invertColor = InvertColor::No) noexcept;
        [[nodiscard]] Image thresholded(uint8 threshold, InvertColor invertColor = InvertColor::No) const;
        ///@}

        /// Mirrors the image left to right.
        /// Each row reversed.
        ///@{
        Image& mirror() noexcept;
        [[nodiscard]] Image mirrored() const;
        ///@}

        /// Turns the image upside down.
        /// The row order reversed.
        ///@{
        Image& flip() noexcept;
        [[nodiscard]] Image flipped() const;
        ///@}

        /// Clockwise quarter turn.
        ///@{
        Image& rotate90();
        [[nodiscard]] Image rotated90() const;
        ///@}

        /// Half turn.
        ///@{
        Image& rotate180() noexcept;
        [[nodiscard]] Image rotated180() const;
        ///@}

        /// Counter-clockwise quarter turn.
        ///@{
        Image& rotate270();
        [[nodiscard]] Image rotated270() const;
        ///@}

        /// Blocks of the size become their mean colour; nothing unless both sides exceed 1.
        ///@{
        Image& mosaic(int32 size);
        Image& mosaic(int32 horizontal, int32 vertical);
        [[nodiscard]] Image mosaiced(int32 size) const;
        [[nodiscard]] Image mosaiced(int32 horizontal, int32 vertical) const;
        ///@}

        /// Every pixel taken from a random neighbour within the range (always the same for the same
        /// image and range); nothing unless both ranges exceed 0.
        ///@{
        Image& spread(int32 size);
        Image& spread(int32 horizontal, int32 vertical);
        [[nodiscard]] Image spreaded(int32 size) const;
        [[nodiscard]] Image spreaded(int32 horizontal, int32 vertical) const;
        ///@}

        // ---- Filters, resampling and warps (OpenCV) ---------------------------------------------
        // Kernels are (2k + 1) wide. Invalid sizes leave the image unchanged.

        /// Box blur with a (2k + 1)-wide kernel.
        ///@{
        Image& blur(int32 k, BorderType borderType = BorderType::Default);
        Image& blur(int32 kx, int32 ky, BorderType borderType = BorderType::Default);
        [[nodiscard]] Image blurred(int32 k, BorderType borderType = BorderType::Default) const;
        [[nodiscard]] Image blurred(int32 kx, int32 ky, BorderType borderType = BorderType::Default) const;
        ///@}

        /// Gaussian blur with a (2k + 1)-wide kernel.
        ///@{
        Image& gaussianBlur(int32 k, BorderType borderType = BorderType::Default);
        Image& gaussianBlur(int32 kx, int32 ky, BorderType borderType = BorderType::Default);
        [[nodiscard]] Image gaussianBlurred(int32 k, BorderType borderType = BorderType::Default) const;
        [[nodiscard]] Image gaussianBlurred(int32 kx, int32 ky, BorderType borderType = BorderType::Default) const;
        ///@}

        /// Median blur.
        /// Aperture k, or k + 1 when k is even.
        ///@{
        Image& medianBlur(int32 k);
        [[nodiscard]] Image medianBlurred(int32 k) const;
        ///@}

        /// Smooths while keeping edges.
        /// On r, g and b; alpha stays.
        ///@{
        Image& bilateralFilter(int32 d, double sigmaColor, double sigmaSpace, BorderType borderType = BorderType::Default);
        [[nodiscard]] Image bilateralFiltered(int32 d, double sigmaColor, double sigmaSpace, BorderType borderType = BorderType::Default) const;
        ///@}

        /// Grows bright areas by one pixel per iteration.
        ///@{
        Image& dilate(int32 iterations = 1);
        [[nodiscard]] Image dilated(int32 iterations = 1) const;
        ///@}

        /// Shrinks bright areas by one pixel per iteration.
        ///@{
        Image& erode(int32 iterations = 1);
        [[nodiscard]] Image eroded(int32 iterations = 1) const;
        ///@}

        /// Black or white by comparing each gray value with its neighbourhood's, less `c`.
        /// Both work on the gray values and keep alpha.
        ///@{
        Image& adaptiveThreshold(AdaptiveThresholdMethod method, int32 blockSize, double c, InvertColor invertColor = InvertColor::No);
        [[nodiscard]] Image adaptiveThresholded(AdaptiveThresholdMethod method, int32 blockSize, double c, InvertColor invertColor = InvertColor::No) const;
        ///@}

        /// Black or white by a threshold chosen with Otsu's method.
        ///@{
        Image& threshold_Otsu(InvertColor invertColor = InvertColor::No);
        [[nodiscard]] Image thresholded_Otsu(InvertColor invertColor = InvertColor::No) const;
        ///@}

        /// Fills r, g and b of the connected area around pos; alpha stays.
        ///@{
        Image& floodFill(const Point& pos, const Color& color, FloodFillConnectivity connectivity = FloodFillConnectivity::Value4,
                         int32 lowerDifference = 0, int32 upperDifference = 0);
        [[nodiscard]] Image floodFilled(const Point& pos, const Color& color, FloodFillConnectivity connectivity = FloodFillConnectivity::Value4,
                                        int32 lowerDifference = 0, int32 upperDifference = 0) const;
        ///@}

        /// Resamples the image to a size or by a factor.
        /// The sides are clamped to [1, MaxSide].
        ///@{
        Image& scale(int32 width, int32 height, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto);
        Image& scale(const Point& size, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto);
        Image& scale(double scaling, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto);
        [[nodiscard]] Image scaled(int32 width, int32 height, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto) const;
        [[nodiscard]] Image scaled(const Point& size, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto) const;
        [[nodiscard]] Image scaled(double scaling, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto) const;
        ///@}

        /// Scaled to the largest size within (width, height) that keeps the aspect ratio.
        ///@{
        Image& fit(int32 width, int32 height, AllowScaleUp allowScaleUp = AllowScaleUp::Yes, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto);
        Image& fit(const Point& size, AllowScaleUp allowScaleUp = AllowScaleUp::Yes, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto);
        [[nodiscard]] Image fitted(int32 width, int32 height, AllowScaleUp allowScaleUp = AllowScaleUp::Yes, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto) const;
        [[nodiscard]] Image fitted(const Point& size, AllowScaleUp allowScaleUp = AllowScaleUp::Yes, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto) const;
        ///@}

        /// The transformed image in the bounding box of its corners; uncovered pixels hold the
        /// background. Empty when the box exceeds MaxSide.
        [[nodiscard]] Image warpAffine(const Mat3x2& mat, const Color& background = Color{ 0, 0 }) const;

        /// The image turned by `angle` radians in the bounding box of its corners.
        [[nodiscard]] Image rotated(double angle, const Color& background = Color{ 0, 0 }) const;

        /// The image's corners mapped onto the quad's p0..p3.
        [[nodiscard]] Image warpPerspective(const Quad& quad, const Color& background = Color{ 0, 0 }) const;

        // ---- Outlines ------------------------------------------------------------------------
        // The largest area whose alpha (gray forms: red) exceeds the threshold, as a polygon in pixel
        // coordinates; the centred forms move it by half the image size.

        /// The largest area whose alpha exceeds the threshold, as a polygon in pixel coordinates (centred: moved by half the size).
        ///@{
        [[nodiscard]] Polygon alphaToPolygon(uint32 threshold = 160, AllowHoles allowHoles = AllowHoles::Yes) const;
        [[nodiscard]] Polygon alphaToPolygonCentered(uint32 threshold = 160, AllowHoles allowHoles = AllowHoles::Yes) const;
        ///@}
        /// The largest area whose red exceeds the threshold, as a polygon in pixel coordinates (centred: moved by half the size).
        ///@{
        [[nodiscard]] Polygon grayscaleToPolygon(uint32 threshold = 160, AllowHoles allowHoles = AllowHoles::Yes) const;
        [[nodiscard]] Polygon grayscaleToPolygonCentered(uint32 threshold = 160, AllowHoles allowHoles = AllowHoles::Yes) const;
        ///@}

        // ---- Drawing this image into another -----------------------------------------------------
        // The top-left corner goes to (x, y); the At forms centre the image there. Clipped to the
        // destination; nothing happens when the destination is this image. overwrite copies all four
        // channels; paint blends by the source alpha times the tint and keeps the destination alpha;
        // stamp blends like paint and raises the destination alpha to the source's.

        /// Copies all four channels into `dst` with the top-left corner (or the centre, the At forms) at the point.
        ///@{
        void overwrite(Image& dst, int32 x, int32 y) const;
        void overwrite(Image& dst, Point pos) const;
        void overwriteAt(Image& dst, int32 x, int32 y) const;
        void overwriteAt(Image& dst, Point pos) const;
        ///@}

        /// Blends into `dst` by the source alpha times the tint, keeping the destination alpha.
        ///@{
        void paint(Image& dst, int32 x, int32 y, const Color& tint = Palette::White) const;
        void paint(Image& dst, const Point& pos, const Color& tint = Palette::White) const;
        void paintAt(Image& dst, int32 x, int32 y, const Color& tint = Palette::White) const;
        void paintAt(Image& dst, const Point& pos, const Color& tint = Palette::White) const;
        ///@}

        /// Blends into `dst` like paint() and raises the destination alpha to the source's.
        ///@{
        void stamp(Image& dst, int32 x, int32 y, const Color& tint = Palette::White) const;
        void stamp(Image& dst, const Point& pos, const Color& tint = Palette::White) const;
        void stampAt(Image& dst, int32 x, int32 y, const Color& tint = Palette::White) const;
        void stampAt(Image& dst, const Point& pos, const Color& tint = Palette::White) const;
        ///@}

        /// Encodes and writes the image through the image encoders; with ImageFormat::Unspecified the
        /// encoder follows the path's extension.
        bool save(const FilePath& path, ImageFormat format = ImageFormat::Unspecified) const;

        /// Asks for a path with the save dialog and saves there, the format following its
        /// extension; false for an empty image (logged), a cancelled dialog or a failed save.
        /// Defined with the dialogs (engine/core/window).
        bool saveWithDialog() const;

        /// Exchanges two images.
        friend void swap(Image& a, Image& b) noexcept { a.swap(b); }

    private:
        Array<Color> m_pixels;

        int32 m_width = 0;

        int32 m_height = 0;

        [[nodiscard]] size_t index(int32 x, int32 y) const noexcept
        {
            return static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x);
        }
    };
}

#include "image/codec/ImageCodecs.hpp"
