// Painting the 2D shapes into an Image on the CPU. Circles, circle frames and ellipses are rasterised
// here by distance tests over their clipped bounding range; lines, line strings, polygons, quads and
// triangles are written by OpenCV's drawing when overwriting and collected by PixelCoverage when
// painting, so that each pixel is blended exactly once where strokes overlap.
//
// Coordinates reach OpenCV and the rasteriser as whole pixels within [-32768, 32767] (NaN as the
// lower end), the range both handle without overflow; thicknesses for OpenCV stay within its limit.
#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include "geometry/Circle.hpp"
#include "geometry/Ellipse.hpp"
#include "geometry/Line.hpp"
#include "geometry/LineString.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/Quad.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/Shape2D.hpp"
#include "geometry/Triangle.hpp"
#include "image/Image.hpp"
#include "image/PixelCoverage.hpp"
#include "image/detail/MatConvert.hpp"

namespace qrv
{
	namespace
	{
		constexpr int32 MaxCVThickness = 32767;

		// ---- Blends ------------------------------------------------------------------------------

		// r, g, b toward the colour by w / 255; alpha unchanged.
		void WeightedBlend(Color& d, const Color& c, const uint32 w) noexcept
		{
			// w has to be 0 to 255, or 255 - w would wrap round in uint32. At 255 the colour
			// itself comes out, at 0 the pixel is unchanged, and 255 over 0 with w = 128 gives
			// 128.
			d.r = static_cast<uint8>((c.r * w + d.r * (255 - w)) / 255);
			d.g = static_cast<uint8>((c.g * w + d.g * (255 - w)) / 255);
			d.b = static_cast<uint8>((c.b * w + d.b * (255 - w)) / 255);
		}

		// All four channels toward the colour by w / 255.
		void OverwriteBlend(Color& d, const Color& c, const uint32 w) noexcept
		{
			WeightedBlend(d, c, w);
			d.a = static_cast<uint8>((c.a * w + d.a * (255 - w)) / 255);
		}

		// A full pixel of paint: the colour itself when opaque, else blended by its alpha.
		void PaintFull(Color& d, const Color& c) noexcept
		{
			if (c.a == 255)
			{
				d.r = c.r;
				d.g = c.g;
				d.b = c.b;
			}
			else
			{
				WeightedBlend(d, c, c.a);
			}
		}

		[[nodiscard]] uint32 Weight(const double coverage, const double scale) noexcept
		{
			// Turns a fractional coverage into a weight WeightedBlend can take: 0.5 * 255 = 127.5
			// becomes 127. NaN fails both comparisons and gives 0, so the cast sees values from
			// above 0 to below 255.
			const double w = (coverage * scale);
			return ((w >= 255.0) ? 255u : ((w > 0.0) ? static_cast<uint32>(w) : 0u));
		}

		// ---- Conversions -------------------------------------------------------------------------

		[[nodiscard]] int32 ToPixel(const double v) noexcept
		{
			// Written as a negated test so that NaN is caught as well. Inside the range the cast
			// drops the fraction toward zero, so 3.9 gives 3 and -0.9 gives 0.
			if (!(v >= -32768.0))
			{
				return -32768;
			}
			return ((v >= 32767.0) ? 32767 : static_cast<int32>(v));
		}

		[[nodiscard]] Point ToPixel(const Vec2& v, const Vec2& offset = Vec2{ 0.0, 0.0 }) noexcept
		{
			// The offset is added before the fraction is dropped: 1.6 + 0.6 = 2.2 gives 2, where
			// truncating each first would give 1.
			return{ ToPixel(v.x + offset.x), ToPixel(v.y + offset.y) };
		}

		[[nodiscard]] Array<Point> ToPixels(const Array<Vec2>& points, const Vec2& offset = Vec2{ 0.0, 0.0 })
		{
			Array<Point> result;
			result.reserve(points.size());
			for (const Vec2& p : points)
			{
				result.push_back(ToPixel(p, offset));
			}
			return result;
		}

