/*
 * Converts between the text of a URI list and local file paths. Reading cuts the list into lines,
 * trims them, and lets LocalPathOf check scheme and host before PercentDecode yields the path;
 * lines that fail are dropped without an error. Writing does the reverse, escaping byte by byte,
 * so the encoding of a path does not matter.
 */
#include "platform/x11/UriList.hpp"

namespace qrv::platform::x11
{
	namespace
	{
		[[nodiscard]]
		int HexValue(const char c) noexcept
		{
			if (('0' <= c) && (c <= '9')) { return (c - '0'); }
			if (('a' <= c) && (c <= 'f')) { return (c - 'a' + 10); }
			if (('A' <= c) && (c <= 'F')) { return (c - 'A' + 10); }
			return -1;
		}

		// A '%' not followed by two hex digits stays as it is: such lists exist and the path is
		// more likely meant literally than not at all.
		[[nodiscard]]
		std::string PercentDecode(std::string_view s)
		{
			std::string out;
			out.reserve(s.size());

			for (size_t i = 0; i < s.size(); ++i)
			{
				if ((s[i] == '%') && (i + 2 < s.size()) && (HexValue(s[i + 1]) >= 0) && (HexValue(s[i + 2]) >= 0))
				{
					// Decoded bytes are not looked at again: "%2520" becomes "%20", not a space.
					out.push_back(static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2])));
					i += 2;
				}
				else
				{
					out.push_back(s[i]);
				}
			}

			return out;
		}

		// Only s is folded to lower case, so the prefix must be given in lower case.
		[[nodiscard]]
		bool StartsWithNoCase(std::string_view s, std::string_view prefix) noexcept
		{
			if (s.size() < prefix.size())
			{
				return false;
			}

			for (size_t i = 0; i < prefix.size(); ++i)
			{
				const char a = ((('A' <= s[i]) && (s[i] <= 'Z')) ? static_cast<char>(s[i] + 32) : s[i]);

				if (a != prefix[i])
				{
					return false;
				}
			}

			return true;
		}

		// "file:///p", "file://localhost/p" and the short "file:/p" name local files.
		[[nodiscard]]
		bool LocalPathOf(std::string_view uri, std::string& path)
		{
			if (not StartsWithNoCase(uri, "file:"))
			{
				return false;
			}

			std::string_view rest = uri.substr(5);

			if (rest.starts_with("//"))
			{
				rest.remove_prefix(2);
				const size_t slash = rest.find('/');

				if (slash == std::string_view::npos)
				{
					return false;
				}

				const std::string_view host = rest.substr(0, slash);

				// An empty host means this machine. The length test keeps out longer names that
				// merely begin with "localhost".
				if ((not host.empty()) && ((host.size() != 9) || (not StartsWithNoCase(host, "localhost"))))
				{
					return false;
				}

				rest.remove_prefix(slash);
			}

			if (not rest.starts_with('/'))
			{
				return false;
			}

			path = PercentDecode(rest);
			return ((not path.empty()) && (path.find('\0') == std::string::npos));
		}
	}

	std::vector<std::string> ParseUriList(std::string_view list)
	{
		std::vector<std::string> paths;

		while (not list.empty())
		{
			const size_t end = list.find('\n');
			// Without a line feed end is npos, and substr then takes all that is left: the last
			// line needs no line end.
			std::string_view line = list.substr(0, end);
			list = ((end == std::string_view::npos) ? std::string_view{} : list.substr(end + 1));

			while ((not line.empty()) && ((line.back() == '\r') || (line.back() == ' ') || (line.back() == '\t')))
			{
				line.remove_suffix(1);
			}

			while ((not line.empty()) && ((line.front() == ' ') || (line.front() == '\t')))
			{
				line.remove_prefix(1);
			}

			if (line.empty() || line.starts_with('#'))
			{
				continue;
			}

			if (std::string path; LocalPathOf(line, path))
			{
				paths.push_back(std::move(path));
			}
		}

		return paths;
	}

	std::string MakeUriList(const std::vector<std::string>& paths)
	{
		static constexpr char Hex[] = "0123456789ABCDEF";
		std::string list;

		for (const auto& path : paths)
		{
			list += "file://";

			for (const char ch : path)
			{
				// Unsigned, because a negative char would make the index into Hex negative for
				// bytes from 0x80 up.
				const unsigned char c = static_cast<unsigned char>(ch);
				const bool plain = ((('a' <= c) && (c <= 'z')) || (('A' <= c) && (c <= 'Z')) || (('0' <= c) && (c <= '9'))
					|| (c == '-') || (c == '.') || (c == '_') || (c == '~') || (c == '/'));

				if (plain)
				{
					list.push_back(ch);
				}
				else
				{
					list.push_back('%');
					list.push_back(Hex[c >> 4]);
					list.push_back(Hex[c & 15]);
				}
			}

			list += "\r\n";
		}

		return list;
	}
}
