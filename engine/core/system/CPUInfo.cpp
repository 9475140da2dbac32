/*
 * Reads the processor's vendor, brand string and family, model and stepping numbers through
 * cpu_features into one constant, and hands out a reference to it.
 */
#include "core/system/CPUInfo.hpp"
#include <cstring>
#include <cpu_features/cpuinfo_x86.h>
#include "base/Unicode.hpp"

namespace qrv
{
	namespace
	{
		[[nodiscard]]
		String FromFixedText(const char* text, const size_t capacity)
		{
			// strnlen stops at the capacity, so a field that fills its array without a terminating
			// zero is not read past its end.
			return Unicode::Widen(std::string_view{ text, ::strnlen(text, capacity) });
		}

		[[nodiscard]]
		CPUInfo ReadCPUInfo()
		{
			const cpu_features::X86Info info = cpu_features::GetX86Info();

			CPUInfo result;
			result.vendor = FromFixedText(info.vendor, sizeof(info.vendor));
			result.name = FromFixedText(info.brand_string, sizeof(info.brand_string));
			result.name.trim();
			result.family = info.family;
			result.model = info.model;
			result.stepping = info.stepping;
			return result;
		}

		// Filled by the static initialisation, before the program starts.
		const CPUInfo g_cpuInfo = ReadCPUInfo();
	}

	const CPUInfo& GetCPUInfo()
	{
		return g_cpuInfo;
	}
}
