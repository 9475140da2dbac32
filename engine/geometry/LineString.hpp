// LineString: an ordered run of points, read as an open path or, on request, as a closed ring.
//
// The points are stored open: a closed ring does not repeat its first point, the members that care
// take a CloseRing flag and imply the closing segment. Shapes hand out their outlines as line
// strings, splines and curves are sampled into them, glyph outlines are built from them.
#pragma once
#include <initializer_list>
#include <iterator>
#include <functional>
#include "base/Array.hpp"
#include "geometry/CloseRing.hpp"
#include "geometry/LineStyle.hpp"
#include "geometry/Palette.hpp"
#include "geometry/Point.hpp"
#include "geometry/ShapeQuery.hpp"
#include "geometry/Vector2D.hpp"

namespace qrv
{
	struct FormatData;
	struct Line;
	struct RectF;
	class Polygon;
	class Spline2D;

	/// An ordered run of points, read as an open path or, on request, as a closed ring (the first point is not repeated).
	class LineString
	{
	public:

		/// The point type.
		using value_type = Vec2;
		/// The container that holds the points.
		using container_type = Array<Vec2>;
		/// Container types, as Array's.
		///@{
		using size_type = container_type::size_type;
		using iterator = container_type::iterator;
		using const_iterator = container_type::const_iterator;
		using reverse_iterator = container_type::reverse_iterator;
		using const_reverse_iterator = container_type::const_reverse_iterator;
		///@}

		// ---- Construction -------------------------------------------------------------------------------

		/// Makes an empty line string, or copies or moves one.
		///@{
		LineString() = default;

		LineString(const LineString&) = default;

		LineString(LineString&&) noexcept = default;
		///@}

		/// A line string of the points.
		///@{
		LineString(const Array<Vec2>& points) : m_points(points) {}

		LineString(Array<Vec2>&& points) noexcept : m_points(std::move(points)) {}
		///@}

		/// A line string of count points at (0, 0).
		explicit LineString(size_type count) : m_points(count) {}

		/// A line string of count copies of the point.
		LineString(size_type count, const Vec2& value) : m_points(count, value) {}

		/// A line string of the listed points.
		LineString(std::initializer_list<Vec2> points) : m_points(points) {}

		/// A line string of the points in [first, last).
		template <std::input_iterator Iterator>
		LineString(Iterator first, Iterator last) : m_points(first, last) {}

		/// Copies or moves a line string; returns *this.
		///@{
		LineString& operator=(const LineString&) = default;

		LineString& operator=(LineString&&) noexcept = default;
		///@}

		/// Replaces the points; returns *this.
		///@{
		LineString& operator=(const Array<Vec2>& points) { m_points = points; return *this; }

		LineString& operator=(Array<Vec2>&& points) noexcept { m_points = std::move(points); return *this; }
		///@}

		/// Replaces the points with the integer points, converted; returns *this.
		LineString& operator=(const Array<Point>& points);

		/// Two line strings are equal when their points are, in order.
		[[nodiscard]] friend bool operator==(const LineString& a, const LineString& b) { return (a.m_points == b.m_points); }

		// ---- Container ----------------------------------------------------------------------------------

		/// The points as an Array.
		///@{
		[[nodiscard]] const Array<Vec2>& asArray() const noexcept { return m_points; }

		[[nodiscard]] operator const Array<Vec2>&() const noexcept { return m_points; }
		///@}

		/// The point at the index, range-checked as Array is.
		///@{
		[[nodiscard]] Vec2& at(size_type index) { return m_points.at(index); }

		[[nodiscard]] const Vec2& at(size_type index) const { return m_points.at(index); }
		///@}

		/// The point at the index, without a range check.
		///@{
		[[nodiscard]] Vec2& operator[](size_type index) noexcept { return m_points[index]; }

		[[nodiscard]] const Vec2& operator[](size_type index) const noexcept { return m_points[index]; }
		///@}

		/// Inserts a point at the front.
		void push_front(const Vec2& value) { m_points.insert(m_points.begin(), value); }

