/*
 * Implements the bitmap's construction, file loading, resizing, clipping and borders. The methods
 * share one flat pixel array and two sides, which change together so that the array holds width
 * times height pixels. Requested sizes are checked before memory is allocated: constructors and
 * resizes answer an oversized request with the 0 x 0 image, while border() leaves the picture as
 * it was. Convenience overloads forward to one general form, and clipping and bordering build a
 * separate image that is returned or swapped in.
 */
#include "image/Image.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

namespace qrv
{
    namespace
    {
        // Signed sides are cast to size_t by the callers, so a negative one turns into a huge
        // value and fails here: -1 becomes the largest size_t, far above 16384.
        [[nodiscard]] constexpr bool FitsLimit(const size_t width, const size_t height) noexcept
        {
            return ((width <= Image::MaxSide) && (height <= Image::MaxSide));
        }

        // New pixels are all-zero bytes, whatever Color's default constructor gives.
        constexpr Color TransparentBlack{ 0, 0, 0, 0 };
    }

    // ---- Construction --------------------------------------------------------------------------

    Image::Image(Image&& other) noexcept
        : m_pixels{ std::move(other.m_pixels) }
        , m_width{ std::exchange(other.m_width, 0) }
        , m_height{ std::exchange(other.m_height, 0) }
    {
        // isEmpty() looks at the array and not at the sides, so the source is cleared explicitly
        // instead of relying on what the move left in it.
        other.m_pixels.clear();
    }

    Image::Image(const size_t size)
        : Image(size, size) {}

    Image::Image(const size_t width, const size_t height)
    {
        // When the check fails, the members keep their defaults and the image is 0 x 0. A zero
        // side passes: 0 x 5 holds no pixels yet still reports height 5.
        if (FitsLimit(width, height))
        {
            m_pixels.resize(width * height, TransparentBlack);
            m_width = static_cast<int32>(width);
            m_height = static_cast<int32>(height);
        }
    }

    Image::Image(const Point size)
    {
        if (FitsLimit(static_cast<size_t>(size.x), static_cast<size_t>(size.y)))
        {
            m_pixels.resize(static_cast<size_t>(size.x) * static_cast<size_t>(size.y), TransparentBlack);
            m_width = size.x;
            m_height = size.y;
        }
    }

    Image::Image(const size_t width, const size_t height, const Color& color)
    {
        if (FitsLimit(width, height))
        {
            m_pixels.assign(width * height, color);
            m_width = static_cast<int32>(width);
            m_height = static_cast<int32>(height);
        }
    }

    Image::Image(const Point size, const Color& color)
    {
        if (FitsLimit(static_cast<size_t>(size.x), static_cast<size_t>(size.y)))
        {
            m_pixels.assign(static_cast<size_t>(size.x) * static_cast<size_t>(size.y), color);
            m_width = size.x;
            m_height = size.y;
        }
    }

    Image::Image(const FilePath& path, const ImageFormat format)
        : Image(DecodeImageFile(path, format)) {}

    Image::Image(const FilePath& rgbPath, const FilePath& alphaPath)
        : Image(DecodeImageFile(rgbPath, ImageFormat::Unspecified))
    {
        if (isEmpty())
        {
            return;
        }

        const Image alpha = DecodeImageFile(alphaPath, ImageFormat::Unspecified);

        // Without a usable alpha file the first picture is kept with its own alpha; only a failure
        // of the first file gives an empty image.
        if (alpha.isEmpty())
        {
            return;
        }

        // Only the shared top-left area changes. For a 100 x 80 picture and a 60 x 90 alpha image
        // that is 60 x 80; pixels outside it keep their decoded alpha.
        const int32 width = std::min(m_width, alpha.m_width);
        const int32 height = std::min(m_height, alpha.m_height);

        for (int32 y = 0; y < height; ++y)
        {
            Color* dst = (*this)[y];
            const Color* src = alpha[y];

            for (int32 x = 0; x < width; ++x)
            {
                dst[x].a = src[x].r;
            }
        }
    }

    Image::Image(const Color& rgb, const FilePath& alphaPath)
        : Image(DecodeImageFile(alphaPath, ImageFormat::Unspecified))
    {
        for (Color& pixel : m_pixels)
        {
            // Red must be read into alpha before the next line overwrites it. If decoding failed
            // there are no pixels and the loop does nothing.
            pixel.a = pixel.r;
            pixel.r = rgb.r;
            pixel.g = rgb.g;
            pixel.b = rgb.b;
        }
    }

