/*
 * Serves glyph queries for one font: text is shaped by the face into glyph indices, and each index
 * is then measured or rendered from that same face. When glyphs are missing, resolving a text asks
 * the fallback fonts through the component, which finds them by id. The method settled during
 * construction picks the glyph cache and the kind of bounds reported. Index 0 stands for a missing
 * glyph throughout, and measuring or rendering without a face gives an empty result.
 */
#include "font/detail/FontData.hpp"
#include "base/Format.hpp"
#include "base/Log.hpp"
#include "font/detail/GlyphCache.hpp"
#include "font/detail/GlyphRendering.hpp"
#include "font/detail/IMorvaneFont.hpp"

namespace qrv
{
	namespace
	{
		std::unique_ptr<IGlyphCache> MakeGlyphCache(const FontMethod method)
		{
			switch (method)
			{
			case FontMethod::SDF:
				return std::make_unique<SDFGlyphCache>();
			case FontMethod::MSDF:
				return std::make_unique<MSDFGlyphCache>();
			default:
				return std::make_unique<BitmapGlyphCache>();
			}
		}
	}

	// A font with no face loaded still counts as initialised; it gets a bitmap cache so that one
	// exists.
	FontData::FontData(IMorvaneFont* component)
		: m_component{ component }
		, m_glyphCache{ MakeGlyphCache(FontMethod::Bitmap) }
		, m_initialized{ true } {}

	FontData::FontData(IMorvaneFont* component, FT_LibraryRec_* library, const FilePathView path, const size_t faceIndex, FontMethod method,
		const int32 fontSize, const FontStyle style)
		: m_component{ component }
	{
		// On failure the constructor leaves before making a cache or setting m_initialized to
		// true.
		if (not m_face.load(library, path, faceIndex, fontSize, style, method))
		{
			return;
		}

		// Distance fields are built from outlines, which a face of fixed bitmaps lacks. The face
		// is already loaded by now, so only the cache and m_method follow the change.
		if (((method == FontMethod::SDF) || (method == FontMethod::MSDF)) && (not m_face.isScalable()))
		{
			LogToEngine(LogLevel::Warning, Fmt(U"Font `{}` doesn't have FT_FACE_FLAG_SCALABLE property, fallback to FontMethod::Bitmap",
				m_face.property().familyName));
			method = FontMethod::Bitmap;
		}

		m_glyphCache = MakeGlyphCache(method);
		m_method = method;
		m_initialized = true;
	}

	// Releases the cache first and the face last, whatever order the members are declared in.
	FontData::~FontData()
	{
		m_glyphCache.reset();
		m_fallbacks.clear();
		m_face.release();
	}

	// Order of adding is order of preference, and a font added twice is simply tried twice.
	bool FontData::addFallback(const detail::FontIDRef& font)
	{
		m_fallbacks.push_back(font);
		return true;
	}

	// Counts from 0, while a resolved glyph stores 0 for this font and 1 for the first fallback,
	// so subtract 1 from that number before calling. Past the end it gives an empty reference.
	detail::FontIDRef FontData::getFallbackFont(const size_t position) const
	{
		return (position < m_fallbacks.size()) ? m_fallbacks[position] : detail::FontIDRef{};
	}

	// Text that shapes into several glyphs gives 0 even if the font has them all; ligatures are on
	// so that a sequence drawn as one glyph is found.
	GlyphIndex FontData::getGlyphIndex(const StringView ch) const
	{
		const Array<ShapedGlyph> glyphs = m_face.shape(ch, true);
		return (glyphs.size() == 1) ? glyphs.front().glyphIndex : 0;
	}

	bool FontData::hasGlyph(const StringView ch) const
	{
		return getGlyphIndex(ch) != 0;
	}

	GlyphInfo FontData::getGlyphInfo(const GlyphIndex glyphIndex) const
	{
		if (m_face.face() == nullptr)
		{
			return GlyphInfo{};
		}
		const bool outlineBounds = ((m_method == FontMethod::SDF) || (m_method == FontMethod::MSDF));
		return GetGlyphInfoFT(m_face.face(), glyphIndex, m_face.property(), outlineBounds);
	}

