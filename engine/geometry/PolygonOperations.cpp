// Polygon members that move it, read its outline, test it against the mouse, draw it and write it
// as text. None of them triangulates again: the transforms move the triangulation's vertices along
// with the rings.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "geometry/LineString.hpp"
#include "geometry/OutlinePiece.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/Shape2D.hpp"
#include "geometry/ShapeQuery.hpp"
#include "geometry/detail/PolygonImpl.hpp"
#include "geometry/detail/FloatNarrowing.hpp"

namespace qrv
{
	namespace
	{
		// Every ring of the polygon's Boost model: the outer ring, then the inner rings.
		template <class Function>
		void ForEachRing(detail::PolygonImpl& impl, Function function)
		{
			function(impl.polygon.outer());

			for (auto& ring : impl.polygon.inners())
			{
				function(ring);
			}
		}

		// After a rotation the holes are copies of the turned inner rings and the bounds those of the
		// turned outer ring.
		void RebuildHolesAndBounds(detail::PolygonImpl& impl)
		{
			// Without this the turned holes would be appended after the stale ones.
			impl.holes.clear();

			for (const auto& ring : impl.polygon.inners())
			{
				// Each hole is a copy of its inner ring, so a change to one does not reach the
				// other and a transform has to update both.
				impl.holes.push_back(Array<Vec2>(ring.begin(), ring.end()));
			}

			// Turning changes the axis-aligned extent, so the rectangle is measured again: a 2 by
			// 1 box turned by a quarter becomes 1 by 2.
			impl.boundingRect = ShapeQuery::BoundingRect(impl.polygon.outer());
		}

		// Writes the points in brackets with commas between them; a ring without points gives
		// "()".
		void WriteRing(std::ostream& os, const Array<Vec2>& ring)
		{
			os << '(';
			bool first = true;

			for (const Vec2& p : ring)
			{
				if (not first)
				{
					os << ',';
				}

				os << '(' << p.x << ", " << p.y << ')';
				first = false;
			}

			os << ')';
		}

		// The text form in a stream of its own, so that the caller's stream settings do not change
		// the digits.
		[[nodiscard]] std::string ToText(const Polygon& polygon)
		{
			std::ostringstream os;
			// A triangle (0,0), (4,0), (0,3) without holes becomes "(((0, 0),(4, 0),(0, 3)))": one
			// bracket for the polygon, one for the ring, one for the point. Each hole follows as a
			// further ring after a comma.
			os << '(';
			WriteRing(os, polygon.outer());

			for (const auto& hole : polygon.inners())
			{
				os << ',';
				WriteRing(os, hole);
			}

			os << ')';
			return os.str();
		}
	}

	// ---- Shapes --------------------------------------------------------------------------------------

	namespace
	{
		// Gives one double point per float vertex in the same order, so the shape's triangle
		// indices still fit the result.
		[[nodiscard]] Array<Vec2> Widened(const Array<Float2>& vertices)
		{
			Array<Vec2> points;
			points.reserve(vertices.size());

			for (const Float2& v : vertices)
			{
				points.push_back(Vec2{ v.x, v.y });
			}

			return points;
		}
	}

	// Float2 -> double -> float is exact, so the vertices are the shape's own.
	Polygon::Polygon(const Shape2D& shape)
		: Polygon{ Widened(shape.vertices), shape.indices, ShapeQuery::BoundingRect(Widened(shape.vertices)), SkipValidation::Yes } {}

	// ---- Transforms ---------------------------------------------------------------------------------

	Polygon& Polygon::moveBy(const double x, const double y) noexcept
	{
		if (isEmpty())
		{
			return *this;
		}

		detail::PolygonImpl& impl = _detail();
		const Vec2 v{ x, y };
		ForEachRing(impl, [&](auto& ring) { for (Vec2& p : ring) { p += v; } });

		// ForEachRing reaches only the Boost model. The hole copies need the same shift or they
		// would stay behind.
		for (auto& hole : impl.holes)
		{
			for (Vec2& p : hole)
			{
				p += v;
			}
		}

		// The float vertices are shifted on their own, not derived again from the double rings, so
		// over many moves the two can round differently.
		const Float2 f = detail::ToFloat2(v);

		for (Float2& p : impl.vertices)
		{
			p += f;
		}

		// A shift leaves width and height alone, so moving the corner is enough.
		impl.boundingRect.x += x;
		impl.boundingRect.y += y;
		return *this;
	}

	Polygon& Polygon::moveBy(const Vec2 v) noexcept
	{
		return moveBy(v.x, v.y);
	}

