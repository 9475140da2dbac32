/*
 * Draws and measures text from glyphs that are rendered once into an atlas and kept in a table.
 * Each operation resolves to the same order: prerender puts the needed glyphs into the table,
 * updateTexture sends a changed atlas to the back end where drawing needs it, and entry then
 * supplies metrics and rectangles. Glyphs with a non-zero fontIndex belong to a fallback font and
 * go through the font component instead. The derived caches differ in how they render a glyph and
 * in the margin around it; atlas, table and texture are shared state of the base.
 */
#include "font/detail/GlyphCache.hpp"
#include <algorithm>
#include <cmath>
#include "font/detail/FontData.hpp"
#include "font/detail/IMorvaneFont.hpp"
#include "graphics/detail/GraphicsFactories.hpp"

namespace qrv
{
	namespace
	{
		// A plain pointer, not owned here. While it is null, uploads and quads are skipped, but
		// glyphs are still rendered and measured.
		detail::GlyphCacheBackend* g_backend = nullptr;

		// Holds mixed units: lineHeight is already scaled to the drawn size, while ascender and
		// spaceWidth are in the font's own pixels and must be multiplied by scale. With ascender
		// 30, descender 10, pixel size 32 and fontSize 16, scale is 0.5 and lineHeight is 20 at a
		// line height scale of 1.
		struct Metrics
		{
			double scale = 0.0;
			bool pixelPerfect = false;
			double ascender = 0.0;
			double lineHeight = 0.0;
			double spaceWidth = 0.0;
			int32 indentSize = 0;

			Metrics(const FontFaceProperty& property, const double fontSize, const double lineHeightScale)
			{
				// The null font has no pixel size: it measures nothing rather than dividing by zero.
				scale = (property.fontPixelSize > 0) ? (fontSize / static_cast<double>(property.fontPixelSize)) : 0.0;
				pixelPerfect = (fontSize == static_cast<double>(property.fontPixelSize));
				ascender = property.ascender;
				lineHeight = (property.ascender + property.descender) * scale * lineHeightScale;
				spaceWidth = property.spaceWidth;
				indentSize = property.indentSize;
			}
		};

		// The size a glyph takes in the atlas: its image's, or, for one not rendered because it is
		// taller than the rows the atlas has left, the image it would have had (its box and the
		// margin around it), so that it fails to be placed as that image would. A glyph refused for
		// its width alone, or past the largest image, is placed as an empty image: it keeps its
		// metrics and draws as nothing. A glyph without a box (a space) has no image at all.
		[[nodiscard]] Point SizeInAtlas(const Image& image, const GlyphInfo& info, const int32 margin, const Point largest) noexcept
		{
			// Computed in 64 bits so that adding the margins cannot overflow before the limits are
			// tested. With 100 rows left, a 20 x 150 box and margin 2 give 24 x 154, which differs
			// from the empty image's size and so makes prerender fail.
			const int64 width = (info.width + 2 * int64{ margin }), height = (info.height + 2 * int64{ margin });
			if (image.isEmpty() && ((info.width != 0) || (info.height != 0)) && (largest.y < height) && (width <= Image::MaxSide)
				&& (height <= Image::MaxSide))
			{
				return Point{ static_cast<int32>(width), static_cast<int32>(height) };
			}
			return image.size();
		}

		char32 CharacterAt(const StringView text, const ResolvedGlyph& glyph) noexcept
		{
			// A cluster past the end of the text reads as U'\0' instead of reaching out of bounds.
			return (glyph.cluster < text.size()) ? text[static_cast<size_t>(glyph.cluster)] : U'\0';
		}

		// A control character's effect on the pen; false for every other character.
		bool ProcessControlCharacter(const char32 ch, Vec2& pen, int32& lineCount, const Vec2& lineStart, const Metrics& m)
		{
			if (not detail::IsControlCharacter(ch))
			{
				return false;
			}
			if (ch == U'\t')
			{
				pen.x += detail::GetTabAdvance(m.spaceWidth, m.scale, lineStart.x, pen.x, m.indentSize);
			}
			else if (ch == U'\n')
			{
				pen.x = lineStart.x;
				pen.y += m.lineHeight;
				++lineCount;
			}
			// Control characters other than tab and newline are consumed too: they draw nothing
			// and leave the pen where it is.
			return true;
		}

