// Test clips made on the spot with OpenCV's writer: motion-JPEG in AVI, every frame a key frame (or
// another codec, whose predicted frames a seek must decode up to). Frame k is a flat colour whose red is 8k (green and blue 0).
#pragma once

#include <string>
#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>

namespace qrv::test
{
	[[nodiscard]] inline int RedOfFrame(const int k)
	{
		return (8 * k) % 256;
	}

	// False when the writer cannot make the file.
	[[nodiscard]] inline bool WriteRedRampClip(const std::string& path, const int frames = 30, const double fps = 30.0, const cv::Size size = { 64, 48 },
		const int fourcc = cv::VideoWriter::fourcc('M', 'J', 'P', 'G'))
	{
		cv::VideoWriter writer{ path, cv::CAP_FFMPEG, fourcc, fps, size, true };
		if (!writer.isOpened())
		{
			return false;
		}
		for (int k = 0; k < frames; ++k)
		{
			writer.write(cv::Mat(size, CV_8UC3, cv::Scalar(0, 0, RedOfFrame(k))));
		}
		writer.release();
		return true;
	}
}