	Polygon Polygon::movedBy(const double x, const double y) const
	{
		// moveBy returns a reference to the temporary copy; the result is built from it before the
		// temporary dies at the end of the statement.
		return Polygon{ *this }.moveBy(x, y);
	}

	Polygon Polygon::movedBy(const Vec2 v) const&
	{
		return Polygon{ *this }.moveBy(v);
	}

	// Chosen for an expiring polygon: it shifts in place and moves itself out instead of taking a
	// copy first.
	Polygon Polygon::movedBy(const Vec2 v) &&
	{
		moveBy(v);
		return std::move(*this);
	}

	Polygon& Polygon::rotate(const double angle)
	{
		// With the origin as pivot, rotateAt skips subtracting and adding the offset.
		return rotateAt(Vec2{ 0, 0 }, angle);
	}

	Polygon Polygon::rotated(const double angle) const
	{
		return Polygon{ *this }.rotate(angle);
	}

	Polygon& Polygon::rotateAt(const double x, const double y, const double angle)
	{
		return rotateAt(Vec2{ x, y }, angle);
	}

	Polygon& Polygon::rotateAt(const Vec2 pos, const double angle)
	{
		if (isEmpty())
		{
			return *this;
		}

		detail::PolygonImpl& impl = _detail();

		// A NaN component counts as an offset, so that the NaN spreads as it should.
		const bool shifted = (not ((pos.x == 0.0) && (pos.y == 0.0)));
		const Float2 fpos = detail::ToFloat2(pos);
		const double s = std::sin(angle);
		const double c = std::cos(angle);
		const float fs = static_cast<float>(s);
		const float fc = static_cast<float>(c);

		ForEachRing(impl, [&](auto& ring)
		{
			for (Vec2& p : ring)
			{
				const Vec2 q = (shifted ? (p - pos) : p);
				// Both components need the old x and y, hence the copy in q. A quarter turn (s =
				// 1, c = 0) about (1,0) takes (2,0) to q = (1,0), then to (0,1), and after the
				// pivot is added back to (1,1).
				p = Vec2{ (q.x * c - q.y * s), (q.x * s + q.y * c) };

				if (shifted)
				{
					p += pos;
				}
			}
		});

		// The same turn in float. Vertices keep their order, so the triangle indices stay valid.
		for (Float2& v : impl.vertices)
		{
			const Float2 q = (shifted ? (v - fpos) : v);
			v = Float2{ (q.x * fc - q.y * fs), (q.x * fs + q.y * fc) };

			if (shifted)
			{
				v += fpos;
			}
		}

		// Has to come after the ring loop, because it reads the turned rings.
		RebuildHolesAndBounds(impl);
		return *this;
	}

	Polygon Polygon::rotatedAt(const double x, const double y, const double angle) const
	{
		return Polygon{ *this }.rotateAt(x, y, angle);
	}

	Polygon Polygon::rotatedAt(const Vec2 pos, const double angle) const
	{
		return Polygon{ *this }.rotateAt(pos, angle);
	}

	// Takes a ready sine and cosine, turns about the origin and then shifts by pos. With s = 1, c
	// = 0 and pos = (10,0), the point (2,0) goes to (10,2). The pair is not normalised, so unless
	// s * s + c * c is 1 the polygon changes size as well.
	Polygon& Polygon::transform(const double s, const double c, const Vec2& pos)
	{
		if (isEmpty())
		{
			return *this;
		}

		detail::PolygonImpl& impl = _detail();

		ForEachRing(impl, [&](auto& ring)
		{
			for (Vec2& p : ring)
			{
				p = Vec2{ (p.x * c - p.y * s + pos.x), (p.x * s + p.y * c + pos.y) };
			}
		});

		const float fs = static_cast<float>(s);
		const float fc = static_cast<float>(c);
		const Float2 fpos = detail::ToFloat2(pos);

		for (Float2& v : impl.vertices)
		{
			v = Float2{ (v.x * fc - v.y * fs + fpos.x), (v.x * fs + v.y * fc + fpos.y) };
		}

		RebuildHolesAndBounds(impl);
		return *this;
	}

	Polygon Polygon::transformed(const double s, const double c, const Vec2& pos) const
	{
		return Polygon{ *this }.transform(s, c, pos);
	}

	Polygon& Polygon::scale(const double s) noexcept
	{
		return scaleAt(Vec2{ 0, 0 }, s, s);
	}

