// RectF: an axis-aligned rectangle in double coordinates.
//
// The conventions of Rect hold: (x, y) is the top-left corner, the area is half-open
// (x <= px < x + w, y <= py < y + h), sizes are never normalised, corners and sides are numbered
// clockwise from the top-left and the top.
#pragma once
#include <functional>
#include "base/Common.hpp"
#include "geometry/Arg.hpp"
#include "geometry/CloseRing.hpp"
#include "geometry/Palette.hpp"
#include "geometry/ShapeQuery.hpp"
#include "geometry/Vector2D.hpp"
#include "geometry/Rect.hpp"

namespace qrv
{
	/// An axis-aligned rectangle of double coordinates: (x, y) is the top-left corner, (w, h) the size.
	struct RectF
	{
		/// The coordinate type.
		using value_type = double;

		union
		{
			struct
			{
				double x; ///< Left edge.
				double y; ///< Top edge.
			};

			Vec2 pos; ///< The top-left corner as a Vec2.
		};

		union
		{
			struct
			{
				double w; ///< Width.
				double h; ///< Height.
			};

			Vec2 size; ///< The size as a Vec2 (w, h).
		};

		// ---- Construction -------------------------------------------------------------------------------

		/// Makes an uninitialised rectangle, or one from a position (the origin when left out) and a size (a single value gives a square).
		///@{
		RectF() = default;

		constexpr explicit RectF(double size_) noexcept
			: x{ 0.0 }, y{ 0.0 }, w{ size_ }, h{ size_ } {}

		constexpr RectF(double w_, double h_) noexcept
			: x{ 0.0 }, y{ 0.0 }, w{ w_ }, h{ h_ } {}

		constexpr explicit RectF(Vec2 size_) noexcept
			: x{ 0.0 }, y{ 0.0 }, w{ size_.x }, h{ size_.y } {}

		constexpr RectF(double x_, double y_, double size_) noexcept
			: x{ x_ }, y{ y_ }, w{ size_ }, h{ size_ } {}

		constexpr RectF(double x_, double y_, double w_, double h_) noexcept
			: x{ x_ }, y{ y_ }, w{ w_ }, h{ h_ } {}

		constexpr RectF(double x_, double y_, Vec2 size_) noexcept
			: x{ x_ }, y{ y_ }, w{ size_.x }, h{ size_.y } {}

		constexpr RectF(Vec2 pos_, double size_) noexcept
			: x{ pos_.x }, y{ pos_.y }, w{ size_ }, h{ size_ } {}

		constexpr RectF(Vec2 pos_, double w_, double h_) noexcept
			: x{ pos_.x }, y{ pos_.y }, w{ w_ }, h{ h_ } {}

		constexpr RectF(Vec2 pos_, Vec2 size_) noexcept
			: x{ pos_.x }, y{ pos_.y }, w{ size_.x }, h{ size_.y } {}
		///@}

		/// Converts a Rect exactly.
		constexpr RectF(const Rect& r) noexcept
			: x{ static_cast<double>(r.x) }, y{ static_cast<double>(r.y) }
			, w{ static_cast<double>(r.w) }, h{ static_cast<double>(r.h) } {}

		/// Places the rectangle by its centre. As for Rect, the centre is truncated toward zero to whole units first;
		/// the half size is not truncated.
		///@{
		RectF(Arg::center_Vec2 center_, double size_) noexcept;

		RectF(Arg::center_Vec2 center_, double w_, double h_) noexcept;

		RectF(Arg::center_Vec2 center_, Vec2 size_) noexcept;
		///@}

		/// The rectangle spanned by two opposite corners.
		[[nodiscard]] static constexpr RectF FromPoints(Vec2 a, Vec2 b) noexcept
		{
			const double left = ((a.x < b.x) ? a.x : b.x);
			const double top = ((a.y < b.y) ? a.y : b.y);
			const double right = ((a.x < b.x) ? b.x : a.x);
			const double bottom = ((a.y < b.y) ? b.y : a.y);
			return{ left, top, (right - left), (bottom - top) };
		}

		/// (0, 0, 0, 0).
		[[nodiscard]] static constexpr RectF Empty() noexcept { return{ 0.0, 0.0, 0.0, 0.0 }; }

