// Polygon: a filled 2D polygon, one outer ring and any number of holes, triangulated once when built.
//
// Rings are open (the first point is not repeated). y points down: the outer ring runs clockwise on
// the screen and every hole counter-clockwise; rings of the other orientation fail validation (use
// Polygon::Correct to repair them). A polygon is either empty or valid and triangulated; a failed
// check gives the empty polygon, never an exception. The triangles never cover a hole, so hit tests
// and the area need no hole handling of their own. Indices are 16-bit: more than 65,536 vertices in
// total (outer ring and holes together) give the empty polygon.
#pragma once
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include "base/Array.hpp"
#include "base/Common.hpp"
#include "geometry/RectF.hpp"
#include "geometry/ShapeQuery.hpp"
#include "geometry/TriangleIndex.hpp"
#include "geometry/Vector2D.hpp"
#include "geometry/CloseRing.hpp"
#include "geometry/Palette.hpp"

namespace qrv
{
	struct Triangle;
	struct Quad;
	struct Circle;
	struct RoundRect;
	struct Ellipse;
	class Shape2D;
	class LineString;
	struct FormatData;

	/// Whether a polygon constructor skips the validation of its rings.
	using SkipValidation = YesNo<struct SkipValidation_tag>;

	/// The result of Polygon::Validate: what is wrong with the rings, or NoFailure.
	enum class PolygonValidityFailure : uint8
	{
		NoFailure, ///< The rings are valid.
		FewPoints, ///< A ring has fewer than 3 points.
		WrongTopologicalDimension, ///< The points do not span an area.
		Spikes, ///< A ring turns back on itself in a spike.
		DuplicatePoints, ///< A ring repeats a point.
		NotClosed, ///< A ring is not closed.
		SelfIntersections, ///< A ring crosses itself.
		WrongOrientation, ///< The outer ring is not clockwise on screen, or a hole not counter-clockwise.
		InteriorRingsOutside, ///< A hole lies outside the outer ring.
		NestedInteriorRings, ///< A hole lies inside another hole.
		DisconnectedInterior, ///< The holes cut the inside into separate parts.
		IntersectingInteriors, ///< Two holes overlap.
		WrongCornerOrder, ///< The corners are in the wrong order.
		InvalidCoordinate, ///< A coordinate is NaN or infinite.
		Other, ///< Any other failure.
	};

	namespace detail
	{
		struct PolygonImpl;
	}

	/// A filled polygon: one outer ring and any number of holes, triangulated once when built.
	class Polygon
	{
	public:
		// ---- Construction -------------------------------------------------------------------------------

		/// The empty polygon.
		Polygon();

		/// The outer ring and its holes, validated (unless skipped) and triangulated. Fewer than 3 outer
		/// points, a failed validation or more than 65,536 vertices give the empty polygon. Holes with
		/// fewer than 3 points are dropped, the order of the rest kept.
		///@{
		Polygon(const Vec2* outer, size_t size, Array<Array<Vec2>> holes = {}, SkipValidation skipValidation = SkipValidation::No);

		explicit Polygon(const Array<Vec2>& outer, Array<Array<Vec2>> holes = {}, SkipValidation skipValidation = SkipValidation::No);

		Polygon(std::initializer_list<Vec2> outer);
		///@}

		/// An outer ring with its triangles already known (the shapes' fans and strips): the vertices
		/// are the outer points, no holes, no triangulation; a triangle naming a vertex the ring lacks
		/// is left out. The outer ring is validated alone unless skipped.
		Polygon(const Array<Vec2>& outer, const Array<TriangleIndex>& indices, const RectF& boundingRect, SkipValidation skipValidation = SkipValidation::No);

		/// Copies the polygon.
		Polygon(const Polygon& other);

		/// Moves the polygon; the source becomes the empty polygon.
		Polygon(Polygon&& other) noexcept;

		/// Destroys the polygon.
		~Polygon();

		/// Copies the polygon.
		Polygon& operator=(const Polygon& other);

		/// Moves the polygon; the source becomes the empty polygon (it stays usable).
		Polygon& operator=(Polygon&& other) noexcept;

		// ---- Static functions ---------------------------------------------------------------------------

		/// Checks the outer ring and the holes, giving the first failure found or NoFailure.
		///@{
		[[nodiscard]] static PolygonValidityFailure Validate(const Vec2* outer, size_t size, const Array<Array<Vec2>>& holes = {});

