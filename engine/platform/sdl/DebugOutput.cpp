/*
 * Writes text to standard error, continuing after partial writes and interruptions and dropping
 * the rest on any other error.
 */
#include "platform/sdl/DebugOutput.hpp"
#include <cerrno>
#include <unistd.h>

namespace qrv::platform
{
	void WriteDebugOutput(std::string_view utf8) noexcept
	{
		while (not utf8.empty())
		{
			const ssize_t written = ::write(STDERR_FILENO, utf8.data(), utf8.size());

			if (written < 0)
			{
				if (errno == EINTR)
				{
					continue;
				}

				return;
			}

			utf8.remove_prefix(static_cast<size_t>(written));
		}
	}
}
