// DrawableText: a text shaped once with one font (fallbacks and ligatures on), then drawn or
// measured many times: at a top-left point, centred, on a baseline, anchored at a named point, or
// wrapped into an area with an ellipsis where it does not fit.
#pragma once
#include "base/Array.hpp"
#include "base/String.hpp"
#include "font/Font.hpp"
#include "geometry/Arg.hpp"
#include "geometry/Color.hpp"
#include "geometry/ColorF.hpp"
#include "geometry/Palette.hpp"
#include "geometry/RectF.hpp"

namespace qrv
{
	/// A text shaped once with one font, then drawn or measured many times.
	class DrawableText
	{
	public:
		Font font; ///< The font the text is shaped and drawn with.

		String text; ///< The text.

		/// Shaped from `text` with `font`; shaped again before it is used once either has been
		/// written since.
		mutable Array<ResolvedGlyph> clusters;

		/// An empty text of the null font.
		DrawableText() = default;

		/// The text, shaped with the font.
		///@{
		DrawableText(const Font& font, const String& text);

		DrawableText(const Font& font, String&& text);
		///@}

		// ---- Top-left corner -----------------------------------------------------------------------

		/// Draws the text with its top-left corner at pos (in the style and size given); returns the rectangle it covers.
		///@{
		RectF draw(const Vec2& pos = Vec2{ 0, 0 }, const ColorF& color = White) const { return draw(TextStyle{}, fontSize(), pos, color); }

		RectF draw(double x, double y, const ColorF& color = White) const { return draw(Vec2{ x, y }, color); }

		RectF draw(double size, const Vec2& pos, const ColorF& color = White) const { return draw(TextStyle{}, size, pos, color); }

		RectF draw(double size, double x, double y, const ColorF& color = White) const { return draw(size, Vec2{ x, y }, color); }

		RectF draw(const TextStyle& style, const Vec2& pos = Vec2{ 0, 0 }, const ColorF& color = White) const { return draw(style, fontSize(), pos, color); }

		RectF draw(const TextStyle& style, double x, double y, const ColorF& color = White) const { return draw(style, Vec2{ x, y }, color); }

		RectF draw(const TextStyle& style, double size, const Vec2& pos, const ColorF& color = White) const;

		RectF draw(const TextStyle& style, double size, double x, double y, const ColorF& color = White) const { return draw(style, size, Vec2{ x, y }, color); }
		///@}

		// ---- Wrapped into an area: true when nothing was cut -----------------------------------------

		/// Draws the text wrapped into area, with an ellipsis where it does not fit; true if nothing was cut.
		///@{
		bool draw(const RectF& area, const ColorF& color = White) const { return draw(TextStyle{}, fontSize(), area, color); }

		bool draw(double size, const RectF& area, const ColorF& color = White) const { return draw(TextStyle{}, size, area, color); }

		bool draw(const TextStyle& style, const RectF& area, const ColorF& color = White) const { return draw(style, fontSize(), area, color); }

		bool draw(const TextStyle& style, double size, const RectF& area, const ColorF& color = White) const;
		///@}

		// ---- Anchored at a named point of the text ---------------------------------------------------

		/// Draws the text with the named point of its region (such as Arg::bottomRight) at the position given; returns the rectangle it covers.
		///@{
		template <class Tag>
		RectF draw(const Arg::NamedValue<Tag, Vec2>& pos, const ColorF& color = White) const { return draw(TextStyle{}, fontSize(), pos, color); }

		template <class Tag>
		RectF draw(const TextStyle& style, const Arg::NamedValue<Tag, Vec2>& pos, const ColorF& color = White) const { return draw(style, fontSize(), pos, color); }

		template <class Tag>
		RectF draw(const TextStyle& style, double size, const Arg::NamedValue<Tag, Vec2>& pos, const ColorF& color = White) const
		{
			return draw(style, size, AnchoredTopLeft<Tag>(*pos, region(size, Vec2{ 0, 0 })), color);
		}
		///@}

		// ---- Centred, and on the baseline --------------------------------------------------------------

		/// Draws the text centred on pos; returns the rectangle it covers.
		///@{
		RectF drawAt(const Vec2& pos = Vec2{ 0, 0 }, const ColorF& color = White) const { return drawAt(TextStyle{}, fontSize(), pos, color); }

		RectF drawAt(double x, double y, const ColorF& color = White) const { return drawAt(Vec2{ x, y }, color); }

		RectF drawAt(double size, const Vec2& pos, const ColorF& color = White) const { return drawAt(TextStyle{}, size, pos, color); }

		RectF drawAt(double size, double x, double y, const ColorF& color = White) const { return drawAt(size, Vec2{ x, y }, color); }

