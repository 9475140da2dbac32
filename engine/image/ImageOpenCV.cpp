// The filters, resampling, warps and outlines of Image, handed to OpenCV's image processing. Filters
// that keep all four channels run on a view of the image's own buffer; those that need one or three
// channels convert. Arguments that would make OpenCV allocate or loop without bound (kernel sizes
// and iteration counts far beyond the image, NaN or infinite factors) are brought into range first.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <numbers>
#include <typeinfo>
#include <opencv2/imgproc.hpp>
#include <boost/unordered/unordered_flat_set.hpp>
#include "geometry/Mat3x2.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/Quad.hpp"
#include "image/Image.hpp"
#include "image/detail/ImageScaling.hpp"
#include "image/detail/MatConvert.hpp"
#include "platform/delayload/DelayLoad.hpp"

namespace qrv
{
	// ---- Matrix conversions -------------------------------------------------------------------------

	namespace detail::MatConvert
	{
		// The conversions below create cv::Mat objects without testing this themselves, so a
		// caller asks here before using them. The Image methods in this file do so and return
		// early when the answer is false.
		bool Available() noexcept
		{
			return platform::delayload::IsAvailable("libopencv_");
		}

		namespace
		{
			// The image takes the matrix's size; false when it cannot (over MaxSide).
			[[nodiscard]] bool TakeSize(const cv::Mat& mat, Image& image)
			{
				// The size is read back after the call because that is how a refused resize is
				// noticed. An empty matrix also gives false, but only after resize has been called
				// on the image.
				image.resize(static_cast<size_t>(mat.cols), static_cast<size_t>(mat.rows));
				return ((image.width() == mat.cols) && (image.height() == mat.rows) && (not mat.empty()));
			}

			// Each pixel becomes a 2x2 block of 255 or 0. findContours traces through pixel
			// centres, so a lone pixel at single size would give a one-point contour; doubled,
			// pixel (3, 2) covers (6, 4) to (7, 5) and gives a ring of four points. ToPolygon
			// halves the coordinates again.
			[[nodiscard]] cv::Mat Mask2x(const Image& image, const uint32 threshold, const size_t channel)
			{
				cv::Mat mask(image.height() * 2, image.width() * 2, CV_8UC1);
				for (int32 y = 0; y < image.height(); ++y)
				{
					uint8* row0 = mask.ptr<uint8>(y * 2);
					uint8* row1 = mask.ptr<uint8>(y * 2 + 1);
					const Color* src = image[static_cast<size_t>(y)];
					for (int32 x = 0; x < image.width(); ++x)
					{
						// Indexing from r relies on Color keeping r, g, b and a next to each
						// other, so 0 reads red and 3 reads alpha. The test is strict: a value
						// equal to the threshold stays outside, and a threshold of 255 or more
						// leaves the mask blank.
						const uint8 v = ((uint32{ (&src[x].r)[channel] } > threshold) ? 255 : 0);
						row0[x * 2] = row0[x * 2 + 1] = row1[x * 2] = row1[x * 2 + 1] = v;
					}
				}
				return mask;
			}
		}

		cv::Mat ToGray(const Image& image)
		{
			if (image.isEmpty())
			{
				return{};
			}
			cv::Mat gray(image.height(), image.width(), CV_8UC1);
			for (int32 y = 0; y < image.height(); ++y)
			{
				uint8* dst = gray.ptr<uint8>(y);
				const Color* src = image[static_cast<size_t>(y)];
				for (int32 x = 0; x < image.width(); ++x)
				{
					// Alpha plays no part, and the fraction is cut off rather than rounded: pure
					// red gives 76.245, stored as 76.
					dst[x] = static_cast<uint8>(src[x].r * 0.299 + src[x].g * 0.587 + src[x].b * 0.114);
				}
			}
			return gray;
		}

		// Serves the OpenCV functions that do not take four channels. Alpha is left behind here,
		// so the way back through FromBGR has to either leave the image's alpha alone or set it to
		// 255.
		cv::Mat ToBGR(const Image& image)
		{
			if (image.isEmpty())
			{
				return{};
			}
			cv::Mat bgr(image.height(), image.width(), CV_8UC3);
			for (int32 y = 0; y < image.height(); ++y)
			{
				uint8* dst = bgr.ptr<uint8>(y);
				const Color* src = image[static_cast<size_t>(y)];
				for (int32 x = 0; x < image.width(); ++x)
				{
					dst[x * 3 + 0] = src[x].b;
					dst[x * 3 + 1] = src[x].g;
					dst[x * 3 + 2] = src[x].r;
				}
			}
			return bgr;
		}

		cv::Mat AlphaMask2x(const Image& image, const uint32 threshold)
		{
			return Mask2x(image, threshold, 3);
		}

		cv::Mat RedMask2x(const Image& image, const uint32 threshold)
		{
			// Only red is read, which equals the gray level when the three colour channels are
			// equal, as FromGray leaves them.
			return Mask2x(image, threshold, 0);
		}