		/// Two rectangles are equal when position and size are.
		[[nodiscard]] friend constexpr bool operator==(const RectF& a, const RectF& b) noexcept
		{
			return (a.x == b.x) && (a.y == b.y) && (a.w == b.w) && (a.h == b.h);
		}

		// ---- Setters ------------------------------------------------------------------------------------

		/// Moves the top-left corner to the position; returns *this.
		///@{
		constexpr RectF& setPos(double x_, double y_) noexcept { x = x_; y = y_; return *this; }

		constexpr RectF& setPos(Vec2 pos_) noexcept { return setPos(pos_.x, pos_.y); }
		///@}

		/// Sets the size, keeping the top-left corner; returns *this.
		///@{
		constexpr RectF& setSize(double w_, double h_) noexcept { w = w_; h = h_; return *this; }

		constexpr RectF& setSize(Vec2 size_) noexcept { return setSize(size_.x, size_.y); }
		///@}

		/// Centres the rectangle on the point, keeping its size.
		///@{
		constexpr RectF& setCenter(double cx, double cy) noexcept { x = (cx - w * 0.5); y = (cy - h * 0.5); return *this; }

		constexpr RectF& setCenter(Vec2 center_) noexcept { return setCenter(center_.x, center_.y); }
		///@}

		/// Sets position and size together (a single size value gives a square); returns *this.
		///@{
		constexpr RectF& set(double x_, double y_, double w_, double h_) noexcept { x = x_; y = y_; w = w_; h = h_; return *this; }

		constexpr RectF& set(double x_, double y_, double size_) noexcept { return set(x_, y_, size_, size_); }

		constexpr RectF& set(double x_, double y_, Vec2 size_) noexcept { return set(x_, y_, size_.x, size_.y); }

		constexpr RectF& set(Vec2 pos_, double size_) noexcept { return set(pos_.x, pos_.y, size_, size_); }

		constexpr RectF& set(Vec2 pos_, double w_, double h_) noexcept { return set(pos_.x, pos_.y, w_, h_); }

		constexpr RectF& set(Vec2 pos_, Vec2 size_) noexcept { return set(pos_.x, pos_.y, size_.x, size_.y); }

		constexpr RectF& set(const RectF& r) noexcept { return set(r.x, r.y, r.w, r.h); }
		///@}

		/// Moves the rectangle by (dx, dy) or by an offset; returns *this.
		///@{
		constexpr RectF& moveBy(double dx, double dy) noexcept { x += dx; y += dy; return *this; }

		constexpr RectF& moveBy(Vec2 d) noexcept { return moveBy(d.x, d.y); }
		///@}

		/// A copy moved by (dx, dy) or by an offset.
		///@{
		[[nodiscard]] constexpr RectF movedBy(double dx, double dy) const noexcept { return{ (x + dx), (y + dy), w, h }; }

		[[nodiscard]] constexpr RectF movedBy(Vec2 d) const noexcept { return movedBy(d.x, d.y); }
		///@}

		// ---- Geometry -----------------------------------------------------------------------------------

		/// The width or the height is 0 (a negative size does not count as empty).
		[[nodiscard]] constexpr bool isEmpty() const noexcept { return ((w == 0.0) || (h == 0.0)); }

		/// True when the rectangle is not empty.
		[[nodiscard]] constexpr explicit operator bool() const noexcept { return (not isEmpty()); }

		/// x, the left edge.
		[[nodiscard]] constexpr double leftX() const noexcept { return x; }

		/// x + w, the right edge.
		[[nodiscard]] constexpr double rightX() const noexcept { return (x + w); }

		/// y, the top edge.
		[[nodiscard]] constexpr double topY() const noexcept { return y; }

		/// y + h, the bottom edge.
		[[nodiscard]] constexpr double bottomY() const noexcept { return (y + h); }

		/// The centre's x coordinate.
		[[nodiscard]] constexpr double centerX() const noexcept { return (x + w * 0.5); }

		/// The centre's y coordinate.
		[[nodiscard]] constexpr double centerY() const noexcept { return (y + h * 0.5); }

		/// The top-left corner.
		[[nodiscard]] constexpr Vec2 tl() const noexcept { return{ x, y }; }

