/*
 * Builds polygons out of open rings, checks or repairs them with Boost.Geometry, and answers
 * questions about their shape. A ring passes from raw points through validation into a Boost
 * polygon, and from there into float vertices and triangle indices, which the area and triangle
 * lookups read instead of the rings. State sits behind one implementation pointer that is never
 * left null, so an empty polygon is an implementation with no points. Holes are added by building
 * a whole new polygon and swapping it in once it has passed the checks. Repair cuts tangled rings
 * into simple pieces, unites them, subtracts the united holes and validates what is left.
 */
#include "geometry/detail/PolygonImpl.hpp"
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <stdexcept>
#include "base/HashMap.hpp"
#include "base/Unicode.hpp"
#include "geometry/Circle.hpp"
#include "geometry/Ellipse.hpp"
#include "geometry/EarClipTriangulator.hpp"
#include "geometry/FastSinCos.hpp"
#include "geometry/Quad.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/ShapeQuery.hpp"
#include "geometry/Triangle.hpp"

namespace bg = boost::geometry;

namespace qrv
{
	using detail::GPolygon;
	using detail::GMultiPolygon;
	using detail::GRing;
}

namespace qrv
{
	namespace
	{
		// 16-bit indices address this many vertices.
		constexpr size_t MaxVertices = 65536;

		struct Vec2Hash
		{
			[[nodiscard]] size_t operator()(const Vec2& v) const noexcept { return static_cast<size_t>(FNV1a64(&v, sizeof(Vec2))); }
		};

		// Maps Boost's reasons to the engine's own enum, so that callers of the public header need
		// no Boost types. A reason without a case here comes out as Other.
		[[nodiscard]] PolygonValidityFailure ToFailure(const bg::validity_failure_type failure) noexcept
		{
			switch (failure)
			{
			case bg::no_failure: return PolygonValidityFailure::NoFailure;
			case bg::failure_few_points: return PolygonValidityFailure::FewPoints;
			case bg::failure_wrong_topological_dimension: return PolygonValidityFailure::WrongTopologicalDimension;
			case bg::failure_spikes: return PolygonValidityFailure::Spikes;
			case bg::failure_duplicate_points: return PolygonValidityFailure::DuplicatePoints;
			case bg::failure_not_closed: return PolygonValidityFailure::NotClosed;
			case bg::failure_self_intersections: return PolygonValidityFailure::SelfIntersections;
			case bg::failure_wrong_orientation: return PolygonValidityFailure::WrongOrientation;
			case bg::failure_interior_rings_outside: return PolygonValidityFailure::InteriorRingsOutside;
			case bg::failure_nested_interior_rings: return PolygonValidityFailure::NestedInteriorRings;
			case bg::failure_disconnected_interior: return PolygonValidityFailure::DisconnectedInterior;
			case bg::failure_intersecting_interiors: return PolygonValidityFailure::IntersectingInteriors;
			case bg::failure_wrong_corner_order: return PolygonValidityFailure::WrongCornerOrder;
			case bg::failure_invalid_coordinate: return PolygonValidityFailure::InvalidCoordinate;
			default: return PolygonValidityFailure::Other;
			}
		}

		// Triangles given by number (a program's or a script's shape, unchecked when it was made): one
		// that names a vertex the ring lacks is left out, so that no measure or test of the polygon
		// reads past its vertices.
		[[nodiscard]] Array<TriangleIndex> TrianglesWithin(const Array<TriangleIndex>& indices, const size_t vertexCount)
		{
			Array<TriangleIndex> kept;
			kept.reserve(indices.size());

			for (const TriangleIndex& t : indices)
			{
				// The count itself is already out of range: with 4 vertices, a triangle (0, 2, 4)
				// is dropped and (0, 2, 3) kept. The triangles kept stay in their order.
				if ((t.i0 < vertexCount) && (t.i1 < vertexCount) && (t.i2 < vertexCount))
				{
					kept.push_back(t);
				}
			}

			return kept;
		}

