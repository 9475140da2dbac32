/*
 * Writes a shell script named xdg-open into a temporary folder and reads back the file that its
 * runs append to.
 */
#include "support/NotingOpener.hpp"
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include "support/ProcessRunner.hpp"

namespace qrv::test
{
	NotingOpener::NotingOpener()
	{
		// The script finds its own folder through $0, so the notes land where opened() looks.
		WriteBytes(m_folder / U"xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/opened\"\n");
		std::filesystem::permissions(m_folder.native(U"xdg-open"), std::filesystem::perms::owner_all);
	}

	std::pair<std::string, std::string> NotingOpener::path() const
	{
		const char* const path = std::getenv("PATH");
		return { "PATH", m_folder.native() + ":" + (path ? path : "/usr/bin:/bin") };
	}

	std::vector<std::string> NotingOpener::opened() const
	{
		// Waits only for the first output.
		for (int attempt = 0; (attempt < 200) && ReadBytes(m_folder.native(U"opened")).empty(); ++attempt)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds{ 50 });
		}

		return SplitLines(ReadBytes(m_folder.native(U"opened")));
	}
}
