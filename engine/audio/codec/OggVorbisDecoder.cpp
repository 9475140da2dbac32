#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <optional>
#include <thread>
#include <vector>
#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisfile.h>
#include "audio/codec/AudioDecoders.hpp"
#include "audio/codec/detail/DecodeLimits.hpp"
#include "audio/codec/detail/OggVorbisParts.hpp"
#include "base/MemoryViewReader.hpp"
#include "image/codec/detail/CodecUtility.hpp"
#include "platform/sanitizer/LeakCheck.hpp"

namespace qrv
{
	namespace
	{
		// The stream begins where the reader stood when the decode began: vorbisfile's offsets
		// count from there.
		struct Source
		{
			IReader& reader;

			int64 start = 0;
		};

		size_t ReadCallback(void* buffer, const size_t size, const size_t count, void* source)
		{
			const platform::sanitizer::EngineAllocations checked;
			IReader& reader = static_cast<Source*>(source)->reader;
			const int64 left = std::max<int64>(0, (reader.size() - reader.getPos()));
			const int64 wanted = std::min<int64>(static_cast<int64>(size * count), left);
			const int64 got = reader.read(buffer, wanted);
			return (got > 0) ? static_cast<size_t>(got) : 0;
		}

		int SeekCallback(void* source, const ogg_int64_t offset, const int origin)
		{
			const platform::sanitizer::EngineAllocations checked;
			const Source& from = *static_cast<Source*>(source);
			IReader& reader = from.reader;
			int64 position = 0;

			switch (origin)
			{
			case SEEK_SET:
				position = (from.start + offset);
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

			if (position < from.start)
			{
				position = from.start;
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
			const platform::sanitizer::EngineAllocations checked;
			const Source& from = *static_cast<Source*>(source);
			return static_cast<long>(from.reader.getPos() - from.start);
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

		// libvorbisfile 1.3.7 loses what it allocated for a chained stream's later link (the list of
		// serial numbers it gathered, the link's vorbis_info) when ov_open_callbacks then fails on
		// that link, and leaves nothing to free them by: they are not leak-checked.
		bool Open(VorbisFile& vorbis, Source& source)
		{
			const platform::sanitizer::LibraryAllocations unchecked;
			vorbis.open = (ov_open_callbacks(&source, &vorbis.file, nullptr, 0, Callbacks) == 0);
			return vorbis.open;
		}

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

		// Parts shorter than a few seconds are not worth a thread; the whole stream is read into
		// memory once, up to a size.
		constexpr size_t MinFramesPerPart = (44100 * 4);

		constexpr size_t MaxParts = 4;

		constexpr int64 MaxBytesInMemory = (int64{ 256 } << 20);

		// Each part but the last decodes this far past its end, the longest block Vorbis has: the
		// next part must begin with exactly these frames.
		constexpr size_t FramesPastABoundary = 8192;

		// The most frames a decode of the stream's packets can give, counted from the packets
		// themselves without decoding them: each audio packet after the first gives a quarter of
		// its own block and of the one before it. A packet the decoder drops gives less, never
		// more, and the pages' stated positions play no part.
		uint64 FramesInPackets(const uint8* bytes, const int64 size, vorbis_info& info, const long serial)
		{
			constexpr int64 Chunk = (int64{ 64 } << 10);
			ogg_sync_state sync;
			ogg_stream_state stream;
			ogg_sync_init(&sync);
			ogg_stream_init(&stream, static_cast<int>(serial));
			uint64 frames = 0;
			long previous = 0;
			bool broken = false;

			for (int64 at = 0; (at < size) && (not broken); at += Chunk)
			{
				const long length = static_cast<long>(std::min(Chunk, (size - at)));
				char* buffer = ogg_sync_buffer(&sync, length);

				if (not buffer)
				{
					broken = true;
					break;
				}

				std::memcpy(buffer, (bytes + at), static_cast<size_t>(length));

				if (ogg_sync_wrote(&sync, length) != 0)
				{
					broken = true;
					break;
				}

				ogg_page page;

				for (int paged; (paged = ogg_sync_pageout(&sync, &page)) != 0;)
				{
					if ((paged < 0) || (ogg_page_serialno(&page) != static_cast<int>(serial)))
					{
						continue;
					}

					ogg_stream_pagein(&stream, &page);
					ogg_packet packet;

					for (int got; (got = ogg_stream_packetout(&stream, &packet)) != 0;)
					{
						const long block = ((got > 0) ? vorbis_packet_blocksize(&info, &packet) : 0);

						if (block > 0)
						{
							frames += ((previous > 0) ? static_cast<uint64>((previous + block) / 4) : 0);
							previous = block;
						}
					}
				}
			}

			ogg_stream_clear(&stream);
			ogg_sync_clear(&sync);
			return (broken ? 0 : frames);
		}

		struct PartedDecode
		{
			std::optional<Wave> wave;

			/// What FramesInPackets() counted; 0 when the stream was not walked.
			uint64 framesInPackets = 0;
		};

		PartedDecode DecodeFromMemory(const uint8* bytes, const int64 size, const size_t parts)
		{
			if ((parts < 2) || (size <= 0))
			{
				return{};
			}

			// The first part decodes through the stream opened here, from its first frame.
			MemoryViewReader firstView{ bytes, size };
			Source firstSource{ firstView, 0 };
			VorbisFile firstFile;

			if (not Open(firstFile, firstSource))
			{
				return{};
			}

			vorbis_info* const info = ov_info(&firstFile.file, -1);
			const ogg_int64_t stated = ov_pcm_total(&firstFile.file, -1);

			if ((not info) || ((info->channels != 1) && (info->channels != 2)) || (ov_streams(&firstFile.file) != 1)
				|| (stated <= 0) || ((static_cast<uint64>(stated) / parts) <= FramesPastABoundary))
			{
				return{};
			}

			// The stated length comes from the last page and is a claim. Far above any real stream's
			// ratio of decoded frames to bytes, or above what the stream's packets hold, it sizes
			// nothing: the parts need exactly that many frames, and one pass gives what there is.
			const size_t total = static_cast<size_t>(stated);

			if (total > codec::detail::PlausibleFrames(size, total))
			{
				return{};
			}

			PartedDecode result;
			result.framesInPackets = FramesInPackets(bytes, size, *info, ov_serialnumber(&firstFile.file, -1));

			if (total > result.framesInPackets)
			{
				return result;
			}

			const int channels = info->channels;
			Wave wave(total, ((info->rate > 0) ? static_cast<uint32>(info->rate) : Wave::DefaultSampleRate));
			// What each part but the last decoded past its end.
			std::vector<std::vector<WaveSample>> past(parts);
			std::atomic<bool> failed{ false };

			// A part keeps the frames [first, last) of its own. Its positions are checked against the
			// frames it counted: right after the seek and after every read, when vorbisfile has taken
			// its position from a page's granule position, which counts from the stream's first
			// frame. A stream whose positions do not begin at 0, or whose pages state positions its
			// blocks do not add up to, fails here; vorbisfile's seek lands off the frame it reports
			// in such streams.
			const auto decodePart = [&](const size_t part, OggVorbis_File& file)
				{
					const bool lastPart = ((part + 1) == parts);
					const size_t first = ((total * part) / parts);
					const size_t last = ((total * (part + 1)) / parts);
					const size_t stop = (lastPart ? total : (last + FramesPastABoundary));

					if ((first > 0) && ((ov_pcm_seek(&file, static_cast<ogg_int64_t>(first)) != 0)
						|| (ov_pcm_tell(&file) != static_cast<ogg_int64_t>(first))))
					{
						failed = true;
						return;
					}

					char buffer[4096];
					size_t at = first;
					past[part].reserve(stop - last);

					while ((at < stop) && (not failed.load(std::memory_order_relaxed)))
					{
						int blockChannels = channels;
						const long got = ReadFrames(file, buffer, channels, blockChannels);
						const size_t frames = static_cast<size_t>(std::max(got, 0L));

						if ((got <= 0) || (ov_pcm_tell(&file) != static_cast<ogg_int64_t>(at + frames)) || ((at + frames) > total))
						{
							failed = true;
							return;
						}

						const size_t own = (std::min(at + frames, last) - std::min(at, last));

						if (own > 0)
						{
							ConvertFrames(buffer, own, blockChannels, &wave[at]);
						}

						if (own < frames)
						{
							const size_t beyond = std::min((frames - own), (stop - (at + own)));
							const size_t from = past[part].size();
							past[part].resize(from + beyond);
							ConvertFrames(buffer + (own * 2 * blockChannels), beyond, blockChannels, past[part].data() + from);
						}

						at += frames;
					}

					// The last part ends with the stream, on its stated length.
					int blockChannels = channels;

					if (lastPart && ((at != total) || (ReadFrames(file, buffer, channels, blockChannels) != 0)))
					{
						failed = true;
					}
				};

			const auto decodeOwnPart = [&](const size_t part)
				{
					try
					{
						MemoryViewReader view{ bytes, size };
						Source source{ view, 0 };
						VorbisFile file;

						if (not Open(file, source))
						{
							failed = true;
							return;
						}

						decodePart(part, file.file);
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
					threads.emplace_back(decodeOwnPart, part);
				}
			}
			catch (...)
			{
				failed = true;
			}

			try
			{
				decodePart(0, firstFile.file);
			}
			catch (...)
			{
				failed = true;
			}

			for (auto& thread : threads)
			{
				thread.join();
			}

			if (failed)
			{
				return result;
			}

			// Each boundary: the next part begins with the frames the previous one decoded past it.
			// A stretch of equal frames would match a landing off by any amount, so it proves nothing.
			for (size_t part = 0; (part + 1) < parts; ++part)
			{
				const std::vector<WaveSample>& frames = past[part];
				const size_t boundary = ((total * (part + 1)) / parts);
				const bool matches = std::equal(frames.begin(), frames.end(), &wave[boundary],
					[](const WaveSample& a, const WaveSample& b) { return ((a.left == b.left) && (a.right == b.right)); });
				const bool varies = std::any_of(frames.begin(), frames.end(),
					[&](const WaveSample& s) { return ((s.left != frames[0].left) || (s.right != frames[0].right)); });

				if ((frames.size() != FramesPastABoundary) || (not matches) || (not varies))
				{
					return result;
				}
			}

			result.wave = std::move(wave);
			return result;
		}

		PartedDecode DecodeInParts(IReader& reader, const int64 start, const size_t parts)
		{
			const int64 size = (reader.size() - start);

			if ((size <= 0) || (size > MaxBytesInMemory))
			{
				return{};
			}

			std::vector<uint8> bytes(static_cast<size_t>(size));
			const int64 position = reader.getPos();
			const bool complete = (reader.read(bytes.data(), start, size) == size);
			reader.setPos(position);

			if (not complete)
			{
				return{};
			}

			return DecodeFromMemory(bytes.data(), size, parts);
		}
	}

	namespace codec::detail
	{
		std::optional<Wave> DecodeOggVorbisInParts(const uint8* bytes, const int64 size, const size_t parts)
		{
			return DecodeFromMemory(bytes, size, parts).wave;
		}
	}

	Wave OggVorbisDecoder::decode(IReader& reader, FilePathView) const
	{
		if (not reader.isOpen())
		{
			return{};
		}

		Source source{ reader, reader.getPos() };
		VorbisFile vorbis;

		if (not Open(vorbis, source))
		{
			return{};
		}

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
		// The declared total, where the input can hold it (and its packets, where they were
		// counted), sizes the wave's room; the wave grows as frames really decode, so nothing is
		// written past it and a stream that decodes to less keeps only what it decoded.
		uint64 plausible = codec::detail::PlausibleFrames((reader.size() - source.start), static_cast<uint64>(total));
		const size_t parts = std::min<size_t>({ MaxParts, std::max(1u, std::thread::hardware_concurrency()), static_cast<size_t>(plausible / MinFramesPerPart) });

		try
		{
			// A chained stream is decoded in one pass: known here, before its copy is read.
			if ((parts >= 2) && (ov_streams(&vorbis.file) == 1))
			{
				PartedDecode parted = DecodeInParts(reader, source.start, parts);

				if (parted.wave)
				{
					return std::move(*parted.wave);
				}

				// Where the packets were counted, one pass needs no more room than they hold.
				if (parted.framesInPackets > 0)
				{
					plausible = std::min(plausible, parted.framesInPackets);
				}
			}
		}
		catch (const std::bad_alloc&) {}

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
