// The sound libraries' configuration files as the start-up check reads them: any bytes, as an ALSA
// configuration file and as a PulseAudio client.conf, give a reading whose names come from the
// text, or a malformed one.
#include <cstdlib>
#include <string_view>
#include "FuzzSupport.hpp"
#include "platform/audio/ALSAConfigText.hpp"
#include "platform/audio/PulseClientConfig.hpp"

namespace qrv::fuzz
{
	void FuzzSeeds(Seeds& seeds)
	{
		seeds.add("pulse-hook.conf", std::string{ "hook_func.pulse_load_if_running {\n\tlib \"libasound_module_conf_pulse.so\"\n"
			"\tfunc \"conf_pulse_hook_load_if_running\"\n}\n@hooks [\n\t{\n\t\tfunc pulse_load_if_running\n"
			"\t\tfiles [\n\t\t\t\"/usr/share/alsa/pulse-alsa.conf\"\n\t\t]\n\t\terrors false\n\t}\n]\n" });
		// The doubled backslashes put the escapes themselves, \n and \101, into the configuration
		// text, so the reader meets them unprocessed.
		seeds.add("asoundrc", std::string{ "pcm.!default {\n\ttype file\n\tslave.pcm \"null\"\n\tfile '/tmp/a\\n\\101'\n"
			"\tformat raw\n}\n# a comment\npcm { ?other { type plug; slave.pcm = \"hw:0\", } }\n</etc/more.conf>\n" });
		seeds.add("args.conf", std::string{ "pcm.upmix {\n\t@args [ SLAVE CHANNELS ]\n\t@args.SLAVE {\n\t\ttype string\n"
			"\t\tdefault \"plug:hw\"\n\t}\n\ttype upmix\n\tslave.pcm $SLAVE\n}\n" });
		seeds.add("client.conf", std::string{ "; autospawn = yes\nautospawn = no # off\n[section]\ndefault-server = unix:/run/pulse/native\n"
			".include /etc/more.conf\nno equals here\n" });
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		// Only a view: both readers work on the fuzzer's own buffer, which has no terminating zero
		// to stop at.
		const std::string_view text{ reinterpret_cast<const char*>(data), size };
		const platform::audio::ALSAConfigText alsa = platform::audio::ALSAConfigText::Read(text);

		for (const std::string& hook : alsa.hooks)
		{
			// Reading may shorten a name, by dropping quotes or undoing escapes, but a name longer
			// than the whole text cannot have come from it.
			if (hook.size() > size)
			{
				std::abort();
			}
		}

		for (const auto& [name, function] : alsa.hookFunctions)
		{
			// Name and function are separate pieces of the text, so their lengths must fit into it
			// together, not just one by one.
			if ((name.size() + function.size()) > size)
			{
				std::abort();
			}
		}

		platform::audio::PulseClientConfig pulse;
		pulse.read(text);

		for (const auto& [key, value] : pulse.values)
		{
			// The same bound as for hook functions: key and value share one text.
			if ((key.size() + value.size()) > size)
			{
				std::abort();
			}
		}

		// Asked whether or not the text set the key, so the lookup also meets missing and odd
		// values. The answer is not checked.
		static_cast<void>(pulse.flag("autospawn"));
	}
}