		/// The top-right corner.
		[[nodiscard]] constexpr Vec2 tr() const noexcept { return{ (x + w), y }; }

		/// The bottom-right corner.
		[[nodiscard]] constexpr Vec2 br() const noexcept { return{ (x + w), (y + h) }; }

		/// The bottom-left corner.
		[[nodiscard]] constexpr Vec2 bl() const noexcept { return{ x, (y + h) }; }

		/// The middle of the top edge.
		[[nodiscard]] constexpr Vec2 topCenter() const noexcept { return{ (x + w * 0.5), y }; }

		/// The middle of the right edge.
		[[nodiscard]] constexpr Vec2 rightCenter() const noexcept { return{ (x + w), (y + h * 0.5) }; }

		/// The middle of the bottom edge.
		[[nodiscard]] constexpr Vec2 bottomCenter() const noexcept { return{ (x + w * 0.5), (y + h) }; }

		/// The middle of the left edge.
		[[nodiscard]] constexpr Vec2 leftCenter() const noexcept { return{ x, (y + h * 0.5) }; }

		/// The centre.
		[[nodiscard]] constexpr Vec2 center() const noexcept { return{ (x + w * 0.5), (y + h * 0.5) }; }

		/// The sides, clockwise: top runs left to right, bottom right to left.
		///@{
		[[nodiscard]] Line top() const noexcept;

		[[nodiscard]] Line right() const noexcept;

		[[nodiscard]] Line bottom() const noexcept;

		[[nodiscard]] Line left() const noexcept;
		///@}

		/// Corner 0..3, clockwise from the top-left; throws std::out_of_range for any other index.
		[[nodiscard]] Vec2 point(size_t index) const;

		/// Side 0..3, clockwise from the top; throws std::out_of_range for any other index.
		[[nodiscard]] Line side(size_t index) const;

		/// Triangle 0 (corners 0, 1, 3) or 1 (corners 3, 1, 2); throws std::out_of_range for any other index.
		[[nodiscard]] Triangle triangle(size_t index) const;

		/// w * h.
		[[nodiscard]] constexpr double area() const noexcept { return (w * h); }

		/// 2 * (w + h).
		[[nodiscard]] constexpr double perimeter() const noexcept { return ((w + h) * 2.0); }

		/// A copy grown by the amount on every side (negative amounts shrink it).
		///@{
		[[nodiscard]] constexpr RectF stretched(double s) const noexcept { return stretched(s, s); }

		[[nodiscard]] constexpr RectF stretched(double sx, double sy) const noexcept { return{ (x - sx), (y - sy), (w + sx * 2.0), (h + sy * 2.0) }; }

		[[nodiscard]] constexpr RectF stretched(Vec2 s) const noexcept { return stretched(s.x, s.y); }
		///@}

		/// A copy grown on each side by its own amount, in the order top, right, bottom, left.
		[[nodiscard]] constexpr RectF stretched(double top_, double right_, double bottom_, double left_) const noexcept
		{
			return{ (x - left_), (y - top_), (w + left_ + right_), (h + top_ + bottom_) };
		}

		/// A copy scaled about the centre.
		///@{
		[[nodiscard]] constexpr RectF scaled(double s) const noexcept { return scaled(s, s); }

		[[nodiscard]] constexpr RectF scaled(double sx, double sy) const noexcept
		{
			const double newW = (w * sx);
			const double newH = (h * sy);
			return{ (x + w * 0.5 - newW * 0.5), (y + h * 0.5 - newH * 0.5), newW, newH };
		}

		[[nodiscard]] constexpr RectF scaled(Vec2 s) const noexcept { return scaled(s.x, s.y); }
		///@}

		/// A copy scaled about `pos`.
		///@{
		[[nodiscard]] constexpr RectF scaledAt(Vec2 pos_, double s) const noexcept { return scaledAt(pos_, s, s); }

		[[nodiscard]] constexpr RectF scaledAt(Vec2 pos_, double sx, double sy) const noexcept
		{
			return{ ((x - pos_.x) * sx + pos_.x), ((y - pos_.y) * sy + pos_.y), (w * sx), (h * sy) };
		}

		[[nodiscard]] constexpr RectF scaledAt(Vec2 pos_, Vec2 s) const noexcept { return scaledAt(pos_, s.x, s.y); }
		///@}

