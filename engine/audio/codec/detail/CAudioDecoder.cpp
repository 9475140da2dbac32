/*
 * Keeps an ordered list of audio decoders and picks one for a source. decode tries the caller's
 * format first, then the header bytes, then the extension of the path hint, and the first decoder
 * that matches gets the reader. Its result is final: an empty wave from it does not start another
 * search. init has to fill the list before the built-in formats can be found, and add and remove
 * change it afterwards.
 */
#include "audio/codec/detail/CAudioDecoder.hpp"
#include <algorithm>
#include <cstring>
#include "audio/codec/AudioDecoders.hpp"

namespace qrv
{
	namespace
	{
		constexpr int64 MinimumHeaderBytes = 16;
	}

	std::unique_ptr<IMorvaneAudioDecoder> IMorvaneAudioDecoder::Create()
	{
		return std::make_unique<CAudioDecoder>();
	}

	CAudioDecoder::~CAudioDecoder()
	{
		// Destroys the decoders from first to last while the list itself still exists.
		for (auto& decoder : m_decoders)
		{
			decoder.reset();
		}
	}

	// Meant to run once, as it appends without the name check that add makes.
	void CAudioDecoder::init()
	{
		// The order is the order of every search: Ogg is tried for Vorbis before Opus, MIDI
		// before the MP3 test, and any RIFF file goes to the WAVE decoder.
		m_decoders.push_back(std::make_unique<WAVEDecoder>());
		m_decoders.push_back(std::make_unique<OggVorbisDecoder>());
		m_decoders.push_back(std::make_unique<OpusDecoder>());
		m_decoders.push_back(std::make_unique<MIDIDecoder>());
		m_decoders.push_back(std::make_unique<MP3Decoder>());
		m_decoders.push_back(std::make_unique<AACDecoder>());
		m_decoders.push_back(std::make_unique<WMADecoder>());
		m_decoders.push_back(std::make_unique<FLACDecoder>());
	}

	// The result is owned by the list and dangles once that decoder is removed. Peeking leaves the
	// bytes in place for the decoder that will read them.
	const IAudioDecoder* CAudioDecoder::findByHeader(IReader& reader) const
	{
		if ((not reader.isOpen()) || (not reader.supportsLookahead()))
		{
			return nullptr;
		}

		// Zeroed, since a source of 16 bytes or more is accepted even if it does not fill the
		// array.
		uint8 header[IAudioDecoder::HeaderSize] = {};

		if (reader.lookahead(header, sizeof(header)) < MinimumHeaderBytes)
		{
			return nullptr;
		}

		for (const auto& decoder : m_decoders)
		{
			if (decoder->isHeader(header))
			{
				return decoder.get();
			}
		}

		return nullptr;
	}

	AudioFormat CAudioDecoder::getAudioFormat(IReader& reader) const
	{
		if (const IAudioDecoder* decoder = findByHeader(reader))
		{
			return decoder->audioFormat();
		}

		return AudioFormat::Unknown;
	}

	// Skips the header test, so the named decoder gets the reader whatever it holds.
	Wave CAudioDecoder::decodeWith(IReader& reader, const StringView decoderName) const
	{
		for (const auto& decoder : m_decoders)
		{
			if (decoder->name() == decoderName)
			{
				return decoder->decode(reader, U"");
			}
		}

		return{};
	}

	Wave CAudioDecoder::decode(IReader& reader, const FilePathView pathHint, const AudioFormat format) const
	{
		// A format that no decoder in the list reports falls through to the header search.
		if (format != AudioFormat::Unknown)
		{
			for (const auto& decoder : m_decoders)
			{
				if (decoder->audioFormat() == format)
				{
					return decoder->decode(reader, pathHint);
				}
			}
		}

		if ((not reader.isOpen()) || (not reader.supportsLookahead()))
		{
			return{};
		}

		{
			// findByHeader returns null both for a source that is too short and for an unknown
			// header. Only the second may go on to the extension, so the length is tested here
			// first.
			uint8 header[IAudioDecoder::HeaderSize] = {};

			if (reader.lookahead(header, sizeof(header)) < MinimumHeaderBytes)
			{
				return{};
			}
		}

		if (const IAudioDecoder* decoder = findByHeader(reader))
		{
			return decoder->decode(reader, pathHint);
		}

		if (pathHint.empty())
		{
			return{};
		}

		const String extension = FileSystem::Extension(pathHint);

		for (const auto& decoder : m_decoders)
		{
			const auto& extensions = decoder->possibleExtensions();

			if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end())
			{
				return decoder->decode(reader, pathHint);
			}
		}

		return{};
	}

	// Refuses null and a name already in the list; the caller's pointer is moved from only on
	// success. A new decoder goes last, so an earlier one wins when both accept a header.
	bool CAudioDecoder::add(std::unique_ptr<IAudioDecoder>&& decoder)
	{
		if (not decoder)
		{
			return false;
		}

		const StringView name = decoder->name();

		if (std::any_of(m_decoders.begin(), m_decoders.end(), [&](const auto& d) { return (d->name() == name); }))
		{
			return false;
		}

		m_decoders.push_back(std::move(decoder));
		return true;
	}

	void CAudioDecoder::remove(const StringView name)
	{
		m_decoders.remove_if([&](const auto& d) { return (d->name() == name); });
	}
}
