#include <gtest/gtest.h>
#include <cmath>
#include <numbers>
#include <sstream>
#include "base/Format.hpp"
#include "fakes/RecordingRenderer2D.hpp"
#include "fakes/ScriptedInput.hpp"
#include "geometry/Ellipse.hpp"
#include "geometry/LineString.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Triangle.hpp"
#include "geometry/RectF.hpp"
#include "geometry/Shape2D.hpp"
#include "geometry/Spline2D.hpp"
#include "ShapeTestSupport.hpp"

namespace qrv
{
	using fakes::ScopedRenderer2D;
	using fakes::ScriptedInput;
	using testing::PointsNear;
	using testing::Vec2Near;

	namespace
	{
		// Clockwise on a screen whose y axis points down, the order validation accepts for an
		// outer ring. It is shared and const, so tests that append to it take a copy first.
		const Polygon Square{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 }, Vec2{ 0, 10 } };

		// The hole runs counter-clockwise, from (2, 2) down to (2, 4), opposite to the outer ring.
		// The filled area is 100 - 4 = 96.
		[[nodiscard]] Polygon SquareWithHole()
		{
			return Polygon{ Array<Vec2>{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 }, Vec2{ 0, 10 } },
				{ Array<Vec2>{ Vec2{ 2, 2 }, Vec2{ 2, 4 }, Vec2{ 4, 4 }, Vec2{ 4, 2 } } } };
		}

		::testing::AssertionResult RectNear(const RectF& actual, const RectF& expected, const double tolerance)
		{
			// Position and extent are compared one by one with an absolute tolerance. A NaN in
			// either rectangle makes a comparison false and so counts as a failure.
			if ((std::abs(actual.x - expected.x) <= tolerance) && (std::abs(actual.y - expected.y) <= tolerance)
				&& (std::abs(actual.w - expected.w) <= tolerance) && (std::abs(actual.h - expected.h) <= tolerance))
			{
				return ::testing::AssertionSuccess();
			}

			// The formatted text is a UTF-32 string, so it is converted before it goes into the
			// message.
			return ::testing::AssertionFailure() << Format(actual).toUTF8() << " is not within " << tolerance << " of " << Format(expected).toUTF8();
		}
	}

	TEST(PolygonText, RingsInParenthesesWithDefaultStreamDigits)
	{
		const Polygon triangle{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 } };
		EXPECT_EQ(Format(triangle), U"(((0, 0),(10, 0),(10, 10)))");
		EXPECT_EQ(Format(SquareWithHole()), U"(((0, 0),(10, 0),(10, 10),(0, 10)),((2, 2),(2, 4),(4, 4),(4, 2)))");
		// An empty polygon still prints the parentheses of its empty outer ring.
		EXPECT_EQ(Format(Polygon{}), U"(())");

		std::ostringstream os;
		// The stream's own precision must not reach the coordinates. With two digits 1/3 would
		// print as 0.33, but six are expected, and 1000000 needs seven and so turns into 1e+06.
		os.precision(2);
		os << Polygon{ Vec2{ 0.1, 0 }, Vec2{ 1000000, 0 }, Vec2{ 1.0 / 3, 10 } };
		EXPECT_EQ(os.str(), "(((0.1, 0),(1e+06, 0),(0.333333, 10)))");
	}

	TEST(PolygonTransforms, MoveRotateScale)
	{
		const Polygon square{ Vec2{ 100, 100 }, Vec2{ 110, 100 }, Vec2{ 110, 110 }, Vec2{ 100, 110 } };
		// With y pointing down, a quarter turn about the origin maps (x, y) to (-y, x), so (100,
		// 100) lands on (-100, 100). The x range becomes -110 to -100 and the y range stays 100 to
		// 110.
		const Polygon turned = square.rotated(std::numbers::pi / 2);
		EXPECT_TRUE(Vec2Near(turned.outer()[0], Vec2{ -100, 100 }, 1e-9));
		EXPECT_TRUE(RectNear(turned.boundingRect(), RectF{ -110, 100, 10, 10 }, 1e-9));
		// The float vertices have to turn together with the double rings. They get a wider
		// tolerance because of their lower precision.
		EXPECT_NEAR(turned.vertices()[0].x, -100.0f, 1e-3f);

		// Half a turn about the square's own centre swaps opposite corners.
		const Polygon around = square.rotatedAt(Vec2{ 105, 105 }, std::numbers::pi);
		EXPECT_TRUE(Vec2Near(around.outer()[0], Vec2{ 110, 110 }, 1e-9));

		// A move has to shift the outer ring, the holes, the bounds and the triangulated vertices
		// alike, so each is checked. Vertex 4 is the first hole corner, because the four outer
		// corners come before it.
		const Polygon moved = SquareWithHole().movedBy(5, 1);
		EXPECT_EQ(moved.outer()[1], (Vec2{ 15, 1 }));
		EXPECT_EQ(moved.inners()[0][0], (Vec2{ 7, 3 }));
		EXPECT_EQ(moved.boundingRect(), (RectF{ 5, 1, 10, 10 }));
		EXPECT_EQ(moved.vertices()[4], (Float2{ 7, 3 }));

		Polygon empty;
		// Moving an empty polygon must not push its zero bounds to (3, 3).
		empty.moveBy(3, 3);
		EXPECT_EQ(empty.boundingRect(), (RectF{ 0, 0, 0, 0 }));

		// The sine comes before the cosine: 1 and 0 mean a quarter turn, and the offset is added
		// afterwards. Corner (10, 0) turns to (0, 10) and then moves to (100, 10).
		const Polygon t = Square.transformed(1, 0, Vec2{ 100, 0 });
		EXPECT_TRUE(Vec2Near(t.outer()[1], Vec2{ 100, 10 }, 1e-12));

		// Distances from the fixed point double: the corner at 0 goes to 10 + (0 - 10) * 2 = -10,
		// while (10, 10) stays put.
		const Polygon scaled = Square.scaledAt(Vec2{ 10, 10 }, 2);
		EXPECT_EQ(scaled.outer()[0], (Vec2{ -10, -10 }));
		EXPECT_EQ(scaled.boundingRect(), (RectF{ -10, -10, 20, 20 }));

		// A mirror keeps the scaled bounds as they are, negative extent included.
		const Polygon mirrored = Square.scaled(-1);
		EXPECT_EQ(mirrored.boundingRect(), (RectF{ 0, 0, -10, -10 }));
		EXPECT_FALSE(mirrored.intersects(RectF{ -6, -6, 2, 2 }));

		Array<Polygon> polygons{ Square, Square };
		// Works in place on the array. The second element is checked to show that the scaling goes
		// past the first.
		ScalePolygons(polygons, 3);
		EXPECT_EQ(polygons[1].outer()[2], (Vec2{ 30, 30 }));
	}

	TEST(PolygonOutline, RingAndPieces)
	{
		// Closing the ring repeats the first corner at the end, hence 4 + 1 points.
		EXPECT_EQ(Square.outline(CloseRing::Yes).size(), 5u);
		EXPECT_TRUE(Polygon{}.outline().isEmpty());
		// A length of 40 is the whole perimeter, so the piece ends where it began.
		EXPECT_TRUE(PointsNear(Square.outline(0, 40).asArray(), { Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 }, Vec2{ 0, 10 }, Vec2{ 0, 0 } }));
		// A negative start counts back from the first corner: -1 is the point (0, 1) on the last
		// edge. Two units on from there the path passes the corner (0, 0) and ends at (1, 0), and
		// the corner is kept as a point.
		EXPECT_TRUE(PointsNear(Square.outline(-1, 2).asArray(), { Vec2{ 0, 1 }, Vec2{ 0, 0 }, Vec2{ 1, 0 } }));
		// A negative length runs backwards, and the piece is still given in ring order: from 5
		// back by 2 is the same as from 3 on by 2.
		EXPECT_EQ(Square.outline(5, -2), Square.outline(3, 2));
	}

	TEST(PolygonMouse, ButtonFirstThenTheCursor)
	{
		ScriptedInput input;
		input.setCursor(Vec2{ 5, 5 });
		EXPECT_TRUE(Square.mouseOver());
		EXPECT_TRUE(SquareWithHole().mouseOver());
		// The point (3, 3) lies in the hole, which spans 2 to 4, but inside the plain square used
		// below.
		input.setCursor(Vec2{ 3, 3 });
		EXPECT_FALSE(SquareWithHole().mouseOver());

		// With no button down the answer must come without asking for the cursor, so the read
		// count may not change. The cursor is inside the square here, so the false result is due
		// to the button alone.
		const size_t reads = input.cursorReads();
		EXPECT_FALSE(Square.leftClicked());
		EXPECT_EQ(input.cursorReads(), reads);
		input.press(MouseR);
		EXPECT_TRUE(Square.rightClicked());
		EXPECT_TRUE(Square.rightPressed());
		EXPECT_FALSE(Square.rightReleased());
	}

	TEST(PolygonDrawing, RendererCalls)
	{
		// Stands in for the renderer while it is in scope and records the calls made by the draws
		// below.
		ScopedRenderer2D scope;
		const Polygon polygon = SquareWithHole();
		polygon.draw(ColorF{ 1, 0, 0, 1 });
		polygon.draw(Vec2{ 3, 4 });
		polygon.drawTransformed(0.0, Vec2{ 1, 2 });
		polygon.drawFrame(2.0);
		Square.drawWireframe(Vec2{ 1, 1 }, 1.0);
		Polygon{}.drawFrame();
		Polygon{}.drawWireframe();

		const auto& calls = scope.renderer.calls;
		// Three fills give one call each, the frame gives one for the outer ring and one for the
		// hole, and the wireframe gives one for each of the square's two triangles. The two empty
		// polygons add nothing, which makes 7. The entries are indexed below, so a wrong count
		// must stop the test.
		ASSERT_EQ(calls.size(), 7u);
		EXPECT_EQ(calls[0].op, "addPolygon");
		EXPECT_FALSE(calls[0].offset.has_value());
		EXPECT_EQ(calls[1].offset, (Optional<Float2>{ Float2{ 3, 4 } }));
		EXPECT_EQ(calls[2].op, "addPolygonTransformed");
		// An angle of 0 has sine 0 and cosine 1, and they arrive in that order.
		EXPECT_EQ(calls[2].args[2], 0.0f);
		EXPECT_EQ(calls[2].args[3], 1.0f);
		EXPECT_EQ(calls[3].op, "addStyledLineString");
		EXPECT_EQ(calls[3].points.size(), 4u);
		EXPECT_TRUE(calls[3].closeRing);
		EXPECT_TRUE(calls[3].style.hasSquareCap());
		// The hole is drawn as a ring of its own, beginning at its first corner.
		EXPECT_EQ(calls[4].points.front(), (Vec2{ 2, 2 }));
		EXPECT_EQ(calls[5].op, "addPolygonFrame");
		EXPECT_EQ(calls[5].points.size(), 3u);
		EXPECT_EQ(calls[6].op, "addPolygonFrame");
	}

	TEST(LineStringBuffer, FlatEndsAndRoundEnds)
	{
		const LineString segment{ Vec2{ 0, 0 }, Vec2{ 10, 0 } };
		// Flat ends stop at the end points, so the strip is 10 long and 1 wide on either side: an
		// area of 20.
		const Polygon buffer = segment.calculateBuffer(1);
		EXPECT_TRUE(RectNear(buffer.boundingRect(), RectF{ 0, -1, 10, 2 }, 1e-9));
		EXPECT_NEAR(buffer.area(), 20.0, 1e-4);

		// Round ends add half a disc at each end, together one disc of radius 1 with area pi. The
		// tolerance allows for arcs made of straight pieces.
		const Polygon round = segment.calculateRoundBuffer(1);
		EXPECT_TRUE(RectNear(round.boundingRect(), RectF{ -1, -1, 12, 2 }, 1e-9));
		EXPECT_NEAR(round.area(), 20.0 + std::numbers::pi, 0.05);
		// A quality of zero or below must still give a usable shape.
		EXPECT_FALSE(segment.calculateRoundBuffer(1, 0).isEmpty());
		EXPECT_FALSE(segment.calculateRoundBuffer(1, -5).isEmpty());

		// A closed square of corners gives a frame: one polygon with one hole.
		const LineString corners{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 }, Vec2{ 0, 10 } };
		// The distance applies to both sides of the line: the outside measures 12 x 12 and the
		// hole 8 x 8.
		const Polygon frame = corners.calculateBufferClosed(1);
		EXPECT_EQ(frame.num_holes(), 1u);
		EXPECT_NEAR(frame.area(), 144.0 - 64.0, 1e-3);
		// Two points enclose nothing, so closing them gives the same result as the open line.
		EXPECT_EQ(Format(segment.calculateBufferClosed(1)), Format(buffer));
		EXPECT_EQ(Format(corners.calculateBufferClosed(1, 3)), Format(frame));
		EXPECT_TRUE(LineString{}.calculateBuffer(1).isEmpty());
	}

	TEST(PolygonBuffer, PositiveGrowsNegativeShrinksZeroCopies)
	{
		const Polygon grown = Square.calculateBuffer(1);
		EXPECT_TRUE(RectNear(grown.boundingRect(), RectF{ -1, -1, 12, 12 }, 1e-9));
		// Sharp corners give 12 x 12 = 144. Rounded ones would give about 143.14, which this
		// tolerance tells apart.
		EXPECT_NEAR(grown.area(), 144.0, 1e-3);

		const Polygon shrunk = Square.calculateBuffer(-1);
		EXPECT_TRUE(RectNear(shrunk.boundingRect(), RectF{ 1, 1, 8, 8 }, 1e-9));

		// Growing widens the outside and narrows the hole, and both add area.
		EXPECT_GT(SquareWithHole().calculateRoundBuffer(0.5).area(), SquareWithHole().area());
		EXPECT_EQ(Format(Square.calculateBuffer(0)), Format(Square));
		EXPECT_TRUE(Polygon{}.calculateBuffer(1).isEmpty());

		// A dumbbell whose bar a negative buffer cuts: two polygons, so none.
		const Polygon dumbbell{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 4 }, Vec2{ 20, 4 }, Vec2{ 20, 0 }, Vec2{ 30, 0 },
			Vec2{ 30, 10 }, Vec2{ 20, 10 }, Vec2{ 20, 6 }, Vec2{ 10, 6 }, Vec2{ 10, 10 }, Vec2{ 0, 10 } };
		// Were the outline itself refused, it would be empty and the next check would pass for the
		// wrong reason.
		ASSERT_FALSE(dumbbell.isEmpty());
		// The bar is 2 high, from y = 4 to 6, and losing 1.5 on both sides removes it. The two 10
		// x 10 blocks survive as separate 7 x 7 squares.
		EXPECT_TRUE(dumbbell.calculateBuffer(-1.5).isEmpty());
	}

	TEST(PolygonUnion, OnePolygonOrNothing)
	{
		Polygon polygon = Square;
		// The squares overlap in 5 x 5, so the union covers 100 + 100 - 25 = 175.
		EXPECT_TRUE(polygon.append(RectF{ 5, 5, 10, 10 }));
		EXPECT_NEAR(polygon.area(), 175.0, 1e-3);
		EXPECT_TRUE(RectNear(polygon.boundingRect(), RectF{ 0, 0, 15, 15 }, 1e-9));

		// A union that would leave two separate parts is refused, and the polygon must keep its
		// old rings. The text is compared because it lists every ring point.
		const std::string before = Format(polygon).toUTF8();
		EXPECT_FALSE(polygon.append(RectF{ 100, 100, 5, 5 }));
		EXPECT_EQ(Format(polygon).toUTF8(), before);

		Polygon other = Square;
		// Sharing an edge without overlapping is enough to unite.
		EXPECT_TRUE(other.append(Square.movedBy(10, 0)));
		EXPECT_NEAR(other.area(), 200.0, 1e-3);
	}

	TEST(PolygonUnion, AResultTooLargeForSixteenBitIndicesIsNoUnion)
	{
		// The same two discs with fewer points unite into one polygon.
		Polygon coarse = Ellipse{ 0, 0, 100, 100 }.asPolygon(1000);
		EXPECT_TRUE(coarse.append(Ellipse{ 190, 0, 100, 100 }.asPolygon(1000)));

		// Each disc fits into 16-bit indices by itself. The overlap is narrow, with centres 190
		// apart and radii of 100, so it swallows only about a tenth of each ring. Roughly 72000
		// points remain, more than the 65536 that such indices can name.
		Polygon left = Ellipse{ 0, 0, 100, 100 }.asPolygon(40000);
		const Polygon right = Ellipse{ 190, 0, 100, 100 }.asPolygon(40000);
		ASSERT_EQ(left.vertices().size(), 40000u);
		EXPECT_FALSE(left.append(right));
		// A refused union leaves the left disc as it was.
		EXPECT_EQ(left.vertices().size(), 40000u);
	}

	TEST(PolygonMeasures, CentroidAndConvexHull)
	{
		// No area to divide by: the result is the origin and not NaN.
		EXPECT_EQ(Polygon{}.centroid(), (Vec2{ 0, 0 }));
		EXPECT_TRUE(Vec2Near(Square.centroid(), Vec2{ 5, 5 }, 1e-12));

		const Polygon notch{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 }, Vec2{ 5, 5 }, Vec2{ 0, 10 } };
		// The hull bridges the notch at (5, 5), which raises the area from 75 to 100.
		const Polygon hull = notch.computeConvexHull();
		EXPECT_EQ(hull.outer().size(), 4u);
		EXPECT_NEAR(hull.area(), 100.0, 1e-6);
		EXPECT_TRUE(Polygon{}.computeConvexHull().isEmpty());
	}

	TEST(PolygonSimplified, DropsNearlyCollinearPoints)
	{
		const Polygon bumpy{ Vec2{ 0, 0 }, Vec2{ 50, 0.5 }, Vec2{ 100, 0 }, Vec2{ 100, 100 }, Vec2{ 0, 100 } };
		// The second point lies 0.5 off the line between its neighbours, within the default
		// tolerance. A negative tolerance, as below, removes nothing.
		EXPECT_EQ(bumpy.simplified().outer().size(), 4u);
		EXPECT_EQ(bumpy.simplified(-1).outer().size(), 5u);
		EXPECT_TRUE(Polygon{}.simplified().isEmpty());
		// A tolerance as large as the square leaves too few points for a ring, which gives the
		// empty polygon.
		EXPECT_TRUE(Square.simplified(100).isEmpty());
	}

	TEST(ShapesAsPolygons, EllipseShapeAndSpline)
	{
		EXPECT_TRUE(Ellipse(0, 0, 10, 0).asPolygon().isEmpty());

		// Fewer than three points make no ring, so a quality of 2 is raised to 3.
		const Polygon small = Ellipse(0, 0, 10, 5).asPolygon(2);
		EXPECT_EQ(small.vertices().size(), 3u);
		EXPECT_EQ(small.num_triangles(), 1u);

		const Polygon ellipse = Ellipse(10, 20, 10, 5).asPolygon();
		// The ring starts at angle 0, to the right of the centre, and runs clockwise on screen.
		// Point 6 is a quarter of the way round, at the bottom, which fits a default of 24 points.
		EXPECT_TRUE(Vec2Near(ellipse.outer()[0], Vec2{ 20, 20 }, 1e-5));
		EXPECT_TRUE(Vec2Near(ellipse.outer()[6], Vec2{ 10, 25 }, 1e-5));
		// A ring of 24 points inscribed in the ellipse covers about 155.3 of its 157.1.
		EXPECT_NEAR(ellipse.area(), 50 * std::numbers::pi, 2.0);

		const Polygon heart = Shape2D::Heart(10).asPolygon();
		EXPECT_EQ(heart.vertices().size(), 20u);
		// A simple ring of n points splits into n - 2 triangles.
		EXPECT_EQ(heart.num_triangles(), 18u);
		EXPECT_TRUE(Shape2D{}.asPolygon().isEmpty());

		const Spline2D open{ Array<Vec2>{ Vec2{ 0, 0 }, Vec2{ 30, 0 } } };
		// The line is 30 long and gains 2 at both ends and on both sides: 34 x 4.
		EXPECT_TRUE(RectNear(open.calculateRoundBuffer(2).boundingRect(), RectF{ -2, -2, 34, 4 }, 1e-6));
		const Spline2D ring{ Array<Vec2>{ Vec2{ 0, 0 }, Vec2{ 30, 0 }, Vec2{ 30, 30 }, Vec2{ 0, 30 } }, true };
		EXPECT_EQ(ring.calculateRoundBuffer(2).num_holes(), 1u);
		EXPECT_TRUE(Spline2D{}.calculateRoundBuffer(2).isEmpty());
	}
}