		[[nodiscard]] std::vector<cv::Point> ToCV(const Array<Point>& points)
		{
			std::vector<cv::Point> result;
			result.reserve(points.size());
			for (const Point& p : points)
			{
				result.emplace_back(p.x, p.y);
			}
			return result;
		}

		[[nodiscard]] cv::Scalar ToScalar(const Color& c) noexcept
		{
			return cv::Scalar(c.r, c.g, c.b, c.a);
		}

		[[nodiscard]] int LineTypeOf(const Antialiased antialiased) noexcept
		{
			return (antialiased ? cv::LINE_AA : cv::LINE_8);
		}

		// [trunc(lo), trunc(hi)) within [0, limit); empty for NaN.
		struct Range
		{
			int32 begin = 0;
			int32 end = 0;
		};

		[[nodiscard]] Range Examined(const double lo, const double hi, const int32 limit) noexcept
		{
			// NaN is unequal to itself. Caught here, it makes the shape cover nothing instead of
			// reaching the integer cast.
			if (!(lo == lo) || !(hi == hi))
			{
				return{};
			}
			// Compares before casting, so that huge or infinite values do not reach int32. With
			// limit 5, -3.2 to 7.9 becomes 0 to 5.
			const auto clampTrunc = [limit](const double v) { return ((v <= 0.0) ? 0 : ((v >= limit) ? limit : static_cast<int32>(v))); };
			return{ clampTrunc(lo), clampTrunc(hi) };
		}

		// ---- Rasteriser paints -------------------------------------------------------------------

		void BlendIndices(Image& image, const Array<uint32>& indices, const Color& color) noexcept
		{
			Color* pixels = image.data();
			const size_t count = image.num_pixels();
			for (const uint32 i : indices)
			{
				// The indices come from PixelCoverage without repeats, so each pixel is blended
				// once; the test keeps a stray index out of the pixel array.
				if (i < count)
				{
					WeightedBlend(pixels[i], color, color.a);
				}
			}
		}

		void PaintLineString(Image& image, const Array<Vec2>& points, const int32 thickness, const Color& color, const bool closed)
		{
			if (image.isEmpty() || points.empty())
			{
				return;
			}
			// The width and height passed here must be the image's own, because the returned
			// indices are y * width + x. A thickness of 0 or less still draws the thin line on
			// this path.
			BlendIndices(image, PixelCoverage::LineString(ToPixels(points), image.width(), image.height(), thickness, closed), color);
		}

		void OverwriteLineString(Image& image, const Array<Vec2>& points, const int32 thickness, const Color& color, const Antialiased antialiased, const bool closed)
		{
			// A thickness of 0 or less draws nothing here (OpenCV would reject a negative one).
			if (image.isEmpty() || (not detail::MatConvert::Available()) || points.empty() || (thickness <= 0))
			{
				return;
			}
			// OpenCV draws into the image through the view, with nothing copied back afterwards.
			cv::Mat view = detail::MatConvert::RGBAView(image);
			const std::vector<std::vector<cv::Point>> contours{ ToCV(ToPixels(points)) };
			// Alpha is drawn like the other channels. The thickness is capped, as OpenCV rejects
			// more than 32767, and the final 0 says the points have no fractional bits.
			cv::polylines(view, contours, closed, ToScalar(color), std::min(thickness, MaxCVThickness), LineTypeOf(antialiased), 0);
		}

		void PaintPolygon(Image& image, const Polygon& polygon, const Vec2& offset, const Color& color)
		{
			if (image.isEmpty() || polygon.isEmpty())
			{
				return;
			}
			// The rings go to one call, outer and holes together, because the even-odd rule needs
			// to see them all; filling them one after another would close the holes.
			Array<Array<Point>> rings;
			rings.push_back(ToPixels(polygon.outer(), offset));
			for (const Array<Vec2>& hole : polygon.inners())
			{
				rings.push_back(ToPixels(hole, offset));
			}
			BlendIndices(image, PixelCoverage::Polygon(rings, image.width(), image.height()), color);
		}

