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

namespace qrv
{
    struct Emoji;
    struct Icon;

    class Image
    {
    public:
        using value_type = Color;
        using iterator = Array<Color>::iterator;
        using const_iterator = Array<Color>::const_iterator;

        // The largest side an image may have, in pixels.
        static constexpr uint32 MaxSide = 16384;

        // True when both sides are within MaxSide. The sides are compared as unsigned values, so a
        // negative side counts as too large.
        [[nodiscard]] static constexpr bool IsValidSize(int32 width, int32 height) noexcept
        {
            return (static_cast<uint32>(width) <= MaxSide) && (static_cast<uint32>(height) <= MaxSide);
        }

        // ---- Construction ----------------------------------------------------------------------

        Image() = default;

        Image(const Image&) = default;

        Image(Image&& other) noexcept;

        explicit Image(size_t size);

        // Transparent black pixels (every byte 0).
        Image(size_t width, size_t height);

        explicit Image(Point size);

        Image(size_t width, size_t height, const Color& color);

        Image(Point size, const Color& color);

        // The file or embedded resource decoded by the image decoders; empty when it cannot be opened
        // or decoded.
        explicit Image(const FilePath& path, ImageFormat format = ImageFormat::Unspecified);

        // The first file decoded, then its alpha replaced, within the overlap of the two, by the red
        // channel of the second.
        Image(const FilePath& rgbPath, const FilePath& alphaPath);

        // The alpha file decoded; every pixel takes its alpha from its red channel and its colour from
        // rgb (whose own alpha is not used).
        Image(const Color& rgb, const FilePath& alphaPath);

        // The emoji rendered by the font component (Emoji::CreateImage); empty when it is unknown.
        // Defined with the emoji, in the font subsystem.
        explicit Image(const Emoji& emoji);

        // The icon rendered `size` pixels high by the font component (Icon::CreateImage). Defined
        // with the icon, in the font subsystem.
        Image(const Icon& icon, int32 size);

        Image& operator=(const Image&) = default;

        Image& operator=(Image&& other) noexcept;

        // ---- Queries ---------------------------------------------------------------------------

        [[nodiscard]] int32 width() const noexcept { return m_width; }

        [[nodiscard]] int32 height() const noexcept { return m_height; }

        [[nodiscard]] Point size() const noexcept { return Point{ m_width, m_height }; }

        [[nodiscard]] uint32 stride() const noexcept { return static_cast<uint32>(m_width) * 4u; }

        [[nodiscard]] uint32 num_pixels() const noexcept
        {
            return static_cast<uint32>(m_width) * static_cast<uint32>(m_height);
        }

        [[nodiscard]] size_t size_bytes() const noexcept
        {
            return static_cast<size_t>(stride()) * static_cast<size_t>(static_cast<uint32>(m_height));
        }

        [[nodiscard]] bool isEmpty() const noexcept { return m_pixels.empty(); }

        [[nodiscard]] explicit operator bool() const noexcept { return !isEmpty(); }

        // ---- Pixel access (no bounds check: keep 0 <= x < width and 0 <= y < height) -------------

        [[nodiscard]] Color& operator()(int32 x, int32 y) noexcept { return m_pixels[index(x, y)]; }

        [[nodiscard]] const Color& operator()(int32 x, int32 y) const noexcept { return m_pixels[index(x, y)]; }

        [[nodiscard]] Color& operator[](const Point& pos) noexcept { return m_pixels[index(pos.x, pos.y)]; }

        [[nodiscard]] const Color& operator[](const Point& pos) const noexcept { return m_pixels[index(pos.x, pos.y)]; }

        // The first pixel of a row, so that image[y][x] reads like the pixel at (x, y).
        [[nodiscard]] Color* operator[](size_t y) noexcept { return m_pixels.data() + y * static_cast<size_t>(m_width); }

        [[nodiscard]] const Color* operator[](size_t y) const noexcept
        {
            return m_pixels.data() + y * static_cast<size_t>(m_width);
        }

        [[nodiscard]] Color* data() noexcept { return m_pixels.data(); }

        [[nodiscard]] const Color* data() const noexcept { return m_pixels.data(); }

        [[nodiscard]] uint8* dataAsUint8() noexcept { return reinterpret_cast<uint8*>(m_pixels.data()); }

        [[nodiscard]] const uint8* dataAsUint8() const noexcept { return reinterpret_cast<const uint8*>(m_pixels.data()); }

        [[nodiscard]] const Array<Color>& asArray() const noexcept { return m_pixels; }

        [[nodiscard]] iterator begin() noexcept { return m_pixels.begin(); }

        [[nodiscard]] iterator end() noexcept { return m_pixels.end(); }

        [[nodiscard]] const_iterator begin() const noexcept { return m_pixels.begin(); }

        [[nodiscard]] const_iterator end() const noexcept { return m_pixels.end(); }

        [[nodiscard]] const_iterator cbegin() const noexcept { return m_pixels.cbegin(); }

        [[nodiscard]] const_iterator cend() const noexcept { return m_pixels.cend(); }

        // ---- Plain operations on the pixel buffer ----------------------------------------------

        void fill(const Color& color) noexcept;

        // Empties the pixels (keeping their capacity) and makes the size 0 x 0.
        void clear() noexcept;

        // As clear(), and frees the pixel memory.
        void release();

        void shrink_to_fit();

        void swap(Image& other) noexcept;

        [[nodiscard]] Image cloned() const;

        // A raw resize of the flat pixel array: existing pixels keep their array positions (they are
        // not rearranged into the new row length), added pixels are transparent black.
        void resize(Point size);

        void resize(size_t width, size_t height);

        // Every pixel becomes the colour, unless the size is unchanged, in which case nothing changes.
        void resize(Point size, const Color& color);

        void resize(size_t width, size_t height, const Color& color);

        // Drops rows at the bottom or appends rows of the colour.
        void resizeRows(size_t rows, const Color& color);

        // A copy of the rectangle; the parts outside the image are transparent black.
        [[nodiscard]] Image clipped(const Rect& rect) const;

        [[nodiscard]] Image clipped(int32 x, int32 y, int32 w, int32 h) const;

        [[nodiscard]] Image clipped(const Point& pos, int32 w, int32 h) const;

        [[nodiscard]] Image clipped(int32 x, int32 y, const Point& size) const;

        [[nodiscard]] Image clipped(const Point& pos, const Point& size) const;

        // The largest centred square.
        [[nodiscard]] Image squareClipped() const;

        // Grows the image by a border of the colour. Negative widths count as 0. A border that would
        // take a side past MaxSide leaves the image unchanged.
        Image& border(int32 thickness, const Color& color = Palette::White);

        Image& border(int32 top, int32 right, int32 bottom, int32 left, const Color& color = Palette::White);

        [[nodiscard]] Image bordered(int32 thickness, const Color& color = Palette::White) const;

        [[nodiscard]] Image bordered(int32 top, int32 right, int32 bottom, int32 left,
                                     const Color& color = Palette::White) const;

        // Swaps the red and blue byte of every pixel.
        Image& RGBAtoBGRA() noexcept;

        // Encodes and writes the image through the image encoders; with ImageFormat::Unspecified the
        // encoder follows the path's extension.
        bool save(const FilePath& path, ImageFormat format = ImageFormat::Unspecified) const;

        // Asks for a path with the save dialog and saves there, the format following its
        // extension; false for an empty image (logged), a cancelled dialog or a failed save.
        // Defined with the dialogs (engine/core/window).
        bool saveWithDialog() const;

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