		// Flattens the rings in the order that the triangle indices count in: the outer points
		// first, then the holes one after another. With 4 outer points and one hole of 3, the hole
		// has indices 4 to 6. Changing this order would make the triangles name the wrong corners.
		[[nodiscard]] Array<Float2> ToFloat2(const Array<Vec2>& outer, const Array<Array<Vec2>>& holes)
		{
			Array<Float2> vertices;
			size_t total = outer.size();
			for (const auto& hole : holes)
			{
				total += hole.size();
			}
			vertices.reserve(total);

			for (const auto& p : outer)
			{
				vertices.push_back(Float2{ static_cast<float>(p.x), static_cast<float>(p.y) });
			}

			for (const auto& hole : holes)
			{
				for (const auto& p : hole)
				{
					vertices.push_back(Float2{ static_cast<float>(p.x), static_cast<float>(p.y) });
				}
			}

			return vertices;
		}

		// Looks at one ring at a time, so a point that the outer ring shares with a hole does not
		// count as a duplicate here.
		[[nodiscard]] bool AnyDuplicates(const GPolygon& polygon)
		{
			if (HasDuplicatePoints(polygon.outer().data(), polygon.outer().size()))
			{
				return true;
			}

			for (const auto& inner : polygon.inners())
			{
				if (HasDuplicatePoints(inner.data(), inner.size()))
				{
					return true;
				}
			}

			return false;
		}

		// ---- Splitting a ring into simple rings -------------------------------------------------------

		void RemoveRepeats(Array<Vec2>& ring)
		{
			// This removes only neighbours that are equal. Equal points further apart mean that
			// the ring touches itself, and SplitRing cuts there.
			ring.erase(std::unique(ring.begin(), ring.end()), ring.end());

			// The ring is open and its last point joins the first, so equal ends are neighbours
			// too.
			while ((2 <= ring.size()) && (ring.front() == ring.back()))
			{
				ring.pop_back();
			}
		}

		[[nodiscard]] double Cross(const Vec2& u, const Vec2& v) noexcept
		{
			return (u.x * v.y - u.y * v.x);
		}

		// Where segment i (a0 -> a1) meets segment j (b0 -> b1) at one point; none for parallel ones.
		[[nodiscard]] Optional<Vec2> Crossing(const Vec2& a0, const Vec2& a1, const Vec2& b0, const Vec2& b1) noexcept
		{
			// Solves a0 + d t = b0 + e u by cross products. For (0,0) -> (4,4) and (4,0) -> (0,4),
			// d is (4,4), e is (-4,4) and den is 32; w is (4,0), so t and u are both 16 / 32 = 0.5
			// and the segments meet at (2,2).
			const Vec2 d = (a1 - a0);
			const Vec2 e = (b1 - b0);
			const double den = Cross(d, e);

			if (den == 0.0)
			{
				return none;
			}

			const Vec2 w = (b0 - a0);
			const double t = (Cross(w, e) / den);
			const double u = (Cross(w, d) / den);

			// Both parameters must lie in 0 to 1, ends included, so a corner that just touches the
			// other segment counts as a meeting.
			if ((t < 0.0) || (1.0 < t) || (u < 0.0) || (1.0 < u))
			{
				return none;
			}

			// At an end the stored corner is returned instead of a computed point, so it equals
			// the ring's own vertex exactly and RemoveRepeats can drop the doubled point after the
			// cut.
			if (t == 0.0) { return a0; }
			if (t == 1.0) { return a1; }
			if (u == 0.0) { return b0; }
			if (u == 1.0) { return b1; }
			return (a0 + d * t);
		}