		void OverwritePolygon(Image& image, const Polygon& polygon, const Vec2& offset, const Color& color, const Antialiased antialiased)
		{
			if (image.isEmpty() || (not detail::MatConvert::Available()) || polygon.isEmpty())
			{
				return;
			}
			std::vector<std::vector<cv::Point>> contours;
			contours.push_back(ToCV(ToPixels(polygon.outer(), offset)));
			for (const Array<Vec2>& hole : polygon.inners())
			{
				contours.push_back(ToCV(ToPixels(hole, offset)));
			}
			cv::Mat view = detail::MatConvert::RGBAView(image);
			// fillPoly fills the contours as one even-odd shape, so the inside of a hole keeps its
			// pixels.
			cv::fillPoly(view, contours, ToScalar(color), LineTypeOf(antialiased), 0, cv::Point{ 0, 0 });
		}

		void PaintConvex(Image& image, const Array<Vec2>& points, const Color& color)
		{
			if (image.isEmpty())
			{
				return;
			}
			// ConvexPolygon fills one span per row, so the points must form a convex outline in
			// order; either direction of travel works.
			BlendIndices(image, PixelCoverage::ConvexPolygon(ToPixels(points), image.width(), image.height()), color);
		}

		void OverwriteConvex(Image& image, const Array<Vec2>& points, const Color& color, const Antialiased antialiased)
		{
			if (image.isEmpty() || (not detail::MatConvert::Available()))
			{
				return;
			}
			cv::Mat view = detail::MatConvert::RGBAView(image);
			cv::fillConvexPoly(view, ToCV(ToPixels(points)), ToScalar(color), LineTypeOf(antialiased), 0);
		}

		// ---- Circles -----------------------------------------------------------------------------

		void CircleFill(Image& image, const Circle& circle, const Color& color, const bool antialiased, const bool paint)
		{
			if (image.isEmpty())
			{
				return;
			}

			const double cx = circle.x, cy = circle.y, r = circle.r;
			// The ranges just limit which pixels are examined; the distance tests decide. For cx =
			// 10 and r = 3, overwriting looks at columns 7 to 13 and painting at 6 to 13.
			const double margin = (paint ? 1.0 : 0.0);
			const Range xs = Examined(cx - r - margin, cx + r + 1.0, image.width());
			const Range ys = Examined(cy - r - margin, cy + r + 1.0, image.height());
			// The radius is taken half a pixel larger, so with r = 3 the limit is 12.25: offset
			// (3, 1) at 10 is inside, (3, 2) at 13 is not.
			const double r2 = ((r + 0.5) * (r + 0.5));
			const double h = std::sqrt(r2);
			const double ca = color.a;

			for (int32 py = ys.begin; py < ys.end; ++py)
			{
				Color* row = image[static_cast<size_t>(py)];
				for (int32 px = xs.begin; px < xs.end; ++px)
				{
					Color& d = row[px];
					if (!antialiased)
					{
						if (((cx - px) * (cx - px) + (cy - py) * (cy - py)) <= r2)
						{
							// The void cast gives both branches of the conditional the same type,
							// as PaintFull returns nothing. Overwriting also replaces alpha.
							paint ? PaintFull(d, color) : void(d = color);
						}
						continue;
					}

					// px - (cx - 0.5) is the distance from the pixel's centre at px + 0.5 to cx;
					// the plain test above measures from px itself.
					const double dx = (px - (cx - 0.5));
					const double dy = (py - (cy - 0.5));
					// How far the pixel lies inside the enlarged rim. Above 1 it is fully covered,
					// between 0 and 1 the value is its coverage, and at 0 or less it is untouched:
					// with r = 3, a distance of 2.75 gives 0.75.
					const double edge = (h - std::sqrt(dx * dx + dy * dy));
					if (edge > 1.0)
					{
						paint ? PaintFull(d, color) : void(d = color);
					}
					else if (edge > 0.0)
					{
						if (!paint)
						{
							OverwriteBlend(d, color, Weight(edge, 255.0));
						}
						else
						{
							// Translucent paint lowers the coverage by its own alpha: edge 0.5
							// with alpha 128 gives a weight of 64.
							WeightedBlend(d, color, ((color.a == 255) ? Weight(edge, 255.0) : Weight(edge, ca)));
						}
					}
				}
			}
		}

