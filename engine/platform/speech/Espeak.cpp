/*
 * Runs the process-wide espeak-ng engine and collects its speech as samples. Each public function
 * takes g_mutex and then calls Rate(), which starts the engine on first use. Synthesize points
 * g_target at the caller's vector, and SynthCallback appends each block the engine delivers to it.
 */
#include "platform/speech/Espeak.hpp"
#include <algorithm>
#include <mutex>
#include <espeak-ng/speak_lib.h>

namespace qrv::speech
{
	namespace
	{
		std::mutex g_mutex;

		// Set only while Synthesize runs, under g_mutex.
		std::vector<int16_t>* g_target = nullptr;

		int SynthCallback(short* samples, const int count, espeak_EVENT*)
		{
			if (samples && g_target && (count > 0))
			{
				g_target->insert(g_target->end(), samples, samples + count);
			}

			// Zero tells espeak-ng to go on; 1 would stop the utterance.
			return 0;
		}

		// espeak-ng once per process; 0 when it has no voice data. Called under g_mutex.
		[[nodiscard]] int Rate()
		{
			// The result is kept even on failure, so a failed start is not tried again. DONT_EXIT
			// stops the library from ending the process when its data is missing.
			static const int rate = []
				{
					const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);

					if (r > 0)
					{
						espeak_SetSynthCallback(SynthCallback);
					}

					return (r > 0) ? r : 0;
				}();
			return rate;
		}
	}

	bool IsAvailable()
	{
		std::lock_guard lock{ g_mutex };
		return (Rate() != 0);
	}

	uint32_t SampleRate()
	{
		std::lock_guard lock{ g_mutex };
		return static_cast<uint32_t>(Rate());
	}

	std::vector<std::string> FindVoices(const std::string& language)
	{
		std::lock_guard lock{ g_mutex };
		std::vector<std::string> names;

		if ((Rate() == 0) || language.empty())
		{
			return names;
		}

		espeak_VOICE spec{};
		spec.languages = language.c_str();

		if (const espeak_VOICE** voices = espeak_ListVoices(&spec))
		{
			// The list ends with a null pointer and belongs to the library, so the names are
			// copied.
			for (; *voices; ++voices)
			{
				if ((*voices)->name)
				{
					names.emplace_back((*voices)->name);
				}
			}
		}

		return names;
	}

	bool Synthesize(const std::string_view text, const SynthesisParameters& parameters, std::vector<int16_t>& samples)
	{
		samples.clear();
		std::lock_guard lock{ g_mutex };

		if (Rate() == 0)
		{
			return false;
		}

		const std::string voice = (parameters.voice.empty() ? std::string{ DefaultVoice } : parameters.voice);

		// These settings outlast the call, so each utterance sets all three. A rate of 1000
		// becomes 450.
		if ((espeak_SetVoiceByName(voice.c_str()) != EE_OK)
			|| (espeak_SetParameter(espeakRATE, std::clamp(parameters.wordsPerMinute, MinWordsPerMinute, MaxWordsPerMinute), 0) != EE_OK)
			|| (espeak_SetParameter(espeakVOLUME, std::clamp(parameters.volume, 0, 100), 0) != EE_OK))
		{
			return false;
		}

		// A string_view need not end in a null, which the engine expects; the size passed counts
		// it.
		const std::string terminated{ text };
		g_target = &samples;
		const espeak_ERROR error = espeak_Synth(terminated.c_str(), (terminated.size() + 1), 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
		espeak_Synchronize();
		g_target = nullptr;
		return (error == EE_OK) && (not samples.empty());
	}
}
