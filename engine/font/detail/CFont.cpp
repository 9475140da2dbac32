/*
 * Serves font, emoji and icon requests that arrive as ids, strings or glyph indices. A font call
 * turns its id into a FontData through record() and forwards to that record or to its glyph cache;
 * emoji and icon calls go to two sets of faces owned here. Draw calls also pass through
 * drawWithShader, which puts the style's parameters and a matching pixel shader in force around
 * the cache's drawing. Start-up has to run first, since it opens the FreeType library, stores the
 * null font that failed lookups rely on and registers the glyph back end and image source
 * globally. The destructor withdraws both registrations and closes faces before the library.
 */
#include "font/detail/CFont.hpp"
#include <algorithm>
#include <ft2build.h>
#include FT_FREETYPE_H
#include "base/Error.hpp"
#include "base/Format.hpp"
#include "base/Log.hpp"
#include "graphics/Emoji.hpp"
#include "font/detail/GlyphCache.hpp"
#include "font/detail/GlyphRendering.hpp"
#include "graphics/Icon.hpp"
#include "graphics/detail/GlyphImageSource.hpp"
#include "graphics/detail/IMorvaneShader.hpp"
#include "graphics/ShaderDesc.hpp"
#include "graphics/TextureFormat.hpp"
#include "renderer2d/Graphics2D.hpp"
#include "renderer2d/ScopedState2D.hpp"

namespace qrv
{
	namespace
	{
		// The glyph caches' atlases as dynamic textures, their glyphs as textured rectangles of the
		// 2D renderer.
		class Renderer2DGlyphBackend final : public detail::GlyphCacheBackend
		{
		public:
			// The texture is dynamic because fillAtlasTexture later replaces its contents in
			// place, and unmipped, so that fill has a single level to keep current.
			DynamicTexture createAtlasTexture(const Image& image) override
			{
				return DynamicTexture{ image, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped };
			}

			void fillAtlasTexture(DynamicTexture& texture, const Image& image) override
			{
				texture.fill(image);
			}

			// Turns a pixel rectangle of the atlas into texture coordinates by dividing by the
			// atlas size, which therefore must not be zero. For a 1024x1024 atlas, the rectangle
			// (64, 128, 32, 40) gives u from 0.0625 to 0.09375 and v from 0.125 to 0.1640625; at
			// scale 0.5 it is drawn 16 by 20.
			void drawGlyphQuad(const Texture& texture, const Point& atlasSize, const Rect& atlasRect, const Vec2& pos, const double scale,
				const ColorF& color) override
			{
				const auto w = static_cast<float>(atlasSize.x), h = static_cast<float>(atlasSize.y);
				const TextureRegion region{ texture, atlasRect.x / w, atlasRect.y / h, (atlasRect.x + atlasRect.w) / w, (atlasRect.y + atlasRect.h) / h,
					atlasRect.w * scale, atlasRect.h * scale };
				region.draw(pos, color);
			}
		};
	}

	// Runs draw exactly once and hands back its result, whichever path is taken. The return type
	// is deduced from the body, so the definition has to stay above the draw methods that call it.
	template <class Draw>
	auto CFont::drawWithShader(const FontData& fd, const TextStyle& textStyle, Draw&& draw)
	{
		// The parameters are set before the shader is chosen, so they also reach a caller's own
		// shader under the custom-shader style.
		applyTextStyle(fd, textStyle);
		// With the custom-shader style the caller's pixel shader stays in force.
		const PixelShader* shader = nullptr;
		if (textStyle.type != TextStyle::Type::CustomShader)
		{
			const PixelShader& chosen = getPixelShader(fd.getMethod(), textStyle.type, fd.getProperty().hasColor);
			// An empty shader means there is none for this method and style, or that none were
			// loaded; the draw then goes ahead under whatever shader is current.
			if (not chosen.isEmpty())
			{
				shader = &chosen;
			}
		}
		if (not shader)
		{
			return draw();
		}
		// The scope object has to live across the call to draw, so the return statement stays
		// inside its lifetime.
		const ScopedCustomShader2D scope{ *shader };
		return draw();
	}

