// Line: a 2D line segment from `begin` to `end`, in double coordinates.
//
// The sides of rectangles and triangles, the diameters of circles, the pieces of line strings, and a
// drawable shape in its own right. begin may equal end: such a segment has no length and is treated
// as a point where a member says so.
#pragma once
#include <functional>
#include "base/Common.hpp"
#include "base/Optional.hpp"
#include "geometry/Palette.hpp"
#include "geometry/LineStyle.hpp"
#include "geometry/ShapeQuery.hpp"
#include "geometry/Vector2D.hpp"

namespace qrv
{
	struct FormatData;
	struct RectF;

	/// A line segment from begin to end.
	struct Line
	{
		/// The coordinate type.
		using value_type = double;

		Vec2 begin; ///< Start point.

		Vec2 end; ///< End point.

		// ---- Construction -------------------------------------------------------------------------------

		/// Makes an uninitialised segment.
		Line() = default;

		/// A segment from its two end points.
		///@{
		constexpr Line(double x0, double y0, double x1, double y1) noexcept
			: begin{ x0, y0 }, end{ x1, y1 } {}

		constexpr Line(Vec2 begin_, double x1, double y1) noexcept
			: begin{ begin_ }, end{ x1, y1 } {}

		constexpr Line(double x0, double y0, Vec2 end_) noexcept
			: begin{ x0, y0 }, end{ end_ } {}

		constexpr Line(Vec2 begin_, Vec2 end_) noexcept
			: begin{ begin_ }, end{ end_ } {}
		///@}

		/// Two segments are equal when both end points are (direction counts).
		[[nodiscard]] friend constexpr bool operator==(const Line& a, const Line& b) noexcept
		{
			return (a.begin.x == b.begin.x) && (a.begin.y == b.begin.y) && (a.end.x == b.end.x) && (a.end.y == b.end.y);
		}

		// ---- Setters ------------------------------------------------------------------------------------

		/// Sets both end points; returns *this.
		///@{
		constexpr Line& set(double x0, double y0, double x1, double y1) noexcept { begin = Vec2{ x0, y0 }; end = Vec2{ x1, y1 }; return *this; }

		constexpr Line& set(Vec2 begin_, double x1, double y1) noexcept { return set(begin_.x, begin_.y, x1, y1); }

		constexpr Line& set(double x0, double y0, Vec2 end_) noexcept { return set(x0, y0, end_.x, end_.y); }

		constexpr Line& set(Vec2 begin_, Vec2 end_) noexcept { return set(begin_.x, begin_.y, end_.x, end_.y); }

		constexpr Line& set(const Line& line) noexcept { return set(line.begin, line.end); }
		///@}

		/// Moves the segment by (dx, dy) or by v; returns *this.
		///@{
		constexpr Line& moveBy(double dx, double dy) noexcept
		{
			begin = Vec2{ (begin.x + dx), (begin.y + dy) };
			end = Vec2{ (end.x + dx), (end.y + dy) };
			return *this;
		}

		constexpr Line& moveBy(Vec2 v) noexcept { return moveBy(v.x, v.y); }
		///@}

		/// A copy moved by (dx, dy) or by v.
		///@{
		[[nodiscard]] constexpr Line movedBy(double dx, double dy) const noexcept { return Line{ *this }.moveBy(dx, dy); }

		[[nodiscard]] constexpr Line movedBy(Vec2 v) const noexcept { return movedBy(v.x, v.y); }
		///@}

		// ---- Points -------------------------------------------------------------------------------------

		/// The end point by index: begin for 0, end for 1; the caller keeps to 0 and 1.
		///@{
		[[nodiscard]] constexpr Vec2& p(size_t index) noexcept { return ((index == 0) ? begin : end); }

		[[nodiscard]] constexpr const Vec2& p(size_t index) const noexcept { return ((index == 0) ? begin : end); }
		///@}

		/// The end point by index: begin for 0, end for 1; throws std::out_of_range for any other index.
		[[nodiscard]] Vec2 point(size_t index) const;

		// ---- Geometry -----------------------------------------------------------------------------------

		/// end - begin.
		[[nodiscard]] constexpr Vec2 vector() const noexcept { return{ (end.x - begin.x), (end.y - begin.y) }; }

		/// The unit normal (end.y - begin.y, begin.x - end.x); the zero vector for a line without length.
		[[nodiscard]] Vec2 normal() const noexcept;

		/// The segment from end to begin.
		[[nodiscard]] constexpr Line reversed() const noexcept { return{ end, begin }; }

		/// Swaps begin and end; returns *this.
		constexpr Line& reverse() noexcept
		{
			const Vec2 t = begin;
			begin = end;
			end = t;
			return *this;
		}

		/// Whether the end points differ (exact: true when any coordinate differs).
		[[nodiscard]] constexpr bool hasLength() const noexcept { return ((begin.x != end.x) || (begin.y != end.y)); }

		/// The length of the segment.
		[[nodiscard]] double length() const noexcept;

		/// The squared length of the segment.
		[[nodiscard]] constexpr double lengthSq() const noexcept
		{
			const double dx = (end.x - begin.x);
			const double dy = (end.y - begin.y);
			return (dx * dx + dy * dy);
		}

