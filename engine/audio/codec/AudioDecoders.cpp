// Header tests and extension lists of the built-in decoders, and the decoders that only forward.
#include "audio/codec/AudioDecoders.hpp"
#include <cstring>
#include "audio/AudioFile.hpp"
#include "audio/codec/detail/IMorvaneAudioCodec.hpp"
#include "audio/detail/IMorvaneSoundFont.hpp"

namespace qrv
{
	namespace
	{
		// Compares strlen(text) bytes, without the terminator and without a bounds check: the
		// caller must have that many left. A text holding a zero byte would be compared only up to
		// it.
		[[nodiscard]] bool StartsWith(const uint8* bytes, const char* text) noexcept
		{
			return (std::memcmp(bytes, text, std::strlen(text)) == 0);
		}

		[[nodiscard]] bool HasOpusMark(const uint8 (&bytes)[IAudioDecoder::HeaderSize]) noexcept
		{
			// The last offset tried is 44, so the four compared bytes end exactly at byte 48. The
			// mark has no fixed place because an Ogg page header varies in length with its segment
			// table.
			for (size_t offset = 0; offset + 4 <= IAudioDecoder::HeaderSize; ++offset)
			{
				if (StartsWith(bytes + offset, "Opus"))
				{
					return true;
				}
			}

			return false;
		}

	}

	bool WAVEDecoder::isHeader(const uint8 (&bytes)[HeaderSize]) const
	{
		return StartsWith(bytes, "RIFF");
	}

	const Array<String>& WAVEDecoder::possibleExtensions() const
	{
		// Built once, on the first call, and kept until the program ends, so the returned
		// reference stays valid.
		static const Array<String> extensions{ U"wav" };
		return extensions;
	}

	bool OggVorbisDecoder::isHeader(const uint8 (&bytes)[HeaderSize]) const
	{
		// Both formats share the Ogg container; this test and OpusDecoder's split on the same
		// mark, so no header passes both.
		return StartsWith(bytes, "Ogg") && (not HasOpusMark(bytes));
	}

	const Array<String>& OggVorbisDecoder::possibleExtensions() const
	{
		static const Array<String> extensions{ U"ogg" };
		return extensions;
	}

	bool OpusDecoder::isHeader(const uint8 (&bytes)[HeaderSize]) const
	{
		return StartsWith(bytes, "Ogg") && HasOpusMark(bytes);
	}

	const Array<String>& OpusDecoder::possibleExtensions() const
	{
		static const Array<String> extensions{ U"opus" };
		return extensions;
	}

	bool MIDIDecoder::isHeader(const uint8 (&bytes)[HeaderSize]) const
	{
		// The chunk length, 6 in big-endian, is part of the mark. Its zeros rule out StartsWith,
		// whose strlen would stop after "MThd". Bytes 8 and 9 are the big-endian format number: 00
		// 01 passes, 00 03 does not.
		static constexpr uint8 mark[8] = { 'M', 'T', 'h', 'd', 0, 0, 0, 6 };
		return (std::memcmp(bytes, mark, sizeof(mark)) == 0) && (bytes[8] == 0) && (bytes[9] <= 2);
	}

	const Array<String>& MIDIDecoder::possibleExtensions() const
	{
		static const Array<String> extensions{ U"mid" };
		return extensions;
	}

	Wave MIDIDecoder::decode(IReader& reader, FilePathView) const
	{
		MIDINoteLists notes;
		return detail::GetSoundFont().renderMIDI(reader, notes, SampleRate, Tail);
	}

	// Replaces the base version, which would open a reader and call decode: here the path itself
	// goes to the SoundFont component.
	Wave MIDIDecoder::decodeFile(const FilePathView path) const
	{
		MIDINoteLists notes;
		return detail::GetSoundFont().renderMIDIFile(path, notes, SampleRate, Tail);
	}

	Wave CodecBackedDecoder::decode(IReader& reader, FilePathView) const
	{
		if (not reader.isOpen())
		{
			return{};
		}

		// audioFormat() is virtual, so this one final method serves each derived decoder with its
		// own format.
		return detail::GetAudioCodec().decode(reader, audioFormat());
	}

	bool MP3Decoder::isHeader(const uint8 (&bytes)[HeaderSize]) const
	{
		return ((bytes[0] == 0xFF) && (bytes[1] == 0xFB)) || StartsWith(bytes, "ID3");
	}

	const Array<String>& MP3Decoder::possibleExtensions() const
	{
		static const Array<String> extensions{ U"mp3" };
		return extensions;
	}

	bool AACDecoder::isHeader(const uint8 (&bytes)[HeaderSize]) const
	{
		// An MP4 box starts with a four-byte size, which may vary and is skipped. The space in
		// "M4A " belongs to the four-character brand.
		return StartsWith(bytes + 4, "ftypM4A ") || StartsWith(bytes + 4, "ftypmp42") || StartsWith(bytes + 4, "ftypisom");
	}

	const Array<String>& AACDecoder::possibleExtensions() const
	{
		static const Array<String> extensions{ U"m4a" };
		return extensions;
	}

	bool WMADecoder::isHeader(const uint8 (&bytes)[HeaderSize]) const
	{
		static constexpr uint8 asfHeader[16] = { 0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
			0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C };
		return (std::memcmp(bytes, asfHeader, sizeof(asfHeader)) == 0);
	}

	const Array<String>& WMADecoder::possibleExtensions() const
	{
		static const Array<String> extensions{ U"wma" };
		return extensions;
	}

	bool FLACDecoder::isHeader(const uint8 (&bytes)[HeaderSize]) const
	{
		return StartsWith(bytes, "fLaC");
	}

	const Array<String>& FLACDecoder::possibleExtensions() const
	{
		static const Array<String> extensions{ U"flac" };
		return extensions;
	}
}
