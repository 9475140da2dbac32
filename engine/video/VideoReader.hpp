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
	/// Reads a video file frame by frame into Images; reading on in order is cheap, any other frame costs a seek.
	/// Copies of a reader share one stream.
	class VideoReader
	{
	public:
		/// An empty, closed reader.
		VideoReader();

		/// Opens a video file.
		/// Closes first. False (and closed) when the file cannot be opened; embedded resources cannot.
		bool open(FilePathView path);

		/// True while a video is open.
		[[nodiscard]] bool isOpen() const noexcept;

		/// Reads the frame at the current index into `image` as opaque RGBA (its old pixels become the
		/// next prefetch buffer), and the index moves on by one. False at or beyond the frame count,
		/// and when the decoder has stopped.
		bool readFrame(Image& image);

		/// The index of the frame the next readFrame() reads.
		[[nodiscard]] size_t getCurrentFrameIndex() const noexcept;

		/// Moves to a frame.
		/// At most the frame count; nothing is decoded until the next readFrame.
		void setCurrentFrameIndex(size_t index);

		/// The number of frames.
		[[nodiscard]] size_t getFrameCount() const noexcept;

		/// The time of one frame in seconds.
		/// 1 / fps, or 1/30 when fps is 0 (and for a closed reader).
		[[nodiscard]] double getFrameDeltaSec() const noexcept;

		/// The length of the video in seconds.
		[[nodiscard]] double getLengthSec() const noexcept;

		/// The reader's state, shared by its copies.
		class VideoReaderDetail;

	private:
		std::shared_ptr<VideoReaderDetail> pImpl;

		friend size_t GetVideoReaderSeekCount(const VideoReader& reader) noexcept;
	};

	/// How often the reader has sought in its stream since it was opened (for diagnostics and tests).
	[[nodiscard]] size_t GetVideoReaderSeekCount(const VideoReader& reader) noexcept;
}
