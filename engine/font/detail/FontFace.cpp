/*
 * Opens a FreeType face from a file, an embedded resource or bytes in memory, sizes it, and shapes
 * text with HarfBuzz into glyph indices and clusters. Both loaders first release what was held,
 * then pass the new face to setSize, which creates the HarfBuzz font and buffer and fills the
 * property; shape gives an empty result before that. Every shape call reuses the same buffer, so
 * even this const method changes shared state.
 */
#include "font/detail/FontFace.hpp"
#include <cstdlib>
#include <limits>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <hb.h>
#include <hb-ft.h>
#include "base/EmbeddedResource.hpp"
#include "base/Unicode.hpp"
#include "font/detail/GlyphRendering.hpp"

namespace qrv
{
	namespace
	{
		// Turns off every ligature and contextual alternate over the whole text.
		const std::array<hb_feature_t, 4>& NoLigatureFeatures()
		{
			static const std::array<hb_feature_t, 4> features{ {
				{ hb_tag_from_string("liga", 4), 0, 0, std::numeric_limits<unsigned int>::max() },
				{ hb_tag_from_string("rlig", 4), 0, 0, std::numeric_limits<unsigned int>::max() },
				{ hb_tag_from_string("dlig", 4), 0, 0, std::numeric_limits<unsigned int>::max() },
				{ hb_tag_from_string("calt", 4), 0, 0, std::numeric_limits<unsigned int>::max() },
			} };
			return features;
		}

		// The largest pixel size FreeType sets a face to.
		constexpr int32 MaxPixelSize = 0xFFFF;

		// Tested on the wide FT_Pos before setSize narrows it, since the cast alone would wrap
		// silently: 40000 would turn into -25536.
		[[nodiscard]] bool FitsInt16(const FT_Pos value) noexcept
		{
			return ((std::numeric_limits<int16>::min() <= value) && (value <= std::numeric_limits<int16>::max()));
		}

		// A face with colour bitmap strikes only: the strike whose width is nearest (the earlier on a tie).
		bool SelectNearestColorStrike(FT_Face face, int32& pixelSize)
		{
			// With a null buffer and a length of 0, FreeType only reports the table's size, so
			// nothing is loaded to learn whether the face has colour bitmaps.
			FT_ULong length = 0;
			if ((FT_Load_Sfnt_Table(face, FT_MAKE_TAG('C', 'B', 'D', 'T'), 0, nullptr, &length) != 0) || (length == 0)
				|| (face->num_fixed_sizes <= 0))
			{
				return false;
			}

			FT_Int best = 0;
			for (FT_Int i = 1; i < face->num_fixed_sizes; ++i)
			{
				// Strictly less keeps the earlier strike: for size 48 and widths 32 and 64 both
				// distances are 16, so 32 stays.
				if (std::abs(face->available_sizes[i].width - pixelSize) < std::abs(face->available_sizes[best].width - pixelSize))
				{
					best = i;
				}
			}

			if (FT_Select_Size(face, best) != 0)
			{
				return false;
			}
			// The caller's size becomes the strike's width, so the property records the size the
			// face really has and text is scaled from that.
			pixelSize = face->available_sizes[best].width;
			return true;
		}
	}

	FontFace::~FontFace()
	{
		release();
	}

	FT_FaceRec_* detail::OpenFreeTypeFace(FT_LibraryRec_* library, const FilePathView path, const size_t faceIndex)
	{
		FT_Face face = nullptr;
		// Starts as a failure, so a resource that is not found gives nullptr without any FreeType
		// call.
		FT_Error error = 1;
		if (FileSystem::IsResource(path))
		{
			// The executable's own bytes, read in place for the face's life.
			if (const Optional<EmbeddedResource> resource = EmbeddedResources::Find(path))
			{
				error = FT_New_Memory_Face(library, static_cast<const FT_Byte*>(resource->data), static_cast<FT_Long>(resource->size),
					static_cast<FT_Long>(faceIndex), &face);
			}
		}
		else
		{
			error = FT_New_Face(library, Unicode::Narrow(path).c_str(), static_cast<FT_Long>(faceIndex), &face);
		}
		return (error == 0) ? face : nullptr;
	}

	bool FontFace::load(FT_LibraryRec_* library, const FilePathView path, const size_t faceIndex, const int32 pixelSize, const FontStyle style,
		const FontMethod method)
	{
		release();
		m_face = detail::OpenFreeTypeFace(library, path, faceIndex);
		return setSize(pixelSize, style, method);
	}

	bool FontFace::loadFromMemory(FT_LibraryRec_* library, const void* data, const size_t size, const size_t faceIndex,
		const int32 pixelSize, const FontStyle style, const FontMethod method)
	{
		release();
		if (FT_New_Memory_Face(library, static_cast<const FT_Byte*>(data), static_cast<FT_Long>(size), static_cast<FT_Long>(faceIndex), &m_face) != 0)
		{
			m_face = nullptr;
			return false;
		}
		return setSize(pixelSize, style, method);
	}

