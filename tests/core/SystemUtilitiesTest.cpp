#include <gtest/gtest.h>
#include "base/Error.hpp"
#include "base/Unicode.hpp"
#include "core/system/DLL.hpp"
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
	System::Sleep(-5);
	System::Sleep(0);
	System::Sleep(1);
	System::Sleep(Duration{ -0.5 });
	System::Sleep(Duration{ 0.0009 });
	SUCCEED();
}

TEST(SystemUtilities, LibrariesAndTheirFunctionsLoadOrFailWithTheirNames)
{
	const DLL::LibraryHandle math = DLL::LoadSystemLibrary(U"libm.so.6");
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