		void CircleFrame(Image& image, const Circle& circle, const double ti, const double to, const Color& color, const bool antialiased, const bool paint)
		{
			if (image.isEmpty())
			{
				return;
			}

			const double cx = circle.x, cy = circle.y, r = circle.r;
			const Range xs = Examined(cx - r - to, cx + r + 1.0 + to, image.width());
			const Range ys = Examined(cy - r - to, cy + r + 1.0 + to, image.height());
			// The ring runs from r - ti + 0.5 to r + to + 0.5. With r = 10 and both thicknesses 1
			// that is 9.5 to 11.5, so along an axis through a whole-pixel centre the pixels at 10
			// and 11 are hit: ti + to of them.
			const double innerR = (r - ti + 0.5);
			const double outerR = (r + to + 0.5);
			const double ri2 = (innerR * innerR);
			const double ro2 = (outerR * outerR);
			const double ri = std::sqrt(ri2);
			const double ro = std::sqrt(ro2);

			for (int32 py = ys.begin; py < ys.end; ++py)
			{
				Color* row = image[static_cast<size_t>(py)];
				for (int32 px = xs.begin; px < xs.end; ++px)
				{
					Color& d = row[px];
					const double d2 = ((px - cx) * (px - cx) + (py - cy) * (py - cy));
					if (!antialiased)
					{
						if ((ri2 <= d2) && (d2 <= ro2))
						{
							paint ? PaintFull(d, color) : void(d = color);
						}
						continue;
					}

					const double dist = std::sqrt(d2);
					// The negated form also skips the pixel when a NaN ti has made ri NaN.
					if (!(((ri - 0.5) < dist) && (dist < (ro + 0.5))))
					{
						continue;
					}

					// Coverage is 1 in the middle of the ring and falls to 0 across one pixel
					// centred on each rim. With ri = 9.5, a distance of 9.25 gives 9.25 - 9.0 =
					// 0.25.
					double k = 1.0;
					if (dist < (ri + 0.5))
					{
						k = (dist - (ri - 0.5));
					}
					else if (dist > (ro - 0.5))
					{
						k = ((ro + 0.5) - dist);
					}

					if (k >= 1.0)
					{
						paint ? PaintFull(d, color) : void(d = color);
					}
					else if (!paint)
					{
						OverwriteBlend(d, color, Weight(k, 255.0));
					}
					else
					{
						WeightedBlend(d, color, ((color.a == 255) ? Weight(k, 255.0) : Weight(k, color.a)));
					}
				}
			}
		}

		void EllipseFill(Image& image, const Ellipse& ellipse, const Color& color, const bool paint)
		{
			if (image.isEmpty())
			{
				return;
			}

			const double cx = ellipse.x, cy = ellipse.y, a = ellipse.a, b = ellipse.b;
			const Range xs = Examined(cx - a, a + cx + 1.0, image.width());
			const Range ys = Examined(cy - b, b + cy + 1.0, image.height());
			const double a2 = ((a + 0.5) * (a + 0.5));
			const double b2 = ((b + 0.5) * (b + 0.5));

			for (int32 py = ys.begin; py < ys.end; ++py)
			{
				Color* row = image[static_cast<size_t>(py)];
				for (int32 px = xs.begin; px < xs.end; ++px)
				{
					// The ellipse equation multiplied through by a2 * b2, so nothing is divided.
					// With a = 3 and b = 1 the limit is 27.5625: offset (2, 1) gives 21.25 and is
					// inside, (3, 1) gives 32.5 and is not.
					if (((cy - py) * a2 * (cy - py) + (cx - px) * b2 * (cx - px)) <= (b2 * a2))
					{
						paint ? PaintFull(row[px], color) : void(row[px] = color);
					}
				}
			}
		}
	}

