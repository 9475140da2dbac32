// Shape2D: a ready-triangulated shape, float vertices in outline order and the triangles that fill
// them.
//
// The factories build the engine's decorative shapes with fixed vertex layouts and triangle lists,
// so that drawing them needs no triangulation at run time. Unless a factory says otherwise the
// outline runs clockwise on the screen and the triangles are a fan from vertex 0. A factory whose
// parameters it rejects, or that would need more vertices than 16-bit indices address, returns the
// empty shape.
#pragma once
#include "base/Array.hpp"
#include "geometry/Palette.hpp"
#include "geometry/TriangleIndex.hpp"
#include "geometry/Vector2D.hpp"

namespace qrv
{
	struct Line;
	struct RectF;
	class Polygon;

	/// A ready-triangulated shape: float vertices in outline order and the triangles that fill them.
	class Shape2D
	{
	public:

		Array<Float2> vertices; ///< The vertices, in outline order.

		Array<TriangleIndex> indices; ///< The triangles, as indices into vertices.

		/// Makes the empty shape.
		Shape2D() = default;

		/// A shape of the two arrays, taken over as they are, unchecked.
		Shape2D(Array<Float2> vertices_, Array<TriangleIndex> indices_) noexcept
			: vertices{ std::move(vertices_) }, indices{ std::move(indices_) } {}

		/// Whether the shape has no vertices.
		[[nodiscard]] bool isEmpty() const noexcept { return vertices.empty(); }

		/// The shape as a polygon.
		[[nodiscard]] Polygon asPolygon() const;

		/// Fills the shape's triangles with the colour.
		const Shape2D& draw(const ColorF& color = Palette::White) const;

		/// Draws the vertices joined in order as a closed ring.
		const Shape2D& drawFrame(double thickness = 1.0, const ColorF& color = Palette::White) const;

		/// Draws every triangle's outline, in index order.
		const Shape2D& drawWireframe(double thickness = 1.0, const ColorF& color = Palette::White) const;

		// ---- Factories ----------------------------------------------------------------------------------
		// Angles are radians, clockwise on the screen; at angle 0 the shapes stand upright.

		/// A regular polygon: n points on the circle of radius r, point 0 straight up. Empty for n < 3 or r <= 0.
		[[nodiscard]] static Shape2D Ngon(uint32 n, double r, const Vec2& center = Vec2{ 0, 0 }, double angle = 0.0);

		/// A regular pentagon on the circle of radius r.
		[[nodiscard]] static Shape2D Pentagon(double r, const Vec2& center = Vec2{ 0, 0 }, double angle = 0.0);

		/// A regular hexagon on the circle of radius r.
		[[nodiscard]] static Shape2D Hexagon(double r, const Vec2& center = Vec2{ 0, 0 }, double angle = 0.0);

		/// A star of n tips at rOuter and n valleys at rInner, tip 0 straight up. Empty for n < 2.
		[[nodiscard]] static Shape2D NStar(uint32 n, double rOuter, double rInner, const Vec2& center = Vec2{ 0, 0 }, double angle = 0.0);

		/// The regular five-pointed star whose tips lie on the circle of radius r.
		[[nodiscard]] static Shape2D Star(double r, const Vec2& center = Vec2{ 0, 0 }, double angle = 0.0);

		/// A plus sign of arms reaching r from the centre, width wide. Empty for r <= 0 or width <= 0.
		[[nodiscard]] static Shape2D Plus(double r, double width, const Vec2& center = Vec2{ 0, 0 }, double angle = 0.0);

		/// A Plus turned by 45 degrees.
		[[nodiscard]] static Shape2D Cross(double r, double width, const Vec2& center = Vec2{ 0, 0 }, double angle = 0.0);

		/// A rhombus of width w and height h, its points top, right, bottom, left. Empty for w <= 0 or h <= 0.
		[[nodiscard]] static Shape2D Rhombus(double w, double h, const Vec2& center = Vec2{ 0, 0 }, double angle = 0.0);

		/// An arrow from one point to the other (or along the line), with a head at the end or at both
		/// ends: a shaft width wide and a head of headSize (width, length); an arrow shorter than its head
		/// shrinks the head. Empty for a zero length or a width or head size that is not positive.
		///@{
		[[nodiscard]] static Shape2D Arrow(const Vec2& from, const Vec2& to, double width, const Vec2& headSize);

		[[nodiscard]] static Shape2D Arrow(const Line& line, double width, const Vec2& headSize);

		[[nodiscard]] static Shape2D DoubleHeadedArrow(const Vec2& from, const Vec2& to, double width, const Vec2& headSize);

		[[nodiscard]] static Shape2D DoubleHeadedArrow(const Line& line, double width, const Vec2& headSize);
///@}

		/// A rectangle with a triangular pointer to target, rooted in the half of the side that faces
		/// it, pointingRootRatio times half that side wide.
		[[nodiscard]] static Shape2D RectBalloon(const RectF& rect, const Vec2& target, double pointingRootRatio = 0.5);

		/// A staircase: with upStairs, base is the bottom-right corner and the steps climb to the right; without,
		/// base is the bottom-left corner. Empty for no steps, a negative count, w <= 0 or h <= 0.
		[[nodiscard]] static Shape2D Stairs(const Vec2& base, double w, double h, int32 steps, bool upStairs = true);

		/// A heart, its tip r below the centre; 20 to 120 vertices by the radius. Empty for r <= 0.
		[[nodiscard]] static Shape2D Heart(double r, const Vec2& center = Vec2{ 0, 0 }, double angle = 0.0);

		/// A squircle, the curve x^4 + y^4 = r^4, with quality rounded up to a multiple of 8 points, from the top.
		/// Empty for r <= 0 and for a quality of 0.
		[[nodiscard]] static Shape2D Squircle(double r, const Vec2& center, uint32 quality);
	};
}