		// The id of a glyph's fallback font; none when it has been released since shaping.
		Optional<FontID> FallbackID(const FontData& fd, const ResolvedGlyph& glyph)
		{
			// fontIndex 0 means the font itself, so fallbacks count from 1 and index 1 is position
			// 0 of the list.
			if (const auto wrapper = fd.getFallbackFont(glyph.fontIndex - 1).lock())
			{
				return wrapper->id();
			}
			return none;
		}

		// A fallback glyph whose font has gone is drawn as this font's missing glyph.
		ResolvedGlyph AsMissing(const ResolvedGlyph& glyph) noexcept
		{
			return ResolvedGlyph{ 0, 0, glyph.cluster };
		}
	}

	void detail::SetGlyphCacheBackend(GlyphCacheBackend* backend) noexcept
	{
		g_backend = backend;
	}

	detail::GlyphCacheBackend* detail::GetGlyphCacheBackend() noexcept
	{
		return g_backend;
	}

	// Distance from the pen to the next tab stop, with stops every e units from the line start.
	// With spaceWidth 8, scale 1 and indentSize 4, e is 32: a pen at 40 gives k = 72 / 32 = 2, a
	// stop at 64 and an advance of 24. A pen already on a stop moves a full step.
	double detail::GetTabAdvance(const double spaceWidth, const double scale, const double lineStartX, const double penX, const int32 indentSize) noexcept
	{
		const double e = spaceWidth * scale * indentSize;
		// Written as a negation so that NaN is caught along with zero and negative steps; a zero
		// scale or indent would otherwise divide by zero below.
		if (not (e > 0.0))
		{
			return 0.0;
		}
		const auto k = static_cast<int32>((e + penX - lineStartX) / e);
		double stop = k * e + lineStartX;
		// Rounding in the division can make k one too small, putting the stop on the pen itself;
		// the next stop is taken so that a tab still moves.
		if ((stop - penX) == 0.0)
		{
			stop = (k + 1) * e + lineStartX;
		}
		return stop - penX;
	}

	// ---- Shared algorithms ---------------------------------------------------------------------------

	struct GlyphCacheBase::Layout
	{
		Metrics metrics;
		double dotAdvance = 0.0;
		ResolvedGlyph dot;
		// Runs in step with advances, one element for each glyph laid out. Positions are line
		// tops, not baselines. On overflow both arrays end with the element at overflowAt.
		Array<Vec2> positions;
		Array<double> advances;
		bool overflow = false;
		size_t overflowAt = 0;
		// Width of the line closed most recently, which on overflow is the last one that fits the
		// area.
		double lastLineWidth = 0.0;
	};

	GlyphCacheBase::GlyphCacheBase(const Color& background)
	{
		m_atlas.background = background;
	}

	// Makes sure the table can answer for the glyphs, and must succeed before entry is called.
	// With skipFallback, glyphs of other fonts are passed over, since their indices mean something
	// else in this font. It stops at the first glyph that cannot be placed; those placed earlier
	// stay in the atlas.
	bool GlyphCacheBase::prerender(FontData& fd, const Array<ResolvedGlyph>& glyphs, const bool skipFallback)
	{
		const int32 fontPixelSize = fd.getProperty().fontPixelSize;
		GlyphInfo info;
		Image image;

		const auto pack = [&](const Point size)
		{
			// An empty image with an empty size, as for a space, also passes: it gets an entry of
			// zero width and height that still carries the advance.
			if (size == image.size())
			{
				return PackGlyphIntoAtlas(fontPixelSize, image, info, m_atlas, m_table);
			}
			// Taller than the atlas's rows left, so not rendered: it fails as it would once
			// rendered, and leaves the atlas as it was.
			return false;
		};

		// Glyph 0 goes in before anything else, because entry falls back on it. Its index is set
		// by hand after rendering so that it is stored under key 0.
		if (m_table.empty())
		{
			const Point size = renderGlyph(fd, 0, info, image);
			info.glyphIndex = 0;
			if (not pack(size))
			{
				return false;
			}
			m_pendingUpload = true;
		}

		for (const ResolvedGlyph& glyph : glyphs)
		{
			// The table test also covers a character repeated in the text, as its first occurrence
			// has added the entry by then.
			if ((skipFallback && (glyph.fontIndex != 0)) || m_table.contains(glyph.glyphIndex))
			{
				continue;
			}
			info = GlyphInfo{};
			image = Image{};
			const Point size = renderGlyph(fd, glyph.glyphIndex, info, image);
			// A glyph that failed to render comes back as glyph 0, which the table holds already.
			if (m_table.contains(info.glyphIndex))
			{
				continue;
			}
			if (not pack(size))
			{
				return false;
			}
			m_pendingUpload = true;
		}

		// Direct3D 11 takes the new glyphs at once; the other back ends when a draw or
		// getTexture first needs them.
		if (detail::BackendOf(detail::GetRendererOption()) == GraphicsBackend::D3D11)
		{
			updateTexture();
		}
		return true;
	}

