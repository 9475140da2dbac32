#include "core/system/detail/DesktopOpener.hpp"
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include "base/Format.hpp"
#include "base/Log.hpp"
#include "base/Unicode.hpp"

extern char** environ;

namespace qrv::detail
{
	namespace
	{
		[[nodiscard]]
		bool IsOnPath(const std::string& program)
		{
			const char* const path = std::getenv("PATH");

			if (not path)
			{
				return false;
			}

			std::string_view rest{ path };

			while (true)
			{
				const size_t colon = rest.find(':');
				const std::string_view dir = rest.substr(0, colon);
				// An empty PATH entry means the current directory, so "/usr/bin::/bin" also tries
				// "./xdg-open".
				const std::string candidate = (dir.empty() ? std::string{ "." } : std::string{ dir }) + "/" + program;

				if (::access(candidate.c_str(), X_OK) == 0)
				{
					return true;
				}

				// Tested after the lookup, so that the last entry, which has no colon behind it,
				// is tried too. Going on would wrap npos + 1 to 0 and repeat that entry forever.
				if (colon == std::string_view::npos)
				{
					return false;
				}

				rest.remove_prefix(colon + 1);
			}
		}
	}

	// A short-lived shell puts xdg-open in the background, so nothing is left to reap. The callers
	// (an error box's help page, the licence list) go on without what did not open: the log says why.
	bool OpenWithDesktop(const StringView target)
	{
		if (not IsOnPath("xdg-open"))
		{
			LogToEngine(LogLevel::Warning, Fmt(U"⚠️ `{}` was not opened: the desktop's opener xdg-open (Debian's package xdg-utils) is not on PATH", target));
			return false;
		}

		const std::string utf8 = Unicode::ToUTF8(target);
		// The target travels as the quoted argument $1, not as part of the script, so the shell
		// does not interpret a space, '&' or ';' in it. The extra "sh" fills $0.
		const char* const argv[] = { "/bin/sh", "-c", "xdg-open \"$1\" >/dev/null 2>&1 &", "sh", utf8.c_str(), nullptr };

		pid_t pid = 0;

		// posix_spawn returns the error number itself, so errno is not consulted.
		if (const int error = ::posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ); error != 0)
		{
			LogToEngine(LogLevel::Warning, Fmt(U"⚠️ `{}` was not opened: /bin/sh could not be started ({})", target, Unicode::FromUTF8(std::strerror(error))));
			return false;
		}

		int status = 0;

		while (::waitpid(pid, &status, 0) < 0)
		{
			if (errno != EINTR)
			{
				return false;
			}
		}

		return (WIFEXITED(status) && (WEXITSTATUS(status) == 0));
	}

	String FileURL(const StringView absolutePath)
	{
		constexpr char Hex[] = "0123456789ABCDEF";
		std::string url = "file://";

		for (const char byte : Unicode::ToUTF8(absolutePath))
		{
			// Unsigned, so that a byte from 0x80 up gives c >> 4 between 8 and 15; a negative
			// value would index outside Hex.
			const unsigned char c = static_cast<unsigned char>(byte);

			if ((('a' <= c) && (c <= 'z')) || (('A' <= c) && (c <= 'Z')) || (('0' <= c) && (c <= '9'))
				|| (c == '-') || (c == '.') || (c == '_') || (c == '~') || (c == '/'))
			{
				url.push_back(static_cast<char>(c));
			}
			else
			{
				url.push_back('%');
				// High half first: a space (0x20) becomes "%20".
				url.push_back(Hex[c >> 4]);
				url.push_back(Hex[c & 0xF]);
			}
		}

		return Unicode::Widen(url);
	}
}