		void FromGray(const cv::Mat& mat, Image& image)
		{
			// The type is tested before TakeSize, so a matrix of another type leaves the image
			// untouched, its size included. Alpha is not written below.
			if ((mat.type() != CV_8UC1) || !TakeSize(mat, image))
			{
				return;
			}
			for (int32 y = 0; y < mat.rows; ++y)
			{
				const uint8* src = mat.ptr<uint8>(y);
				Color* dst = image[static_cast<size_t>(y)];
				for (int32 x = 0; x < mat.cols; ++x)
				{
					dst[x].r = dst[x].g = dst[x].b = src[x];
				}
			}
		}

		void FromBGR(const cv::Mat& mat, Image& image, const bool opaque)
		{
			if ((mat.type() != CV_8UC3) || !TakeSize(mat, image))
			{
				return;
			}
			for (int32 y = 0; y < mat.rows; ++y)
			{
				const uint8* src = mat.ptr<uint8>(y);
				Color* dst = image[static_cast<size_t>(y)];
				for (int32 x = 0; x < mat.cols; ++x)
				{
					dst[x].r = src[x * 3 + 2];
					dst[x].g = src[x * 3 + 1];
					dst[x].b = src[x * 3 + 0];
					if (opaque)
					{
						// Without opaque, this loop does not write alpha at all.
						dst[x].a = 255;
					}
				}
			}
		}

		void FromRGBA(const cv::Mat& mat, Image& image)
		{
			if ((mat.type() != CV_8UC4) || !TakeSize(mat, image))
			{
				return;
			}
			for (int32 y = 0; y < mat.rows; ++y)
			{
				// Rows are copied one by one because a matrix may have padding between its rows.
				// The bytes go over unchanged, so the matrix must hold its channels in Color's own
				// order, as the result of filtering an RGBAView does.
				std::memcpy(image[static_cast<size_t>(y)], mat.ptr<uint8>(y), static_cast<size_t>(mat.cols) * 4);
			}
		}
	}

	// ---- Size rules ---------------------------------------------------------------------------------

	namespace detail
	{
		// Takes 64-bit sides so that callers can clamp before narrowing. Zero and negative sides
		// become 1, so a scaled image is not empty.
		Point ClampScaleSize(const int64 width, const int64 height) noexcept
		{
			return{ static_cast<int32>(std::clamp<int64>(width, 1, Image::MaxSide)), static_cast<int32>(std::clamp<int64>(height, 1, Image::MaxSide)) };
		}

		Point ScaledSizeOf(const Point size, const double scaling) noexcept
		{
			const auto side = [scaling](const int32 v) -> int64
			{
				const double s = (v * scaling);
				// Written as a negated comparison so that NaN also ends up at 1, together with
				// negative factors and results below one pixel, such as 3 * 0.25 = 0.75.
				if (!(s >= 1.0))
				{
					return 1;
				}
				// The upper bound is tested before the cast, since converting an infinite or huge
				// double to an integer is undefined.
				return ((s >= Image::MaxSide) ? Image::MaxSide : static_cast<int64>(s));
			};
			return ClampScaleSize(side(size.x), side(size.y));
		}

		InterpolationAlgorithm ResolveInterpolation(const InterpolationAlgorithm interpolation, const Point from, const Point to) noexcept
		{
			if (interpolation != InterpolationAlgorithm::Auto)
			{
				return interpolation;
			}
			// Lanczos is chosen when neither side shrinks, or when both stay above half their
			// length; otherwise Area averages the source pixels so that none are skipped. From
			// 100x100, a target of 51x51 gives Lanczos, while 50x50 and 200x50 give Area.
			if (((to.x >= from.x) && (to.y >= from.y)) || ((to.x > (from.x / 2)) && (to.y > (from.y / 2))))
			{
				return InterpolationAlgorithm::Lanczos;
			}
			return InterpolationAlgorithm::Area;
		}

		// Finds the largest size with the image's proportions inside the given box. Neither side
		// of size may be zero, since both are divisors; fit and fitted return early for an empty
		// image.
		Point FittedSizeOf(const Point size, int32 width, int32 height, const bool allowScaleUp) noexcept
		{
			if (!allowScaleUp)
			{
				// Cutting the box down to the image keeps both ratios at 1 or less, so a 100x50
				// image in a 300x300 box stays 100x50.
				width = std::min(width, size.x);
				height = std::min(height, size.y);
			}

			const double sx = (static_cast<double>(width) / size.x);
			const double sy = (static_cast<double>(height) / size.y);
			const auto side = [](const double v) -> int64 { return ((v >= Image::MaxSide) ? Image::MaxSide : std::max<int64>(1, static_cast<int64>(std::max(v, 0.0)))); };

			// The side with the smaller ratio limits the result and is taken straight from the
			// box, so rounding cannot shorten it. For 400x300 in 200x200 the ratios are 0.5 and
			// 0.667, which gives width 200 and height 300 * 0.5 = 150.
			if (sy > sx)
			{
				return ClampScaleSize(width, side(size.y * sx));
			}
			return ClampScaleSize(side(size.x * sy), height);
		}
	}

	namespace
	{
		namespace MatConvert = detail::MatConvert;