		// Cuts the ring at every point where it touches or crosses itself; each part is a simple ring.
		// Flat parts (fewer than 3 points or no area) disappear.
		void SplitRing(Array<Vec2> ring, Array<Array<Vec2>>& out, size_t& budget)
		{
			RemoveRepeats(ring);

			if (ring.size() < 3)
			{
				return;
			}

			// The budget is shared by reference through the whole recursion and limits how many
			// rings are searched. Once it is spent, a ring goes out uncut, so the output can then
			// hold a ring that still crosses itself.
			if (budget == 0)
			{
				out.push_back(std::move(ring));
				return;
			}
			--budget;

			const size_t n = ring.size();

			// A point visited twice.
			{
				// Remembers the index at which each point was first seen. Repeated points are cut
				// before the edge search, which therefore runs only on rings with distinct points.
				HashMap<Vec2, size_t, Vec2Hash> seen;
				seen.reserve(n);

				for (size_t j = 0; j < n; ++j)
				{
					const auto [it, inserted] = seen.emplace(ring[j], j);

					if (not inserted)
					{
						const size_t i = it->second;
						// Cuts at the shared point into [i, j) and [j, n) followed by [0, i), so
						// both parts start with that point. With 6 points and a repeat at 1 and 4,
						// the parts are 1, 2, 3 and 4, 5, 0. Both are shorter than the ring, which
						// lets the recursion end.
						Array<Vec2> a(ring.begin() + i, ring.begin() + j);
						Array<Vec2> b(ring.begin() + j, ring.end());
						b.insert(b.end(), ring.begin(), ring.begin() + i);
						SplitRing(std::move(a), out, budget);
						SplitRing(std::move(b), out, budget);
						return;
					}
				}
			}

			// Two edges that meet away from their shared corners.
			for (size_t i = 0; i < n; ++i)
			{
				const Vec2& a0 = ring[i];
				const Vec2& a1 = ring[(i + 1) % n];

				// Edge i + 1 shares a corner with edge i and would always meet it there, so the
				// search starts one edge later.
				for (size_t j = (i + 2); j < n; ++j)
				{
					// The last edge ends at vertex 0, where edge 0 starts, so these two are
					// neighbours as well.
					if ((i == 0) && (j == (n - 1)))
					{
						continue;
					}

					const Vec2& b0 = ring[j];
					const Vec2& b1 = ring[(j + 1) % n];
					const auto x = Crossing(a0, a1, b0, b1);

					if (not x)
					{
						continue;
					}

					// [x, i+1 .. j] and [x, j+1 .. n-1, 0 .. i]
					Array<Vec2> a;
					// In the bow tie (0,0), (4,4), (4,0), (0,4), edges 0 and 2 meet at (2,2). Part
					// a becomes (2,2), (4,4), (4,0) and part b becomes (2,2), (0,4), (0,0).
					a.reserve(j - i + 1);
					a.push_back(*x);
					a.insert(a.end(), ring.begin() + (i + 1), ring.begin() + (j + 1));

					Array<Vec2> b;
					b.reserve(n - (j - i) + 1);
					b.push_back(*x);
					b.insert(b.end(), ring.begin() + (j + 1), ring.end());
					b.insert(b.end(), ring.begin(), ring.begin() + (i + 1));

					SplitRing(std::move(a), out, budget);
					SplitRing(std::move(b), out, budget);
					return;
				}
			}

			out.push_back(std::move(ring));
		}

		// The rings' simple parts as filled polygons, united.
		[[nodiscard]] GMultiPolygon UniteRings(const Array<Array<Vec2>>& rings)
		{
			Array<Array<Vec2>> parts;
			// One budget serves the whole call, so a badly tangled ring leaves less for the rings
			// after it.
			size_t budget = 4096;

			for (const auto& ring : rings)
			{
				SplitRing(ring, parts, budget);
			}

			GMultiPolygon united;

			for (auto& part : parts)
			{
				GPolygon polygon;
				polygon.outer().assign(part.begin(), part.end());
				// Splitting can leave parts that run in opposite directions, such as the two
				// halves of a bow tie. Turning them to the same orientation makes both count as
				// filled area.
				bg::correct(polygon);

				if (bg::area(polygon) == 0.0)
				{
					continue;
				}

				// The union reads both inputs while it writes, so it goes into a separate
				// multipolygon that then replaces the old one.
				GMultiPolygon next;
				bg::union_(united, polygon, next);
				united = std::move(next);
			}

			return united;
		}

