// IconFace, IconFaces: the three icon fonts the font component opens for itself (Font Awesome solid
// and brands, Material Design). They are no Fonts: icons are looked up by code point in the
// character map, never shaped, and each render sizes its face anew, so they serve one thread at a
// time.
#pragma once
#include <array>
#include <memory>
#include "base/FileSystem.hpp"
#include "font/GlyphInfo.hpp"
#include "graphics/Icon.hpp"
#include "font/Typeface.hpp"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace qrv
{
	class IconFace
	{
	public:
		IconFace() = default;

		IconFace(const IconFace&) = delete;

		IconFace& operator=(const IconFace&) = delete;

		~IconFace();

		/// Opens the face (a file or an embedded resource) without setting a size.
		bool open(FT_LibraryRec_* library, FilePathView path, size_t faceIndex);

		[[nodiscard]] bool isInitialized() const noexcept { return m_initialized; }

		[[nodiscard]] const FontFaceProperty& property() const noexcept { return m_property; }

		/// The character map's glyph for the code point; 0 when the face lacks it or is not open.
		[[nodiscard]] GlyphIndex glyphIndex(uint32 code) const;

		/// The glyph rendered `size` pixels high by the method; empty when the face cannot be sized so.
		[[nodiscard]] Image render(GlyphIndex glyphIndex, int32 size, FontMethod method, int32 bufferThickness);

	private:
		FT_FaceRec_* m_face = nullptr;

		FontFaceProperty m_property;

		bool m_initialized = false;
	};

	/// The face of an icon typeface; uninitialised (but there) when it cannot be opened.
	[[nodiscard]] std::unique_ptr<IconFace> CreateIconFace(FT_LibraryRec_* library, Typeface typeface);

	class IconFaces
	{
	public:
		/// The faces in their order: Font Awesome solid, Font Awesome brands, Material Design.
		static constexpr size_t Count = 3;

		IconFaces() = default;

		explicit IconFaces(std::array<std::unique_ptr<IconFace>, Count>&& faces) noexcept
			: m_faces{ std::move(faces) } {}

		/// The three engine icon typefaces; false when any of them could not be opened.
		bool open(FT_LibraryRec_* library);

		/// Closes every face.
		void clear() noexcept;

		/// Material Design icons come from their own face; Font Awesome icons from the solid face,
		/// else from the brands face. Null when no face of the type has the code point.
		[[nodiscard]] IconFace* choose(Icon::Type type, uint32 code) const;

		[[nodiscard]] GlyphIndex glyphIndex(Icon::Type type, uint32 code) const;

		[[nodiscard]] Image render(Icon::Type type, uint32 code, int32 size, FontMethod method, int32 bufferThickness) const;

	private:
		std::array<std::unique_ptr<IconFace>, Count> m_faces;
	};
}