		[[nodiscard]] int BorderOf(const BorderType type) noexcept
		{
			switch (type)
			{
			case BorderType::Replicate:
				return cv::BORDER_REPLICATE;
			case BorderType::Reflect:
				return cv::BORDER_REFLECT;
			default:
				// BORDER_REFLECT_101 mirrors around the edge pixel without repeating it, whereas
				// BORDER_REFLECT repeats it.
				return cv::BORDER_REFLECT_101;
			}
		}

		[[nodiscard]] int InterpolationOf(const InterpolationAlgorithm interpolation) noexcept
		{
			switch (interpolation)
			{
			case InterpolationAlgorithm::Nearest:
				return cv::INTER_NEAREST;
			case InterpolationAlgorithm::Linear:
				return cv::INTER_LINEAR;
			case InterpolationAlgorithm::Cubic:
				return cv::INTER_CUBIC;
			case InterpolationAlgorithm::Area:
				return cv::INTER_AREA;
			default:
				// Auto would also land here, so scaled runs ResolveInterpolation first.
				return cv::INTER_LANCZOS4;
			}
		}

		// A kernel half-size or count beyond the image's larger side changes nothing more (or almost
		// nothing) but costs without bound.
		[[nodiscard]] int32 LimitToImage(const Image& image, const int32 value) noexcept
		{
			// A radius of 5000 on a 640x480 image becomes 640. Limiting before callers compute
			// value * 2 + 1 also keeps that sum from overflowing. Passing the largest int32 simply
			// returns the larger side, which bilateralFilter and adaptiveThreshold use.
			return std::min(value, std::max(image.width(), image.height()));
		}

		// Runs a four-channel filter from the source into a zero-filled image of the same size.
		template <class Filter>
		[[nodiscard]] Image FilteredCopy(const Image& source, Filter&& filter)
		{
			Image result(static_cast<size_t>(source.width()), static_cast<size_t>(source.height()));
			// dst is only a view of result's pixels. OpenCV keeps an output matrix whose size and
			// type already match, so the filter writes straight into result; a filter producing
			// another size or type would detach dst and leave result zero-filled.
			cv::Mat dst = MatConvert::RGBAView(result);
			filter(MatConvert::RGBAView(source), dst);
			return result;
		}

		void ThresholdGray(Image& image, cv::Mat& gray)
		{
			MatConvert::FromGray(gray, image);
		}

		[[nodiscard]] Image WarpedResult(const cv::Mat& result)
		{
			Image image;
			MatConvert::FromRGBA(result, image);
			return image;
		}

		// The output size of a warp, or false when it is not a finite size within MaxSide.
		[[nodiscard]] bool WarpSize(const double w, const double h, cv::Size& size) noexcept
		{
			const double cw = std::ceil(w);
			const double ch = std::ceil(h);
			// The negated tests reject NaN along with extents of zero or less, and the casts below
			// are reached only by values in range. An extent of 100.2 rounds up to 101 so that the
			// far edge is not cut off.
			if (!(cw >= 1.0) || !(ch >= 1.0) || (cw > Image::MaxSide) || (ch > Image::MaxSide))
			{
				return false;
			}
			size = cv::Size{ static_cast<int>(cw), static_cast<int>(ch) };
			return true;
		}