		[[nodiscard]] static PolygonValidityFailure Validate(const Array<Vec2>& outer, const Array<Array<Vec2>>& holes = {});
		///@}

		/// Repairs rings of the wrong orientation and splits self-intersecting rings into simple ones;
		/// the holes are united and taken out of the filled parts. Every polygon returned is valid; the
		/// result may be empty.
		///@{
		[[nodiscard]] static Array<Polygon> Correct(const Vec2* outer, size_t size, const Array<Array<Vec2>>& holes = {});

		[[nodiscard]] static Array<Polygon> Correct(const Array<Vec2>& outer, const Array<Array<Vec2>>& holes = {});
		///@}

		/// The corrected part of the largest area (the first on ties); the empty polygon for none.
		[[nodiscard]] static Polygon CorrectOne(const Array<Vec2>& outer, const Array<Array<Vec2>>& holes = {});

		// ---- Accessors ----------------------------------------------------------------------------------

		/// Whether the polygon is empty (no outer ring).
		[[nodiscard]] bool isEmpty() const noexcept;

		/// True when the polygon is not empty.
		[[nodiscard]] explicit operator bool() const noexcept { return (not isEmpty()); }

		/// Whether the polygon has holes.
		[[nodiscard]] bool hasHoles() const noexcept;

		/// The number of holes.
		[[nodiscard]] size_t num_holes() const noexcept;

		/// The outer ring, clockwise on screen.
		[[nodiscard]] const Array<Vec2>& outer() const noexcept;

		/// The holes, each counter-clockwise on screen.
		[[nodiscard]] const Array<Array<Vec2>>& inners() const noexcept;

		/// The triangulation's vertices: the outer points, then each hole's, as Float2.
		[[nodiscard]] const Array<Float2>& vertices() const noexcept;

		/// The triangles, as indices into vertices().
		[[nodiscard]] const Array<TriangleIndex>& indices() const noexcept;

		/// The smallest axis-aligned rectangle holding the outer ring.
		[[nodiscard]] const RectF& boundingRect() const noexcept;

		/// The number of triangles.
		[[nodiscard]] size_t num_triangles() const noexcept;

		/// The triangle at the index; throws std::out_of_range for an index at or past num_triangles().
		[[nodiscard]] Triangle triangle(size_t index) const;

		/// The sum of the triangles' areas, each computed in float from the vertices.
		[[nodiscard]] double area() const noexcept;

		/// The perimeter: the closed lengths of the outer ring and of every hole.
		[[nodiscard]] double perimeter() const noexcept;

		/// Swaps the contents of two polygons.
		void swap(Polygon& other) noexcept;

		// ---- Holes --------------------------------------------------------------------------------------
		/// Adds the shape as a hole, rebuilding and validating the polygon; a hole that crosses the outer ring,
		/// another hole or itself, or lies outside, returns false and changes nothing. An empty polygon
		/// takes no hole.

		///@{
		bool addHole(const RectF& rect);

		bool addHole(const Triangle& triangle);

		bool addHole(const Quad& quad);

		bool addHole(const Circle& circle, uint32 quality = 24);

		bool addHole(const RoundRect& roundRect, uint32 quality = 24);
		///@}

		/// Adds a hole, reversed first when it runs clockwise on screen; fewer than 3 points return false.
		bool addHole(Array<Vec2> hole);

		// ---- Tests --------------------------------------------------------------------------------------

		/// Whether this polygon intersects or contains the other shape.
		///@{
		template <class Shape2DType>
		[[nodiscard]] bool intersects(const Shape2DType& other) const { return ShapeQuery::Intersects(*this, other); }

		template <class Shape2DType>
		[[nodiscard]] bool contains(const Shape2DType& other) const { return ShapeQuery::Contains(*this, other); }
		///@}

		// ---- Transforms, outline, mouse, drawing (PolygonOperations.cpp) -------------------------------

		/// The shape as a polygon: its vertices as the outer ring and as the triangulation, its triangles as they are
		/// (but for those naming a vertex the shape lacks, as above); not validated. Fewer than 3 vertices give the
		/// empty polygon.
		explicit Polygon(const Shape2D& shape);

		/// Adds the ellipse as a hole: n = max(quality, 3) points from the rightmost one, counter-clockwise on the screen.
		bool addHole(const Ellipse& ellipse, uint32 quality = 24);
		// Angles are radians, clockwise on the screen. The in-place forms return the polygon; the
		// copying forms leave it alone. No transform triangulates again. Scaling scales the bounding
		// rectangle as it is, so a negative factor leaves a negative extent.