		[[nodiscard]] Array<Array<Vec2>> InnersOf(const GPolygon& polygon)
		{
			Array<Array<Vec2>> holes;
			holes.reserve(polygon.inners().size());
			for (const auto& inner : polygon.inners())
			{
				holes.emplace_back(inner.begin(), inner.end());
			}
			return holes;
		}
	}

	namespace detail
	{
		// Copies the rings exactly as given, without turning them or checking their size, so that
		// validation judges the caller's own input.
		GPolygon MakeGPolygon(const Vec2* outer, const size_t size, const Array<Array<Vec2>>& holes)
		{
			GPolygon polygon;
			polygon.outer().assign(outer, (outer + size));
			polygon.inners().reserve(holes.size());

			for (const auto& hole : holes)
			{
				GRing ring;
				ring.assign(hole.begin(), hole.end());
				polygon.inners().push_back(std::move(ring));
			}

			return polygon;
		}

		PolygonValidityFailure ValidateGPolygon(const GPolygon& polygon)
		{
			bg::validity_failure_type failure = bg::no_failure;

			if (not bg::is_valid(polygon, failure))
			{
				return ToFailure(failure);
			}

			// Runs after Boost's check, so a ring that Boost accepts can still be refused for
			// visiting a point twice.
			if (AnyDuplicates(polygon))
			{
				return PolygonValidityFailure::DuplicatePoints;
			}

			return PolygonValidityFailure::NoFailure;
		}
	}

	using detail::PolygonImpl;

	// ---- Construction -----------------------------------------------------------------------------------

	Polygon::Polygon()
		: m_impl{ std::make_unique<PolygonImpl>() } {}

	Polygon::Polygon(const Vec2* outer, const size_t size, Array<Array<Vec2>> holes, const SkipValidation skipValidation)
		: m_impl{ std::make_unique<PolygonImpl>() }
	{
		// The implementation made above is already the empty polygon, so each early return leaves
		// a usable object.
		if ((size < 3) || (outer == nullptr))
		{
			return;
		}

		if ((not skipValidation) && (Validate(outer, size, holes) != PolygonValidityFailure::NoFailure))
		{
			return;
		}

		holes.remove_if([](const Array<Vec2>& hole) { return (hole.size() < 3); });

		size_t total = size;
		for (const auto& hole : holes)
		{
			total += hole.size();
		}

		// Counted after the short holes are gone. Exactly 65,536 vertices still fit, because the
		// last index is then 65,535.
		if (MaxVertices < total)
		{
			return;
		}

		auto impl = std::make_unique<PolygonImpl>();
		impl->polygon = detail::MakeGPolygon(outer, size, holes);
		impl->vertices = ToFloat2(impl->polygon.outer(), holes);
		impl->indices = detail::TriangulateRings(impl->polygon.outer(), holes);
		impl->boundingRect = ShapeQuery::BoundingRect(outer, size);
		// Moved last, because the vertices and triangles above are made from these holes. The
		// holes are now stored twice, here and in the Boost polygon: inners() reads this copy and
		// perimeter() the other, so code that changes one must change both.
		impl->holes = std::move(holes);
		m_impl = std::move(impl);
	}

	Polygon::Polygon(const Array<Vec2>& outer, Array<Array<Vec2>> holes, const SkipValidation skipValidation)
		: Polygon{ outer.data(), outer.size(), std::move(holes), skipValidation } {}

	Polygon::Polygon(const std::initializer_list<Vec2> outer)
		: Polygon{ outer.begin(), outer.size(), {}, SkipValidation::No } {}

