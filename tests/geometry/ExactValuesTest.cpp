// Values a script or a saved file can see to the last bit: integer sums that wrap, the written-out
// constants of the equilateral triangle, the rounding order of curve samples.
#include <gtest/gtest.h>
#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>
#include <stdexcept>
#include "geometry/Bezier2.hpp"
#include "geometry/Bezier3.hpp"
#include "geometry/Circle.hpp"
#include "geometry/Ellipse.hpp"
#include "geometry/FastSinCos.hpp"
#include "geometry/LineString.hpp"
#include "geometry/Mat3x2.hpp"
#include "geometry/Point.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/Triangle.hpp"

namespace qrv
{
	namespace
	{
		constexpr int32 Max32 = std::numeric_limits<int32>::max();
		constexpr int32 Min32 = std::numeric_limits<int32>::min();
	}

	TEST(ExactValues, ManhattanDistanceIsLargerMinusSmallerIn32Bits)
	{
		struct Case
		{
			Point from;
			Point to;
			int32 expected;
		};
		// The smaller coordinate is taken from the larger, and the result wraps. Max32 - (-10) is
		// 2147483657, which less 2^32 is -2147483639; Max32 - Min32 is 2^32 - 1, which wraps to
		// -1. Swapping the two points must not change anything.
		const Case cases[] = {
			{ { 1, 1 }, { -2, 5 }, 7 },
			{ { -2, 5 }, { 1, 1 }, 7 },
			{ { Max32, 0 }, { -10, 0 }, -2147483639 },
			{ { -10, 0 }, { Max32, 0 }, -2147483639 },
			{ { 0, Min32 }, { 0, Max32 }, -1 },
			{ { Max32, Max32 }, { Max32, Max32 }, 0 },
		};

		for (size_t i = 0; i < std::size(cases); ++i)
		{
			const Case& c = cases[i];
			EXPECT_EQ(c.from.manhattanDistanceFrom(c.to), c.expected) << "case " << i;
			EXPECT_EQ(c.from.manhattanDistanceFrom(c.to.x, c.to.y), c.expected) << "case " << i;
		}
	}

	TEST(ExactValues, RectContainsCircleThroughTheShrunkRectangle)
	{
		struct Case
		{
			Rect rect;
			Circle circle;
			bool expected;
		};
		// The centre is tested against the rectangle shrunk by r on each side, with its right and
		// bottom edges excluded. In the first case the shrunk rectangle has no width, so even a
		// circle that fits exactly is out. In the second it spans 4.9 to about 5.1 and holds the
		// centre 4.9.
		const Case cases[] = {
			{ { 0, 0, 10, 10 }, { 5, 5, 5 }, false },
			{ { 0, 0, 10, 10 }, { 4.9, 5, 4.9 }, true },
			{ { 0, 0, 10, 10 }, { 5.1, 5, 4.9 }, false },
			// (x + r) + (w - 2r) is 121.69999999999999 itself, where x + w - r is above it.
			{ { 78, 0, 57, 100 }, { 121.69999999999999, 50, 13.3 }, false },
			// Touching the left edge from inside is in, the right edge is not.
			{ { 0, 0, 10, 10 }, { 1, 5, 1 }, true },
			{ { 0, 0, 10, 10 }, { 9, 5, 1 }, false },
			// No integer sum of x and w that could wrap.
			{ { 2147483600, 0, 100, 10 }, { 2147483650, 5, 1 }, true },
		};

		for (size_t i = 0; i < std::size(cases); ++i)
		{
			const Case& c = cases[i];
			EXPECT_EQ(c.rect.contains(c.circle), c.expected) << "case " << i;
			// The floating-point rectangle has to give the same answer, including in the case
			// decided by rounding.
			EXPECT_EQ(RectF{ c.rect }.contains(c.circle), c.expected) << "case " << i;
		}
	}

