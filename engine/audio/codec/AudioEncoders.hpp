// The built-in encoders and the writer functions behind them. Saving writes a temporary file
// beside the target and renames it over the target only when every byte was written, and only
// after the wave (and, for Ogg Vorbis, the encoder set-up) has been accepted.
#pragma once
#include "audio/codec/IAudioEncoder.hpp"

namespace qrv
{
	/// The sample format WriteWAVE writes.
	enum class WaveSampleFormat : uint8
	{
		U8, ///< Unsigned 8-bit.
		S16, ///< Signed 16-bit.
		F32, ///< 32-bit float.
	};

	/// A 44-byte RIFF WAVE header, then the samples. False, for an empty wave, a closed writer or
	/// any write that the writer did not take in full.
	bool WriteWAVE(const Wave& wave, IWriter& writer, WaveSampleFormat format);

	/// Whether libvorbis accepts a stereo stream at this rate and quality (0 to 100).
	[[nodiscard]] bool CanEncodeOggVorbis(uint32 sampleRate, int32 quality);

	/// One Ogg Vorbis stream; every sample is submitted, the final partial block included. Tags
	/// ENCODER=Morvane and, when loopEnd > loopStart, LOOPSTART and LOOPLENGTH. False as WriteWAVE.
	bool WriteOggVorbis(const Wave& wave, IWriter& writer, int32 quality, uint64 loopStart = 0, uint64 loopEnd = 0);

	/// Encodes 16-bit PCM WAVE files.
	class WAVEEncoder final : public IAudioEncoder
	{
	public:
		[[nodiscard]] StringView name() const override { return U"WAVE"; }

		[[nodiscard]] const Array<String>& possibleExtensions() const override;

		bool save(const Wave& wave, FilePathView path) const override;

		[[nodiscard]] ByteArray encode(const Wave& wave) const override;

		bool encodeTo(const Wave& wave, IWriter& writer) const override;
	};

	/// Encodes Ogg Vorbis files at quality 60, with no loop range.
	class OggVorbisEncoder final : public IAudioEncoder
	{
	public:
		/// The encoding quality (0 to 100).
		static constexpr int32 Quality = 60;

		[[nodiscard]] StringView name() const override { return U"OggVorbis"; }

		[[nodiscard]] const Array<String>& possibleExtensions() const override;

		bool save(const Wave& wave, FilePathView path) const override;

		[[nodiscard]] ByteArray encode(const Wave& wave) const override;

		bool encodeTo(const Wave& wave, IWriter& writer) const override;
	};
}