	// Takes over a triangulation made elsewhere. The bounding rectangle is stored as given and not
	// compared with the points, so the caller must pass one that fits.
	Polygon::Polygon(const Array<Vec2>& outer, const Array<TriangleIndex>& indices, const RectF& boundingRect, const SkipValidation skipValidation)
		: m_impl{ std::make_unique<PolygonImpl>() }
	{
		if ((outer.size() < 3) || (MaxVertices < outer.size()))
		{
			return;
		}

		if ((not skipValidation) && (Validate(outer) != PolygonValidityFailure::NoFailure))
		{
			return;
		}

		m_impl->polygon.outer().assign(outer.begin(), outer.end());
		m_impl->vertices = ToFloat2(outer, {});
		m_impl->indices = TrianglesWithin(indices, outer.size());
		m_impl->boundingRect = boundingRect;
	}

	// Copies the implementation itself, so the two polygons share no data afterwards.
	Polygon::Polygon(const Polygon& other)
		: m_impl{ std::make_unique<PolygonImpl>(*other.m_impl) } {}

	// The source gets a fresh empty implementation in exchange. Accessors dereference the pointer
	// without a test, so a null left behind would break a moved-from polygon.
	Polygon::Polygon(Polygon&& other) noexcept
		: m_impl{ std::exchange(other.m_impl, std::make_unique<PolygonImpl>()) } {}

	// Defined here because the header only declares the implementation type, and unique_ptr needs
	// the complete type to delete it.
	Polygon::~Polygon() = default;

	Polygon& Polygon::operator=(const Polygon& other)
	{
		if (this != &other)
		{
			*m_impl = *other.m_impl;
		}
		return *this;
	}

	Polygon& Polygon::operator=(Polygon&& other) noexcept
	{
		if (this != &other)
		{
			m_impl = std::exchange(other.m_impl, std::make_unique<PolygonImpl>());
		}
		return *this;
	}

	// ---- Validation and correction ----------------------------------------------------------------------

	PolygonValidityFailure Polygon::Validate(const Vec2* outer, const size_t size, const Array<Array<Vec2>>& holes)
	{
		return detail::ValidateGPolygon(detail::MakeGPolygon(outer, size, holes));
	}

	PolygonValidityFailure Polygon::Validate(const Array<Vec2>& outer, const Array<Array<Vec2>>& holes)
	{
		return Validate(outer.data(), outer.size(), holes);
	}

	Array<Polygon> Polygon::Correct(const Vec2* outer, const size_t size, const Array<Array<Vec2>>& holes)
	{
		Array<Polygon> result;

		// Rings that are already valid skip the overlay and keep their points and their order
		// unchanged.
		if (Validate(outer, size, holes) == PolygonValidityFailure::NoFailure)
		{
			result.emplace_back(outer, size, holes, SkipValidation::No);
			return result;
		}

		// Boost.Geometry's overlay throws on input it cannot resolve; such an outline gives nothing
		// rather than ending the program (glyph outlines come here from fonts).
		try
		{
			Array<Array<Vec2>> outers;
			outers.emplace_back(outer, (outer + size));
			const GMultiPolygon filled = UniteRings(outers);
			// The holes are united before they are subtracted, so overlapping holes cut the area
			// as one.
			const GMultiPolygon cut = UniteRings(holes);

			GMultiPolygon parts;
			if (cut.empty())
			{
				parts = filled;
			}
			else
			{
				bg::difference(filled, cut, parts);
			}

			for (const auto& part : parts)
			{
				Array<Array<Vec2>> partHoles = InnersOf(part);
				const Array<Vec2>& partOuter = part.outer();

				if (Validate(partOuter, partHoles) == PolygonValidityFailure::NoFailure)
				{
					Polygon polygon{ partOuter, std::move(partHoles), SkipValidation::No };

					// A part can pass validation and still give an empty polygon, for instance
					// when it has too many vertices, so this is tested separately.
					if (not polygon.isEmpty())
					{
						result.push_back(std::move(polygon));
					}
				}
			}
		}
		catch (const std::exception&)
		{
			// Parts stored before the exception are dropped too, so a failed repair never returns
			// half a shape.
			result.clear();
		}

		return result;
	}

