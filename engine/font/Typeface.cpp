/*
 * Unpacks the engine's fonts into the user's cache directory and finds the font file for a
 * typeface. Extraction walks a table of files, skips those already in the cache and decompresses
 * the rest from the resources. A lookup goes through the typeface's candidates in order of
 * preference and takes the first whose file exists. It extracts nothing itself, so cached fonts
 * are found only once extraction has put them there.
 */
#include "font/Typeface.hpp"
#include <array>
#include <span>
#include <string_view>
#include "base/CacheDirectory.hpp"
#include "base/EmbeddedResource.hpp"
#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "base/Log.hpp"

namespace qrv
{
	namespace
	{
		struct TypefaceCandidate
		{
			std::u32string_view path;

			size_t faceIndex;

			bool isResource;
		};

		struct EngineFontFile
		{
			std::u32string_view path;

			bool required;

			bool compressed;
		};

		// A whole resource path, since it goes through Resource(); the other candidate paths are
		// relative to the font cache directory.
		constexpr std::u32string_view MinimalFont = U"engine/font/min/morvane-min.woff";

		constexpr std::u32string_view CJKCollection = U"noto-cjk/NotoSansCJK-Regular.ttc";

		constexpr std::u32string_view JapaneseFont = U"noto-cjk/NotoSansJP-Regular.otf";

		// Each path serves both below the resource folder and below the cache directory, and must
		// match the spelling in Candidates. The minimal font is the one required entry; being
		// uncompressed, it is never written to the cache but read from the resources.
		constexpr std::array<EngineFontFile, 15> EngineFontFiles{ {
			{ U"min/morvane-min.woff", true, false },
			{ U"noto-cjk/NotoSansCJK-Regular.ttc", false, true },
			{ U"noto-cjk/NotoSansJP-Regular.otf", false, true },
			{ U"noto-emoji/NotoEmoji-Regular.ttf", false, true },
			{ U"noto-emoji/NotoColorEmoji.ttf", false, true },
			{ U"mplus/mplus-1p-thin.ttf", false, true },
			{ U"mplus/mplus-1p-light.ttf", false, true },
			{ U"mplus/mplus-1p-regular.ttf", false, true },
			{ U"mplus/mplus-1p-medium.ttf", false, true },
			{ U"mplus/mplus-1p-bold.ttf", false, true },
			{ U"mplus/mplus-1p-heavy.ttf", false, true },
			{ U"mplus/mplus-1p-black.ttf", false, true },
			{ U"fontawesome/fontawesome-solid.otf", false, true },
			{ U"fontawesome/fontawesome-brands.otf", false, true },
			{ U"materialdesignicons/materialdesignicons-webfont.ttf", false, true },
		} };

		std::span<const TypefaceCandidate> Candidates(const Typeface typeface)
		{
			// The tables are static because the returned span only points at them. The fallbacks
			// always use face 0, as the face number applies to the collection alone.
			static constexpr auto CJK = [](const size_t face) {
				return std::array<TypefaceCandidate, 3>{ {
					{ CJKCollection, face, false }, { JapaneseFont, 0, false }, { MinimalFont, 0, true } } };
			};
			static constexpr std::array<TypefaceCandidate, 3> CJKFaces[5]{ CJK(0), CJK(1), CJK(2), CJK(3), CJK(4) };
			static constexpr std::array<TypefaceCandidate, 3> MonochromeEmoji{ {
				{ U"noto-emoji/NotoEmoji-Regular.ttf", 0, false }, { JapaneseFont, 0, false }, { MinimalFont, 0, true } } };
			static constexpr std::array<TypefaceCandidate, 1> Single[10]{
				{ { { U"noto-emoji/NotoColorEmoji.ttf", 0, false } } },
				{ { { U"mplus/mplus-1p-thin.ttf", 0, false } } },
				{ { { U"mplus/mplus-1p-light.ttf", 0, false } } },
				{ { { U"mplus/mplus-1p-regular.ttf", 0, false } } },
				{ { { U"mplus/mplus-1p-medium.ttf", 0, false } } },
				{ { { U"mplus/mplus-1p-bold.ttf", 0, false } } },
				{ { { U"mplus/mplus-1p-heavy.ttf", 0, false } } },
				{ { { U"mplus/mplus-1p-black.ttf", 0, false } } },
				{ { { U"fontawesome/fontawesome-solid.otf", 0, false } } },
				{ { { U"fontawesome/fontawesome-brands.otf", 0, false } } },
			};
			static constexpr std::array<TypefaceCandidate, 1> MaterialDesign{ {
				{ U"materialdesignicons/materialdesignicons-webfont.ttf", 0, false } } };

			const auto index = static_cast<size_t>(typeface);
			if (index <= 4)
			{
				return CJKFaces[index];
			}
			if (typeface == Typeface::MonochromeEmoji)
			{
				return MonochromeEmoji;
			}
			if (typeface == Typeface::Icon_MaterialDesign)
			{
				return MaterialDesign;
			}
			if ((6 <= index) && (index <= 15))
			{
				// Values 6 to 15 map to entries 0 to 9 in enum order: 9 gives Single[3], the
				// regular M+ font. A reordered enum needs a reordered table.
				return Single[index - 6];
			}
			// With no candidates, GetTypefacePath returns a default TypefacePath.
			return {};
		}
	}

