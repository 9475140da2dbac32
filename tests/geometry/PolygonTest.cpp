/*
 * Checks how polygons are built: validation of rings, triangulation, repair of bad input, adding
 * holes and grouping loose rings into polygons. The main tool is a grid of sample points that
 * compares the triangles with an independent even-odd test on the input rings, so a gap, an
 * overlap or a covered hole shows up wherever a sample hits it. Expected areas come from the same
 * rings by the shoelace formula. Unusable input is expected to give an empty polygon or a false
 * result, while asking for a triangle that does not exist throws.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include "geometry/Circle.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/Quad.hpp"
#include "geometry/RectF.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/Triangle.hpp"

namespace qrv
{
	namespace
	{
		// Rings in screen coordinates: filled rings clockwise, holes counter-clockwise.
		Array<Vec2> Square(double x, double y, double size)
		{
			return{ { x, y }, { x + size, y }, { x + size, y + size }, { x, y + size } };
		}

		// The same corners as the filled square, but going down first: (4, 4, 2) gives (4, 4), (4,
		// 6), (6, 6), (6, 4).
		Array<Vec2> SquareHole(double x, double y, double size)
		{
			return{ { x, y }, { x, y + size }, { x + size, y + size }, { x + size, y } };
		}

		// Takes a copy, so the caller's ring keeps its order. The old last point comes first,
		// which matters where rings are compared element by element.
		Array<Vec2> Reversed(Array<Vec2> ring)
		{
			std::reverse(ring.begin(), ring.end());
			return ring;
		}

		// Even-odd point-in-rings, the reference for what the triangles must cover.
		bool InsideRing(const Array<Vec2>& ring, const Vec2& p)
		{
			bool inside = false;
			// j trails i by one and starts at the last point, so the closing edge is included. For
			// an empty ring the loop body does not run and the wrapped index is not used.
			for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
			{
				const Vec2& a = ring[i];
				const Vec2& b = ring[j];
				// An edge counts when exactly one of its ends lies below p and the crossing is to
				// the right of p. Horizontal edges fail the first test, so the division never sees
				// a zero height.
				if (((a.y > p.y) != (b.y > p.y)) && (p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x))
				{
					// An odd number of crossings means inside.
					inside = !inside;
				}
			}
			return inside;
		}

		double RingArea(const Array<Vec2>& ring)
		{
			// Shoelace sum over the edges, twice the signed area. For a square of side 10 at the
			// origin two edges give 100 each, so the sum is 200 and the area 100. Taking the
			// absolute value makes the orientation irrelevant.
			double sum = 0.0;
			for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
			{
				sum += (ring[j].x * ring[i].y - ring[i].x * ring[j].y);
			}
			return std::abs(sum) / 2.0;
		}

		// Samples a grid (offset so that no sample lies on an edge of the integer-aligned fixtures):
		// inside the outer ring and outside every hole exactly when some triangle covers it.
		void ExpectCoverage(const Polygon& polygon, const Array<Vec2>& outer, const Array<Array<Vec2>>& holes)
		{
			const RectF bounds = polygon.boundingRect();
			int covered = 0;
			// Starts and ends 1 outside the bounds, so triangles that stick out are noticed too.
			// The offsets for x and y differ, which also keeps samples off the diagonals between
			// integer points.
			for (double y = bounds.y - 1.0 + 0.0713; y < bounds.y + bounds.h + 1.0; y += 0.25)
			{
				for (double x = bounds.x - 1.0 + 0.1234567; x < bounds.x + bounds.w + 1.0; x += 0.25)
				{
					const Vec2 p{ x, y };
					bool expected = InsideRing(outer, p);
					for (const auto& hole : holes)
					{
						// A point in any hole must stay uncovered.
						expected = expected && !InsideRing(hole, p);
					}

					int hits = 0;
					for (size_t i = 0; i < polygon.num_triangles(); ++i)
					{
						const Triangle t = polygon.triangle(i);
						if (t.intersects(p))
						{
							++hits;
						}
					}

					// A failed ASSERT leaves this function at the first bad sample, which spares a
					// message for each of the rest. It needs a function that returns void.
					ASSERT_EQ(expected, (hits > 0)) << "at (" << x << ", " << y << ")";
					// Triangles may share edges but not area, so no sample lies in two of them.
					ASSERT_LE(hits, 1) << "triangles overlap at (" << x << ", " << y << ")";
					covered += hits;
				}
			}
			// Guards against a grid that met no triangle at all, in which case the comparison
			// would have shown little.
			EXPECT_GT(covered, 0);
		}

		// Right only for holes that lie inside the outer ring and do not overlap one another.
		// Touching is fine.
		double ExpectedArea(const Array<Vec2>& outer, const Array<Array<Vec2>>& holes)
		{
			double area = RingArea(outer);
			for (const auto& hole : holes)
			{
				area -= RingArea(hole);
			}
			return area;
		}
	}

	TEST(Polygon, SquareWithHoleHasPerimeter48AndArea96)
	{
		const Polygon polygon{ Square(0, 0, 10), { SquareHole(4, 4, 2) } };

		ASSERT_FALSE(polygon.isEmpty());
		EXPECT_TRUE(polygon.hasHoles());
		EXPECT_EQ(polygon.num_holes(), 1u);
		// The holes count as well: 40 around the outside and 8 around the hole.
		EXPECT_DOUBLE_EQ(polygon.perimeter(), 48.0);
		EXPECT_DOUBLE_EQ(polygon.area(), 96.0);
		// Triangulation adds no points: four outer corners and four from the hole.
		EXPECT_EQ(polygon.vertices().size(), 8u);
		EXPECT_EQ(polygon.boundingRect(), RectF(0, 0, 10, 10));
		ExpectCoverage(polygon, Square(0, 0, 10), { SquareHole(4, 4, 2) });
	}

	TEST(Polygon, TriangulationCoversTheFilledAreaAndNoHole)
	{
		struct Case
		{
			const char* name;
			Array<Vec2> outer;
			Array<Array<Vec2>> holes;
		};

		Array<Vec2> star;
		// Ten points, 36 degrees apart, alternate between radius 10 and radius 4. Sine for x and
		// minus cosine for y begin at the top and run clockwise on screen, as an outer ring must.
		for (int i = 0; i < 10; ++i)
		{
			const double angle = (i * std::numbers::pi / 5.0);
			const double r = ((i % 2) ? 4.0 : 10.0);
			star.push_back({ 10.0 + r * std::sin(angle), 10.0 - r * std::cos(angle) });
		}

		Array<Array<Vec2>> grid;
		for (int i = 0; i < 5; ++i)
		{
			for (int j = 0; j < 5; ++j)
			{
				// Holes of size 2 begin at 1, 5, 9, 13 and 17 in both directions. Their edges line
				// up across the grid, and the last ones end at 19, inside the square of 20.
				grid.push_back(SquareHole(1.0 + 4 * i, 1.0 + 4 * j, 2.0));
			}
		}

		// Many of these rings share coordinates, have corners in line or touch at single points,
		// where choosing a diagonal is hardest. They pass through the validating constructor, so
		// touching in a point has to count as valid.
		const Case cases[] = {
			{ "aligned grid of holes", Square(0, 0, 20), grid },
			{ "three holes touching at corners", Square(0, 0, 12), { SquareHole(2, 2, 2), SquareHole(4, 4, 2), SquareHole(6, 2, 2) } },
			{ "comb", { { 0, 0 }, { 2, 0 }, { 2, 8 }, { 4, 8 }, { 4, 0 }, { 6, 0 }, { 6, 8 }, { 8, 8 }, { 8, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }, {} },
			{ "star", star, {} },
			{ "two holes side by side", Square(0, 0, 12), { SquareHole(2, 2, 3), SquareHole(7, 2, 3) } },
			{ "holes sharing a column", Square(0, 0, 12), { SquareHole(2, 1, 3), SquareHole(2, 6, 3), SquareHole(7, 4, 3) } },
			{ "hole in a concave ring", { { 0, 0 }, { 12, 0 }, { 12, 12 }, { 8, 12 }, { 8, 5 }, { 4, 5 }, { 4, 12 }, { 0, 12 } }, { SquareHole(1, 1, 2), SquareHole(9, 7, 2) } },
			{ "triangular hole", Square(0, 0, 10), { { { 5, 2 }, { 2, 8 }, { 8, 8 } } } },
			{ "hole touching the outer ring", Square(0, 0, 10), { { { 0, 5 }, { 3, 7 }, { 3, 3 } } } },
			{ "holes touching each other", Square(0, 0, 10), { { { 2, 2 }, { 2, 5 }, { 5, 5 }, { 5, 2 } }, { { 5, 5 }, { 5, 8 }, { 8, 8 }, { 8, 5 } } } },
			{ "hole touching an outer corner", Square(0, 0, 10), { { { 0, 0 }, { 3, 6 }, { 6, 3 } } } },
			{ "hole corner on the outer corner line", Square(0, 0, 10), { { { 1, 1 }, { 1, 9 }, { 9, 9 }, { 9, 1 } } } },
		};

		for (const auto& c : cases)
		{
			SCOPED_TRACE(c.name);
			const Polygon polygon{ c.outer, c.holes };
			ASSERT_FALSE(polygon.isEmpty());
			// Catches slivers too thin for the sample grid to hit.
			EXPECT_NEAR(polygon.area(), ExpectedArea(c.outer, c.holes), 1e-4);
			ExpectCoverage(polygon, c.outer, c.holes);
		}
	}

	TEST(Polygon, TriangulationOfRandomStarsWithHoles)
	{
		// A fixed seed gives the same shapes on each run. All values come from this one sequence,
		// so an added or removed draw changes every shape after it.
		uint64 state = 12345;
		const auto next = [&state]()
			{
				// The unsigned product wraps at 64 bits, which is well defined and part of the
				// generator.
				state = (state * 6364136223846793005ull + 1442695040888963407ull);
				// The shift keeps the top 53 bits, as many as a double holds exactly. Dividing by
				// 2 to the power of 53 gives a value from 0 up to but not including 1.
				return (static_cast<double>(state >> 11) / 9007199254740992.0);
			};

		for (int round = 0; round < 20; ++round)
		{
			SCOPED_TRACE(round);
			// Between 8 and 67 points, because the truncated product is at most 59.
			const int n = (8 + static_cast<int>(next() * 60));
			Array<Vec2> outer;
			for (int i = 0; i < n; ++i)
			{
				const double angle = (2.0 * std::numbers::pi * i / n);
				// Growing angles and a radius that stays positive keep the ring from crossing
				// itself. With 8 points or more its edges stay over 5.5 from the centre.
				const double r = (6.0 + 4.0 * next());
				outer.push_back({ 10.0 + r * std::sin(angle), 10.0 - r * std::cos(angle) });
			}

			// Small square holes on a ring of radius 3.5, apart from each other.
			Array<Array<Vec2>> holes;
			const int holeCount = static_cast<int>(next() * 6);
			for (int k = 0; k < holeCount; ++k)
			{
				// Slots are 60 degrees apart and shift by less than 0.3 radians, so neighbouring
				// centres stay at least 2.5 apart. The half side is below 0.7, so a corner reaches
				// less than 1 from its centre: the squares neither meet each other nor the outer
				// ring.
				const double angle = (2.0 * std::numbers::pi * k / 6.0) + 0.3 * next();
				const Vec2 c{ 10.0 + 3.5 * std::sin(angle), 10.0 - 3.5 * std::cos(angle) };
				const double h = (0.3 + 0.4 * next());
				holes.push_back({ { c.x - h, c.y - h }, { c.x - h, c.y + h }, { c.x + h, c.y + h }, { c.x + h, c.y - h } });
			}
			if (next() < 0.5)
			{
				// In about half of the rounds a triangle near the centre joins in. It stays within
				// 1.5 of the middle, clear of the squares, which begin about 2.5 out.
				holes.push_back({ { 9.5, 9.0 }, { 9.0, 11.0 }, { 11.0, 10.5 } });
			}

			const Polygon polygon{ outer, holes };
			ASSERT_FALSE(polygon.isEmpty());
			EXPECT_NEAR(polygon.area(), ExpectedArea(outer, holes), 1e-3);
			ExpectCoverage(polygon, outer, holes);
		}
	}

	TEST(Polygon, SkippedValidationTriangulatesEitherOrientation)
	{
		const Array<Vec2> outer = Reversed(Square(0, 0, 10));
		const Array<Array<Vec2>> holes{ Reversed(SquareHole(2, 2, 3)) };
		// Both orientations are the wrong way round here: the outer ring counter-clockwise, the
		// hole clockwise. With validation skipped, the hole must still be cut out: 100 - 9 = 91.
		const Polygon polygon{ outer, holes, SkipValidation::Yes };
		EXPECT_DOUBLE_EQ(polygon.area(), 91.0);
		ExpectCoverage(polygon, outer, holes);
	}

	TEST(Polygon, CounterClockwiseOuterRingIsEmptyAndCorrectTurnsItClockwise)
	{
		const Array<Vec2> ring = Reversed(Square(0, 0, 10));

		EXPECT_EQ(Polygon::Validate(ring), PolygonValidityFailure::WrongOrientation);
		// A refused ring gives an empty polygon, not an exception.
		EXPECT_TRUE(Polygon{ ring }.isEmpty());

		const Array<Polygon> corrected = Polygon::Correct(ring);
		ASSERT_EQ(corrected.size(), 1u);
		EXPECT_TRUE(IsClockwise(corrected[0].outer()));
		EXPECT_DOUBLE_EQ(corrected[0].area(), 100.0);

		// The corrected ring may begin at another corner and runs the other way, so both point
		// lists are sorted and compared as sets.
		Array<Vec2> points = corrected[0].outer();
		Array<Vec2> expected = ring;
		// Orders by x and then by y, so points with equal x still have a fixed place.
		const auto less = [](const Vec2& a, const Vec2& b) { return (a.x < b.x) || ((a.x == b.x) && (a.y < b.y)); };
		std::sort(points.begin(), points.end(), less);
		std::sort(expected.begin(), expected.end(), less);
		EXPECT_EQ(points, expected);
	}

	TEST(Polygon, EmptyPolygonHasNoMeasuresAndTriangleThrows)
	{
		// Skipping validation does not lift the need for three points.
		const Polygon fromTwoPoints{ Array<Vec2>{ { 0, 0 }, { 1, 1 } }, {}, SkipValidation::Yes };

		for (const Polygon* polygon : { &fromTwoPoints })
		{
			EXPECT_TRUE(polygon->isEmpty());
			EXPECT_EQ(polygon->area(), 0.0);
			EXPECT_EQ(polygon->perimeter(), 0.0);
			EXPECT_EQ(polygon->num_triangles(), 0u);
			EXPECT_EQ(polygon->boundingRect(), RectF(0, 0, 0, 0));
		}

		const Polygon empty;
		try
		{
			(void)empty.triangle(0);
			// Reached only if the call above did not throw.
			FAIL() << "no exception";
		}
		catch (const std::out_of_range& e)
		{
			// The exact text is part of what is tested, so rewording the message breaks this
			// check.
			EXPECT_STREQ(e.what(), "Polygon::triangle(): index out of range");
		}
	}

	TEST(Polygon, MovedFromPolygonIsAValidEmptyPolygon)
	{
		Polygon source{ Square(0, 0, 10) };
		Polygon target{ std::move(source) };
		EXPECT_FALSE(target.isEmpty());
		// Reading a moved-from object is intended here: the class is expected to leave an empty
		// polygon behind.
		EXPECT_TRUE(source.isEmpty());
		EXPECT_TRUE(source.outer().empty());
		EXPECT_EQ(source.area(), 0.0);

		Polygon assigned;
		assigned = std::move(target);
		EXPECT_DOUBLE_EQ(assigned.area(), 100.0);

		// The source of a move assignment stays usable: measured, copied, assigned, given holes.
		EXPECT_TRUE(target.isEmpty());
		EXPECT_EQ(target.num_triangles(), 0u);
		// Calls that need an outer ring must refuse quietly on the moved-from polygon.
		EXPECT_FALSE(target.addHole(RectF(1, 1, 2, 2)));
		const Polygon copy = target;
		EXPECT_TRUE(copy.isEmpty());
		target = assigned;
		EXPECT_DOUBLE_EQ(target.area(), 100.0);
	}

	TEST(Polygon, MoreVerticesThanSixteenBitIndicesGiveTheEmptyPolygon)
	{
		// Spreads n points evenly over a circle of radius 1000, clockwise from the top.
		const auto ring = [](size_t n)
			{
				Array<Vec2> points;
				for (size_t i = 0; i < n; ++i)
				{
					const double angle = (2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n));
					points.push_back({ 1000.0 * std::sin(angle), -1000.0 * std::cos(angle) });
				}
				return points;
			};

		// 16-bit indices can name 65536 vertices, and this is one more.
		const Array<Vec2> tooMany = ring(65537);
		EXPECT_TRUE(Polygon(tooMany, {}, SkipValidation::Yes).isEmpty());
		// The limit is on the number of vertices: the one triangle given uses low indices, and the
		// polygon is still empty.
		EXPECT_TRUE(Polygon(tooMany, Array<TriangleIndex>{ { 0, 1, 2 } }, RectF(0, 0, 1, 1), SkipValidation::Yes).isEmpty());

		// Outer ring and holes count together.
		const Array<Vec2> outer = ring(65000);
		Array<Vec2> hole;
		for (int i = 0; i < 600; ++i)
		{
			hole.push_back({ 0.0, -100.0 + i * 0.1 });
		}
		hole.push_back({ 10.0, 0.0 });
		// 65000 outer points and 601 from the hole make 65601, over the limit although neither
		// ring is over it alone.
		EXPECT_TRUE(Polygon(outer, { hole }, SkipValidation::Yes).isEmpty());
	}

	TEST(Polygon, ValidationRejectsBadRings)
	{
		struct Case
		{
			const char* name;
			Array<Vec2> outer;
			Array<Array<Vec2>> holes;
			PolygonValidityFailure expected;
		};

		// Each faulty row is built to break one rule. In the crossing one the edge from (10, 10)
		// to (4, -2) cuts the top edge at (5, 0).
		const Case cases[] = {
			{ "valid", Square(0, 0, 4), {}, PolygonValidityFailure::NoFailure },
			{ "two points", { { 0, 0 }, { 1, 0 } }, {}, PolygonValidityFailure::FewPoints },
			{ "crossing edges", { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 4, -2 } }, {}, PolygonValidityFailure::SelfIntersections },
			{ "counter-clockwise", Reversed(Square(0, 0, 4)), {}, PolygonValidityFailure::WrongOrientation },
			{ "repeated point", { { 0, 0 }, { 4, 0 }, { 4, 0 }, { 4, 4 }, { 0, 4 } }, {}, PolygonValidityFailure::DuplicatePoints },
			{ "repeated point in a hole", Square(0, 0, 10), { { { 2, 2 }, { 2, 4 }, { 4, 4 }, { 4, 4 }, { 4, 2 } } }, PolygonValidityFailure::DuplicatePoints },
			{ "hole outside", Square(0, 0, 4), { SquareHole(10, 10, 2) }, PolygonValidityFailure::InteriorRingsOutside },
		};

		for (const auto& c : cases)
		{
			SCOPED_TRACE(c.name);
			EXPECT_EQ(Polygon::Validate(c.outer, c.holes), c.expected);
			// The constructor must agree with Validate: the polygon is empty exactly when a
			// failure is reported.
			EXPECT_EQ(Polygon(c.outer, c.holes).isEmpty(), (c.expected != PolygonValidityFailure::NoFailure));
		}

		// A point repeated apart from its twin pinches the ring: rejected too, unless validation is skipped.
		const Array<Vec2> pinched{ { 0, 0 }, { 4, 0 }, { 2, 2 }, { 4, 4 }, { 0, 4 }, { 2, 2 } };
		// Which failure is reported is left open, just that there is one.
		EXPECT_NE(Polygon::Validate(pinched), PolygonValidityFailure::NoFailure);
		EXPECT_TRUE(Polygon(pinched).isEmpty());
		EXPECT_FALSE(Polygon(pinched, {}, SkipValidation::Yes).isEmpty());
	}

	TEST(Polygon, SkippedValidationDropsShortHolesAndKeepsTheOrder)
	{
		// The middle hole has two points and is dropped. The other two must keep their order,
		// since callers address holes by index.
		const Polygon polygon{ Square(0, 0, 20), { SquareHole(2, 2, 2), { { 9, 9 }, { 9, 10 } }, SquareHole(10, 10, 3) }, SkipValidation::Yes };

		ASSERT_EQ(polygon.num_holes(), 2u);
		EXPECT_EQ(polygon.inners()[0], SquareHole(2, 2, 2));
		EXPECT_EQ(polygon.inners()[1], SquareHole(10, 10, 3));
		EXPECT_DOUBLE_EQ(polygon.area(), 400.0 - 4.0 - 9.0);
	}

	TEST(Polygon, CorrectOfAValidRingGivesTheSamePolygon)
	{
		const Array<Array<Vec2>> holes{ SquareHole(4, 4, 2) };
		const Polygon built{ Square(0, 0, 10), holes };
		const Array<Polygon> corrected = Polygon::Correct(Square(0, 0, 10), holes);

		ASSERT_EQ(corrected.size(), 1u);
		// The rings are compared without sorting: a ring that is already valid keeps its starting
		// point and direction, and the triangles come out the same.
		EXPECT_EQ(corrected[0].outer(), built.outer());
		EXPECT_EQ(corrected[0].inners(), built.inners());
		EXPECT_EQ(corrected[0].indices(), built.indices());
	}

	TEST(Polygon, CorrectSplitsSelfIntersectionsAndSubtractsHoles)
	{
		// A bow tie: two triangles meeting at (2, 2).
		const Array<Polygon> bowTie = Polygon::Correct(Array<Vec2>{ { 0, 0 }, { 4, 4 }, { 4, 0 }, { 0, 4 } });
		ASSERT_EQ(bowTie.size(), 2u);
		// Each triangle has a base of 4 and a height of 2, so each has an area of 4.
		EXPECT_NEAR(bowTie[0].area() + bowTie[1].area(), 8.0, 1e-9);

		// Two overlapping holes, given clockwise, become one united cut.
		const Array<Polygon> cut = Polygon::Correct(Square(0, 0, 10), { Square(2, 2, 4), Square(4, 4, 4) });
		ASSERT_EQ(cut.size(), 1u);
		// Two 4 x 4 holes share 2 x 2, so the cut is 16 + 16 - 4 = 28.
		EXPECT_NEAR(cut[0].area(), 100.0 - 28.0, 1e-9);

		for (const auto& polygon : cut)
		{
			EXPECT_EQ(Polygon::Validate(polygon.outer(), polygon.inners()), PolygonValidityFailure::NoFailure);
		}

		// A hole outside the filled area cuts nothing.
		const Array<Polygon> stray = Polygon::Correct(Square(0, 0, 4), { SquareHole(10, 10, 2) });
		ASSERT_EQ(stray.size(), 1u);
		EXPECT_FALSE(stray[0].hasHoles());
		EXPECT_DOUBLE_EQ(stray[0].area(), 16.0);

		// A repeated point pinches the ring into two loops.
		const Array<Polygon> pinched = Polygon::Correct(Array<Vec2>{ { 0, 0 }, { 2, 0 }, { 2, 2 }, { 4, 2 }, { 4, 4 }, { 2, 4 }, { 2, 2 }, { 0, 2 } });
		ASSERT_EQ(pinched.size(), 2u);
		// Two 2 x 2 squares that meet at (2, 2).
		EXPECT_NEAR(pinched[0].area() + pinched[1].area(), 8.0, 1e-9);
	}

	TEST(Polygon, CorrectOfUnusableInputGivesNoPolygonInsteadOfThrowing)
	{
		const double nan = std::numeric_limits<double>::quiet_NaN();
		const double inf = std::numeric_limits<double>::infinity();
		// In turn: a NaN, infinities, three points in line, an edge walked back and forth, and
		// coordinates so large that their products overflow a double.
		const Array<Array<Vec2>> rings = {
			{ { 0, 0 }, { nan, 0 }, { 1, 1 }, { 0, 1 } },
			{ { 0, 0 }, { inf, 0 }, { inf, inf }, { 0, 1 } },
			{ { 0, 0 }, { 1, 0 }, { 2, 0 } },
			{ { 0, 0 }, { 4, 0 }, { 0, 0 }, { 4, 0 } },
			{ { 0, 0 }, { 1e300, 1 }, { -1e300, 2 }, { 1e300, 3 }, { -1e300, 4 } },
		};

		for (const auto& ring : rings)
		{
			// Declared outside the checked call so that it is still usable, and empty, if the call
			// throws.
			Array<Polygon> result;
			EXPECT_NO_THROW(result = Polygon::Correct(ring));
			// The result may be empty. Whatever does come back must pass validation.
			for (const auto& polygon : result)
			{
				EXPECT_EQ(Polygon::Validate(polygon.outer(), polygon.inners()), PolygonValidityFailure::NoFailure);
			}
		}
	}

	TEST(Polygon, CorrectOnePicksTheLargestPartAndTheFirstOnTies)
	{
		// Two equal triangles of a bow tie: the first part wins.
		const Array<Vec2> bowTie{ { 0, 0 }, { 4, 4 }, { 4, 0 }, { 0, 4 } };
		const Polygon one = Polygon::CorrectOne(bowTie);
		EXPECT_EQ(one.outer(), Polygon::Correct(bowTie)[0].outer());

		// With no part to choose from the result is the empty polygon.
		EXPECT_TRUE(Polygon::CorrectOne(Array<Vec2>{ { 0, 0 }, { 1, 0 } }).isEmpty());
	}

	TEST(Polygon, AddHole)
	{
		// Without an outer ring there is nothing to cut a hole into.
		EXPECT_FALSE(Polygon{}.addHole(RectF(1, 1, 2, 2)));

		Polygon polygon{ Square(0, 0, 20) };
		EXPECT_FALSE(polygon.addHole(Array<Vec2>{ { 1, 1 }, { 2, 2 } }));

		// Clockwise rings are reversed and accepted.
		EXPECT_TRUE(polygon.addHole(Square(2, 2, 2)));
		// The stored ring begins at (2, 4), the old last corner: the points are reversed in place
		// and not rotated back to the old start.
		EXPECT_EQ(polygon.inners().back(), Reversed(Square(2, 2, 2)));
		EXPECT_TRUE(polygon.addHole(RectF(6, 6, 2, 2)));
		EXPECT_TRUE(polygon.addHole(Triangle{ Vec2{ 12, 2 }, Vec2{ 16, 2 }, Vec2{ 14, 5 } }));
		EXPECT_TRUE(polygon.addHole(Quad{ Vec2{ 2, 12 }, Vec2{ 4, 12 }, Vec2{ 4, 14 }, Vec2{ 2, 14 } }));
		EXPECT_EQ(polygon.num_holes(), 4u);
		// The square, the rectangle and the quad take 4 each, the triangle 4 * 3 / 2 = 6, which
		// leaves 382.
		EXPECT_NEAR(polygon.area(), 400.0 - 4.0 - 4.0 - 6.0 - 4.0, 1e-4);

		// A hole sticking out changes nothing.
		const auto indices = polygon.indices();
		EXPECT_FALSE(polygon.addHole(RectF(18, 18, 5, 5)));
		EXPECT_EQ(polygon.num_holes(), 4u);
		EXPECT_EQ(polygon.indices(), indices);
		EXPECT_EQ(polygon.boundingRect(), RectF(0, 0, 20, 20));

		// Quality below 3 is raised to 3.
		Polygon disc{ Square(0, 0, 20) };
		// The polygon takes a copy of the shape's points as a ring, here with the fewest a ring
		// can have.
		EXPECT_TRUE(disc.addHole(Circle{ 10, 10, 3 }, 0));
		EXPECT_EQ(disc.inners()[0].size(), 3u);
		// The circle's points must end up counter-clockwise, like any other hole.
		EXPECT_FALSE(IsClockwise(disc.inners()[0]));

		// No points from a RoundRect without a positive radius.
		EXPECT_FALSE(disc.addHole(RoundRect{ 1, 1, 3, 3, 0 }));
		// Spans 1 to 5 in both directions, well clear of the hole around (10, 10).
		EXPECT_TRUE(disc.addHole(RoundRect{ 1, 1, 4, 4, 1 }));
	}

	TEST(Polygon, IsClockwiseOnScreen)
	{
		EXPECT_TRUE(IsClockwise(Array<Vec2>{ { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } }));
		EXPECT_FALSE(IsClockwise(Array<Vec2>{ { 0, 1 }, { 1, 1 }, { 1, 0 }, { 0, 0 } }));
		// Two points enclose no area, so they are not clockwise.
		EXPECT_FALSE(IsClockwise(Array<Vec2>{ { 0, 0 }, { 1, 0 } }));
	}

	TEST(Polygon, HasDuplicatePointsFindsAnyRepeat)
	{
		const Array<Vec2> adjacent{ { 0, 0 }, { 0, 0 }, { 1, 1 } };
		const Array<Vec2> apart{ { 0, 0 }, { 1, 1 }, { 2, 0 }, { 0, 0 } };
		const Array<Vec2> none{ { 0, 0 }, { 1, 1 }, { 2, 0 } };
		EXPECT_TRUE(HasDuplicatePoints(adjacent.data(), adjacent.size()));
		// The first and last points are equal here: a ring is closed implicitly, so repeating its
		// start counts as a duplicate.
		EXPECT_TRUE(HasDuplicatePoints(apart.data(), apart.size()));
		EXPECT_FALSE(HasDuplicatePoints(none.data(), none.size()));
	}

	TEST(Polygon, BuildPolygonsFromRingsPlacesHoles)
	{
		// A filled ring with a hole, and a stray hole outside every filled ring.
		const Array<Polygon> one = BuildPolygonsFromRings({ Square(0, 0, 10), SquareHole(3, 3, 2), SquareHole(20, 20, 2) });
		// The stray hole at (20, 20) has no filled ring to belong to and is left out without an
		// error.
		ASSERT_EQ(one.size(), 1u);
		EXPECT_EQ(one[0].num_holes(), 1u);
		EXPECT_DOUBLE_EQ(one[0].area(), 96.0);

		// A glyph with an island: ring, hole, ring inside the hole, hole inside the island. The inner
		// hole lies in both filled rings and goes to the island, whose outline is nearer.
		const Array<Polygon> nested = BuildPolygonsFromRings({ Square(0, 0, 30), SquareHole(5, 5, 20), Square(10, 10, 10), SquareHole(14, 14, 2) });
		// The polygons come in the order of their filled rings: the outer one first, with 900 -
		// 400, then the island, with 100 - 4.
		ASSERT_EQ(nested.size(), 2u);
		EXPECT_EQ(nested[0].num_holes(), 1u);
		EXPECT_EQ(nested[1].num_holes(), 1u);
		EXPECT_DOUBLE_EQ(nested[0].area(), 900.0 - 400.0);
		EXPECT_DOUBLE_EQ(nested[1].area(), 100.0 - 4.0);

		// Holes alone make no polygon.
		EXPECT_TRUE(BuildPolygonsFromRings({ SquareHole(0, 0, 4) }).empty());
	}

	TEST(Polygon, ShapesConvertToPolygons)
	{
		EXPECT_DOUBLE_EQ(RectF(1, 2, 4, 5).asPolygon().area(), 20.0);
		// A rectangle of zero width has no area to fill and becomes the empty polygon.
		EXPECT_TRUE(RectF(1, 2, 0, 5).asPolygon().isEmpty());
		EXPECT_EQ(Rect(0, 0, 3, 3).asPolygon().num_triangles(), 2u);
		EXPECT_DOUBLE_EQ(Triangle(Vec2{ 0, 0 }, Vec2{ 4, 0 }, Vec2{ 0, 4 }).asPolygon().area(), 8.0);
		EXPECT_DOUBLE_EQ(Quad(Vec2{ 0, 0 }, Vec2{ 4, 0 }, Vec2{ 4, 4 }, Vec2{ 0, 4 }).asPolygon().area(), 16.0);
		// The 64 points lie on the circle, so the area falls short of 100 pi by about 0.5.
		EXPECT_NEAR(Circle(0, 0, 10).asPolygon(64).area(), 100.0 * std::numbers::pi, 2.0);
		EXPECT_FALSE(RoundRect(0, 0, 10, 10, 2).asPolygon().isEmpty());
		// With all four radii at zero the corners stay square and the full area remains.
		EXPECT_NEAR(RectF(0, 0, 10, 10).rounded(0, 0, 0, 0).area(), 100.0, 1e-6);
	}
}
