#include "font/detail/FontFace.hpp"
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_SYSTEM_H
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

		// ---- Font files mapped once ----------------------------------------------------------------
		// Each face FreeType opens from a path maps the whole file, and the pages it reads count once
		// per mapping: the GUI's, the print's and the icon faces open the same engine fonts again, and
		// each copy of the CJK collection's tables kept another 1.2 MiB resident. Faces of one file
		// share one read-only mapping for as long as any of them is open.

		struct FileIdentity
		{
			dev_t device = 0;
			ino_t inode = 0;
			off_t size = 0;
			timespec modified{};

			[[nodiscard]] bool operator==(const FileIdentity& other) const noexcept
			{
				return (device == other.device) && (inode == other.inode) && (size == other.size)
					&& (modified.tv_sec == other.modified.tv_sec) && (modified.tv_nsec == other.modified.tv_nsec);
			}
		};

		class MappedFontFile
		{
		public:
			MappedFontFile(void* data, const size_t size, const FileIdentity& identity) noexcept
				: m_data{ data }, m_size{ size }, m_identity{ identity } {}

			MappedFontFile(const MappedFontFile&) = delete;

			MappedFontFile& operator=(const MappedFontFile&) = delete;

			~MappedFontFile() { ::munmap(m_data, m_size); }

			[[nodiscard]] const unsigned char* data() const noexcept { return static_cast<const unsigned char*>(m_data); }

			[[nodiscard]] size_t size() const noexcept { return m_size; }

			[[nodiscard]] const FileIdentity& identity() const noexcept { return m_identity; }

		private:
			void* m_data;
			size_t m_size;
			FileIdentity m_identity;
		};

		// The mapping of a file whose identity (inode, size, time) is unchanged is shared; a file
		// replaced since gets a mapping of its own, the faces of the old one keep theirs.
		std::shared_ptr<const MappedFontFile> MapFontFile(const std::string& path)
		{
			static std::mutex mutex;
			static std::map<std::string, std::weak_ptr<const MappedFontFile>> mapped;

			const int fd = ::open(path.c_str(), (O_RDONLY | O_CLOEXEC));
			if (fd < 0)
			{
				return nullptr;
			}
			struct stat status{};
			if ((::fstat(fd, &status) != 0) || (not S_ISREG(status.st_mode)) || (status.st_size <= 0))
			{
				::close(fd);
				return nullptr;
			}
			const FileIdentity identity{ status.st_dev, status.st_ino, status.st_size, status.st_mtim };

			std::lock_guard lock{ mutex };
			std::erase_if(mapped, [](const auto& entry) { return entry.second.expired(); });
			if (const auto it = mapped.find(path); it != mapped.end())
			{
				if (std::shared_ptr<const MappedFontFile> file = it->second.lock(); file && (file->identity() == identity))
				{
					::close(fd);
					return file;
				}
			}
			void* const data = ::mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
			::close(fd);
			if (data == MAP_FAILED)
			{
				return nullptr;
			}
			auto file = std::make_shared<const MappedFontFile>(data, static_cast<size_t>(status.st_size), identity);
			mapped[path] = file;
			return file;
		}

		// A memory stream over a shared mapping; FreeType closes it when the face is done with it
		// (or could not be opened), which lets the mapping go.
		struct MappedFontStream
		{
			FT_StreamRec stream{};
			std::shared_ptr<const MappedFontFile> file;
		};

		void CloseMappedFontStream(FT_Stream stream)
		{
			delete static_cast<MappedFontStream*>(stream->descriptor.pointer);
		}

		FT_Face OpenMappedFace(FT_Library library, const std::string& path, const FT_Long faceIndex)
		{
			std::shared_ptr<const MappedFontFile> file = MapFontFile(path);
			if (not file)
			{
				return nullptr;
			}
			auto* holder = new MappedFontStream;
			holder->stream.base = const_cast<unsigned char*>(file->data());
			holder->stream.size = static_cast<unsigned long>(file->size());
			holder->stream.close = &CloseMappedFontStream;
			holder->stream.descriptor.pointer = holder;
			holder->file = std::move(file);

			FT_Open_Args args{};
			args.flags = FT_OPEN_STREAM;
			args.stream = &holder->stream;
			FT_Face face = nullptr;
			// The stream is closed, and the holder deleted, by FreeType on failure as on FT_Done_Face.
			if (FT_Open_Face(library, &args, faceIndex, &face) != 0)
			{
				return nullptr;
			}
			return face;
		}

		// A face with colour bitmap strikes only: the strike whose width is nearest (the earlier on a tie).
		bool SelectNearestColorStrike(FT_Face face, int32& pixelSize)
		{
			FT_ULong length = 0;
			if ((FT_Load_Sfnt_Table(face, FT_MAKE_TAG('C', 'B', 'D', 'T'), 0, nullptr, &length) != 0) || (length == 0)
				|| (face->num_fixed_sizes <= 0))
			{
				return false;
			}

			FT_Int best = 0;
			for (FT_Int i = 1; i < face->num_fixed_sizes; ++i)
			{
				if (std::abs(face->available_sizes[i].width - pixelSize) < std::abs(face->available_sizes[best].width - pixelSize))
				{
					best = i;
				}
			}

			if (FT_Select_Size(face, best) != 0)
			{
				return false;
			}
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
			face = OpenMappedFace(library, Unicode::Narrow(path), static_cast<FT_Long>(faceIndex));
			error = ((face == nullptr) ? 1 : 0);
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

		m_hbFont = hb_ft_font_create_referenced(m_face);
		m_hbBuffer = hb_buffer_create();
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
		m_property.ascender = static_cast<int16>(m_face->size->metrics.ascender / 64);
		m_property.descender = static_cast<int16>(-(m_face->size->metrics.descender / 64));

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
		hb_buffer_add_utf32(m_hbBuffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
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
			result.push_back(ShapedGlyph{ infos[i].codepoint, infos[i].cluster });
		}
		return result;
	}

	bool FontFace::isScalable() const noexcept
	{
		return m_face && FT_IS_SCALABLE(m_face);
	}
}
