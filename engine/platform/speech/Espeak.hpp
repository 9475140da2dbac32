// Speech synthesis into memory over espeak-ng: one process-wide synthesizer (espeak-ng keeps global
// state), set up on first use in synchronous mode and guarded by one mutex, so every caller (the
// mixer's speech source, the text-to-speech component) gets whole utterances as samples.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qrv::speech
{
	/// The voice espeak-ng speaks with when none is named.
	inline constexpr const char* DefaultVoice = "en";

	/// espeak-ng's default speed in words per minute, and the range it accepts.
	inline constexpr int DefaultWordsPerMinute = 175;

	inline constexpr int MinWordsPerMinute = 80;

	inline constexpr int MaxWordsPerMinute = 450;

	struct SynthesisParameters
	{
		/// An espeak-ng voice name; empty for the default voice.
		std::string voice;

		int wordsPerMinute = DefaultWordsPerMinute;

		/// 0 (silent) to 100 (normal).
		int volume = 100;
	};

	/// Whether espeak-ng started and found its voice data (tried once per process).
	[[nodiscard]] bool IsAvailable();

	/// The names of the installed voices that speak the language (an espeak-ng language name such
	/// as "en-us"), best match first; none when espeak-ng is not available.
	[[nodiscard]] std::vector<std::string> FindVoices(const std::string& language);

	/// The sample rate of every synthesis (0 when not available).
	[[nodiscard]] uint32_t SampleRate();

	/// The whole text (UTF-8) spoken into mono 16-bit samples at SampleRate(). False when espeak-ng
	/// is not available, rejects the parameters or produces nothing.
	[[nodiscard]] bool Synthesize(std::string_view text, const SynthesisParameters& parameters, std::vector<int16_t>& samples);
}
