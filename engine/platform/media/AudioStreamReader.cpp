#include "platform/media/AudioStreamReader.hpp"
#include <cstring>
#include "platform/delayload/DelayLoad.hpp"
#include "platform/media/LibraryLog.hpp"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace qrv::media
{
	namespace
	{
		constexpr int IOBufferSize = 32768;

		// FFmpeg's demuxer names: MP3, ADTS AAC, MP4 / M4A, ASF (WMA), FLAC, WAVE, Ogg and AIFF.
		constexpr const char* AudioContainers = "mp3,aac,mov,asf,flac,wav,ogg,aiff";

		// A name no protocol has: the reader is our own AVIO context, which needs none.
		constexpr const char* NoProtocol = "none";

		int ReadPacket(void* opaque, uint8_t* buffer, const int size)
		{
			IReader& reader = *static_cast<IReader*>(opaque);
			const int64 got = reader.read(buffer, size);

			if (got > 0)
			{
				return static_cast<int>(got);
			}

			// Nothing delivered before the end the source states is a failed read, not the end.
			return ((got < 0) || (reader.getPos() < reader.size())) ? AVERROR(EIO) : AVERROR_EOF;
		}

		int64_t SeekStream(void* opaque, const int64_t offset, const int whence)
		{
			IReader& reader = *static_cast<IReader*>(opaque);

			if (whence & AVSEEK_SIZE)
			{
				return reader.size();
			}

			int64 position = 0;

			switch (whence & ~AVSEEK_FORCE)
			{
			case SEEK_SET:
				position = offset;
				break;
			case SEEK_CUR:
				position = (reader.getPos() + offset);
				break;
			case SEEK_END:
				position = (reader.size() + offset);
				break;
			default:
				return AVERROR(EINVAL);
			}

			if ((position < 0) || (position > reader.size()) || (not reader.setPos(position)))
			{
				return AVERROR(EINVAL);
			}

			return position;
		}
	}

	struct AudioStreamReader::Detail
	{
		AVIOContext* io = nullptr;
		AVFormatContext* format = nullptr;
		AVCodecContext* codec = nullptr;
		SwrContext* resampler = nullptr;
		AVPacket* packet = nullptr;
		AVFrame* frame = nullptr;
		int streamIndex = -1;
		int64 origin = 0;
		IReader* reader = nullptr;
		uint32 sampleRate = 0;
		uint32 channels = 0;
		int outputChannels = 2;
		bool draining = false;
		bool ended = false;
		bool failed = false;
		std::vector<float> converted;

		~Detail()
		{
			av_frame_free(&frame);
			av_packet_free(&packet);
			swr_free(&resampler);
			avcodec_free_context(&codec);
			avformat_close_input(&format);

			if (io)
			{
				av_freep(&io->buffer);
				avio_context_free(&io);
			}
		}

		[[nodiscard]] bool sameFormat(const AVFrame& f) const noexcept
		{
			return (static_cast<uint32>(f.sample_rate) == sampleRate) && (static_cast<uint32>(f.ch_layout.nb_channels) == channels);
		}

		// Converts one decoded frame to interleaved stereo and writes it into the target: stereo
		// straight from the converter, mono through one buffer of its own and duplicated.
		bool append(const AVFrame& f, FrameTarget& target)
		{
			const int capacity = swr_get_out_samples(resampler, f.nb_samples);

			if (capacity < 0)
			{
				return false;
			}

			float* room = target.reserve(static_cast<size_t>(capacity));

			if (not room)
			{
				return false;
			}

			if (outputChannels == 1)
			{
				converted.resize(static_cast<size_t>(capacity));
			}

			uint8_t* outputs[1] = { reinterpret_cast<uint8_t*>((outputChannels == 1) ? converted.data() : room) };
			const int got = swr_convert(resampler, outputs, capacity, const_cast<const uint8_t**>(f.extended_data), f.nb_samples);

			if (got < 0)
			{
				return false;
			}

			if (outputChannels == 1)
			{
				for (int i = 0; i < got; ++i)
				{
					room[2 * i] = converted[i];
					room[2 * i + 1] = converted[i];
				}
			}

			target.commit(static_cast<size_t>(got));
			return true;
		}
	};

	namespace
	{
		// Appends to a growing vector of floats.
		class VectorTarget final : public FrameTarget
		{
		public:

			explicit VectorTarget(std::vector<float>& out) noexcept
				: m_out{ out }, m_used{ out.size() } {}

			float* reserve(const size_t frames) override
			{
				m_out.resize(m_used + frames * 2);
				return (m_out.data() + m_used);
			}

			void commit(const size_t frames) override
			{
				m_used += (frames * 2);
				m_out.resize(m_used);
			}

		private:

			std::vector<float>& m_out;

			size_t m_used;
		};
	}

	AudioStreamReader::AudioStreamReader()
	{
		RouteLibraryLog();
	}

	AudioStreamReader::~AudioStreamReader() = default;

	std::optional<platform::delayload::Unavailable> AudioStreamReader::FindMissing()
	{
		// Each library after those it needs, so that the one found at fault is the one that is,
		// not one that needs it; one proof for the four.
		constexpr std::string_view Libraries[] = { "libavutil.so.", "libswresample.so.", "libavcodec.so.", "libavformat.so." };
		return platform::delayload::FindMissing(Libraries);
	}

	OpenResult AudioStreamReader::open(IReader& reader)
	{
		m_detail = std::make_unique<Detail>();
		Detail& d = *m_detail;
		d.reader = &reader;
		d.origin = reader.getPos();

		uint8_t* buffer = static_cast<uint8_t*>(av_malloc(IOBufferSize));

		if (not buffer)
		{
			return OpenResult::CannotOpen;
		}

		d.io = avio_alloc_context(buffer, IOBufferSize, 0, &reader, ReadPacket, nullptr, SeekStream);

		if (not d.io)
		{
			av_free(buffer);
			return OpenResult::CannotOpen;
		}

		d.format = avformat_alloc_context();

		if (not d.format)
		{
			return OpenResult::CannotOpen;
		}

		d.format->pb = d.io;
		d.format->flags |= AVFMT_FLAG_CUSTOM_IO;

		// The bytes are untrusted: only the containers of the audio formats the engine decodes, and
		// no protocol at all, so that no input (an SDP text, an ffconcat script, an HLS playlist)
		// makes FFmpeg open a socket or another file.
		AVDictionary* options = nullptr;
		av_dict_set(&options, "format_whitelist", AudioContainers, 0);
		av_dict_set(&options, "protocol_whitelist", NoProtocol, 0);
		const int opened = avformat_open_input(&d.format, nullptr, nullptr, &options);
		av_dict_free(&options);

		if (opened < 0)
		{
			// avformat_open_input frees the context on failure.
			d.format = nullptr;
			return OpenResult::CannotOpen;
		}

		if (avformat_find_stream_info(d.format, nullptr) < 0)
		{
			return OpenResult::CannotOpen;
		}

		const AVCodec* decoder = nullptr;
		d.streamIndex = av_find_best_stream(d.format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);

		if ((d.streamIndex < 0) || (not decoder))
		{
			return OpenResult::NoAudioStream;
		}

		const AVStream* stream = d.format->streams[d.streamIndex];
		d.codec = avcodec_alloc_context3(decoder);

		if ((not d.codec) || (avcodec_parameters_to_context(d.codec, stream->codecpar) < 0)
			|| (avcodec_open2(d.codec, decoder, nullptr) < 0))
		{
			return OpenResult::NoAudioStream;
		}

		d.sampleRate = static_cast<uint32>(d.codec->sample_rate);
		d.channels = static_cast<uint32>(d.codec->ch_layout.nb_channels);

		if ((d.sampleRate == 0) || (d.channels == 0))
		{
			return OpenResult::NoAudioStream;
		}

		d.outputChannels = (d.channels == 1) ? 1 : 2;
		// Zeroed first: av_channel_layout_copy() releases what its destination held.
		AVChannelLayout outputLayout{};
		av_channel_layout_default(&outputLayout, d.outputChannels);

		AVChannelLayout inputLayout{};

		if (d.codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
		{
			av_channel_layout_default(&inputLayout, static_cast<int>(d.channels));
		}
		else if (av_channel_layout_copy(&inputLayout, &d.codec->ch_layout) < 0)
		{
			return OpenResult::NoAudioStream;
		}

		const int made = swr_alloc_set_opts2(&d.resampler, &outputLayout, AV_SAMPLE_FMT_FLT, static_cast<int>(d.sampleRate),
			&inputLayout, d.codec->sample_fmt, static_cast<int>(d.sampleRate), 0, nullptr);
		av_channel_layout_uninit(&inputLayout);
		av_channel_layout_uninit(&outputLayout);

		if ((made < 0) || (swr_init(d.resampler) < 0))
		{
			return OpenResult::NoAudioStream;
		}

		d.packet = av_packet_alloc();
		d.frame = av_frame_alloc();

		if ((not d.packet) || (not d.frame))
		{
			return OpenResult::NoAudioStream;
		}

		return OpenResult::Opened;
	}

	uint32 AudioStreamReader::sampleRate() const noexcept
	{
		return m_detail ? m_detail->sampleRate : 0;
	}

	uint32 AudioStreamReader::sourceChannels() const noexcept
	{
		return m_detail ? m_detail->channels : 0;
	}

	uint64 AudioStreamReader::estimatedFrames() const noexcept
	{
		if ((not m_detail) || (not m_detail->format) || (m_detail->streamIndex < 0))
		{
			return 0;
		}

		const AVStream* stream = m_detail->format->streams[m_detail->streamIndex];

		if (stream->duration > 0)
		{
			return static_cast<uint64>(av_rescale_q(stream->duration, stream->time_base, AVRational{ 1, static_cast<int>(m_detail->sampleRate) }));
		}

		if (m_detail->format->duration > 0)
		{
			return static_cast<uint64>(av_rescale(m_detail->format->duration, m_detail->sampleRate, AV_TIME_BASE));
		}

		return 0;
	}

	bool AudioStreamReader::decodeNext(std::vector<float>& out)
	{
		VectorTarget target{ out };
		return decodeNext(target);
	}

	bool AudioStreamReader::decodeNext(FrameTarget& out)
	{
		if ((not m_detail) || (not m_detail->codec) || m_detail->ended)
		{
			return false;
		}

		Detail& d = *m_detail;

		for (;;)
		{
			const int received = avcodec_receive_frame(d.codec, d.frame);

			if (received == 0)
			{
				// A decode ends at the first change of format; what came before stands.
				if (not d.sameFormat(*d.frame))
				{
					av_frame_unref(d.frame);
					d.ended = true;
					return false;
				}

				const bool appended = d.append(*d.frame, out);
				av_frame_unref(d.frame);

				if (not appended)
				{
					d.ended = true;
					d.failed = true;
				}

				return appended;
			}

			// Past the last frame, or once the whole file is read: nothing more comes.
			if ((received == AVERROR_EOF) || d.draining)
			{
				d.ended = true;
				return false;
			}

			// Any other result, a frame the decoder could not make of damaged bytes included, asks
			// for the next packet: damage costs only the frames it is in.
			const int read = av_read_frame(d.format, d.packet);

			if ((read < 0) && (read != AVERROR_EOF))
			{
				d.ended = true;
				d.failed = true;
				return false;
			}

			if (read < 0)
			{
				d.draining = true;
				avcodec_send_packet(d.codec, nullptr);
				continue;
			}

			// A packet the decoder refuses (damaged bytes) is skipped: the next one may decode.
			if (d.packet->stream_index == d.streamIndex)
			{
				(void)avcodec_send_packet(d.codec, d.packet);
			}

			av_packet_unref(d.packet);
		}
	}

	bool AudioStreamReader::failed() const noexcept
	{
		return (m_detail && m_detail->failed);
	}

	bool AudioStreamReader::rewind()
	{
		if ((not m_detail) || (not m_detail->codec))
		{
			return false;
		}

		Detail& d = *m_detail;

		if (av_seek_frame(d.format, d.streamIndex, 0, AVSEEK_FLAG_BACKWARD) < 0)
		{
			if (avformat_seek_file(d.format, -1, INT64_MIN, 0, 0, 0) < 0)
			{
				return false;
			}
		}

		avcodec_flush_buffers(d.codec);
		swr_init(d.resampler);
		d.draining = false;
		d.ended = false;
		d.failed = false;
		return true;
	}
}