	Polygon& Polygon::scale(const double sx, const double sy) noexcept
	{
		return scaleAt(Vec2{ 0, 0 }, sx, sy);
	}

	Polygon& Polygon::scale(const Vec2 s) noexcept
	{
		return scaleAt(Vec2{ 0, 0 }, s.x, s.y);
	}

	Polygon Polygon::scaled(const double s) const
	{
		return Polygon{ *this }.scale(s);
	}

	Polygon Polygon::scaled(const double sx, const double sy) const
	{
		return Polygon{ *this }.scale(sx, sy);
	}

	Polygon Polygon::scaled(const Vec2 s) const
	{
		return Polygon{ *this }.scale(s);
	}

	Polygon& Polygon::scaleAt(const Vec2 pos, const double s) noexcept
	{
		return scaleAt(pos, s, s);
	}

	Polygon& Polygon::scaleAt(const Vec2 pos, const Vec2 s) noexcept
	{
		return scaleAt(pos, s.x, s.y);
	}

	Polygon& Polygon::scaleAt(const Vec2 pos, const double sx, const double sy) noexcept
	{
		if (isEmpty())
		{
			return *this;
		}

		detail::PolygonImpl& impl = _detail();
		const Vec2 factor{ sx, sy };
		// Shared by the rings and the hole copies so that both get identical results. With pos
		// (1,1) and factors 2 and 3, the point (2,2) goes to (3,4); the pivot itself stays put.
		const auto scalePoint = [&](Vec2& p) { p = ((p - pos) * factor + pos); };
		ForEachRing(impl, [&](auto& ring) { for (Vec2& p : ring) { scalePoint(p); } });

		for (auto& hole : impl.holes)
		{
			for (Vec2& p : hole)
			{
				scalePoint(p);
			}
		}

		const Float2 fpos = detail::ToFloat2(pos);
		const Float2 ffactor = detail::ToFloat2(factor);

		for (Float2& v : impl.vertices)
		{
			v = (fpos + (v - fpos) * ffactor);
		}

		// Scaled as a rectangle, not recomputed: a negative factor leaves a negative extent.
		RectF& bounds = impl.boundingRect;
		// With pos.x = 1 and sx = -1, a rectangle at x = 2 of width 4 gets x = 0 and width -4,
		// which still covers the mirrored span from -4 to 0.
		bounds.x = ((bounds.x - pos.x) * sx + pos.x);
		bounds.y = ((bounds.y - pos.y) * sy + pos.y);
		bounds.w *= sx;
		bounds.h *= sy;
		return *this;
	}

	Polygon Polygon::scaledAt(const Vec2 pos, const double s) const
	{
		return Polygon{ *this }.scaleAt(pos, s);
	}

	Polygon Polygon::scaledAt(const Vec2 pos, const double sx, const double sy) const
	{
		return Polygon{ *this }.scaleAt(pos, sx, sy);
	}

	Polygon Polygon::scaledAt(const Vec2 pos, const Vec2 s) const
	{
		return Polygon{ *this }.scaleAt(pos, s);
	}

	// Scales each polygon in place about the common origin, not about its own centre, so the
	// distances between polygons scale too.
	Array<Polygon>& ScalePolygons(Array<Polygon>& polygons, const double s)
	{
		for (Polygon& polygon : polygons)
		{
			polygon.scale(s);
		}

		return polygons;
	}

	// ---- Outline ------------------------------------------------------------------------------------

	LineString Polygon::outline(const CloseRing closeRing) const
	{
		if (isEmpty())
		{
			return{};
		}

		LineString points{ outer() };

		if (closeRing)
		{
			// Repeats the first point at the end so the line closes. front() needs a point, which
			// is why the empty polygon has returned already.
			points.push_back(outer().front());
		}

		return points;
	}

	LineString Polygon::outline(const double distanceFromOrigin, const double length) const
	{
		if (isEmpty())
		{
			return{};
		}

		// Only the outer ring is handed on; holes have no part in the outline.
		return LineString{ OutlinePiece(outer().data(), outer().size(), distanceFromOrigin, length) };
	}

	// ---- Text form ----------------------------------------------------------------------------------

	std::ostream& operator<<(std::ostream& os, const Polygon& value)
	{
		// The text goes out as one string, so a field width set on the caller's stream pads the
		// whole polygon, not its first bracket.
		return (os << ToText(value));
	}

	void Formatter(FormatData& formatData, const Polygon& value)
	{
		formatData.string.append(Unicode::WidenAscii(ToText(value)));
	}
}