	namespace
	{
		// What texture assets of an emoji or an icon are drawn from.
		constexpr detail::GlyphImageSource GlyphImages{
			[](const Emoji& emoji) { return Emoji::CreateImage(emoji.codePoints); },
			[](const Icon& icon, const int32 size)
			{
				// A record's face is the program's: one that names no face draws nothing.
				return (static_cast<uint8>(icon.type) <= static_cast<uint8>(Icon::Type::MaterialDesign))
					? Icon::CreateImage(icon, size) : Image{};
			},
		};
	}

	CFont::CFont() = default;

	CFont::~CFont()
	{
		// Set last during start-up and so withdrawn first: texture assets can no longer ask for
		// emoji or icon images while the faces are closing.
		detail::SetGlyphImageSource(nullptr);

		// Every face closes before the library: the icon faces, the emoji face, then the fonts.
		m_iconFaces.clear();
		m_emojiFace.reset();
		// The global pointer is cleared only if it still names this object's back end, so one
		// installed since by someone else stays registered.
		if (m_backend && (detail::GetGlyphCacheBackend() == m_backend.get()))
		{
			detail::SetGlyphCacheBackend(nullptr);
		}
		m_fonts.destroy();
		// Null when init never ran or FT_Init_FreeType failed.
		if (m_library)
		{
			// FT_Done_FreeType also discards the faces still open in the library, so a font record
			// destroyed after it would close a face that no longer exists.
			FT_Done_FreeType(m_library);
			m_library = nullptr;
		}
	}

	void CFont::init()
	{
		initCommon(U"CFont");
	}

	// Each step leans on the ones before it: the library, the null font, the shaders, the
	// extracted fonts, then the emoji and icon faces. A failure up to and including the extraction
	// throws; a failure of the emoji or icon faces is only logged. What was already made when an
	// exception leaves is released by the destructor.
	void CFont::initCommon(const StringView componentName)
	{
		if (FT_Init_FreeType(&m_library) != 0)
		{
			// Kept null so the destructor does not shut down a library that never started.
			m_library = nullptr;
			throw EngineError{ U"FT_Init_FreeType() failed" };
		}

		auto nullFont = std::make_unique<FontData>(this);
		if (not nullFont->isInitialized())
		{
			throw EngineError{ U"Null Font initialization failed" };
		}
		// This is the font that record() falls back to and that an id of 0 stands for, so it must
		// be in place before the first lookup.
		m_fonts.setNullData(std::move(nullFont));

		// A virtual call, made from init and not from the constructor so that a derived
		// component's override is the one that runs.
		loadShaders();

		if (not ExtractEngineFonts())
		{
			throw EngineError{ Fmt(U"{}::init(): Failed to extract font files", componentName) };
		}

		// Without them the emoji and icon queries find nothing; the engine starts all the same.
		m_emojiFace = CreateEmojiFace(m_library);
		// The object is kept even when it failed to initialise, so later emoji queries still go to
		// it and not to a null pointer.
		if (not m_emojiFace->isInitialized())
		{
			LogToEngine(LogLevel::Info, Fmt(U"{}::init(): Failed to create default emojis", componentName));
		}
		if (not m_iconFaces.open(m_library))
		{
			LogToEngine(LogLevel::Info, Fmt(U"{}::init(): Failed to create default icons", componentName));
		}

		// Only the address is registered; GlyphImages has static storage, so the pointer stays
		// valid, but its functions are offered only once both kinds of face have been tried.
		detail::SetGlyphImageSource(&GlyphImages);
	}

