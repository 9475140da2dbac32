// Quad: four corners p0..p3 in outline order, in double coordinates.
//
// Most members treat the quad as the triangles (p0, p1, p3) and (p3, p1, p2), which describes it
// whenever the diagonal p1-p3 lies inside, as it does for every convex quad. For a quad wound
// clockwise on screen the vector (dy, -dx) of a side with direction (dx, dy) points outwards.
#pragma once
#include <functional>
#include "base/Common.hpp"
#include "geometry/CloseRing.hpp"
#include "geometry/Palette.hpp"
#include "geometry/ShapeQuery.hpp"
#include "geometry/Vector2D.hpp"

namespace qrv
{
	struct FormatData;
	struct Line;
	struct Rect;
	struct RectF;
	struct Triangle;
	struct TexturedQuad;
	struct TextureRegion;
	class Texture;
	class Polygon;
	class LineString;

	/// A quadrilateral given by its four corners, p0 to p3 in order.
	struct Quad
	{
		/// The coordinate type.
		using value_type = double;

		Vec2 p0; ///< First corner.

		Vec2 p1; ///< Second corner.

		Vec2 p2; ///< Third corner.

		Vec2 p3; ///< Fourth corner.

		// ---- Construction -------------------------------------------------------------------------------

		/// Makes an uninitialised quad.
		Quad() = default;

		/// A quad from its four corners.
		///@{
		constexpr Quad(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3) noexcept
			: p0{ x0, y0 }, p1{ x1, y1 }, p2{ x2, y2 }, p3{ x3, y3 } {}

		constexpr Quad(Vec2 p0_, Vec2 p1_, Vec2 p2_, Vec2 p3_) noexcept
			: p0{ p0_ }, p1{ p1_ }, p2{ p2_ }, p3{ p3_ } {}
		///@}

		/// A quad of the rectangle's corners: top-left, top-right, bottom-right, bottom-left.
		///@{
		explicit Quad(const Rect& rect) noexcept;

		explicit Quad(const RectF& rect) noexcept;
		///@}

		/// Two quads are equal when their corners are, in order.
		[[nodiscard]] friend constexpr bool operator==(const Quad& a, const Quad& b) noexcept
		{
			return (a.p0.x == b.p0.x) && (a.p0.y == b.p0.y) && (a.p1.x == b.p1.x) && (a.p1.y == b.p1.y)
				&& (a.p2.x == b.p2.x) && (a.p2.y == b.p2.y) && (a.p3.x == b.p3.x) && (a.p3.y == b.p3.y);
		}

		// ---- Setters ------------------------------------------------------------------------------------

		/// Sets the four corners; returns *this.
		///@{
		constexpr Quad& set(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3) noexcept
		{
			p0 = Vec2{ x0, y0 };
			p1 = Vec2{ x1, y1 };
			p2 = Vec2{ x2, y2 };
			p3 = Vec2{ x3, y3 };
			return *this;
		}

		constexpr Quad& set(Vec2 p0_, Vec2 p1_, Vec2 p2_, Vec2 p3_) noexcept
		{
			return set(p0_.x, p0_.y, p1_.x, p1_.y, p2_.x, p2_.y, p3_.x, p3_.y);
		}

		constexpr Quad& set(const Quad& quad) noexcept { return set(quad.p0, quad.p1, quad.p2, quad.p3); }
		///@}

		/// Moves the quad by (dx, dy) or by v; returns *this.
		///@{
		constexpr Quad& moveBy(double dx, double dy) noexcept
		{
			return set((p0.x + dx), (p0.y + dy), (p1.x + dx), (p1.y + dy), (p2.x + dx), (p2.y + dy), (p3.x + dx), (p3.y + dy));
		}

		constexpr Quad& moveBy(Vec2 v) noexcept { return moveBy(v.x, v.y); }
		///@}

		/// A copy moved by (dx, dy) or by v.
		///@{
		[[nodiscard]] constexpr Quad movedBy(double dx, double dy) const noexcept { return Quad{ *this }.moveBy(dx, dy); }

		[[nodiscard]] constexpr Quad movedBy(Vec2 v) const noexcept { return movedBy(v.x, v.y); }
		///@}

		/// Multiplies every coordinate, x by sx and y by sy, scaling about the origin; returns *this.
		///@{
		constexpr Quad& scale(double sx, double sy) noexcept
		{
			return set((p0.x * sx), (p0.y * sy), (p1.x * sx), (p1.y * sy), (p2.x * sx), (p2.y * sy), (p3.x * sx), (p3.y * sy));
		}