		/// Moves every point by (x, y) or by v; returns *this.
		///@{
		Polygon& moveBy(double x, double y) noexcept;

		Polygon& moveBy(Vec2 v) noexcept;
		///@}

		/// A copy moved by (x, y) or by v.
		///@{
		[[nodiscard]] Polygon movedBy(double x, double y) const;

		[[nodiscard]] Polygon movedBy(Vec2 v) const&;
		///@}

		/// A copy moved by v; a temporary moves its own points, with no copy.
		[[nodiscard]] Polygon movedBy(Vec2 v) &&;

		/// Rotates by the angle about the origin, not about the polygon; returns *this.
		Polygon& rotate(double angle);

		/// A copy rotated by the angle about the origin.
		[[nodiscard]] Polygon rotated(double angle) const;

		/// Rotates by the angle about the point; returns *this.
		///@{
		Polygon& rotateAt(double x, double y, double angle);

		Polygon& rotateAt(Vec2 pos, double angle);
		///@}

		/// A copy rotated by the angle about the point.
		///@{
		[[nodiscard]] Polygon rotatedAt(double x, double y, double angle) const;

		[[nodiscard]] Polygon rotatedAt(Vec2 pos, double angle) const;
		///@}

		/// Rotates by the angle whose sine is s and cosine c, about the origin, then moves by pos; returns *this.
		Polygon& transform(double s, double c, const Vec2& pos);

		/// A copy rotated by the angle of sine s and cosine c about the origin, then moved by pos.
		[[nodiscard]] Polygon transformed(double s, double c, const Vec2& pos) const;

		/// Scales every point about the origin; returns *this.
		///@{
		Polygon& scale(double s) noexcept;

		Polygon& scale(double sx, double sy) noexcept;

		Polygon& scale(Vec2 s) noexcept;
		///@}

		/// A copy scaled about the origin.
		///@{
		[[nodiscard]] Polygon scaled(double s) const;

		[[nodiscard]] Polygon scaled(double sx, double sy) const;

		[[nodiscard]] Polygon scaled(Vec2 s) const;
		///@}

		/// Scales every point about `pos`; returns *this.
		///@{
		Polygon& scaleAt(Vec2 pos, double s) noexcept;

		Polygon& scaleAt(Vec2 pos, double sx, double sy) noexcept;

		Polygon& scaleAt(Vec2 pos, Vec2 s) noexcept;
		///@}

		/// A copy scaled about `pos`.
		///@{
		[[nodiscard]] Polygon scaledAt(Vec2 pos, double s) const;

		[[nodiscard]] Polygon scaledAt(Vec2 pos, double sx, double sy) const;

		[[nodiscard]] Polygon scaledAt(Vec2 pos, Vec2 s) const;
		///@}

		/// The outline: the outer ring's points, the first once more at the end when closed.
		[[nodiscard]] LineString outline(CloseRing closeRing = CloseRing::No) const;

		/// The piece of the closed outer ring between two distances along it, at most one lap.
		[[nodiscard]] LineString outline(double distanceFromOrigin, double length) const;

		/// Whether the left or right button was clicked, is held or was released this frame over the polygon.
		/// The button is asked first, the cursor only when the button test passes.
		///@{
		[[nodiscard]] bool leftClicked() const;

		[[nodiscard]] bool leftPressed() const;

		[[nodiscard]] bool leftReleased() const;

		[[nodiscard]] bool rightClicked() const;

		[[nodiscard]] bool rightPressed() const;

		[[nodiscard]] bool rightReleased() const;
		///@}

		/// Whether the mouse cursor lies in the polygon.
		[[nodiscard]] bool mouseOver() const;

		/// Fills the polygon with the colour.
		const Polygon& draw(const ColorF& color = Palette::White) const;

		/// Fills the polygon moved by (x, y) or by pos.
		///@{
		void draw(double x, double y, const ColorF& color = Palette::White) const;

		void draw(const Vec2& pos, const ColorF& color = Palette::White) const;
		///@}

		/// Fills the polygon rotated by the angle about the origin and then moved by pos.
		void drawTransformed(double angle, const Vec2& pos, const ColorF& color = Palette::White) const;

		/// Fills the polygon rotated by the angle of sine s and cosine c about the origin and then moved by pos.
		void drawTransformed(double s, double c, const Vec2& pos, const ColorF& color = Palette::White) const;

		// ---- Painting into an image (defined with the image painter) ---------------------------------
		/// Paints (blending) or overwrites the polygon into the image: the outer ring minus the holes,
		/// the points moved by the offset and truncated to whole pixels.