	// Slot i receives the shader named by FontPixelShaderName(i), and getPixelShader later indexes
	// the same array, so the two numberings must agree. Taking the factory as an argument lets a
	// caller supply shaders from elsewhere, including ones that fail.
	std::unique_ptr<CFont::FontShaders> CFont::LoadShaders(const std::function<PixelShader(const String& name)>& create)
	{
		auto shaders = std::make_unique<FontShaders>();
		for (size_t i = 0; i < FontPixelShaderCount; ++i)
		{
			const String name{ FontPixelShaderName(i) };
			(*shaders)[i] = create(name);
			if ((*shaders)[i].isEmpty())
			{
				LogToEngine(LogLevel::Error, Fmt(U"✖ Font pixel shader `{}` could not be created", name));
			}
		}
		// The check waits for the loop to finish so that one run logs each shader that failed:
		// with two failures there are two log lines, then a single exception.
		if (std::any_of(shaders->begin(), shaders->end(), [](const PixelShader& shader) { return shader.isEmpty(); }))
		{
			throw EngineError{ U"CFont::init(): Failed to load font shaders" };
		}
		return shaders;
	}

	// Builds both source paths from one name: "sdffont" becomes "/engine/shader/d3d11/sdffont.ps"
	// and "/engine/shader/glsl/sdffont.frag". A new font shader therefore needs a file of the same
	// name in both folders.
	PixelShader CFont::CreateShader(const String& name)
	{
		const ShaderSourceSet set = HLSL{ U"/engine/shader/d3d11/" + name + U".ps" }
			| GLSL{ U"/engine/shader/glsl/" + name + U".frag", { { U"PSConstants2D", 0 } } };
		return set.createPS();
	}

	// LoadShaders throws before the back end is made, so a failed load leaves nothing registered.
	// The registration is a raw pointer; m_backend keeps ownership, which is why the destructor
	// has to withdraw it.
	void CFont::loadShaders()
	{
		m_shaders = LoadShaders(CreateShader);

		m_backend = std::make_unique<Renderer2DGlyphBackend>();
		detail::SetGlyphCacheBackend(m_backend.get());
	}

	// Does nothing for the default style, for colour fonts, or when no back end was made, leaving
	// the renderer's earlier parameters untouched. Otherwise SDF fonts use the SDF setter and the
	// remaining methods, bitmap included, use the MSDF one.
	void CFont::applyTextStyle(const FontData& fd, const TextStyle& textStyle)
	{
		if ((textStyle.type == TextStyle::Type::Default) || fd.getProperty().hasColor || (not m_backend))
		{
			return;
		}
		if (fd.getMethod() == FontMethod::SDF)
		{
			Graphics2D::SetSDFParameters(textStyle.param, textStyle.outlineColor, textStyle.shadowColor);
		}
		else
		{
			Graphics2D::SetMSDFParameters(textStyle.param, textStyle.outlineColor, textStyle.shadowColor);
		}
	}

	// Never fails: a combination without a shader, or a call before the shaders are loaded, yields
	// a shared empty shader. A non-empty result refers into m_shaders and must not outlive this
	// component.
	const PixelShader& CFont::getPixelShader(const FontMethod method, const TextStyle::Type type, const bool hasColor) const
	{
		static const PixelShader empty;
		const Optional<size_t> index = FontPixelShaderIndex(method, type, hasColor);
		return (index && m_shaders) ? (*m_shaders)[*index] : empty;
	}

	// Lets the methods below skip any check of the id, since an unknown one simply acts on the
	// null font. That includes setters, whose effect then lands on the one shared null record. It
	// dereferences entry 0 untested, so initCommon must have stored the null font.
	FontData& CFont::record(const FontID id)
	{
		if (FontData* data = m_fonts[id])
		{
			return *data;
		}
		return *m_fonts[0];
	}

	// White leaves a colour glyph's own colours unchanged when multiplied: for such a font (0.2,
	// 0.4, 0.6, 0.5) becomes (1, 1, 1, 0.5), while other fonts get the colour as given.
	ColorF CFont::GlyphColor(const FontData& fd, const ColorF& color) noexcept
	{
		return fd.getProperty().hasColor ? ColorF{ 1.0, 1.0, 1.0, color.a } : color;
	}

