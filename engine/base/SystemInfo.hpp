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
		uint64 availablePhysical = 0; ///< RAM the kernel can hand out without swapping.
		uint64 totalPhysical = 0; ///< All RAM.
		uint64 availableVirtual = 0; ///< Free address space of the process.
		uint64 totalVirtual = 0; ///< The process's whole address space.
	};

	/// The kernel's version numbers ("6.1.0-37" gives 6, 1, 0, 37; missing numbers are 0).
	struct SystemDllVersion
	{
		uint32 major = 0; ///< First number.
		uint32 minor = 0; ///< Second number.
		uint32 build = 0; ///< Third number.
		uint32 revision = 0; ///< Fourth number.
	};

	/// The operating system's name and version numbers.
	struct OSVersionInfo
	{
		String name; ///< The system's name.
		int32 major = 0; ///< Major version.
		int32 minor = 0; ///< Minor version.
		int32 build = 0; ///< Build (patch) number.
		int32 revision = 0; ///< Revision number.
	};

	/// How many processors the machine has.
	struct CPUCoreCounts
	{
		int32 logical = 0; ///< Logical processors (hardware threads).
		int32 physical = 0; ///< Physical cores.
		int32 packages = 0; ///< Processor packages (sockets).
	};

	/// The processor as it names itself (CPUID on x86-64).
	struct CPUInfo
	{
		String vendor; ///< Vendor text, such as "GenuineIntel".
		String name; ///< The processor's brand name.
		int32 family = 0; ///< Family number.
		int32 model = 0; ///< Model number.
		int32 stepping = 0; ///< Stepping number.
		// The instruction-set extensions that choose the image paint kernel.
		bool hasSSSE3 = false; ///< True when SSSE3 is available.
		bool hasSSE41 = false; ///< True when SSE4.1 is available.
	};

	/// One display: the right and bottom edges of its rectangle in virtual-screen coordinates, and
	/// its device values.
	struct DisplayRecord
	{
		int32 right = 0; ///< Right edge in virtual-screen pixels.
		int32 bottom = 0; ///< Bottom edge in virtual-screen pixels.
		int32 pixelsPerInch = 0; ///< Pixel density.
		int32 bitsPerPixel = 0; ///< Colour depth.
		double refreshRate = 0.0; ///< Refresh rate in hertz.
	};

	/// All zero when the system cannot tell.
	/// The machine's and the process's memory.
	[[nodiscard]] MemoryInfo GetMemoryInfo() noexcept;

	/// "Linux" and the kernel's version numbers.
	/// The operating system and its version.
	[[nodiscard]] OSVersionInfo GetOSVersionInfo();

	/// The version numbers of the running kernel (uname).
	[[nodiscard]] SystemDllVersion ReadSystemDllVersion() noexcept;

	/// Processor counts from the kernel's CPU topology; all zero when it cannot be read.
	/// How many processors the machine has.
	[[nodiscard]] CPUCoreCounts GetCPUCoreCounts() noexcept;

	/// The processor's vendor, name, version numbers and extensions.
	[[nodiscard]] CPUInfo GetCPUInfo();

	/// One record per display, in enumeration order. The window layer supplies the list (see
	/// detail::SetDisplayEnumerator); without it the list is empty.
	/// The displays of the machine.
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