		RectF drawAt(const TextStyle& style, const Vec2& pos, const ColorF& color = White) const { return drawAt(style, fontSize(), pos, color); }

		RectF drawAt(const TextStyle& style, double x, double y, const ColorF& color = White) const { return drawAt(style, Vec2{ x, y }, color); }

		RectF drawAt(const TextStyle& style, double size, const Vec2& pos, const ColorF& color = White) const;

		RectF drawAt(const TextStyle& style, double size, double x, double y, const ColorF& color = White) const { return drawAt(style, size, Vec2{ x, y }, color); }
		///@}

		/// Draws the text with the left end of its first baseline at pos; returns the rectangle it covers.
		///@{
		RectF drawBase(const Vec2& pos = Vec2{ 0, 0 }, const ColorF& color = White) const { return drawBase(TextStyle{}, fontSize(), pos, color); }

		RectF drawBase(double x, double y, const ColorF& color = White) const { return drawBase(Vec2{ x, y }, color); }

		RectF drawBase(double size, const Vec2& pos, const ColorF& color = White) const { return drawBase(TextStyle{}, size, pos, color); }

		RectF drawBase(double size, double x, double y, const ColorF& color = White) const { return drawBase(size, Vec2{ x, y }, color); }

		RectF drawBase(const TextStyle& style, const Vec2& pos = Vec2{ 0, 0 }, const ColorF& color = White) const { return drawBase(style, fontSize(), pos, color); }

		RectF drawBase(const TextStyle& style, double x, double y, const ColorF& color = White) const { return drawBase(style, Vec2{ x, y }, color); }

		RectF drawBase(const TextStyle& style, double size, const Vec2& pos, const ColorF& color = White) const;

		RectF drawBase(const TextStyle& style, double size, double x, double y, const ColorF& color = White) const { return drawBase(style, size, Vec2{ x, y }, color); }
		///@}

		/// Draws the text with the centre of its first baseline at pos; returns the rectangle it covers.
		///@{
		RectF drawBaseAt(const Vec2& pos = Vec2{ 0, 0 }, const ColorF& color = White) const { return drawBaseAt(TextStyle{}, fontSize(), pos, color); }

		RectF drawBaseAt(double x, double y, const ColorF& color = White) const { return drawBaseAt(Vec2{ x, y }, color); }

		RectF drawBaseAt(double size, const Vec2& pos, const ColorF& color = White) const { return drawBaseAt(TextStyle{}, size, pos, color); }

		RectF drawBaseAt(double size, double x, double y, const ColorF& color = White) const { return drawBaseAt(size, Vec2{ x, y }, color); }

		RectF drawBaseAt(const TextStyle& style, const Vec2& pos, const ColorF& color = White) const { return drawBaseAt(style, fontSize(), pos, color); }

		RectF drawBaseAt(const TextStyle& style, double x, double y, const ColorF& color = White) const { return drawBaseAt(style, Vec2{ x, y }, color); }

		RectF drawBaseAt(const TextStyle& style, double size, const Vec2& pos, const ColorF& color = White) const;

		RectF drawBaseAt(const TextStyle& style, double size, double x, double y, const ColorF& color = White) const { return drawBaseAt(style, size, Vec2{ x, y }, color); }
		///@}

		// ---- Measuring ---------------------------------------------------------------------------------

		/// The rectangle the text covers with its top-left corner at pos.
		///@{
		[[nodiscard]] RectF region(const Vec2& pos = Vec2{ 0, 0 }) const { return region(fontSize(), pos); }

		[[nodiscard]] RectF region(double x, double y) const { return region(Vec2{ x, y }); }

		[[nodiscard]] RectF region(double size, const Vec2& pos) const;

		[[nodiscard]] RectF region(double size, double x, double y) const { return region(size, Vec2{ x, y }); }
		///@}

		/// The rectangle the text covers centred on pos.
		///@{
		[[nodiscard]] RectF regionAt(const Vec2& pos = Vec2{ 0, 0 }) const { return regionAt(fontSize(), pos); }

		[[nodiscard]] RectF regionAt(double x, double y) const { return regionAt(Vec2{ x, y }); }

		[[nodiscard]] RectF regionAt(double size, const Vec2& pos) const;

		[[nodiscard]] RectF regionAt(double size, double x, double y) const { return regionAt(size, Vec2{ x, y }); }
		///@}

		/// The rectangle the text covers with the left end of its baseline at pos.
		///@{
		[[nodiscard]] RectF regionBase(const Vec2& pos = Vec2{ 0, 0 }) const { return regionBase(fontSize(), pos); }

		[[nodiscard]] RectF regionBase(double x, double y) const { return regionBase(Vec2{ x, y }); }

		[[nodiscard]] RectF regionBase(double size, const Vec2& pos) const;