		/// Appends a point.
		void push_back(const Vec2& value) { m_points.push_back(value); }

		/// Appends a point; returns *this.
		LineString& operator<<(const Vec2& value) { m_points.push_back(value); return *this; }

		/// Removes the first point.
		void pop_front() { m_points.erase(m_points.begin()); }

		/// Removes the last point.
		void pop_back() { m_points.pop_back(); }

		/// Removes min(n, size()) points from that end.
		///@{
		void pop_front_N(size_type n);

		void pop_back_N(size_type n);
		///@}

		/// The first point.
		///@{
		[[nodiscard]] Vec2& front() noexcept { return m_points.front(); }

		[[nodiscard]] const Vec2& front() const noexcept { return m_points.front(); }
		///@}

		/// The last point.
		///@{
		[[nodiscard]] Vec2& back() noexcept { return m_points.back(); }

		[[nodiscard]] const Vec2& back() const noexcept { return m_points.back(); }
		///@}

		/// Iterators over the points, as Array's.
		///@{
		[[nodiscard]] iterator begin() noexcept { return m_points.begin(); }

		[[nodiscard]] iterator end() noexcept { return m_points.end(); }

		[[nodiscard]] const_iterator begin() const noexcept { return m_points.begin(); }

		[[nodiscard]] const_iterator end() const noexcept { return m_points.end(); }

		[[nodiscard]] const_iterator cbegin() const noexcept { return m_points.cbegin(); }

		[[nodiscard]] const_iterator cend() const noexcept { return m_points.cend(); }
		///@}

		/// Reverse iterators over the points, as Array's.
		///@{
		[[nodiscard]] reverse_iterator rbegin() noexcept { return m_points.rbegin(); }

		[[nodiscard]] reverse_iterator rend() noexcept { return m_points.rend(); }

		[[nodiscard]] const_reverse_iterator rbegin() const noexcept { return m_points.rbegin(); }

		[[nodiscard]] const_reverse_iterator rend() const noexcept { return m_points.rend(); }
		///@}

		/// A pointer to the points.
		///@{
		[[nodiscard]] Vec2* data() noexcept { return m_points.data(); }

		[[nodiscard]] const Vec2* data() const noexcept { return m_points.data(); }
		///@}

		/// Whether there are no points.
		///@{
		[[nodiscard]] bool isEmpty() const noexcept { return m_points.empty(); }

		[[nodiscard]] bool empty() const noexcept { return m_points.empty(); }
		///@}

		/// True when there are points.
		[[nodiscard]] explicit operator bool() const noexcept { return (not m_points.empty()); }

		/// The number of points.
		[[nodiscard]] size_type size() const noexcept { return m_points.size(); }

		/// The largest possible number of points.
		[[nodiscard]] size_type max_size() const noexcept { return m_points.max_size(); }

		/// Reserves room for n points.
		void reserve(size_type n) { m_points.reserve(n); }

		/// The number of points there is room for.
		[[nodiscard]] size_type capacity() const noexcept { return m_points.capacity(); }

		/// Gives back unused room.
		void shrink_to_fit() { m_points.shrink_to_fit(); }

		/// Removes every point.
		void clear() noexcept { m_points.clear(); }

		/// Empties the line string and gives its storage back.
		void release();

		/// Changes the number of points; new points are (0, 0) or the value.
		///@{
		void resize(size_type n) { m_points.resize(n); }

		void resize(size_type n, const Vec2& value) { m_points.resize(n, value); }
		///@}

		/// Swaps the points of two line strings.
		void swap(LineString& other) noexcept { m_points.swap(other.m_points); }

		// ---- Queries ------------------------------------------------------------------------------------

		/// The number of points.
		[[nodiscard]] size_t num_points() const noexcept { return m_points.size(); }

		/// The number of segments: 0 for fewer than 2 points, else n - 1, plus 1 when closed.
		[[nodiscard]] size_t num_lines(CloseRing closeRing = CloseRing::No) const noexcept;

