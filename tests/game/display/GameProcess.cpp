/*
 * Copies the executable into the given folder, starts the copy with its error output and a log
 * file kept there, and finds its window by title.
 */
#include "GameProcess.hpp"
#include <filesystem>
#include "game/support/GameSeams.hpp"

namespace taldrin::test
{
	namespace
	{
		std::string CopiedExecutable(const GameFolder& folder)
		{
			const std::string executable = folder.file("Taldrin");
			// Without options copy_file throws when the target exists, so a folder serves one
			// GameProcess only.
			std::filesystem::copy_file(TALDRIN_EXECUTABLE, executable);
			return executable;
		}
	}

	GameProcess::GameProcess(const GameFolder& folder)
		: m_process{ CopiedExecutable(folder), folder.file("stderr.txt"),
			{ { "SDL_AUDIODRIVER", "dummy" }, { "MORVANE_MESSAGEBOX_LOG", folder.file("boxes.txt") } } } {}

	unsigned long GameProcess::waitForWindow(const std::chrono::seconds timeout) const
	{
		return m_process.waitForWindow("Taldrin", timeout);
	}
}
