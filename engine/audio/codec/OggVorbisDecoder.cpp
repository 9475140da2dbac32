#include <algorithm>
#include <atomic>
#include <new>
#include <optional>
#include <thread>
#include <vector>
#include <vorbis/vorbisfile.h>
#include "audio/codec/AudioDecoders.hpp"
#include "audio/codec/detail/DecodeLimits.hpp"
#include "base/MemoryViewReader.hpp"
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

		constexpr ov_callbacks Callbacks{ ReadCallback, SeekCallback, CloseCallback, TellCallback };

		// One ov_read: 16-bit signed little-endian samples. Returns the frames it gave, 0 at the
		// end of the stream, -1 on an error or a block of a channel count the wave cannot hold.
		long ReadFrames(OggVorbis_File& file, char (&buffer)[4096], const int channels, int& blockChannels)
		{
			int bitstream = 0;
			const long got = ov_read(&file, buffer, sizeof(buffer), 0, 2, 1, &bitstream);

			if (got <= 0)
			{
				return ((got == 0) ? 0 : -1);
			}

			const vorbis_info* blockInfo = ov_info(&file, bitstream);
			blockChannels = (blockInfo ? blockInfo->channels : channels);

			if ((blockChannels != 1) && (blockChannels != 2))
			{
				return -1;
			}

			return (got / (2 * blockChannels));
		}

		void ConvertFrames(const char* buffer, const size_t frames, const int blockChannels, WaveSample* out)
		{
			const uint8* bytes = reinterpret_cast<const uint8*>(buffer);

			for (size_t i = 0; i < frames; ++i)
			{
				const uint8* frame = bytes + (i * 2 * blockChannels);
				const float left = static_cast<int16>(codec::LoadLE16(frame)) / 32768.0f;
				const float right = (blockChannels == 2) ? (static_cast<int16>(codec::LoadLE16(frame + 2)) / 32768.0f) : left;
				out[i] = WaveSample{ left, right };
			}
		}

		// A long stream decodes in parts, each on a thread of its own, over the file's bytes read
		// into memory once: each part opens the stream again and seeks to its first frame, which
		// libvorbisfile decodes exactly as one pass would (it decodes the block before and overlaps
		// it). Only a seekable stream of one logical bitstream; parts shorter than a few seconds
		// are not worth a thread. Nothing comes back when the stream does not qualify or a part
		// does not decode as its frame range says: the caller then decodes in one pass.
		constexpr size_t MinFramesPerPart = (44100 * 4);

		constexpr size_t MaxParts = 4;

		constexpr int64 MaxBytesInMemory = (int64{ 256 } << 20);

		// The stream's stated length comes from its last page and is a claim: far above any real
		// stream's ratio of decoded frames to bytes, it sizes nothing.
		using codec::detail::MaxFramesPerInputByte;

		std::optional<Wave> DecodeInParts(IReader& reader, OggVorbis_File& probe, const size_t total, const int channels,
			const uint32 sampleRate)
		{
			const size_t parts = std::min<size_t>({ MaxParts, std::max(1u, std::thread::hardware_concurrency()), (total / MinFramesPerPart) });

			if ((parts < 2) || (not ov_seekable(&probe)) || (ov_streams(&probe) != 1))
			{
				return std::nullopt;
			}

			const int64 size = reader.size();

			if ((size <= 0) || (size > MaxBytesInMemory) || (total > (static_cast<uint64>(size) * MaxFramesPerInputByte)))
			{
				return std::nullopt;
			}

			std::vector<uint8> bytes(static_cast<size_t>(size));
			const int64 position = reader.getPos();
			const bool complete = (reader.read(bytes.data(), 0, size) == size);
			reader.setPos(position);

			if (not complete)
			{
				return std::nullopt;
			}

			Wave wave(total, sampleRate);
			std::vector<WaveSample> beyond;
			size_t end = total;
			std::atomic<bool> failed{ false };

			const auto decodePart = [&](const size_t part)
				{
					try
					{
						const bool lastPart = ((part + 1) == parts);
						const size_t first = ((total * part) / parts);
						const size_t last = ((total * (part + 1)) / parts);
						MemoryViewReader view{ bytes.data(), size };
						VorbisFile vorbis;

						if (ov_open_callbacks(&view, &vorbis.file, nullptr, 0, Callbacks) != 0)
						{
							failed = true;
							return;
						}

						vorbis.open = true;

						if ((first > 0) && (ov_pcm_seek(&vorbis.file, static_cast<ogg_int64_t>(first)) != 0))
						{
							failed = true;
							return;
						}

						char buffer[4096];
						WaveSample converted[sizeof(buffer) / 2];
						size_t at = first;

						while (lastPart || (at < last))
						{
							int blockChannels = channels;
							const long frames = ReadFrames(vorbis.file, buffer, channels, blockChannels);

							if (frames < 0)
							{
								failed = true;
								return;
							}

							if (frames == 0)
							{
								break;
							}

							// A part keeps only its own range; the last one keeps what it decodes.
							size_t count = static_cast<size_t>(frames);

							if (not lastPart)
							{
								count = std::min(count, (last - at));
							}

							const size_t inWave = std::min(count, ((at < total) ? (total - at) : 0));
							ConvertFrames(buffer, inWave, blockChannels, &wave[at]);

							if (inWave < count)
							{
								ConvertFrames(buffer + (inWave * 2 * blockChannels), (count - inWave), blockChannels, converted);
								beyond.insert(beyond.end(), converted, converted + (count - inWave));
							}

							at += count;
						}

						if (lastPart)
						{
							end = at;
						}
						else if (at < last)
						{
							failed = true;
						}
					}
					catch (...)
					{
						failed = true;
					}
				};

			std::vector<std::thread> threads;

			try
			{
				for (size_t part = 1; part < parts; ++part)
				{
					threads.emplace_back(decodePart, part);
				}
			}
			catch (...)
			{
				failed = true;
			}

			decodePart(0);

			for (auto& thread : threads)
			{
				thread.join();
			}

			if (failed)
			{
				return std::nullopt;
			}

			if (end < total)
			{
				wave.resize(end);
			}
			else if (not beyond.empty())
			{
				wave.resize(total + beyond.size());
				std::copy(beyond.begin(), beyond.end(), &wave[total]);
			}

			return wave;
		}
	}

	Wave OggVorbisDecoder::decode(IReader& reader, FilePathView) const
	{
		if (not reader.isOpen())
		{
			return{};
		}

		VorbisFile vorbis;

		if (ov_open_callbacks(&reader, &vorbis.file, nullptr, 0, Callbacks) != 0)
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

		try
		{
			if (auto wave = DecodeInParts(reader, vorbis.file, static_cast<size_t>(total), channels, sampleRate))
			{
				return std::move(*wave);
			}
		}
		catch (const std::bad_alloc&) {}

		// The declared total, where the input can hold it, sizes the wave's room; the wave grows
		// as frames really decode, so nothing is written past it and a stream that decodes to
		// less keeps only what it decoded.
		const uint64 plausible = codec::detail::PlausibleFrames(reader.size(), static_cast<uint64>(total));
		Wave wave;
		size_t written = 0;
		char buffer[4096];

		try
		{
			wave = Wave(size_t{ 0 }, sampleRate);
			wave.reserve(static_cast<size_t>(plausible));
		}
		catch (const std::bad_alloc&)
		{
			return{};
		}

		for (;;)
		{
			int blockChannels = channels;
			const long got = ReadFrames(vorbis.file, buffer, channels, blockChannels);

			if (got == 0)
			{
				break;
			}

			if (got < 0)
			{
				return{};
			}

			const size_t frames = static_cast<size_t>(got);

			if (written + frames > wave.size())
			{
				try
				{
					wave.resize(written + frames);
				}
				catch (const std::bad_alloc&)
				{
					return{};
				}
			}

			ConvertFrames(buffer, frames, blockChannels, &wave[written]);
			written += frames;
		}

		wave.resize(written);
		return wave;
	}
}