		constexpr Quad& scale(double s) noexcept { return scale(s, s); }

		constexpr Quad& scale(Vec2 s) noexcept { return scale(s.x, s.y); }
		///@}

		/// A copy with every coordinate multiplied, scaled about the origin.
		///@{
		[[nodiscard]] constexpr Quad scaled(double sx, double sy) const noexcept { return Quad{ *this }.scale(sx, sy); }

		[[nodiscard]] constexpr Quad scaled(double s) const noexcept { return scaled(s, s); }

		[[nodiscard]] constexpr Quad scaled(Vec2 s) const noexcept { return scaled(s.x, s.y); }
		///@}

		/// Scales about `pos`: every corner c becomes pos + (c - pos) * (sx, sy); returns *this.
		///@{
		constexpr Quad& scaleAt(Vec2 pos, double sx, double sy) noexcept
		{
			return set((pos.x + (p0.x - pos.x) * sx), (pos.y + (p0.y - pos.y) * sy),
				(pos.x + (p1.x - pos.x) * sx), (pos.y + (p1.y - pos.y) * sy),
				(pos.x + (p2.x - pos.x) * sx), (pos.y + (p2.y - pos.y) * sy),
				(pos.x + (p3.x - pos.x) * sx), (pos.y + (p3.y - pos.y) * sy));
		}

		constexpr Quad& scaleAt(Vec2 pos, double s) noexcept { return scaleAt(pos, s, s); }

		constexpr Quad& scaleAt(Vec2 pos, Vec2 s) noexcept { return scaleAt(pos, s.x, s.y); }
		///@}

		/// A copy scaled about `pos`.
		///@{
		[[nodiscard]] constexpr Quad scaledAt(Vec2 pos, double sx, double sy) const noexcept { return Quad{ *this }.scaleAt(pos, sx, sy); }

		[[nodiscard]] constexpr Quad scaledAt(Vec2 pos, double s) const noexcept { return scaledAt(pos, s, s); }

		[[nodiscard]] constexpr Quad scaledAt(Vec2 pos, Vec2 s) const noexcept { return scaledAt(pos, s.x, s.y); }
		///@}

		// ---- Points -------------------------------------------------------------------------------------

		/// The corner by index, without a range check: the caller keeps to 0..3.
		///@{
		[[nodiscard]] constexpr Vec2& p(size_t index) noexcept
		{
			return ((index == 0) ? p0 : ((index == 1) ? p1 : ((index == 2) ? p2 : p3)));
		}

		[[nodiscard]] constexpr const Vec2& p(size_t index) const noexcept
		{
			return ((index == 0) ? p0 : ((index == 1) ? p1 : ((index == 2) ? p2 : p3)));
		}
		///@}

		/// Corner 0..3; throws std::out_of_range for any other index.
		[[nodiscard]] Vec2 point(size_t index) const;

		/// Side 0..3: (p0, p1), (p1, p2), (p2, p3), (p3, p0); throws std::out_of_range for any other index.
		[[nodiscard]] Line side(size_t index) const;

		/// Triangle 0 (p0, p1, p3) or 1 (p3, p1, p2); throws std::out_of_range for any other index.
		[[nodiscard]] Triangle triangle(size_t index) const;

		// ---- Geometry -----------------------------------------------------------------------------------

		/// The area, as the sum of the two triangles on the diagonal p0-p2.
		[[nodiscard]] double area() const noexcept;

		/// The sum of the side lengths.
		[[nodiscard]] double perimeter() const noexcept;

		/// The smallest axis-aligned rectangle holding the quad.
		[[nodiscard]] RectF boundingRect() const noexcept;

		/// A copy with every corner rotated about `pos`; positive angles turn clockwise on screen.
		///@{
		[[nodiscard]] Quad rotatedAt(double x, double y, double angle) const noexcept;

		[[nodiscard]] Quad rotatedAt(const Vec2& pos, double angle) const noexcept;
		///@}

		/// A copy with every side moved outwards by `size` (for a quad wound clockwise on screen) and the corners
		/// put where neighbouring moved sides meet. Two neighbouring sides on one line do not meet:
		/// that corner gets non-finite coordinates.
		[[nodiscard]] Quad stretched(double size) const noexcept;

		/// The corners interpolated towards the other quad's (t = 0 gives this one).
		[[nodiscard]] constexpr Quad lerp(const Quad& other, double t) const noexcept
		{
			return{ (p0.x + (other.p0.x - p0.x) * t), (p0.y + (other.p0.y - p0.y) * t),
				(p1.x + (other.p1.x - p1.x) * t), (p1.y + (other.p1.y - p1.y) * t),
				(p2.x + (other.p2.x - p2.x) * t), (p2.y + (other.p2.y - p2.y) * t),
				(p3.x + (other.p3.x - p3.x) * t), (p3.y + (other.p3.y - p3.y) * t) };
		}

