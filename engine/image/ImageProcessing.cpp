// The colour transforms, mirroring and quarter turns, mosaic and spread of Image: computed here pixel
// by pixel, with no library behind them.
#include <algorithm>
#include <array>
#include <cmath>
#include "base/Random.hpp"
#include "base/SFMT.hpp"
#include "image/Image.hpp"

namespace qrv
{
	namespace
	{
		using Table = std::array<uint8, 256>;

		void ApplyTable(Image& image, const Table& table) noexcept
		{
			for (Color& c : image)
			{
				c.r = table[c.r];
				c.g = table[c.g];
				c.b = table[c.b];
			}
		}

		[[nodiscard]] uint8 GrayOf(const Color& c) noexcept
		{
			// (100, 150, 200) gives 29.9 + 88.05 + 22.8 = 140.75, stored as 140; the weights add
			// up to 1, so the sum fits uint8.
			return static_cast<uint8>(c.r * 0.299 + c.g * 0.587 + c.b * 0.114);
		}

		// Runs an in-place member on a copy, so the const variants leave their source alone and
		// cannot drift from the in-place results.
		template <class Operation>
		[[nodiscard]] Image CopyAnd(const Image& source, Operation&& operation)
		{
			Image result{ source };
			operation(result);
			return result;
		}
	}

	// ---- Colour transforms ------------------------------------------------------------------------

	Image& Image::negate() noexcept
	{
		for (Color& c : *this)
		{
			c.r = static_cast<uint8>(255 - c.r);
			c.g = static_cast<uint8>(255 - c.g);
			c.b = static_cast<uint8>(255 - c.b);
		}
		return *this;
	}

	Image Image::negated() const
	{
		return CopyAnd(*this, [](Image& image) { image.negate(); });
	}

	Image& Image::grayscale() noexcept
	{
		for (Color& c : *this)
		{
			const uint8 v = GrayOf(c);
			c.r = c.g = c.b = v;
		}
		return *this;
	}

	Image Image::grayscaled() const
	{
		return CopyAnd(*this, [](Image& image) { image.grayscale(); });
	}

	Image& Image::sepia() noexcept
	{
		for (Color& c : *this)
		{
			// The three inputs are saved first, because c.r is overwritten before green and blue
			// are computed from it.
			const double r = c.r;
			const double g = c.g;
			const double b = c.b;
			// The red and green weights add up to more than 1, hence the cap: white gives 255 *
			// 1.351 = 344.5 for red, held at 255, while blue reaches 238.
			c.r = static_cast<uint8>(std::min(255.0, r * 0.393 + g * 0.769 + b * 0.189));
			c.g = static_cast<uint8>(std::min(255.0, r * 0.349 + g * 0.686 + b * 0.168));
			c.b = static_cast<uint8>(std::min(255.0, r * 0.272 + g * 0.534 + b * 0.131));
		}
		return *this;
	}

	Image Image::sepiaed() const
	{
		return CopyAnd(*this, [](Image& image) { image.sepia(); });
	}

	Image& Image::posterize(const int32 level) noexcept
	{
		if (isEmpty())
		{
			return *this;
		}

		// The clamp keeps x between 1 and 255, so the table never divides by zero, whatever level
		// is passed.
		const double x = static_cast<double>(std::clamp(level, 2, 256) - 1);
		Table table;
		for (int32 i = 0; i < 256; ++i)
		{
			// Rounds to the nearest of x + 1 even steps. With level 3, x is 2: entry 100 gives
			// floor(0.784 + 0.5) = 1, then 1 / 2 * 255 = 127.5, stored as 127.
			table[i] = static_cast<uint8>(std::floor(i / 255.0 * x + 0.5) / x * 255.0);
		}
		ApplyTable(*this, table);
		return *this;
	}

	Image Image::posterized(const int32 level) const
	{
		return CopyAnd(*this, [level](Image& image) { image.posterize(level); });
	}

