// The licence list and the bytes of its page.
#include <filesystem>
#include <gmock/gmock.h>
#include <Morvane.hpp>
#include "core/license/detail/BuiltInLicenses.hpp"
#include "support/EngineRunner.hpp"
#include "support/TemporaryDirectory.hpp"
#include "core/license/detail/CLicenseManager.hpp"

using namespace qrv;

namespace
{
	// Splits at CR LF pairs only, so a lone line feed stays inside its line. The rest after the
	// last pair is always added, even when empty: a text ending in a line break gives a final
	// empty line, and an empty text gives one line.
	[[nodiscard]]
	std::vector<std::string> SplitLines(const std::string& bytes)
	{
		std::vector<std::string> lines;
		size_t begin = 0;

		while (true)
		{
			const size_t end = bytes.find("\r\n", begin);
			lines.push_back(bytes.substr(begin, (end == std::string::npos) ? std::string::npos : (end - begin)));

			if (end == std::string::npos)
			{
				return lines;
			}

			begin = (end + 2);
		}
	}
}

TEST(LicensePage, BytesOfThePage)
{
	const std::string page = detail::MakeLicensePage({
		LicenseInfo{ U"A<B&C \"q\" 'a' >", U"a\nb & <c>", U"x<y\nz" },
		LicenseInfo{ U"Second", U"", U"" } });

	EXPECT_TRUE(page.starts_with("\xEF\xBB\xBF<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
		"<title>Licenses</title>\r\n<style>\r\nbody\t\t{ background-color: #f9f9f9;"));
	EXPECT_TRUE(page.ends_with("</div>\r\n\r\n<br>\r\n</body>\r\n</html>"));
	EXPECT_EQ(page.find('\n'), (page.find("\r\n") + 1)) << "every line feed follows a carriage return";

	const std::vector<std::string> lines = SplitLines(page);
	// Stops the test here if the page is too short, because the fixed indexes and the iterator
	// range below would run past the end.
	ASSERT_GE(lines.size(), 30u);
	EXPECT_EQ(lines[7], "h3\t\t\t{ color: #333333; text-align: center; font-size: 28px; }");
	EXPECT_EQ(lines[11], "div.c2\t\t{ padding-bottom: 24px; color: #888888; text-align: center; font-size: 9px; }");

	// The head ends without a line break: the first notice starts on its last line.
	const std::vector<std::string> firstNotice(lines.begin() + 15, lines.begin() + 28);
	EXPECT_EQ(firstNotice, (std::vector<std::string>{
		"<h3>Licenses</h3><div class=\"c0\">",
		"A&lt;B&amp;C &quot;q&quot; &apos;a&apos; &gt;",
		"</div>", "",
		"<div class=\"c1\">",
		"a<br>b &amp; &lt;c&gt;",
		"</div>", "",
		"<div class=\"c2\">",
		"x<y<br>z",
		"</div>", "",
		"<div class=\"c0\">" }));
}

TEST(LicensePage, TheListStartsWithTheEngineAndTheProgramsNoticesGoInFront)
{
	CLicenseManager manager;
	const size_t builtIn = detail::BuiltInLicenseCount;
	ASSERT_EQ(manager.enumLicenses().size(), builtIn);
	EXPECT_EQ(manager.enumLicenses().front().title, U"Morvane Engine");
	// Until a name is set, the application is named after the running module.
	EXPECT_EQ(manager.getApplicationName(), FileSystem::BaseName(FileSystem::ModulePath()));

	for (const LicenseInfo& license : manager.enumLicenses())
	{
		EXPECT_FALSE(license.title.empty());
		EXPECT_FALSE(license.text.empty()) << Unicode::ToUTF8(license.title);
	}

	// The list has already been read, so the built-in notices are in it and the program's own have
	// to be inserted in front of them.
	manager.addLicense(LicenseInfo{ U"First added", U"", U"" });
	manager.setApplicationLicense(U"Game", LicenseInfo{ U"Game", U"(c) one", U"" });
	manager.addLicense(LicenseInfo{ U"Second added", U"", U"" });
	// Replaces the application's notice instead of adding another, so the four calls leave three
	// new entries. It keeps the first place even though another notice was added before it.
	manager.setApplicationLicense(U"Renamed", LicenseInfo{ U"Game 2", U"(c) two", U"text" });

	const Array<LicenseInfo>& licenses = manager.enumLicenses();
	ASSERT_EQ(licenses.size(), (builtIn + 3));
	EXPECT_EQ(licenses[0].title, U"Game 2");
	EXPECT_EQ(licenses[0].copyright, U"(c) two");
	EXPECT_EQ(licenses[1].title, U"First added");
	EXPECT_EQ(licenses[2].title, U"Second added");
	EXPECT_EQ(licenses[3].title, U"Morvane Engine");
	EXPECT_EQ(manager.getApplicationName(), U"Renamed");
}

