// The engine's built-in typefaces: the fonts embedded under "engine/font/", their extraction into
// the engine cache, and the resolution of a typeface to a font file.
#pragma once
#include "base/Common.hpp"
#include "base/FileSystem.hpp"

namespace qrv
{
	/// The engine's built-in typefaces.
	enum class Typeface : uint8
	{
		CJK_Regular_JP, ///< Noto Sans CJK, Japanese.
		CJK_Regular_KR, ///< Noto Sans CJK, Korean.
		CJK_Regular_SC, ///< Noto Sans CJK, simplified Chinese.
		CJK_Regular_TC, ///< Noto Sans CJK, traditional Chinese.
		CJK_Regular_HK, ///< Noto Sans CJK, Hong Kong Chinese.
		MonochromeEmoji, ///< Monochrome emoji.
		ColorEmoji, ///< Colour emoji.
		Mplus_Thin, ///< M+ Thin.
		Mplus_Light, ///< M+ Light.
		Mplus_Regular, ///< M+ Regular.
		Mplus_Medium, ///< M+ Medium.
		Mplus_Bold, ///< M+ Bold.
		Mplus_Heavy, ///< M+ Heavy.
		Mplus_Black, ///< M+ Black.
		Icon_Awesome_Solid, ///< Font Awesome, solid icons.
		Icon_Awesome_Brand, ///< Font Awesome, brand icons.
		Icon_MaterialDesign, ///< Material Design icons.

		Thin = Mplus_Thin, ///< Same as Mplus_Thin.
		Light = Mplus_Light, ///< Same as Mplus_Light.
		Regular = Mplus_Regular, ///< Same as Mplus_Regular.
		Medium = Mplus_Medium, ///< Same as Mplus_Medium.
		Bold = Mplus_Bold, ///< Same as Mplus_Bold.
		Heavy = Mplus_Heavy, ///< Same as Mplus_Heavy.
		Black = Mplus_Black, ///< Same as Mplus_Black.
	};

	/// The file a typeface resolves to.
	struct TypefacePath
	{
		FilePath path; ///< The font file or resource.

		size_t faceIndex = 0; ///< The face within the file.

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

	/// True if the typeface's file exists.
	[[nodiscard]] bool IsTypefaceAvailable(Typeface typeface);

	namespace detail
	{
		/// ExtractEngineFonts with the fonts taken from another resource folder ("/engine/font/" for
		/// the engine's own), so that a test can extract from an incomplete or damaged set.
		bool ExtractEngineFontsFrom(FilePathView resourceFolder);
	}
}