		/// The corners rotated by the angle about the centre; positive angles turn clockwise on screen.
		[[nodiscard]] Quad rotated(double angle) const noexcept;

		/// The corners rotated by the angle about the point; positive angles turn clockwise on screen.
		///@{
		[[nodiscard]] Quad rotatedAt(double px, double py, double angle) const noexcept;

		[[nodiscard]] Quad rotatedAt(Vec2 pos_, double angle) const noexcept;
		///@}

		/// A Quad with the top edge moved right by s and the bottom edge left by s.
		[[nodiscard]] Quad shearedX(double s) const noexcept;

		/// A Quad with the left edge moved up by s and the right edge down by s.
		[[nodiscard]] Quad shearedY(double s) const noexcept;

		/// The same rectangle as a RoundRect with corner radius r.
		[[nodiscard]] RoundRect rounded(double r) const noexcept;

		/// The four corners as a Quad.
		[[nodiscard]] Quad asQuad() const noexcept;

		/// A Rect of each field truncated toward zero on its own, saturating at the int32 range; NaN gives 0.
		[[nodiscard]] constexpr Rect asRect() const noexcept
		{
			return{ detail::TruncateToInt32(x), detail::TruncateToInt32(y), detail::TruncateToInt32(w), detail::TruncateToInt32(h) };
		}

		/// Position and size interpolated towards the other rectangle (t = 0 gives this one).
		///@{
		[[nodiscard]] constexpr RectF lerp(const RectF& other, double t) const noexcept
		{
			return{ (x + (other.x - x) * t), (y + (other.y - y) * t), (w + (other.w - w) * t), (h + (other.h - h) * t) };
		}

		[[nodiscard]] constexpr RectF lerp(const Rect& other, double t) const noexcept { return lerp(RectF{ other }, t); }
		///@}

		/// The overlap of the two rectangles; (0, 0, 0, 0) when the rectangles are apart, a zero-sized rectangle at the
		/// touching position when they only touch.
		[[nodiscard]] constexpr RectF getOverlap(const RectF& other) const noexcept
		{
			const double left = ((x < other.x) ? other.x : x);
			const double top = ((y < other.y) ? other.y : y);
			const double right = (((x + w) < (other.x + other.w)) ? (x + w) : (other.x + other.w));
			const double bottom = (((y + h) < (other.y + other.h)) ? (y + h) : (other.y + other.h));

			// A NaN extent counts as apart.
			if ((not ((right - left) >= 0.0)) || (not ((bottom - top) >= 0.0)))
			{
				return Empty();
			}

			return{ left, top, (right - left), (bottom - top) };
		}

		/// A hash of position and size.
		[[nodiscard]] uint64 hash() const noexcept;

		// ---- Tests --------------------------------------------------------------------------------------

		/// Whether the point lies in the half-open area x <= p.x < x + w, y <= p.y < y + h; `contains` is the same test.
		///@{
		[[nodiscard]] constexpr bool intersects(const Vec2& p) const noexcept
		{
			return (x <= p.x) && (p.x < (x + w)) && (y <= p.y) && (p.y < (y + h));
		}

		[[nodiscard]] constexpr bool contains(const Vec2& p) const noexcept { return intersects(p); }
		///@}

		/// Whether this rectangle intersects or contains the other shape.
		///@{
		template <class Shape2DType>
		[[nodiscard]] bool intersects(const Shape2DType& other) const { return ShapeQuery::Intersects(*this, other); }

		template <class Shape2DType>
		[[nodiscard]] bool contains(const Shape2DType& other) const { return ShapeQuery::Contains(*this, other); }
		///@}

		// ---- Mouse --------------------------------------------------------------------------------------

		/// Whether the mouse cursor lies in the rectangle.
		[[nodiscard]] bool mouseOver() const;

		/// Whether the left or right button was clicked, is held or was released this frame over the rectangle.
		///@{
		[[nodiscard]] bool leftClicked() const;

		[[nodiscard]] bool leftPressed() const;

		[[nodiscard]] bool leftReleased() const;

		[[nodiscard]] bool rightClicked() const;

		[[nodiscard]] bool rightPressed() const;

