/*
 * Answers the core's questions about time, system facts and paths with direct POSIX, Linux and
 * std::filesystem calls. Times count from a base captured during static initialisation. Path
 * functions convert to UTF-8 on the way in and back to String on the way out, and failures come
 * back as empty, zero or false values, not as exceptions from the file-system queries.
 */
#include "core/system/BaseStandIns.hpp"
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>
#include "base/Unicode.hpp"

namespace qrv::detail::standin
{
	namespace
	{
		[[nodiscard]]
		uint64 MonotonicNanosec() noexcept
		{
			timespec now{};
			::clock_gettime(CLOCK_MONOTONIC, &now);
			return (static_cast<uint64>(now.tv_sec) * 1'000'000'000ull + static_cast<uint64>(now.tv_nsec));
		}

		// The time base, taken by the static initialisation before main().
		const uint64 g_startNanosec = MonotonicNanosec();

		[[nodiscard]]
		std::filesystem::path ToPath(const String& path)
		{
			return std::filesystem::path{ Unicode::ToUTF8(path) };
		}

		[[nodiscard]]
		String FromPath(const std::filesystem::path& path)
		{
			return Unicode::FromUTF8(path.generic_string());
		}
	}

	uint64 MillisecSinceStart() noexcept
	{
		// Truncates, so 1,999,999 ns reads as 1 ms.
		return (NanosecSinceStart() / 1'000'000);
	}

	uint64 NanosecSinceStart() noexcept
	{
		// The monotonic clock ignores changes to the wall clock, so the difference does not run
		// backwards when the date is adjusted.
		return (MonotonicNanosec() - g_startNanosec);
	}

	String LocalDateTimeText()
	{
		const std::time_t now = std::time(nullptr);
		// localtime_r fills this local struct, avoiding the static buffer that localtime shares
		// between threads.
		std::tm local{};
		::localtime_r(&now, &local);

		char text[32] = {};
		std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &local);
		return Unicode::Widen(text);
	}

	OSVersion GetOSVersion()
	{
		OSVersion version;
		utsname name{};

		if (::uname(&name) == 0)
		{
			// Parsing stops at the first part that does not fit, and fields not reached keep 0:
			// "6.8.0-45-generic" gives 6, 8, 0.
			std::sscanf(name.release, "%d.%d.%d", &version.major, &version.minor, &version.build);
		}

		return version;
	}

	MemoryInfo GetMemoryInfo()
	{
		MemoryInfo memory;
		struct sysinfo info{};

		if (::sysinfo(&info) == 0)
		{
			// sysinfo counts in blocks of mem_unit bytes. Widening the unit to 64 bits first makes
			// the products 64-bit too: 4,194,304 blocks of 4096 bytes are 16 GiB, which would
			// overflow 32 bits.
			const uint64 unit = info.mem_unit;
			memory.totalPhysical = (info.totalram * unit);
			memory.availablePhysical = ((info.freeram + info.bufferram) * unit);
			memory.totalVirtual = ((info.totalram + info.totalswap) * unit);
			memory.availableVirtual = ((info.freeram + info.bufferram + info.freeswap) * unit);
		}

		return memory;
	}

	CPUCoreCounts GetCPUCoreCounts()
	{
		CPUCoreCounts counts;
		counts.logical = static_cast<int32>(::sysconf(_SC_NPROCESSORS_ONLN));

		std::ifstream cpuinfo{ "/proc/cpuinfo" };
		// Core ids repeat between packages, and hyper-threads repeat the same pair, so the set of
		// (package, core) pairs counts real cores: two packages of four cores with two threads
		// each list 16 processors but leave 8 pairs.
		std::set<std::pair<int, int>> cores;
		std::set<int> packages;
		int package = 0;
		std::string line;

		while (std::getline(cpuinfo, line))
		{
			const size_t colon = line.find(':');

			if (colon == std::string::npos)
			{
				continue;
			}

			const int value = std::atoi(line.c_str() + colon + 1);

			if (line.starts_with("physical id"))
			{
				package = value;
				// Remembered for the "core id" line that follows in the same processor's block.
				packages.insert(value);
			}
			else if (line.starts_with("core id"))
			{
				cores.emplace(package, value);
			}
		}

		// Some systems list no such ids; each logical processor then counts as a core, in one
		// package.
		counts.physical = cores.empty() ? counts.logical : static_cast<int32>(cores.size());
		counts.packages = packages.empty() ? 1 : static_cast<int32>(packages.size());
		return counts;
	}

	String ExecutableDirectory()
	{
		std::error_code error;
		const auto path = std::filesystem::read_symlink("/proc/self/exe", error);

		if (error)
		{
			return {};
		}

		return ParentPath(FromPath(path));
	}

	bool ChangeCurrentDirectory(const String& path)
	{
		// Changes the directory for the whole process, so relative paths given to FullPath()
		// afterwards resolve against the new one.
		return (::chdir(Unicode::ToUTF8(path).c_str()) == 0);
	}

	String Extension(const String& path)
	{
		const size_t slash = path.find_last_of(U"/\\");
		const size_t dot = path.rfind(U'.');

		// A dot before the last separator belongs to a folder, as in "v1.2/readme", and a dot at
		// index 0 marks a hidden file such as ".profile"; neither starts an extension.
		// "Save.tar.GZ" gives "gz".
		if ((dot == String::npos) || ((slash != String::npos) && (dot < slash)) || (dot == 0))
		{
			return {};
		}

		return path.substr(dot + 1).lowercased();
	}

	String FullPath(const String& path)
	{
		if (path.empty())
		{
			return {};
		}

		std::error_code error;
		// Resolves links in the part that exists and normalises the rest, so the target need not
		// exist yet.
		const auto absolute = std::filesystem::weakly_canonical(std::filesystem::absolute(ToPath(path), error), error);
		return FromPath(absolute);
	}

	bool IsFile(const String& path)
	{
		std::error_code error;
		// Follows symbolic links, and a missing or unreadable path gives false instead of
		// throwing.
		return std::filesystem::is_regular_file(ToPath(path), error);
	}

	bool IsDirectory(const String& path)
	{
		std::error_code error;
		return std::filesystem::is_directory(ToPath(path), error);
	}

	String ParentPath(const String& path)
	{
		String parent = FromPath(ToPath(path).parent_path());

		// The final slash lets callers append a name directly: "/a/b.txt" gives "/a/". A bare
		// "b.txt" stays empty, since adding a slash would turn it into the root.
		if (not parent.empty() && (parent.back() != U'/'))
		{
			parent.push_back(U'/');
		}

		return parent;
	}
}
