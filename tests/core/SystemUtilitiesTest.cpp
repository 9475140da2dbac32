#include <gtest/gtest.h>
#include <chrono>
#include <string>
#include <thread>
#include <vector>
#include "base/Error.hpp"
#include "base/Unicode.hpp"
#include "kernel/DLL.hpp"
#include "core/system/MonitorInfo.hpp"
#include "core/system/System.hpp"
#include "support/LogCapture.hpp"
#include "support/NotingOpener.hpp"
#include "support/ScopedVariable.hpp"

using namespace qrv;

TEST(SystemUtilities, OnlyWebAddressesAndHtmlFilesGoToTheBrowser)
{
	// Refused before anything is started.
	for (const char32* target : { U"notes.txt", U"README", U"ftp://example.invalid/x", U"archive.html.gz" })
	{
		EXPECT_FALSE(System::LaunchBrowser(target)) << Unicode::ToUTF8(target);
	}
}

// What the desktop's opener is handed: a web address as it stands, an HTML file by its address
// (the path percent-encoded, so a space or a '#' stays the path's), and an HTML file's address as
// it stands (the engine's help pages are opened so).
TEST(SystemUtilities, TheBrowserIsGivenWebAddressesAndTheAddressesOfHtmlFiles)
{
	const test::NotingOpener opener;
	const auto [name, value] = opener.path();
	const test::ScopedVariable path{ name, value };

	const struct
	{
		const char32* target;
		const char* opened;
	} cases[] = {
		{ U"https://example.invalid/page?a=1#part", "https://example.invalid/page?a=1#part" },
		{ U"/tmp/My Pages/#1/Licenses.HTML", "file:///tmp/My%20Pages/%231/Licenses.HTML" },
		{ U"file:///usr/share/Morvane/help/My%20Pages/e200.html", "file:///usr/share/Morvane/help/My%20Pages/e200.html" },
	};
	std::vector<std::string> expected;
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.opened);
		EXPECT_TRUE(System::LaunchBrowser(c.target));
		expected.push_back(c.opened);
		// The opener runs in the background: one at a time keeps the order.
		for (int attempt = 0; (attempt < 200) && (opener.opened().size() < expected.size()); ++attempt)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds{ 50 });
		}
	}
	EXPECT_EQ(opener.opened(), expected);
}

// Without the desktop's opener on PATH (a minimal machine without Debian's xdg-utils) nothing
// opens: the call says so, and the log says why, since the callers (an error box's help page, the
// licence list) go on without it.
TEST(SystemUtilities, WithoutTheDesktopsOpenerNothingOpensAndTheLogSaysWhy)
{
	const test::ScopedVariable path{ "PATH", "/nonexistent/morvane/bin" };
	const test::LogCapture log;
	EXPECT_FALSE(System::LaunchBrowser(U"https://example.invalid/page"));
	EXPECT_FALSE(System::ShowInFileManager(U"/"));
	const String why = U"was not opened: the desktop's opener xdg-open (Debian's package xdg-utils) is not on PATH";
	EXPECT_EQ(log.lines(), (std::vector<test::LogLine>{ { LogLevel::Warning, U"⚠️ `https://example.invalid/page` " + why },
		{ LogLevel::Warning, U"⚠️ `/` " + why } }));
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