		/// A hash of the four corners.
		[[nodiscard]] uint64 hash() const noexcept;

		// ---- Tests --------------------------------------------------------------------------------------

		/// Whether this quad intersects or contains the other shape.
		///@{
		template <class Shape2DType>
		[[nodiscard]] bool intersects(const Shape2DType& other) const { return ShapeQuery::Intersects(*this, other); }

		template <class Shape2DType>
		[[nodiscard]] bool contains(const Shape2DType& other) const { return ShapeQuery::Contains(*this, other); }
		///@}

		// ---- Mouse --------------------------------------------------------------------------------------

		/// Whether the mouse cursor lies in the triangle (p0, p1, p3) or else in (p3, p1, p2).
		[[nodiscard]] bool mouseOver() const;

		/// Whether the left or right button was clicked, is held or was released this frame over the quad.
		///@{
		[[nodiscard]] bool leftClicked() const;

		[[nodiscard]] bool leftPressed() const;

		[[nodiscard]] bool leftReleased() const;

		[[nodiscard]] bool rightClicked() const;

		[[nodiscard]] bool rightPressed() const;

		[[nodiscard]] bool rightReleased() const;
		///@}

		// ---- Drawing ------------------------------------------------------------------------------------

		/// Fills the quad with the colour.
		const Quad& draw(const ColorF& color = Palette::White) const;

		/// Fills the quad with colour k at corner k, blended across it.
		const Quad& draw(const ColorF& color0, const ColorF& color1, const ColorF& color2, const ColorF& color3) const;

		/// Draws a frame: a band `thickness` wide centred on the sides.
		const Quad& drawFrame(double thickness = 1.0, const ColorF& color = Palette::White) const;

		/// Draws a frame reaching `innerThickness` inside and `outerThickness` outside the sides, for a quad
		/// wound clockwise on screen.
		const Quad& drawFrame(double innerThickness, double outerThickness, const ColorF& color = Palette::White) const;

		// ---- Painting into an image (defined with the image painter) ---------------------------------

		/// Paints the quad into the image, blending by the colour's alpha.
		const Quad& paint(Image& image, const Color& color) const;

		/// Writes the quad into the image, replacing the pixels.
		const Quad& overwrite(Image& image, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		/// Paints the closed outline into the image as a line string of that thickness.
		const Quad& paintFrame(Image& image, int32 thickness, const Color& color) const;

		/// Writes the closed outline into the image as a line string of that thickness, replacing the pixels.
		const Quad& overwriteFrame(Image& image, int32 thickness, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		// ---- Textures -----------------------------------------------------------------------------------

		/// A textured quad: the whole texture, or the region's texture coordinates, on the quad, centred on
		/// the mean of the four corners.
		///@{
		[[nodiscard]] TexturedQuad operator()(const Texture& texture) const;

		[[nodiscard]] TexturedQuad operator()(const TextureRegion& textureRegion) const;
		///@}

		// ---- Completed with Polygon and LineString ------------------------------------------------------
		// Declared here, defined with the types they return.

		/// The quad as a polygon: outer ring p0..p3, triangles (0, 1, 3) and (3, 1, 2).
		[[nodiscard]] Polygon asPolygon() const;

		/// The outline as a line string from p0; CloseRing::Yes repeats the first point.
		[[nodiscard]] LineString outline(CloseRing closeRing = CloseRing::No) const;

		/// The part of the outline `length` long that starts `distanceFromOrigin` along it from p0.
		[[nodiscard]] LineString outline(double distanceFromOrigin, double length) const;

		/// The offset polygon: a positive distance grows the shape whichever way its corners turn; a
		/// distance of exactly 0 gives asPolygon().
		[[nodiscard]] Polygon calculateBuffer(double distance) const;

		/// The offset polygon with rounded corners.
		[[nodiscard]] Polygon calculateRoundBuffer(double distance) const;
	};

	static_assert(sizeof(Quad) == 64);

	/// Writes "((x0, y0), (x1, y1), (x2, y2), (x3, y3))", each number with the format data's decimal places.
	void Formatter(FormatData& formatData, const Quad& value);
}

/// \cond
template <>
struct std::hash<qrv::Quad>
{
	[[nodiscard]] size_t operator ()(const qrv::Quad& value) const noexcept { return static_cast<size_t>(value.hash()); }
};
/// \endcond
