// The output device on a machine without sound: where SDL, left to choose its driver, could reach
// no sound output, the dummy driver starts at once (no ALSA driver started and stopped again), with
// the Warning line; what counts as a sound output SDL could reach.
#include <memory>
#include <optional>
#include <string>
#include <gtest/gtest.h>
#include "audio/mixer/MixerSources.hpp"
#include "base/Unicode.hpp"
#include "platform/audio/SDLAudioDevice.hpp"
#include "support/LogCapture.hpp"
#include "support/ScopedVariable.hpp"
#include "support/TemporaryDirectory.hpp"

namespace qrv::test
{
	// Each case is a machine: the files it has under a root of its own and its environment.
	TEST(SoundDevice, ASoundOutputIsWhatSDLCouldReachOfItself)
	{
		const struct
		{
			const char* name;
			std::vector<std::string> files;
			std::vector<std::pair<const char*, std::string>> variables;
			bool found;
		} cases[] = {
			{ "nothing at all", {}, {}, false },
			{ "ALSA's control and capture devices, a runtime folder without servers", { "dev/snd/controlC0", "dev/snd/pcmC0D0c", "run/user/1000/bus" }, {}, false },
			{ "an ALSA playback device", { "dev/snd/controlC0", "dev/snd/pcmC0D3p" }, {}, true },
			{ "an OSS device", { "dev/dsp" }, {}, true },
			{ "an ALSA configuration of the system", { "etc/asound.conf" }, {}, true },
			{ "an ALSA configuration of the user", { "home/someone/.asoundrc" }, {}, true },
			{ "ALSA told which device", {}, { { "AUDIODEV", "hw:1,0" } }, true },
			{ "PulseAudio in the user's runtime folder", { "run/user/1000/pulse/native" }, {}, true },
			{ "PipeWire in the user's runtime folder", { "run/user/1000/pipewire-0" }, {}, true },
			{ "a system-wide PulseAudio", { "run/pulse/native" }, {}, true },
			{ "a PulseAudio server named", {}, { { "PULSE_SERVER", "tcp:speakers.local" } }, true },
			{ "a PipeWire server named", {}, { { "PIPEWIRE_REMOTE", "pipewire-1" } }, true },
		};

		for (const auto& c : cases)
		{
			SCOPED_TRACE(c.name);
			TemporaryDirectory root;

			for (const std::string& file : c.files)
			{
				WriteBytes(root / Unicode::FromUTF8(file), "");
			}

			ScopedVariable runtime{ "XDG_RUNTIME_DIR", "/run/user/1000" };
			ScopedVariable home{ "HOME", "/home/someone" };
			std::vector<std::unique_ptr<ScopedVariable>> variables;

			for (const char* name : { "PULSE_SERVER", "PIPEWIRE_REMOTE", "AUDIODEV" })
			{
				variables.push_back(std::make_unique<ScopedVariable>(name, std::nullopt));
			}

			for (const auto& [name, value] : c.variables)
			{
				variables.push_back(std::make_unique<ScopedVariable>(name, value));
			}

			EXPECT_EQ(platform::audio::SoundOutputMayExist(root.native()), c.found);
		}
	}

	// SDL left to choose its driver would start ALSA, fail to open its default device (ALSA
	// complains on standard error) and stop ALSA again, waiting for its hot-plug thread. Only a
	// machine without sound shows it.
	TEST(SoundDevice, WithoutASoundOutputTheDummyDriverStartsAtOnce)
	{
		if (platform::audio::SoundOutputMayExist())
		{
			GTEST_SKIP() << "this machine may have a sound output";
		}

		ScopedVariable driver{ "SDL_AUDIODRIVER", std::nullopt };
		std::vector<LogLine> lines;
		std::string errors;
		{
			LogCapture log;
			// Libraries write to the process's standard error.
			testing::internal::CaptureStderr();
			mixer::Engine engine;
			EXPECT_EQ(engine.init(), mixer::OK);
			EXPECT_STREQ(engine.getBackendString(), "SDL2 (dummy)");
			errors = testing::internal::GetCapturedStderr();
			lines = log.lines();
		}

		ASSERT_EQ(lines.size(), 1u);
		EXPECT_EQ(lines[0].level, LogLevel::Warning);
		EXPECT_EQ(lines[0].text, U"⚠️ Audio device could not be opened (no sound device or sound server found); using the dummy audio driver");
		EXPECT_EQ(errors.find("ALSA"), std::string::npos) << errors;
	}
}