	void GlyphCacheBase::updateTexture()
	{
		if (not m_pendingUpload)
		{
			return;
		}
		detail::GlyphCacheBackend* backend = detail::GetGlyphCacheBackend();
		if (backend == nullptr)
		{
			// The pending mark stays set, so the atlas is uploaded once a back end is present.
			return;
		}

		const Point size{ m_atlas.image.width(), m_atlas.image.height() };
		// The atlas changes size only by gaining rows. A texture of the same size is refilled; a
		// grown atlas needs a new one, and the pixel rectangles in the table stay valid for it.
		if (size == m_textureSize)
		{
			backend->fillAtlasTexture(m_texture, m_atlas.image);
		}
		else
		{
			m_texture = backend->createAtlasTexture(m_atlas.image);
			m_textureSize = size;
		}
		m_pendingUpload = false;
	}

	const GlyphCacheEntry& GlyphCacheBase::entry(const GlyphIndex glyphIndex) const
	{
		// Glyph 0 is in the table once prerender has succeeded; it stands in for a glyph that
		// failed to render, and no lookup adds an entry.
		const auto it = m_table.find(glyphIndex);
		return (it != m_table.end()) ? it->second : m_table.find(0)->second;
	}

	void GlyphCacheBase::placeGlyph(const GlyphCacheEntry& e, const Vec2& origin, const bool useBase, double scale, const bool pixelPerfect,
		const ColorF& color)
	{
		detail::GlyphCacheBackend* backend = detail::GetGlyphCacheBackend();
		if ((backend == nullptr) || (e.width == 0) || (e.height == 0))
		{
			return;
		}

		const GlyphInfo& info = e.info;
		// The image includes the margin, so its corner lies bufferThickness outside the glyph's
		// box. With top 20, margin 2 and scale 0.5, a baseline at 100 gives y = 100 - 22 * 0.5 =
		// 89. Given the line top instead, 85 for an ascender of 30, y = 85 + 8 * 0.5 is 89 as
		// well.
		double x = origin.x + (info.left - info.bufferThickness) * scale;
		double y = useBase ? (origin.y + (-info.top - info.bufferThickness) * scale)
			: (origin.y + (info.ascender - info.top - info.bufferThickness) * scale);
		// At the rendered size one texel covers one unit, so a cache that snaps rounds the corner
		// to keep texels on whole positions. Other caches keep the fractional position.
		if (pixelPerfect && snapsToPixels())
		{
			x = std::round(x);
			y = std::round(y);
			scale = 1.0;
		}
		else if (pixelPerfect)
		{
			scale = 1.0;
		}
		backend->drawGlyphQuad(m_texture, Point{ m_atlas.image.width(), m_atlas.image.height() }, Rect{ e.x, e.y, e.width, e.height },
			Vec2{ x, y }, scale, color);
	}