	// ---- Point -----------------------------------------------------------------------------------------

	const Point& Point::overwrite(Image& image, const Color& color) const noexcept
	{
		if ((0 <= x) && (x < image.width()) && (0 <= y) && (y < image.height()))
		{
			image(x, y) = color;
		}
		return *this;
	}

	const Point& Point::paint(Image& image, const Color& color) const noexcept
	{
		if ((0 <= x) && (x < image.width()) && (0 <= y) && (y < image.height()))
		{
			// At alpha 255 the weight is 255 and the blend yields the colour exactly, so opaque
			// paint needs no branch of its own.
			WeightedBlend(image(x, y), color, color.a);
		}
		return *this;
	}

	// ---- Line ------------------------------------------------------------------------------------------

	const Line& Line::paint(Image& image, const Color& color) const
	{
		return paint(image, 1, color);
	}

	const Line& Line::paint(Image& image, const int32 thickness, const Color& color) const
	{
		// This test stops a thickness of 0 or less, which PixelCoverage::Line would draw as a thin
		// line.
		if (image && (thickness > 0))
		{
			BlendIndices(image, PixelCoverage::Line(ToPixel(begin), ToPixel(end), image.width(), image.height(), thickness), color);
		}
		return *this;
	}

	const Line& Line::overwrite(Image& image, const Color& color, const Antialiased antialiased) const
	{
		return overwrite(image, 1, color, antialiased);
	}

	const Line& Line::overwrite(Image& image, const int32 thickness, const Color& color, const Antialiased antialiased) const
	{
		if (image && (thickness > 0) && detail::MatConvert::Available())
		{
			cv::Mat view = detail::MatConvert::RGBAView(image);
			const Point p0 = ToPixel(begin);
			const Point p1 = ToPixel(end);
			cv::line(view, cv::Point{ p0.x, p0.y }, cv::Point{ p1.x, p1.y }, ToScalar(color), std::min(thickness, MaxCVThickness), LineTypeOf(antialiased), 0);
		}
		return *this;
	}

	const Line& Line::paintArrow(Image& image, const double width, const Vec2& headSize, const Color& color) const
	{
		// The arrow becomes a single polygon, so shaft and head are blended together and no pixel
		// is painted twice.
		Shape2D::Arrow(begin, end, width, headSize).asPolygon().paint(image, color);
		return *this;
	}

	const Line& Line::overwriteArrow(Image& image, const double width, const Vec2& headSize, const Color& color) const
	{
		// Goes through OpenCV's fill with antialiasing fixed on; the caller has no say in it here.
		Shape2D::Arrow(begin, end, width, headSize).asPolygon().overwrite(image, color, Antialiased::Yes);
		return *this;
	}

	const Line& Line::paintDoubleHeadedArrow(Image& image, const double width, const Vec2& headSize, const Color& color) const
	{
		Shape2D::DoubleHeadedArrow(begin, end, width, headSize).asPolygon().paint(image, color);
		return *this;
	}

	const Line& Line::overwriteDoubleHeadedArrow(Image& image, const double width, const Vec2& headSize, const Color& color) const
	{
		Shape2D::DoubleHeadedArrow(begin, end, width, headSize).asPolygon().overwrite(image, color, Antialiased::Yes);
		return *this;
	}

	// ---- Circle and Ellipse ----------------------------------------------------------------------------

	const Circle& Circle::paint(Image& image, const Color& color, const Antialiased antialiased) const
	{
		// The last argument chooses between the two modes: true blends and keeps the pixel's
		// alpha, false replaces all four channels.
		CircleFill(image, *this, color, antialiased.getBool(), true);
		return *this;
	}

	const Circle& Circle::overwrite(Image& image, const Color& color, const Antialiased antialiased) const
	{
		CircleFill(image, *this, color, antialiased.getBool(), false);
		return *this;
	}

	const Circle& Circle::paintFrame(Image& image, const double innerThickness, const double outerThickness, const Color& color, const Antialiased antialiased) const
	{
		CircleFrame(image, *this, innerThickness, outerThickness, color, antialiased.getBool(), true);
		return *this;
	}

