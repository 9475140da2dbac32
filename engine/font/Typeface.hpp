// The engine's built-in typefaces: the fonts embedded under "engine/font/", their extraction into
// the engine cache, and the resolution of a typeface to a font file.
#pragma once
#include "base/Common.hpp"
#include "base/FileSystem.hpp"

namespace qrv
{
	enum class Typeface : uint8
	{
		CJK_Regular_JP,
		CJK_Regular_KR,
		CJK_Regular_SC,
		CJK_Regular_TC,
		CJK_Regular_HK,
		MonochromeEmoji,
		ColorEmoji,
		Mplus_Thin,
		Mplus_Light,
		Mplus_Regular,
		Mplus_Medium,
		Mplus_Bold,
		Mplus_Heavy,
		Mplus_Black,
		Icon_Awesome_Solid,
		Icon_Awesome_Brand,
		Icon_MaterialDesign,

		Thin = Mplus_Thin,
		Light = Mplus_Light,
		Regular = Mplus_Regular,
		Medium = Mplus_Medium,
		Bold = Mplus_Bold,
		Heavy = Mplus_Heavy,
		Black = Mplus_Black,
	};

	/// The file a typeface resolves to.
	struct TypefacePath
	{
		FilePath path;

		size_t faceIndex = 0;

		/// True when the path is an embedded resource rather than a file of the font cache.
		bool isResource = false;
	};

	/// The engine cache's font folder: the engine cache directory followed by "font/".
	[[nodiscard]] FilePath GetEngineFontCacheDirectory();

	/// Makes sure every compressed engine font is in the font cache. False when the required minimal
	/// font is not embedded or a decompression failed. A font is written under a temporary name and
	/// renamed once complete, so an interrupted run never leaves a partial font behind.
	bool ExtractEngineFonts();

	/// The first candidate file of the typeface that exists; the last candidate when none does.
	[[nodiscard]] TypefacePath GetTypefacePath(Typeface typeface);

	[[nodiscard]] bool IsTypefaceAvailable(Typeface typeface);

	namespace detail
	{
		/// ExtractEngineFonts with the fonts taken from another resource folder ("/engine/font/" for
		/// the engine's own), so that a test can extract from an incomplete or damaged set.
		bool ExtractEngineFontsFrom(FilePathView resourceFolder);
	}
}