	// Draws when textStyle is given and only measures when it is null, so draw and region go
	// through the same steps and report the same rectangle. pos is the baseline start with
	// useBase, otherwise the top left corner. If the glyphs cannot be prepared, nothing is drawn
	// and the rectangle is all zeros.
	RectF GlyphCacheBase::walk(FontData& fd, const StringView text, const Array<ResolvedGlyph>& glyphs, const bool useBase, const Vec2& pos,
		const double fontSize, const TextStyle* textStyle, const ColorF& color, const double lineHeightScale)
	{
		if (not prerender(fd, glyphs, true))
		{
			return RectF{ 0, 0, 0, 0 };
		}
		const bool drawing = (textStyle != nullptr);
		if (drawing)
		{
			// Must come after prerender and before the first quad, since placeGlyph hands over
			// m_texture and the atlas's current size.
			updateTexture();
		}

		const Metrics m{ fd.getProperty(), fontSize, lineHeightScale };
		Vec2 pen = pos;
		const Vec2 lineStart = pos;
		int32 lineCount = 1;
		// Tracks the widest line, because a newline moves the pen back to the start.
		double maxX = pos.x;

		for (const ResolvedGlyph& glyph : glyphs)
		{
			if (ProcessControlCharacter(CharacterAt(text, glyph), pen, lineCount, lineStart, m))
			{
				maxX = std::max(maxX, pen.x);
				continue;
			}

			const Optional<FontID> fallback = (glyph.fontIndex != 0) ? FallbackID(fd, glyph) : none;
			if (fallback)
			{
				// Fallback fonts have ascenders of their own, so they are given the baseline: from
				// a line top the pen goes down by this font's scaled ascender, 15 for an ascender
				// of 30 at scale 0.5.
				const Vec2 basePos = useBase ? pen : Vec2{ pen.x, pen.y + m.ascender * m.scale };
				IMorvaneFont* font = fd.getComponent();
				const RectF r = drawing ? font->drawBaseGlyphFallback(*fallback, glyph, basePos, fontSize, *textStyle, color, lineHeightScale)
					: font->glyphRegionBaseFallback(*fallback, glyph, basePos, fontSize, lineHeightScale);
				pen.x += r.w;
			}
			else
			{
				// A fallback glyph gets here only when its font has been released; its index would
				// be wrong in this font, so glyph 0 is used.
				const GlyphCacheEntry& e = entry((glyph.fontIndex != 0) ? AsMissing(glyph).glyphIndex : glyph.glyphIndex);
				if (drawing)
				{
					placeGlyph(e, pen, useBase, m.scale, m.pixelPerfect, color);
				}
				pen.x += e.info.xAdvance * m.scale;
			}
			maxX = std::max(maxX, pen.x);
		}

		const Vec2 topLeft = useBase ? Vec2{ pos.x, pos.y - m.ascender * m.scale } : pos;
		// Height counts lines, not glyph boxes: with a line height of 20, text with one newline is
		// 40 high, and empty text is still 20.
		return RectF{ topLeft, (maxX - pos.x), (lineCount * m.lineHeight) };
	}

	RectF GlyphCacheBase::draw(FontData& fd, const StringView text, const Array<ResolvedGlyph>& glyphs, const bool useBase, const Vec2& pos,
		const double fontSize, const TextStyle& textStyle, const ColorF& color, const double lineHeightScale)
	{
		return walk(fd, text, glyphs, useBase, pos, fontSize, &textStyle, color, lineHeightScale);
	}

	RectF GlyphCacheBase::region(FontData& fd, const StringView text, const Array<ResolvedGlyph>& glyphs, const bool useBase, const Vec2& pos,
		const double fontSize, const double lineHeightScale)
	{
		return walk(fd, text, glyphs, useBase, pos, fontSize, nullptr, ColorF{}, lineHeightScale);
	}

	RectF GlyphCacheBase::drawGlyph(FontData& fd, const ResolvedGlyph& glyph, const bool useBase, const Vec2& pos, const double fontSize,
		const ColorF& color, const double lineHeightScale)
	{
		// The index is taken as one of fd's own glyphs whatever fontIndex says, so fontIndex is
		// set to 0.
		const ResolvedGlyph own{ glyph.glyphIndex, 0, glyph.cluster };
		if (not prerender(fd, Array<ResolvedGlyph>{ own }, false))
		{
			return RectF{ 0, 0, 0, 0 };
		}
		updateTexture();
		const Metrics m{ fd.getProperty(), fontSize, lineHeightScale };
		const GlyphCacheEntry& e = entry(glyph.glyphIndex);
		placeGlyph(e, pos, useBase, m.scale, m.pixelPerfect, color);
		const Vec2 topLeft = useBase ? Vec2{ pos.x, pos.y - m.ascender * m.scale } : pos;
		// A negative advance is reported as width 0.
		return RectF{ topLeft, std::max(pos.x + e.info.xAdvance * m.scale, pos.x) - pos.x, m.lineHeight };
	}

