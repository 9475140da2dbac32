/*
 * Gathers machine facts by querying the kernel and parsing its text files under /proc and /sys.
 * The public functions fetch raw text or counters, and small helpers turn them into numbers; the
 * helpers in detail do no system access of their own. Results are built afresh on each call, and
 * the one piece of shared state is the display enumerator pointer, which must be installed before
 * CollectMonitorInfo can return records.
 */
#include "base/SystemInfo.hpp"
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>
#if defined(__x86_64__) || defined(__i386__)
#    include <cpu_features/cpuinfo_x86.h>
#endif
#include "base/Unicode.hpp"

namespace qrv
{
	namespace
	{
		// A "Key:   12345 kB" line of /proc/meminfo or /proc/self/status, in bytes.
		bool ReadKilobytes(const char* file, std::string_view key, uint64& bytes)
		{
			std::ifstream in{ file };
			std::string line;
			while (std::getline(in, line))
			{
				// The colon test makes the key match whole, so a longer key that merely starts the
				// same way is passed over.
				if (line.starts_with(key) && (line.size() > key.size()) && (line[key.size()] == ':'))
				{
					// strtoull skips the padding and stops at the unit: "VmSize:   2048 kB" gives
					// 2048 * 1024 = 2097152.
					bytes = (std::strtoull(line.c_str() + key.size() + 1, nullptr, 10) * 1024);
					return true;
				}
			}
			return false;
		}

		// The user address space of an x86-64 process (47 bits), lowered by an address-space limit.
		uint64 AddressSpaceSize() noexcept
		{
			uint64 size = (uint64{ 1 } << 47);
			rlimit limit{};
			if ((::getrlimit(RLIMIT_AS, &limit) == 0) && (limit.rlim_cur != RLIM_INFINITY))
			{
				size = std::min<uint64>(size, limit.rlim_cur);
			}
			return size;
		}

		// A file that cannot be opened leaves value untouched, which lets GetCPUCoreCounts preset
		// its fallbacks.
		bool ReadInt(const std::string& file, int32& value)
		{
			std::ifstream in{ file };
			return static_cast<bool>(in >> value);
		}

		// "0-3,8-11" (the kernel's CPU list form) into the CPU numbers.
		Array<int32> ParseCPUList(const std::string& text)
		{
			Array<int32> cpus;
			size_t pos = 0;
			while (pos < text.size())
			{
				char* end = nullptr;
				const long first = std::strtol(text.c_str() + pos, &end, 10);
				// No digits were consumed, so the text is malformed or finished; stopping here
				// keeps the numbers gathered so far.
				if (end == (text.c_str() + pos))
				{
					break;
				}
				long last = first;
				pos = static_cast<size_t>(end - text.c_str());
				if ((pos < text.size()) && (text[pos] == '-'))
				{
					last = std::strtol(text.c_str() + pos + 1, &end, 10);
					pos = static_cast<size_t>(end - text.c_str());
				}
				// A single number has last equal to first and adds one entry; "0-3,8-11" adds
				// eight. The size cap bounds the list if a range is absurdly wide.
				for (long cpu = first; (cpu <= last) && (cpus.size() < 65536); ++cpu)
				{
					cpus.push_back(static_cast<int32>(cpu));
				}
				if ((pos < text.size()) && (text[pos] == ','))
				{
					++pos;
				}
				else
				{
					break;
				}
			}
			return cpus;
		}

		// Atomic, so installing an enumerator on one thread does not race with a load on another.
		std::atomic<detail::DisplayEnumerator> g_displayEnumerator{ nullptr };
	}

	MemoryInfo GetMemoryInfo() noexcept
	{
		MemoryInfo info;
		struct sysinfo si{};
		if (::sysinfo(&si) != 0)
		{
			return info;
		}

		// sysinfo gives its RAM figures in multiples of mem_unit bytes; a zero unit is taken as 1
		// so the products do not vanish.
		const uint64 unit = (si.mem_unit ? si.mem_unit : 1);
		info.totalPhysical = (uint64{ si.totalram } * unit);
		try
		{
			if (!ReadKilobytes("/proc/meminfo", "MemAvailable", info.availablePhysical))
			{
				info.availablePhysical = (uint64{ si.freeram } + si.bufferram) * unit;
			}

			info.totalVirtual = AddressSpaceSize();
			uint64 used = 0;
			// If VmSize cannot be read, used stays 0 and the whole address space is reported as
			// available.
			ReadKilobytes("/proc/self/status", "VmSize", used);
			// The comparison keeps the unsigned subtraction from wrapping round to a huge value.
			info.availableVirtual = (info.totalVirtual > used) ? (info.totalVirtual - used) : 0;
		}
		catch (...)
		{
			// File and string work can throw, and an exception leaving a noexcept function would
			// end the process.
			return MemoryInfo{};
		}
		return info;
	}

