// PulseAudio's client configuration as its client library reads it: "key = value" lines of
// client.conf and of the files of its client.conf.d, read in turn, a later value replacing an
// earlier one; ';' and '#' start comments, a line without '=' ends the reading of its file.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qrv::platform::audio
{
	struct PulseClientConfig
	{
		/// Longer texts are not read: they count as uncertain.
		static constexpr size_t MaxLength = (1 << 20);

		/// The values by key, the last one read.
		std::map<std::string, std::string, std::less<>> values;

		/// A text named another file to read (".include"): what the library makes of it is not
		/// known here.
		bool uncertain = false;

		/// Adds one file's text.
		void read(std::string_view text);

		/// The value of a yes-or-no key; none when it is not set or is no such value.
		[[nodiscard]] std::optional<bool> flag(std::string_view key) const;

		/// The value of a key; empty when it is not set.
		[[nodiscard]] std::string value(std::string_view key) const;
	};
}