		// Traces the mask's outlines, has Polygon::Correct turn them into valid polygons, halves
		// the coordinates and returns only the one with the largest area. Separate smaller shapes
		// are dropped, and an empty polygon means that nothing was found or OpenCV was not
		// available.
		[[nodiscard]] Polygon ToPolygon(const Image& image, const uint32 threshold, const AllowHoles allowHoles, const bool gray)
		{
			if (image.isEmpty() || (not MatConvert::Available()))
			{
				return{};
			}

			const cv::Mat mask = (gray ? MatConvert::RedMask2x(image, threshold) : MatConvert::AlphaMask2x(image, threshold));
			Array<Polygon> polygons;

			try
			{
				std::vector<std::vector<cv::Point>> contours;
				// Copies a contour back to front, which flips its winding. Outer rings and holes
				// both go through here, so their windings keep the same relation to each other.
				const auto reversed = [&contours](const int index)
				{
					Array<Vec2> ring;
					const std::vector<cv::Point>& contour = contours[static_cast<size_t>(index)];
					ring.reserve(contour.size());
					for (auto it = contour.rbegin(); it != contour.rend(); ++it)
					{
						ring.emplace_back(it->x, it->y);
					}
					return ring;
				};

				if (allowHoles)
				{
					std::vector<cv::Vec4i> hierarchy;
					// RETR_CCOMP gives two levels: outer boundaries on top and their holes as
					// children. An island inside a hole is again a top-level contour and becomes a
					// candidate of its own. In each hierarchy entry, element 0 is the next contour
					// on the same level and element 2 the first child.
					cv::findContours(mask, contours, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE);
					const double c = std::cos((std::numbers::pi / 2.0));
					const double s = std::sin((std::numbers::pi / 2.0));

					// The links are bounded by the contour count, so a malformed hierarchy cannot loop.
					size_t steps = 0;
					for (int i = (contours.empty() ? -1 : 0); (0 <= i) && (i < static_cast<int>(contours.size())) && (steps++ < contours.size()); i = hierarchy[static_cast<size_t>(i)][0])
					{
						// Fewer than three points enclose no area. The loop still moves on to the
						// next sibling, but the holes of this contour are skipped with it.
						if (contours[static_cast<size_t>(i)].size() < 3)
						{
							continue;
						}

						// A contour that touches itself repeats a point; each repetition moves half a
						// unit to the side of its incoming edge so that the ring stays simple.
						Array<Vec2> outer = reversed(i);
						// Exact comparison of doubles works here because the traced coordinates
						// are whole numbers.
						boost::unordered_flat_set<std::pair<double, double>> seen;
						seen.reserve(outer.size());
						seen.emplace(outer[0].x, outer[0].y);
						for (size_t k = 1; k < outer.size(); ++k)
						{
							if (seen.contains({ outer[k].x, outer[k].y }))
							{
								// The vector points back to the previous point and is turned by 90
								// degrees with c and s. Coming from (4, 4) to a repeated (6, 4),
								// it is (-2, 0), then (-1, 0) at unit length, then (0, -1) turned,
								// so the point moves to (6, 3.5).
								Vec2 u = (outer[k - 1] - outer[k]);
								const double length = u.length();
								// Two equal points in a row give a zero vector; dividing by its
								// length would put NaN into the ring.
								if (length != 0.0)
								{
									u /= length;
								}
								outer[k] += (Vec2{ c * u.x - s * u.y, s * u.x + c * u.y } * 0.5);
							}
							// A moved point is stored at its new place, while its old place is
							// already in the set, so a further visit to the old place is noticed
							// too.
							seen.emplace(outer[k].x, outer[k].y);
						}

						Array<Array<Vec2>> holes;
						size_t childSteps = 0;
						for (int child = hierarchy[static_cast<size_t>(i)][2]; (0 <= child) && (child < static_cast<int>(contours.size())) && (childSteps++ < contours.size());
							child = hierarchy[static_cast<size_t>(child)][0])
						{
							holes.push_back(reversed(child));
						}

						// One ring can come back as several polygons, for instance when it has to
						// be split; each then competes on its own for the largest area.
						for (Polygon& polygon : Polygon::Correct(outer, holes))
						{
							if (not polygon.isEmpty())
							{
								polygons.push_back(std::move(polygon));
							}
						}
					}
				}
				else
				{
					// RETR_EXTERNAL reports only the outermost boundaries, so holes come out
					// filled and islands inside them are not seen.
					cv::findContours(mask, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
					for (size_t i = 0; i < contours.size(); ++i)
					{
						if (contours[i].size() < 3)
						{
							continue;
						}
						for (Polygon& polygon : Polygon::Correct(reversed(static_cast<int>(i))))
						{
							if (not polygon.isEmpty())
							{
								polygons.push_back(std::move(polygon));
							}
						}
					}
				}
			}
			catch (const std::exception& error)
			{
				// OpenCV's own error, known by its type's name: the library is opened at first use,
				// so its type information is not linked to match against.
				if (std::strcmp(typeid(error).name(), "N2cv9ExceptionE") != 0)
				{
					// Other exceptions, such as a failed allocation, go on to the caller; only
					// OpenCV's own error is turned into an empty polygon, and whatever was
					// collected before it is discarded.
					throw;
				}
				return{};
			}

			// Undoes the doubling of the mask: mask coordinate 14 becomes 7 in image pixels.
			ScalePolygons(polygons, 0.5);

			if (polygons.empty())
			{
				return{};
			}

			size_t largest = 0;
			for (size_t i = 1; i < polygons.size(); ++i)
			{
				// The comparison is strict, so of equally large polygons the first one found is
				// kept.
				if (polygons[largest].area() < polygons[i].area())
				{
					largest = i;
				}
			}
			return std::move(polygons[largest]);
		}
	}

	// ---- Blurs --------------------------------------------------------------------------------------

	Image& Image::blur(const int32 k, const BorderType borderType)
	{
		return blur(k, k, borderType);
	}

	// kx and ky are radii: 2 averages over 5 pixels, the pixel itself and two on each side. If
	// either is zero or less, nothing is blurred in either direction. Alpha is averaged like the
	// colours because the view has all four channels.
	Image& Image::blur(int32 kx, int32 ky, const BorderType borderType)
	{
		if (isEmpty() || (not MatConvert::Available()) || (kx <= 0) || (ky <= 0))
		{
			return *this;
		}
		kx = LimitToImage(*this, kx);
		ky = LimitToImage(*this, ky);
		cv::Mat view = MatConvert::RGBAView(*this);
		cv::blur(view, view, cv::Size{ kx * 2 + 1, ky * 2 + 1 }, cv::Point{ -1, -1 }, BorderOf(borderType));
		return *this;
	}

	Image Image::blurred(const int32 k, const BorderType borderType) const
	{
		return blurred(k, k, borderType);
	}

