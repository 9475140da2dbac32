/*
 * Draws and measures a text by handing the font's id, the text and its glyph clusters to the
 * engine's font component. The constructors shape the text at once. Since font and text are public
 * and can be written later, each draw or measure first goes through reshapeIfChanged(), directly
 * or by way of the method it builds on. The centred forms measure at the origin, then shift the
 * position by what they found.
 */
#include "font/DrawableText.hpp"
#include <functional>
#include <string_view>
#include "font/detail/IMorvaneFont.hpp"

namespace qrv
{
	namespace
	{
		IMorvaneFont& Component()
		{
			return *MORVANE_ENGINE(Font);
		}
	}

	DrawableText::DrawableText(const Font& font_, const String& text_)
		: font{ font_ }, text{ text_ }
	{
		shape();
	}

	DrawableText::DrawableText(const Font& font_, String&& text_)
		: font{ font_ }, text{ std::move(text_) }
	{
		// Shaping reads the members, so both must be set by now; text_ has already been moved
		// from.
		shape();
	}

	void DrawableText::shape() const
	{
		// The clusters and the two records below must change together, or reshapeIfChanged() would
		// compare against the wrong state.
		clusters = font.getResolvedGlyphs(text, true, true);
		m_shapedFont = font.id();
		m_shapedText = std::hash<std::u32string_view>{}(std::u32string_view{ text.data(), text.size() });
	}

	void DrawableText::reshapeIfChanged() const
	{
		// A changed font id settles the test without hashing; otherwise the whole text is hashed
		// on each use.
		if ((font.id() != m_shapedFont)
			|| (std::hash<std::u32string_view>{}(std::u32string_view{ text.data(), text.size() }) != m_shapedText))
		{
			shape();
		}
	}

	double DrawableText::fontSize() const
	{
		return font.fontSize();
	}

	RectF DrawableText::draw(const TextStyle& style, const double size, const Vec2& pos, const ColorF& color) const
	{
		reshapeIfChanged();
		return Component().draw(font.id(), text, clusters, pos, size, style, color, 1.0);
	}

	bool DrawableText::draw(const TextStyle& style, const double size, const RectF& area, const ColorF& color) const
	{
		reshapeIfChanged();
		return Component().drawInArea(font.id(), text, clusters, area, size, style, color, 1.0);
	}

	RectF DrawableText::drawAt(const TextStyle& style, const double size, const Vec2& pos, const ColorF& color) const
	{
		const RectF r = region(size, Vec2{ 0, 0 });
		// The region may not start at the origin, so its offset is taken out too. With r = (2, -1,
		// 40, 20) and pos (100, 100), the text is drawn from (78, 91).
		return draw(style, size, Vec2{ pos.x - (r.x + r.w / 2), pos.y - (r.y + r.h / 2) }, color);
	}

	RectF DrawableText::drawBase(const TextStyle& style, const double size, const Vec2& pos, const ColorF& color) const
	{
		reshapeIfChanged();
		return Component().drawBase(font.id(), text, clusters, pos, size, style, color, 1.0);
	}

	RectF DrawableText::drawBaseAt(const TextStyle& style, const double size, const Vec2& pos, const ColorF& color) const
	{
		const RectF r = regionBase(size, Vec2{ 0, 0 });
		return drawBase(style, size, Vec2{ pos.x - r.w / 2, pos.y }, color);
	}

	RectF DrawableText::region(const double size, const Vec2& pos) const
	{
		reshapeIfChanged();
		return Component().region(font.id(), text, clusters, pos, size, 1.0);
	}

	RectF DrawableText::regionAt(const double size, const Vec2& pos) const
	{
		const RectF r = region(size, Vec2{ 0, 0 });
		// No r.x or r.y here: the shift in drawAt() cancels them, so both give the same rectangle.
		return RectF{ pos.x - r.w / 2, pos.y - r.h / 2, r.w, r.h };
	}

	RectF DrawableText::regionBase(const double size, const Vec2& pos) const
	{
		reshapeIfChanged();
		return Component().regionBase(font.id(), text, clusters, pos, size, 1.0);
	}

	RectF DrawableText::regionBaseAt(const double size, const Vec2& pos) const
	{
		const RectF r = regionBase(size, Vec2{ 0, 0 });
		// The offsets stay, because drawBaseAt() shifts only by half the width. With r = (2, -15,
		// 40, 20) and pos (100, 50), the result starts at (82, 35).
		return RectF{ pos.x - r.w / 2 + r.x, pos.y + r.y, r.w, r.h };
	}

	Array<double> DrawableText::getXAdvances(const double size) const
	{
		reshapeIfChanged();
		return Component().getXAdvances(font.id(), text, clusters, size);
	}
}