    Image& Image::operator=(Image&& other) noexcept
    {
        // Without this test a self-move would zero the sides and clear the pixels the image still
        // needs.
        if (this != &other)
        {
            m_pixels = std::move(other.m_pixels);
            m_width = std::exchange(other.m_width, 0);
            m_height = std::exchange(other.m_height, 0);
            other.m_pixels.clear();
        }

        return *this;
    }

    // ---- Plain operations on the pixel buffer --------------------------------------------------

    void Image::fill(const Color& color) noexcept
    {
        std::fill(m_pixels.begin(), m_pixels.end(), color);
    }

    void Image::clear() noexcept
    {
        m_pixels.clear();
        m_width = 0;
        m_height = 0;
    }

    void Image::release()
    {
        clear();
        // clear() keeps the capacity, so the memory can only be given back by shrinking after it.
        m_pixels.shrink_to_fit();
    }

    void Image::shrink_to_fit()
    {
        m_pixels.shrink_to_fit();
    }

    void Image::swap(Image& other) noexcept
    {
        m_pixels.swap(other.m_pixels);
        std::swap(m_width, other.m_width);
        std::swap(m_height, other.m_height);
    }

    Image Image::cloned() const
    {
        return *this;
    }

    void Image::resize(const Point size)
    {
        if (not FitsLimit(static_cast<size_t>(size.x), static_cast<size_t>(size.y)))
        {
            clear();
            return;
        }

        if (size == this->size())
        {
            return;
        }

        // Works on the flat array, so a new width regroups the pixels. Going from 4 x 2 to 2 x 4
        // keeps all 8, but the old second row becomes rows 2 and 3.
        m_pixels.resize(static_cast<size_t>(size.x) * static_cast<size_t>(size.y), TransparentBlack);
        m_width = size.x;
        m_height = size.y;
    }

    void Image::resize(const size_t width, const size_t height)
    {
        // Checked before narrowing to int32: a width of 2^32 + 1 would otherwise be cut to 1 and
        // accepted by the Point overload.
        if (not FitsLimit(width, height))
        {
            clear();
            return;
        }

        resize(Point{ static_cast<int32>(width), static_cast<int32>(height) });
    }

    void Image::resize(const Point size, const Color& color)
    {
        if (not FitsLimit(static_cast<size_t>(size.x), static_cast<size_t>(size.y)))
        {
            clear();
            return;
        }

        if (size == this->size())
        {
            return;
        }

        // assign() replaces the existing pixels as well, whereas a resize with a colour would only
        // paint the added ones.
        m_pixels.assign(static_cast<size_t>(size.x) * static_cast<size_t>(size.y), color);
        m_width = size.x;
        m_height = size.y;
    }

    void Image::resize(const size_t width, const size_t height, const Color& color)
    {
        if (not FitsLimit(width, height))
        {
            clear();
            return;
        }

        resize(Point{ static_cast<int32>(width), static_cast<int32>(height) }, color);
    }

    void Image::resizeRows(const size_t rows, const Color& color)
    {
        if (rows == static_cast<size_t>(static_cast<uint32>(m_height)))
        {
            return;
        }

        // The width is already within the limit, so this rejects too many rows; the image is then
        // emptied, not left at its old height.
        if (not FitsLimit(static_cast<uint32>(m_width), rows))
        {
            clear();
            return;
        }

        // Rows are stored back to back, so growing or shrinking at the bottom is a flat resize.
        m_pixels.resize(static_cast<size_t>(m_width) * rows, color);
        m_height = static_cast<int32>(rows);
    }

#ifdef MORVANE_IMAGE_HAS_RECT
    Image Image::clipped(const Rect& rect) const
    {
        return clipped(rect.x, rect.y, rect.w, rect.h);
    }
#endif