	FilePath GetEngineFontCacheDirectory()
	{
		return GetEngineCacheDirectory() + U"font/";
	}

	bool ExtractEngineFonts()
	{
		return detail::ExtractEngineFontsFrom(U"/engine/font/");
	}

	bool detail::ExtractEngineFontsFrom(const FilePathView resourceFolder)
	{
		const FilePath fontCacheDirectory = GetEngineFontCacheDirectory();
		LogToEngine(LogLevel::Info, U"fontCacheDirectory: " + fontCacheDirectory);

		for (const auto& file : EngineFontFiles)
		{
			const String relativePath{ file.path };
			const FilePath cacheFile = fontCacheDirectory + relativePath;

			// Presence alone decides, so later starts skip the decompression.
			if (FileSystem::Exists(cacheFile))
			{
				LogToEngine(LogLevel::Info, Fmt(U"ℹ️ Engine font `{0}` found in the user cache directory", relativePath));
				continue;
			}

			const FilePath resourcePath = String{ resourceFolder } + relativePath + (file.compressed ? U".zstdcmp" : U"");

			// An optional font missing from the resources is passed over without a message, and
			// lookups then move on to their next candidate.
			if (FileSystem::Exists(resourcePath))
			{
				// Replaced whole or not at all, so a failure leaves nothing to delete (and what is
				// there then is another program's whole extraction of the same font).
				if (file.compressed && (not DecompressZstdFile(resourcePath, cacheFile)))
				{
					// A font that is present but cannot be decompressed ends the extraction even
					// if it is optional. Fonts unpacked before it stay in the cache.
					LogToEngine(LogLevel::Error, Fmt(U"✖ Engine font `{0}` decompression failed", relativePath));
					return false;
				}
			}
			else if (file.required)
			{
				LogToEngine(LogLevel::Error, Fmt(U"✖ Engine font `{0}` not found", relativePath));
				return false;
			}
		}

		return true;
	}

	TypefacePath GetTypefacePath(const Typeface typeface)
	{
		const FilePath fontCacheDirectory = GetEngineFontCacheDirectory();

		TypefacePath result;
		for (const auto& candidate : Candidates(typeface))
		{
			// Overwritten for each candidate, so face and path stay a pair. If no file exists, the
			// last candidate is returned all the same, and callers must not take the path as proof
			// of a file.
			result.faceIndex = candidate.faceIndex;
			result.isResource = candidate.isResource;
			result.path = candidate.isResource ? Resource(String{ candidate.path }) : (fontCacheDirectory + String{ candidate.path });

			if (FileSystem::Exists(result.path))
			{
				break;
			}
		}
		return result;
	}

	bool IsTypefaceAvailable(const Typeface typeface)
	{
		// Repeats the existence test because the lookup also returns paths without a file. For the
		// CJK typefaces and monochrome emoji, true may mean just a fallback such as the minimal
		// font.
		return FileSystem::Exists(GetTypefacePath(typeface).path);
	}
}
