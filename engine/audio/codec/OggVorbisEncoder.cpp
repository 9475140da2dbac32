/*
 * Encodes a wave as stereo Ogg Vorbis into an IWriter, feeding libvorbis a chunk of samples at a
 * time. The encoder's methods end in WriteOggVorbis, which sets up an OggVorbisStream and then
 * runs its encode. Samples become blocks, blocks become packets and packets become pages, and a
 * finished page goes to the writer at once. setUp has to succeed before encode is called, and one
 * stream object serves one encoding.
 */
#include <cstdlib>
#include <string>
#include <vorbis/vorbisenc.h>
#include "audio/codec/AudioEncoders.hpp"
#include "image/codec/detail/CodecUtility.hpp"

namespace qrv
{
	namespace
	{
		constexpr int FramesPerChunk = 512;

		// Zero maps to -0.1, the lowest quality libvorbis accepts; other values scale linearly, so
		// 50 gives 0.5 and 100 gives 1.0.
		[[nodiscard]] float BaseQuality(const int32 quality) noexcept
		{
			return (quality == 0) ? -0.1f : (quality * 0.01f);
		}

		// A short write counts as failure, and the body is not attempted once the header has
		// failed.
		[[nodiscard]] bool WritePage(IWriter& writer, const ogg_page& page)
		{
			return (writer.write(page.header, page.header_len) == page.header_len)
				&& (writer.write(page.body, page.body_len) == page.body_len);
		}

		// The libvorbis and libogg state of one encoding, cleared in reverse order of set-up.
		class OggVorbisStream
		{
		public:
			OggVorbisStream() { vorbis_info_init(&m_info); }

			// The flags record how far encode got, so that clearing skips what was not set up.
			// m_info goes last because m_dsp points to it.
			~OggVorbisStream()
			{
				if (m_streamReady)
				{
					ogg_stream_clear(&m_stream);
				}

				if (m_analysisReady)
				{
					vorbis_block_clear(&m_block);
					vorbis_dsp_clear(&m_dsp);
				}

				if (m_commentReady)
				{
					vorbis_comment_clear(&m_comment);
				}

				vorbis_info_clear(&m_info);
			}

			// The library structs hold raw pointers to memory they own, so a copy would free it
			// twice.
			OggVorbisStream(const OggVorbisStream&) = delete;
			OggVorbisStream& operator=(const OggVorbisStream&) = delete;

			[[nodiscard]] bool setUp(const uint32 sampleRate, const int32 quality)
			{
				return (vorbis_encode_init_vbr(&m_info, 2, static_cast<long>(sampleRate), BaseQuality(quality)) == 0);
			}

			bool encode(const Wave& wave, IWriter& writer, const uint64 loopStart, const uint64 loopEnd)
			{
				vorbis_comment_init(&m_comment);
				m_commentReady = true;
				vorbis_comment_add_tag(&m_comment, "ENCODER", "Morvane");

				// An empty or reversed range writes no tags. A loop from 1000 to 5000 gives
				// LOOPSTART=1000 and LOOPLENGTH=4000. The tags must be in place before the comment
				// header is built below.
				if (loopEnd > loopStart)
				{
					vorbis_comment_add_tag(&m_comment, "LOOPSTART", std::to_string(loopStart).c_str());
					vorbis_comment_add_tag(&m_comment, "LOOPLENGTH", std::to_string(loopEnd - loopStart).c_str());
				}

				if ((vorbis_analysis_init(&m_dsp, &m_info) != 0) || (vorbis_block_init(&m_dsp, &m_block) != 0))
				{
					return false;
				}

				m_analysisReady = true;
				ogg_stream_init(&m_stream, std::rand());
				m_streamReady = true;

				ogg_packet header, comment, codebooks;
				vorbis_analysis_headerout(&m_dsp, &m_comment, &header, &comment, &codebooks);
				ogg_stream_packetin(&m_stream, &header);
				ogg_stream_packetin(&m_stream, &comment);
				ogg_stream_packetin(&m_stream, &codebooks);

				ogg_page page;

				// The audio starts on a page of its own.
				while (ogg_stream_flush(&m_stream, &page) != 0)
				{
					if (not WritePage(writer, page))
					{
						return false;
					}
				}

				size_t submitted = 0;
				bool ended = false;

				// With 1200 frames the counts are 512, 512, 176 and then 0. The 0 tells libvorbis
				// that the input is over, which lets it mark the last packet as the end of the
				// stream.
				while (not ended)
				{
					const size_t count = std::min<size_t>(FramesPerChunk, wave.size() - submitted);

					if (count > 0)
					{
						float** buffer = vorbis_analysis_buffer(&m_dsp, FramesPerChunk);

						for (size_t i = 0; i < count; ++i)
						{
							buffer[0][i] = wave[submitted + i].left;
							buffer[1][i] = wave[submitted + i].right;
						}

						vorbis_analysis_wrote(&m_dsp, static_cast<int>(count));
						submitted += count;
					}
					else
					{
						vorbis_analysis_wrote(&m_dsp, 0);
					}

					if (not drain(writer, ended))
					{
						return false;
					}

					if ((count == 0) && (not ended))
					{
						// Everything was flushed without an end-of-stream page: nothing more will come.
						break;
					}
				}

				return true;
			}

