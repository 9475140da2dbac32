/*
 * Looks icons up by code point in FreeType faces and renders them as bitmap, SDF or MSDF images.
 * IconFaces fills its slots in a fixed order, and its lookups and renders go through choose, so a
 * glyph index is used with the face it came from. A face that is not open finds and renders
 * nothing.
 */
#include "font/detail/IconFace.hpp"
#include <ft2build.h>
#include FT_FREETYPE_H
#include "base/Unicode.hpp"
#include "font/detail/FontFace.hpp"
#include "font/detail/GlyphRendering.hpp"

namespace qrv
{
	// A FreeType face belongs to its library, so this must run before the library itself is
	// closed.
	IconFace::~IconFace()
	{
		if (m_face)
		{
			FT_Done_Face(m_face);
		}
	}

	bool IconFace::open(FT_LibraryRec_* library, const FilePathView path, const size_t faceIndex)
	{
		if (m_face)
		{
			FT_Done_Face(m_face);
		}
		// Resetting the state first means a failed reopen leaves a closed face with a null
		// pointer, which the destructor skips.
		m_property = FontFaceProperty{};
		m_initialized = false;
		m_face = detail::OpenFreeTypeFace(library, path, faceIndex);
		if (m_face == nullptr)
		{
			return false;
		}
		m_property.familyName = Unicode::Widen(m_face->family_name ? m_face->family_name : "");
		m_property.styleName = Unicode::Widen(m_face->style_name ? m_face->style_name : "");
		m_property.numGlyphs = static_cast<uint32>(m_face->num_glyphs);
		m_initialized = true;
		return true;
	}

	GlyphIndex IconFace::glyphIndex(const uint32 code) const
	{
		return m_initialized ? FT_Get_Char_Index(m_face, code) : 0;
	}

	Image IconFace::render(const GlyphIndex glyphIndex, const int32 size, const FontMethod method, const int32 bufferThickness)
	{
		if ((not m_initialized) || (size < 1) || (FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(size)) != 0))
		{
			return Image{};
		}
		m_property.fontPixelSize = size;
		// FreeType keeps these metrics in 1/64 pixel, with the descender normally negative: 1216
		// gives ascender 19, and -320 gives descender 5. They depend on the size just set, and
		// must be stored before the renderers receive m_property.
		m_property.ascender = static_cast<int16>(m_face->size->metrics.ascender / 64);
		m_property.descender = static_cast<int16>(-(m_face->size->metrics.descender / 64));

		switch (method)
		{
		case FontMethod::SDF:
			return RenderSDFGlyph(m_face, glyphIndex, bufferThickness, m_property).image;
		case FontMethod::MSDF:
			return RenderMSDFGlyph(m_face, glyphIndex, bufferThickness, m_property).image;
		default:
			return RenderBitmapGlyphFT(m_face, glyphIndex, m_property).image;
		}
	}

	std::unique_ptr<IconFace> CreateIconFace(FT_LibraryRec_* library, const Typeface typeface)
	{
		auto face = std::make_unique<IconFace>();
		const TypefacePath path = GetTypefacePath(typeface);
		(void)face->open(library, path.path, path.faceIndex);
		return face;
	}

	bool IconFaces::open(FT_LibraryRec_* library)
	{
		// The order here fixes the slot numbers that choose uses: 0 solid, 1 brands, 2 Material
		// Design.
		constexpr std::array<Typeface, Count> Typefaces{ Typeface::Icon_Awesome_Solid, Typeface::Icon_Awesome_Brand, Typeface::Icon_MaterialDesign };
		bool all = true;
		for (size_t i = 0; i < Count; ++i)
		{
			m_faces[i] = CreateIconFace(library, Typefaces[i]);
			// The slot is filled before the flag is combined, so one failure does not keep the
			// later faces from opening.
			all = (all && m_faces[i]->isInitialized());
		}
		return all;
	}

	void IconFaces::clear() noexcept
	{
		for (auto& face : m_faces)
		{
			face.reset();
		}
	}

	IconFace* IconFaces::choose(const Icon::Type type, const uint32 code) const
	{
		// Glyph 0 means the code is missing, so an unopened face is passed over just like one
		// without the icon.
		const auto has = [&](const size_t i) { return (m_faces[i] && (m_faces[i]->glyphIndex(code) != 0)) ? m_faces[i].get() : nullptr; };
		if (type == Icon::Type::MaterialDesign)
		{
			return has(2);
		}
		if (IconFace* solid = has(0))
		{
			return solid;
		}
		return has(1);
	}

	GlyphIndex IconFaces::glyphIndex(const Icon::Type type, const uint32 code) const
	{
		const IconFace* face = choose(type, code);
		return face ? face->glyphIndex(code) : 0;
	}

	Image IconFaces::render(const Icon::Type type, const uint32 code, const int32 size, const FontMethod method, const int32 bufferThickness) const
	{
		IconFace* face = choose(type, code);
		return face ? face->render(face->glyphIndex(code), size, method, bufferThickness) : Image{};
	}
}