	// Gives the rectangle drawGlyph would return, but needs no texture, so it neither uploads nor
	// draws.
	RectF GlyphCacheBase::glyphRegion(FontData& fd, const ResolvedGlyph& glyph, const bool useBase, const Vec2& pos, const double fontSize,
		const double lineHeightScale)
	{
		const ResolvedGlyph own{ glyph.glyphIndex, 0, glyph.cluster };
		if (not prerender(fd, Array<ResolvedGlyph>{ own }, false))
		{
			return RectF{ 0, 0, 0, 0 };
		}
		const Metrics m{ fd.getProperty(), fontSize, lineHeightScale };
		const GlyphCacheEntry& e = entry(glyph.glyphIndex);
		const Vec2 topLeft = useBase ? Vec2{ pos.x, pos.y - m.ascender * m.scale } : pos;
		return RectF{ topLeft, std::max(pos.x + e.info.xAdvance * m.scale, pos.x) - pos.x, m.lineHeight };
	}

	double GlyphCacheBase::xAdvance(FontData& fd, const ResolvedGlyph& glyph, const double fontSize)
	{
		const ResolvedGlyph own{ glyph.glyphIndex, 0, glyph.cluster };
		if (not prerender(fd, Array<ResolvedGlyph>{ own }, false))
		{
			return 0.0;
		}
		const Metrics m{ fd.getProperty(), fontSize, 1.0 };
		// Unlike the widths of drawGlyph and glyphRegion, a negative advance is passed on as it
		// is.
		return m.scale * entry(glyph.glyphIndex).info.xAdvance;
	}

	// Returns one advance per glyph, or an empty array if the glyphs cannot be prepared. The
	// running sum is the pen's distance from the line start, which tabs need: after an advance of
	// 10 with stops every 32, a tab yields 22. A newline has advance 0 and restarts the sum.
	Array<double> GlyphCacheBase::getXAdvances(FontData& fd, const StringView text, const Array<ResolvedGlyph>& glyphs, const double fontSize)
	{
		if (not prerender(fd, glyphs, true))
		{
			return {};
		}
		const Metrics m{ fd.getProperty(), fontSize, 1.0 };
		Array<double> advances;
		advances.reserve(glyphs.size());
		double sum = 0.0;
		for (const ResolvedGlyph& glyph : glyphs)
		{
			const char32 ch = CharacterAt(text, glyph);
			double advance = 0.0;
			if (ch == U'\t')
			{
				advance = detail::GetTabAdvance(m.spaceWidth, m.scale, 0.0, sum, m.indentSize);
			}
			else if (ch == U'\n')
			{
				sum = 0.0;
			}
			else if (detail::IsControlCharacter(ch))
			{
			}
			else if (const Optional<FontID> fallback = (glyph.fontIndex != 0) ? FallbackID(fd, glyph) : none)
			{
				advance = fd.getComponent()->xAdvanceFallback(*fallback, glyph, fontSize);
			}
			else
			{
				advance = entry((glyph.fontIndex != 0) ? 0 : glyph.glyphIndex).info.xAdvance * m.scale;
			}
			sum += advance;
			advances.push_back(advance);
		}
		return advances;
	}

