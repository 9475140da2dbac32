/*
 * Pins down how a path of points is measured, cut, smoothed, thinned and drawn. Much of it turns
 * on one choice: an open path ends at its last point, while CloseRing::Yes adds a segment from
 * there back to the first. Short or degenerate paths get special attention, since some operations
 * answer them with an empty path, others with NaN or an exception. Drawing is checked through a
 * renderer that records its calls while a scope object lives. The final test applies the same
 * start-and-length walk to the outlines of rectangles, triangles and quads.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <stdexcept>
#include <boost/geometry/core/exception.hpp>
#include "base/Format.hpp"
#include "fakes/RecordingRenderer2D.hpp"
#include "geometry/Line.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Rect.hpp"
#include "geometry/Triangle.hpp"
#include "geometry/LineString.hpp"
#include "geometry/RectF.hpp"
#include "geometry/Spline2D.hpp"
#include "ShapeTestSupport.hpp"

namespace qrv
{
	using fakes::ScopedRenderer2D;
	using testing::PointsNear;
	using testing::Vec2Near;

	namespace
	{
		// Starts at the origin and goes along +x first. Its sides add up to 30 when open and 40
		// when closed; the distances used in the tests below rely on that.
		const LineString Square10{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 }, Vec2{ 0, 10 } };

		// Fails when nothing is thrown or the text differs. An exception of another type is not
		// caught here and goes on to the test framework.
		template <class Function>
		void ExpectOutOfRange(Function function, const char* message)
		{
			try
			{
				function();
				ADD_FAILURE() << "no exception, expected \"" << message << "\"";
			}
			catch (const std::out_of_range& e)
			{
				EXPECT_STREQ(e.what(), message);
			}
		}

		// NaN compares unequal to itself, so these results cannot be checked with EXPECT_EQ.
		[[nodiscard]] bool IsNaNVector(const Vec2& v) noexcept
		{
			return std::isnan(v.x) && std::isnan(v.y);
		}
	}

	TEST(LineString, Segments)
	{
		const LineString one{ Vec2{ 1, 1 } };
		const LineString two{ Vec2{ 0, 0 }, Vec2{ 10, 0 } };
		EXPECT_EQ(one.num_lines(), 0u);
		// Closing adds nothing to a single point, but gives two points a second segment that leads
		// back.
		EXPECT_EQ(one.num_lines(CloseRing::Yes), 0u);
		EXPECT_EQ(two.num_lines(), 1u);
		EXPECT_EQ(two.num_lines(CloseRing::Yes), 2u);
		EXPECT_EQ(two.line(1, CloseRing::Yes), (Line{ 10, 0, 0, 0 }));
		ExpectOutOfRange([&] { (void)two.line(1); }, "LineString::line() index out of range");
		ExpectOutOfRange([&] { (void)one.line(0, CloseRing::Yes); }, "LineString::line() index out of range");
	}

	TEST(LineString, Normals)
	{
		const LineString two{ Vec2{ 0, 0 }, Vec2{ 10, 0 } };
		// For a direction (x, y) the normal is (y, -x), so (1, 0) gives (0, -1).
		EXPECT_EQ(two.normalAtLine(0), (Vec2{ 0, -1 }));
		EXPECT_EQ((LineString{ Vec2{ 3, 3 }, Vec2{ 3, 3 } }).normalAtLine(0), (Vec2{ 0, 0 }));
		// A path without segments answers index 0 with NaN, whereas an index past the end of a
		// path that has segments throws.
		EXPECT_TRUE(IsNaNVector(LineString{ Vec2{ 1, 1 } }.normalAtLine(0)));
		ExpectOutOfRange([&] { (void)two.normalAtLine(1); }, "LineString::normalAtLine() index out of range");

		const LineString corner{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 } };
		// The bisector of the two segment normals (0, -1) and (1, 0), scaled to length 1.
		EXPECT_TRUE(Vec2Near(corner.normalAtPoint(1), Vec2{ std::sqrt(0.5), -std::sqrt(0.5) }, 1e-12));
		// In an open path the first point has no previous segment to average with, hence NaN.
		EXPECT_TRUE(IsNaNVector(corner.normalAtPoint(0)));
		// The square's last point is the previous point of point 0: a right turn from upwards to
		// rightwards, whose bisector points up and to the left.
		EXPECT_TRUE(Vec2Near(Square10.normalAtPoint(0, CloseRing::Yes), Vec2{ -std::sqrt(0.5), -std::sqrt(0.5) }, 1e-12));
		ExpectOutOfRange([&] { (void)corner.normalAtPoint(3); }, "LineString::normalAtPoint() index out of range");
	}

	TEST(LineString, LengthAndBounds)
	{
		EXPECT_EQ(LineString{}.calculateLength(CloseRing::Yes), 0.0);
		EXPECT_EQ((LineString{ Vec2{ 5, 5 } }).calculateLength(CloseRing::Yes), 0.0);
		EXPECT_EQ((LineString{ Vec2{ 0, 0 }, Vec2{ 1, 0 }, Vec2{ 1, 1 }, Vec2{ 0, 1 } }).calculateLength(CloseRing::Yes), 4.0);
		EXPECT_EQ(Square10.calculateLength(), 30.0);
		EXPECT_EQ((LineString{ Vec2{ 3, -1 }, Vec2{ -2, 4 } }).computeBoundingRect(), (RectF{ -2, -1, 5, 5 }));
		EXPECT_EQ(LineString{}.computeBoundingRect(), (RectF{ 0, 0, 0, 0 }));
	}

	TEST(LineString, PointFromOrigin)
	{
		EXPECT_EQ(Square10.calculatePointFromOrigin(-3), (Vec2{ 0, 0 }));
		// 10 units use up the first side, the other 5 go down the second.
		EXPECT_EQ(Square10.calculatePointFromOrigin(15), (Vec2{ 10, 5 }));
		EXPECT_EQ(Square10.calculatePointFromOrigin(100), (Vec2{ 0, 10 }));
		EXPECT_EQ(Square10.calculatePointFromOrigin(35, CloseRing::Yes), (Vec2{ 0, 5 }));
		// The distance stops at the end of the ring and does not wrap: 100 modulo 40 would be 20,
		// the corner (10, 10), not the origin.
		EXPECT_EQ(Square10.calculatePointFromOrigin(100, CloseRing::Yes), (Vec2{ 0, 0 }));
		ExpectOutOfRange([] { (void)LineString{}.calculatePointFromOrigin(1); }, "LineString::calculatePointFromOrigin() line is empty");
	}

	TEST(LineString, ExtractLineString)
	{
		// A length of zero still yields two points, both at the start position.
		EXPECT_TRUE(PointsNear(Square10.extractLineString(0, 0).asArray(), { Vec2{ 0, 0 }, Vec2{ 0, 0 } }));
		// A negative length reaches backwards, so 12 with -4 covers 8 to 12 and comes out in the
		// path's own direction.
		EXPECT_EQ(Square10.extractLineString(12, -4), Square10.extractLineString(8, 4));
		EXPECT_TRUE(PointsNear(Square10.extractLineString(5, 10).asArray(), { Vec2{ 5, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 5 } }));
		// Unlike the single-point lookup above, the extract runs on past the first point: 5 units
		// up the closing side, then 5 along the first.
		EXPECT_TRUE(PointsNear(Square10.extractLineString(35, 10, CloseRing::Yes).asArray(), { Vec2{ 0, 5 }, Vec2{ 0, 0 }, Vec2{ 5, 0 } }));
		// An open path is clamped to its ends.
		EXPECT_TRUE(PointsNear(Square10.extractLineString(25, 100).asArray(), { Vec2{ 5, 10 }, Vec2{ 0, 10 } }));
		EXPECT_TRUE((LineString{ Vec2{ 1, 1 } }).extractLineString(0, 1).isEmpty());
		// Two equal points have no length to walk along, even as a ring.
		EXPECT_TRUE((LineString{ Vec2{ 1, 1 }, Vec2{ 1, 1 } }).extractLineString(0, 1, CloseRing::Yes).isEmpty());
	}

	TEST(LineString, CatmullRom)
	{
		const LineString three{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 } };
		EXPECT_EQ(three.catmullRom(1), three);

		const LineString open = three.catmullRom(2);
		// Two segments of two steps each plus the end point make five, with the original points at
		// the even indices.
		ASSERT_EQ(open.size(), 5u);
		EXPECT_EQ(open.front(), three.front());
		EXPECT_EQ(open[2], three[1]);
		EXPECT_EQ(open.back(), three.back());

		const LineString closed = three.catmullRom(CloseRing::Yes, 2);
		// The ring has three segments, so 3 * 2 + 1 = 7; the first point is repeated at the end.
		ASSERT_EQ(closed.size(), 7u);
		EXPECT_EQ(closed.back(), three.front());
		// By the same count the default is 24 steps: 2 * 24 + 1.
		EXPECT_EQ(three.catmullRom().size(), 49u);
	}

	TEST(LineString, ContainerAndTransforms)
	{
		LineString points{ Vec2{ 1, 2 }, Vec2{ 3, 4 }, Vec2{ 5, 6 } };
		// Removing more points than there are empties the path instead of failing.
		points.pop_front_N(10);
		EXPECT_TRUE(points.isEmpty());

		points = Array<Point>{ Point{ 1, 2 }, Point{ 3, 4 } };
		points << Vec2{ 5, 6 };
		points.push_front(Vec2{ 0, 0 });
		EXPECT_EQ(points, (LineString{ Vec2{ 0, 0 }, Vec2{ 1, 2 }, Vec2{ 3, 4 }, Vec2{ 5, 6 } }));
		points.pop_back_N(2);
		EXPECT_EQ(points.size(), 2u);
		EXPECT_THROW((void)points.at(2), std::out_of_range);

		EXPECT_EQ(points.movedBy(1, 1), (LineString{ Vec2{ 1, 1 }, Vec2{ 2, 3 } }));
		EXPECT_EQ(points.scaled(2, 3), (LineString{ Vec2{ 0, 0 }, Vec2{ 2, 6 } }));
		// Distances from the pivot double: (0, 0) is (-1, -2) away from (1, 2) and lands on (-1,
		// -2), while the pivot itself stays.
		EXPECT_EQ(points.scaledAt(Vec2{ 1, 2 }, 2), (LineString{ Vec2{ -1, -2 }, Vec2{ 1, 2 } }));
		points.fill(Vec2{ 7, 7 });
		EXPECT_EQ(points, (LineString{ Vec2{ 7, 7 }, Vec2{ 7, 7 } }));
		points.release();
		EXPECT_EQ(points.capacity(), 0u);

		LineString repeated{ Vec2{ 0, 0 }, Vec2{ 0, 0 }, Vec2{ 1, 0 }, Vec2{ 1, 0 }, Vec2{ 0, 0 } };
		RemoveConsecutiveDuplicates(repeated);
		// Only neighbours are compared, so the last point stays although it equals the first.
		EXPECT_EQ(repeated, (LineString{ Vec2{ 0, 0 }, Vec2{ 1, 0 }, Vec2{ 0, 0 } }));

		const Spline2D spline = Square10.asSpline(CloseRing::Yes);
		EXPECT_TRUE(spline.isRing());
		EXPECT_EQ(spline.size(), 4u);
	}

	TEST(LineString, TextForm)
	{
		EXPECT_EQ(Format(LineString{}), U"{}");
		EXPECT_EQ(Format(LineString{ Vec2{ 0, 0.5 }, Vec2{ 10, 0 } }), U"{(0, 0.5), (10, 0)}");
	}

	TEST(LineString, Drawing)
	{
		ScopedRenderer2D scope;
		const LineString ring{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 }, Vec2{ 0, 0 } };
		ring.draw();
		ring.drawClosed(LineStyleParameters::RoundCap, 2.0, ColorF{ 1, 0, 0, 1 });
		LineString{ Vec2{ 1, 1 } }.drawClosed();
		LineString{ Vec2{ 1, 1 } }.draw(3.0);

		const auto& calls = scope.renderer.calls;
		// Four draws leave three records, because drawClosed on a single point passes nothing on.
		ASSERT_EQ(calls.size(), 3u);
		EXPECT_EQ(calls[0].points.size(), 4u);
		EXPECT_FALSE(calls[0].closeRing);
		EXPECT_TRUE(calls[0].style.hasSquareCap());
		EXPECT_FALSE(calls[0].offset.has_value());
		EXPECT_FALSE(calls[0].flag);
		// The repeated first point is not passed a second time.
		EXPECT_EQ(calls[1].points.size(), 3u);
		EXPECT_TRUE(calls[1].closeRing);
		EXPECT_TRUE(calls[1].style.hasRoundCap());
		EXPECT_EQ(calls[1].args, (std::vector<float>{ 2.0f }));
		// The open form hands a single point on; the renderer skips it.
		EXPECT_EQ(calls[2].points.size(), 1u);
	}

	TEST(LineString, Simplified)
	{
		LineString collinear;

		for (int32 i = 0; i < 100; ++i)
		{
			collinear << Vec2{ static_cast<double>(i), 0.0 };
		}

		EXPECT_EQ(collinear.simplified(), (LineString{ Vec2{ 0, 0 }, Vec2{ 99, 0 } }));
		// A negative distance turns simplification off, and all 100 points remain.
		EXPECT_EQ(collinear.simplified(-1), collinear);

		const LineString square{ Vec2{ 0, 0 }, Vec2{ 100, 0 }, Vec2{ 100, 100 }, Vec2{ 0, 100 } };
		EXPECT_EQ(square.simplified(2.0, CloseRing::Yes), square);

		// A ring that collapses to a single point comes back empty.
		const LineString tiny{ Vec2{ 0, 0 }, Vec2{ 0.1, 0 }, Vec2{ 0.1, 0.1 } };
		EXPECT_TRUE(tiny.simplified(5.0, CloseRing::Yes).isEmpty());
		EXPECT_EQ((LineString{ Vec2{ 1, 1 } }).simplified(), (LineString{ Vec2{ 1, 1 } }));
	}

	TEST(LineString, Densified)
	{
		const LineString segment{ Vec2{ 0, 0 }, Vec2{ 3.5, 0 } };
		// The distance is an upper limit, not the spacing: 3.5 needs four pieces, each 0.875 long.
		EXPECT_EQ(segment.densified(1.0), (LineString{ Vec2{ 0, 0 }, Vec2{ 0.875, 0 }, Vec2{ 1.75, 0 }, Vec2{ 2.625, 0 }, Vec2{ 3.5, 0 } }));

		const LineString ring = Square10.densified(4.0, CloseRing::Yes);
		// Each side of 10 splits into three pieces of 10 / 3, and 4 * 3 = 12 as the first point is
		// not repeated. The last point therefore lies on the closing side.
		EXPECT_EQ(ring.size(), 12u);
		EXPECT_TRUE(Vec2Near(ring.back(), Vec2{ 0, 10.0 / 3 }, 1e-12));

		// With no segment to divide, a distance of 0 is accepted; the loop below shows it throwing
		// for a real segment.
		EXPECT_EQ((LineString{ Vec2{ 1, 1 } }).densified(0), (LineString{ Vec2{ 1, 1 } }));

		for (const double bad : { 0.0, -1.0, std::nan("") })
		{
			try
			{
				(void)segment.densified(bad);
				ADD_FAILURE() << "densified(" << bad << ") did not throw";
			}
			catch (const std::exception& e)
			{
				EXPECT_STREQ(e.what(), "Boost.Geometry Invalid-Input exception");
			}
		}
	}
}

namespace qrv
{
	TEST(ShapeOutline, CornersAndPiecesAsLineStrings)
	{
		using testing::PointsNear;
		const RectF rect{ 0, 0, 10, 10 };
		EXPECT_TRUE(PointsNear(rect.outline().asArray(), { Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 }, Vec2{ 0, 10 } }));
		EXPECT_EQ(rect.outline(CloseRing::Yes).size(), 5u);
		// A negative length again reaches backwards, here across the first corner and onto the
		// closing side.
		EXPECT_TRUE(PointsNear(rect.outline(0, -5).asArray(), { Vec2{ 0, 5 }, Vec2{ 0, 0 } }));
		// A start exactly on a corner gives that corner twice, once as the cut and once as a
		// vertex.
		EXPECT_TRUE(PointsNear(rect.outline(10, 5).asArray(), { Vec2{ 10, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 5 } }));
		EXPECT_EQ(Rect(0, 0, 10, 10).outline(3, 100), rect.outline(3, 100));

		const Triangle triangle{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 } };
		EXPECT_EQ(triangle.outline(CloseRing::Yes), (LineString{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 }, Vec2{ 0, 0 } }));
		EXPECT_TRUE(PointsNear(triangle.outline(5, 10).asArray(), { Vec2{ 5, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 5 } }));

		const Quad point{ Vec2{ 1, 1 }, Vec2{ 1, 1 }, Vec2{ 1, 1 }, Vec2{ 1, 1 } };
		// A quad without perimeter has no outline to cut from, so the result is empty.
		EXPECT_TRUE(point.outline(0, 5).isEmpty());
		EXPECT_EQ(Quad(rect).outline(CloseRing::Yes).back(), (Vec2{ 0, 0 }));
	}
}