	size_t CFont::getFontCount() const
	{
		return m_fonts.size();
	}

	// When no candidate file exists, GetTypefacePath still returns its last one, so a missing
	// typeface shows up as a failed create and an id of 0.
	FontID CFont::createFromTypeface(const Typeface typeface, const FontMethod method, const int32 fontSize, const FontStyle style)
	{
		const TypefacePath path = GetTypefacePath(typeface);
		return create(path.path, path.faceIndex, method, fontSize, style);
	}

	// Only a record that initialised enters the table. A failed one is destroyed here and reported
	// as id 0, the null font, without an exception.
	FontID CFont::create(const FilePathView path, const size_t faceIndex, const FontMethod method, const int32 fontSize, const FontStyle style)
	{
		auto data = std::make_unique<FontData>(this, m_library, path, faceIndex, method, fontSize, style);
		if (not data->isInitialized())
		{
			return 0;
		}
		return m_fonts.add(std::move(data));
	}

	void CFont::release(const FontID id)
	{
		m_fonts.erase(id);
	}

	bool CFont::addFallback(const FontID id, const detail::FontIDRef& fallback)
	{
		return record(id).addFallback(fallback);
	}

	void CFont::setIndentSize(const FontID id, const int32 indentSize)
	{
		record(id).setIndentSize(indentSize);
	}

	const FontFaceProperty& CFont::getProperty(const FontID id)
	{
		return record(id).getProperty();
	}

	FontMethod CFont::getMethod(const FontID id)
	{
		return record(id).getMethod();
	}

	void CFont::setBufferThickness(const FontID id, const int32 thickness)
	{
		record(id).getGlyphCache().setBufferThickness(thickness);
	}

	int32 CFont::getBufferThickness(const FontID id)
	{
		return record(id).getGlyphCache().getBufferThickness();
	}

	bool CFont::hasGlyph(const FontID id, const StringView ch)
	{
		return record(id).hasGlyph(ch);
	}

	GlyphIndex CFont::getGlyphIndex(const FontID id, const StringView ch)
	{
		return record(id).getGlyphIndex(ch);
	}

	Array<ResolvedGlyph> CFont::getResolvedGlyphs(const FontID id, const StringView text, const bool useFallback, const bool useLigatures)
	{
		return record(id).getResolvedGlyphs(text, useFallback, useLigatures);
	}

	// The string form looks up the glyph index in the same record and then does what the
	// ByGlyphIndex form does; the render pairs below follow this pattern.
	GlyphInfo CFont::getGlyphInfo(const FontID id, const StringView ch)
	{
		FontData& fd = record(id);
		return fd.getGlyphInfo(fd.getGlyphIndex(ch));
	}

	GlyphInfo CFont::getGlyphInfoByGlyphIndex(const FontID id, const GlyphIndex glyphIndex)
	{
		return record(id).getGlyphInfo(glyphIndex);
	}

	OutlineGlyph CFont::renderOutline(const FontID id, const StringView ch, const CloseRing closeRing)
	{
		FontData& fd = record(id);
		return fd.renderOutline(fd.getGlyphIndex(ch), closeRing);
	}

	OutlineGlyph CFont::renderOutlineByGlyphIndex(const FontID id, const GlyphIndex glyphIndex, const CloseRing closeRing)
	{
		return record(id).renderOutline(glyphIndex, closeRing);
	}

	Array<OutlineGlyph> CFont::renderOutlines(const FontID id, const StringView text, const CloseRing closeRing, const bool useLigatures)
	{
		return record(id).renderOutlines(text, closeRing, useLigatures);
	}

	PolygonGlyph CFont::renderPolygon(const FontID id, const StringView ch)
	{
		FontData& fd = record(id);
		return fd.renderPolygon(fd.getGlyphIndex(ch));
	}

