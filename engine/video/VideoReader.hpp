// VideoReader: a video file read frame by frame into Images. A worker thread always decodes the
// frame after the last one read, so reading on in order costs only an exchange of two images; any
// other frame costs a seek and a decode. Copies of a reader share one stream.
#pragma once

#include <memory>
#include "base/Common.hpp"
#include "base/FileSystem.hpp"
#include "image/Image.hpp"

namespace qrv
{
	class VideoReader
	{
	public:
		// An empty, closed reader.
		VideoReader();

		// Closes first. False (and closed) when the file cannot be opened; embedded resources cannot.
		bool open(FilePathView path);

		[[nodiscard]] bool isOpen() const noexcept;

		// The frame at the current index into `image` (whose pixels become the next prefetch buffer),
		// and the index moves on by one. False at or beyond the frame count, and when the decoder has
		// stopped.
		bool readFrame(Image& image);

		[[nodiscard]] size_t getCurrentFrameIndex() const noexcept;

		// At most the frame count; nothing is decoded until the next readFrame.
		void setCurrentFrameIndex(size_t index);

		[[nodiscard]] size_t getFrameCount() const noexcept;

		// 1 / fps, or 1/30 when fps is 0 (and for a closed reader).
		[[nodiscard]] double getFrameDeltaSec() const noexcept;

		[[nodiscard]] double getLengthSec() const noexcept;

		class VideoReaderDetail;

	private:
		std::shared_ptr<VideoReaderDetail> pImpl;

		friend size_t GetVideoReaderSeekCount(const VideoReader& reader) noexcept;
	};

	// How often the reader has sought in its stream since it was opened (for diagnostics and tests).
	[[nodiscard]] size_t GetVideoReaderSeekCount(const VideoReader& reader) noexcept;
}
