// Data.ini: the bytes the game writes, what it reads back, and the defaults and failures.
#include <csignal>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include "core/Globals.hpp"
#include "core/Hiscore.hpp"
#include "game/support/GameSeams.hpp"
#include "support/TemporaryDirectory.hpp"

using namespace qrv;
using qrv::test::ReadBytes;
using qrv::test::TemporaryDirectory;
using qrv::test::WriteBytes;

namespace
{
	// GoogleTest builds a new fixture for each test, so each one has its own folder and starts
	// without a Data.ini.
	class HiscoreTest : public ::testing::Test
	{
	protected:

		// The scores live in global state that outlasts the fixture, so it is reset on both sides
		// of a test.
		void SetUp() override { taldrin::test::ResetGameState(); }

		void TearDown() override { taldrin::test::ResetGameState(); }

		TemporaryDirectory folder;

		[[nodiscard]] String dataIni() const { return (folder / U"Data.ini"); }
	};

	// The whole expected file: a UTF-8 mark, the section, the key and an empty line, with CRLF
	// ends. For 12345 that is 3 + 9 + 13 + 2 + 2 = 29 bytes.
	[[nodiscard]] std::string Written(const std::string& number)
	{
		return "\xEF\xBB\xBF[score]\r\nscore = " + number + "\r\n\r\n";
	}
}

TEST_F(HiscoreTest, SaveWritesTheFixedLayout)
{
	setGlobalNum(U"score", 12345);
	saveScore(dataIni());

	const std::string bytes = ReadBytes(dataIni());
	EXPECT_EQ(bytes.size(), 29u);
	EXPECT_EQ(bytes, Written("12345"));
}

TEST_F(HiscoreTest, SaveTruncatesTheScore)
{
	// The fraction is cut towards zero, not rounded: 9999.7 stays below 10000 and -3.9 gives -3,
	// not -4.
	const struct { double score; const char* text; } cases[] = {
		{ 9999.7, "9999" },
		{ 0.0, "0" },
		{ -3.9, "-3" },
		{ 2147483647.0, "2147483647" },
		// Out of range for int32 (never reached in play): saturated, not undefined.
		{ 1e12, "2147483647" },
	};

	for (const auto& c : cases)
	{
		setGlobalNum(U"score", c.score);
		saveScore(dataIni());
		EXPECT_EQ(ReadBytes(dataIni()), Written(c.text)) << c.score;
	}
}

TEST_F(HiscoreTest, LoadReadsBackWhatWasSaved)
{
	setGlobalNum(U"score", 12345);
	saveScore(dataIni());
	loadHiscore(dataIni());
	EXPECT_EQ(getGlobalNum(U"hiscore"), 12345.0);
}

TEST_F(HiscoreTest, LoadAcceptsWhatTheINIReaderAccepts)
{
	// No mark, bare LF ends, a comment, a foreign section and an extra key are all accepted, and
	// 0x20 is read as hexadecimal 32.
	WriteBytes(dataIni(), "; written by hand\n[other]\nx = 1\n[score]\nscore=0x20\nextra = 3\n");
	loadHiscore(dataIni());
	EXPECT_EQ(getGlobalNum(U"hiscore"), 32.0);
}

TEST_F(HiscoreTest, MissingOrUnreadableFileGivesTenThousand)
{
	const std::string contents[] = { "", "not an ini [[[" };

	// First with no file at all; the loop then covers an empty file and a broken one.
	loadHiscore(dataIni());
	EXPECT_EQ(getGlobalNum(U"hiscore"), 10000.0);

	for (const std::string& content : contents)
	{
		// A value other than the default, so that 10000 can only come from this load and not from
		// the one before.
		setGlobalNum(U"hiscore", 1);
		WriteBytes(dataIni(), content);
		loadHiscore(dataIni());
		EXPECT_EQ(getGlobalNum(U"hiscore"), 10000.0) << content;
	}
}

TEST_F(HiscoreTest, ASectionWithoutAnIntegerScoreThrowsParseError)
{
	// These parse as INI but give no integer under [score]: a word, a missing key, a missing
	// section. Unlike an unreadable file, they do not fall back to the default.
	const std::string contents[] = {
		"[score]\r\nscore = abc\r\n",
		"[score]\r\nbest = 5\r\n",
		"[other]\r\nscore = 5\r\n",
	};

	for (const std::string& content : contents)
	{
		WriteBytes(dataIni(), content);
		EXPECT_THROW(loadHiscore(dataIni()), ParseError) << content;
	}
}

TEST_F(HiscoreTest, SaveReplacesTheFileInsteadOfRewritingItInPlace)
{
	WriteBytes(dataIni(), "[score]\r\nscore = 1\r\n");
	// The inode number identifies the file itself, whatever its name, so it tells a replaced file
	// from a rewritten one.
	struct stat before{};
	ASSERT_EQ(::stat(folder.native(U"Data.ini").c_str(), &before), 0);

	setGlobalNum(U"score", 777);
	saveScore(dataIni());

	struct stat after{};
	ASSERT_EQ(::stat(folder.native(U"Data.ini").c_str(), &after), 0);
	// A new file renamed over the old one: a process killed mid-save leaves the old file whole.
	EXPECT_NE(before.st_ino, after.st_ino);
	EXPECT_EQ(ReadBytes(dataIni()), Written("777"));

	// Data.ini must be the only entry left; a temporary file that stayed behind would make it two.
	size_t files = 0;
	for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator{ folder.native() })
	{
		++files;
	}
	EXPECT_EQ(files, 1u);
}

TEST_F(HiscoreTest, AKilledSaveLeavesTheOldScoreOrTheNewOne)
{
	// A child saves two scores in turn until it is killed at a random moment, 50 times.
	std::mt19937 random{ 46 };
	// Microseconds, so a kill comes up to 3 ms after the fork and can land at different points of
	// a save.
	std::uniform_int_distribution<int> delay{ 0, 3000 };
	setGlobalNum(U"score", 111);
	// A complete file must exist before the first kill, as a child may die before its first save
	// is done.
	saveScore(dataIni());
	for (int kill = 0; kill < 50; ++kill)
	{
		const pid_t child = ::fork();
		ASSERT_GE(child, 0);
		// The child never leaves this loop, so it cannot return into GoogleTest and run the
		// remaining tests a second time.
		if (child == 0)
		{
			for (bool high = false;; high = !high)
			{
				setGlobalNum(U"score", (high ? 2222222 : 111));
				saveScore(dataIni());
			}
		}
		::usleep(static_cast<useconds_t>(delay(random)));
		::kill(child, SIGKILL);
		int status = 0;
		// Waiting reaps the child and makes sure that it has stopped writing before the file is
		// read.
		ASSERT_EQ(::waitpid(child, &status, 0), child);
		const std::string now = ReadBytes(dataIni());
		// The two scores differ in length, 3 and 7 digits, so a file cut short or partly
		// overwritten matches neither.
		ASSERT_TRUE((now == Written("111")) || (now == Written("2222222"))) << "kill " << kill << ": " << now;
	}
	// The file left by the last kill must also load, not just compare equal.
	loadHiscore(dataIni());
	EXPECT_TRUE((getGlobalNum(U"hiscore") == 111.0) || (getGlobalNum(U"hiscore") == 2222222.0));
}