	Image Image::blurred(int32 kx, int32 ky, const BorderType borderType) const
	{
		if (isEmpty() || (not MatConvert::Available()) || (kx <= 0) || (ky <= 0))
		{
			return *this;
		}
		kx = LimitToImage(*this, kx);
		ky = LimitToImage(*this, ky);
		// Filtering straight into a new image avoids first copying pixels that would be
		// overwritten anyway.
		return FilteredCopy(*this, [&](const cv::Mat& src, cv::Mat& dst)
		{
			cv::blur(src, dst, cv::Size{ kx * 2 + 1, ky * 2 + 1 }, cv::Point{ -1, -1 }, BorderOf(borderType));
		});
	}

	Image& Image::gaussianBlur(const int32 k, const BorderType borderType)
	{
		return gaussianBlur(k, k, borderType);
	}

	Image& Image::gaussianBlur(int32 kx, int32 ky, const BorderType borderType)
	{
		if (isEmpty() || (not MatConvert::Available()) || (kx <= 0) || (ky <= 0))
		{
			return *this;
		}
		kx = LimitToImage(*this, kx);
		ky = LimitToImage(*this, ky);
		cv::Mat view = MatConvert::RGBAView(*this);
		// With both sigmas at 0, OpenCV derives them from the kernel size, so the radius alone
		// sets the strength, and limiting it limits the spread as well.
		cv::GaussianBlur(view, view, cv::Size{ kx * 2 + 1, ky * 2 + 1 }, 0.0, 0.0, BorderOf(borderType));
		return *this;
	}

	Image Image::gaussianBlurred(const int32 k, const BorderType borderType) const
	{
		return gaussianBlurred(k, k, borderType);
	}

	Image Image::gaussianBlurred(int32 kx, int32 ky, const BorderType borderType) const
	{
		if (isEmpty() || (not MatConvert::Available()) || (kx <= 0) || (ky <= 0))
		{
			return *this;
		}
		kx = LimitToImage(*this, kx);
		ky = LimitToImage(*this, ky);
		return FilteredCopy(*this, [&](const cv::Mat& src, cv::Mat& dst)
		{
			cv::GaussianBlur(src, dst, cv::Size{ kx * 2 + 1, ky * 2 + 1 }, 0.0, 0.0, BorderOf(borderType));
		});
	}

	namespace
	{
		// Here k is the full width of the window, not a radius, and medianBlur accepts only odd
		// widths. A k of 4 becomes 5; on a 100x80 image a k of 500 is cut to 100 * 2 + 1 = 201.
		[[nodiscard]] int32 MedianAperture(const Image& image, const int32 k) noexcept
		{
			const int32 limited = std::min(k, (LimitToImage(image, k) * 2 + 1));
			return (((limited % 2) == 0) ? (limited + 1) : limited);
		}
	}

	Image& Image::medianBlur(const int32 k)
	{
		if (isEmpty() || (not MatConvert::Available()) || (k <= 0))
		{
			return *this;
		}
		cv::Mat view = MatConvert::RGBAView(*this);
		cv::medianBlur(view, view, MedianAperture(*this, k));
		return *this;
	}

	Image Image::medianBlurred(const int32 k) const
	{
		if (isEmpty() || (not MatConvert::Available()) || (k <= 0))
		{
			return *this;
		}
		const int32 aperture = MedianAperture(*this, k);
		return FilteredCopy(*this, [&](const cv::Mat& src, cv::Mat& dst) { cv::medianBlur(src, dst, aperture); });
	}

	// A sigma that is NaN or infinite leaves the image unchanged.
	Image& Image::bilateralFilter(int32 d, const double sigmaColor, const double sigmaSpace, const BorderType borderType)
	{
		if (isEmpty() || (not MatConvert::Available()) || !std::isfinite(sigmaColor) || !std::isfinite(sigmaSpace))
		{
			return *this;
		}

		// Without a diameter OpenCV takes one from sigmaSpace; either is kept within the image.
		const int32 limit = (LimitToImage(*this, std::numeric_limits<int32>::max()) * 2 + 1);
		if (d <= 0)
		{
			// OpenCV's own diameter is about three times sigmaSpace. On a 100x80 image the limit
			// is 201: a sigmaSpace of 50 gives 150 and d stays as it is for OpenCV to choose,
			// while 80 gives 240 and d is set to 201.
			d = ((std::abs(sigmaSpace) * 3.0) < limit) ? d : limit;
		}
		else
		{
			d = std::min(d, limit);
		}

		const cv::Mat bgr = MatConvert::ToBGR(*this);
		// cv::bilateralFilter takes one or three channels and cannot write over its input, hence
		// the BGR copy and this second matrix.
		cv::Mat result(bgr.size(), CV_8UC3);
		cv::bilateralFilter(bgr, result, d, sigmaColor, sigmaSpace, BorderOf(borderType));
		MatConvert::FromBGR(result, *this);
		return *this;
	}

	Image Image::bilateralFiltered(const int32 d, const double sigmaColor, const double sigmaSpace, const BorderType borderType) const
	{
		// Works on a copy, so input that bilateralFilter rejects yields an unchanged copy.
		Image result{ *this };
		result.bilateralFilter(d, sigmaColor, sigmaSpace, borderType);
		return result;
	}

