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
	struct RectF
	{
		using value_type = double;

		union
		{
			struct
			{
				double x;
				double y;
			};

			Vec2 pos;
		};

		union
		{
			struct
			{
				double w;
				double h;
			};

			Vec2 size;
		};

		// ---- Construction -------------------------------------------------------------------------------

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

		// Exact.
		constexpr RectF(const Rect& r) noexcept
			: x{ static_cast<double>(r.x) }, y{ static_cast<double>(r.y) }
			, w{ static_cast<double>(r.w) }, h{ static_cast<double>(r.h) } {}

		// Placed by its centre. As for Rect, the centre is truncated toward zero to whole units first;
		// the half size is not truncated.
		RectF(Arg::center_Vec2 center_, double size_) noexcept;

		RectF(Arg::center_Vec2 center_, double w_, double h_) noexcept;

		RectF(Arg::center_Vec2 center_, Vec2 size_) noexcept;

		// The rectangle spanned by two opposite corners.
		[[nodiscard]] static constexpr RectF FromPoints(Vec2 a, Vec2 b) noexcept
		{
			const double left = ((a.x < b.x) ? a.x : b.x);
			const double top = ((a.y < b.y) ? a.y : b.y);
			const double right = ((a.x < b.x) ? b.x : a.x);
			const double bottom = ((a.y < b.y) ? b.y : a.y);
			return{ left, top, (right - left), (bottom - top) };
		}

		[[nodiscard]] static constexpr RectF Empty() noexcept { return{ 0.0, 0.0, 0.0, 0.0 }; }

		[[nodiscard]] friend constexpr bool operator==(const RectF& a, const RectF& b) noexcept
		{
			return (a.x == b.x) && (a.y == b.y) && (a.w == b.w) && (a.h == b.h);
		}

		// ---- Setters ------------------------------------------------------------------------------------

		constexpr RectF& setPos(double x_, double y_) noexcept { x = x_; y = y_; return *this; }

		constexpr RectF& setPos(Vec2 pos_) noexcept { return setPos(pos_.x, pos_.y); }

		constexpr RectF& setSize(double w_, double h_) noexcept { w = w_; h = h_; return *this; }

		constexpr RectF& setSize(Vec2 size_) noexcept { return setSize(size_.x, size_.y); }

		// Keeps the size.
		constexpr RectF& setCenter(double cx, double cy) noexcept { x = (cx - w * 0.5); y = (cy - h * 0.5); return *this; }

		constexpr RectF& setCenter(Vec2 center_) noexcept { return setCenter(center_.x, center_.y); }

		constexpr RectF& set(double x_, double y_, double w_, double h_) noexcept { x = x_; y = y_; w = w_; h = h_; return *this; }

		constexpr RectF& set(double x_, double y_, double size_) noexcept { return set(x_, y_, size_, size_); }

		constexpr RectF& set(double x_, double y_, Vec2 size_) noexcept { return set(x_, y_, size_.x, size_.y); }

		constexpr RectF& set(Vec2 pos_, double size_) noexcept { return set(pos_.x, pos_.y, size_, size_); }

		constexpr RectF& set(Vec2 pos_, double w_, double h_) noexcept { return set(pos_.x, pos_.y, w_, h_); }

		constexpr RectF& set(Vec2 pos_, Vec2 size_) noexcept { return set(pos_.x, pos_.y, size_.x, size_.y); }

		constexpr RectF& set(const RectF& r) noexcept { return set(r.x, r.y, r.w, r.h); }

		constexpr RectF& moveBy(double dx, double dy) noexcept { x += dx; y += dy; return *this; }

		constexpr RectF& moveBy(Vec2 d) noexcept { return moveBy(d.x, d.y); }

		[[nodiscard]] constexpr RectF movedBy(double dx, double dy) const noexcept { return{ (x + dx), (y + dy), w, h }; }

		[[nodiscard]] constexpr RectF movedBy(Vec2 d) const noexcept { return movedBy(d.x, d.y); }

		// ---- Geometry -----------------------------------------------------------------------------------

		[[nodiscard]] constexpr bool isEmpty() const noexcept { return ((w == 0.0) || (h == 0.0)); }

		[[nodiscard]] constexpr explicit operator bool() const noexcept { return (not isEmpty()); }

		[[nodiscard]] constexpr double leftX() const noexcept { return x; }

		[[nodiscard]] constexpr double rightX() const noexcept { return (x + w); }

		[[nodiscard]] constexpr double topY() const noexcept { return y; }

		[[nodiscard]] constexpr double bottomY() const noexcept { return (y + h); }

		[[nodiscard]] constexpr double centerX() const noexcept { return (x + w * 0.5); }

		[[nodiscard]] constexpr double centerY() const noexcept { return (y + h * 0.5); }

		[[nodiscard]] constexpr Vec2 tl() const noexcept { return{ x, y }; }

		[[nodiscard]] constexpr Vec2 tr() const noexcept { return{ (x + w), y }; }

		[[nodiscard]] constexpr Vec2 br() const noexcept { return{ (x + w), (y + h) }; }

		[[nodiscard]] constexpr Vec2 bl() const noexcept { return{ x, (y + h) }; }

		[[nodiscard]] constexpr Vec2 topCenter() const noexcept { return{ (x + w * 0.5), y }; }

		[[nodiscard]] constexpr Vec2 rightCenter() const noexcept { return{ (x + w), (y + h * 0.5) }; }

		[[nodiscard]] constexpr Vec2 bottomCenter() const noexcept { return{ (x + w * 0.5), (y + h) }; }

		[[nodiscard]] constexpr Vec2 leftCenter() const noexcept { return{ x, (y + h * 0.5) }; }

		[[nodiscard]] constexpr Vec2 center() const noexcept { return{ (x + w * 0.5), (y + h * 0.5) }; }

		// The sides, clockwise: top runs left to right, bottom right to left.
		[[nodiscard]] Line top() const noexcept;

		[[nodiscard]] Line right() const noexcept;

		[[nodiscard]] Line bottom() const noexcept;

		[[nodiscard]] Line left() const noexcept;

		// Corner 0..3; throws std::out_of_range for any other index.
		[[nodiscard]] Vec2 point(size_t index) const;

		// Side 0..3; throws std::out_of_range for any other index.
		[[nodiscard]] Line side(size_t index) const;

		// 0: (corner 0, 1, 3), 1: (corner 3, 1, 2); throws std::out_of_range for any other index.
		[[nodiscard]] Triangle triangle(size_t index) const;

		[[nodiscard]] constexpr double area() const noexcept { return (w * h); }

		[[nodiscard]] constexpr double perimeter() const noexcept { return ((w + h) * 2.0); }

		[[nodiscard]] constexpr RectF stretched(double s) const noexcept { return stretched(s, s); }

		[[nodiscard]] constexpr RectF stretched(double sx, double sy) const noexcept { return{ (x - sx), (y - sy), (w + sx * 2.0), (h + sy * 2.0) }; }

		[[nodiscard]] constexpr RectF stretched(Vec2 s) const noexcept { return stretched(s.x, s.y); }

		// The four amounts in the order top, right, bottom, left.
		[[nodiscard]] constexpr RectF stretched(double top_, double right_, double bottom_, double left_) const noexcept
		{
			return{ (x - left_), (y - top_), (w + left_ + right_), (h + top_ + bottom_) };
		}

		// Scaled about the centre.
		[[nodiscard]] constexpr RectF scaled(double s) const noexcept { return scaled(s, s); }

		[[nodiscard]] constexpr RectF scaled(double sx, double sy) const noexcept
		{
			const double newW = (w * sx);
			const double newH = (h * sy);
			return{ (x + w * 0.5 - newW * 0.5), (y + h * 0.5 - newH * 0.5), newW, newH };
		}

		[[nodiscard]] constexpr RectF scaled(Vec2 s) const noexcept { return scaled(s.x, s.y); }

		// Scaled about `pos`.
		[[nodiscard]] constexpr RectF scaledAt(Vec2 pos_, double s) const noexcept { return scaledAt(pos_, s, s); }

		[[nodiscard]] constexpr RectF scaledAt(Vec2 pos_, double sx, double sy) const noexcept
		{
			return{ ((x - pos_.x) * sx + pos_.x), ((y - pos_.y) * sy + pos_.y), (w * sx), (h * sy) };
		}

		[[nodiscard]] constexpr RectF scaledAt(Vec2 pos_, Vec2 s) const noexcept { return scaledAt(pos_, s.x, s.y); }

		// The corners rotated about the centre; positive angles turn clockwise on screen.
		[[nodiscard]] Quad rotated(double angle) const noexcept;

		[[nodiscard]] Quad rotatedAt(double px, double py, double angle) const noexcept;

		[[nodiscard]] Quad rotatedAt(Vec2 pos_, double angle) const noexcept;

		[[nodiscard]] Quad shearedX(double s) const noexcept;

		[[nodiscard]] Quad shearedY(double s) const noexcept;

		[[nodiscard]] RoundRect rounded(double r) const noexcept;

		[[nodiscard]] Quad asQuad() const noexcept;

		// Each field truncated toward zero on its own, saturating at the int32 range; NaN gives 0.
		[[nodiscard]] constexpr Rect asRect() const noexcept
		{
			return{ detail::TruncateToInt32(x), detail::TruncateToInt32(y), detail::TruncateToInt32(w), detail::TruncateToInt32(h) };
		}

		[[nodiscard]] constexpr RectF lerp(const RectF& other, double t) const noexcept
		{
			return{ (x + (other.x - x) * t), (y + (other.y - y) * t), (w + (other.w - w) * t), (h + (other.h - h) * t) };
		}

		[[nodiscard]] constexpr RectF lerp(const Rect& other, double t) const noexcept { return lerp(RectF{ other }, t); }

		// The common part; (0, 0, 0, 0) when the rectangles are apart, a zero-sized rectangle at the
		// touching position when they only touch.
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

		[[nodiscard]] uint64 hash() const noexcept;

		// ---- Tests --------------------------------------------------------------------------------------

		// The half-open test x <= p.x < x + w, y <= p.y < y + h; `contains` is the same test.
		[[nodiscard]] constexpr bool intersects(const Vec2& p) const noexcept
		{
			return (x <= p.x) && (p.x < (x + w)) && (y <= p.y) && (p.y < (y + h));
		}

		[[nodiscard]] constexpr bool contains(const Vec2& p) const noexcept { return intersects(p); }

		// Every other shape: ShapeQuery::Intersects and ShapeQuery::Contains with this shape first.
		template <class Shape2DType>
		[[nodiscard]] bool intersects(const Shape2DType& other) const { return ShapeQuery::Intersects(*this, other); }

		template <class Shape2DType>
		[[nodiscard]] bool contains(const Shape2DType& other) const { return ShapeQuery::Contains(*this, other); }

		// ---- Mouse --------------------------------------------------------------------------------------

		[[nodiscard]] bool mouseOver() const;

		[[nodiscard]] bool leftClicked() const;

		[[nodiscard]] bool leftPressed() const;

		[[nodiscard]] bool leftReleased() const;

		[[nodiscard]] bool rightClicked() const;

		[[nodiscard]] bool rightPressed() const;

		[[nodiscard]] bool rightReleased() const;

		// ---- Drawing ------------------------------------------------------------------------------------

		const RectF& draw(const ColorF& color = Palette::White) const;

		// A vertical gradient: topColor at corners 0 and 1, bottomColor at corners 2 and 3.
		const RectF& draw(Arg::top_<ColorF> topColor, Arg::bottom_<ColorF> bottomColor) const;

		// A band `thickness` wide centred on the edges.
		const RectF& drawFrame(double thickness = 1.0, const ColorF& color = Palette::White) const;

		const RectF& drawFrame(double thickness, const ColorF& innerColor, const ColorF& outerColor) const;

		// A band reaching `innerThickness` inside and `outerThickness` outside the edges. When the inner
		// band would cover the whole inside, the grown rectangle is filled instead.
		const RectF& drawFrame(double innerThickness, double outerThickness, const ColorF& color = Palette::White) const;

		const RectF& drawFrame(double innerThickness, double outerThickness, const ColorF& innerColor, const ColorF& outerColor) const;

		const RectF& drawShadow(const Vec2& offset, double blurRadius, double spread = 0.0, const ColorF& color = ColorF{ 0.0, 0.5 }, bool fill = true) const;

		// ---- Painting into an Image ---------------------------------------------------------------------
		// Clipped to the image. paint blends by the colour's alpha, overwrite replaces the pixels; both
		// keep the pixels' own alpha when blending. The frames are four bands (top, left, right,
		// bottom; the corners belong to the top and bottom), so where they overlap paintFrame blends
		// twice. Nothing for a frame of a rectangle without positive size.
		// The rectangle truncated to whole pixels (asRect) does the work.

		const RectF& paint(Image& image, const Color& color) const;

		const RectF& overwrite(Image& image, const Color& color) const;

		const RectF& paintFrame(Image& image, int32 innerThickness, int32 outerThickness, const Color& color) const;

		const RectF& overwriteFrame(Image& image, int32 innerThickness, int32 outerThickness, const Color& color) const;

		// ---- Textures -----------------------------------------------------------------------------------

		[[nodiscard]] TexturedQuad operator()(const Texture& texture) const;

		[[nodiscard]] TexturedQuad operator()(const TextureRegion& textureRegion) const;

		// ---- Completed with Polygon and LineString ------------------------------------------------------
		// Declared here, defined with the types they return.

		// The rectangle as a polygon: corners 0..3, triangles (0, 1, 3) and (3, 1, 2). Empty unless
		// both sizes are positive.
		[[nodiscard]] Polygon asPolygon() const;

		// A polygon with the four corners rounded by their own radii (top-left, top-right,
		// bottom-right, bottom-left); see detail::RoundedRectRing.
		[[nodiscard]] Polygon rounded(double tl, double tr, double br, double bl) const;

		[[nodiscard]] LineString outline(CloseRing closeRing = CloseRing::No) const;

		[[nodiscard]] LineString outline(double distanceFromOrigin, double length) const;
	};

	static_assert(sizeof(RectF) == 32);

	// "(x, y, w, h)", each number with the format data's decimal places.
	void Formatter(FormatData& formatData, const RectF& value);
}

template <>
struct std::hash<qrv::RectF>
{
	[[nodiscard]] size_t operator ()(const qrv::RectF& value) const noexcept { return static_cast<size_t>(value.hash()); }
};

#include "geometry/VectorShapeCross.hpp"
