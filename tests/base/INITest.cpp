/*
 * Checks INI documents by loading, editing and saving them, mostly through files in a temporary
 * folder that each test makes for itself. Text written as raw bytes goes through the parser into
 * sections and keys, and the saved output is compared byte for byte or loaded again. Loading is
 * strict, since one bad line rejects the file, while saving writes whatever the document holds.
 * That is why some saved documents would not read back the same. The tests also cover what saving
 * does to the folder around the target: replaced files, links and leftovers.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include "base/INI.hpp"
#include "base/Unicode.hpp"
#include "support/FuzzRepro.hpp"
#include "support/LogCapture.hpp"
#include "support/TemporaryDirectory.hpp"

using namespace qrv;
using test::ReadBytes;
using test::TemporaryDirectory;
using test::WriteBytes;

namespace
{
	// Everything in the folder but the file itself, to catch temporary files left behind.
	size_t OtherFiles(const TemporaryDirectory& dir, StringView name)
	{
		size_t n = 0;
		for (const auto& entry : std::filesystem::directory_iterator{ dir.native() })
		{
			// The comparison gives a bool that is added as 0 or 1. Only the entries directly in
			// the folder are counted, and subfolders count as one.
			n += (entry.path().filename() != Unicode::ToUTF8(name));
		}
		return n;
	}
}

TEST(INI, SaveWritesTheFixedLayout)
{
	const TemporaryDirectory dir;
	WriteBytes(dir / U"in.ini", "x=1\n[s]\na = b ; c\n");
	INI ini{ dir / U"in.ini" };
	ASSERT_FALSE(ini.isEmpty());
	ASSERT_TRUE(ini.save(dir / U"out.ini"));
	// The saved form starts with the UTF-8 byte order mark, puts spaces around the equals sign,
	// ends lines with CR LF and closes each section with an empty line. The input had none of
	// these, so they come from the writer.
	EXPECT_EQ(ReadBytes(dir / U"out.ini"), "\xEF\xBB\xBF" "x = 1\r\n\r\n[s]\r\na = b ; c\r\n\r\n");

	WriteBytes(dir / U"two.ini", "[a]\nk1=v1\nk2=v2\n[b]\nk=v\n");
	// Source and target are the same path: the constructor has read the document before save
	// replaces the file.
	ASSERT_TRUE(INI{ dir / U"two.ini" }.save(dir / U"two.ini"));
	EXPECT_EQ(ReadBytes(dir / U"two.ini"), "\xEF\xBB\xBF[a]\r\nk1 = v1\r\nk2 = v2\r\n\r\n[b]\r\nk = v\r\n\r\n");

	ASSERT_TRUE(INI{}.save(dir / U"empty.ini"));
	EXPECT_EQ(ReadBytes(dir / U"empty.ini"), "\xEF\xBB\xBF");

	// The global section is written first wherever it stands.
	INI built;
	built.write(U"s", U"a", U"b");
	built.writeGlobal(U"k", U"v");
	ASSERT_TRUE(built.save(dir / U"built.ini"));
	EXPECT_EQ(ReadBytes(dir / U"built.ini"), "\xEF\xBB\xBFk = v\r\n\r\n[s]\r\na = b\r\n\r\n");
}

TEST(INI, DottedNamesReadTheGameConfiguration)
{
	INI ini{ U"/TEST/text/config.ini" };
	// The name is split at the dot into the section Sys and the key WindowSize, so it reads the
	// same value as getValue with both parts.
	EXPECT_EQ(ini[U"Sys.WindowSize"], U"true");
	const INI& constant = ini;
	EXPECT_EQ(constant[U"Sys.FullScreen"], U"false");
	EXPECT_EQ(ini.getValue(U"Sys", U"WindowSize"), U"true");
	EXPECT_TRUE(ini.hasSection(U"Sys"));
	EXPECT_FALSE(ini.hasSection(U"sys")); // names are compared exactly
}

TEST(INI, LinesAreTrimmedAndSplitAtTheFirstEquals)
{
	const TemporaryDirectory dir;
	WriteBytes(dir / U"p.ini", "g = global\n"
							   "; comment\n"
							   "# comment = too\n"
							   "[ spaced ]\n"
							   "  name = some value ; not a comment  \n"
							   "path=C:/a=b\n"
							   "empty=\n"
							   "[a]trailing\n"
							   "quoted = \"q\"\n");
	// Spaces around names and values go, and so does the text after a closing bracket. A semicolon
	// or hash starts a comment only at the start of a line, and quotes stay part of the value. In
	// path=C:/a=b only the first equals sign separates, leaving C:/a=b.
	INI ini{ dir / U"p.ini" };
	EXPECT_EQ(ini.getGlobalValue(U"g"), U"global");
	// A name without a dot is looked up in the global section.
	EXPECT_EQ(ini[U"g"], U"global");
	EXPECT_EQ(ini.getValue(U"spaced", U"name"), U"some value ; not a comment");
	EXPECT_EQ(ini[U"spaced.path"], U"C:/a=b");
	EXPECT_TRUE(ini.hasValue(U"spaced", U"empty"));
	EXPECT_EQ(ini.getValue(U"a", U"quoted"), U"\"q\"");
	// The three are the global section, which g opened without a header, then spaced and a.
	EXPECT_EQ(ini.sections().size(), 3u);
}

TEST(INI, OneBadLineRejectsTheWholeFile)
{
	// In order: a repeated section, a repeated key, a line without an equals sign, an empty key,
	// an unclosed header and a second global section.
	const char* files[] = {
		"[a]\nk=v\n[a]\n",
		"[a]\nk=1\nk=2\n",
		"[a]\nnovalue\n",
		"[a]\n=v\n",
		"[a\nk=v\n",
		"x=1\n[]\n", // the global section exists already
	};
	const TemporaryDirectory dir;
	for (const char* file : files)
	{
		SCOPED_TRACE(file);
		WriteBytes(dir / U"bad.ini", file);
		INI ini;
		// The document is filled first so that the test can tell a cleared document from one that
		// was empty all along. A load that fails drops the earlier content too.
		ini.write(U"kept", U"k", U"v");
		EXPECT_FALSE(ini.load(dir / U"bad.ini"));
		EXPECT_TRUE(ini.isEmpty());
		EXPECT_TRUE(INI{ dir / U"bad.ini" }.isEmpty());
	}
	EXPECT_FALSE(INI{}.load(dir / U"missing.ini"));
}

TEST(INI, TheGlobalSection)
{
	const TemporaryDirectory dir;
	WriteBytes(dir / U"g.ini", "[]\nx=1\n[s]\ny=2\n");
	INI ini{ dir / U"g.ini" };
	EXPECT_EQ(ini.getGlobalValue(U"x"), U"1");
	EXPECT_TRUE(ini.hasGlobalValue(U"x"));
	EXPECT_FALSE(ini.hasGlobalValue(U"y"));

	// Global keys loaded into a document that has sections but no global one: it is made.
	WriteBytes(dir / U"more.ini", "late=3\n[t]\nz=4\n");
	INI other;
	other.write(U"s", U"a", U"b");
	// A successful load adds to what is there: s.a is still found afterwards, beside the new
	// global key and the section t.
	ASSERT_TRUE(other.load(dir / U"more.ini"));
	EXPECT_EQ(other.getGlobalValue(U"late"), U"3");
	EXPECT_EQ(other[U"t.z"], U"4");
	EXPECT_EQ(other[U"s.a"], U"b");
}

TEST(INI, ReadingNeverCreatesWritingDoes)
{
	const TemporaryDirectory dir;
	INI ini;
	EXPECT_EQ(ini.getValue(U"missing", U"k"), U"");
	EXPECT_FALSE(ini.hasSection(U"missing"));
	EXPECT_FALSE(static_cast<bool>(ini));

	// On a document that is not const, the brackets create a missing section and key with an empty
	// value and return a reference to it. The value is assigned before the next key is added, so
	// the test does not rely on the reference surviving an insertion.
	String& value = ini[U"missing.k"];
	EXPECT_EQ(value, U"");
	EXPECT_TRUE(ini.hasValue(U"missing", U"k"));
	value = U"7";
	ini[U"missing.second"] = U"8";
	ini.write(U"score", U"score", U"100");
	// Writing an existing key replaces its value, so the saved section has a single score line
	// with 200.
	ini.write(U"score", U"score", U"200");
	ASSERT_TRUE(ini.save(dir / U"w.ini"));
	EXPECT_EQ(ReadBytes(dir / U"w.ini"), "\xEF\xBB\xBF[missing]\r\nk = 7\r\nsecond = 8\r\n\r\n[score]\r\nscore = 200\r\n\r\n");

	INI reloaded{ dir / U"w.ini" };
	EXPECT_EQ(reloaded[U"score.score"], U"200");
}

TEST(INI, RemoveSectionKeepsTheOthersFindable)
{
	INI ini;
	ini.write(U"a", U"k", U"1");
	ini.write(U"b", U"k", U"2");
	ini.write(U"c", U"k", U"3");
	// Removing the first section moves the later ones forward, so any stored positions have to
	// follow. Afterwards b is at 0 and c at 1, and the key written below must land in c, giving it
	// two keys.
	ini.removeSection(U"a");
	ini.removeSection(U"nothing");
	EXPECT_FALSE(ini.hasSection(U"a"));
	EXPECT_EQ(ini.getValue(U"b", U"k"), U"2");
	EXPECT_EQ(ini.getValue(U"c", U"k"), U"3");
	ini.write(U"c", U"new", U"4");
	EXPECT_EQ(ini.sections()[1].keys.size(), 2u);
	// Adding a section that exists changes nothing, so the count stays at two.
	ini.addSection(U"b");
	EXPECT_EQ(ini.sections().size(), 2u);
}

TEST(INI, SaveWritesEveryDocumentAsItStands)
{
	struct Case
	{
		const char* name;
		StringView section, key, value;
		const char* bytes;
	};
	// A line feed becomes CR LF (the writer's rule); nothing is refused or escaped.
	const Case cases[] = {
		{ "line feed in a value", U"s", U"k", U"two\nlines", "[s]\r\nk = two\r\nlines\r\n\r\n" },
		{ "value with outer spaces", U"s", U"k", U" padded ", "[s]\r\nk =  padded \r\n\r\n" },
		{ "equals in a key", U"s", U"a=b", U"v", "[s]\r\na=b = v\r\n\r\n" },
		{ "key starting with ;", U"s", U";k", U"v", "[s]\r\n;k = v\r\n\r\n" },
		{ "empty key", U"s", U"", U"v", "[s]\r\n = v\r\n\r\n" },
		{ "] in a section", U"a]b", U"k", U"v", "[a]b]\r\nk = v\r\n\r\n" },
		{ "global key", U"", U"k", U"v", "k = v\r\n\r\n" },
	};
	const TemporaryDirectory dir;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		INI ini;
		// An empty section name means the global section, which is why the last case is saved
		// without a header.
		ini.write(c.section, c.key, c.value);
		ASSERT_TRUE(ini.save(dir / U"Data.ini"));
		EXPECT_EQ(ReadBytes(dir / U"Data.ini"), std::string{ "\xEF\xBB\xBF" } + c.bytes);
		// The rounds share one target, so this also shows that replacing an existing file leaves
		// no temporary file beside it.
		EXPECT_EQ(OtherFiles(dir, U"Data.ini"), 0u);
	}

	// The global section comes first wherever it stands; an empty document is the mark alone.
	INI ini;
	ini.write(U"s", U"a", U"b");
	ini.writeGlobal(U"k", U"v");
	ASSERT_TRUE(ini.save(dir / U"Data.ini"));
	EXPECT_EQ(ReadBytes(dir / U"Data.ini"), "\xEF\xBB\xBFk = v\r\n\r\n[s]\r\na = b\r\n\r\n");
	ASSERT_TRUE(INI{}.save(dir / U"Data.ini"));
	EXPECT_EQ(ReadBytes(dir / U"Data.ini"), "\xEF\xBB\xBF");
}

TEST(INI, SaveReplacesTheFileWhole)
{
	const TemporaryDirectory dir;
	WriteBytes(dir / U"Data.ini", "[score]\nscore=10\n");
	INI ini{ dir / U"Data.ini" };
	ini[U"score.score"] = U"20";
	ASSERT_TRUE(ini.save(dir / U"Data.ini"));
	EXPECT_EQ(ReadBytes(dir / U"Data.ini"), "\xEF\xBB\xBF[score]\r\nscore = 20\r\n\r\n");
	EXPECT_EQ(OtherFiles(dir, U"Data.ini"), 0u);

	// Through a link, the file it points to is replaced and the link stays.
	std::filesystem::create_symlink(dir.native(U"Data.ini"), dir.native(U"link.ini"));
	ini[U"score.score"] = U"30";
	ASSERT_TRUE(ini.save(dir / U"link.ini"));
	EXPECT_TRUE(std::filesystem::is_symlink(dir.native(U"link.ini")));
	EXPECT_EQ(INI{ dir / U"Data.ini" }[U"score.score"], U"30");

	// A target that cannot be replaced leaves nothing behind.
	ASSERT_TRUE(FileSystem::CreateDirectories(dir / U"folder.ini"));
	// The target is a folder, so the save has to fail, and the folder must remain in place and
	// empty.
	EXPECT_FALSE(ini.save(dir / U"folder.ini"));
	EXPECT_TRUE(FileSystem::IsEmptyDirectory(dir / U"folder.ini"));
	// The link points to itself, so a path through it cannot be resolved and the save fails before
	// anything is written.
	std::filesystem::create_symlink(dir.native(U"loop"), dir.native(U"loop"));
	EXPECT_FALSE(ini.save(dir / U"loop/Data.ini"));
	EXPECT_EQ(OtherFiles(dir, U"Data.ini"), 3u); // link.ini, folder.ini and loop

	// Paths that name no file: the writer says why.
	{
		// The capture is limited to this block, so it holds the messages of these two saves.
		test::LogCapture log;
		EXPECT_FALSE(ini.save(U"/TEST/Data.ini"));
		EXPECT_FALSE(ini.save(U""));
		EXPECT_TRUE(log.contains(LogLevel::Fail, U"❌ BinaryWriter: path is a resource path"));
		EXPECT_TRUE(log.contains(LogLevel::Fail, U"❌ BinaryWriter: path is empty"));
	}

	// Missing folders are made.
	EXPECT_TRUE(ini.save(dir / U"new/folder/Data.ini"));
}

// An empty section of empty name has no header to write: it saves as an empty line, and what loads
// back lacks it; every other section and key of the files fuzzing found comes back.
TEST(INI, AnEmptySectionOfEmptyNameSavesAsAnEmptyLine)
{
	const TemporaryDirectory dir;
	for (const auto& path : test::FuzzReproFiles("base", "ini"))
	{
		SCOPED_TRACE(path.filename().string());
		const INI loaded{ Unicode::FromUTF8(path.string()) };
		if (loaded.sections().empty())
		{
			continue; // refused as a whole
		}
		ASSERT_TRUE(loaded.save(dir / U"saved.ini"));
		const INI reloaded{ dir / U"saved.ini" };
		// Counts the sections that should come back. Comparing it with the reloaded total at the
		// end also catches sections that saving or loading might add.
		size_t kept = 0;
		for (const INISection& section : loaded.sections())
		{
			if (section.section.empty() && section.keys.empty())
			{
				EXPECT_FALSE(reloaded.hasSection(U""));
				continue;
			}
			++kept;
			ASSERT_TRUE(reloaded.hasSection(section.section));
			for (const INIKey& key : section.keys)
			{
				EXPECT_EQ(reloaded.getValue(section.section, key.key), key.value);
			}
		}
		EXPECT_EQ(reloaded.sections().size(), kept);
	}

	// The global section has no header and here no keys, so all that is left of it is the empty
	// line that closes a section, before [s].
	INI built;
	built.addSection(U"");
	built.write(U"s", U"a", U"b");
	ASSERT_TRUE(built.save(dir / U"built.ini"));
	EXPECT_EQ(ReadBytes(dir / U"built.ini"), "\xEF\xBB\xBF\r\n[s]\r\na = b\r\n\r\n");
}
