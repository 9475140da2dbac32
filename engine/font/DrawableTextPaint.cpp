// DrawableText painted into a CPU image: one walk over the shaped clusters for the three modes, each
// glyph rendered as a bitmap by the font and drawn with the Image operations. A text or font written
// since the last shaping is shaped again first, so the glyphs always belong to the text.
#include <cmath>
#include "font/DrawableText.hpp"
#include "font/GlyphInfo.hpp"
#include "image/Image.hpp"

namespace qrv
{
	namespace
	{
		enum class PaintMode
		{
			Paint,
			Stamp,
			Overwrite,
		};

		// Rounded half away from zero, held within int32.
		[[nodiscard]] int32 RoundToPixel(const double v) noexcept
		{
			const double r = std::round(v);
			if (!(r >= INT32_MIN))
			{
				return INT32_MIN;
			}
			return ((r >= INT32_MAX) ? INT32_MAX : static_cast<int32>(r));
		}

		void Walk(const DrawableText& text, Image& image, const Vec2& pos, const Color& color, const PaintMode mode)
		{
			if (text.font.isEmpty() || image.isEmpty())
			{
				return;
			}

			const double spaceWidth = text.font.spaceWidth();
			const int32 lineHeight = text.font.height();
			Vec2 pen = pos;

			for (const ResolvedGlyph& glyph : text.clusters)
			{
				if (glyph.cluster >= text.text.size())
				{
					continue;
				}

				const char32 c = text.text[static_cast<size_t>(glyph.cluster)];
				if ((c < U'\u0020') || ((U'\u007F' <= c) && (c <= U'\u009F')))
				{
					if (c == U'\t')
					{
						pen.x += (spaceWidth * 4);
					}
					else if (c == U'\n')
					{
						pen.x = pos.x;
						pen.y += lineHeight;
					}
					continue;
				}

				if (glyph.fontIndex != 0)
				{
					continue;
				}

				const BitmapGlyph bitmap = text.font.renderBitmapByGlyphIndex(glyph.glyphIndex);
				const Point at{ RoundToPixel(pen.x + bitmap.left - bitmap.bufferThickness),
					RoundToPixel(pen.y + bitmap.ascender - bitmap.top - bitmap.bufferThickness) };

				switch (mode)
				{
				case PaintMode::Paint:
					bitmap.image.paint(image, at, color);
					break;
				case PaintMode::Stamp:
					bitmap.image.stamp(image, at, color);
					break;
				default:
					bitmap.image.overwrite(image, at);
					break;
				}
				pen.x += bitmap.xAdvance;
			}
		}

		[[nodiscard]] Vec2 CentredOrigin(const DrawableText& text, const Vec2& pos)
		{
			const RectF r = text.region(Vec2{ 0, 0 });
			return Vec2{ pos.x - (r.w / 2 + r.x), pos.y - (r.h / 2 + r.y) };
		}
	}

	void DrawableText::paint(Image& image, const Vec2& pos, const Color& color) const
	{
		reshapeIfChanged();
		Walk(*this, image, pos, color, PaintMode::Paint);
	}

	void DrawableText::stamp(Image& image, const Vec2& pos, const Color& color) const
	{
		reshapeIfChanged();
		Walk(*this, image, pos, color, PaintMode::Stamp);
	}

	void DrawableText::overwrite(Image& image, const Vec2& pos) const
	{
		reshapeIfChanged();
		Walk(*this, image, pos, Palette::White, PaintMode::Overwrite);
	}

	void DrawableText::paintAt(Image& image, const Vec2& pos, const Color& color) const
	{
		paint(image, CentredOrigin(*this, pos), color);
	}

	void DrawableText::stampAt(Image& image, const Vec2& pos, const Color& color) const
	{
		stamp(image, CentredOrigin(*this, pos), color);
	}

	void DrawableText::overwriteAt(Image& image, const Vec2& pos) const
	{
		overwrite(image, CentredOrigin(*this, pos));
	}
}