		private:
			vorbis_info m_info{};
			vorbis_comment m_comment{};
			vorbis_dsp_state m_dsp{};
			vorbis_block m_block{};
			ogg_stream_state m_stream{};
			bool m_commentReady = false;
			bool m_analysisReady = false;
			bool m_streamReady = false;

			// Takes out the blocks libvorbis can form so far. A page comes out only when libogg
			// has gathered enough or the stream ends, so leftover packets wait in m_stream for a
			// later call. False means a failed write; ended reports the final page.
			[[nodiscard]] bool drain(IWriter& writer, bool& ended)
			{
				while (vorbis_analysis_blockout(&m_dsp, &m_block) == 1)
				{
					// No packet is requested here, since the bitrate calls below hand them out.
					vorbis_analysis(&m_block, nullptr);
					vorbis_bitrate_addblock(&m_block);

					ogg_packet packet;

					while (vorbis_bitrate_flushpacket(&m_dsp, &packet) == 1)
					{
						ogg_stream_packetin(&m_stream, &packet);

						ogg_page page;

						while ((not ended) && (ogg_stream_pageout(&m_stream, &page) != 0))
						{
							if (not WritePage(writer, page))
							{
								return false;
							}

							ended = (ogg_page_eos(&page) != 0);
						}
					}
				}

				return true;
			}
		};
	}

	bool CanEncodeOggVorbis(const uint32 sampleRate, const int32 quality)
	{
		OggVorbisStream stream;
		return stream.setUp(sampleRate, quality);
	}

	bool WriteOggVorbis(const Wave& wave, IWriter& writer, const int32 quality, const uint64 loopStart, const uint64 loopEnd)
	{
		if (wave.isEmpty() || (not writer.isOpen()))
		{
			return false;
		}

		// Set-up comes before any output, so an unsupported rate or quality leaves the writer
		// untouched.
		OggVorbisStream stream;

		if (not stream.setUp(wave.sampleRate(), quality))
		{
			return false;
		}

		return stream.encode(wave, writer, loopStart, loopEnd);
	}

	const Array<String>& OggVorbisEncoder::possibleExtensions() const
	{
		static const Array<String> extensions{ U"ogg" };
		return extensions;
	}

	bool OggVorbisEncoder::save(const Wave& wave, const FilePathView path) const
	{
		// Refused before the target is touched: an existing file stays as it was.
		if (wave.isEmpty() || (not CanEncodeOggVorbis(wave.sampleRate(), Quality)))
		{
			return false;
		}

		return codec::EncodeToFile(path, [&wave](IWriter& writer) { return WriteOggVorbis(wave, writer, Quality); });
	}

	ByteArray OggVorbisEncoder::encode(const Wave& wave) const
	{
		return codec::EncodeToMemory([&wave](IWriter& writer) { return WriteOggVorbis(wave, writer, Quality); });
	}

	bool OggVorbisEncoder::encodeTo(const Wave& wave, IWriter& writer) const
	{
		return WriteOggVorbis(wave, writer, Quality);
	}
}