	OSVersionInfo GetOSVersionInfo()
	{
		const SystemDllVersion version = ReadSystemDllVersion();
		return { String{ U"Linux" }, static_cast<int32>(version.major), static_cast<int32>(version.minor),
			static_cast<int32>(version.build), static_cast<int32>(version.revision) };
	}

	SystemDllVersion ReadSystemDllVersion() noexcept
	{
		utsname names{};
		if (::uname(&names) != 0)
		{
			return {};
		}
		return detail::ParseKernelRelease(names.release);
	}

	CPUCoreCounts GetCPUCoreCounts() noexcept
	{
		try
		{
			std::ifstream online{ "/sys/devices/system/cpu/online" };
			std::string list;
			if (!std::getline(online, list))
			{
				return {};
			}

			Array<std::pair<int32, int32>> topology;
			for (const int32 cpu : ParseCPUList(list))
			{
				const std::string dir = "/sys/devices/system/cpu/cpu" + std::to_string(cpu) + "/topology/";
				int32 package = 0;
				int32 core = cpu; // without a topology, every logical CPU counts as a core of its own
				ReadInt(dir + "physical_package_id", package);
				ReadInt(dir + "core_id", core);
				topology.emplace_back(package, core);
			}
			return detail::CountCores(topology);
		}
		catch (...)
		{
			return {};
		}
	}

	CPUInfo GetCPUInfo()
	{
		CPUInfo info;
#if defined(__x86_64__) || defined(__i386__)
		const cpu_features::X86Info x86 = cpu_features::GetX86Info();
		info.vendor = String{ Unicode::FromUTF8(x86.vendor) };
		info.name = String{ Unicode::FromUTF8(x86.brand_string) };
		info.name.trim();
		info.family = x86.family;
		info.model = x86.model;
		info.stepping = x86.stepping;
		info.hasSSSE3 = (x86.features.ssse3 != 0);
		info.hasSSE41 = (x86.features.sse4_1 != 0);
#endif
		return info;
	}

	Array<DisplayRecord> CollectMonitorInfo()
	{
		// Loaded once, so the pointer tested is the pointer called even if another thread replaces
		// it meanwhile.
		if (const detail::DisplayEnumerator enumerator = g_displayEnumerator.load())
		{
			return enumerator();
		}
		return {};
	}

	String GetLastErrorMessage()
	{
		// Saved first, because later library calls may overwrite errno.
		const int code = errno;
		char buffer[256] = {};
		// The GNU form: returns a pointer to the text, which may or may not be the buffer.
		const char* text = ::strerror_r(code, buffer, sizeof(buffer));
		if ((text == nullptr) || (*text == '\0'))
		{
			return String{ U"Unknown Windows error" };
		}
		String message = Unicode::FromUTF8(text);
		message.rtrim();
		return message;
	}

	namespace detail
	{
		void SetDisplayEnumerator(const DisplayEnumerator enumerator) noexcept
		{
			g_displayEnumerator.store(enumerator);
		}

		CPUCoreCounts CountCores(const Array<std::pair<int32, int32>>& packageAndCore)
		{
			// Core ids can repeat in different packages, so a core is identified by the pair.
			// Pairs (0,0), (0,0), (0,1), (0,1) give 4 logical, 2 physical, 1 package.
			std::set<std::pair<int32, int32>> cores{ packageAndCore.begin(), packageAndCore.end() };
			std::set<int32> packages;
			for (const auto& entry : packageAndCore)
			{
				packages.insert(entry.first);
			}
			return { static_cast<int32>(packageAndCore.size()), static_cast<int32>(cores.size()),
				static_cast<int32>(packages.size()) };
		}

		SystemDllVersion ParseKernelRelease(const std::string_view release) noexcept
		{
			uint32 numbers[4] = {};
			size_t index = 0;
			size_t pos = 0;
			// Parsing ends at the first part that does not begin with a digit: "6.8.0-rc1" gives
			// 6, 8, 0, 0.
			while ((index < 4) && (pos < release.size()) && ('0' <= release[pos]) && (release[pos] <= '9'))
			{
				uint64 value = 0;
				while ((pos < release.size()) && ('0' <= release[pos]) && (release[pos] <= '9'))
				{
					// Clamping after every digit saturates long numbers at UINT32_MAX and keeps
					// the next multiplication well inside 64 bits.
					value = std::min<uint64>((value * 10) + static_cast<uint64>(release[pos] - '0'), UINT32_MAX);
					++pos;
				}
				numbers[index++] = static_cast<uint32>(value);

				// Numbers are separated by '.' (and the packaging number by '-', as in "6.1.0-37").
				if ((pos < release.size()) && ((release[pos] == '.') || (release[pos] == '-')))
				{
					++pos;
				}
				else
				{
					break;
				}
			}
			return { numbers[0], numbers[1], numbers[2], numbers[3] };
		}
	}
}