namespace qrv
{
	// The library is handed the corners in reverse order and the first two again (p2, p1, p0, p2, p1):
	// the miter corners of the grown triangle, with the points the repeated side leaves on the
	// others. Corners given the other way round grow the same shape.
	TEST(ShapeBuffers, TrianglesAndQuadsBufferTheirReversedAndWrappedCorners)
	{
		const Triangle clockwise{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 0, 10 } };
		// s is how far each coordinate moves when the slanted side is pushed out by 1. m is the
		// reach of the miter at a 45 degree corner: the pushed side x + y = 10 + sqrt(2) meets y =
		// -1 at x = 10 + m.
		const double s = (std::numbers::sqrt2 / 2);
		const double m = (1 + std::numbers::sqrt2);
		const Polygon grown = clockwise.calculateBuffer(1);
		EXPECT_TRUE(PointsNear(grown.outer(), { Vec2{ (10 + s), s }, Vec2{ s, (10 + s) }, Vec2{ -1, (10 + m) }, Vec2{ -1, 10 },
			Vec2{ -1, 0 }, Vec2{ -1, -1 }, Vec2{ 0, -1 }, Vec2{ 10, -1 }, Vec2{ (10 + m), -1 } }, 1e-9));
		// The grown triangle is again right-angled, with legs from -1 to 10 + m, that is 11 + m
		// long.
		EXPECT_NEAR(grown.area(), ((10 + 1 + m) * (10 + 1 + m) / 2), 1e-4); // the area is taken over float vertices

