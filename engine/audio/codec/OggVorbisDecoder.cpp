#include <vorbis/vorbisfile.h>
#include "audio/codec/AudioDecoders.hpp"
#include "image/codec/detail/CodecUtility.hpp"

namespace qrv
{
	namespace
	{
		size_t ReadCallback(void* buffer, const size_t size, const size_t count, void* source)
		{
			IReader& reader = *static_cast<IReader*>(source);
			const int64 left = std::max<int64>(0, (reader.size() - reader.getPos()));
			const int64 wanted = std::min<int64>(static_cast<int64>(size * count), left);
			const int64 got = reader.read(buffer, wanted);
			return (got > 0) ? static_cast<size_t>(got) : 0;
		}

		int SeekCallback(void* source, const ogg_int64_t offset, const int origin)
		{
			IReader& reader = *static_cast<IReader*>(source);
			int64 position = 0;

			switch (origin)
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
				return -1;
			}

			int result = 0;

			if (position < 0)
			{
				position = 0;
				result = -1;
			}
			else if (position > reader.size())
			{
				position = reader.size();
				result = -1;
			}

			reader.setPos(position);
			return result;
		}

		int CloseCallback(void*)
		{
			return 0;
		}

		long TellCallback(void* source)
		{
			return static_cast<long>(static_cast<IReader*>(source)->getPos());
		}

		// Closes the vorbisfile stream on every path after a successful open.
		struct VorbisFile
		{
			OggVorbis_File file{};

			bool open = false;

			~VorbisFile()
			{
				if (open)
				{
					ov_clear(&file);
				}
			}
		};
	}

	Wave OggVorbisDecoder::decode(IReader& reader, FilePathView) const
	{
		if (not reader.isOpen())
		{
			return{};
		}

		const ov_callbacks callbacks{ ReadCallback, SeekCallback, CloseCallback, TellCallback };
		VorbisFile vorbis;

		if (ov_open_callbacks(&reader, &vorbis.file, nullptr, 0, callbacks) != 0)
		{
			return{};
		}

		vorbis.open = true;
		const vorbis_info* info = ov_info(&vorbis.file, -1);

		if (not info)
		{
			return{};
		}

		const ogg_int64_t total = ov_pcm_total(&vorbis.file, -1);

		if (total <= 0)
		{
			return{};
		}

		const int channels = info->channels;

		if ((channels != 1) && (channels != 2))
		{
			return{};
		}

		const uint32 sampleRate = (info->rate > 0) ? static_cast<uint32>(info->rate) : Wave::DefaultSampleRate;

		// The declared total sizes the wave; a stream that decodes to more grows it, one that
		// decodes to less is trimmed, so nothing is written past the array.
		Wave wave(static_cast<size_t>(total), sampleRate);
		size_t written = 0;
		char buffer[4096];
		int bitstream = 0;

		for (;;)
		{
			const long got = ov_read(&vorbis.file, buffer, sizeof(buffer), 0, 2, 1, &bitstream);

			if (got == 0)
			{
				break;
			}

			if (got < 0)
			{
				return{};
			}

			const vorbis_info* blockInfo = ov_info(&vorbis.file, bitstream);
			const int blockChannels = blockInfo ? blockInfo->channels : channels;

			if ((blockChannels != 1) && (blockChannels != 2))
			{
				return{};
			}

			const size_t frames = (static_cast<size_t>(got) / (2 * blockChannels));
			const uint8* bytes = reinterpret_cast<const uint8*>(buffer);

			if (written + frames > wave.size())
			{
				wave.resize(written + frames);
			}

			for (size_t i = 0; i < frames; ++i)
			{
				const uint8* frame = bytes + (i * 2 * blockChannels);
				const float left = static_cast<int16>(codec::LoadLE16(frame)) / 32768.0f;
				const float right = (blockChannels == 2) ? (static_cast<int16>(codec::LoadLE16(frame + 2)) / 32768.0f) : left;
				wave[written++] = WaveSample{ left, right };
			}
		}

		wave.resize(written);
		return wave;
	}
}