	Image& Image::brighten(const int32 level) noexcept
	{
		if (level == 0)
		{
			return *this;
		}

		// The sum is taken in 64 bits because a level near INT32_MAX would overflow int32. 200
		// brightened by 100 gives 300, held at 255.
		const auto add = [level](const uint8 v) { return static_cast<uint8>(std::clamp<int64>(int64{ v } + level, 0, 255)); };
		for (Color& c : *this)
		{
			c.r = add(c.r);
			c.g = add(c.g);
			c.b = add(c.b);
		}
		return *this;
	}

	Image Image::brightened(const int32 level) const
	{
		return CopyAnd(*this, [level](Image& image) { image.brighten(level); });
	}

	Image& Image::gammaCorrect(const double gamma) noexcept
	{
		if (isEmpty())
		{
			return *this;
		}

		// The table limits std::pow to 256 calls whatever the image size. With gamma 2 the
		// exponent is 0.5, so entry 64 becomes 127.
		Table table;
		for (int32 i = 0; i < 256; ++i)
		{
			// A NaN or infinite exponent must not reach the integer conversion.
			const double v = std::pow(i / 255.0, 1.0 / gamma) * 255.0;
			table[i] = (v >= 0.0) ? static_cast<uint8>(std::min(v, 255.0)) : uint8{ 0 };
		}
		ApplyTable(*this, table);
		return *this;
	}

	Image Image::gammaCorrected(const double gamma) const
	{
		return CopyAnd(*this, [gamma](Image& image) { image.gammaCorrect(gamma); });
	}

	Image& Image::threshold(const uint8 threshold, const InvertColor invertColor) noexcept
	{
		const double t = threshold / 255.0;
		const uint8 on = invertColor ? 0 : 255;
		const uint8 off = static_cast<uint8>(255 - on);
		for (Color& c : *this)
		{
			// These are GrayOf's weights divided by 255, so gray shares the 0 to 1 scale of t and
			// keeps its fraction. (100, 150, 200) gives about 0.552, above the 0.502 of threshold
			// 128. A gray equal to t counts as off.
			const double gray = c.r * 0.001172549019607843 + c.g * 0.0023019607843137255 + c.b * 0.0004470588235294118;
			const uint8 v = (t < gray) ? on : off;
			c.r = c.g = c.b = v;
		}
		return *this;
	}

	Image Image::thresholded(const uint8 threshold, const InvertColor invertColor) const
	{
		return CopyAnd(*this, [=](Image& image) { image.threshold(threshold, invertColor); });
	}

	// ---- Mirroring and turns ----------------------------------------------------------------------

	Image& Image::mirror() noexcept
	{
		for (int32 y = 0; y < m_height; ++y)
		{
			Color* row = (*this)[static_cast<size_t>(y)];
			std::reverse(row, row + m_width);
		}
		return *this;
	}

	Image Image::mirrored() const
	{
		return CopyAnd(*this, [](Image& image) { image.mirror(); });
	}

	Image& Image::flip() noexcept
	{
		// With an odd height the two indices meet on the middle row, which stays put; a height of
		// 0 starts with bottom at -1 and swaps nothing.
		for (int32 top = 0, bottom = (m_height - 1); top < bottom; ++top, --bottom)
		{
			std::swap_ranges((*this)[static_cast<size_t>(top)], (*this)[static_cast<size_t>(top)] + m_width, (*this)[static_cast<size_t>(bottom)]);
		}
		return *this;
	}

	Image Image::flipped() const
	{
		return CopyAnd(*this, [](Image& image) { image.flip(); });
	}

	Image& Image::rotate180() noexcept
	{
		// Reversing the row-major array sends (x, y) to (width - 1 - x, height - 1 - y), which is
		// the half turn; the size stays the same.
		std::reverse(m_pixels.begin(), m_pixels.end());
		return *this;
	}

