// The inputs that fuzzing found to break a decoder or parser, kept beside its tests in
// tests/<folder>/fuzz-repro/<entry point>/.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qrv::test
{
	/// The files of tests/<folder>/fuzz-repro/<entry>/ (or of tests/<folder>/fuzz-repro/ when entry is
	/// empty), in name order.
	[[nodiscard]] inline std::vector<std::filesystem::path> FuzzReproFiles(const std::string& folder, const std::string& entry = {})
	{
		std::filesystem::path dir = std::filesystem::path{ MORVANE_TEST_SOURCE_DIR } / folder / "fuzz-repro";
		if (not entry.empty())
		{
			dir /= entry;
		}
		std::vector<std::filesystem::path> files;
		for (const auto& item : std::filesystem::directory_iterator{ dir })
		{
			if (item.is_regular_file())
			{
				files.push_back(item.path());
			}
		}
		std::sort(files.begin(), files.end());
		return files;
	}

	[[nodiscard]] inline std::vector<unsigned char> ReadFuzzRepro(const std::filesystem::path& path)
	{
		std::ifstream file{ path, std::ios::binary };
		return std::vector<unsigned char>{ std::istreambuf_iterator<char>{ file }, std::istreambuf_iterator<char>{} };
	}
}