	const Circle& Circle::overwriteFrame(Image& image, const double innerThickness, const double outerThickness, const Color& color, const Antialiased antialiased) const
	{
		CircleFrame(image, *this, innerThickness, outerThickness, color, antialiased.getBool(), false);
		return *this;
	}

	const Ellipse& Ellipse::paint(Image& image, const Color& color) const
	{
		EllipseFill(image, *this, color, true);
		return *this;
	}

	const Ellipse& Ellipse::overwrite(Image& image, const Color& color) const
	{
		EllipseFill(image, *this, color, false);
		return *this;
	}

	// ---- Triangle and Quad -----------------------------------------------------------------------------

	const Triangle& Triangle::paint(Image& image, const Color& color) const
	{
		PaintConvex(image, Array<Vec2>{ p0, p1, p2 }, color);
		return *this;
	}

	const Triangle& Triangle::overwrite(Image& image, const Color& color, const Antialiased antialiased) const
	{
		OverwriteConvex(image, Array<Vec2>{ p0, p1, p2 }, color, antialiased);
		return *this;
	}

	const Triangle& Triangle::paintFrame(Image& image, const int32 thickness, const Color& color) const
	{
		// The frame is a closed line string centred on the edges, so the stroke lies half inside
		// and half outside, and PixelCoverage merges the shared corners.
		LineString{ Array<Vec2>{ p0, p1, p2 } }.paintClosed(image, thickness, color);
		return *this;
	}

	const Triangle& Triangle::overwriteFrame(Image& image, const int32 thickness, const Color& color, const Antialiased antialiased) const
	{
		LineString{ Array<Vec2>{ p0, p1, p2 } }.overwriteClosed(image, thickness, color, antialiased);
		return *this;
	}

	const Quad& Quad::paint(Image& image, const Color& color) const
	{
		// p0 to p3 are joined in this order and closed from p3 to p0, so they must go round the
		// quad, not across it.
		PaintConvex(image, Array<Vec2>{ p0, p1, p2, p3 }, color);
		return *this;
	}

	const Quad& Quad::overwrite(Image& image, const Color& color, const Antialiased antialiased) const
	{
		OverwriteConvex(image, Array<Vec2>{ p0, p1, p2, p3 }, color, antialiased);
		return *this;
	}

	const Quad& Quad::paintFrame(Image& image, const int32 thickness, const Color& color) const
	{
		LineString{ Array<Vec2>{ p0, p1, p2, p3 } }.paintClosed(image, thickness, color);
		return *this;
	}

	const Quad& Quad::overwriteFrame(Image& image, const int32 thickness, const Color& color, const Antialiased antialiased) const
	{
		LineString{ Array<Vec2>{ p0, p1, p2, p3 } }.overwriteClosed(image, thickness, color, antialiased);
		return *this;
	}

	// ---- RoundRect -------------------------------------------------------------------------------------

	const RoundRect& RoundRect::paint(Image& image, const Color& color) const
	{
		asPolygon(24).paint(image, color);
		return *this;
	}

	const RoundRect& RoundRect::overwrite(Image& image, const Color& color, const Antialiased antialiased) const
	{
		asPolygon(24).overwrite(image, color, antialiased);
		return *this;
	}

	const RoundRect& RoundRect::paintFrame(Image& image, const int32 innerThickness, const int32 outerThickness, const Color& color) const
	{
		// A single stroke stands in for both thicknesses: the ring is moved by half their
		// difference and drawn with their sum. Inner 2 and outer 6 move it by 2 and give a
		// thickness of 8, from 2 inside the edge to 6 outside. Casting to double first avoids
		// int32 overflow in the subtraction.
		const LineString ring{ RoundRectRing(*this, (static_cast<double>(outerThickness) - innerThickness) * 0.5, none) };
		// The sum is formed in 64 bits and then clamped, because two large thicknesses can exceed
		// int32.
		ring.paintClosed(image, static_cast<int32>(std::clamp<int64>(int64{ innerThickness } + outerThickness, INT32_MIN, INT32_MAX)), color);
		return *this;
	}

