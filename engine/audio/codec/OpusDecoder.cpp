#include <algorithm>
#include <memory>
#include <new>
#include <opus/opusfile.h>
#include "audio/codec/AudioDecoders.hpp"
#include "audio/codec/detail/DecodeLimits.hpp"
#include "base/ByteArray.hpp"

namespace qrv
{
	namespace
	{
		constexpr uint32 OpusSampleRate = 48000;

		constexpr int MonoBufferFloats = 16384;

		struct alignas(32) MonoBuffer
		{
			float values[MonoBufferFloats];
		};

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

		// The stated total comes from the last page's granule position: it reserves room only as
		// far as the input's bytes can hold it, and the wave grows as frames really decode.
		const ogg_int64_t total = op_pcm_total(opus.file, -1);
		const uint64 plausible = codec::detail::PlausibleFrames(static_cast<int64>(bytes.size()), (total > 0) ? static_cast<uint64>(total) : 0);
		Wave wave{ size_t{ 0 }, OpusSampleRate };
		size_t written = 0;

		try
		{
			wave.reserve(static_cast<size_t>(plausible));

			if (head->channel_count == 1)
			{
				// One for the decode: kept per thread, it would be in the block every thread of the
				// process gets (and touches) when it starts, 64 KiB each.
				const auto mono = std::make_unique<MonoBuffer>();
				float* const buffer = mono->values;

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
						wave.resize(std::max((written + MinimumRoomFrames), wave.capacity()));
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
		}
		catch (const std::bad_alloc&)
		{
			return{};
		}

		wave.resize(written);
		return wave;
	}
}