	PolygonGlyph CFont::renderPolygonByGlyphIndex(const FontID id, const GlyphIndex glyphIndex)
	{
		return record(id).renderPolygon(glyphIndex);
	}

	Array<PolygonGlyph> CFont::renderPolygons(const FontID id, const StringView text, const bool useLigatures)
	{
		return record(id).renderPolygons(text, useLigatures);
	}

	BitmapGlyph CFont::renderBitmap(const FontID id, const StringView ch)
	{
		FontData& fd = record(id);
		return fd.renderBitmap(fd.getGlyphIndex(ch));
	}

	BitmapGlyph CFont::renderBitmapByGlyphIndex(const FontID id, const GlyphIndex glyphIndex)
	{
		return record(id).renderBitmap(glyphIndex);
	}

	// The thickness comes from the caller and is passed straight on; the value stored by
	// setBufferThickness belongs to the glyph cache and is not consulted here.
	SDFGlyph CFont::renderSDF(const FontID id, const StringView ch, const int32 bufferThickness)
	{
		FontData& fd = record(id);
		return fd.renderSDF(fd.getGlyphIndex(ch), bufferThickness);
	}

	SDFGlyph CFont::renderSDFByGlyphIndex(const FontID id, const GlyphIndex glyphIndex, const int32 bufferThickness)
	{
		return record(id).renderSDF(glyphIndex, bufferThickness);
	}

	MSDFGlyph CFont::renderMSDF(const FontID id, const StringView ch, const int32 bufferThickness)
	{
		FontData& fd = record(id);
		return fd.renderMSDF(fd.getGlyphIndex(ch), bufferThickness);
	}

	MSDFGlyph CFont::renderMSDFByGlyphIndex(const FontID id, const GlyphIndex glyphIndex, const int32 bufferThickness)
	{
		return record(id).renderMSDF(glyphIndex, bufferThickness);
	}

	// The cache takes the font as an argument, so the record and the cache passed together must
	// come from the same id, here and in the measuring and drawing calls.
	bool CFont::preload(const FontID id, const StringView text)
	{
		FontData& fd = record(id);
		return fd.getGlyphCache().preload(fd, text);
	}

	// The reference comes from the font's glyph cache, so it should not be kept beyond the font's
	// release.
	const Texture& CFont::getTexture(const FontID id)
	{
		return record(id).getGlyphCache().getTexture();
	}

	Glyph CFont::getGlyph(const FontID id, const StringView ch)
	{
		// Also guards ch.front() below, which is undefined on an empty view.
		if (ch.empty())
		{
			return Glyph{};
		}
		FontData& fd = record(id);
		const GlyphIndex glyphIndex = fd.getGlyphIndex(ch);
		Glyph glyph;
		// Assigns only the GlyphInfo base part; the code point and texture are filled in
		// separately.
		static_cast<GlyphInfo&>(glyph) = fd.getGlyphInfo(glyphIndex);
		// Only the first code point is recorded, even when ch holds a sequence that resolves to
		// one glyph.
		glyph.codePoint = ch.front();
		glyph.texture = fd.getGlyphCache().getTextureRegion(fd, glyphIndex);
		return glyph;
	}

	// Yields one entry per resolved glyph, not per character, so a ligature shortens the result.
	// Fallback is off because metrics and textures are read from this font alone, and a glyph
	// index from another font would select an unrelated glyph here.
	Array<Glyph> CFont::getGlyphs(const FontID id, const StringView text, const bool useLigatures)
	{
		FontData& fd = record(id);
		IGlyphCache& cache = fd.getGlyphCache();
		Array<Glyph> result;
		for (const ResolvedGlyph& resolved : fd.getResolvedGlyphs(text, false, useLigatures))
		{
			Glyph glyph;
			static_cast<GlyphInfo&>(glyph) = fd.getGlyphInfo(resolved.glyphIndex);
			// The cluster is an index into text: if "fi" forms one ligature at cluster 0, the code
			// point is 'f'. An index past the end gives a null character instead of an invalid
			// read.
			glyph.codePoint = (resolved.cluster < text.size()) ? text[static_cast<size_t>(resolved.cluster)] : U'\0';
			glyph.texture = cache.getTextureRegion(fd, resolved.glyphIndex);
			glyph.bufferThickness = cache.getGlyphBufferThickness(resolved.glyphIndex);
			result.push_back(std::move(glyph));
		}
		return result;
	}

