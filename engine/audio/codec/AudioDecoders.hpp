// The eight built-in decoders. WAVE, Ogg Vorbis and Opus decode themselves (the last two over
// libvorbisfile and opusfile); MP3, AAC, WMA and FLAC hand the reader to the audio codec component.
// None keeps state, so one instance of each serves every decode, on any thread.
#pragma once
#include "audio/codec/IAudioDecoder.hpp"

namespace qrv
{
	/// Decodes WAVE files.
	class WAVEDecoder final : public IAudioDecoder
	{
	public:
		[[nodiscard]] StringView name() const override { return U"WAVE"; }

		/// "RIFF" (the form type is not looked at).
		[[nodiscard]] bool isHeader(const uint8 (&bytes)[HeaderSize]) const override;

		[[nodiscard]] const Array<String>& possibleExtensions() const override;

		[[nodiscard]] AudioFormat audioFormat() const override { return AudioFormat::WAVE; }

		/// 8-, 16- and 24-bit PCM and 32-bit float, mono or stereo. A data chunk is trusted only as
		/// far as the bytes really present.
		[[nodiscard]] Wave decode(IReader& reader, FilePathView pathHint) const override;
	};

	/// Decodes Ogg Vorbis files.
	class OggVorbisDecoder final : public IAudioDecoder
	{
	public:
		[[nodiscard]] StringView name() const override { return U"OggVorbis"; }

		/// "Ogg" without "Opus" anywhere in the 48 bytes.
		[[nodiscard]] bool isHeader(const uint8 (&bytes)[HeaderSize]) const override;

		[[nodiscard]] const Array<String>& possibleExtensions() const override;

		[[nodiscard]] AudioFormat audioFormat() const override { return AudioFormat::OggVorbis; }

		[[nodiscard]] Wave decode(IReader& reader, FilePathView pathHint) const override;
	};

	/// Decodes Opus files.
	class OpusDecoder final : public IAudioDecoder
	{
	public:
		[[nodiscard]] StringView name() const override { return U"Opus"; }

		/// "Ogg" with "Opus" somewhere in the 48 bytes.
		[[nodiscard]] bool isHeader(const uint8 (&bytes)[HeaderSize]) const override;

		[[nodiscard]] const Array<String>& possibleExtensions() const override;

		[[nodiscard]] AudioFormat audioFormat() const override { return AudioFormat::Opus; }

		/// Always 48000 Hz.
		[[nodiscard]] Wave decode(IReader& reader, FilePathView pathHint) const override;
	};

	/// Standard MIDI files, rendered through the SoundFont component at 44100 Hz with half a second
	/// of release after the last event. `decodeFile` reads ordinary files only.
	class MIDIDecoder final : public IAudioDecoder
	{
	public:
		/// Sample rate of the rendered wave.
		static constexpr uint32 SampleRate = 44100;

		/// Release rendered after the last event.
		static constexpr Duration Tail{ 0.5 };

		[[nodiscard]] StringView name() const override { return U"MIDI"; }

		[[nodiscard]] bool isHeader(const uint8 (&bytes)[HeaderSize]) const override;

		[[nodiscard]] const Array<String>& possibleExtensions() const override;

		[[nodiscard]] AudioFormat audioFormat() const override { return AudioFormat::MIDI; }

		[[nodiscard]] Wave decode(IReader& reader, FilePathView pathHint) const override;

		[[nodiscard]] Wave decodeFile(FilePathView path) const override;
	};

	/// The decoders that hand the reader, unchanged, to the audio codec component.
	class CodecBackedDecoder : public IAudioDecoder
	{
	public:
		[[nodiscard]] Wave decode(IReader& reader, FilePathView pathHint) const final;
	};

	/// Decodes MP3 files through the audio codec component.
	class MP3Decoder final : public CodecBackedDecoder
	{
	public:
		[[nodiscard]] StringView name() const override { return U"MP3"; }

		/// FF FB, or "ID3".
		[[nodiscard]] bool isHeader(const uint8 (&bytes)[HeaderSize]) const override;

		[[nodiscard]] const Array<String>& possibleExtensions() const override;

		[[nodiscard]] AudioFormat audioFormat() const override { return AudioFormat::MP3; }
	};

	/// Decodes AAC (MP4 audio) files through the audio codec component.
	class AACDecoder final : public CodecBackedDecoder
	{
	public:
		[[nodiscard]] StringView name() const override { return U"AAC"; }

		/// "ftypM4A ", "ftypmp42" or "ftypisom" at byte 4.
		[[nodiscard]] bool isHeader(const uint8 (&bytes)[HeaderSize]) const override;

		[[nodiscard]] const Array<String>& possibleExtensions() const override;

		[[nodiscard]] AudioFormat audioFormat() const override { return AudioFormat::AAC; }
	};

	/// Decodes WMA files through the audio codec component.
	class WMADecoder final : public CodecBackedDecoder
	{
	public:
		[[nodiscard]] StringView name() const override { return U"WMA"; }

		/// The ASF header object identifier.
		[[nodiscard]] bool isHeader(const uint8 (&bytes)[HeaderSize]) const override;

		[[nodiscard]] const Array<String>& possibleExtensions() const override;

		[[nodiscard]] AudioFormat audioFormat() const override { return AudioFormat::WMA; }
	};

	/// Decodes FLAC files through the audio codec component.
	class FLACDecoder final : public CodecBackedDecoder
	{
	public:
		[[nodiscard]] StringView name() const override { return U"FLAC"; }

		/// "fLaC".
		[[nodiscard]] bool isHeader(const uint8 (&bytes)[HeaderSize]) const override;

		[[nodiscard]] const Array<String>& possibleExtensions() const override;

		[[nodiscard]] AudioFormat audioFormat() const override { return AudioFormat::FLAC; }
	};
}