	Array<Polygon> Polygon::Correct(const Array<Vec2>& outer, const Array<Array<Vec2>>& holes)
	{
		return Correct(outer.data(), outer.size(), holes);
	}

	Polygon Polygon::CorrectOne(const Array<Vec2>& outer, const Array<Array<Vec2>>& holes)
	{
		Array<Polygon> polygons = Correct(outer, holes);

		if (polygons.empty())
		{
			return{};
		}

		size_t best = 0;
		double bestArea = polygons[0].area();

		for (size_t i = 1; i < polygons.size(); ++i)
		{
			const double area = polygons[i].area();

			// The strict comparison keeps the earlier polygon when two areas are equal.
			if (bestArea < area)
			{
				best = i;
				bestArea = area;
			}
		}

		// An array element is not moved implicitly on return; without the move the whole polygon
		// would be copied.
		return std::move(polygons[best]);
	}

	// ---- Accessors --------------------------------------------------------------------------------------

	bool Polygon::isEmpty() const noexcept { return m_impl->polygon.outer().empty(); }

	bool Polygon::hasHoles() const noexcept { return (not m_impl->holes.empty()); }

	size_t Polygon::num_holes() const noexcept { return m_impl->holes.size(); }

	const Array<Vec2>& Polygon::outer() const noexcept { return m_impl->polygon.outer(); }

	const Array<Array<Vec2>>& Polygon::inners() const noexcept { return m_impl->holes; }

	const Array<Float2>& Polygon::vertices() const noexcept { return m_impl->vertices; }

	const Array<TriangleIndex>& Polygon::indices() const noexcept { return m_impl->indices; }

	const RectF& Polygon::boundingRect() const noexcept { return m_impl->boundingRect; }

	size_t Polygon::num_triangles() const noexcept { return m_impl->indices.size(); }

	Triangle Polygon::triangle(const size_t index) const
	{
		if (m_impl->indices.size() <= index)
		{
			throw std::out_of_range{ "Polygon::triangle(): index out of range" };
		}

		const TriangleIndex& t = m_impl->indices[index];
		const auto& v = m_impl->vertices;
		// The corners are widened back from float, so they can differ slightly from the double
		// values in outer().
		return{ Vec2{ v[t.i0] }, Vec2{ v[t.i1] }, Vec2{ v[t.i2] } };
	}

	double Polygon::area() const noexcept
	{
		double sum = 0.0;
		const auto& v = m_impl->vertices;

		for (const auto& t : m_impl->indices)
		{
			const Float2 p0 = v[t.i0];
			const Float2 p1 = v[t.i1];
			const Float2 p2 = v[t.i2];
			// Twice the triangle's area, as the size of a cross product; the absolute value makes
			// the winding irrelevant. For (0,0), (4,0), (0,3) it is 12, which adds 6 to the sum.
			const float doubled = std::abs((p1.y - p0.y) * (p0.x - p2.x) - (p2.y - p0.y) * (p0.x - p1.x));
			sum += (static_cast<double>(doubled) * 0.5);
		}

		return sum;
	}

	double Polygon::perimeter() const noexcept
	{
		const auto ringLength = [](const Array<Vec2>& ring)
			{
				double length = 0.0;

				if (ring.size() < 2)
				{
					return length;
				}

				for (size_t i = 0; i < ring.size(); ++i)
				{
					// The remainder joins the last point to the first, so the open ring is
					// measured as a closed one.
					length += ring[i].distanceFrom(ring[(i + 1) % ring.size()]);
				}

				return length;
			};

		double sum = ringLength(m_impl->polygon.outer());

		for (const auto& inner : m_impl->polygon.inners())
		{
			sum += ringLength(inner);
		}

		return sum;
	}