	// ---- Morphology ---------------------------------------------------------------------------------

	Image& Image::dilate(const int32 iterations)
	{
		if (isEmpty() || (not MatConvert::Available()) || (iterations <= 0))
		{
			return *this;
		}
		cv::Mat view = MatConvert::RGBAView(*this);
		// An empty kernel stands for a 3x3 square, so each iteration spreads the per-channel
		// maximum, alpha included, by one pixel. After as many iterations as the larger side has
		// pixels, it has reached the whole image.
		cv::dilate(view, view, cv::Mat{}, cv::Point{ -1, -1 }, LimitToImage(*this, iterations), cv::BORDER_CONSTANT, cv::morphologyDefaultBorderValue());
		return *this;
	}

	Image Image::dilated(const int32 iterations) const
	{
		if (isEmpty() || (not MatConvert::Available()) || (iterations <= 0))
		{
			return *this;
		}
		const int32 n = LimitToImage(*this, iterations);
		return FilteredCopy(*this, [n](const cv::Mat& src, cv::Mat& dst)
		{
			cv::dilate(src, dst, cv::Mat{}, cv::Point{ -1, -1 }, n, cv::BORDER_CONSTANT, cv::morphologyDefaultBorderValue());
		});
	}

	Image& Image::erode(const int32 iterations)
	{
		if (isEmpty() || (not MatConvert::Available()) || (iterations <= 0))
		{
			return *this;
		}
		cv::Mat view = MatConvert::RGBAView(*this);
		// The counterpart of dilate, taking the minimum of each channel. With OpenCV's default
		// border value, pixels outside the image do not count, so the image's edges are not eaten
		// away from outside.
		cv::erode(view, view, cv::Mat{}, cv::Point{ -1, -1 }, LimitToImage(*this, iterations), cv::BORDER_CONSTANT, cv::morphologyDefaultBorderValue());
		return *this;
	}

	Image Image::eroded(const int32 iterations) const
	{
		if (isEmpty() || (not MatConvert::Available()) || (iterations <= 0))
		{
			return *this;
		}
		const int32 n = LimitToImage(*this, iterations);
		return FilteredCopy(*this, [n](const cv::Mat& src, cv::Mat& dst)
		{
			cv::erode(src, dst, cv::Mat{}, cv::Point{ -1, -1 }, n, cv::BORDER_CONSTANT, cv::morphologyDefaultBorderValue());
		});
	}

	// ---- Thresholds and flood fill --------------------------------------------------------------------

	Image& Image::adaptiveThreshold(const AdaptiveThresholdMethod method, int32 blockSize, const double c, const InvertColor invertColor)
	{
		if (isEmpty() || (not MatConvert::Available()))
		{
			return *this;
		}

		// A block beyond twice the image's side averages the same (reflected) pixels.
		const int32 limit = (LimitToImage(*this, std::numeric_limits<int32>::max()) * 2 + 1);
		blockSize = std::min(blockSize, limit);
		// OpenCV requires an odd block size, so 10 becomes 11. The limit is itself odd, so a
		// capped size is not pushed past it.
		if ((blockSize % 2) == 0)
		{
			blockSize += 1;
		}

		cv::Mat gray = MatConvert::ToGray(*this);
		// The threshold runs in place on the gray copy, comparing each pixel with its
		// neighbourhood's average minus c. ThresholdGray then writes the resulting 0 or 255 to
		// red, green and blue alike.
		cv::adaptiveThreshold(gray, gray, 255.0,
			((method == AdaptiveThresholdMethod::Gaussian) ? cv::ADAPTIVE_THRESH_GAUSSIAN_C : cv::ADAPTIVE_THRESH_MEAN_C),
			(invertColor ? cv::THRESH_BINARY_INV : cv::THRESH_BINARY), blockSize, c);
		ThresholdGray(*this, gray);
		return *this;
	}

	Image Image::adaptiveThresholded(const AdaptiveThresholdMethod method, const int32 blockSize, const double c, const InvertColor invertColor) const
	{
		Image result{ *this };
		result.adaptiveThreshold(method, blockSize, c, invertColor);
		return result;
	}

	Image& Image::threshold_Otsu(const InvertColor invertColor)
	{
		if (isEmpty() || (not MatConvert::Available()))
		{
			return *this;
		}
		cv::Mat gray = MatConvert::ToGray(*this);
		// The 0.0 is a placeholder: with THRESH_OTSU, OpenCV finds one threshold for the whole
		// image from its histogram.
		cv::threshold(gray, gray, 0.0, 255.0, (cv::THRESH_OTSU | (invertColor ? cv::THRESH_BINARY_INV : cv::THRESH_BINARY)));
		ThresholdGray(*this, gray);
		return *this;
	}

	Image Image::thresholded_Otsu(const InvertColor invertColor) const
	{
		Image result{ *this };
		result.threshold_Otsu(invertColor);
		return result;
	}

