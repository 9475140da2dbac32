// FontFace: one FreeType face with the HarfBuzz font and buffer made for it, and its properties.
//
// A face serves one thread at a time: it has one glyph slot and one shaping buffer.
#pragma once
#include "base/Array.hpp"
#include "base/FileSystem.hpp"
#include "base/StringView.hpp"
#include "font/GlyphInfo.hpp"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;
struct hb_buffer_t;

namespace qrv
{
	/// One glyph record of a shaping result.
	struct ShapedGlyph
	{
		GlyphIndex glyphIndex = 0;

		/// The index of the first character of the glyph's cluster.
		uint32 cluster = 0;
	};

	class FontFace
	{
	public:
		FontFace() = default;

		FontFace(const FontFace&) = delete;

		FontFace& operator=(const FontFace&) = delete;

		~FontFace();

		/// From a file, or from an embedded resource read in place.
		bool load(FT_LibraryRec_* library, FilePathView path, size_t faceIndex, int32 pixelSize, FontStyle style, FontMethod method);

		/// The bytes stay owned by the caller for the face's life.
		bool loadFromMemory(FT_LibraryRec_* library, const void* data, size_t size, size_t faceIndex, int32 pixelSize, FontStyle style, FontMethod method);

		/// Sizes the loaded face (or picks the nearest colour strike of a face that cannot be
		/// scaled), creates the shaping objects and fills the property. False for a size above
		/// 65535 or one whose ascender or descender does not fit 16 bits.
		bool setSize(int32 pixelSize, FontStyle style, FontMethod method);

		void release();

		void setIndentSize(int32 indentSize) noexcept { m_property.indentSize = indentSize; }

		/// Shapes the text; without ligatures, "liga", "rlig", "dlig" and "calt" are turned off.
		[[nodiscard]] Array<ShapedGlyph> shape(StringView text, bool ligatures) const;

		[[nodiscard]] FT_FaceRec_* face() const noexcept { return m_face; }

		[[nodiscard]] const FontFaceProperty& property() const noexcept { return m_property; }

		[[nodiscard]] bool isScalable() const noexcept;

		/// Whether setSize chose a colour strike because the face could not be scaled to the size.
		[[nodiscard]] bool sizedByStrike() const noexcept { return m_sizedByStrike; }

	private:
		FT_FaceRec_* m_face = nullptr;

		hb_font_t* m_hbFont = nullptr;

		hb_buffer_t* m_hbBuffer = nullptr;

		FontFaceProperty m_property;

		bool m_sizedByStrike = false;
	};

	namespace detail
	{
		/// A FreeType face of a file, or of an embedded resource read in place; nullptr when it
		/// cannot be opened. The caller closes it with FT_Done_Face.
		[[nodiscard]] FT_FaceRec_* OpenFreeTypeFace(FT_LibraryRec_* library, FilePathView path, size_t faceIndex);
	}
}
