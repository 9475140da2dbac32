/*
 * Checks how system facts are parsed, counted and reported. Kernel releases and core topologies go
 * as fixed input through functions in detail, so those results don't depend on the machine. Facts
 * about the running machine can merely be compared with each other or with loose bounds. The
 * display test installs a process-wide enumerator and has to remove it again, because other tests
 * would see it.
 */
#include <cerrno>
#include <gtest/gtest.h>
#include "base/SystemInfo.hpp"

using namespace qrv;

TEST(SystemInfo, KernelReleaseGivesFourNumbers)
{
	struct Case
	{
		std::string_view release;
		uint32 major, minor, build, revision;
	};
	// Dots and dashes both separate numbers, so "-37" fills the revision, while "-rc1" has no
	// digit after the dash and leaves 0. A fifth number is ignored. A number too large for 32 bits
	// stops at 4294967295 and parsing goes on to the ".1".
	const Case cases[] = {
		{ "6.1.0-37-amd64", 6, 1, 0, 37 },
		{ "5.10.0", 5, 10, 0, 0 },
		{ "6.5", 6, 5, 0, 0 },
		{ "4.19.0-rc1", 4, 19, 0, 0 },
		{ "1.2.3.4.5", 1, 2, 3, 4 },
		{ "", 0, 0, 0, 0 },
		{ "linux", 0, 0, 0, 0 },
		{ "99999999999.1", 4294967295u, 1, 0, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.release);
		const SystemDllVersion v = detail::ParseKernelRelease(c.release);
		EXPECT_EQ(v.major, c.major);
		EXPECT_EQ(v.minor, c.minor);
		EXPECT_EQ(v.build, c.build);
		EXPECT_EQ(v.revision, c.revision);
	}
}

TEST(SystemInfo, CoresAreCountedFromTheTopology)
{
	// Sixteen logical processors on one core (one package).
	Array<std::pair<int32, int32>> sixteenOnOne(16, { 0, 0 });
	const CPUCoreCounts one = detail::CountCores(sixteenOnOne);
	EXPECT_EQ(one.logical, 16);
	EXPECT_EQ(one.physical, 1);
	EXPECT_EQ(one.packages, 1);

	// Two packages of two cores with two threads each; core ids repeat across packages.
	const Array<std::pair<int32, int32>> twoPackages = { { 0, 0 }, { 0, 0 }, { 0, 1 }, { 0, 1 }, { 1, 0 }, { 1, 0 }, { 1, 1 }, { 1, 1 } };
	// A pair is a package and a core id, and a core counts once per distinct pair: (0,0), (0,1),
	// (1,0) and (1,1) make four. Counting core ids alone would give two.
	const CPUCoreCounts two = detail::CountCores(twoPackages);
	EXPECT_EQ(two.logical, 8);
	EXPECT_EQ(two.physical, 4);
	EXPECT_EQ(two.packages, 2);

	const CPUCoreCounts none = detail::CountCores({});
	EXPECT_EQ(none.logical, 0);
	EXPECT_EQ(none.physical, 0);
	EXPECT_EQ(none.packages, 0);
}

TEST(SystemInfo, ThisMachineReportsPlausibleFacts)
{
	const MemoryInfo memory = GetMemoryInfo();
	EXPECT_GT(memory.totalPhysical, 0u);
	EXPECT_LE(memory.availablePhysical, memory.totalPhysical);
	EXPECT_GT(memory.totalVirtual, 0u);
	EXPECT_LE(memory.availableVirtual, memory.totalVirtual);

	const OSVersionInfo os = GetOSVersionInfo();
	EXPECT_EQ(os.name, U"Linux");
	EXPECT_GT(os.major, 0);

	const CPUCoreCounts cores = GetCPUCoreCounts();
	EXPECT_GE(cores.logical, cores.physical);
	EXPECT_GE(cores.physical, cores.packages);
	EXPECT_GE(cores.packages, 1);

	EXPECT_FALSE(GetCPUInfo().vendor.empty());
}

TEST(SystemInfo, DisplaysComeFromTheInstalledEnumerator)
{
	EXPECT_TRUE(CollectMonitorInfo().empty());

	detail::SetDisplayEnumerator([]() { return Array<DisplayRecord>{ { 1920, 1080, 96, 32, 60.0 }, { 3840, 1080, 96, 32, 60.0 } }; });
	const Array<DisplayRecord> displays = CollectMonitorInfo();
	// Removed before the assertions, since a failing ASSERT leaves the test at once and would keep
	// the enumerator installed.
	detail::SetDisplayEnumerator(nullptr);

	ASSERT_EQ(displays.size(), 2u);
	EXPECT_EQ(displays[1].right, 3840);
	EXPECT_EQ(displays[1].bitsPerPixel, 32);
}

TEST(SystemInfo, LastErrorMessageIsTheSystemText)
{
	// Set directly before the call, because library calls in between may change errno.
	errno = ENOENT;
	EXPECT_EQ(GetLastErrorMessage(), U"No such file or directory");
	errno = ENOSPC;
	EXPECT_EQ(GetLastErrorMessage(), U"No space left on device");
}
