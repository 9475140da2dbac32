// What one file of ALSA's configuration does to the default playback device, read with ALSA's
// own syntax: whether it defines the default PCM, includes other files, or runs load hooks at its
// top (and which ones). Nothing is evaluated: no function runs, no file the text names is opened.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qrv::platform::audio
{
	struct ALSAConfigText
	{
		/// Longer texts are not read: they count as malformed.
		static constexpr size_t MaxLength = (1 << 20);

		/// The text defines the default PCM ("pcm.!default", "pcm { default ... }", ...).
		bool definesDefaultDevice = false;

		/// The text includes other files ("<...>").
		bool includesFiles = false;

		/// ALSA would refuse the text, or it is too long, too deep or has too many hooks to read here.
		bool malformed = false;

		/// The function names of the hooks the text runs at its top ("@hooks"), in order; an empty
		/// name for a hook that names none.
		std::vector<std::string> hooks;

		/// The hook functions the text defines: the name and the C function of each
		/// "hook_func.<name>.func".
		std::vector<std::pair<std::string, std::string>> hookFunctions;

		[[nodiscard]] static ALSAConfigText Read(std::string_view text);
	};
}