	// A start position outside the image changes nothing. The alpha of color is not used, since
	// the fill runs on three channels.
	Image& Image::floodFill(const Point& pos, const Color& color, const FloodFillConnectivity connectivity, const int32 lowerDifference, const int32 upperDifference)
	{
		if (isEmpty() || (not MatConvert::Available()) || (pos.x < 0) || (m_width <= pos.x) || (pos.y < 0) || (m_height <= pos.y))
		{
			return *this;
		}

		cv::Mat bgr = MatConvert::ToBGR(*this);
		const double lo = lowerDifference;
		const double up = upperDifference;
		// FLOODFILL_FIXED_RANGE compares pixels with the start pixel instead of with their
		// neighbours, so a fill cannot creep along a gradient. With both differences at 10 and a
		// start value of 100, a channel must lie between 90 and 110.
		const int flags = (((connectivity == FloodFillConnectivity::Value8) ? 8 : 4) | cv::FLOODFILL_FIXED_RANGE);
		// The colour is given in blue, green, red order to match ToBGR.
		cv::floodFill(bgr, cv::Point{ pos.x, pos.y }, cv::Scalar(color.b, color.g, color.r, 0), nullptr,
			cv::Scalar(lo, lo, lo, lo), cv::Scalar(up, up, up, up), flags);
		MatConvert::FromBGR(bgr, *this);
		return *this;
	}

	Image Image::floodFilled(const Point& pos, const Color& color, const FloodFillConnectivity connectivity, const int32 lowerDifference, const int32 upperDifference) const
	{
		Image result{ *this };
		result.floodFill(pos, color, connectivity, lowerDifference, upperDifference);
		return result;
	}

	// ---- Resampling -----------------------------------------------------------------------------------

	Image& Image::scale(const int32 width, const int32 height, const InterpolationAlgorithm interpolation)
	{
		if (isEmpty() || (not MatConvert::Available()))
		{
			return *this;
		}
		// Resizing needs a second buffer of another size, so the result is built apart and then
		// swapped in.
		Image result = scaled(width, height, interpolation);
		swap(result);
		return *this;
	}

	Image& Image::scale(const Point& size, const InterpolationAlgorithm interpolation)
	{
		return scale(size.x, size.y, interpolation);
	}

	Image& Image::scale(const double scaling, const InterpolationAlgorithm interpolation)
	{
		if (isEmpty() || (not MatConvert::Available()))
		{
			return *this;
		}
		// Both sides are cut down to whole pixels: 101x50 at 0.5 becomes 50x25.
		return scale(detail::ScaledSizeOf(size(), scaling), interpolation);
	}

	Image Image::scaled(const int32 width, const int32 height, const InterpolationAlgorithm interpolation) const
	{
		if (isEmpty() || (not MatConvert::Available()))
		{
			return *this;
		}

		const Point target = detail::ClampScaleSize(width, height);
		// An equal size returns a plain copy, so the pixels are not resampled for nothing.
		if (target == size())
		{
			return *this;
		}

		const InterpolationAlgorithm resolved = detail::ResolveInterpolation(interpolation, size(), target);
		Image result(static_cast<size_t>(target.x), static_cast<size_t>(target.y));
		cv::Mat dst = MatConvert::RGBAView(result);
		// The factors of 0.0 are ignored because the target size is given. It matches dst, so
		// OpenCV writes into result's own buffer.
		cv::resize(MatConvert::RGBAView(*this), dst, dst.size(), 0.0, 0.0, InterpolationOf(resolved));
		return result;
	}

	Image Image::scaled(const Point& size, const InterpolationAlgorithm interpolation) const
	{
		return scaled(size.x, size.y, interpolation);
	}

	Image Image::scaled(const double scaling, const InterpolationAlgorithm interpolation) const
	{
		if (isEmpty() || (not MatConvert::Available()))
		{
			return *this;
		}
		return scaled(detail::ScaledSizeOf(size(), scaling), interpolation);
	}

	Image& Image::fit(const int32 width, const int32 height, const AllowScaleUp allowScaleUp, const InterpolationAlgorithm interpolation)
	{
		if (isEmpty() || (not MatConvert::Available()))
		{
			return *this;
		}
		// The size keeps the image's proportions, so one side may end up shorter than the box.
		return scale(detail::FittedSizeOf(size(), width, height, allowScaleUp.getBool()), interpolation);
	}

	Image& Image::fit(const Point& size, const AllowScaleUp allowScaleUp, const InterpolationAlgorithm interpolation)
	{
		return fit(size.x, size.y, allowScaleUp, interpolation);
	}

	Image Image::fitted(const int32 width, const int32 height, const AllowScaleUp allowScaleUp, const InterpolationAlgorithm interpolation) const
	{
		if (isEmpty() || (not MatConvert::Available()))
		{
			return *this;
		}
		return scaled(detail::FittedSizeOf(size(), width, height, allowScaleUp.getBool()), interpolation);
	}

	Image Image::fitted(const Point& size, const AllowScaleUp allowScaleUp, const InterpolationAlgorithm interpolation) const
	{
		return fitted(size.x, size.y, allowScaleUp, interpolation);
	}