		const Triangle counterClockwise{ Vec2{ 0, 0 }, Vec2{ 0, 10 }, Vec2{ 10, 0 } };
		EXPECT_NEAR(counterClockwise.calculateBuffer(1).area(), grown.area(), 1e-4);

		for (const Triangle& triangle : { clockwise, counterClockwise })
		{
			// Growing by 1 adds at least the perimeter times 1, about 34, so 20 is a loose lower
			// bound.
			EXPECT_GT(triangle.calculateRoundBuffer(1).area(), 50.0 + 20.0);
			EXPECT_LT(triangle.calculateBuffer(-1).area(), 50.0);
		}

		EXPECT_EQ(Format(clockwise.calculateBuffer(0)), Format(clockwise.asPolygon()));

		const Quad square{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 }, Vec2{ 0, 10 } };
		const Polygon grownSquare = square.calculateBuffer(1);
		// Four of these ten points are the miter corners at -1 and 11. The other six lie on the
		// sides, where the wrapped corners leave them.
		EXPECT_TRUE(PointsNear(grownSquare.outer(), { Vec2{ 10, 11 }, Vec2{ -1, 11 }, Vec2{ -1, 10 }, Vec2{ -1, -1 }, Vec2{ 0, -1 },
			Vec2{ 10, -1 }, Vec2{ 11, -1 }, Vec2{ 11, 0 }, Vec2{ 11, 10 }, Vec2{ 11, 11 } }, 1e-9));
		EXPECT_NEAR(grownSquare.area(), 144.0, 1e-9);
		const Quad counterClockwiseSquare{ Vec2{ 0, 0 }, Vec2{ 0, 10 }, Vec2{ 10, 10 }, Vec2{ 10, 0 } };
		EXPECT_NEAR(counterClockwiseSquare.calculateBuffer(1).area(), 144.0, 1e-9);
		EXPECT_NEAR(square.calculateBuffer(-1).area(), 64.0, 1e-9);
		// Each rounded corner covers a quarter disc instead of a full unit square.
		EXPECT_LT(square.calculateRoundBuffer(1).area(), 144.0);
		EXPECT_EQ(Format(square.calculateRoundBuffer(0)), Format(square.asPolygon()));
	}

	// The polygon goes to the library with its rings as they are. Reversed, as the model of an
	// earlier design wanted, the outer ring and the hole would swap roles: the square with its hole
	// grown by 0.5 would come out with an area of 9 instead of 11 x 11 less 1 x 1.
	TEST(PolygonBuffer, RingsGoInAsTheyAreSoAHoleShrinksWhileTheOutsideGrows)
	{
		// The areas below are worked out from this one, so a changed fixture should stop the test
		// here.
		ASSERT_NEAR(SquareWithHole().area(), 96.0, 1e-9);
		const Polygon grown = SquareWithHole().calculateBuffer(0.5);
		EXPECT_NEAR(grown.area(), 120.0, 1e-9);
		ASSERT_EQ(grown.num_holes(), 1u);
		EXPECT_TRUE(RectNear(grown.boundingRect(), RectF{ -0.5, -0.5, 11, 11 }, 1e-9));
		// Shrinking does the opposite: the outside falls to 9 x 9 and the hole widens to 3 x 3.
		EXPECT_NEAR(SquareWithHole().calculateBuffer(-0.5).area(), (9.0 * 9.0) - (3.0 * 3.0), 1e-9);
	}
}