	TEST(ExactValues, RectLerpAndShearUseIntegerSums)
	{
		// Min32 - Max32 wraps to 1 in 32 bits, so the result is Max32 + 1 * 0.5. A difference
		// taken in double would give -0.5 instead.
		const RectF lerped = Rect{ Max32, 0, 0, 0 }.lerp(Rect{ Min32, 0, 0, 0 }, 0.5);
		EXPECT_EQ(lerped.x, 2147483647.5);

		const RectF plain = Rect{ 1, 2, 10, 20 }.lerp(Rect{ 3, 6, 30, 40 }, 0.25);
		EXPECT_EQ(plain, RectF(1.5, 3, 15, 25));
		EXPECT_EQ(Rect(1, 2, 10, 20).lerp(RectF(3, 6, 30, 40), 0.25), RectF(1.5, 3, 15, 25));

		// x + w wraps to the smallest int32: the right edge is there, not at 2^31.
		const Quad x = Rect{ Max32, 0, 1, 10 }.shearedX(0.5);
		// The shear value is an offset in units, not a slope: the top edge moves right by 0.5 and
		// the bottom edge left by 0.5, whatever the height.
		EXPECT_EQ(x.p0, Vec2(2147483647.5, 0));
		EXPECT_EQ(x.p1, Vec2(-2147483647.5, 0));
		EXPECT_EQ(x.p2, Vec2(-2147483648.5, 10));
		EXPECT_EQ(x.p3, Vec2(2147483646.5, 10));

		const Quad y = Rect{ 0, Max32, 10, 1 }.shearedY(0.5);
		// Here the left side moves up and the right side down by 0.5, and y + h is the sum that
		// wraps.
		EXPECT_EQ(y.p0, Vec2(0, 2147483646.5));
		EXPECT_EQ(y.p1, Vec2(10, 2147483647.5));
		EXPECT_EQ(y.p2, Vec2(10, -2147483647.5));
		EXPECT_EQ(y.p3, Vec2(0, -2147483648.5));

		EXPECT_EQ(Rect(0, 0, 10, 10).shearedX(2), Quad(Vec2(2, 0), Vec2(12, 0), Vec2(8, 10), Vec2(-2, 10)));
	}

	TEST(ExactValues, MatrixShearLeavesTheOtherElementsAsTheyAre)
	{
		constexpr float Inf = std::numeric_limits<float>::infinity();
		// The elements are given in the order _11, _12, _21, _22, _31, _32. A shear along x has to
		// change only _11, _21 and _31. A full matrix product would also recompute _32 as 3 * 0 +
		// -0 * 1 + 0, which is +0 and loses the sign.
		const Mat3x2 m{ 1.0f, Inf, -0.0f, 2.0f, 3.0f, -0.0f };

		const Mat3x2 x = m.shearedX(0.0f);
		EXPECT_EQ(x._12, Inf);
		// -0.0f == 0.0f holds, so an equality check cannot tell the two zeros apart; signbit can.
		EXPECT_TRUE(std::signbit(x._32));
		EXPECT_EQ(x._22, 2.0f);
		EXPECT_EQ(x._21, -0.0f);

		// The mirrored case: a shear along y must leave _11, _21 and _31 as they are, down to the
		// sign of their zeros.
		const Mat3x2 y = Mat3x2{ Inf, 1.0f, -0.0f, 2.0f, -0.0f, 4.0f }.shearedY(0.0f);
		EXPECT_EQ(y._11, Inf);
		EXPECT_TRUE(std::signbit(y._21));
		EXPECT_TRUE(std::signbit(y._31));

		// Finite values: the same as the product with the factory matrix.
		const Mat3x2 a{ 1.5f, 2.0f, -3.0f, 0.25f, 7.0f, -8.0f };
		EXPECT_EQ(a.shearedX(0.75f), a * Mat3x2::ShearX(0.75f));
		EXPECT_EQ(a.shearedY(0.75f), a * Mat3x2::ShearY(0.75f));
	}

	TEST(ExactValues, EquilateralTrianglesUseTheWrittenConstants)
	{
		const Triangle t{ 1.0 };
		EXPECT_EQ(t.p0, Vec2(0, -0.5773502691896257));
		EXPECT_EQ(t.p1, Vec2(0.5, 0.2886751345948129));
		EXPECT_EQ(t.p2, Vec2(-0.5, 0.2886751345948129));
		// The three-argument form takes the centre first and the side length last.
		EXPECT_EQ(Triangle(10, 20, 1), t.movedBy(10, 20));

		for (const double s : { 3.0, 7.0, 0.1, 123.456 })
		{
			const Triangle u{ s };
			// p0 is checked against a multiplication and p1 against a division. The comparison is
			// exact, so replacing one operation by the other can fail in the last bit.
			EXPECT_EQ(u.p0.y, s * -0.5773502691896257) << s;
			EXPECT_EQ(u.p1.y, s / 3.4641016151377544) << s;
			EXPECT_EQ(u.p2.x, -(s * 0.5)) << s;

			const double r = s * 0.5773502691896257;
			const Triangle v{ s, 0.3 };
			// The corner's offset is added to the angle before sin and cos are taken. The form
			// (sin, -cos) puts angle 0 at (0, -r), where p0 of the unrotated triangle lies.
			EXPECT_EQ(v.p1, Vec2(std::sin(0.3 + 2.0943951023931957) * r, -std::cos(0.3 + 2.0943951023931957) * r)) << s;
			EXPECT_EQ(v.p2, Vec2(std::sin(0.3 + 4.188790204786391) * r, -std::cos(0.3 + 4.188790204786391) * r)) << s;
		}
	}