		/// The point begin + (end - begin) * t, for any t.
		[[nodiscard]] constexpr Vec2 position(double t) const noexcept
		{
			return{ (begin.x + (end.x - begin.x) * t), (begin.y + (end.y - begin.y) * t) };
		}

		/// The midpoint.
		[[nodiscard]] constexpr Vec2 center() const noexcept
		{
			return{ ((begin.x + end.x) * 0.5), ((begin.y + end.y) * 0.5) };
		}

		/// The point of the segment nearest to `pos`.
		[[nodiscard]] Vec2 closest(Vec2 pos) const noexcept;

		/// The smallest axis-aligned rectangle holding the segment.
		[[nodiscard]] RectF boundingRect() const noexcept;

		/// The part between the fractions t and t + length of the segment (0 is begin, 1 is end), each
		/// clamped to [0, 1]; a negative length runs backwards from t.
		[[nodiscard]] Line extractLine(double t, double length) const noexcept;

		/// Both end points interpolated towards the other segment (t = 0 gives this one).
		[[nodiscard]] constexpr Line lerp(const Line& other, double t) const noexcept
		{
			return{ (begin.x + (other.begin.x - begin.x) * t), (begin.y + (other.begin.y - begin.y) * t),
				(end.x + (other.end.x - end.x) * t), (end.y + (other.end.y - end.y) * t) };
		}

		/// A copy with begin moved back and end moved forward by `d` (or by dBegin and dEnd) along the
		/// line; a line without length is returned unchanged.
		///@{
		[[nodiscard]] Line stretched(double d) const noexcept;

		[[nodiscard]] Line stretched(double dBegin, double dEnd) const noexcept;
		///@}

		/// Whether the segment intersects the other shape.
		template <class Shape2DType>
		[[nodiscard]] bool intersects(const Shape2DType& other) const { return ShapeQuery::Intersects(*this, other); }

		/// The crossing point of two segments (end points included, within a tolerance of 1e-10); none when apart.
		/// Collinear segments that overlap along a stretch give a value whose coordinates are NaN: they
		/// intersect, but at no single point.
		[[nodiscard]] Optional<Vec2> intersectsAt(const Line& other) const noexcept;

		/// A hash of the end points.
		[[nodiscard]] uint64 hash() const noexcept;

		// ---- Drawing ------------------------------------------------------------------------------------
		// A line without a style is drawn square-capped; without a thickness, one pixel thick.

		/// Draws the segment in one colour or shaded from begin to end, with an optional thickness and line style.
		///@{
		const Line& draw(const ColorF& color = Palette::White) const;

		const Line& draw(const ColorF& colorBegin, const ColorF& colorEnd) const;

		const Line& draw(double thickness, const ColorF& color = Palette::White) const;

		const Line& draw(double thickness, const ColorF& colorBegin, const ColorF& colorEnd) const;

		const Line& draw(const LineStyle& style, double thickness, const ColorF& color = Palette::White) const;

		const Line& draw(const LineStyle& style, double thickness, const ColorF& colorBegin, const ColorF& colorEnd) const;
		///@}

		// ---- Completed with Shape2D ---------------------------------------------------------------------
		// Declared here, defined with the shape factories that build the arrows.

		/// Draws an arrow from begin to end with the shaft width and head size.
		const Line& drawArrow(double width = 1.0, const Vec2& headSize = Vec2{ 5.0, 5.0 }, const ColorF& color = Palette::White) const;

		/// Draws an arrow with a head at both ends.
		const Line& drawDoubleHeadedArrow(double width = 1.0, const Vec2& headSize = Vec2{ 5.0, 5.0 }, const ColorF& color = Palette::White) const;

		// ---- Painting into an image (defined with the image painter) ---------------------------------
		// paint blends each covered pixel once by the colour's alpha; overwrite writes all four channels.

		/// Draws the segment into the image, one pixel or `thickness` wide: paint blends, overwrite replaces.
		///@{
		const Line& paint(Image& image, const Color& color) const;

		const Line& paint(Image& image, int32 thickness, const Color& color) const;

		const Line& overwrite(Image& image, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		const Line& overwrite(Image& image, int32 thickness, const Color& color, Antialiased antialiased = Antialiased::Yes) const;
		///@}

		/// Draws an arrow (or one with a head at each end) into the image: paint blends, overwrite replaces.
		///@{
		const Line& paintArrow(Image& image, double width, const Vec2& headSize, const Color& color) const;

		const Line& overwriteArrow(Image& image, double width, const Vec2& headSize, const Color& color) const;

		const Line& paintDoubleHeadedArrow(Image& image, double width, const Vec2& headSize, const Color& color) const;

		const Line& overwriteDoubleHeadedArrow(Image& image, double width, const Vec2& headSize, const Color& color) const;
		///@}
	};

	static_assert(sizeof(Line) == 32);

	/// Writes "((x0, y0), (x1, y1))", each number with the format data's decimal places.
	void Formatter(FormatData& formatData, const Line& value);
}

/// \cond
template <>
struct std::hash<qrv::Line>
{
	[[nodiscard]] size_t operator ()(const qrv::Line& value) const noexcept { return static_cast<size_t>(value.hash()); }
};
/// \endcond
