#include "platform/media/VideoStreamReader.hpp"
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>
#include "platform/media/LibraryLog.hpp"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace qrv::media
{
	namespace
	{
		// The containers of video streams. Left out on purpose: the demuxers that open further files
		// or sockets named in the input (concat scripts, HLS and DASH playlists, SDP and RTSP
		// descriptions, image sequences).
		constexpr const char* VideoContainers =
			"avi,mov,matroska,mpeg,mpegts,mpegvideo,m4v,h264,hevc,flv,asf,ogg,gif,mjpeg,ivf,nut,yuv4mpegpipe,dv,mxf";

		// The largest side of an engine image: larger frames could not be handed out.
		constexpr int MaxSide = 16384;

		// Packets read in a row without a frame coming out before the stream counts as undecodable.
		constexpr int MaxPacketsWithoutFrame = 4096;

		[[nodiscard]] bool Positive(const AVRational r) noexcept
		{
			return ((r.num > 0) && (r.den > 0));
		}
	}

	struct VideoStreamReader::Detail
	{
		AVFormatContext* format = nullptr;
		AVCodecContext* codec = nullptr;
		SwsContext* scaler = nullptr;
		// The scaler's output rows (see convert).
		std::vector<uint8> converted;
		AVPacket* packet = nullptr;
		AVFrame* frame = nullptr;
		int streamIndex = -1;
		AVRational timeBase{ 0, 1 };
		AVRational frameRate{ 0, 1 };
		int64 startTime = 0;
		Point size{ 0, 0 };
		double fps = 0.0;
		int64 frameCount = 0;

		// The index the next decoded frame has when its time stamp does not tell.
		int64 nextIndex = 0;
		// After a seek: frames before this index are decoded and dropped.
		int64 seekTarget = -1;
		bool seekRetried = false;
		bool landedAtStart = false;
		bool draining = false;
		bool ended = false;
		// `frame` holds a frame of the stream's size, ready to convert.
		bool decoded = false;

		~Detail()
		{
			sws_freeContext(scaler);
			av_frame_free(&frame);
			av_packet_free(&packet);
			avcodec_free_context(&codec);
			avformat_close_input(&format);
		}

		[[nodiscard]] int64 indexOf(const AVFrame& decoded) const noexcept
		{
			const int64 stamp = decoded.best_effort_timestamp;
			if ((stamp == AV_NOPTS_VALUE) || !Positive(timeBase) || !(fps > 0.0))
			{
				return nextIndex;
			}
			const double index = std::round(static_cast<double>(stamp - startTime) * av_q2d(timeBase) * fps);
			if (!(std::abs(index) < 9.0e15))
			{
				return nextIndex;
			}
			return static_cast<int64>(index);
		}

		bool seekTo(const int64 index)
		{
			if (decoded)
			{
				av_frame_unref(frame);
				decoded = false;
			}
			// Without a frame rate no time stamp names the frame: the seek goes to the start, and
			// the frames are counted from there.
			int64 stamp = startTime;
			landedAtStart = true;
			if ((index > 0) && Positive(frameRate) && Positive(timeBase))
			{
				stamp += av_rescale_q(index, av_inv_q(frameRate), timeBase);
				landedAtStart = false;
			}
			if (av_seek_frame(format, streamIndex, stamp, AVSEEK_FLAG_BACKWARD) < 0)
			{
				if (landedAtStart || (av_seek_frame(format, streamIndex, startTime, AVSEEK_FLAG_BACKWARD) < 0))
				{
					return false;
				}
				landedAtStart = true;
			}
			seekRetried = (seekRetried || landedAtStart);
			avcodec_flush_buffers(codec);
			draining = false;
			ended = false;
			return true;
		}

		// The next decoded frame in `frame`; false at the end or when nothing more decodes.
		bool decodeNext()
		{
			int packetsWithoutFrame = 0;
			while (true)
			{
				const int received = avcodec_receive_frame(codec, frame);
				if (received == 0)
				{
					return true;
				}
				if ((received != AVERROR(EAGAIN)) || draining)
				{
					return false;
				}

				if (++packetsWithoutFrame > MaxPacketsWithoutFrame)
				{
					return false;
				}

				const int read = av_read_frame(format, packet);
				if (read < 0)
				{
					// The end of the file: what the decoder still holds comes out first.
					draining = true;
					if (avcodec_send_packet(codec, nullptr) < 0)
					{
						return false;
					}
					continue;
				}
				if (packet->stream_index == streamIndex)
				{
					// A damaged packet is skipped; the next one may decode.
					(void)avcodec_send_packet(codec, packet);
				}
				av_packet_unref(packet);
			}
		}

		// The decoder's buffers are as large as the frame it made, which need not be the stream's size:
		// converting with the stream's size would read past them.
		[[nodiscard]] bool hasStreamSize(const AVFrame& decoded) const
		{
			return ((decoded.width == size.x) && (decoded.height == size.y) && (decoded.format >= 0)
				&& (av_image_check_size(static_cast<unsigned>(decoded.width), static_cast<unsigned>(decoded.height), 0, nullptr) >= 0));
		}

		void convert(uint8* const rgba)
		{
			if (!decoded || !rgba)
			{
				return;
			}
			scaler = sws_getCachedContext(scaler, size.x, size.y, static_cast<AVPixelFormat>(frame->format),
				size.x, size.y, AV_PIX_FMT_RGBA, SWS_BICUBIC, nullptr, nullptr, nullptr);
			if (!scaler)
			{
				return;
			}
			// FFmpeg's vector code may write whole blocks of pixels at a row's end and expects aligned,
			// padded rows: the scaler writes into rows of the reader's own, and only the picture's
			// bytes are copied out into the caller's image.
			const size_t rowBytes = (static_cast<size_t>(size.x) * 4);
			const size_t paddedRow = ((rowBytes + 63) & ~static_cast<size_t>(63));
			if (converted.size() < ((paddedRow * static_cast<size_t>(size.y)) + 64))
			{
				converted.assign(((paddedRow * static_cast<size_t>(size.y)) + 64), 0);
			}
			uint8* const aligned = converted.data() + ((64 - (reinterpret_cast<uintptr_t>(converted.data()) % 64)) % 64);
			uint8* const target[4] = { aligned, nullptr, nullptr, nullptr };
			const int targetStride[4] = { static_cast<int>(paddedRow), 0, 0, 0 };
			sws_scale(scaler, frame->data, frame->linesize, 0, size.y, target, targetStride);
			for (int32 y = 0; y < size.y; ++y)
			{
				uint8* const row = (rgba + (rowBytes * static_cast<size_t>(y)));
				std::memcpy(row, aligned + (paddedRow * static_cast<size_t>(y)), rowBytes);
				// A video frame is a picture, not a layer: the alpha of a GIF or of PNG frames does
				// not make it see-through.
				for (size_t alpha = 3; alpha < rowBytes; alpha += 4)
				{
					row[alpha] = 255;
				}
			}
		}

		bool read()
		{
			if (decoded)
			{
				av_frame_unref(frame);
				decoded = false;
			}
			if (ended)
			{
				return false;
			}

			while (true)
			{
				if (!decodeNext())
				{
					ended = true;
					return false;
				}

				const int64 index = indexOf(*frame);
				if (seekTarget >= 0)
				{
					if ((index > seekTarget) && !seekRetried)
					{
						// The seek landed past the frame (no key frame where asked): decode from the start.
						av_frame_unref(frame);
						seekRetried = true;
						if (!seekTo(0))
						{
							ended = true;
							return false;
						}
						nextIndex = 0;
						continue;
					}
					if (index < seekTarget)
					{
						nextIndex = (index + 1);
						av_frame_unref(frame);
						continue;
					}
					seekTarget = -1;
				}

				nextIndex = (index + 1);
				if (!hasStreamSize(*frame))
				{
					av_frame_unref(frame);
					ended = true;
					return false;
				}
				decoded = true;
				return true;
			}
		}
	};

	VideoStreamReader::VideoStreamReader() = default;

	VideoStreamReader::~VideoStreamReader() = default;

	bool VideoStreamReader::open(const std::string& path)
	{
		close();

		// A file that does not open, or a frame that does not decode, is told by the result, not by
		// a log line: nothing FFmpeg says on this reader's behalf is forwarded.
		RouteLibraryLog();
		const QuietLibraryLog quiet;

		auto d = std::make_unique<Detail>();
		AVDictionary* options = nullptr;
		av_dict_set(&options, "format_whitelist", VideoContainers, 0);
		av_dict_set(&options, "protocol_whitelist", "file", 0);
		// The scheme keeps a file named like another protocol ("concat:a|b") a file.
		const int opened = avformat_open_input(&d->format, ("file:" + path).c_str(), nullptr, &options);
		av_dict_free(&options);
		if (opened < 0)
		{
			return false;
		}
		if (avformat_find_stream_info(d->format, nullptr) < 0)
		{
			return false;
		}

		const AVCodec* decoder = nullptr;
		d->streamIndex = av_find_best_stream(d->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
		if ((d->streamIndex < 0) || !decoder)
		{
			return false;
		}
		AVStream* const stream = d->format->streams[d->streamIndex];

		d->codec = avcodec_alloc_context3(decoder);
		if (!d->codec || (avcodec_parameters_to_context(d->codec, stream->codecpar) < 0))
		{
			return false;
		}
		d->codec->thread_count = 0;
		// The decoder's own threads speak for it too.
		d->codec->log_level_offset = QuietLevelOffset;
		if (avcodec_open2(d->codec, decoder, nullptr) < 0)
		{
			return false;
		}

		const int width = stream->codecpar->width;
		const int height = stream->codecpar->height;
		if ((width <= 0) || (height <= 0) || (width > MaxSide) || (height > MaxSide))
		{
			return false;
		}
		d->size = Point{ width, height };

		d->packet = av_packet_alloc();
		d->frame = av_frame_alloc();
		if (!d->packet || !d->frame)
		{
			return false;
		}

		d->timeBase = stream->time_base;
		d->startTime = ((stream->start_time != AV_NOPTS_VALUE) ? stream->start_time : 0);

		d->frameRate = stream->avg_frame_rate;
		if (!Positive(d->frameRate))
		{
			d->frameRate = av_guess_frame_rate(d->format, stream, nullptr);
		}
		d->fps = (Positive(d->frameRate) ? av_q2d(d->frameRate) : 0.0);
		if (!std::isfinite(d->fps))
		{
			d->fps = 0.0;
			d->frameRate = AVRational{ 0, 1 };
		}

		if (stream->nb_frames > 0)
		{
			d->frameCount = stream->nb_frames;
		}
		else
		{
			double seconds = 0.0;
			if ((d->format->duration != AV_NOPTS_VALUE) && (d->format->duration > 0))
			{
				seconds = (static_cast<double>(d->format->duration) / AV_TIME_BASE);
			}
			else if ((stream->duration != AV_NOPTS_VALUE) && (stream->duration > 0) && Positive(d->timeBase))
			{
				seconds = (static_cast<double>(stream->duration) * av_q2d(d->timeBase));
			}
			const double frames = std::floor((seconds * d->fps) + 0.5);
			d->frameCount = ((frames > 0.0) && (frames < 9.0e15)) ? static_cast<int64>(frames) : 0;
		}

		m_detail = std::move(d);
		return true;
	}

	void VideoStreamReader::close() noexcept
	{
		m_detail.reset();
	}

	bool VideoStreamReader::isOpen() const noexcept
	{
		return static_cast<bool>(m_detail);
	}

	Point VideoStreamReader::size() const noexcept
	{
		return (m_detail ? m_detail->size : Point{ 0, 0 });
	}

	double VideoStreamReader::fps() const noexcept
	{
		return (m_detail ? m_detail->fps : 0.0);
	}

	int64 VideoStreamReader::frameCount() const noexcept
	{
		return (m_detail ? m_detail->frameCount : 0);
	}

	bool VideoStreamReader::decodeFrame()
	{
		const QuietLibraryLog quiet;
		return (m_detail && m_detail->read());
	}

	void VideoStreamReader::convertFrame(uint8* const rgba)
	{
		const QuietLibraryLog quiet;
		if (m_detail)
		{
			m_detail->convert(rgba);
		}
	}

	bool VideoStreamReader::seek(const int64 index)
	{
		if (!m_detail)
		{
			return false;
		}
		const QuietLibraryLog quiet;
		Detail& d = *m_detail;
		d.seekRetried = false;
		if (!d.seekTo(std::max<int64>(index, 0)))
		{
			d.ended = true;
			return false;
		}
		d.seekTarget = std::max<int64>(index, 0);
		d.nextIndex = (d.landedAtStart ? 0 : d.seekTarget);
		return true;
	}
}
