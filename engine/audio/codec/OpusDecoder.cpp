#include <algorithm>
#include <opus/opusfile.h>
#include "audio/codec/AudioDecoders.hpp"
#include "base/ByteArray.hpp"

namespace qrv
{
	namespace
	{
		constexpr uint32 OpusSampleRate = 48000;

		constexpr int MonoBufferFloats = 16384;

		struct OpusFileHandle
		{
			OggOpusFile* file = nullptr;

			~OpusFileHandle()
			{
				if (file)
				{
					op_free(file);
				}
			}
		};
	}

	Wave OpusDecoder::decode(IReader& reader, FilePathView) const
	{
		if (not reader.isOpen())
		{
			return{};
		}

		const ByteArray bytes = ReadBlob(reader);

		int error = 0;
		OpusFileHandle opus{ op_open_memory(bytes.data(), bytes.size(), &error) };

		if (not opus.file)
		{
			return{};
		}

		const OpusHead* head = op_head(opus.file, 0);

		if ((not head) || ((head->channel_count != 1) && (head->channel_count != 2)))
		{
			return{};
		}

		// The length the last page claims is only a hint: no more room is made than the bytes can
		// decode to (a two-byte packet holds at most 120 ms, 5,760 frames), the rest grows as it comes.
		constexpr size_t MostFramesPerByte = 2880;
		const ogg_int64_t total = op_pcm_total(opus.file, -1);
		const size_t claimed = ((total > 0) ? static_cast<size_t>(total) : 0);
		Wave wave(std::min(claimed, bytes.size() * MostFramesPerByte), OpusSampleRate);
		size_t written = 0;

		if (head->channel_count == 1)
		{
			alignas(32) static thread_local float buffer[MonoBufferFloats];

			for (;;)
			{
				const int got = op_read_float(opus.file, buffer, MonoBufferFloats, nullptr);

				if (got <= 0)
				{
					break;
				}

				if (written + static_cast<size_t>(got) > wave.size())
				{
					wave.resize(written + static_cast<size_t>(got));
				}

				for (int i = 0; i < got; ++i)
				{
					wave[written++] = WaveSample{ buffer[i] };
				}
			}
		}
		else
		{
			for (;;)
			{
				// Never less than one full Opus frame (120 ms) of room, so the call can always deliver.
				constexpr size_t MinimumRoomFrames = 5760;

				if (wave.size() - written < MinimumRoomFrames)
				{
					wave.resize(written + MinimumRoomFrames);
				}

				const int room = static_cast<int>(std::min<size_t>((wave.size() - written) * 2, 1 << 30));
				const int got = op_read_float_stereo(opus.file, reinterpret_cast<float*>(wave.data() + written), room);

				if (got <= 0)
				{
					break;
				}

				written += static_cast<size_t>(got);
			}
		}

		wave.resize(written);
		return wave;
	}
}