		///@{
		const Polygon& paint(Image& image, const Color& color) const;

		const Polygon& paint(Image& image, double x, double y, const Color& color) const;

		const Polygon& paint(Image& image, const Vec2& offset, const Color& color) const;

		const Polygon& overwrite(Image& image, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		const Polygon& overwrite(Image& image, double x, double y, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		const Polygon& overwrite(Image& image, const Vec2& offset, const Color& color, Antialiased antialiased = Antialiased::Yes) const;
		///@}

		/// Draws every ring, outer first, as a closed square-capped line.
		///@{
		const Polygon& drawFrame(double thickness = 1.0, const ColorF& color = Palette::White) const;

		void drawFrame(double x, double y, double thickness = 1.0, const ColorF& color = Palette::White) const;

		void drawFrame(const Vec2& pos, double thickness = 1.0, const ColorF& color = Palette::White) const;
		///@}

		/// Draws every triangle's outline, in index order.
		///@{
		const Polygon& drawWireframe(double thickness = 1.0, const ColorF& color = Palette::White) const;

		void drawWireframe(double x, double y, double thickness = 1.0, const ColorF& color = Palette::White) const;

		void drawWireframe(const Vec2& pos, double thickness = 1.0, const ColorF& color = Palette::White) const;
		///@}

		// ---- Buffers, union, centroid, hull, simplification (GeometryOperations.cpp) ----------------
		// A buffer or union counts only when it is one polygon; otherwise the result is the empty
		// polygon (append: false, the polygon unchanged). A positive distance grows the polygon.

		/// The offset polygon at the distance (positive grows it), with sharp or rounded corners;
		/// the empty polygon when the result is not one polygon.
		///@{
		[[nodiscard]] Polygon calculateBuffer(double distance) const;

		[[nodiscard]] Polygon calculateRoundBuffer(double distance) const;
		///@}

		/// A copy with points dropped while the outline stays within maxDistance of the original;
		/// a distance of 0 or less gives an unchanged copy.
		[[nodiscard]] Polygon simplified(double maxDistance = 2.0) const;

		/// The centroid of the filled area; (0, 0) for the empty polygon.
		[[nodiscard]] Vec2 centroid() const;

		/// The convex hull, as a polygon (empty for the empty polygon).
		[[nodiscard]] Polygon computeConvexHull() const;

		/// Unites the other shape with this polygon; returns false and changes nothing when the
		/// union is not one polygon.
		///@{
		bool append(const RectF& rect);

		bool append(const Polygon& other);
		///@}

		// ---- Implementation -----------------------------------------------------------------------------
		/// For the engine's own polygon operations; never null.

		///@{
		[[nodiscard]] detail::PolygonImpl& _detail() noexcept { return *m_impl; }

		[[nodiscard]] const detail::PolygonImpl& _detail() const noexcept { return *m_impl; }
		///@}

	private:
		std::unique_ptr<detail::PolygonImpl> m_impl;
	};

	/// Swaps the contents of two polygons.
	inline void swap(Polygon& a, Polygon& b) noexcept { a.swap(b); }

	/// Whether any two points of the run are equal, adjacent or not.
	[[nodiscard]] bool HasDuplicatePoints(const Vec2* points, size_t size);

	/// Whether the ring runs clockwise on screen (y down); false for 2 points or fewer.
	///@{
	[[nodiscard]] bool IsClockwise(const Vec2* points, size_t count) noexcept;

	[[nodiscard]] bool IsClockwise(const Array<Vec2>& points) noexcept;
	///@}

	/// Closed outlines (such as a glyph's contours) as polygons: clockwise rings are filled area,
	/// counter-clockwise rings are holes, each given to the containing polygon whose outline lies
	/// nearest to the hole's first point. Holes no polygon contains are dropped.
	[[nodiscard]] Array<Polygon> BuildPolygonsFromRings(const Array<Array<Vec2>>& rings);

	/// Calls scale(s) on every polygon, in order.
	Array<Polygon>& ScalePolygons(Array<Polygon>& polygons, double s);

	/// Writes the polygon as "((x, y),(x, y),...)" per ring inside one more pair of parentheses, the outer ring first, each
	/// number as a default output stream writes a double; "(())" for the empty polygon.
	///@{
	std::ostream& operator<<(std::ostream& os, const Polygon& value);

	void Formatter(FormatData& formatData, const Polygon& value);
	///@}
}
