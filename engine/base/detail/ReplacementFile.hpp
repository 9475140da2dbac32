// The temporary file that stands beside a file while a save replaces it: ".<name>.writing" in the
// same folder. Every save of one file uses this one name, so two savers of it meet there (and lock
// each other out), and one left behind by a killed save is taken up, emptied and renamed into place
// by the next save of that file: a folder never holds more than one per file it saves.
#pragma once
#include <filesystem>

namespace qrv::detail
{
	[[nodiscard]] inline std::filesystem::path ReplacementFileOf(const std::filesystem::path& target)
	{
		return (target.parent_path() / ("." + target.filename().string() + ".writing"));
	}
}