namespace qrv
{
	TEST(ShapesAsPolygons, ShapeConstructorAndEllipseHole)
	{
		const Shape2D star = Shape2D::Star(10, Vec2{ 50, 50 });
		const Polygon polygon{ star };
		// The shape's own vertices and triangles are taken over as they are, not triangulated
		// again.
		EXPECT_EQ(polygon.vertices(), star.vertices);
		EXPECT_EQ(polygon.indices(), star.indices);
		EXPECT_EQ(polygon.outer().size(), 10u);
		EXPECT_NEAR(polygon.boundingRect().y, 40.0, 1e-5);
		EXPECT_TRUE(Polygon{ Shape2D{} }.isEmpty());

		// A shape a script built may name vertices it lacks: those triangles are left out, so that
		// the polygon's measures read only its own vertices.
		const Shape2D named{ Array<Float2>{ Float2{ 0, 0 }, Float2{ 4, 0 }, Float2{ 0, 3 } },
			Array<TriangleIndex>{ TriangleIndex{ 0, 1, 2 }, TriangleIndex{ 0, 1, 9 }, TriangleIndex{ 60000, 1, 2 } } };
		const Polygon kept{ named };
		EXPECT_EQ(kept.indices(), (Array<TriangleIndex>{ TriangleIndex{ 0, 1, 2 } }));
		EXPECT_NEAR(kept.area(), 6.0, 1e-9);
		// One triangle is left after the filtering, so index 1 is already out of range.
		EXPECT_THROW((void)kept.triangle(1), std::out_of_range);
		EXPECT_TRUE(kept.intersects(Vec2{ 1, 1 }));
		// The constructor that takes ready-made triangles filters them too, even with validation
		// skipped. Index 3 is the first one that three vertices do not have.
		const Polygon given{ Array<Vec2>{ Vec2{ 0, 0 }, Vec2{ 4, 0 }, Vec2{ 0, 3 } },
			Array<TriangleIndex>{ TriangleIndex{ 3, 1, 2 }, TriangleIndex{ 0, 1, 2 } }, RectF{ 0, 0, 4, 3 }, SkipValidation::Yes };
		EXPECT_EQ(given.indices(), (Array<TriangleIndex>{ TriangleIndex{ 0, 1, 2 } }));

		Polygon square{ Vec2{ 0, 0 }, Vec2{ 100, 0 }, Vec2{ 100, 100 }, Vec2{ 0, 100 } };
		ASSERT_TRUE(square.addHole(Ellipse{ 50, 50, 20, 10 }, 32));
		ASSERT_EQ(square.num_holes(), 1u);
		// The hole starts at angle 0 but runs counter-clockwise, as holes must: point 8 of 32 is a
		// quarter of the way round, at the top, where y = 50 - 10.
		EXPECT_TRUE(Vec2Near(square.inners()[0][0], Vec2{ 70, 50 }, 1e-5));
		EXPECT_TRUE(Vec2Near(square.inners()[0][8], Vec2{ 50, 40 }, 1e-5));
		EXPECT_NEAR(square.area(), 10000.0 - 200 * std::numbers::pi, 5.0);
		// The centre lies on the right edge, so half of the ellipse would stick out.
		EXPECT_FALSE(square.addHole(Ellipse{ 100, 50, 20, 10 }));

		// A negative radius turns the ring clockwise: it goes in as it is, and validation refuses it.
		for (const Ellipse& inverted : { Ellipse{ 30, 30, -5, 5 }, Ellipse{ 30, 30, 5, -5 } })
		{
			// A fresh square for each ellipse, so that one case cannot affect the other.
			Polygon other{ Vec2{ 0, 0 }, Vec2{ 100, 0 }, Vec2{ 100, 100 }, Vec2{ 0, 100 } };
			EXPECT_FALSE(other.addHole(inverted));
			EXPECT_EQ(other.num_holes(), 0u);
		}
	}
}