	// The glyphs should have been resolved from this same text, because their clusters index into
	// it.
	Array<double> CFont::getXAdvances(const FontID id, const StringView text, const Array<ResolvedGlyph>& glyphs, const double fontSize)
	{
		FontData& fd = record(id);
		return fd.getGlyphCache().getXAdvances(fd, text, glyphs, fontSize);
	}

	// Passing false to the cache is all that separates this from regionBase, which passes true.
	// The same flag tells draw from drawBase and the single-glyph forms from their base versions.
	RectF CFont::region(const FontID id, const StringView text, const Array<ResolvedGlyph>& glyphs, const Vec2& pos, const double fontSize,
		const double lineHeightScale)
	{
		FontData& fd = record(id);
		return fd.getGlyphCache().region(fd, text, glyphs, false, pos, fontSize, lineHeightScale);
	}

	RectF CFont::regionBase(const FontID id, const StringView text, const Array<ResolvedGlyph>& glyphs, const Vec2& pos, const double fontSize,
		const double lineHeightScale)
	{
		FontData& fd = record(id);
		return fd.getGlyphCache().region(fd, text, glyphs, true, pos, fontSize, lineHeightScale);
	}

	bool CFont::drawInArea(const FontID id, const StringView text, const Array<ResolvedGlyph>& glyphs, const RectF& area, const double fontSize,
		const TextStyle& textStyle, const ColorF& color, const double lineHeightScale)
	{
		FontData& fd = record(id);
		// The lambda can capture by reference because drawWithShader runs it before returning. The
		// style is used twice, for the shader and its parameters and again by the cache.
		return drawWithShader(fd, textStyle, [&] { return fd.getGlyphCache().drawInArea(fd, text, glyphs, area, fontSize, textStyle, GlyphColor(fd, color), lineHeightScale); });
	}

	RectF CFont::draw(const FontID id, const StringView text, const Array<ResolvedGlyph>& glyphs, const Vec2& pos, const double fontSize,
		const TextStyle& textStyle, const ColorF& color, const double lineHeightScale)
	{
		FontData& fd = record(id);
		return drawWithShader(fd, textStyle, [&] { return fd.getGlyphCache().draw(fd, text, glyphs, false, pos, fontSize, textStyle, GlyphColor(fd, color), lineHeightScale); });
	}

	// Measures without drawing, so no shader or style is involved.
	bool CFont::fitsInArea(const FontID id, const StringView text, const Array<ResolvedGlyph>& glyphs, const RectF& area, const double fontSize,
		const double lineHeightScale)
	{
		FontData& fd = record(id);
		return fd.getGlyphCache().fitsInArea(fd, text, glyphs, area, fontSize, lineHeightScale);
	}

	RectF CFont::drawBase(const FontID id, const StringView text, const Array<ResolvedGlyph>& glyphs, const Vec2& pos, const double fontSize,
		const TextStyle& textStyle, const ColorF& color, const double lineHeightScale)
	{
		FontData& fd = record(id);
		return drawWithShader(fd, textStyle, [&] { return fd.getGlyphCache().draw(fd, text, glyphs, true, pos, fontSize, textStyle, GlyphColor(fd, color), lineHeightScale); });
	}