	// Only the pointers change hands. A reference taken earlier from an accessor stays with its
	// data, which now belongs to the other polygon.
	void Polygon::swap(Polygon& other) noexcept
	{
		m_impl.swap(other.m_impl);
	}

	// ---- Holes ------------------------------------------------------------------------------------------

	namespace
	{
		// The addHole overloads end here. The polygon is validated and triangulated again as a
		// whole, so one whose outer ring is itself invalid, made with validation skipped, refuses
		// any hole. The original is touched only by the swap after success.
		bool AddHoleRing(Polygon& polygon, Array<Vec2> ring)
		{
			if (polygon.isEmpty())
			{
				return false;
			}

			Array<Array<Vec2>> holes = polygon.inners();
			holes.push_back(std::move(ring));

			Polygon rebuilt{ polygon.outer(), std::move(holes), SkipValidation::No };

			if (rebuilt.isEmpty())
			{
				return false;
			}

			polygon.swap(rebuilt);
			return true;
		}
	}

	bool Polygon::addHole(const RectF& rect)
	{
		// The corners go top left, bottom left, bottom right, top right, which is
		// counter-clockwise on the screen as a hole must be. If just one of w and h is negative,
		// the ring runs the other way and validation refuses it.
		return AddHoleRing(*this, { Vec2{ rect.x, rect.y }, Vec2{ rect.x, (rect.y + rect.h) },
			Vec2{ (rect.x + rect.w), (rect.y + rect.h) }, Vec2{ (rect.x + rect.w), rect.y } });
	}

	bool Polygon::addHole(const Triangle& triangle)
	{
		// Swapping the last two corners reverses the direction, so a triangle given clockwise
		// becomes a proper hole. The direction is not tested here.
		return AddHoleRing(*this, { triangle.p0, triangle.p2, triangle.p1 });
	}

	bool Polygon::addHole(const Quad& quad)
	{
		return AddHoleRing(*this, { quad.p0, quad.p3, quad.p2, quad.p1 });
	}

	namespace
	{
		// max(quality, 3) points, point i made from FastSinCos((-2 pi / n) i), the step formed first.
		template <class MakePoint>
		[[nodiscard]] Array<Vec2> TurningRing(const uint32 quality, MakePoint makePoint)
		{
			const uint32 n = std::max<uint32>(quality, 3);
			// The negative step makes the points run counter-clockwise on the screen, where y
			// points down.
			const double step = ((-2.0 * std::numbers::pi) / n);
			Array<Vec2> ring;
			ring.reserve(n);

			for (uint32 i = 0; i < n; ++i)
			{
				ring.push_back(makePoint(FastSinCos(step * i)));
			}

			return ring;
		}
	}

	bool Polygon::addHole(const Circle& circle, const uint32 quality)
	{
		if (isEmpty())
		{
			return false;
		}

		// Starts at the top of the circle and goes left: with quality 4 the points are top, left,
		// bottom, right. A negative radius only starts the ring on the opposite side and keeps its
		// direction.
		return AddHoleRing(*this, TurningRing(quality, [&](const Float2 sc) { return Vec2{ (circle.x + circle.r * sc.x), (circle.y - circle.r * sc.y) }; }));
	}

	// The ring goes in as it is: a negative radius turns it clockwise, which validation refuses.
	bool Polygon::addHole(const Ellipse& ellipse, const uint32 quality)
	{
		if (isEmpty())
		{
			return false;
		}

		return AddHoleRing(*this, TurningRing(quality, [&](const Float2 sc) { return Vec2{ (ellipse.x + ellipse.a * sc.y), (ellipse.y + ellipse.b * sc.x) }; }));
	}

	bool Polygon::addHole(const RoundRect& roundRect, const uint32 quality)
	{
		Array<Vec2> ring = roundRect.outerRing(quality);
		// Reversed because a hole must run against the direction of an outer ring.
		std::reverse(ring.begin(), ring.end());
		return AddHoleRing(*this, std::move(ring));
	}

