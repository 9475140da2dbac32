/*
 * Merges the settings of one or more texts into a single map and answers queries from it. read()
 * has to be called once per file in order of rising precedence, before flag() and value() look at
 * the merged result. Once read() sets uncertain, later texts leave it set.
 */
#include "platform/audio/PulseClientConfig.hpp"
#include <algorithm>
#include <cctype>

namespace qrv::platform::audio
{
	namespace
	{
		constexpr std::string_view Whitespace = " \t\n\r";

		std::string_view Trimmed(std::string_view text)
		{
			const size_t first = text.find_first_not_of(Whitespace);

			if (first == std::string_view::npos)
			{
				return {};
			}

			return text.substr(first, (text.find_last_not_of(Whitespace) - first + 1));
		}

		bool EqualsIgnoringCase(const std::string_view a, const std::string_view b)
		{
			return std::equal(a.begin(), a.end(), b.begin(), b.end(),
				[](const char x, const char y) { return (std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y))); });
		}
	}

	void PulseClientConfig::read(const std::string_view text)
	{
		if (text.size() > MaxLength)
		{
			uncertain = true;
			return;
		}

		for (size_t start = 0; start < text.size();)
		{
			// Without a final newline find() gives npos, which min() cuts to the text's length.
			const size_t end = std::min(text.find('\n', start), text.size());
			std::string_view line = text.substr(start, (end - start));
			start = (end + 1);

			// A comment may also follow a value.
			line = Trimmed(line.substr(0, line.find_first_of("#;")));

			// Section headings are skipped, so keys of different sections share one map.
			if (line.empty() || line.starts_with('['))
			{
				continue;
			}

			if (line.starts_with(".include"))
			{
				uncertain = true;
				continue;
			}

			const size_t equals = line.find('=');

			// The library stops reading the file at such a line, and goes on with the next file.
			if (equals == std::string_view::npos)
			{
				return;
			}

			// Splits at the first equals sign: a = b=c stores b=c. An empty value is stored too
			// and replaces an earlier one.
			values.insert_or_assign(std::string{ Trimmed(line.substr(0, equals)) }, std::string{ Trimmed(line.substr(equals + 1)) });
		}
	}

	std::optional<bool> PulseClientConfig::flag(const std::string_view key) const
	{
		const auto found = values.find(key);

		if (found == values.end())
		{
			return std::nullopt;
		}

		for (const std::string_view yes : { "1", "y", "t", "yes", "true", "on" })
		{
			if (EqualsIgnoringCase(found->second, yes))
			{
				return true;
			}
		}

		for (const std::string_view no : { "0", "n", "f", "no", "false", "off" })
		{
			if (EqualsIgnoringCase(found->second, no))
			{
				return false;
			}
		}

		// An unrecognised word looks like an unset key, so a caller's default applies to both.
		return std::nullopt;
	}

	std::string PulseClientConfig::value(const std::string_view key) const
	{
		const auto found = values.find(key);
		return ((found != values.end()) ? found->second : std::string{});
	}
}
