// Matrix forms of an Image for OpenCV, and the way back. Only image sources include this header.
#pragma once

#include <opencv2/core.hpp>
#include "image/Image.hpp"

namespace qrv::detail::MatConvert
{
	// Whether OpenCV can be used. It is opened at the first image function that needs it; where it
	// cannot be, those functions leave the image as it is (an outline comes out empty), after the
	// one Warning line that names the library.
	[[nodiscard]] bool Available() noexcept;

	// A CV_8UC4 matrix over the image's own pixels (r, g, b, a); no copy.
	[[nodiscard]] inline cv::Mat RGBAView(Image& image)
	{
		return cv::Mat(image.height(), image.width(), CV_8UC4, image.data(), image.stride());
	}

	[[nodiscard]] inline cv::Mat RGBAView(const Image& image)
	{
		return cv::Mat(image.height(), image.width(), CV_8UC4, const_cast<Color*>(image.data()), image.stride());
	}

	// CV_8UC1: trunc(R x 0.299 + G x 0.587 + B x 0.114).
	[[nodiscard]] cv::Mat ToGray(const Image& image);

	// CV_8UC3 in b, g, r order; alpha dropped.
	[[nodiscard]] cv::Mat ToBGR(const Image& image);

	// CV_8UC1 of 2H x 2W: each pixel's 2 x 2 block is 255 where its alpha (RedMask2x: its red)
	// exceeds the threshold, else 0.
	[[nodiscard]] cv::Mat AlphaMask2x(const Image& image, uint32 threshold);

	[[nodiscard]] cv::Mat RedMask2x(const Image& image, uint32 threshold);

	// The image takes the matrix's size (raw resize) and its pixels; r = g = b = the value, alpha kept.
	// A matrix over MaxSide leaves the image empty.
	void FromGray(const cv::Mat& mat, Image& image);

	// r, g, b from the third, second and first byte; alpha kept, or 255 when `opaque`.
	void FromBGR(const cv::Mat& mat, Image& image, bool opaque = false);

	void FromRGBA(const cv::Mat& mat, Image& image);
}