	// Gives each glyph a position, wrapping between glyphs and not at words, and stops at the
	// first one past the last line that fits. False means no layout was made; running out of room
	// is reported through layout.overflow with a true result.
	bool GlyphCacheBase::layoutInArea(FontData& fd, const StringView text, const Array<ResolvedGlyph>& glyphs, const RectF& area,
		const double fontSize, const double lineHeightScale, Layout& layout)
	{
		if (not prerender(fd, glyphs, true))
		{
			return false;
		}

		// Resolved without fallbacks, so the dots of the ellipsis come from this font's own atlas.
		const Array<ResolvedGlyph> dots = fd.getResolvedGlyphs(U".", false, true);
		if (dots.empty() || (not prerender(fd, dots, true)))
		{
			return false;
		}
		// Waits for both prerender calls, as either may have added glyphs.
		updateTexture();

		const Metrics& m = layout.metrics;
		layout.dot = dots.front();
		layout.dotAdvance = entry(layout.dot.glyphIndex).info.xAdvance * m.scale;
		const double ellipsisWidth = layout.dotAdvance * 3;
		// An area must hold three dots and one line even when the text itself is shorter: with a
		// dot advance of 5, a width under 15 is refused.
		if ((ellipsisWidth > area.w) || (m.lineHeight > area.h))
		{
			return false;
		}

		// Only whole lines count: height 50 with line height 20 gives 2. A zero line height
		// divides by 1 instead, and the lower bound keeps one line for an area less than 1 high.
		const int32 maxLines = std::max(static_cast<int32>(area.h / ((m.lineHeight == 0.0) ? 1.0 : m.lineHeight)), 1);
		Vec2 pen{ area.x, area.y };
		int32 line = 0;
		double lineWidth = 0.0;
		const double right = area.x + area.w;

		for (size_t i = 0; i < glyphs.size(); ++i)
		{
			const ResolvedGlyph& glyph = glyphs[i];
			const char32 ch = CharacterAt(text, glyph);
			double advance = 0.0;
			if (ch == U'\t')
			{
				advance = detail::GetTabAdvance(m.spaceWidth, m.scale, area.x, pen.x, m.indentSize);
			}
			else if (detail::IsControlCharacter(ch))
			{
			}
			else if (const Optional<FontID> fallback = (glyph.fontIndex != 0) ? FallbackID(fd, glyph) : none)
			{
				advance = fd.getComponent()->glyphRegionBaseFallback(*fallback, glyph, Vec2{ pen.x, pen.y + m.ascender * m.scale }, fontSize,
					lineHeightScale).w;
			}
			else
			{
				advance = entry((glyph.fontIndex != 0) ? 0 : glyph.glyphIndex).info.xAdvance * m.scale;
			}

			// A glyph ending exactly at the right edge stays; with the edge at 100, a pen at 95
			// and an advance of 10 wraps. A newline takes its position at the start of the line it
			// opens.
			if (((pen.x + advance) > right) || (ch == U'\n'))
			{
				++line;
				layout.lastLineWidth = lineWidth;
				pen = Vec2{ area.x, area.y + line * m.lineHeight };
			}

			layout.positions.push_back(pen);
			layout.advances.push_back(advance);
			pen.x += advance;
			lineWidth = pen.x - area.x;

			// Lines count from 0, so line == maxLines is the first one too many. The test comes
			// after the pushes, so the overflowing glyph has a position and an advance for
			// drawInArea to read.
			if (line >= maxLines)
			{
				layout.overflow = true;
				layout.overflowAt = i;
				break;
			}
		}
		return true;
	}

	// Draws nothing, yet it can add glyphs to the atlas and upload it. An area that layoutInArea
	// refuses counts as not fitting.
	bool GlyphCacheBase::fitsInArea(FontData& fd, const StringView text, const Array<ResolvedGlyph>& glyphs, const RectF& area,
		const double fontSize, const double lineHeightScale)
	{
		Layout layout{ Metrics{ fd.getProperty(), fontSize, lineHeightScale } };
		return layoutInArea(fd, text, glyphs, area, fontSize, lineHeightScale, layout) && (not layout.overflow);
	}

