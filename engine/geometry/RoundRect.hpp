// RoundRect: a rectangle with rounded corners, a RectF plus one corner radius.
//
// No invariant is enforced: a radius larger than half a side, or a negative one, is stored as it
// is. The shape's outline uses the effective radius min(w/2, h/2, r); each corner is a quarter
// circle of that radius centred that far inside both sides of the corner.
#pragma once
#include <functional>
#include "base/Array.hpp"
#include "base/Common.hpp"
#include "base/Optional.hpp"
#include "geometry/Palette.hpp"
#include "geometry/ShapeQuery.hpp"
#include "geometry/Vector2D.hpp"
#include "geometry/RectF.hpp"

namespace qrv
{
	struct FormatData;
	struct TexturedRoundRect;
	struct TextureRegion;
	class Texture;
	class Polygon;

	/// A rectangle with rounded corners: a RectF plus one corner radius, stored as given.
	struct RoundRect
	{
		/// The coordinate type.
		using value_type = double;

		union
		{
			struct
			{
				double x; ///< Left edge.
				double y; ///< Top edge.
				double w; ///< Width.
				double h; ///< Height.
			};

			RectF rect; ///< The rectangle as a RectF.
		};

		double r; ///< Corner radius.

		// ---- Construction -------------------------------------------------------------------------------

		/// Makes an uninitialised rounded rectangle.
		RoundRect() = default;

		/// A rounded rectangle from a position, a size (a single value gives a square) and the corner radius.
		///@{
		constexpr RoundRect(double x_, double y_, double w_, double h_, double r_) noexcept
			: x{ x_ }, y{ y_ }, w{ w_ }, h{ h_ }, r{ r_ } {}

		constexpr RoundRect(Vec2 pos, double w_, double h_, double r_) noexcept
			: x{ pos.x }, y{ pos.y }, w{ w_ }, h{ h_ }, r{ r_ } {}

		constexpr RoundRect(double x_, double y_, Vec2 size, double r_) noexcept
			: x{ x_ }, y{ y_ }, w{ size.x }, h{ size.y }, r{ r_ } {}

		constexpr RoundRect(Vec2 pos, double size, double r_) noexcept
			: x{ pos.x }, y{ pos.y }, w{ size }, h{ size }, r{ r_ } {}

		constexpr RoundRect(Vec2 pos, Vec2 size, double r_) noexcept
			: x{ pos.x }, y{ pos.y }, w{ size.x }, h{ size.y }, r{ r_ } {}

		constexpr RoundRect(const RectF& rect_, double r_) noexcept
			: x{ rect_.x }, y{ rect_.y }, w{ rect_.w }, h{ rect_.h }, r{ r_ } {}
		///@}

		/// Two rounded rectangles are equal when all five fields are; a NaN field makes them unequal.
		[[nodiscard]] friend constexpr bool operator==(const RoundRect& a, const RoundRect& b) noexcept
		{
			return (a.x == b.x) && (a.y == b.y) && (a.w == b.w) && (a.h == b.h) && (a.r == b.r);
		}

		// ---- Setters ------------------------------------------------------------------------------------
		// The radius is used as stored by every member below.

		/// Sets position, size and radius; returns *this.
		///@{
		constexpr RoundRect& set(double x_, double y_, double w_, double h_, double r_) noexcept { x = x_; y = y_; w = w_; h = h_; r = r_; return *this; }

		constexpr RoundRect& set(Vec2 pos, double w_, double h_, double r_) noexcept { return set(pos.x, pos.y, w_, h_, r_); }

		constexpr RoundRect& set(double x_, double y_, Vec2 size, double r_) noexcept { return set(x_, y_, size.x, size.y, r_); }

		constexpr RoundRect& set(Vec2 pos, double size, double r_) noexcept { return set(pos.x, pos.y, size, size, r_); }

		constexpr RoundRect& set(Vec2 pos, Vec2 size, double r_) noexcept { return set(pos.x, pos.y, size.x, size.y, r_); }

		constexpr RoundRect& set(const RectF& rect_, double r_) noexcept { return set(rect_.x, rect_.y, rect_.w, rect_.h, r_); }

