// The stand-in for the system's video decoding: the first video stream of a file, decoded with
// FFmpeg and converted into opaque RGBA pixels of the stream's own size. Every decoded frame is
// checked against the stream's size before it is converted: a stream whose frames change size is
// read up to the first frame that differs and ends there, so no conversion reads past a frame.
// Whatever the file holds, the reader puts nothing in the log: its results tell.
#pragma once
#include <memory>
#include <string>
#include "base/Common.hpp"
#include "geometry/Point.hpp"

namespace qrv::media
{
	class VideoStreamReader
	{
	public:
		VideoStreamReader();

		~VideoStreamReader();

		VideoStreamReader(const VideoStreamReader&) = delete;

		VideoStreamReader& operator=(const VideoStreamReader&) = delete;

		/// Closes first. False (and closed) when the file is no container of the known video formats,
		/// or holds no video stream that can be decoded. Only files open: no network protocol, and no
		/// container that names further files.
		bool open(const std::string& path);

		void close() noexcept;

		[[nodiscard]] bool isOpen() const noexcept;

		/// The stream's frame size; 0 x 0 when closed.
		[[nodiscard]] Point size() const noexcept;

		/// The stream's frame rate; 0 when neither the container nor the codec tells one.
		[[nodiscard]] double fps() const noexcept;

		/// The container's frame count, or else its duration times the frame rate.
		[[nodiscard]] int64 frameCount() const noexcept;

		/// Decodes the next frame. False at the end of the stream, on a stream that cannot be decoded
		/// on, and at a frame of another size than the stream's (the stream then ends there).
		bool decodeFrame();

		/// The frame decodeFrame gave, as opaque RGBA rows of size().x pixels, into `rgba`, which holds
		/// size().x * size().y pixels. Nothing when no frame is decoded.
		void convertFrame(uint8* rgba);

		/// The next readFrame gives the frame at `index` (counted from the stream's start time). False
		/// when the stream cannot seek.
		bool seek(int64 index);

	private:
		struct Detail;

		std::unique_ptr<Detail> m_detail;
	};
}