	// Returns true only when the whole text was drawn. False covers both a refused layout, where
	// nothing is drawn, and text cut short and ended with three dots.
	bool GlyphCacheBase::drawInArea(FontData& fd, const StringView text, const Array<ResolvedGlyph>& glyphs, const RectF& area,
		const double fontSize, const TextStyle& textStyle, const ColorF& color, const double lineHeightScale)
	{
		Layout layout{ Metrics{ fd.getProperty(), fontSize, lineHeightScale } };
		if (not layoutInArea(fd, text, glyphs, area, fontSize, lineHeightScale, layout))
		{
			return false;
		}

		String cutText;
		Array<ResolvedGlyph> cutGlyphs;
		StringView drawnText = text;
		const Array<ResolvedGlyph>* drawnGlyphs = &glyphs;

		if (layout.overflow)
		{
			double free = area.w - layout.lastLineWidth;
			size_t r = layout.overflowAt;
			while (r != 0)
			{
				free += layout.advances[r];
				--r;
				if (free >= layout.dotAdvance * 3)
				{
					break;
				}
			}

			// Keeps the characters up to the last kept glyph's cluster, so that a right-to-left run
			// cannot point past the cut text.
			uint64 keep = 0;
			for (size_t i = 0; i <= r; ++i)
			{
				// Clusters are indices, so the count of characters to keep is one more. In plain
				// left-to-right text with r = 5, keep is 6 and the dots get clusters 6, 7 and 8,
				// exactly where "..." stands in cutText.
				keep = std::max(keep, glyphs[i].cluster + 1);
			}
			keep = std::min<uint64>(keep, text.size());
			cutText = String{ text.substr(0, static_cast<size_t>(keep)) } + U"...";
			// Glyph r itself is left out: the first dot takes its position.
			cutGlyphs.assign(glyphs.begin(), glyphs.begin() + static_cast<ptrdiff_t>(r));
			for (uint64 k = 0; k < 3; ++k)
			{
				cutGlyphs.push_back(ResolvedGlyph{ layout.dot.glyphIndex, 0, keep + k });
			}
			// Positions must match cutGlyphs one to one. For r = 5 there are 5 kept glyphs and 3
			// dots, and here 6 positions plus the 2 pushed below.
			layout.positions.resize(r + 1);
			const Vec2 start = layout.positions[r];
			layout.positions.push_back(start + Vec2{ layout.dotAdvance, 0 });
			layout.positions.push_back(start + Vec2{ layout.dotAdvance * 2, 0 });
			drawnText = cutText;
			drawnGlyphs = &cutGlyphs;
		}

		const Metrics& m = layout.metrics;
		for (size_t i = 0; i < drawnGlyphs->size(); ++i)
		{
			const ResolvedGlyph& glyph = (*drawnGlyphs)[i];
			if (detail::IsControlCharacter(CharacterAt(drawnText, glyph)))
			{
				continue;
			}
			const Vec2& p = layout.positions[i];
			if (const Optional<FontID> fallback = (glyph.fontIndex != 0) ? FallbackID(fd, glyph) : none)
			{
				fd.getComponent()->drawBaseGlyphFallback(*fallback, glyph, Vec2{ p.x, p.y + m.ascender * m.scale }, fontSize, textStyle, color,
					lineHeightScale);
			}
			else
			{
				// Layout positions are line tops, hence useBase is false here, while the fallback
				// call above adds the ascender to reach the baseline.
				placeGlyph(entry((glyph.fontIndex != 0) ? 0 : glyph.glyphIndex), p, false, m.scale, m.pixelPerfect, color);
			}
		}
		return not layout.overflow;
	}

	bool GlyphCacheBase::preload(FontData& fd, const StringView text)
	{
		// Resolving without fallbacks means only this font's atlas is filled; glyphs that fallback
		// fonts would supply are not prepared in theirs.
		return prerender(fd, fd.getResolvedGlyphs(text, false, true), true);
	}

	const Texture& GlyphCacheBase::getTexture()
	{
		updateTexture();
		// The reference is to a member that updateTexture reassigns when the atlas has grown.
		return m_texture;
	}

	TextureRegion GlyphCacheBase::getTextureRegion(FontData& fd, const GlyphIndex glyphIndex)
	{
		if (not prerender(fd, Array<ResolvedGlyph>{ ResolvedGlyph{ glyphIndex, 0, 0 } }, true))
		{
			return TextureRegion{ Texture{ detail::UncheckedNullTexture{} }, FloatRect{ 0, 0, 0, 0 }, Vec2{ 0, 0 } };
		}
		updateTexture();
		const GlyphCacheEntry& e = entry(glyphIndex);
		const auto w = static_cast<float>(m_atlas.image.width()), h = static_cast<float>(m_atlas.image.height());
		// Texture coordinates are fractions of the atlas's current size, so they belong to this
		// texture only: an entry at y 64 is at 0.25 in 256 rows but at 0.125 once there are 512.
		return TextureRegion{ m_texture, e.x / w, e.y / h, (e.x + e.width) / w, (e.y + e.height) / h, static_cast<double>(e.width),
			static_cast<double>(e.height) };
	}