		/// The segment at the index; the closing segment of a ring runs from the last point to the first.
		/// Throws std::out_of_range for an index at or past num_lines(closeRing).
		[[nodiscard]] Line line(size_t index, CloseRing closeRing = CloseRing::No) const;

		/// The unit normal to the left of travel (a segment running right gives (0, -1)); the zero
		/// vector for a segment without length, the NaN vector for fewer than 2 points.
		[[nodiscard]] Vec2 normalAtLine(size_t index, CloseRing closeRing = CloseRing::No) const;

		/// The unit normal at a point, along the bisector of its two segments; the NaN vector for
		/// fewer than 2 points. An open end counts its missing neighbour as the point itself.
		[[nodiscard]] Vec2 normalAtPoint(size_t index, CloseRing closeRing = CloseRing::No) const;

		/// The smallest axis-aligned rectangle holding the points.
		[[nodiscard]] RectF computeBoundingRect() const noexcept;

		/// The length of the path, with the closing segment when closed.
		[[nodiscard]] double calculateLength(CloseRing closeRing = CloseRing::No) const noexcept;

		/// The point at a distance along the path: the first point for a negative distance, the last
		/// (open) or the first (closed) past the end. Throws std::out_of_range when empty.
		[[nodiscard]] Vec2 calculatePointFromOrigin(double distance, CloseRing closeRing = CloseRing::No) const;

		/// The piece of the path between distanceFromOrigin and distanceFromOrigin + length; a ring is
		/// walked round, an open path clamped to its ends.
		[[nodiscard]] LineString extractLineString(double distanceFromOrigin, double length, CloseRing closeRing = CloseRing::No) const;

		/// A smoothed line string through the points (Catmull-Rom), interpolation samples per segment.
		///@{
		[[nodiscard]] LineString catmullRom(int32 interpolation = 24) const;

		[[nodiscard]] LineString catmullRom(CloseRing closeRing, int32 interpolation = 24) const;
		///@}

		/// A spline through the points.
		[[nodiscard]] Spline2D asSpline(CloseRing closeRing = CloseRing::No) const;

		// ---- Tests --------------------------------------------------------------------------------------

		/// Whether the path intersects the other shape.
		template <class Shape2DType>
		[[nodiscard]] bool intersects(const Shape2DType& other) const { return ShapeQuery::Intersects(*this, other); }

		// ---- Transforms ---------------------------------------------------------------------------------

		/// Moves every point by (x, y) or by v; returns *this.
		///@{
		LineString& moveBy(double x, double y) noexcept;

		LineString& moveBy(Vec2 v) noexcept { return moveBy(v.x, v.y); }
		///@}

		/// A copy moved by (x, y) or by v.
		///@{
		[[nodiscard]] LineString movedBy(double x, double y) const { return LineString{ *this }.moveBy(x, y); }

		[[nodiscard]] LineString movedBy(Vec2 v) const { return movedBy(v.x, v.y); }
		///@}

		/// Scales every point about the origin; returns *this.
		///@{
		LineString& scale(double s) noexcept { return scale(s, s); }

		LineString& scale(double sx, double sy) noexcept;

		LineString& scale(Vec2 s) noexcept { return scale(s.x, s.y); }
		///@}

		/// A copy scaled about the origin.
		///@{
		[[nodiscard]] LineString scaled(double s) const { return LineString{ *this }.scale(s); }

		[[nodiscard]] LineString scaled(double sx, double sy) const { return LineString{ *this }.scale(sx, sy); }

		[[nodiscard]] LineString scaled(Vec2 s) const { return LineString{ *this }.scale(s); }
		///@}

		/// Scales about `pos`: every point p becomes pos + (p - pos) * s; returns *this.
		///@{
		LineString& scaleAt(Vec2 pos, double s) noexcept { return scaleAt(pos, s, s); }

		LineString& scaleAt(Vec2 pos, double sx, double sy) noexcept;

		LineString& scaleAt(Vec2 pos, Vec2 s) noexcept { return scaleAt(pos, s.x, s.y); }
		///@}