	const RoundRect& RoundRect::overwriteFrame(Image& image, const int32 innerThickness, const int32 outerThickness, const Color& color, const Antialiased antialiased) const
	{
		const LineString ring{ RoundRectRing(*this, (static_cast<double>(outerThickness) - innerThickness) * 0.5, none) };
		ring.overwriteClosed(image, static_cast<int32>(std::clamp<int64>(int64{ innerThickness } + outerThickness, INT32_MIN, INT32_MAX)), color, antialiased);
		return *this;
	}

	// ---- LineString ------------------------------------------------------------------------------------

	const LineString& LineString::paint(Image& image, const Color& color) const
	{
		return paint(image, 1, color);
	}

	const LineString& LineString::paint(Image& image, const int32 thickness, const Color& color) const
	{
		// false leaves the string open: with two or more points the last is not joined to the
		// first, and a single point draws nothing.
		PaintLineString(image, m_points, thickness, color, false);
		return *this;
	}

	const LineString& LineString::paintClosed(Image& image, const Color& color) const
	{
		return paintClosed(image, 1, color);
	}

	const LineString& LineString::paintClosed(Image& image, const int32 thickness, const Color& color) const
	{
		// true joins the last point back to the first; a single point then becomes a segment of no
		// length, drawn as a dot.
		PaintLineString(image, m_points, thickness, color, true);
		return *this;
	}

	const LineString& LineString::overwrite(Image& image, const Color& color, const Antialiased antialiased) const
	{
		return overwrite(image, 1, color, antialiased);
	}

	const LineString& LineString::overwrite(Image& image, const int32 thickness, const Color& color, const Antialiased antialiased) const
	{
		// Unlike painting, this path goes to OpenCV, so it draws nothing when
		// MatConvert::Available() is false.
		OverwriteLineString(image, m_points, thickness, color, antialiased, false);
		return *this;
	}

	const LineString& LineString::overwriteClosed(Image& image, const Color& color, const Antialiased antialiased) const
	{
		return overwriteClosed(image, 1, color, antialiased);
	}

	const LineString& LineString::overwriteClosed(Image& image, const int32 thickness, const Color& color, const Antialiased antialiased) const
	{
		OverwriteLineString(image, m_points, thickness, color, antialiased, true);
		return *this;
	}

	// ---- Polygon ---------------------------------------------------------------------------------------

	const Polygon& Polygon::paint(Image& image, const Color& color) const
	{
		PaintPolygon(image, *this, Vec2{ 0.0, 0.0 }, color);
		return *this;
	}

	const Polygon& Polygon::paint(Image& image, const double x, const double y, const Color& color) const
	{
		// The offset shifts the drawing, not the polygon, and is added to each vertex before
		// rounding toward zero, so its fraction counts.
		PaintPolygon(image, *this, Vec2{ x, y }, color);
		return *this;
	}

	const Polygon& Polygon::paint(Image& image, const Vec2& offset, const Color& color) const
	{
		PaintPolygon(image, *this, offset, color);
		return *this;
	}

	const Polygon& Polygon::overwrite(Image& image, const Color& color, const Antialiased antialiased) const
	{
		// The three overwrite overloads differ just in the offset they pass; without one the
		// vertices are drawn where they are.
		OverwritePolygon(image, *this, Vec2{ 0.0, 0.0 }, color, antialiased);
		return *this;
	}

	const Polygon& Polygon::overwrite(Image& image, const double x, const double y, const Color& color, const Antialiased antialiased) const
	{
		OverwritePolygon(image, *this, Vec2{ x, y }, color, antialiased);
		return *this;
	}

	const Polygon& Polygon::overwrite(Image& image, const Vec2& offset, const Color& color, const Antialiased antialiased) const
	{
		OverwritePolygon(image, *this, offset, color, antialiased);
		return *this;
	}
}