	// ---- The three caches ----------------------------------------------------------------------------

	BitmapGlyphCache::BitmapGlyphCache()
		: GlyphCacheBase{ Color{ 255, 255, 255, 0 } } {}

	Point BitmapGlyphCache::renderGlyph(const FontData& fd, const GlyphIndex glyphIndex, GlyphInfo& info, Image& image)
	{
		// Only what the atlas can take is rendered. A glyph wider than the atlas (which would be cut
		// off at its edge) is refused: it keeps its metrics and draws as nothing. One taller than
		// the atlas's rows left fails to be placed.
		const Point largest = LargestPlaceableGlyph(fd.getProperty().fontPixelSize, m_atlas);
		BitmapGlyph glyph = fd.renderBitmap(glyphIndex, largest);
		// The metrics are copied before the image is moved out, and SizeInAtlas needs both. A
		// bitmap has no margin around its box, hence the 0.
		info = glyph;
		image = std::move(glyph.image);
		return SizeInAtlas(image, info, 0, largest);
	}

	SDFGlyphCache::SDFGlyphCache()
		: GlyphCacheBase{ Color{ 255, 255, 255, 0 } } {}

	void SDFGlyphCache::setBufferThickness(const int32 thickness)
	{
		// Affects only glyphs rendered later. Those in the table keep the thickness stored with
		// their metrics, which placeGlyph uses, so one atlas can hold several.
		m_atlas.bufferThickness = std::max(thickness, 0);
	}

	int32 SDFGlyphCache::getGlyphBufferThickness(const GlyphIndex glyphIndex) const
	{
		const auto it = m_table.find(glyphIndex);
		// Nothing is rendered for this query: a glyph not yet in the table reports 0.
		return (it == m_table.end()) ? 0 : it->second.info.bufferThickness;
	}

	Point SDFGlyphCache::renderGlyph(const FontData& fd, const GlyphIndex glyphIndex, GlyphInfo& info, Image& image)
	{
		// As in the bitmap cache, with the field's margin around the box.
		const Point largest = LargestPlaceableGlyph(fd.getProperty().fontPixelSize, m_atlas);
		SDFGlyph glyph = fd.renderSDF(glyphIndex, m_atlas.bufferThickness, largest);
		info = glyph;
		image = std::move(glyph.image);
		// The margin is taken from the returned metrics, so the size tested is the box plus the
		// field around it on both sides.
		return SizeInAtlas(image, info, info.bufferThickness, largest);
	}

	MSDFGlyphCache::MSDFGlyphCache()
		: GlyphCacheBase{ Color{ 0, 0, 0, 0 } } {}

	void MSDFGlyphCache::setBufferThickness(const int32 thickness)
	{
		// A negative thickness becomes 0, so the margin never shrinks a glyph's box.
		m_atlas.bufferThickness = std::max(thickness, 0);
	}

	int32 MSDFGlyphCache::getGlyphBufferThickness(const GlyphIndex glyphIndex) const
	{
		const auto it = m_table.find(glyphIndex);
		return (it == m_table.end()) ? 0 : it->second.info.bufferThickness;
	}

	Point MSDFGlyphCache::renderGlyph(const FontData& fd, const GlyphIndex glyphIndex, GlyphInfo& info, Image& image)
	{
		// As in the bitmap cache, with the field's margin around the box.
		const Point largest = LargestPlaceableGlyph(fd.getProperty().fontPixelSize, m_atlas);
		MSDFGlyph glyph = fd.renderMSDF(glyphIndex, m_atlas.bufferThickness, largest);
		info = glyph;
		image = std::move(glyph.image);
		// A field too tall for the rows left yields a size unlike its empty image, which prerender
		// turns into a failure.
		return SizeInAtlas(image, info, info.bufferThickness, largest);
	}
}