	Image Image::rotated180() const
	{
		return CopyAnd(*this, [](Image& image) { image.rotate180(); });
	}

	Image& Image::rotate90()
	{
		if (isEmpty())
		{
			return *this;
		}

		const int32 w = m_width;
		const int32 h = m_height;

		if (w == h)
		{
			// Four pixels at a time around each ring: (x, y) <- (y, n - x), clockwise.
			const int32 n = (w - 1);
			for (int32 y = 0; y < (w / 2); ++y)
			{
				// x stops before n - y because that corner belongs to the cycle begun at x = y.
				// For w = 4 the outer ring takes x = 0 to 2 and the inner ring x = 1; with an odd
				// w the centre pixel stays.
				for (int32 x = y; x < (n - y); ++x)
				{
					const Color top = (*this)(x, y);
					(*this)(x, y) = (*this)(y, n - x);
					(*this)(y, n - x) = (*this)(n - x, n - y);
					(*this)(n - x, n - y) = (*this)(n - y, x);
					(*this)(n - y, x) = top;
				}
			}
			return *this;
		}

		Array<Color> turned(m_pixels.size());
		for (int32 yn = 0; yn < w; ++yn)
		{
			for (int32 xn = 0; xn < h; ++xn)
			{
				// h is the new row length. New row yn is old column yn read from the bottom up: in
				// a 3 x 2 image the first new row is old (0, 1), then (0, 0).
				turned[static_cast<size_t>(yn) * h + xn] = (*this)(yn, h - 1 - xn);
			}
		}
		m_pixels = std::move(turned);
		std::swap(m_width, m_height);
		return *this;
	}

	Image Image::rotated90() const
	{
		return CopyAnd(*this, [](Image& image) { image.rotate90(); });
	}

	Image& Image::rotate270()
	{
		if (isEmpty())
		{
			return *this;
		}

		const int32 w = m_width;
		const int32 h = m_height;

		if (w == h)
		{
			// The clockwise cycle run the other way round.
			const int32 n = (w - 1);
			for (int32 y = 0; y < (w / 2); ++y)
			{
				for (int32 x = y; x < (n - y); ++x)
				{
					const Color top = (*this)(x, y);
					(*this)(x, y) = (*this)(n - y, x);
					(*this)(n - y, x) = (*this)(n - x, n - y);
					(*this)(n - x, n - y) = (*this)(y, n - x);
					(*this)(y, n - x) = top;
				}
			}
			return *this;
		}

		Array<Color> turned(m_pixels.size());
		for (int32 yn = 0; yn < w; ++yn)
		{
			for (int32 xn = 0; xn < h; ++xn)
			{
				turned[static_cast<size_t>(yn) * h + xn] = (*this)(w - 1 - yn, xn);
			}
		}
		m_pixels = std::move(turned);
		std::swap(m_width, m_height);
		return *this;
	}

	Image Image::rotated270() const
	{
		return CopyAnd(*this, [](Image& image) { image.rotate270(); });
	}

	// ---- Mosaic and spread ------------------------------------------------------------------------

	Image& Image::mosaic(const int32 size)
	{
		return mosaic(size, size);
	}