	bool FontFace::setSize(int32 pixelSize, const FontStyle style, const FontMethod method)
	{
		if (m_face == nullptr)
		{
			return false;
		}

		m_sizedByStrike = false;
		if ((pixelSize <= 0) || (FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(pixelSize)) != 0))
		{
			if (not SelectNearestColorStrike(m_face, pixelSize))
			{
				return false;
			}
			m_sizedByStrike = true;
		}

		// FreeType takes no size above 65535 (it sizes the face at 65535 then), and the font's
		// ascender and descender are 16-bit: a size that they cannot hold is refused, as a face
		// that cannot be opened is, so that a font's size and metrics are always the ones it has.
		const FT_Pos ascender = (m_face->size->metrics.ascender / 64), descender = -(m_face->size->metrics.descender / 64);
		if ((MaxPixelSize < pixelSize) || (not FitsInt16(ascender)) || (not FitsInt16(descender)))
		{
			return false;
		}

		// Made after sizing because HarfBuzz takes its scale from the face's current size. The
		// font holds its own reference to the face, apart from the one that release gives up with
		// FT_Done_Face.
		m_hbFont = hb_ft_font_create_referenced(m_face);
		m_hbBuffer = hb_buffer_create();
		// When memory runs out hb_buffer_create returns an inert buffer, not null, so success has
		// to be asked for.
		if (not hb_buffer_allocation_successful(m_hbBuffer))
		{
			return false;
		}

		m_property.familyName = Unicode::Widen(m_face->family_name ? m_face->family_name : "");
		m_property.styleName = Unicode::Widen(m_face->style_name ? m_face->style_name : "");
		m_property.numGlyphs = static_cast<uint32>(m_face->num_glyphs);
		m_property.hasColor = FT_HAS_COLOR(m_face);
		m_property.fontPixelSize = pixelSize;
		m_property.style = style;
		// FreeType's metrics are in 1/64 pixel, with the descender negative below the baseline:
		// -704 is stored as 11.
		m_property.ascender = static_cast<int16>(ascender);
		m_property.descender = static_cast<int16>(descender);

		// Shaping needs the font and buffer made above. A face that gives no glyph at all for a
		// space is refused, because the width of a space is taken from that glyph.
		const Array<ShapedGlyph> space = shape(U" ", true);
		if (space.empty())
		{
			return false;
		}

		const bool outlineBounds = ((method == FontMethod::SDF) || (method == FontMethod::MSDF)) && isScalable();
		m_property.spaceWidth = GetGlyphInfoFT(m_face, space.front().glyphIndex, m_property, outlineBounds).xAdvance;
		return true;
	}

	void FontFace::release()
	{
		if (m_hbBuffer)
		{
			hb_buffer_destroy(m_hbBuffer);
			m_hbBuffer = nullptr;
		}
		if (m_hbFont)
		{
			hb_font_destroy(m_hbFont);
			m_hbFont = nullptr;
		}
		if (m_face)
		{
			FT_Done_Face(m_face);
			m_face = nullptr;
		}
		m_property = FontFaceProperty{};
		m_sizedByStrike = false;
	}

	Array<ShapedGlyph> FontFace::shape(const StringView text, const bool ligatures) const
	{
		Array<ShapedGlyph> result;
		if ((m_hbBuffer == nullptr) || (m_hbFont == nullptr))
		{
			return result;
		}

		hb_buffer_clear_contents(m_hbBuffer);
		// The whole text is added from offset 0, so cluster values are indices into text.
		hb_buffer_add_utf32(m_hbBuffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
		// Clearing the buffer also dropped the previous text's script, direction and language, so
		// they are guessed again from the new characters.
		hb_buffer_guess_segment_properties(m_hbBuffer);
		if (ligatures)
		{
			hb_shape(m_hbFont, m_hbBuffer, nullptr, 0);
		}
		else
		{
			hb_shape(m_hbFont, m_hbBuffer, NoLigatureFeatures().data(), static_cast<unsigned int>(NoLigatureFeatures().size()));
		}

		unsigned int count = 0;
		const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(m_hbBuffer, &count);
		result.reserve(count);
		for (unsigned int i = 0; i < count; ++i)
		{
			// After shaping, the codepoint field holds a glyph index and no longer a character. A
			// right-to-left run comes out in visual order, so its clusters descend.
			result.push_back(ShapedGlyph{ infos[i].codepoint, infos[i].cluster });
		}
		return result;
	}

	bool FontFace::isScalable() const noexcept
	{
		return m_face && FT_IS_SCALABLE(m_face);
	}
}
