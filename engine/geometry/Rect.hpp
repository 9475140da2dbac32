// Rect: an axis-aligned rectangle in whole pixels.
//
// (x, y) is the top-left corner in y-down coordinates; the rectangle covers x <= px < x + w,
// y <= py < y + h. Sizes are never normalised: a negative or zero size stays as it is, and each
// member says how it treats one. Corners are numbered clockwise on screen from the top-left (0 tl,
// 1 tr, 2 br, 3 bl), sides from the top (0 top, 1 right, 2 bottom, 3 left). Sums such as x + w are
// 32-bit integer sums, formed before any conversion to floating point; like Point's arithmetic they
// wrap on overflow instead of being undefined.
#pragma once
#include <functional>
#include "base/Common.hpp"
#include "geometry/Arg.hpp"
#include "geometry/CloseRing.hpp"
#include "geometry/Palette.hpp"
#include "geometry/Point.hpp"
#include "geometry/ShapeQuery.hpp"
#include "geometry/Vector2D.hpp"

namespace qrv
{
	struct FormatData;
	struct Line;
	struct RectF;
	struct Triangle;
	struct Quad;
	struct RoundRect;
	struct TexturedQuad;
	struct TextureRegion;
	class Texture;
	class Image;
	class Polygon;
	class LineString;

	/// An axis-aligned rectangle in whole pixels: (x, y) is the top-left corner, (w, h) the size.
	struct Rect
	{
		/// The coordinate type.
		using value_type = int32;

		union
		{
			struct
			{
				int32 x; ///< Left edge.
				int32 y; ///< Top edge.
			};

			Point pos; ///< The top-left corner as a Point.
		};

		union
		{
			struct
			{
				int32 w; ///< Width.
				int32 h; ///< Height.
			};

			Point size; ///< The size as a Point (w, h).
		};

		// ---- Construction -------------------------------------------------------------------------------

		/// Makes an uninitialised rectangle, or one from a position (the origin when left out) and a size (a single value gives a square).
		///@{
		Rect() = default;

		constexpr explicit Rect(int32 size_) noexcept
			: x{ 0 }, y{ 0 }, w{ size_ }, h{ size_ } {}

		constexpr Rect(int32 w_, int32 h_) noexcept
			: x{ 0 }, y{ 0 }, w{ w_ }, h{ h_ } {}

		constexpr explicit Rect(Point size_) noexcept
			: x{ 0 }, y{ 0 }, w{ size_.x }, h{ size_.y } {}

		constexpr Rect(int32 x_, int32 y_, int32 size_) noexcept
			: x{ x_ }, y{ y_ }, w{ size_ }, h{ size_ } {}

		constexpr Rect(int32 x_, int32 y_, int32 w_, int32 h_) noexcept
			: x{ x_ }, y{ y_ }, w{ w_ }, h{ h_ } {}

		constexpr Rect(int32 x_, int32 y_, Point size_) noexcept
			: x{ x_ }, y{ y_ }, w{ size_.x }, h{ size_.y } {}

		constexpr Rect(Point pos_, int32 size_) noexcept
			: x{ pos_.x }, y{ pos_.y }, w{ size_ }, h{ size_ } {}

		constexpr Rect(Point pos_, int32 w_, int32 h_) noexcept
			: x{ pos_.x }, y{ pos_.y }, w{ w_ }, h{ h_ } {}

		constexpr Rect(Point pos_, Point size_) noexcept
			: x{ pos_.x }, y{ pos_.y }, w{ size_.x }, h{ size_.y } {}
		///@}

		/// A rectangle placed by its centre: the centre is truncated toward zero to whole pixels first, and the half
		/// size is an integer division, so an odd size puts the exact centre half a pixel right of and
		/// below the given one.
		///@{
		Rect(Arg::center_Vec2 center_, int32 size_) noexcept;

		Rect(Arg::center_Vec2 center_, int32 w_, int32 h_) noexcept;

		Rect(Arg::center_Vec2 center_, Point size_) noexcept;
		///@}

		/// The rectangle spanned by two opposite corners.
		[[nodiscard]] static constexpr Rect FromPoints(Point a, Point b) noexcept
		{
			const int32 left = ((a.x < b.x) ? a.x : b.x);
			const int32 top = ((a.y < b.y) ? a.y : b.y);
			const int32 right = ((a.x < b.x) ? b.x : a.x);
			const int32 bottom = ((a.y < b.y) ? b.y : a.y);
			return{ left, top, detail::WrapSub(right, left), detail::WrapSub(bottom, top) };
		}

