// Facts about the machine for the start-up log (operating-system version, processors, memory,
// displays) and the text of the last system error.
#pragma once

#include <string_view>
#include <utility>
#include "base/Array.hpp"
#include "base/Common.hpp"
#include "base/String.hpp"

namespace qrv
{
	/// Memory in bytes. Physical memory is the machine's RAM ("available" is what the kernel can
	/// hand out without swapping); virtual memory is the process's address space.
	struct MemoryInfo
	{
		uint64 availablePhysical = 0;
		uint64 totalPhysical = 0;
		uint64 availableVirtual = 0;
		uint64 totalVirtual = 0;
	};

	/// The kernel's version numbers ("6.1.0-37" gives 6, 1, 0, 37; missing numbers are 0).
	struct SystemDllVersion
	{
		uint32 major = 0;
		uint32 minor = 0;
		uint32 build = 0;
		uint32 revision = 0;
	};

	struct OSVersionInfo
	{
		String name;
		int32 major = 0;
		int32 minor = 0;
		int32 build = 0;
		int32 revision = 0;
	};

	struct CPUCoreCounts
	{
		int32 logical = 0;
		int32 physical = 0;
		int32 packages = 0;
	};

	/// The processor as it names itself (CPUID on x86-64).
	struct CPUInfo
	{
		String vendor;
		String name;
		int32 family = 0;
		int32 model = 0;
		int32 stepping = 0;
		// The instruction-set extensions that choose the image paint kernel.
		bool hasSSSE3 = false;
		bool hasSSE41 = false;
	};

	/// One display: the right and bottom edges of its rectangle in virtual-screen coordinates, and
	/// its device values.
	struct DisplayRecord
	{
		int32 right = 0;
		int32 bottom = 0;
		int32 pixelsPerInch = 0;
		int32 bitsPerPixel = 0;
		double refreshRate = 0.0;
	};

	/// All zero when the system cannot tell.
	[[nodiscard]] MemoryInfo GetMemoryInfo() noexcept;

	/// "Linux" and the kernel's version numbers.
	[[nodiscard]] OSVersionInfo GetOSVersionInfo();

	/// The version numbers of the running kernel (uname).
	[[nodiscard]] SystemDllVersion ReadSystemDllVersion() noexcept;

	/// Processor counts from the kernel's CPU topology; all zero when it cannot be read.
	[[nodiscard]] CPUCoreCounts GetCPUCoreCounts() noexcept;

	[[nodiscard]] CPUInfo GetCPUInfo();

	/// One record per display, in enumeration order. The window layer supplies the list (see
	/// detail::SetDisplayEnumerator); without it the list is empty.
	[[nodiscard]] Array<DisplayRecord> CollectMonitorInfo();

	/// The system's text for the calling thread's last error (errno).
	[[nodiscard]] String GetLastErrorMessage();

	namespace detail
	{
		using DisplayEnumerator = Array<DisplayRecord> (*)();

		/// Installed by the layer that talks to the display server.
		void SetDisplayEnumerator(DisplayEnumerator enumerator) noexcept;

		/// Processor counts of a topology given as one (package id, core id) pair per logical CPU.
		[[nodiscard]] CPUCoreCounts CountCores(const Array<std::pair<int32, int32>>& packageAndCore);

		/// The version numbers at the start of a kernel release text.
		[[nodiscard]] SystemDllVersion ParseKernelRelease(std::string_view release) noexcept;
	}
}
