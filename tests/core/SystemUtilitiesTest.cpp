#include <gtest/gtest.h>
#include <chrono>
#include "base/Error.hpp"
#include "base/Unicode.hpp"
#include "kernel/DLL.hpp"
#include "core/system/MonitorInfo.hpp"
#include "core/system/System.hpp"

using namespace qrv;

TEST(SystemUtilities, OnlyWebAddressesAndHtmlFilesGoToTheBrowser)
{
	// Refused before anything is started.
	for (const char32* target : { U"notes.txt", U"README", U"ftp://example.invalid/x", U"archive.html.gz" })
	{
		EXPECT_FALSE(System::LaunchBrowser(target)) << Unicode::ToUTF8(target);
	}
}

TEST(SystemUtilities, TheFileManagerRefusesPathsThatDoNotExist)
{
	EXPECT_FALSE(System::ShowInFileManager(U"/nonexistent/morvane/test/path"));
}

TEST(SystemUtilities, SleepReturnsAtOnceForNegativeAndZero)
{
	using Clock = std::chrono::steady_clock;

	// Half a second would be slept by a negative duration taken as its magnitude; the bound
	// leaves a loaded machine plenty of room below that.
	const auto start = Clock::now();
	System::Sleep(-5);
	System::Sleep(0);
	System::Sleep(Duration{ -0.5 });
	System::Sleep(Duration{ 0.0009 });
	EXPECT_LT((Clock::now() - start), std::chrono::milliseconds{ 250 });

	const auto beforeOne = Clock::now();
	System::Sleep(1);
	EXPECT_GE((Clock::now() - beforeOne), std::chrono::milliseconds{ 1 });
}

TEST(SystemUtilities, LibrariesAndTheirFunctionsLoadOrFailWithTheirNames)
{
	DLL::LibraryHandle math = DLL::LoadSystemLibrary(U"libm.so.6");
	ASSERT_NE(math, nullptr);

	const auto cosine = DLL::GetFunction<double (*)(double)>(math, "cos");
	EXPECT_EQ(cosine(0.0), 1.0);

	try
	{
		(void)DLL::GetFunction(math, "no_such_function");
		ADD_FAILURE() << "no throw";
	}
	catch (const EngineError& error)
	{
		EXPECT_EQ(error.what(), U"Failed to get function: `no_such_function`");
	}

	EXPECT_EQ(DLL::GetFunctionNoThrow<double (*)(double)>(math, "cos"), cosine);
	EXPECT_EQ(DLL::GetFunctionNoThrow(math, "no_such_function"), nullptr);
	EXPECT_EQ(DLL::GetFunctionNoThrow(nullptr, "cos"), nullptr);
	EXPECT_EQ(DLL::GetFunctionNoThrow(math, nullptr), nullptr);

	DLL::Unload(math);
	EXPECT_EQ(math, nullptr) << "the handle is cleared";
	DLL::Unload(math);

	EXPECT_EQ(DLL::LoadSystemLibraryNoThrow(U"libmorvane-missing.so"), nullptr);
	EXPECT_EQ(DLL::Load(U"/nonexistent/libx.so"), nullptr);

	try
	{
		(void)DLL::LoadSystemLibrary(U"libmorvane-missing.so");
		ADD_FAILURE() << "no throw";
	}
	catch (const EngineError& error)
	{
		EXPECT_EQ(error.what(), U"Failed to load `libmorvane-missing.so`");
	}
}

TEST(SystemUtilities, WithoutADisplayThereIsNoMonitorToBeOn)
{
	EXPECT_TRUE(System::EnumActiveMonitors().empty());
	EXPECT_EQ(System::GetCurrentMonitorIndex(), 0u);

	try
	{
		(void)System::GetCurrentMonitor();
		ADD_FAILURE() << "no throw";
	}
	catch (const Error& error)
	{
		EXPECT_EQ(error.what(), U"System::GetCurrentMonitor(): No monitor found");
	}
}