	// ---- Warps ----------------------------------------------------------------------------------------

	Image Image::warpAffine(const Mat3x2& m, const Color& background) const
	{
		if (isEmpty() || (not MatConvert::Available()))
		{
			// A warp that cannot run gives an empty image, whereas the filters and scaled give
			// back a copy of the source.
			return{};
		}

		const float w = static_cast<float>(m_width);
		const float h = static_cast<float>(m_height);
		const Float2 corners[4] = { m.transformPoint(Float2{ 0.0f, 0.0f }), m.transformPoint(Float2{ w, 0.0f }),
			m.transformPoint(Float2{ w, h }), m.transformPoint(Float2{ 0.0f, h }) };
		const Vec2 points[4] = { Vec2{ corners[0] }, Vec2{ corners[1] }, Vec2{ corners[2] }, Vec2{ corners[3] } };
		// The output is as large as the box around the four transformed corners, so no part of the
		// image is cut off.
		const RectF r = ShapeQuery::BoundingRect(points, 4);

		cv::Size size;
		if (!std::isfinite(r.x) || !std::isfinite(r.y) || !WarpSize(r.w, r.h, size))
		{
			return{};
		}

		// Mat3x2 keeps its translation in the third row while OpenCV expects it in the third
		// column, so the elements are transposed. Subtracting r.x and r.y moves the box to the
		// origin: a pure translation by (30, -10) cancels out and returns the image at its own
		// size.
		const cv::Matx23f matrix{ m._11, m._21, static_cast<float>(m._31 - r.x), m._12, m._22, static_cast<float>(m._32 - r.y) };
		cv::Mat result;
		cv::warpAffine(MatConvert::RGBAView(*this), result, matrix, size, cv::INTER_LINEAR, cv::BORDER_CONSTANT,
			cv::Scalar(background.r, background.g, background.b, background.a));
		return WarpedResult(result);
	}

	Image Image::rotated(const double angle, const Color& background) const
	{
		if (isEmpty() || (not MatConvert::Available()))
		{
			return{};
		}
		// The canvas grows to hold the turned corners: a 100x100 image turned by an eighth of a
		// circle spans 141.4 pixels and gives 142x142.
		return warpAffine(Mat3x2::Rotate(angle, Float2{ m_width * 0.5f, m_height * 0.5f }), background);
	}

	Image Image::warpPerspective(const Quad& quad, const Color& background) const
	{
		if (isEmpty() || (not MatConvert::Available()))
		{
			return{};
		}

		const Vec2 points[4] = { quad.p0, quad.p1, quad.p2, quad.p3 };
		const RectF r = ShapeQuery::BoundingRect(points, 4);
		cv::Size size;
		if (!std::isfinite(r.x) || !std::isfinite(r.y) || !WarpSize(r.w, r.h, size))
		{
			return{};
		}

		// The order must match the quad's points: top left goes to p0, top right to p1, bottom
		// right to p2 and bottom left to p3. Another order would mirror or twist the image.
		const cv::Point2f source[4] = { { 0.0f, 0.0f }, { static_cast<float>(m_width), 0.0f },
			{ static_cast<float>(m_width), static_cast<float>(m_height) }, { 0.0f, static_cast<float>(m_height) } };
		cv::Point2f destination[4];
		for (size_t i = 0; i < 4; ++i)
		{
			// Only the quad's shape matters, not its position: its bounding box is moved to the
			// origin, so the caller has to place the result at the box's corner itself.
			destination[i] = cv::Point2f{ static_cast<float>(points[i].x - r.x), static_cast<float>(points[i].y - r.y) };
		}

		const cv::Mat matrix = cv::getPerspectiveTransform(source, destination, cv::DECOMP_LU);
		cv::Mat result;
		cv::warpPerspective(MatConvert::RGBAView(*this), result, matrix, size, cv::INTER_LINEAR, cv::BORDER_CONSTANT,
			cv::Scalar(background.r, background.g, background.b, background.a));
		return WarpedResult(result);
	}

	// ---- Outlines -------------------------------------------------------------------------------------

	Polygon Image::alphaToPolygon(const uint32 threshold, const AllowHoles allowHoles) const
	{
		return ToPolygon(*this, threshold, allowHoles, false);
	}

	Polygon Image::alphaToPolygonCentered(const uint32 threshold, const AllowHoles allowHoles) const
	{
		// The image's centre becomes the origin, not the polygon's: for a 100x60 image each point
		// moves by (-50, -30).
		return alphaToPolygon(threshold, allowHoles).movedBy(m_width * -0.5, m_height * -0.5);
	}

	Polygon Image::grayscaleToPolygon(const uint32 threshold, const AllowHoles allowHoles) const
	{
		// The threshold is compared with the red channel, so a coloured image should be made gray
		// first.
		return ToPolygon(*this, threshold, allowHoles, true);
	}

	Polygon Image::grayscaleToPolygonCentered(const uint32 threshold, const AllowHoles allowHoles) const
	{
		return grayscaleToPolygon(threshold, allowHoles).movedBy(m_width * -0.5, m_height * -0.5);
	}
}