		/// (0, 0, 0, 0).
		[[nodiscard]] static constexpr Rect Empty() noexcept { return{ 0, 0, 0, 0 }; }

		/// Two rectangles are equal when position and size are.
		[[nodiscard]] friend constexpr bool operator==(const Rect& a, const Rect& b) noexcept
		{
			return (a.x == b.x) && (a.y == b.y) && (a.w == b.w) && (a.h == b.h);
		}

		// ---- Setters ------------------------------------------------------------------------------------

		/// Moves the top-left corner to the position; returns *this.
		///@{
		constexpr Rect& setPos(int32 x_, int32 y_) noexcept { x = x_; y = y_; return *this; }

		constexpr Rect& setPos(Point pos_) noexcept { return setPos(pos_.x, pos_.y); }
		///@}

		/// Sets the size, keeping the top-left corner; returns *this.
		///@{
		constexpr Rect& setSize(int32 w_, int32 h_) noexcept { w = w_; h = h_; return *this; }

		constexpr Rect& setSize(Point size_) noexcept { return setSize(size_.x, size_.y); }
		///@}

		/// Centres the rectangle on the point, keeping its size (the half size is an integer division).
		///@{
		constexpr Rect& setCenter(int32 cx, int32 cy) noexcept { x = detail::WrapSub(cx, (w / 2)); y = detail::WrapSub(cy, (h / 2)); return *this; }

		constexpr Rect& setCenter(Point center_) noexcept { return setCenter(center_.x, center_.y); }
		///@}

		/// Sets position and size together (a single size value gives a square); returns *this.
		///@{
		constexpr Rect& set(int32 x_, int32 y_, int32 w_, int32 h_) noexcept { x = x_; y = y_; w = w_; h = h_; return *this; }

		constexpr Rect& set(int32 x_, int32 y_, int32 size_) noexcept { return set(x_, y_, size_, size_); }

		constexpr Rect& set(int32 x_, int32 y_, Point size_) noexcept { return set(x_, y_, size_.x, size_.y); }

		constexpr Rect& set(Point pos_, int32 size_) noexcept { return set(pos_.x, pos_.y, size_, size_); }

		constexpr Rect& set(Point pos_, int32 w_, int32 h_) noexcept { return set(pos_.x, pos_.y, w_, h_); }

		constexpr Rect& set(Point pos_, Point size_) noexcept { return set(pos_.x, pos_.y, size_.x, size_.y); }

		constexpr Rect& set(const Rect& r) noexcept { return set(r.x, r.y, r.w, r.h); }
		///@}

		/// Moves the rectangle by (dx, dy) or by an offset; returns *this.
		///@{
		constexpr Rect& moveBy(int32 dx, int32 dy) noexcept { x = detail::WrapAdd(x, dx); y = detail::WrapAdd(y, dy); return *this; }

		constexpr Rect& moveBy(Point d) noexcept { return moveBy(d.x, d.y); }
		///@}

		/// A copy moved by (dx, dy) or by an offset.
		///@{
		[[nodiscard]] constexpr Rect movedBy(int32 dx, int32 dy) const noexcept { return{ detail::WrapAdd(x, dx), detail::WrapAdd(y, dy), w, h }; }

		[[nodiscard]] constexpr Rect movedBy(Point d) const noexcept { return movedBy(d.x, d.y); }
		///@}

		// ---- Geometry -----------------------------------------------------------------------------------

		/// The width or the height is 0 (a negative size does not count as empty).
		[[nodiscard]] constexpr bool isEmpty() const noexcept { return ((w == 0) || (h == 0)); }

		/// True when the rectangle is not empty.
		[[nodiscard]] constexpr explicit operator bool() const noexcept { return (not isEmpty()); }

		/// x, the left edge.
		[[nodiscard]] constexpr int32 leftX() const noexcept { return x; }

		/// x + w, the right edge.
		[[nodiscard]] constexpr int32 rightX() const noexcept { return detail::WrapAdd(x, w); }

		/// y, the top edge.
		[[nodiscard]] constexpr int32 topY() const noexcept { return y; }