		[[nodiscard]] RectF regionBase(double size, double x, double y) const { return regionBase(size, Vec2{ x, y }); }
		///@}

		/// The rectangle the text covers with the centre of its baseline at pos.
		///@{
		[[nodiscard]] RectF regionBaseAt(const Vec2& pos = Vec2{ 0, 0 }) const { return regionBaseAt(fontSize(), pos); }

		[[nodiscard]] RectF regionBaseAt(double x, double y) const { return regionBaseAt(Vec2{ x, y }); }

		[[nodiscard]] RectF regionBaseAt(double size, const Vec2& pos) const;

		[[nodiscard]] RectF regionBaseAt(double size, double x, double y) const { return regionBaseAt(size, Vec2{ x, y }); }
		///@}

		// ---- Painting into an image ----------------------------------------------------------------
		// The font's bitmap glyphs blended into the image (paint: by the colour; stamp: also raising
		// the alpha; overwrite: copied). Glyphs of fallback fonts are left out; a tab moves four
		// space widths on, a line feed starts a new line one font height lower. The At forms centre
		// the text's region on the position.

		/// Blends the text into the image by the colour, with its top-left corner at pos.
		///@{
		void paint(Image& image, const Vec2& pos, const Color& color = Palette::White) const;

		void paint(Image& image, double x, double y, const Color& color = Palette::White) const { paint(image, Vec2{ x, y }, color); }
		///@}

		/// Blends the text into the image by the colour, also raising the image's alpha.
		///@{
		void stamp(Image& image, const Vec2& pos, const Color& color = Palette::White) const;

		void stamp(Image& image, double x, double y, const Color& color = Palette::White) const { stamp(image, Vec2{ x, y }, color); }
		///@}

		/// Copies the text's pixels into the image.
		///@{
		void overwrite(Image& image, const Vec2& pos) const;

		void overwrite(Image& image, double x, double y) const { overwrite(image, Vec2{ x, y }); }
		///@}

		/// As paint, with the text centred on pos.
		///@{
		void paintAt(Image& image, const Vec2& pos, const Color& color = Palette::White) const;

		void paintAt(Image& image, double x, double y, const Color& color = Palette::White) const { paintAt(image, Vec2{ x, y }, color); }
		///@}

		/// As stamp, with the text centred on pos.
		///@{
		void stampAt(Image& image, const Vec2& pos, const Color& color = Palette::White) const;

		void stampAt(Image& image, double x, double y, const Color& color = Palette::White) const { stampAt(image, Vec2{ x, y }, color); }
		///@}

		/// As overwrite, with the text centred on pos.
		///@{
		void overwriteAt(Image& image, const Vec2& pos) const;

		void overwriteAt(Image& image, double x, double y) const { overwriteAt(image, Vec2{ x, y }); }
		///@}

		/// Advance of each character in pixels at the size given (or the font's).
		///@{
		[[nodiscard]] Array<double> getXAdvances() const { return getXAdvances(fontSize()); }

		[[nodiscard]] Array<double> getXAdvances(double size) const;
		///@}

	private:
		static constexpr ColorF White{ 1.0, 1.0, 1.0, 1.0 };

		// What `clusters` was shaped from.
		mutable FontID m_shapedFont = 0;

		mutable size_t m_shapedText = 0;

		void shape() const;

		void reshapeIfChanged() const;

		[[nodiscard]] double fontSize() const;

		template <class Tag>
		[[nodiscard]] static Vec2 AnchoredTopLeft(const Vec2& pos, const RectF& r) noexcept
		{
			if constexpr (std::is_same_v<Tag, Arg::topLeft_tag>) { return pos; }
			else if constexpr (std::is_same_v<Tag, Arg::topCenter_tag>) { return Vec2{ pos.x - r.w / 2, pos.y }; }
			else if constexpr (std::is_same_v<Tag, Arg::topRight_tag>) { return Vec2{ pos.x - r.w, pos.y }; }
			else if constexpr (std::is_same_v<Tag, Arg::leftCenter_tag>) { return Vec2{ pos.x, pos.y - r.h / 2 }; }
			else if constexpr (std::is_same_v<Tag, Arg::rightCenter_tag>) { return Vec2{ pos.x - r.w, pos.y - r.h / 2 }; }
			else if constexpr (std::is_same_v<Tag, Arg::bottomLeft_tag>) { return Vec2{ pos.x, pos.y - r.h }; }
			else if constexpr (std::is_same_v<Tag, Arg::bottomCenter_tag>) { return Vec2{ pos.x - r.w / 2, pos.y - r.h }; }
			else { static_assert(std::is_same_v<Tag, Arg::bottomRight_tag>); return Vec2{ pos.x - r.w, pos.y - r.h }; }
		}
	};
}
