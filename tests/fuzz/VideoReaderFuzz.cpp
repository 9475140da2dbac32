// The video reader: open, read on in order, seek and read again, close. The seeds are short
// motion-JPEG and MPEG-4 clips made with OpenCV's writer.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <opencv2/core.hpp>
#include <opencv2/core/utils/logger.hpp>
#include <opencv2/videoio.hpp>
#include "FuzzSupport.hpp"
#include "video/VideoReader.hpp"

namespace qrv::fuzz
{
	namespace
	{
		// OpenCV reports every input it cannot open on stderr.
		const bool quiet = (cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT), true);

		// VideoWriter writes to a path, so the clip goes through a temporary file. The process id
		// in its name keeps fuzzers running side by side apart. If the writer does not open, no
		// frame is written.
		[[nodiscard]] Bytes Clip(const char* extension, const int fourcc, const int frames)
		{
			const std::filesystem::path path = (std::filesystem::temp_directory_path()
				/ ("morvane-fuzz-clip-" + std::to_string(::getpid()) + extension));
			{
				// The block ends the writer's life before the file is read: its destructor
				// finishes the container.
				const cv::Size size{ 16, 16 };
				cv::VideoWriter writer{ path.string(), cv::CAP_FFMPEG, fourcc, 10.0, size, true };
				for (int k = 0; writer.isOpened() && (k < frames); ++k)
				{
					// Each frame has its own colour, in blue, green, red order: k = 3 gives 48,
					// 207, 64.
					writer.write(cv::Mat(size, CV_8UC3, cv::Scalar(16 * k, 255 - (16 * k), 64)));
				}
			}
			std::ifstream file{ path, std::ios::binary };
			Bytes bytes{ std::istreambuf_iterator<char>{ file }, std::istreambuf_iterator<char>{} };
			std::error_code error;
			// With an error code, a file that was never made does not throw.
			std::filesystem::remove(path, error);
			return bytes;
		}
	}

	void FuzzSeeds(Seeds& seeds)
	{
		seeds.add("mjpeg.avi", Clip(".avi", cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 4));
		seeds.add("mpeg4.mp4", Clip(".mp4", cv::VideoWriter::fourcc('m', 'p', '4', 'v'), 6));
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		const String path = ScratchFile(data, size, ".avi");
		VideoReader reader;
		if (not reader.open(path))
		{
			return;
		}
		(void)reader.getLengthSec();
		Image frame;
		// Stops early when the clip has fewer than four frames; the same Image takes each one.
		for (int i = 0; (i < 4) && reader.readFrame(frame); ++i) {}
		// The count comes from the input, and a count of 0 seeks to frame 0.
		reader.setCurrentFrameIndex(reader.getFrameCount() / 2);
		(void)reader.readFrame(frame);
		// A seek backwards, after the one to the middle.
		reader.setCurrentFrameIndex(0);
		(void)reader.readFrame(frame);
	}
}