		/// y + h, the bottom edge.
		[[nodiscard]] constexpr int32 bottomY() const noexcept { return detail::WrapAdd(y, h); }

		/// The centre's x coordinate.
		[[nodiscard]] constexpr double centerX() const noexcept { return (x + w * 0.5); }

		/// The centre's y coordinate.
		[[nodiscard]] constexpr double centerY() const noexcept { return (y + h * 0.5); }

		/// The top-left corner.
		[[nodiscard]] constexpr Point tl() const noexcept { return{ x, y }; }

		/// The top-right corner.
		[[nodiscard]] constexpr Point tr() const noexcept { return{ rightX(), y }; }

		/// The bottom-right corner.
		[[nodiscard]] constexpr Point br() const noexcept { return{ rightX(), bottomY() }; }

		/// The bottom-left corner.
		[[nodiscard]] constexpr Point bl() const noexcept { return{ x, bottomY() }; }

		/// The middle of the top edge.
		[[nodiscard]] constexpr Vec2 topCenter() const noexcept { return{ (x + w * 0.5), static_cast<double>(y) }; }

		/// The middle of the right edge.
		[[nodiscard]] constexpr Vec2 rightCenter() const noexcept { return{ static_cast<double>(rightX()), (y + h * 0.5) }; }

		/// The middle of the bottom edge.
		[[nodiscard]] constexpr Vec2 bottomCenter() const noexcept { return{ (x + w * 0.5), static_cast<double>(bottomY()) }; }

		/// The middle of the left edge.
		[[nodiscard]] constexpr Vec2 leftCenter() const noexcept { return{ static_cast<double>(x), (y + h * 0.5) }; }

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
		[[nodiscard]] Point point(size_t index) const;

		/// Side 0..3, clockwise from the top; throws std::out_of_range for any other index.
		[[nodiscard]] Line side(size_t index) const;

		/// Triangle 0 (corners 0, 1, 3) or 1 (corners 3, 1, 2); throws std::out_of_range for any other index.
		[[nodiscard]] Triangle triangle(size_t index) const;

		/// w * h; no overflow check, a result beyond 32 bits wraps.
		[[nodiscard]] constexpr int32 area() const noexcept { return detail::WrapMul(w, h); }

		/// 2 * (w + h).
		[[nodiscard]] constexpr int32 perimeter() const noexcept { return detail::WrapMul(detail::WrapAdd(w, h), 2); }

		/// A copy grown by the amount on every side (negative amounts shrink it).
		///@{
		[[nodiscard]] constexpr Rect stretched(int32 s) const noexcept { return stretched(s, s); }

		[[nodiscard]] constexpr Rect stretched(int32 sx, int32 sy) const noexcept
		{
			return{ detail::WrapSub(x, sx), detail::WrapSub(y, sy), detail::WrapAdd(w, detail::WrapMul(sx, 2)), detail::WrapAdd(h, detail::WrapMul(sy, 2)) };
		}

		[[nodiscard]] constexpr Rect stretched(Point s) const noexcept { return stretched(s.x, s.y); }
		///@}

		/// A copy grown on each side by its own amount, in the order top, right, bottom, left.
		[[nodiscard]] constexpr Rect stretched(int32 top_, int32 right_, int32 bottom_, int32 left_) const noexcept
		{
			return{ detail::WrapSub(x, left_), detail::WrapSub(y, top_),
				detail::WrapAdd(detail::WrapAdd(w, left_), right_), detail::WrapAdd(detail::WrapAdd(h, top_), bottom_) };
		}

		/// A copy scaled about the centre.
		///@{
		[[nodiscard]] RectF scaled(double s) const noexcept;

		[[nodiscard]] RectF scaled(double sx, double sy) const noexcept;

		[[nodiscard]] RectF scaled(Vec2 s) const noexcept;
		///@}

		/// A copy scaled about `pos`.
		///@{
		[[nodiscard]] RectF scaledAt(Vec2 pos_, double s) const noexcept;

		[[nodiscard]] RectF scaledAt(Vec2 pos_, double sx, double sy) const noexcept;

		[[nodiscard]] RectF scaledAt(Vec2 pos_, Vec2 s) const noexcept;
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

		/// Position and size interpolated towards the other rectangle (t = 0 gives this one).
		///@{
		[[nodiscard]] RectF lerp(const Rect& other, double t) const noexcept;