TEST(LicensePage, NoticesGivenBeforeTheListIsFirstReadComeBeforeTheBuiltInOnes)
{
	CLicenseManager manager;
	manager.setApplicationLicense(U"Game", LicenseInfo{ U"Game", U"(c) one", U"" });
	manager.addLicense(LicenseInfo{ U"Added", U"", U"" });
	manager.setApplicationLicense(U"Game", LicenseInfo{ U"Game 2", U"", U"" });

	// This first read puts the built-in notices behind those already given. Three calls left two
	// entries, since the second application notice replaced the first.
	const Array<LicenseInfo>& licenses = manager.enumLicenses();
	ASSERT_EQ(licenses.size(), (detail::BuiltInLicenseCount + 2));
	EXPECT_EQ(licenses[0].title, U"Game 2");
	EXPECT_EQ(licenses[1].title, U"Added");
	EXPECT_EQ(licenses[2].title, U"Morvane Engine");
	EXPECT_EQ(licenses.back().title, Unicode::FromUTF8(detail::BuiltInLicenses[detail::BuiltInLicenseCount - 1].title));
	EXPECT_EQ(manager.enumLicenses().size(), licenses.size()) << "a second read adds nothing";
}

TEST(LicensePage, ShowInBrowserReplacesThePageInTheApplicationsDataFolder)
{
	FilePath page;
	std::string before, after;

	// The calls run inside an engine, and the page is read straight after each ShowInBrowser, so
	// the file has to be complete when that returns.
	EXPECT_EQ(test::RunEngineWith([&]
		{
			// The name decides the data folder, so one used only here keeps the page apart and
			// lets the files be counted at the end.
			LicenseManager::SetApplicationLicense(U"Page Test", LicenseInfo{ U"Page Test", U"", U"marker-of-the-first-page" });
			page = (GetAppCacheDirectory(U"Page Test") + U"Licenses.html");
			// Puts a file in place first, so that even the first call has to replace one.
			test::WriteBytes(page, "an older, longer page that must not shine through the new one");
			LicenseManager::ShowInBrowser();
			before = test::ReadBytes(page);

			LicenseManager::SetApplicationLicense(U"Page Test", LicenseInfo{ U"Page Test", U"", U"marker-of-the-second-page" });
			LicenseManager::ShowInBrowser();
			after = test::ReadBytes(page);
		}), 0);

	EXPECT_TRUE(before.starts_with("\xEF\xBB\xBF<!DOCTYPE html>"));
	EXPECT_NE(before.find("marker-of-the-first-page"), std::string::npos);
	EXPECT_TRUE(after.ends_with("</html>"));
	EXPECT_NE(after.find("marker-of-the-second-page"), std::string::npos);
	// The first marker must be gone from both the notice list and the file, so the second page is
	// neither added to the list nor appended to the old page.
	EXPECT_EQ(after.find("marker-of-the-first-page"), std::string::npos);
	// Counts the entries of the page's folder, where a default-constructed iterator marks the end.
	// One entry means the page alone.
	const auto files = std::distance(std::filesystem::directory_iterator{ Unicode::ToUTF8(FileSystem::ParentPath(page)) },
		std::filesystem::directory_iterator{});
	EXPECT_EQ(files, 1) << "no temporary file is left";
}
