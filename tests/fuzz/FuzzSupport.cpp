#include "FuzzSupport.hpp"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include "base/Unicode.hpp"
#include "platform/process/HelperProcess.hpp"

namespace qrv::fuzz
{
	MemoryViewReader ReaderOf(const uint8* data, const size_t size)
	{
		static const uint8 empty = 0;
		return MemoryViewReader{ ((size == 0) ? &empty : data), static_cast<int64>(size) };
	}

	namespace
	{
		// The folder of the scratch files: $MORVANE_FUZZ_SCRATCH where the caller names one (the
		// smoke runs and scripts/fuzz do, and remove it however the harness ends), else one per process
		// in memory, removed at a normal exit.
		std::filesystem::path ScratchFolder()
		{
			if (const char* named = std::getenv("MORVANE_FUZZ_SCRATCH"); named && *named)
			{
				return std::filesystem::path{ named };
			}
			const std::filesystem::path shm{ "/dev/shm" };
			const std::filesystem::path root = (std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path());
			return (root / ("morvane-fuzz-" + std::to_string(::getpid())));
		}
	}

	String ScratchFile(const uint8* data, const size_t size, const char* extension)
	{
		static const std::filesystem::path folder = [] {
			std::filesystem::path dir = ScratchFolder();
			std::filesystem::create_directories(dir);
			return dir;
		}();
		const std::filesystem::path path = (folder / (std::string{ "input" } + extension));
		std::ofstream file{ path, std::ios::binary | std::ios::trunc };
		file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
		return Unicode::FromUTF8(path.string());
	}

	namespace
	{
		void WriteSeeds(const char* folder)
		{
			Seeds seeds;
			FuzzSeeds(seeds);
			std::filesystem::create_directories(folder);
			for (const auto& [name, bytes] : seeds.all())
			{
				std::ofstream file{ std::filesystem::path{ folder } / name, std::ios::binary | std::ios::trunc };
				file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
			}
		}

		void RemoveScratch()
		{
			std::error_code error;
			std::filesystem::remove_all(ScratchFolder(), error);
		}
	}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	// libFuzzer's main() calls this first: the harness's helper process (its executable again, for
	// the SVG decode, the shader compiler's front end and the script check) serves from here.
	qrv::platform::ServeIfHelper();

	// The seed corpus is written before libFuzzer reads the corpus folders.
	if (const char* folder = std::getenv("MORVANE_FUZZ_SEEDS"); folder && *folder)
	{
		qrv::fuzz::WriteSeeds(folder);
	}
	std::atexit(qrv::fuzz::RemoveScratch);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, const size_t size)
{
	qrv::fuzz::FuzzOne(data, size);
	return 0;
}