	// The cache's drawGlyph takes no style, so the style acts only through the shader and its
	// parameters. The font is taken from id, so the glyph's index must belong to that font.
	RectF CFont::drawGlyphFallback(const FontID id, const ResolvedGlyph& glyph, const Vec2& pos, const double fontSize, const TextStyle& textStyle,
		const ColorF& color, const double lineHeightScale)
	{
		FontData& fd = record(id);
		return drawWithShader(fd, textStyle, [&] { return fd.getGlyphCache().drawGlyph(fd, glyph, false, pos, fontSize, GlyphColor(fd, color), lineHeightScale); });
	}

	RectF CFont::drawBaseGlyphFallback(const FontID id, const ResolvedGlyph& glyph, const Vec2& pos, const double fontSize, const TextStyle& textStyle,
		const ColorF& color, const double lineHeightScale)
	{
		FontData& fd = record(id);
		return drawWithShader(fd, textStyle, [&] { return fd.getGlyphCache().drawGlyph(fd, glyph, true, pos, fontSize, GlyphColor(fd, color), lineHeightScale); });
	}

	RectF CFont::glyphRegionFallback(const FontID id, const ResolvedGlyph& glyph, const Vec2& pos, const double fontSize, const double lineHeightScale)
	{
		FontData& fd = record(id);
		return fd.getGlyphCache().glyphRegion(fd, glyph, false, pos, fontSize, lineHeightScale);
	}

	RectF CFont::glyphRegionBaseFallback(const FontID id, const ResolvedGlyph& glyph, const Vec2& pos, const double fontSize,
		const double lineHeightScale)
	{
		FontData& fd = record(id);
		return fd.getGlyphCache().glyphRegion(fd, glyph, true, pos, fontSize, lineHeightScale);
	}

	double CFont::xAdvanceFallback(const FontID id, const ResolvedGlyph& glyph, const double fontSize)
	{
		FontData& fd = record(id);
		return fd.getGlyphCache().xAdvance(fd, glyph, fontSize);
	}

	// The face is null until start-up has reached it; emoji queries then report nothing found,
	// index 0 or an empty image.
	bool CFont::hasEmoji(const StringView emoji)
	{
		return (m_emojiFace && m_emojiFace->hasEmoji(emoji));
	}

	GlyphIndex CFont::getEmojiGlyphIndex(const StringView emoji)
	{
		return m_emojiFace ? m_emojiFace->getGlyphIndex(emoji) : 0;
	}

	Image CFont::renderEmojiBitmap(const GlyphIndex glyphIndex)
	{
		return m_emojiFace ? m_emojiFace->renderBitmap(glyphIndex) : Image{};
	}

	// Glyph index 0 is the font's missing glyph, so it doubles as the answer for an icon that is
	// not there.
	bool CFont::hasIcon(const Icon::Type type, const uint32 code)
	{
		return (m_iconFaces.glyphIndex(type, code) != 0);
	}

	GlyphIndex CFont::getIconGlyphIndex(const Icon::Type type, const uint32 code)
	{
		return m_iconFaces.glyphIndex(type, code);
	}

	Image CFont::renderIconBitmap(const Icon::Type type, const uint32 code, const int32 size)
	{
		// A plain bitmap has no distance field around it, hence a thickness of 0.
		return m_iconFaces.render(type, code, size, FontMethod::Bitmap, 0);
	}

	Image CFont::renderIconSDF(const Icon::Type type, const uint32 code, const int32 size, const int32 bufferThickness)
	{
		return m_iconFaces.render(type, code, size, FontMethod::SDF, bufferThickness);
	}

	Image CFont::renderIconMSDF(const Icon::Type type, const uint32 code, const int32 size, const int32 bufferThickness)
	{
		return m_iconFaces.render(type, code, size, FontMethod::MSDF, bufferThickness);
	}

	// Checks only that the file exists; creating the font can still fail.
	bool CFont::isAvailable(const Typeface typeface)
	{
		return IsTypefaceAvailable(typeface);
	}
}
