/*
 * Checks how the packaged fonts are unpacked into the user cache folder, which path a typeface
 * then resolves to, and how a font component starts when some of those files are unusable. The
 * fixture gives each test an empty cache folder, so a test first puts there whatever state it
 * needs and then runs extraction or the component. Results are read from two places, the files on
 * disk and the captured log lines. The tests work on the real cache folder of the user, so two of
 * them must not run at the same time.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include "base/CacheDirectory.hpp"
#include "base/FileSystem.hpp"
#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "font/detail/CFont_Headless.hpp"
#include "font/Typeface.hpp"
#include "support/LogCapture.hpp"

namespace
{
	using namespace qrv;

	// Paths relative to the cache folder, and also the names that the log lines quote. The minimal
	// font is left out because it is used straight from the resources. Entry 3 is the file whose
	// write time the first test compares.
	constexpr const char32* CompressedFonts[]{
		U"noto-cjk/NotoSansCJK-Regular.ttc",
		U"noto-emoji/NotoEmoji-Regular.ttf",
		U"noto-emoji/NotoColorEmoji.ttf",
		U"mplus/mplus-1p-thin.ttf",
		U"mplus/mplus-1p-light.ttf",
		U"mplus/mplus-1p-regular.ttf",
		U"mplus/mplus-1p-medium.ttf",
		U"mplus/mplus-1p-bold.ttf",
		U"mplus/mplus-1p-heavy.ttf",
		U"mplus/mplus-1p-black.ttf",
		U"fontawesome/fontawesome-solid.otf",
		U"fontawesome/fontawesome-brands.otf",
		U"materialdesignicons/materialdesignicons-webfont.ttf",
	};

	// Each case starts from an empty font cache. A font component started earlier in the same
	// process keeps reading the fonts it extracted there, so the cache found at the start is moved
	// aside and put back afterwards rather than deleted.
	class EngineFonts : public testing::Test
	{
	protected:
		void SetUp() override
		{
			// A directory cannot be renamed onto one that has contents, so a copy left by a run
			// that never reached TearDown has to go first.
			std::filesystem::remove_all(m_kept);
			if (std::filesystem::exists(m_cache))
			{
				std::filesystem::rename(m_cache, m_kept);
			}
		}

		void TearDown() override
		{
			// The test's own cache must go before the kept one can take its name back. If there
			// was no cache at the start, nothing was kept and none is left behind.
			std::filesystem::remove_all(m_cache);
			if (std::filesystem::exists(m_kept))
			{
				std::filesystem::rename(m_kept, m_cache);
			}
		}

		// Matches the end of the line only, because the font's name stands in the middle. Each
		// match adds a bool, that is 1.
		static size_t CountFoundLines(const test::LogCapture& log)
		{
			size_t count = 0;
			for (const auto& line : log.lines())
			{
				count += (line.level == LogLevel::Info) && line.text.ends_with(U"found in the user cache directory");
			}
			return count;
		}

	private:
		// The cache folder without its trailing separator, so that it can be renamed.
		const std::filesystem::path m_cache = std::filesystem::path{ qrv::detail::ToNativePath(GetEngineFontCacheDirectory()) }.parent_path();

		// Built from m_cache, so it must stay declared below it. The suffix is added to the folder
		// name itself: a folder x gives x.kept beside it, which keeps the rename within one parent
		// folder.
		const std::filesystem::path m_kept = std::filesystem::path{ m_cache }.concat(".kept");
	};

	TEST_F(EngineFonts, FirstExtractionWritesEveryPackagedFontAndTheSecondWritesNothing)
	{
		{
			// This capture ends with its block, so the lines of the first extraction are not
			// counted in the second one below.
			test::LogCapture log;
			ASSERT_TRUE(ExtractEngineFonts());
			EXPECT_EQ(CountFoundLines(log), 0u);
			EXPECT_TRUE(log.contains(LogLevel::Info, U"fontCacheDirectory: " + GetEngineFontCacheDirectory()));
		}

		size_t written = 0;
		for (const char32* font : CompressedFonts)
		{
			const FilePath path = GetEngineFontCacheDirectory() + font;
			// Every packaged stand-in is installed on the build machine, so each one is extracted.
			EXPECT_TRUE(FileSystem::IsFile(path)) << Unicode::Narrow(font);
			written += FileSystem::IsFile(path);
		}
		// Nothing else: no temporary file is left beside a font.
		size_t files = 0;
		for (const auto& entry : std::filesystem::recursive_directory_iterator{ qrv::detail::ToNativePath(GetEngineFontCacheDirectory()) })
		{
			files += entry.is_regular_file();
		}
		EXPECT_EQ(files, written);
		// The minimal font is never copied to the cache.
		EXPECT_FALSE(FileSystem::Exists(GetEngineFontCacheDirectory() + U"min/morvane-min.woff"));

		// An unchanged write time after the second run shows that the file was left alone, which
		// the log lines alone would not prove.
		const auto stamp = std::filesystem::last_write_time(qrv::detail::ToNativePath(GetEngineFontCacheDirectory() + CompressedFonts[3]));
		test::LogCapture log;
		ASSERT_TRUE(ExtractEngineFonts());
		EXPECT_EQ(CountFoundLines(log), written);
		for (const char32* font : CompressedFonts)
		{
			EXPECT_TRUE(log.contains(LogLevel::Info, Fmt(U"ℹ️ Engine font `{0}` found in the user cache directory", font)));
		}
		EXPECT_EQ(std::filesystem::last_write_time(qrv::detail::ToNativePath(GetEngineFontCacheDirectory() + CompressedFonts[3])), stamp);
	}

	TEST_F(EngineFonts, ADamagedFileInTheCacheCountsAsFound)
	{
		const FilePath path = GetEngineFontCacheDirectory() + U"mplus/mplus-1p-bold.ttf";
		ASSERT_TRUE(FileSystem::CreateParentDirectories(path));
		{
			// The temporary stream is closed at the end of the statement and leaves a file of zero
			// bytes.
			std::ofstream{ qrv::detail::ToNativePath(path) };
		}
		test::LogCapture log;
		ASSERT_TRUE(ExtractEngineFonts());
		EXPECT_TRUE(log.contains(LogLevel::Info, U"ℹ️ Engine font `mplus/mplus-1p-bold.ttf` found in the user cache directory"));
		// Still zero bytes: extraction asks only whether the file exists, not whether it holds a
		// font.
		EXPECT_EQ(FileSystem::FileSize(path), 0);
	}

	TEST_F(EngineFonts, WithoutTheMinimalFontExtractionFails)
	{
		test::LogCapture log;
		// The argument is the folder the packaged fonts are read from. Without the minimal font in
		// it the whole extraction returns false.
		EXPECT_FALSE(detail::ExtractEngineFontsFrom(U"/fonttest/missing/"));
		EXPECT_TRUE(log.contains(LogLevel::Error, U"✖ Engine font `min/morvane-min.woff` not found"));
	}

	TEST_F(EngineFonts, AFailedDecompressionLeavesNoPartialFont)
	{
		test::LogCapture log;
		EXPECT_FALSE(detail::ExtractEngineFontsFrom(U"/fonttest/broken/"));
		EXPECT_TRUE(log.contains(LogLevel::Error, U"✖ Engine font `mplus/mplus-1p-thin.ttf` decompression failed"));
		const FilePath path = GetEngineFontCacheDirectory() + U"mplus/mplus-1p-thin.ttf";
		EXPECT_FALSE(FileSystem::Exists(path));
		const FilePath folder = FileSystem::ParentPath(path);
		EXPECT_TRUE((not FileSystem::Exists(folder)) || FileSystem::IsEmptyDirectory(folder)); // no temporary either
	}

	// Asks for the same typefaces before and after extraction, so the order of the two halves
	// matters: the fallback shows only while the cache is empty.
	TEST_F(EngineFonts, TypefacesResolveToTheFirstCandidateThatExists)
	{
		// Nothing extracted: the CJK faces and the monochrome emoji fall back to the minimal font.
		for (const Typeface typeface : { Typeface::CJK_Regular_JP, Typeface::CJK_Regular_KR, Typeface::MonochromeEmoji })
		{
			const TypefacePath path = GetTypefacePath(typeface);
			EXPECT_EQ(path.path, U"/engine/font/min/morvane-min.woff");
			EXPECT_EQ(path.faceIndex, 0u);
			EXPECT_TRUE(path.isResource);
			EXPECT_TRUE(IsTypefaceAvailable(typeface));
		}
		// The colour emoji has no fallback. Its path still names the cache file, and only
		// IsTypefaceAvailable tells that the file is not there.
		EXPECT_EQ(GetTypefacePath(Typeface::ColorEmoji).path, GetEngineFontCacheDirectory() + U"noto-emoji/NotoColorEmoji.ttf");
		EXPECT_FALSE(IsTypefaceAvailable(Typeface::ColorEmoji));

		ASSERT_TRUE(ExtractEngineFonts());
		const TypefacePath korean = GetTypefacePath(Typeface::CJK_Regular_KR);
		EXPECT_EQ(korean.path, GetEngineFontCacheDirectory() + U"noto-cjk/NotoSansCJK-Regular.ttc");
		// One .ttc file holds several faces, so the index is needed besides the path to pick the
		// Korean one.
		EXPECT_EQ(korean.faceIndex, 1u);
		EXPECT_FALSE(korean.isResource);
		EXPECT_TRUE(IsTypefaceAvailable(Typeface::ColorEmoji));
		EXPECT_EQ(GetTypefacePath(Typeface::Regular).path, GetEngineFontCacheDirectory() + U"mplus/mplus-1p-regular.ttf");
		EXPECT_EQ(GetTypefacePath(Typeface::Icon_MaterialDesign).path,
			GetEngineFontCacheDirectory() + U"materialdesignicons/materialdesignicons-webfont.ttf");
	}

	TEST_F(EngineFonts, WithoutItsEmojiAndIconFontsTheComponentStartsAndFindsNone)
	{
		// Files that are no fonts, where the colour emoji and the icon fonts belong: extraction
		// keeps them, opening them fails.
		for (const char32* font : { U"noto-emoji/NotoColorEmoji.ttf", U"fontawesome/fontawesome-solid.otf", U"fontawesome/fontawesome-brands.otf",
			U"materialdesignicons/materialdesignicons-webfont.ttf" })
		{
			const std::filesystem::path path = qrv::detail::ToNativePath(GetEngineFontCacheDirectory() + font);
			std::filesystem::create_directories(path.parent_path());
			std::ofstream{ path } << "not a font";
		}

		test::LogCapture log;
		{
			CFont_Headless component;
			component.init();
			EXPECT_FALSE(component.hasEmoji(U"🐈"));
			// Glyph 1 rather than 0, since index 0 gives an empty image even when the emoji face
			// works.
			EXPECT_TRUE(component.renderEmojiBitmap(1).isEmpty());
			EXPECT_FALSE(component.hasIcon(Icon::Type::Awesome, 0xF000));
			EXPECT_TRUE(component.renderIconBitmap(Icon::Type::Awesome, 0xF000, 32).isEmpty());
			EXPECT_TRUE(component.renderIconMSDF(Icon::Type::MaterialDesign, 0xE000, 32, 3).isEmpty());
		}
		EXPECT_TRUE(log.contains(LogLevel::Info, U"CFont_Headless::init(): Failed to create default emojis"));
		// Counted rather than searched for, because a repeated line would also satisfy contains().
		size_t iconLines = 0;
		for (const String& text : log.texts())
		{
			iconLines += (text == U"CFont_Headless::init(): Failed to create default icons");
		}
		EXPECT_EQ(iconLines, 1u) << "once for the three faces";
	}
}