	Array<ResolvedGlyph> FontData::getResolvedGlyphs(const StringView text, const bool useFallback, const bool useLigatures) const
	{
		const Array<ShapedGlyph> shaped = m_face.shape(text, useLigatures);
		Array<ResolvedGlyph> result;
		result.reserve(shaped.size());

		// Without fallbacks missing glyphs stay in the result as index 0, still marked as this
		// font's.
		if ((not useFallback) || m_fallbacks.empty())
		{
			for (const ShapedGlyph& glyph : shaped)
			{
				result.push_back(ResolvedGlyph{ glyph.glyphIndex, 0, glyph.cluster });
			}
			return result;
		}

		for (size_t i = 0; i < shaped.size();)
		{
			if (shaped[i].glyphIndex != 0)
			{
				result.push_back(ResolvedGlyph{ shaped[i].glyphIndex, 0, shaped[i].cluster });
				++i;
				continue;
			}

			// A run of missing glyphs of one cluster, re-shaped as a whole by the first fallback that
			// has every glyph of it.
			const uint32 cluster = shaped[i].cluster;
			// Only clusters are compared, so later glyphs of the cluster join the run even when
			// this font has them.
			size_t k = 1;
			while (((i + k) < shaped.size()) && (shaped[i + k].cluster == cluster))
			{
				++k;
			}
			// The run's text ends where the next cluster starts, or at the end of the text. With
			// clusters 0, 1, 1, 3 and the second glyph missing, k is 2, end is 3 and the run is
			// substr(1, 2).
			size_t end = text.size();
			if (((i + k) < shaped.size()) && (shaped[i + k].cluster > cluster))
			{
				end = shaped[i + k].cluster;
			}
			const StringView runText = text.substr(std::min<size_t>(cluster, text.size()), end - std::min<size_t>(cluster, end));

			bool accepted = false;
			for (size_t p = 0; (p < m_fallbacks.size()) && (not accepted); ++p)
			{
				const auto fallback = m_fallbacks[p].lock();
				if (not fallback)
				{
					continue;
				}
				// Passing false keeps the fallback from asking its own fallbacks, so fonts that
				// list each other can't recurse endlessly.
				const Array<ResolvedGlyph> run = m_component->getResolvedGlyphs(fallback->id(), runText, false, useLigatures);
				// A result without any glyph (a font with no face shapes into nothing) is accepted too.
				if (std::any_of(run.begin(), run.end(), [](const ResolvedGlyph& g) { return g.glyphIndex == 0; }))
				{
					continue;
				}
				for (const ResolvedGlyph& glyph : run)
				{
					// The fallback counted clusters from the start of the run; the run's own
					// cluster replaces them so that positions refer to the whole text.
					result.push_back(ResolvedGlyph{ glyph.glyphIndex, static_cast<uint32>(p + 1), cluster });
				}
				accepted = true;
			}

			if (not accepted)
			{
				for (size_t j = 0; j < k; ++j)
				{
					result.push_back(ResolvedGlyph{ shaped[i + j].glyphIndex, 0, shaped[i + j].cluster });
				}
			}
			i += k;
		}
		return result;
	}

	OutlineGlyph FontData::renderOutline(const GlyphIndex glyphIndex, const CloseRing closeRing) const
	{
		return m_face.face() ? RenderOutlineGlyphFT(m_face.face(), glyphIndex, closeRing, m_face.property()) : OutlineGlyph{};
	}

	// Fallbacks are not consulted: a character this font lacks is rendered as its glyph 0.
	Array<OutlineGlyph> FontData::renderOutlines(const StringView text, const CloseRing closeRing, const bool useLigatures) const
	{
		Array<OutlineGlyph> result;
		for (const ShapedGlyph& glyph : m_face.shape(text, useLigatures))
		{
			result.push_back(renderOutline(glyph.glyphIndex, closeRing));
		}
		return result;
	}

	PolygonGlyph FontData::renderPolygon(const GlyphIndex glyphIndex) const
	{
		const OutlineGlyph outline = renderOutline(glyphIndex, CloseRing::No);
		PolygonGlyph glyph;
		// Copies just the GlyphInfo part, so the polygons carry the same metrics as the outline
		// they are built from.
		static_cast<GlyphInfo&>(glyph) = outline;
		glyph.polygons = BuildPolygonsFromRings(outline.rings);
		return glyph;
	}

	Array<PolygonGlyph> FontData::renderPolygons(const StringView text, const bool useLigatures) const
	{
		Array<PolygonGlyph> result;
		for (const ShapedGlyph& glyph : m_face.shape(text, useLigatures))
		{
			result.push_back(renderPolygon(glyph.glyphIndex));
		}
		return result;
	}

	BitmapGlyph FontData::renderBitmap(const GlyphIndex glyphIndex, const Point maxSize) const
	{
		return m_face.face() ? RenderBitmapGlyphFT(m_face.face(), glyphIndex, m_face.property(), maxSize) : BitmapGlyph{};
	}

	// Renders anew from the face at each call, without consulting m_method or the glyph cache.
	SDFGlyph FontData::renderSDF(const GlyphIndex glyphIndex, const int32 bufferThickness, const Point maxSize) const
	{
		return m_face.face() ? RenderSDFGlyph(m_face.face(), glyphIndex, bufferThickness, m_face.property(), maxSize) : SDFGlyph{};
	}

	MSDFGlyph FontData::renderMSDF(const GlyphIndex glyphIndex, const int32 bufferThickness, const Point maxSize) const
	{
		return m_face.face() ? RenderMSDFGlyph(m_face.face(), glyphIndex, bufferThickness, m_face.property(), maxSize) : MSDFGlyph{};
	}
}