		[[nodiscard]] RectF lerp(const RectF& other, double t) const noexcept;
		///@}

		/// The overlap of the two rectangles; (0, 0, 0, 0) when the rectangles are apart, a zero-sized rectangle at the
		/// touching position when they only touch.
		[[nodiscard]] constexpr Rect getOverlap(const Rect& other) const noexcept
		{
			const int32 left = ((x < other.x) ? other.x : x);
			const int32 top = ((y < other.y) ? other.y : y);
			const int32 right = ((rightX() < other.rightX()) ? rightX() : other.rightX());
			const int32 bottom = ((bottomY() < other.bottomY()) ? bottomY() : other.bottomY());
			const int32 width = detail::WrapSub(right, left);
			const int32 height = detail::WrapSub(bottom, top);

			if ((width < 0) || (height < 0))
			{
				return Empty();
			}

			return{ left, top, width, height };
		}

		/// A hash of position and size.
		[[nodiscard]] uint64 hash() const noexcept;

		// ---- Tests --------------------------------------------------------------------------------------

		/// Whether the two rectangles overlap; strict on every side, so rectangles that only touch do not.
		[[nodiscard]] constexpr bool intersects(const Rect& other) const noexcept
		{
			return (other.x < rightX()) && (x < other.rightX())
				&& (other.y < bottomY()) && (y < other.bottomY());
		}

		/// Whether this rectangle intersects or contains the other shape.
		///@{
		template <class Shape2DType>
		[[nodiscard]] bool intersects(const Shape2DType& other) const { return ShapeQuery::Intersects(*this, other); }

		template <class Shape2DType>
		[[nodiscard]] bool contains(const Shape2DType& other) const { return ShapeQuery::Contains(*this, other); }
		///@}

		// ---- Mouse --------------------------------------------------------------------------------------

		/// Whether the mouse cursor lies in the half-open area.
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
		const Rect& draw(const ColorF& color = Palette::White) const;

		/// Draws a frame: a band `thickness` wide centred on the edges.
		const Rect& drawFrame(double thickness = 1.0, const ColorF& color = Palette::White) const;

		/// Draws a frame centred on the edges, shaded from the inner colour to the outer one.
		const Rect& drawFrame(double thickness, const ColorF& innerColor, const ColorF& outerColor) const;

		/// Draws a frame reaching `innerThickness` inside and `outerThickness` outside the edges. When the inner
		/// band would cover the whole inside, the grown rectangle is filled instead.
		const Rect& drawFrame(double innerThickness, double outerThickness, const ColorF& color = Palette::White) const;

		/// Draws a frame reaching `innerThickness` inside and `outerThickness` outside, shaded from inner to outer colour.
		const Rect& drawFrame(double innerThickness, double outerThickness, const ColorF& innerColor, const ColorF& outerColor) const;

		/// Draws a soft shadow moved by the offset, blurred by the radius and grown by spread; fill = false leaves the inside clear.
		const Rect& drawShadow(const Vec2& offset, double blurRadius, double spread = 0.0, const ColorF& color = ColorF{ 0.0, 0.5 }, bool fill = true) const;

		// ---- Painting into an Image ---------------------------------------------------------------------
		/// Paints into the image, clipped to it: paint blends by the colour's alpha, overwrite replaces the pixels.
		/// Both keep the pixels' own alpha when blending. The frames are four bands (top, left, right,
		/// bottom; the corners belong to the top and bottom), so where they overlap paintFrame blends
		/// twice. Nothing for a frame of a rectangle without positive size.
		///@{
		const Rect& paint(Image& image, const Color& color) const;

		const Rect& overwrite(Image& image, const Color& color) const;

		const Rect& paintFrame(Image& image, int32 innerThickness, int32 outerThickness, const Color& color) const;

		const Rect& overwriteFrame(Image& image, int32 innerThickness, int32 outerThickness, const Color& color) const;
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

	static_assert(sizeof(Rect) == 16);

	/// Writes "(x, y, w, h)".
	void Formatter(FormatData& formatData, const Rect& value);
}

/// \cond
template <>
struct std::hash<qrv::Rect>
{
	[[nodiscard]] size_t operator ()(const qrv::Rect& value) const noexcept { return static_cast<size_t>(value.hash()); }
};
/// \endcond