		constexpr RoundRect& set(const RoundRect& other) noexcept { return set(other.x, other.y, other.w, other.h, other.r); }
		///@}

		/// Moves the top-left corner to the position; returns *this.
		///@{
		constexpr RoundRect& setPos(double x_, double y_) noexcept { x = x_; y = y_; return *this; }

		constexpr RoundRect& setPos(Vec2 pos) noexcept { return setPos(pos.x, pos.y); }
		///@}

		/// Centres the rectangle on the point, keeping its size; returns *this.
		///@{
		constexpr RoundRect& setCenter(double cx, double cy) noexcept { x = (cx - w * 0.5); y = (cy - h * 0.5); return *this; }

		constexpr RoundRect& setCenter(Vec2 c) noexcept { return setCenter(c.x, c.y); }
		///@}

		/// Sets the size, keeping the top-left corner; returns *this.
		///@{
		constexpr RoundRect& setSize(double w_, double h_) noexcept { w = w_; h = h_; return *this; }

		constexpr RoundRect& setSize(Vec2 size) noexcept { return setSize(size.x, size.y); }
		///@}

		/// Moves the shape by (dx, dy) or by v; returns *this.
		///@{
		constexpr RoundRect& moveBy(double dx, double dy) noexcept { x += dx; y += dy; return *this; }

		constexpr RoundRect& moveBy(Vec2 v) noexcept { return moveBy(v.x, v.y); }
		///@}

		/// A copy moved by (dx, dy) or by v.
		///@{
		[[nodiscard]] constexpr RoundRect movedBy(double dx, double dy) const noexcept { return{ (x + dx), (y + dy), w, h, r }; }

		[[nodiscard]] constexpr RoundRect movedBy(Vec2 v) const noexcept { return movedBy(v.x, v.y); }
		///@}

		// ---- Geometry -----------------------------------------------------------------------------------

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

		/// A copy grown by the amount on every side, keeping the radius.
		///@{
		[[nodiscard]] constexpr RoundRect stretched(double d) const noexcept { return stretched(d, d); }

		[[nodiscard]] constexpr RoundRect stretched(double dx, double dy) const noexcept { return{ (x - dx), (y - dy), (w + dx * 2.0), (h + dy * 2.0), r }; }

		[[nodiscard]] constexpr RoundRect stretched(Vec2 d) const noexcept { return stretched(d.x, d.y); }
		///@}

		/// A copy grown on each side by its own amount, in the order top, right, bottom, left.
		[[nodiscard]] constexpr RoundRect stretched(double top, double right, double bottom, double left) const noexcept
		{
			return{ (x - left), (y - top), (w + left + right), (h + top + bottom), r };
		}

		/// The area: w h - (4 - pi) r^2.
		[[nodiscard]] constexpr double area() const noexcept { return (w * h - 0.8584073464102069 * r * r); }

		/// The perimeter: 2 (w + h) - (8 - 2 pi) r.
		[[nodiscard]] constexpr double perimeter() const noexcept { return ((w + h) * 2.0 - 1.7168146928204138 * r); }

		/// All five fields interpolated towards the other shape (t = 0 gives this one).
		[[nodiscard]] constexpr RoundRect lerp(const RoundRect& other, double t) const noexcept
		{
			return{ (x + (other.x - x) * t), (y + (other.y - y) * t), (w + (other.w - w) * t), (h + (other.h - h) * t), (r + (other.r - r) * t) };
		}

		/// A hash of the five fields.
		[[nodiscard]] uint64 hash() const noexcept;

		/// The ring that asPolygon(quality) uses, as plain points; empty when the effective radius is 0
		/// or less.
		[[nodiscard]] Array<Vec2> outerRing(uint32 quality = 24) const;

		// ---- Tests --------------------------------------------------------------------------------------

		/// Whether the rounded rectangle intersects the other shape.
		template <class Shape2DType>
		[[nodiscard]] bool intersects(const Shape2DType& other) const { return ShapeQuery::Intersects(*this, other); }

		// ---- Mouse --------------------------------------------------------------------------------------

		/// Whether the left or right button was clicked, is held or was released this frame over the shape.
		///@{
		[[nodiscard]] bool leftClicked() const;