		/// A copy scaled about `pos`.
		///@{
		[[nodiscard]] LineString scaledAt(Vec2 pos, double s) const { return LineString{ *this }.scaleAt(pos, s); }

		[[nodiscard]] LineString scaledAt(Vec2 pos, double sx, double sy) const { return LineString{ *this }.scaleAt(pos, sx, sy); }

		[[nodiscard]] LineString scaledAt(Vec2 pos, Vec2 s) const { return LineString{ *this }.scaleAt(pos, s); }
		///@}

		/// Sets every point to the value; returns *this.
		LineString& fill(const Vec2& value) noexcept;

		// ---- Simplification and densification ----------------------------------------------------------

		/// A copy simplified by Douglas-Peucker with the given tolerance, end points kept. A closed ring that
		/// collapses to one point comes back empty.
		[[nodiscard]] LineString simplified(double maxDistance = 2.0, CloseRing closeRing = CloseRing::No) const;

		/// A copy with points inserted so that no segment is longer than maxDistance. Throws for a maxDistance
		/// that is not positive (NaN included) when there are 2 or more points.
		[[nodiscard]] LineString densified(double maxDistance = 2.0, CloseRing closeRing = CloseRing::No) const;

		// ---- Buffers ------------------------------------------------------------------------------------
		// Completed with Polygon.

		/// The polygon covering everything within the distance of the path (or of the closed ring), with
		/// mitred or round joins; quality sets how smooth the round parts are (the mitred forms ignore it).
		///@{
		[[nodiscard]] Polygon calculateBuffer(double distance, int32 quality = 24) const;

		[[nodiscard]] Polygon calculateBufferClosed(double distance, int32 quality = 24) const;

		[[nodiscard]] Polygon calculateRoundBuffer(double distance, int32 quality = 24) const;

		[[nodiscard]] Polygon calculateRoundBufferClosed(double distance, int32 quality = 24) const;
		///@}

		// ---- Drawing ------------------------------------------------------------------------------------
		// Square-capped unless a style is given, one pixel thick unless a thickness is given.

		/// Draws the path square-capped, one pixel thick unless a thickness is given, or with the line style.
		///@{
		const LineString& draw(const ColorF& color = Palette::White) const;

		const LineString& draw(double thickness, const ColorF& color = Palette::White) const;

		const LineString& draw(const LineStyle& style, double thickness, const ColorF& color = Palette::White) const;
		///@}

		/// Draws the closed ring; a repeated first point at the end is not drawn twice; fewer than 2 points draw nothing.
		///@{
		const LineString& drawClosed(const ColorF& color = Palette::White) const;

		const LineString& drawClosed(double thickness, const ColorF& color = Palette::White) const;

		const LineString& drawClosed(const LineStyle& style, double thickness, const ColorF& color = Palette::White) const;
		///@}

		// ---- Painting into an image (defined with the image painter) ---------------------------------
		/// Draws the path (or the closed ring) into the image, the points truncated to whole pixels.
		/// paint blends each covered pixel once by the colour's alpha; overwrite writes all four
		/// channels. Without a thickness the lines are 1 thick.

		///@{
		const LineString& paint(Image& image, const Color& color) const;

		const LineString& paint(Image& image, int32 thickness, const Color& color) const;

		const LineString& paintClosed(Image& image, const Color& color) const;

		const LineString& paintClosed(Image& image, int32 thickness, const Color& color) const;

		const LineString& overwrite(Image& image, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		const LineString& overwrite(Image& image, int32 thickness, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		const LineString& overwriteClosed(Image& image, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		const LineString& overwriteClosed(Image& image, int32 thickness, const Color& color, Antialiased antialiased = Antialiased::Yes) const;
		///@}

	private:

		Array<Vec2> m_points;
	};

	/// Removes, in place, every point equal to the one before it (exact comparison).
	void RemoveConsecutiveDuplicates(LineString& lineString);

	/// Writes "{" the points as "(x, y)" joined by ", " "}".
	void Formatter(FormatData& formatData, const LineString& value);
}