	Image& Image::mosaic(const int32 horizontal, const int32 vertical)
	{
		if (isEmpty() || (horizontal <= 1) || (vertical <= 1))
		{
			return *this;
		}

		for (int64 by = 0; by < m_height; by += vertical)
		{
			// Blocks at the right and bottom edges are cut short: a width of 10 with blocks of 4
			// gives columns 0-3, 4-7 and 8-9. The 64-bit sum cannot overflow for sizes near
			// INT32_MAX.
			const int32 y1 = static_cast<int32>(std::min<int64>(by + vertical, m_height));
			for (int64 bx = 0; bx < m_width; bx += horizontal)
			{
				const int32 x1 = static_cast<int32>(std::min<int64>(bx + horizontal, m_width));
				uint64 sum[4] = {};
				for (int32 y = static_cast<int32>(by); y < y1; ++y)
				{
					for (int32 x = static_cast<int32>(bx); x < x1; ++x)
					{
						const Color& c = (*this)(x, y);
						sum[0] += c.r;
						sum[1] += c.g;
						sum[2] += c.b;
						sum[3] += c.a;
					}
				}

				const uint64 count = static_cast<uint64>(x1 - bx) * static_cast<uint64>(y1 - by);
				if (count == 0)
				{
					continue;
				}

				// Dividing by the clipped block's own pixel count keeps edge blocks from
				// darkening. Alpha is averaged like the colours.
				const Color mean{ static_cast<uint8>(sum[0] / count), static_cast<uint8>(sum[1] / count),
					static_cast<uint8>(sum[2] / count), static_cast<uint8>(sum[3] / count) };
				for (int32 y = static_cast<int32>(by); y < y1; ++y)
				{
					std::fill((*this)[static_cast<size_t>(y)] + bx, (*this)[static_cast<size_t>(y)] + x1, mean);
				}
			}
		}
		return *this;
	}

	Image Image::mosaiced(const int32 size) const
	{
		return mosaiced(size, size);
	}

	Image Image::mosaiced(const int32 horizontal, const int32 vertical) const
	{
		return CopyAnd(*this, [=](Image& image) { image.mosaic(horizontal, vertical); });
	}

	Image& Image::spread(const int32 size)
	{
		return spread(size, size);
	}

	Image& Image::spread(const int32 horizontal, const int32 vertical)
	{
		if (isEmpty() || (horizontal <= 0) || (vertical <= 0))
		{
			return *this;
		}

		// Mirrored at the edges with the edge pixel repeated: ... 1 0 | 0 1 2 ... W-1 | W-1 W-2 ...
		const auto mirrorInto = [](const int64 v, const int64 n)
		{
			// With n = 4 the period is 8: -1 becomes 7 and maps to 0, 4 maps to 3, and 5 maps to
			// 2. The modulo lets offsets larger than the image reflect repeatedly.
			int64 u = v % (2 * n);
			if (u < 0)
			{
				u += (2 * n);
			}
			return (u >= n) ? ((2 * n) - u - 1) : u;
		};

		// The engine restarts from the same seed on each call, so an image of the same size spread
		// by the same amounts gets the same displacements.
		SFMTEngine64 engine{ 12345 };
		const RandomIntRange<int32> rangeX{ 0, static_cast<uint32>(horizontal) * 2u };
		const RandomIntRange<int32> rangeY{ 0, static_cast<uint32>(vertical) * 2u };

		// Pixels are gathered from anywhere nearby, so writing goes to a second image; in place,
		// later reads would pick up pixels already moved.
		Image result(static_cast<size_t>(m_width), static_cast<size_t>(m_height));
		for (int32 y = 0; y < m_height; ++y)
		{
			for (int32 x = 0; x < m_width; ++x)
			{
				// Draws from 0 to 2 * horizontal are shifted below to lie around 0. The cast to
				// uint32 restores draws above INT32_MAX, which are negative as int32.
				const int64 dx = static_cast<uint32>(RandomInt32InRange(rangeX, engine));
				const int64 dy = static_cast<uint32>(RandomInt32InRange(rangeY, engine));
				const int64 sx = mirrorInto(int64{ x } + dx - horizontal, m_width);
				const int64 sy = mirrorInto(int64{ y } + dy - vertical, m_height);
				result(x, y) = (*this)(static_cast<int32>(sx), static_cast<int32>(sy));
			}
		}
		swap(result);
		return *this;
	}

	Image Image::spreaded(const int32 size) const
	{
		return spreaded(size, size);
	}

	Image Image::spreaded(const int32 horizontal, const int32 vertical) const
	{
		return CopyAnd(*this, [=](Image& image) { image.spread(horizontal, vertical); });
	}
}
