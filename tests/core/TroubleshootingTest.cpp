/*
 * Checks how a numbered warning or error becomes a message box, a log line and an opened help
 * page. The locale variables choose the language of the message and of the page, while the help
 * base address decides where the page lies. Both are state of the whole process, so the tests that
 * set them put them back. Most tests read the result from an OutputCapture; one places a script
 * named xdg-open on PATH and reads what it wrote.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>
#include <optional>
#include <string>
#include "base/Unicode.hpp"
#include "core/system/System.hpp"
#include "core/system/detail/DesktopOpener.hpp"
#include "core/troubleshooting/Troubleshooting.hpp"
#include "support/OutputCapture.hpp"
#include "support/TemporaryDirectory.hpp"

using namespace qrv;

namespace
{
	// Sets the three locale variables for the scope and restores them afterwards.
	class ScopedLocale
	{
	public:
		// A null argument removes the variable and an empty string sets it empty, so a test can
		// tell the two apart.
		ScopedLocale(const char* lcAll, const char* lcMessages, const char* lang)
		{
			const char* values[3] = { lcAll, lcMessages, lang };

			for (int i = 0; i < 3; ++i)
			{
				// The old value is copied before setenv or unsetenv, which may invalidate the
				// pointer from getenv.
				if (const char* old = std::getenv(Names[i]))
				{
					m_saved[i] = old;
				}

				if (values[i])
				{
					::setenv(Names[i], values[i], 1);
				}
				else
				{
					::unsetenv(Names[i]);
				}
			}
		}

		// Puts back what was there: a saved value is set again, and a variable that was not set is
		// removed, not left empty.
		~ScopedLocale()
		{
			for (int i = 0; i < 3; ++i)
			{
				if (m_saved[i])
				{
					::setenv(Names[i], m_saved[i]->c_str(), 1);
				}
				else
				{
					::unsetenv(Names[i]);
				}
			}
		}

	private:
		// The order has to match `values` in the constructor, since both arrays share one index.
		static constexpr const char* Names[3] = { "LC_ALL", "LC_MESSAGES", "LANG" };

		// No value means the variable was unset, which differs from a saved empty string.
		std::optional<std::string> m_saved[3];
	};
}

TEST(Troubleshooting, TheInterfaceLanguageComesFromTheFirstLocaleVariableSet)
{
	struct Case
	{
		const char* lcAll;

		const char* lcMessages;

		const char* lang;

		const char32* expected;
	};

	// LC_ALL wins over LC_MESSAGES, and that over LANG. An empty value counts as unset, so ""
	// falls through to pt_BR, but "C" is a value: it ends the search with en-US although LANG says
	// Japanese. The encoding or modifier is cut and the underscore becomes a hyphen, as in
	// "de_DE@euro" to de-DE.
	const Case cases[] = {
		{ nullptr, nullptr, "ja_JP.UTF-8", U"ja-JP" },
		{ nullptr, "de_DE@euro", "ja_JP.UTF-8", U"de-DE" },
		{ "fr_CA.UTF-8", "de_DE", "ja_JP", U"fr-CA" },
		{ "", nullptr, "pt_BR", U"pt-BR" },
		{ "C", nullptr, "ja_JP.UTF-8", U"en-US" },
		{ nullptr, nullptr, "POSIX", U"en-US" },
		{ nullptr, nullptr, nullptr, U"en-US" },
		{ nullptr, nullptr, "en", U"en" },
	};

	for (const auto& c : cases)
	{
		ScopedLocale locale{ c.lcAll, c.lcMessages, c.lang };
		EXPECT_EQ(GetUILanguage(), c.expected) << (c.lang ? c.lang : "(none)");
	}
}

TEST(Troubleshooting, MessagesFollowTheLanguageWhileTheLogKeepsItsEnglishFrame)
{
	struct Case
	{
		const char* lang;

		const char32* boxText;

		// The {} stands for the help base address and is filled in just before the comparison.
		const char32* logText;
	};

	const Case cases[] = {
		{ "en_US.UTF-8",
			U"Warning | W100\n\nAssets are newly created and discarded in consecutive frames. This may cause performance issues.\n\nPress [OK] to open the troubleshooting page in your web browser.",
			U"Warning (W100) | Assets are newly created and discarded in consecutive frames. This may cause performance issues.\nFor more information, see: {}Morvane/Troubleshooting/blob/main/en-us/warnings/w100.md" },
		{ "ja_JP.UTF-8",
			U"Warning | W100\n\nアセットが毎フレーム連続して新規作成・破棄されています。これはパフォーマンスの低下を引き起こします。\n\n[OK] を押して Web ブラウザでトラブルシューティングのページを開きます。",
			U"Warning (W100) | アセットが毎フレーム連続して新規作成・破棄されています。これはパフォーマンスの低下を引き起こします。\nFor more information, see: {}Morvane/Troubleshooting/blob/main/ja-jp/warnings/w100.md" },
	};

	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.lang);
		ScopedLocale locale{ nullptr, nullptr, c.lang };
		test::OutputCapture capture;
		// An address the system opener refuses at once, so nothing is opened.
		const String previous = Troubleshooting::GetHelpBaseAddress();
		Troubleshooting::SetHelpBaseAddress(U"x-morvane-test:");
		Troubleshooting::ShowWarning(100);
		Troubleshooting::SetHelpBaseAddress(previous);

		const auto boxes = capture.boxes();
		ASSERT_EQ(boxes.size(), 1u);
		EXPECT_EQ(boxes[0].title, U"Morvane Engine");
		// The box has the Error style for a warning too; the level tells them apart only in the
		// log.
		EXPECT_EQ(boxes[0].style, MessageBoxStyle::Error);
		EXPECT_EQ(boxes[0].text, c.boxText);

		const auto lines = capture.lines();
		ASSERT_EQ(lines.size(), 1u);
		EXPECT_EQ(lines[0].level, LogLevel::Warning);
		// The frame around the message stays English in both cases; the message and the language
		// folder, en-us or ja-jp, follow the locale.
		EXPECT_EQ(lines[0].text, String{ c.logText }.replaced(U"{}", U"x-morvane-test:"));
	}
}

TEST(Troubleshooting, E200NamesTheTypeAndTheHelpAddressUsesTheBaseSetting)
{
	ScopedLocale locale{ nullptr, nullptr, "ja_JP.UTF-8" };
	test::OutputCapture capture;
	// An address the system opener refuses at once, so no browser starts.
	const String previous = Troubleshooting::GetHelpBaseAddress();
	Troubleshooting::SetHelpBaseAddress(U"x-morvane-test:");
	// The second argument is the type name, which opens the Japanese sentence in both the box and
	// the log.
	Troubleshooting::ShowError(200, U"Texture");
	Troubleshooting::SetHelpBaseAddress(previous);

	const auto boxes = capture.boxes();
	ASSERT_EQ(boxes.size(), 1u);
	EXPECT_TRUE(boxes[0].text.starts_with(U"Error | E200\n\nTexture 型の変数はエンジンの起動完了後に初期化される必要があります。"));

	const auto lines = capture.lines();
	ASSERT_EQ(lines.size(), 1u);
	EXPECT_EQ(lines[0].level, LogLevel::Error);
	EXPECT_TRUE(lines[0].text.starts_with(U"Error (E200) | Texture 型の変数は"));
	EXPECT_TRUE(lines[0].text.ends_with(U"\nFor more information, see: x-morvane-test:Morvane/Troubleshooting/blob/main/ja-jp/errors/e200.md"));
}

TEST(Troubleshooting, CodesOutsideTheTablesShowNothing)
{
	test::OutputCapture capture;
	// The neighbours of the known codes 100 and 200: an unknown code is ignored without a box or a
	// log line.
	Troubleshooting::ShowWarning(101);
	Troubleshooting::ShowError(199, U"Texture");
	EXPECT_TRUE(capture.boxes().empty());
	EXPECT_TRUE(capture.lines().empty());
}

TEST(Troubleshooting, TheHelpPageOnThisMachineOpensAfterTheBox)
{
	// The pages of the build tree the test was built in.
	const String base = Troubleshooting::GetHelpBaseAddress();
	ASSERT_TRUE(base.starts_with(U"file:///")) << base;
	EXPECT_TRUE(base.ends_with(U"/docs/help/")) << base;

	ScopedLocale locale{ nullptr, nullptr, "en_US.UTF-8" };
	test::TemporaryDirectory folder;
	const std::filesystem::path folderPath{ Unicode::ToUTF8(folder.path()) };
	const std::string opened = (folderPath / "opened.txt").string();
	// The file must bear exactly this name, because the opener is looked up on PATH.
	const std::filesystem::path opener = (folderPath / "xdg-open");
	{
		// The desktop's opener stands in for the browser: it writes down what it was asked to open.
		std::ofstream script{ opener };
		// Appending lets two runs leave two lines. The block ends here so that the script is
		// written out and closed before anything runs it.
		script << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened << "'\n";
	}
	// A new file is not executable, and a PATH search would pass over it.
	std::filesystem::permissions(opener, std::filesystem::perms::owner_all);

	// Copied into a string because the pointer from getenv may not survive the setenv below, and
	// the value is needed to restore PATH.
	const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
	::setenv("PATH", (folderPath.string() + ":" + path).c_str(), 1);
	{
		test::OutputCapture capture;
		Troubleshooting::ShowError(200, U"Font");
		Troubleshooting::ShowWarning(100);
		EXPECT_EQ(capture.boxes().size(), 2u);
	}
	::setenv("PATH", path.c_str(), 1);

	// The opener runs in the background, so the two may finish in either order.
	std::vector<std::string> pages;
	// Waits at most 200 times 50 ms, about ten seconds, and stops as soon as both lines are there.
	for (int attempt = 0; (attempt < 200) && (pages.size() < 2); ++attempt)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds{ 50 });
		std::ifstream file{ opened };
		// The file is read from its start on each attempt, so lines from the attempt before must
		// go or they would count twice.
		pages.clear();
		for (std::string line; std::getline(file, line);)
		{
			pages.push_back(line);
		}
	}

	// Sorting removes the chance order of the two openers: "errors" comes before "warnings".
	std::sort(pages.begin(), pages.end());
	const std::string pagesFolder = Unicode::ToUTF8(base);
	ASSERT_EQ(pages, (std::vector<std::string>{ pagesFolder + "Morvane/Troubleshooting/blob/main/en-us/errors/e200.html",
		pagesFolder + "Morvane/Troubleshooting/blob/main/en-us/warnings/w100.html" }));

	// Web pages, made from the Markdown beside them, for the web browser the footer names.
	for (const auto& page : pages)
	{
		const std::string path = page.substr(std::string_view{ "file://" }.size());
		const std::string html = test::ReadBytes(path);
		EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">")) << path;
		EXPECT_NE(html.find("<h2>How to fix it</h2>"), std::string::npos) << path;
		// Dropping the last four characters removes "html" but keeps the dot: e200.html becomes
		// e200.md.
		EXPECT_TRUE(std::filesystem::is_regular_file(path.substr(0, path.size() - 4) + "md")) << path;
	}
}

TEST(Troubleshooting, AFileAddressIsItsPathPercentEncoded)
{
	EXPECT_EQ(detail::FileURL(U"/usr/share/Morvane/help/"), U"file:///usr/share/Morvane/help/");
	// Slashes stay as separators, while the space, the '#' and each UTF-8 byte of the Japanese
	// name are escaped: three characters become nine escapes.
	EXPECT_EQ(detail::FileURL(U"/home/ana/My Games/#1/ゲーム"), U"file:///home/ana/My%20Games/%231/%E3%82%B2%E3%83%BC%E3%83%A0");
}