    Image Image::clipped(const int32 x, const int32 y, const int32 w, const int32 h) const
    {
        // Rejects negative and oversized rectangles with the empty image. A zero side passes, and
        // the overlap test below then returns a result without pixels.
        if (not IsValidSize(w, h))
        {
            return{};
        }

        // Starts out transparent black, so the parts of the rectangle outside the image need no
        // further writing.
        Image result(static_cast<size_t>(w), static_cast<size_t>(h));

        // The overlap, computed in 64 bits so that a rectangle near the int32 limits cannot wrap.
        const int64 left = std::clamp<int64>(x, 0, m_width);
        const int64 right = std::clamp<int64>(int64{ x } + w, 0, m_width);
        const int64 top = std::clamp<int64>(y, 0, m_height);
        const int64 bottom = std::clamp<int64>(int64{ y } + h, 0, m_height);

        // A rectangle wholly outside the image still gives a result of the requested size, not an
        // empty one.
        if ((right <= left) || (bottom <= top))
        {
            return result;
        }

        const size_t columns = static_cast<size_t>(right - left);
        // A negative origin shifts the copied part inside the result. For an image 10 wide, x = -3
        // and w = 8 give left 0, right 5 and dstX 3, so 5 columns land in result columns 3 to 7.
        const int64 dstX = std::max<int64>(-int64{ x }, 0);
        const int64 dstY = std::max<int64>(-int64{ y }, 0);

        for (int64 row = top; row < bottom; ++row)
        {
            // Copied row by row because the two images generally have different row lengths.
            std::memcpy(result[static_cast<size_t>(dstY + (row - top))] + dstX, (*this)[static_cast<size_t>(row)] + left,
                        columns * sizeof(Color));
        }

        return result;
    }

    Image Image::clipped(const Point& pos, const int32 w, const int32 h) const
    {
        return clipped(pos.x, pos.y, w, h);
    }

    Image Image::clipped(const int32 x, const int32 y, const Point& size) const
    {
        return clipped(x, y, size.x, size.y);
    }

    Image Image::clipped(const Point& pos, const Point& size) const
    {
        return clipped(pos.x, pos.y, size.x, size.y);
    }

    Image Image::squareClipped() const
    {
        // The halved remainder rounds down, so an odd one loses its extra column or row at the
        // right or bottom: 7 x 4 gives side 4 and x = 1, dropping one column on the left and two
        // on the right.
        const int32 side = std::min(m_width, m_height);
        return clipped(((m_width - side) / 2), ((m_height - side) / 2), side, side);
    }

    Image& Image::border(const int32 thickness, const Color& color)
    {
        return border(thickness, thickness, thickness, thickness, color);
    }

    Image& Image::border(int32 top, int32 right, int32 bottom, int32 left, const Color& color)
    {
        // An empty image stays empty; a border alone never creates pixels.
        if (isEmpty() || ((top <= 0) && (right <= 0) && (bottom <= 0) && (left <= 0)))
        {
            return *this;
        }

        // Clamped one by one, so a negative side neither crops the picture nor reduces the
        // opposite border.
        top = std::max(top, 0);
        right = std::max(right, 0);
        bottom = std::max(bottom, 0);
        left = std::max(left, 0);

        // Summed in 64 bits, since a thickness near the int32 limit would overflow before the size
        // check.
        const int64 width = int64{ left } + m_width + right;
        const int64 height = int64{ top } + m_height + bottom;

        // A border that would take a side past the limit is refused rather than losing the pixels.
        if ((MaxSide < width) || (MaxSide < height))
        {
            return *this;
        }

        // The whole result takes the border colour first, then the old picture is copied over its
        // inner part.
        Image result(static_cast<size_t>(width), static_cast<size_t>(height), color);

        for (int32 y = 0; y < m_height; ++y)
        {
            std::memcpy(result[static_cast<size_t>(top + y)] + left, (*this)[y], static_cast<size_t>(m_width) * sizeof(Color));
        }

        // Hands the new buffer to this image; the old pixels are freed with the local on return.
        swap(result);
        return *this;
    }

    Image Image::bordered(const int32 thickness, const Color& color) const
    {
        return bordered(thickness, thickness, thickness, thickness, color);
    }

    Image Image::bordered(const int32 top, const int32 right, const int32 bottom, const int32 left, const Color& color) const
    {
        // The border is applied to the copy, so when border() refuses the size the caller gets an
        // unchanged copy.
        Image result{ *this };
        result.border(top, right, bottom, left, color);
        return result;
    }

    Image& Image::RGBAtoBGRA() noexcept
    {
        // Afterwards the member named r holds blue and b holds red; a second call restores the
        // original order.
        for (Color& pixel : m_pixels)
        {
            std::swap(pixel.r, pixel.b);
        }

        return *this;
    }

    bool Image::save(const FilePath& path, const ImageFormat format) const
    {
        return SaveImageFile(*this, format, path);
    }
}
