/*
 * Exercises the engine and application cache paths, the cleaning of application names into folder
 * names, and Zstandard decompression from embedded resources and from disk. Expected paths are
 * built on the home folder supplied by the test support. Most compressed input is made here with
 * the zstd library, so the output can be compared byte for byte with its source. The
 * embedded-resource test writes into the engine cache folder itself and has to remove it again,
 * because the folder test expects it to be absent.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <zstd.h>
#include "base/CacheDirectory.hpp"
#include "base/Unicode.hpp"
#include "support/TemporaryDirectory.hpp"
#include "support/TemporaryHome.hpp"

using namespace qrv;
using test::ReadBytes;
using test::TemporaryDirectory;
using test::WriteBytes;

namespace
{
	FilePath Home()
	{
		return Unicode::FromUTF8(test::TemporaryHomePath());
	}

	std::string Compressed(const std::string& text)
	{
		// ZSTD_compressBound gives the worst-case size, so the call cannot run out of room; the
		// buffer is then cut to the n bytes really written.
		std::string out(ZSTD_compressBound(text.size()), '\0');
		const size_t n = ZSTD_compress(out.data(), out.size(), text.data(), text.size(), 3);
		EXPECT_FALSE(ZSTD_isError(n));
		out.resize(n);
		return out;
	}

	// Text that compresses, yet decodes into many 128 KiB blocks.
	std::string LongText()
	{
		std::string text;
		for (int32 i = 0; text.size() < 1'000'000; ++i)
		{
			// The remainders keep neighbouring lines different: i = 1 gives 7919, and i = 13 gives
			// 102947 % 100003 = 2944.
			text += "glyph " + std::to_string(i * 7919 % 100003) + " advances by " + std::to_string(i % 97) + "\n";
		}
		return text;
	}
}

TEST(CacheDirectory, FoldersOfTheEngineAndTheApplication)
{
	EXPECT_EQ(GetEngineCacheDirectory(), Home() + U".cache/Morvane/0.6.15/");
	EXPECT_EQ(GetAppCacheDirectory(U"Taldrin"), Home() + U".local/share/MorvaneApps/Taldrin/");
	EXPECT_EQ(GetAppCacheDirectory(U"a/b"), Home() + U".local/share/MorvaneApps/ab/");
	EXPECT_EQ(GetAppCacheDirectory(U"..."), Home() + U".local/share/MorvaneApps/92DD4E6083247AFB/");
	EXPECT_FALSE(FileSystem::Exists(GetEngineCacheDirectory())); // not made here
}

TEST(CacheDirectory, SanitizeAppNameRemovesPathCharacters)
{
	struct Case
	{
		StringView name, folder;
	};
	// A name that keeps no character falls back to a 64-bit hash of the original in hexadecimal,
	// so the folder name is not empty.
	const Case cases[] = {
		{ U"My Game: Deluxe", U"My Game Deluxe" },
		{ U"a/b", U"ab" },
		{ U"<\"*,./:;>?|\\x", U"x" },
		{ U"Ünïcödé ✓", U"Ünïcödé ✓" },
		{ U"...", U"92DD4E6083247AFB" },
		{ U"", U"CBF29CE484222325" }, // the hash of the empty name
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(Unicode::ToUTF8(c.name));
		EXPECT_EQ(SanitizeAppName(c.name), c.folder);
	}
}

TEST(CacheDirectory, DecompressesAnEmbeddedResourceIntoTheCache)
{
	const FilePath target = GetEngineCacheDirectory() + U"font/sample.txt";
	ASSERT_TRUE(DecompressZstdFile(U"/TEST/text/sample.txt.zstdcmp", target));
	std::string expected;
	for (int32 i = 0; i < 200; ++i)
	{
		expected += "Morvane keeps its fonts compressed.\n";
	}
	EXPECT_EQ(ReadBytes(target), expected);
	FileSystem::Remove(GetEngineCacheDirectory());
}

TEST(CacheDirectory, DecompressesLargeAndConcatenatedFrames)
{
	const TemporaryDirectory dir;
	const std::string text = LongText();
	WriteBytes(dir / U"big.zstdcmp", Compressed(text));
	ASSERT_TRUE(DecompressZstdFile(dir / U"big.zstdcmp", dir / U"big"));
	EXPECT_EQ(ReadBytes(dir / U"big"), text);

	// Decoding must go on after the first frame ends, or only "first," would come out. A file with
	// no frame at all counts as success and gives an empty file.
	WriteBytes(dir / U"two.zstdcmp", Compressed("first,") + Compressed("second"));
	ASSERT_TRUE(DecompressZstdFile(dir / U"two.zstdcmp", dir / U"two"));
	EXPECT_EQ(ReadBytes(dir / U"two"), "first,second");

	WriteBytes(dir / U"empty.zstdcmp", "");
	EXPECT_TRUE(DecompressZstdFile(dir / U"empty.zstdcmp", dir / U"empty"));
	EXPECT_EQ(ReadBytes(dir / U"empty"), "");
}

TEST(CacheDirectory, BadSourcesLeaveTheDestinationAsItWas)
{
	const TemporaryDirectory dir;

	// Not Zstandard: nothing is made, and nothing is left beside it.
	WriteBytes(dir / U"plain.zstdcmp", "this is not compressed");
	EXPECT_FALSE(DecompressZstdFile(dir / U"plain.zstdcmp", dir / U"plain"));
	EXPECT_FALSE(FileSystem::Exists(dir / U"plain"));

	// Cut short inside a frame, at several places: the file already there stays, never an empty
	// or partial file that later runs (which take any file of the name as extracted) would use.
	const std::string whole = Compressed(LongText());
	// With only the last byte missing, much of the text can be decoded before the loss shows, so
	// success must depend on reaching the end of the frame.
	for (const size_t cut : { whole.size() - 1, whole.size() / 2, size_t{ 20 } })
	{
		SCOPED_TRACE(cut);
		WriteBytes(dir / U"cut.zstdcmp", whole.substr(0, cut));
		WriteBytes(dir / U"cut", "stale");
		EXPECT_FALSE(DecompressZstdFile(dir / U"cut.zstdcmp", dir / U"cut"));
		EXPECT_EQ(ReadBytes(dir / U"cut"), "stale");
	}
	// Counting the entries also catches a temporary file left behind under an unexpected name.
	size_t files = 0;
	for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator{ dir.native() })
	{
		++files;
	}
	EXPECT_EQ(files, 3u); // the two sources and "cut"

	// A missing source creates nothing.
	EXPECT_FALSE(DecompressZstdFile(U"/TEST/missing.zstdcmp", dir / U"never"));
	EXPECT_FALSE(DecompressZstdFile(dir / U"missing.zstdcmp", dir / U"never"));
	EXPECT_FALSE(FileSystem::Exists(dir / U"never"));

	// A destination that cannot be written.
	EXPECT_FALSE(DecompressZstdFile(U"/TEST/text/sample.txt.zstdcmp", U"/TEST/x"));
	// On Linux /dev/full exists but refuses writes for lack of space, a different obstacle from
	// the resource path above.
	EXPECT_FALSE(DecompressZstdFile(U"/TEST/text/sample.txt.zstdcmp", U"/dev/full"));
}