		[[nodiscard]] bool leftPressed() const;

		[[nodiscard]] bool leftReleased() const;

		[[nodiscard]] bool rightClicked() const;

		[[nodiscard]] bool rightPressed() const;

		[[nodiscard]] bool rightReleased() const;
		///@}

		// ---- Drawing ------------------------------------------------------------------------------------

		/// Fills the shape with the colour; the radius goes to the renderer as stored and it applies its own effective radius.
		const RoundRect& draw(const ColorF& color = Palette::White) const;

		/// Draws a frame: a band `thickness` wide centred on the outline.
		const RoundRect& drawFrame(double thickness = 1.0, const ColorF& color = Palette::White) const;

		/// Draws a frame reaching `innerThickness` inside and `outerThickness` outside the outline. A radius of
		/// 0 or less draws the rectangle's frame; an inner band that covers the whole inside fills the
		/// outer shape instead.
		const RoundRect& drawFrame(double innerThickness, double outerThickness, const ColorF& color = Palette::White) const;

		/// Draws a soft shadow moved by the offset, blurred by the radius and grown by spread.
		/// Nothing for a negative blur radius; a corner radius of exactly 0 draws the rectangle's shadow.
		const RoundRect& drawShadow(const Vec2& offset, double blurRadius, double spread = 0.0, const ColorF& color = ColorF{ 0.0, 0.5 }, bool fill = true) const;

		// ---- Painting into an image (defined with the image painter) ---------------------------------

		/// Paints (blending) or overwrites the shape into the image, as asPolygon(24).
		///@{
		const RoundRect& paint(Image& image, const Color& color) const;

		const RoundRect& overwrite(Image& image, const Color& color, Antialiased antialiased = Antialiased::Yes) const;
		///@}

		/// Draws into the image a closed line of innerThickness + outerThickness along the ring that lies halfway between.
		///@{
		const RoundRect& paintFrame(Image& image, int32 innerThickness, int32 outerThickness, const Color& color) const;

		const RoundRect& overwriteFrame(Image& image, int32 innerThickness, int32 outerThickness, const Color& color, Antialiased antialiased = Antialiased::Yes) const;
		///@}

		// ---- Textures -----------------------------------------------------------------------------------

		/// A textured rounded rectangle that maps the texture, or the region of one, onto the shape.
		///@{
		[[nodiscard]] TexturedRoundRect operator()(const Texture& texture) const;

		[[nodiscard]] TexturedRoundRect operator()(const TextureRegion& textureRegion) const;
		///@}

		// ---- Completed with Polygon and the shape queries -----------------------------------------------
		// Declared here, defined with the polygon and the point-in-rounded-rectangle test.

		/// The shape as a polygon: the ring of outerRing(quality) with a triangle fan from point 0; the empty
		/// polygon when the effective radius (not clamped at 0) is 0 or less.
		[[nodiscard]] Polygon asPolygon(uint32 quality = 24) const;

		/// Whether the mouse cursor lies in the rounded rectangle.
		[[nodiscard]] bool mouseOver() const;
	};

	static_assert(sizeof(RoundRect) == 40);

	/// The outline of the rounded rectangle pushed outwards by `offset`: the corner centres stay where
	/// the effective radius puts them and the arcs get radius r' + offset. CornerQuality of the scaled
	/// radius points per corner, the scale being `qualityScale` or, when it has no value, the 2D
	/// renderer's current maximum scaling. The ring starts at the top end of the top-right arc and
	/// runs clockwise on screen; arc ends that would repeat the next arc's first point are left out.
	[[nodiscard]] Array<Vec2> RoundRectRing(const RoundRect& roundRect, double offset, Optional<float> qualityScale);

	/// Writes "(x, y, w, h, r)", each number with the format data's decimal places.
	void Formatter(FormatData& formatData, const RoundRect& value);
}

/// \cond
template <>
struct std::hash<qrv::RoundRect>
{
	[[nodiscard]] size_t operator ()(const qrv::RoundRect& value) const noexcept { return static_cast<size_t>(value.hash()); }
};
/// \endcond
