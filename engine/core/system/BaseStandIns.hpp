// Facts the engine core needs from the base layer's time, date, file-system and system-information
// services. Until those services exist the core reads the facts itself, here; each function names
// the base service that replaces it, and this file goes once they are all in place.
#pragma once
#include "base/String.hpp"

namespace qrv::detail::standin
{
	/// Time::GetMillisec: milliseconds since the process's time base (taken at static start-up).
	[[nodiscard]]
	uint64 MillisecSinceStart() noexcept;

	/// Time::GetNanosec.
	[[nodiscard]]
	uint64 NanosecSinceStart() noexcept;

	/// DateTime::Now() written as "yyyy-MM-dd HH:mm:ss".
	[[nodiscard]]
	String LocalDateTimeText();

	/// GetOSVersionInfo: the kernel's version numbers (the fourth is 0).
	struct OSVersion
	{
		int32 major = 0;

		int32 minor = 0;

		int32 build = 0;

		int32 revision = 0;
	};

	[[nodiscard]]
	OSVersion GetOSVersion();

	/// GetMemoryInfo, in bytes; zeros when the system cannot tell.
	struct MemoryInfo
	{
		uint64 availablePhysical = 0;

		uint64 totalPhysical = 0;

		uint64 availableVirtual = 0;

		uint64 totalVirtual = 0;
	};

	[[nodiscard]]
	MemoryInfo GetMemoryInfo();

	/// GetCPUCoreCounts.
	struct CPUCoreCounts
	{
		int32 logical = 0;

		int32 physical = 0;

		int32 packages = 0;
	};

	[[nodiscard]]
	CPUCoreCounts GetCPUCoreCounts();

	/// FileSystem::ParentPath(FileSystem::ModulePath()): the executable's folder, ending in "/".
	[[nodiscard]]
	String ExecutableDirectory();

	/// FileSystem::ChangeCurrentDirectory.
	bool ChangeCurrentDirectory(const String& path);

	/// FileSystem::Extension: lower-cased, without the dot.
	[[nodiscard]]
	String Extension(const String& path);

	/// FileSystem::FullPath, '/'-separated.
	[[nodiscard]]
	String FullPath(const String& path);

	[[nodiscard]]
	bool IsFile(const String& path);

	[[nodiscard]]
	bool IsDirectory(const String& path);

	/// FileSystem::ParentPath: the folder holding the path, ending in "/".
	[[nodiscard]]
	String ParentPath(const String& path);
}