	bool Polygon::addHole(Array<Vec2> hole)
	{
		if (hole.size() < 3)
		{
			return false;
		}

		if (IsClockwise(hole))
		{
			std::reverse(hole.begin(), hole.end());
		}

		return AddHoleRing(*this, std::move(hole));
	}

	// ---- Point sets -------------------------------------------------------------------------------------

	bool HasDuplicatePoints(const Vec2* points, const size_t size)
	{
		HashSet<Vec2, Vec2Hash> set;
		set.reserve(size);

		for (size_t i = 0; i < size; ++i)
		{
			set.insert(points[i]);
		}

		// Inserting an equal point does not grow the set, so A, B, A gives 2 entries for 3 points.
		// An empty run gives false.
		return (set.size() < size);
	}

	bool IsClockwise(const Vec2* points, const size_t count) noexcept
	{
		if (count <= 2)
		{
			return false;
		}

		double sum = 0.0;

		for (size_t i = 0; i < (count - 1); ++i)
		{
			// Adds up signed areas between the edges and the x axis. The square (0,0), (2,0),
			// (2,2), (0,2), clockwise on the screen, gives 0 + 0 - 8 + 0 = -8, twice its area with
			// a negative sign.
			sum += ((points[i + 1].x - points[i].x) * (points[i].y + points[i + 1].y));
		}

		sum += ((points[0].x - points[count - 1].x) * (points[count - 1].y + points[0].y));
		// A ring without area sums to 0 and counts as not clockwise, so BuildPolygonsFromRings
		// puts it among the holes.
		return (sum < 0.0);
	}

	bool IsClockwise(const Array<Vec2>& points) noexcept
	{
		return IsClockwise(points.data(), points.size());
	}

	Array<Polygon> BuildPolygonsFromRings(const Array<Array<Vec2>>& rings)
	{
		Array<Polygon> result;
		Array<Polygon> filled;
		Array<const Array<Vec2>*> holes;

		for (const auto& ring : rings)
		{
			if (IsClockwise(ring))
			{
				for (auto& polygon : Polygon::Correct(ring))
				{
					// Both arrays share their indices, but this copy never receives holes. The
					// search below therefore sees the full outlines, and its choice does not
					// depend on which holes were added before.
					filled.push_back(polygon);
					result.push_back(std::move(polygon));
				}
			}
			else
			{
				// Points into the caller's array, which outlives this function's use of it.
				holes.push_back(&ring);
			}
		}

		if (result.empty())
		{
			return result;
		}

		for (const auto* hole : holes)
		{
			// front() needs at least one point.
			if (hole->empty())
			{
				continue;
			}

			const Vec2 first = hole->front();
			Optional<size_t> chosen;
			double nearest = std::numeric_limits<double>::infinity();

			for (size_t i = 0; i < filled.size(); ++i)
			{
				if (not ShapeQuery::Intersects(first, filled[i]))
				{
					continue;
				}

				const Array<Vec2>& ring = filled[i].outer();
				double distance = std::numeric_limits<double>::infinity();

				for (size_t k = 0; k < ring.size(); ++k)
				{
					// Measures to the segments, not just to the corners, and includes the edge
					// that closes the ring.
					distance = std::min(distance, std::sqrt(ShapeQuery::DistanceSq(ring[k], ring[(k + 1) % ring.size()], first)));
				}

				// With a square from 0 to 100, a filled island from 40 to 60 inside it and a hole
				// starting at (45,45), both contain the point at distances 45 and 5, so the island
				// gets the hole. On a tie the earlier polygon keeps it.
				if ((not chosen) || (distance < nearest))
				{
					chosen = i;
					nearest = distance;
				}
			}

			if (chosen)
			{
				// The result is not checked: a hole that fails validation is left out and the
				// polygon stays as it was.
				result[*chosen].addHole(*hole);
			}
		}

		return result;
	}
}