	TEST(ExactValues, CurveSamplesTakeTheStepFirst)
	{
		const Bezier2 curve{ Vec2{ 0, 0 }, Vec2{ 50, 100 }, Vec2{ 100, 0 } };

		// 0.1 / 3 first, then times i: 0.1 * 2 / 3 rounds otherwise.
		const LineString points = curve.getLineString(0.0, 0.1, 3);
		// Three segments need four points, as both ends are included.
		ASSERT_EQ(points.size(), 4u);
		const double step = (0.1 / 3);
		for (int32 i = 0; i <= 3; ++i)
		{
			EXPECT_EQ(points[i], curve.getPos(0.0 + i * step)) << i;
		}

		const LineString four = curve.getLineString(4);
		ASSERT_EQ(four.size(), 5u);
		EXPECT_EQ(four[2], Vec2(50, 50));
		// A count of 0 is not an error and yields two segments, hence three points.
		EXPECT_EQ(curve.getLineString(0).size(), 3u);
		// The range may run backwards: from 0.5 to 0 in two steps, the middle sample is at 0.25.
		EXPECT_EQ(curve.getLineString(0.5, 0, 2)[1], curve.getPos(0.25));

		const Bezier3 cubic{ Vec2{ 0, 0 }, Vec2{ 10, 30 }, Vec2{ 70, 30 }, Vec2{ 100, 0 } };
		const LineString c = cubic.getLineString(0.2, 0.9, 7);
		const double cubicStep = (0.9 - 0.2) / 7;
		for (int32 i = 0; i <= 7; ++i)
		{
			EXPECT_EQ(c[i], cubic.getPos(0.2 + i * cubicStep)) << i;
		}

		// The unary plus turns each lambda into a plain function pointer. Without it the two
		// closures have different types and the braced list would not compile in a range-for.
		for (const auto& sample : { +[] { (void)Bezier2{}.getLineString(Max32); }, +[] { (void)Bezier3{}.getLineString(Max32); } })
		{
			try
			{
				sample();
				ADD_FAILURE() << "no length error";
			}
			catch (const std::length_error& error)
			{
				EXPECT_STREQ(error.what(), "vector too long");
			}
		}
	}

	TEST(ExactValues, TangentsDivideByTheLength)
	{
		const Bezier2 curve{ Vec2{ 0, 0 }, Vec2{ 50, 100 }, Vec2{ 100, 0 } };
		const double length = std::sqrt(100.0 * 100.0 + 200.0 * 200.0);
		EXPECT_EQ(curve.getTangent(0), Vec2(100.0 / length, 200.0 / length));
		// Three equal points have a zero derivative; the tangent is then the zero vector rather
		// than NaN from 0 / 0.
		EXPECT_EQ(Bezier2(Vec2(1, 1), Vec2(1, 1), Vec2(1, 1)).getTangent(0.5), Vec2(0, 0));

		// d = (3, 6): both 3 / |d| and 6 / |d| differ in the last bit from a product with 1 / |d|.
		const Bezier2 slanted{ Vec2{ 0, 0 }, Vec2{ 1.5, 3 }, Vec2{ 1.5, 3 } };
		const double l = std::sqrt(3.0 * 3.0 + 6.0 * 6.0);
		EXPECT_EQ(slanted.getTangent(0), Vec2(3.0 / l, 6.0 / l));
		// Three times the first control step (1, 2) is again (3, 6), so the cubic shares the
		// expected value of the quadratic.
		const Bezier3 cubic{ Vec2{ 0, 0 }, Vec2{ 1, 2 }, Vec2{ 1, 2 }, Vec2{ 1, 2 } };
		EXPECT_EQ(cubic.getTangent(0), Vec2(3.0 / l, 6.0 / l));
	}

	TEST(ExactValues, EllipsePolygonVerticesComeFromTheReducedAngle)
	{
		for (const uint32 n : { 3u, 4u, 6u, 7u, 12u, 24u })
		{
			const Ellipse e{ 1.5, -2, 10, 5 };
			const Polygon p = e.asPolygon(n);
			const Array<Vec2>& outer = p.outer();
			ASSERT_EQ(outer.size(), n);

			const double step = (2.0 * std::numbers::pi / n);
			for (uint32 i = 0; i < n; ++i)
			{
				// To the nearest whole turn, half a turn rounding away from zero.
				double theta = (i * step);
				// With n = 4, i = 3 gives 1.5 pi, which becomes -0.5 pi, and i = 2 gives pi, which
				// becomes -pi. The reduction happens in double, before the cast to float; casting
				// first could change the last bits.
				theta -= (std::round(theta / (2.0 * std::numbers::pi)) * (2.0 * std::numbers::pi));
				const Float2 sc = FastSinCos(static_cast<float>(theta));
				const Vec2 expected{ (e.x + sc.y * e.a), (e.y + sc.x * e.b) };
				// The vertex is searched for anywhere in the ring, so neither the start nor the
				// direction of the outline is fixed here, but its coordinates must match exactly.
				EXPECT_NE(std::find(outer.begin(), outer.end(), expected), outer.end()) << n << " " << i;
			}

			EXPECT_EQ(p.boundingRect().y, -7.0) << n;
		}
	}
}
