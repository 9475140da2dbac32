// A box's long lines broken to fit its screen: where a line may break, and that nothing but line
// breaks is added.
#include <gtest/gtest.h>
#include <string>
#include "platform/sdl/MessageBoxLines.hpp"

using namespace qrv;

namespace
{
	// One unit for a character of text written with spaces, two for one written without (as a
	// fixed font draws them).
	int Advance(const char32_t c)
	{
		return ((0x2E80 <= c) ? 2 : 1);
	}

	std::string WithoutAddedBreaks(std::string broken, const std::string& original)
	{
		size_t at = 0;

		for (size_t i = 0; i < original.size(); ++i, ++at)
		{
			while ((at < broken.size()) && (broken[at] == '\n') && (original[i] != '\n'))
			{
				broken.erase(at, 1);
			}
		}

		return broken;
	}
}

TEST(MessageBoxLines, LongLinesBreakWhereTheyMayAndNothingElseChanges)
{
	const struct
	{
		std::string text;

		int limit;

		std::string broken;
	} cases[] = {
		// Short enough: as it stands.
		{ "Error | E200", 12, "Error | E200" },
		// After a space, which stays at the end of its line and does not count towards it.
		{ "aaa bbb ccc", 7, "aaa bbb \nccc" },
		{ "aaaa    bbbb", 4, "aaaa    \nbbbb" },
		// Each line of the text by itself; its own breaks and empty lines stay.
		{ "aaaa bbbb\n\nc", 5, "aaaa \nbbbb\n\nc" },
		// A word wider than the limit breaks between its characters.
		{ "abcdefghij", 4, "abcd\nefgh\nij" },
		{ "ab abcdefghij", 4, "ab \nabcd\nefgh\nij" },
		// Japanese between any two characters, but never before a closing mark, the prolonged
		// sound mark or small kana, nor after an opening mark.
		{ "アセットが毎フレーム。", 8, "アセット\nが毎フ\nレーム。" },
		{ "変数です。「型」", 10, "変数です。\n「型」" },
		{ "[OK] を押して Web ブラウザで", 12, "[OK] を押し\nて Web ブラ\nウザで" },
	};

	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.text);
		const std::string broken = platform::sdl::BreakLongLines(c.text, c.limit, Advance);
		EXPECT_EQ(broken, c.broken);
		EXPECT_EQ(WithoutAddedBreaks(broken, c.text), c.text);
	}
}

TEST(MessageBoxLines, TheEngineBoxsLinesTakeThreeQuartersOfTheScreenAtMost)
{
	EXPECT_EQ(platform::sdl::MessageBoxLineLimit(1280), 960);

	const std::string text = "Error | E200\n\nVariables of type Texture must be initialized after the engine has started. If declared as a global variable or a static member variable, initialization occurs before the engine starts, causing an error.\n\nPress [OK] to open the troubleshooting page in your web browser.";
	// 7 pixels a character, as X's fixed font of 12 points draws them: 137 characters a line.
	const std::string broken = platform::sdl::BreakLongLines(text, platform::sdl::MessageBoxLineLimit(1280), [](char32_t) { return 7; });
	EXPECT_EQ(broken, "Error | E200\n\nVariables of type Texture must be initialized after the engine has started. If declared as a global variable or a static member variable, \ninitialization occurs before the engine starts, causing an error.\n\nPress [OK] to open the troubleshooting page in your web browser.");
}
