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

	struct RoundRect
	{
		using value_type = double;

		union
		{
			struct
			{
				double x;
				double y;
				double w;
				double h;
			};

			RectF rect;
		};

		double r;

		// ---- Construction -------------------------------------------------------------------------------

		RoundRect() = default;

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

		// A NaN field makes two rounded rectangles unequal.
		[[nodiscard]] friend constexpr bool operator==(const RoundRect& a, const RoundRect& b) noexcept
		{
			return (a.x == b.x) && (a.y == b.y) && (a.w == b.w) && (a.h == b.h) && (a.r == b.r);
		}

		// ---- Setters ------------------------------------------------------------------------------------
		// The radius is used as stored by every member below.

		constexpr RoundRect& set(double x_, double y_, double w_, double h_, double r_) noexcept { x = x_; y = y_; w = w_; h = h_; r = r_; return *this; }

		constexpr RoundRect& set(Vec2 pos, double w_, double h_, double r_) noexcept { return set(pos.x, pos.y, w_, h_, r_); }

		constexpr RoundRect& set(double x_, double y_, Vec2 size, double r_) noexcept { return set(x_, y_, size.x, size.y, r_); }

		constexpr RoundRect& set(Vec2 pos, double size, double r_) noexcept { return set(pos.x, pos.y, size, size, r_); }

		constexpr RoundRect& set(Vec2 pos, Vec2 size, double r_) noexcept { return set(pos.x, pos.y, size.x, size.y, r_); }

		constexpr RoundRect& set(const RectF& rect_, double r_) noexcept { return set(rect_.x, rect_.y, rect_.w, rect_.h, r_); }

		constexpr RoundRect& set(const RoundRect& other) noexcept { return set(other.x, other.y, other.w, other.h, other.r); }

		constexpr RoundRect& setPos(double x_, double y_) noexcept { x = x_; y = y_; return *this; }

		constexpr RoundRect& setPos(Vec2 pos) noexcept { return setPos(pos.x, pos.y); }

		constexpr RoundRect& setCenter(double cx, double cy) noexcept { x = (cx - w * 0.5); y = (cy - h * 0.5); return *this; }

		constexpr RoundRect& setCenter(Vec2 c) noexcept { return setCenter(c.x, c.y); }

		constexpr RoundRect& setSize(double w_, double h_) noexcept { w = w_; h = h_; return *this; }

		constexpr RoundRect& setSize(Vec2 size) noexcept { return setSize(size.x, size.y); }

		constexpr RoundRect& moveBy(double dx, double dy) noexcept { x += dx; y += dy; return *this; }

		constexpr RoundRect& moveBy(Vec2 v) noexcept { return moveBy(v.x, v.y); }

		[[nodiscard]] constexpr RoundRect movedBy(double dx, double dy) const noexcept { return{ (x + dx), (y + dy), w, h, r }; }

		[[nodiscard]] constexpr RoundRect movedBy(Vec2 v) const noexcept { return movedBy(v.x, v.y); }

		// ---- Geometry -----------------------------------------------------------------------------------

		[[nodiscard]] constexpr Vec2 topCenter() const noexcept { return{ (x + w * 0.5), y }; }

		[[nodiscard]] constexpr Vec2 rightCenter() const noexcept { return{ (x + w), (y + h * 0.5) }; }

		[[nodiscard]] constexpr Vec2 bottomCenter() const noexcept { return{ (x + w * 0.5), (y + h) }; }

		[[nodiscard]] constexpr Vec2 leftCenter() const noexcept { return{ x, (y + h * 0.5) }; }

		[[nodiscard]] constexpr Vec2 center() const noexcept { return{ (x + w * 0.5), (y + h * 0.5) }; }

		[[nodiscard]] constexpr RoundRect stretched(double d) const noexcept { return stretched(d, d); }

		[[nodiscard]] constexpr RoundRect stretched(double dx, double dy) const noexcept { return{ (x - dx), (y - dy), (w + dx * 2.0), (h + dy * 2.0), r }; }

		[[nodiscard]] constexpr RoundRect stretched(Vec2 d) const noexcept { return stretched(d.x, d.y); }

		// The four amounts in the order top, right, bottom, left.
		[[nodiscard]] constexpr RoundRect stretched(double top, double right, double bottom, double left) const noexcept
		{
			return{ (x - left), (y - top), (w + left + right), (h + top + bottom), r };
		}

		// w h - (4 - pi) r^2.
		[[nodiscard]] constexpr double area() const noexcept { return (w * h - 0.8584073464102069 * r * r); }

		// 2 (w + h) - (8 - 2 pi) r.
		[[nodiscard]] constexpr double perimeter() const noexcept { return ((w + h) * 2.0 - 1.7168146928204138 * r); }

		[[nodiscard]] constexpr RoundRect lerp(const RoundRect& other, double t) const noexcept
		{
			return{ (x + (other.x - x) * t), (y + (other.y - y) * t), (w + (other.w - w) * t), (h + (other.h - h) * t), (r + (other.r - r) * t) };
		}

		[[nodiscard]] uint64 hash() const noexcept;

		// The ring that asPolygon(quality) uses, as plain points; empty when the effective radius is 0
		// or less.
		[[nodiscard]] Array<Vec2> outerRing(uint32 quality = 24) const;

		// ---- Tests --------------------------------------------------------------------------------------

		// Every shape: ShapeQuery::Intersects with this shape first.
		template <class Shape2DType>
		[[nodiscard]] bool intersects(const Shape2DType& other) const { return ShapeQuery::Intersects(*this, other); }

		// ---- Mouse --------------------------------------------------------------------------------------

		[[nodiscard]] bool leftClicked() const;

		[[nodiscard]] bool leftPressed() const;

		[[nodiscard]] bool leftReleased() const;

		[[nodiscard]] bool rightClicked() const;

		[[nodiscard]] bool rightPressed() const;

		[[nodiscard]] bool rightReleased() const;

		// ---- Drawing ------------------------------------------------------------------------------------

		// The radius goes to the renderer as stored; it applies its own effective radius.
		const RoundRect& draw(const ColorF& color = Palette::White) const;

		// A band `thickness` wide centred on the outline.
		const RoundRect& drawFrame(double thickness = 1.0, const ColorF& color = Palette::White) const;

		// A band reaching `innerThickness` inside and `outerThickness` outside the outline. A radius of
		// 0 or less draws the rectangle's frame; an inner band that covers the whole inside fills the
		// outer shape instead.
		const RoundRect& drawFrame(double innerThickness, double outerThickness, const ColorF& color = Palette::White) const;

		// Nothing for a negative blur radius; a radius of exactly 0 draws the rectangle's shadow.
		const RoundRect& drawShadow(const Vec2& offset, double blurRadius, double spread = 0.0, const ColorF& color = ColorF{ 0.0, 0.5 }, bool fill = true) const;

		// ---- Painting into an image (defined with the image painter) ---------------------------------

		// asPolygon(24) painted or overwritten.
		const RoundRect& paint(Image& image, const Color& color) const;

		const RoundRect& overwrite(Image& image, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		// A closed line of innerThickness + outerThickness along the ring that lies halfway between.
		const RoundRect& paintFrame(Image& image, int32 innerThickness, int32 outerThickness, const Color& color) const;

		const RoundRect& overwriteFrame(Image& image, int32 innerThickness, int32 outerThickness, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		// ---- Textures -----------------------------------------------------------------------------------

		[[nodiscard]] TexturedRoundRect operator()(const Texture& texture) const;

		[[nodiscard]] TexturedRoundRect operator()(const TextureRegion& textureRegion) const;

		// ---- Completed with Polygon and the shape queries -----------------------------------------------
		// Declared here, defined with the polygon and the point-in-rounded-rectangle test.

		// The ring of outerRing(quality) with a triangle fan from point 0; the empty polygon when the
		// effective radius (not clamped at 0) is 0 or less. See detail::TriangulateRoundRect.
		[[nodiscard]] Polygon asPolygon(uint32 quality = 24) const;

		// The cursor lies in the rounded rectangle (ShapeQuery::Intersects with the cursor position).
		[[nodiscard]] bool mouseOver() const;
	};

	static_assert(sizeof(RoundRect) == 40);

	// The outline of the rounded rectangle pushed outwards by `offset`: the corner centres stay where
	// the effective radius puts them and the arcs get radius r' + offset. CornerQuality of the scaled
	// radius points per corner, the scale being `qualityScale` or, when it has no value, the 2D
	// renderer's current maximum scaling. The ring starts at the top end of the top-right arc and
	// runs clockwise on screen; arc ends that would repeat the next arc's first point are left out.
	[[nodiscard]] Array<Vec2> RoundRectRing(const RoundRect& roundRect, double offset, Optional<float> qualityScale);

	// "(x, y, w, h, r)", each number with the format data's decimal places.
	void Formatter(FormatData& formatData, const RoundRect& value);
}

template <>
struct std::hash<qrv::RoundRect>
{
	[[nodiscard]] size_t operator ()(const qrv::RoundRect& value) const noexcept { return static_cast<size_t>(value.hash()); }
};
