// The free functions through which waves and the audio component reach the codec registries.
// Without an engine object (tools, tests) they use a process-wide set of registries of their own.
#pragma once
#include "audio/Wave.hpp"

namespace qrv
{
	class IMorvaneAudioDecoder;
	class IMorvaneAudioEncoder;
	class IMorvaneAudioCodec;
	class IMorvaneSoundFont;

	/// The whole file or embedded resource ("/..."), decoded; the empty wave when it fails.
	[[nodiscard]] Wave DecodeAudioFile(FilePathView path, AudioFormat format = AudioFormat::Unspecified);

	/// The format the header of the file shows; Unknown when it does not open.
	[[nodiscard]] AudioFormat GetAudioFormat(FilePathView path);

	/// WAVE "WAVE", MP3 "MP3", AAC "AAC", OggVorbis "OggVorbis", Opus "Opus"; "" for the others.
	[[nodiscard]] StringView ToEncoderName(AudioFormat format) noexcept;

	/// False for an empty wave; the encoder comes from the format, or from the lower-cased extension.
	bool SaveWave(const Wave& wave, AudioFormat format, FilePathView path);

	namespace detail
	{
		[[nodiscard]] IMorvaneAudioDecoder& GetAudioDecoder();

		[[nodiscard]] IMorvaneAudioEncoder& GetAudioEncoder();

		[[nodiscard]] IMorvaneAudioCodec& GetAudioCodec();

		[[nodiscard]] IMorvaneSoundFont& GetSoundFont();
	}
}