		[[nodiscard]] bool rightReleased() const;
		///@}

		// ---- Drawing ------------------------------------------------------------------------------------

		/// Fills the rectangle with the colour.
		const RectF& draw(const ColorF& color = Palette::White) const;

		/// Fills the rectangle with a vertical gradient: topColor at corners 0 and 1, bottomColor at corners 2 and 3.
		const RectF& draw(Arg::top_<ColorF> topColor, Arg::bottom_<ColorF> bottomColor) const;

		/// Draws a frame: a band `thickness` wide centred on the edges.
		const RectF& drawFrame(double thickness = 1.0, const ColorF& color = Palette::White) const;

		/// Draws a frame centred on the edges, shaded from the inner colour to the outer one.
		const RectF& drawFrame(double thickness, const ColorF& innerColor, const ColorF& outerColor) const;

		/// Draws a frame reaching `innerThickness` inside and `outerThickness` outside the edges. When the inner
		/// band would cover the whole inside, the grown rectangle is filled instead.
		const RectF& drawFrame(double innerThickness, double outerThickness, const ColorF& color = Palette::White) const;

		/// Draws a frame reaching `innerThickness` inside and `outerThickness` outside, shaded from inner to outer colour.
		const RectF& drawFrame(double innerThickness, double outerThickness, const ColorF& innerColor, const ColorF& outerColor) const;

		/// Draws a soft shadow moved by the offset, blurred by the radius and grown by spread; fill = false leaves the inside clear.
		const RectF& drawShadow(const Vec2& offset, double blurRadius, double spread = 0.0, const ColorF& color = ColorF{ 0.0, 0.5 }, bool fill = true) const;

		// ---- Painting into an Image ---------------------------------------------------------------------
		/// Paints into the image, clipped to it: paint blends by the colour's alpha, overwrite replaces the pixels.
		/// Both keep the pixels' own alpha when blending. The frames are four bands (top, left, right,
		/// bottom; the corners belong to the top and bottom), so where they overlap paintFrame blends
		/// twice. Nothing for a frame of a rectangle without positive size.
		/// The rectangle truncated to whole pixels (asRect) does the work.

		///@{
		const RectF& paint(Image& image, const Color& color) const;

		const RectF& overwrite(Image& image, const Color& color) const;

		const RectF& paintFrame(Image& image, int32 innerThickness, int32 outerThickness, const Color& color) const;

		const RectF& overwriteFrame(Image& image, int32 innerThickness, int32 outerThickness, const Color& color) const;
		///@}

		// ---- Textures -----------------------------------------------------------------------------------

		/// A textured quad that maps the texture, or the region of one, onto the rectangle.
		///@{
		[[nodiscard]] TexturedQuad operator()(const Texture& texture) const;

		[[nodiscard]] TexturedQuad operator()(const TextureRegion& textureRegion) const;
		///@}

		// ---- Completed with Polygon and LineString ------------------------------------------------------
		// Declared here, defined with the types they return.

		/// The rectangle as a polygon: corners 0..3, triangles (0, 1, 3) and (3, 1, 2). Empty unless
		/// both sizes are positive.
		[[nodiscard]] Polygon asPolygon() const;

		/// A polygon with the four corners rounded by their own radii (top-left, top-right,
		/// bottom-right, bottom-left).
		[[nodiscard]] Polygon rounded(double tl, double tr, double br, double bl) const;

		/// The outline as a line string, clockwise from the top-left corner; CloseRing::Yes repeats the first point.
		[[nodiscard]] LineString outline(CloseRing closeRing = CloseRing::No) const;

		/// The part of the outline `length` long that starts `distanceFromOrigin` along it from the top-left corner.
		[[nodiscard]] LineString outline(double distanceFromOrigin, double length) const;
	};

	static_assert(sizeof(RectF) == 32);

	/// Writes "(x, y, w, h)", each number with the format data's decimal places.
	void Formatter(FormatData& formatData, const RectF& value);
}

/// \cond
template <>
struct std::hash<qrv::RectF>
{
	[[nodiscard]] size_t operator ()(const qrv::RectF& value) const noexcept { return static_cast<size_t>(value.hash()); }
};
/// \endcond

#include "geometry/VectorShapeCross.hpp"
