// Points and vectors: the screen conventions, the zero-vector rules and the text forms.
#include <cmath>
#include <limits>
#include <numbers>

#include <fmt/format.h>
#include <fmt/xchar.h>
#include <gtest/gtest.h>

#include "base/Format.hpp"
#include "base/HashMap.hpp"
#include "geometry/Vector4D.hpp"

using namespace qrv;

namespace
{
	constexpr double Pi = std::numbers::pi;
	// NaN is not equal to itself, so results are checked with std::isnan or hasNaN() rather than
	// EXPECT_EQ.
	constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
	constexpr double Inf = std::numeric_limits<double>::infinity();

	// Compares each component on its own. A failure is reported at the lines in here, not at the
	// caller, so the printed values have to identify the case.
	void ExpectNear(const Vec2& actual, const Vec2& expected, const double eps = 1e-12)
	{
		EXPECT_NEAR(actual.x, expected.x, eps);
		EXPECT_NEAR(actual.y, expected.y, eps);
	}
}

TEST(Vec2, AnglesAreClockwiseFromStraightUp)
{
	// The y axis points down, so up is (0, -1) and has angle 0. The angles match atan2(x, -y):
	// right is atan2(1, 0) = Pi / 2, down is Pi, and left is negative, at -Pi / 2.
	const struct { Vec2 v; double angle; } cases[] = {
		{ { 0, -1 }, 0.0 },
		{ { 1, 0 }, Pi / 2 },
		{ { 0, 1 }, Pi },
		{ { -1, 0 }, -Pi / 2 },
		{ { 1, -1 }, Pi / 4 },
	};
	for (const auto& c : cases)
	{
		EXPECT_DOUBLE_EQ(c.v.getAngle(), c.angle) << c.v.x << ", " << c.v.y;
		EXPECT_FLOAT_EQ(Float2{ c.v }.getAngle(), static_cast<float>(c.angle));
	}
	// A zero vector has no direction and its angle is NaN. The sign of a zero must not matter,
	// because atan2 alone would return a number for both forms.
	EXPECT_TRUE(std::isnan(Vec2(0, 0).getAngle()));
	EXPECT_TRUE(std::isnan(Vec2(-0.0, 0).getAngle()));
	EXPECT_TRUE(std::isnan(Point(0, 0).getAngle()));
	EXPECT_DOUBLE_EQ(Point(1, 0).getAngle(), Pi / 2);

	// With an argument, the result is the signed turn from this vector to the other, positive when
	// clockwise. Swapping the two changes the sign, and a zero vector on either side gives NaN.
	EXPECT_DOUBLE_EQ(Vec2(0, -1).getAngle(Vec2(1, 0)), Pi / 2);
	EXPECT_DOUBLE_EQ(Vec2(1, 0).getAngle(Vec2(0, -1)), -Pi / 2);
	EXPECT_TRUE(std::isnan(Vec2(0, 0).getAngle(Vec2(1, 0))));
	EXPECT_TRUE(std::isnan(Vec2(1, 0).getAngle(Vec2(0, 0))));
	EXPECT_DOUBLE_EQ(Point(0, -1).getAngle(Vec2(1, 0)), Pi / 2);
}

TEST(Vec2, RotationSharesTheAngleConvention)
{
	// A quarter turn takes right to down, which is clockwise on the screen.
	ExpectNear(Vec2(1, 0).rotated(Pi / 2), { 0, 1 });
	// The angles stay between -Pi and Pi, so getAngle() can give back the same number rather than
	// one that differs by a full turn.
	for (const double a : { -3.0, -1.0, 0.0, 0.5, 2.0, 3.1 })
	{
		// Turning up by a gives (sin a, -cos a). Rotation, getAngle() and
		// getPointByAngleAndDistance() must share this convention, or a round trip between them
		// would fail.
		const Vec2 d = Vec2::Up().rotated(a);
		ExpectNear(d, { std::sin(a), -std::cos(a) });
		EXPECT_NEAR(d.getAngle(), a, 1e-12);
		ExpectNear(Vec2(0, 0).getPointByAngleAndDistance(a, 1), d);
	}
	// Angle 0 points up, so a distance of 5 lowers y from 10 to 5; a quarter turn adds it to x
	// instead.
	ExpectNear(Vec2(10, 10).getPointByAngleAndDistance(0, 5), { 10, 5 });
	ExpectNear(Point(10, 10).getPointByAngleAndDistance(Pi / 2, 5), { 15, 10 });
	// Seen from (1, 1) the point is at (1, 0). The turn makes that (0, 1), and adding the centre
	// back gives (1, 2).
	ExpectNear(Vec2(2, 1).rotatedAt(Vec2(1, 1), Pi / 2), { 1, 2 });

	Vec2 v{ 1, 0 };
	// rotate() and rotateAt() change the vector itself, so the second turn starts from (-1, 0) and
	// ends at (0, -1).
	v.rotate(Pi);
	ExpectNear(v, { -1, 0 });
	v.rotateAt({ 0, 0 }, Pi / 2);
	ExpectNear(v, { 0, -1 });
}

TEST(Vec2, CrossIsPositiveClockwise)
{
	// x1 * y2 - y1 * x2 = 0 * 0 - (-1) * 1 = 1. Up to right is a clockwise turn, and with y
	// pointing down that makes the result positive.
	EXPECT_EQ(Vec2(0, -1).cross(Vec2(1, 0)), 1.0);
	EXPECT_EQ(Vec2(1, 0).getPerpendicularCW(), Vec2(0, 1));
	EXPECT_EQ(Vec2(1, 0).getPerpendicularCCW(), Vec2(0, -1));
	EXPECT_EQ(Point(1, 0).getPerpendicularCW(), Point(0, 1));
	EXPECT_EQ(Point(1, 0).getPerpendicularCCW(), Point(0, -1));
}

TEST(Vec2, ZeroVectorsNeverFail)
{
	EXPECT_EQ(Vec2(0, 0).normalized(), Vec2(0, 0));
	Vec2 z{ 0, 0 };
	EXPECT_EQ(z.normalize(), Vec2(0, 0));
	ExpectNear(Vec2(3, 4).normalized(), { 0.6, 0.8 }, 1e-15);
	// A zero vector has no direction to stretch, so it stays zero whatever length is asked for.
	// Projecting onto a zero vector likewise gives zero instead of dividing by 0.
	EXPECT_EQ(Vec2(0, 0).withLength(5), Vec2(0, 0));
	EXPECT_EQ(Vec2(1, 2).projection(Vec2(0, 0)), Vec2(0, 0));
	// The exception to the zero results: the inverse length is not guarded and becomes infinity.
	EXPECT_EQ(Vec2(0, 0).invLength(), Inf);

	// normalized() returns a zero vector unchanged (keeping -0); normalize() makes it +0.
	EXPECT_TRUE(std::signbit(Vec2(-0.0, 0.0).normalized().x));
	// The sign has to be read with std::signbit, because -0 and +0 compare equal.
	Vec2 negativeZero{ -0.0, 0.0 };
	EXPECT_FALSE(std::signbit(negativeZero.normalize().x));

	// A NaN length is not zero: NaN stays NaN.
	EXPECT_TRUE(Vec2(NaN, 0).normalized().hasNaN());
	Vec2 n{ NaN, 1 };
	EXPECT_TRUE(n.normalize().hasNaN());
	EXPECT_TRUE(Vec2(NaN, 1).withLength(2).hasNaN());
}

TEST(Vec2, LengthMembers)
{
	// limitLength() shortens but does not lengthen: 5 is below 10, so nothing changes. With a
	// limit of 2.5 the vector is scaled by 2.5 / 5. The 3-4-5 triangle keeps these results exact,
	// which allows EXPECT_EQ.
	EXPECT_EQ(Vec2(3, 4).limitLength(10), Vec2(3, 4));
	EXPECT_EQ(Vec2(3, 4).limitLength(2.5), Vec2(1.5, 2));
	EXPECT_EQ(Vec2(3, 4).withLength(10), Vec2(6, 8));
	Vec2 v{ 3, 4 };
	v.setLength(2.5);
	EXPECT_EQ(v, Vec2(1.5, 2));
	v.limitLengthSelf(0.5);
	EXPECT_DOUBLE_EQ(v.length(), 0.5);
	EXPECT_EQ(Vec2(3, 4).length(), 5.0);
	EXPECT_EQ(Vec2(3, 4).lengthSq(), 25.0);
	EXPECT_EQ(Vec2(3, 4).invLength(), 0.2);
	EXPECT_EQ(Vec2(-3, 4).manhattanLength(), 7.0);
	EXPECT_EQ(Vec2(1, 1).distanceFrom(4, 5), 5.0);
	EXPECT_EQ(Vec2(1, 1).distanceFromSq(Vec2(4, 5)), 25.0);
	EXPECT_EQ(Vec2(1, 1).manhattanDistanceFrom(Vec2(4, -3)), 7.0);
	// The dot product is 4 and the squared length of the target is 4, so the result is the target
	// itself.
	EXPECT_EQ(Vec2(2, 3).projection(Vec2(2, 0)), Vec2(2, 0));
	EXPECT_EQ(Float2(3, 4).length(), 5.0f);
	// 1 + 4 + 4 + 16 = 25, again a whole root.
	EXPECT_EQ(Vec4(1, 2, 2, 4).length(), 5.0);
	EXPECT_EQ(Vec4(1, 2, 2, 4).limitLength(2.5), Vec4(0.5, 1, 1, 2));
}

TEST(Vec2, TestsOfComponents)
{
	EXPECT_TRUE(Vec2(-0.0, 0.0).isZero());
	EXPECT_FALSE(Vec2(NaN, 0).isZero());
	EXPECT_TRUE(Vec2(NaN, 0).hasNaN());
	EXPECT_FALSE(Vec2(Inf, 0).hasNaN());
	// The tolerance holds for each component: both differ by about 0.05. A NaN fails whatever the
	// tolerance, even against another NaN.
	EXPECT_TRUE(Vec2(1, 2).epsilonEquals(Vec2(1.05, 1.95), 0.1));
	EXPECT_FALSE(Vec2(1, 2).epsilonEquals(Vec2(1.2, 2), 0.1));
	EXPECT_FALSE(Vec2(NaN, 2).epsilonEquals(Vec2(NaN, 2), 1.0));
	// The sign of the dot product decides, not whether the vectors are parallel: (1, 0) and (1, 5)
	// give 1. Perpendicular or zero vectors give 0, which counts as neither the same nor the
	// opposite direction.
	EXPECT_TRUE(Vec2(1, 0).hasSameDirection(Vec2(1, 5)));
	EXPECT_FALSE(Vec2(1, 0).hasSameDirection(Vec2(0, 5)));
	EXPECT_FALSE(Vec2(1, 0).hasOppositeDirection(Vec2(0, 5)));
	EXPECT_TRUE(Vec2(1, 0).hasOppositeDirection(Vec2(-1, 5)));
	EXPECT_FALSE(Vec2(0, 0).hasSameDirection(Vec2(1, 0)));

	EXPECT_EQ(Vec2(5, 7).elem(0), 5.0);
	EXPECT_EQ(Vec2(5, 7).elem(1), 7.0);
	// An index past the last component gives 0 instead of failing.
	EXPECT_EQ(Vec2(5, 7).elem(2), 0.0);
	EXPECT_EQ(Vec4(1, 2, 3, 4).elem(3), 4.0);
	EXPECT_EQ(Vec4(1, 2, 3, 4).elem(4), 0.0);
	EXPECT_EQ(Vec3(1, 2, 3).elem(3), 0.0);

	EXPECT_EQ(Vec2(1, 2).maxComponent(), 2.0);
	EXPECT_EQ(Vec2(1, 2).minComponent(), 1.0);
	EXPECT_EQ(Vec4(1, 7, 3, 4).maxComponent(), 7.0);
	EXPECT_EQ(Vec4(1, 7, -3, 4).minComponent(), -3.0);
	// A NaN wins or loses by the order of the comparisons.
	EXPECT_TRUE(std::isnan(Vec2(NaN, 1).maxComponent()));
	// Both results are the first component, as with (x < y) ? y : x: a comparison with NaN is
	// false, so x is kept.
	EXPECT_EQ(Vec2(1, NaN).maxComponent(), 1.0);
}

TEST(Vec2, ArithmeticAndDivision)
{
	EXPECT_EQ(Vec2(1, 2) + Vec2(3, 4), Vec2(4, 6));
	EXPECT_EQ(Vec2(1, 2) - Vec2(3, 5), Vec2(-2, -3));
	EXPECT_EQ(-Vec2(1, -2), Vec2(-1, 2));
	EXPECT_EQ(Vec2(1, 2) * 3.0, Vec2(3, 6));
	EXPECT_EQ(2.0 * Vec2(1, 2), Vec2(2, 4));
	EXPECT_EQ(Vec2(1, 2) * Vec2(3, 4), Vec2(3, 8));
	EXPECT_EQ(Vec2(3, 8) / Vec2(3, 4), Vec2(1, 2));
	// Dividing by a scalar multiplies by its reciprocal.
	EXPECT_EQ(Vec2(1, 2) / 3.0, Vec2(1 * (1.0 / 3.0), 2 * (1.0 / 3.0)));
	// The reciprocal of 0 is infinity, so dividing positive components by 0 gives infinity in
	// both.
	const Vec2 inf = Vec2(1, 2) / 0.0;
	EXPECT_EQ(inf.x, Inf);
	EXPECT_EQ(inf.y, Inf);

	// The steps give (2, 3), (2, 2), (4, 4) and then (1, 1).
	Vec2 v{ 1, 1 };
	v += Vec2(1, 2);
	v -= Vec2(0, 1);
	v *= 2.0;
	v /= 4.0;
	EXPECT_EQ(v, Vec2(1, 1));
	// moveBy() changes v to (2, 3). movedBy(), withX() and withY() return new vectors, so the next
	// three lines still start from (2, 3).
	EXPECT_EQ(v.moveBy(1, 2), Vec2(2, 3));
	EXPECT_EQ(v.movedBy(Vec2(1, 1)), Vec2(3, 4));
	EXPECT_EQ(v.withX(9), Vec2(9, 3));
	EXPECT_EQ(v.withY(9), Vec2(2, 9));
	EXPECT_EQ(v.set(5, 6), Vec2(5, 6));
	v.clear();
	EXPECT_EQ(v, Vec2(0, 0));

	EXPECT_EQ(Vec2(0, 0).getMidpoint(Vec2(4, 2)), Vec2(2, 1));
	// The factor is not limited to 0 to 1: 1.5 goes past the end point.
	EXPECT_EQ(Vec2(0, 0).lerp(Vec2(4, 2), 1.5), Vec2(6, 3));
	EXPECT_EQ(Vec4(0, 0, 0, 0).lerp(Vec4(4, 2, 2, 2), 0.5), Vec4(2, 1, 1, 1));
	EXPECT_EQ(Vec4(0, 0, 0, 0).getMidpoint(Vec4(4, 2, 2, 2)), Vec4(2, 1, 1, 1));
}

TEST(Vec2, NamedVectorsAndSwizzles)
{
	EXPECT_EQ(Vec2::Up(), Vec2(0, -1));
	// The optional argument is the length of the vector.
	EXPECT_EQ(Vec2::Down(2), Vec2(0, 2));
	EXPECT_EQ(Vec2::Left(3), Vec2(-3, 0));
	EXPECT_EQ(Vec2::Right(), Vec2(1, 0));
	EXPECT_EQ(Vec2::All(), Vec2(1, 1));
	EXPECT_EQ(Vec2::All(4), Vec2(4, 4));
	// Anchors are fractions of a rectangle measured from its top left, so bottom centre is (0.5,
	// 1).
	EXPECT_EQ(Float2::AnchorBottomCenter(), Float2(0.5f, 1.0f));
	EXPECT_EQ(Vec2::AnchorRightCenter(), Vec2(1, 0.5));
	EXPECT_EQ(Vec4::UnitW(), Vec4(0, 0, 0, 1));
	// In three dimensions up is positive y, the opposite of Vec2::Up() above.
	EXPECT_EQ(Vec3::Up(), Vec3(0, 1, 0));
	EXPECT_EQ(Vec3::Down(), Vec3(0, -1, 0));
	EXPECT_EQ(Vec3::Forward(2), Vec3(0, 0, 2));
	EXPECT_EQ(Vec3::Backward(), Vec3(0, 0, -1));

	// The name spells the result from left to right; a 0 or 1 in it puts in that constant instead
	// of a component.
	EXPECT_EQ(Vec2(1, 2).yx(), Vec2(2, 1));
	EXPECT_EQ(Vec2(1, 2).x0(), Vec2(1, 0));
	EXPECT_EQ(Vec2(1, 2).xy0(), Vec3(1, 2, 0));
	EXPECT_EQ(Vec3(1, 2, 3).zx(), Vec2(3, 1));
	EXPECT_EQ(Vec3(1, 2, 3).yzx(), Vec3(2, 3, 1));
	EXPECT_EQ(Vec3(1, 2, 3).xyz1(), Vec4(1, 2, 3, 1));
	EXPECT_EQ(Vec4(1, 2, 3, 4).wz(), Vec2(4, 3));
	EXPECT_EQ(Vec4(1, 2, 3, 4).wzy(), Vec3(4, 3, 2));
	EXPECT_EQ(Vec4(1, 2, 3, 4).wzyx(), Vec4(4, 3, 2, 1));
	EXPECT_EQ(Vec4(1, 2, 3, 4).xyz0(), Vec4(1, 2, 3, 0));
	EXPECT_EQ(Float4(1, 2, 3, 4).yzw(), Float3(2, 3, 4));
	EXPECT_EQ(Point(1, 2).yx(), Point(2, 1));
	EXPECT_EQ(Point(1, 2).y0(), Point(0, 2));
}

TEST(Vec4, MixedConstructionFillsTheComponentsInOrder)
{
	// Every constructor below has to arrive at 1, 2, 3, 4. The four values differ, so a component
	// in the wrong place shows up.
	const Vec2 a{ 1, 2 };
	const Vec2 b{ 3, 4 };
	const Vec3 c{ 2, 3, 4 };
	const Vec4 expected{ 1, 2, 3, 4 };
	EXPECT_EQ(Vec4(a, b), expected);
	EXPECT_EQ(Vec4(a, 3, 4), expected);
	EXPECT_EQ(Vec4(Vec3(1, 2, 3), 4), expected);
	EXPECT_EQ(Vec4(1, Vec2(2, 3), 4), expected);
	EXPECT_EQ(Vec4(1, c), expected);
	EXPECT_EQ(Vec4(1, 2, b), expected);

	Vec4 v;
	EXPECT_EQ(v.set(a, b), expected);
	// set() returns the vector, so calls can be chained; the nines must all be overwritten.
	EXPECT_EQ(v.set(9, 9, 9, 9).set(1, c), expected);
	// withZ() leaves v alone, which is why the next line still sees a z of 3.
	EXPECT_EQ(v.withZ(7), Vec4(1, 2, 7, 4));
	EXPECT_EQ(v.withW(7), Vec4(1, 2, 3, 7));
	EXPECT_EQ(Float4(1.0f, Float3(2, 3, 4)), Float4(1, 2, 3, 4));
}

TEST(Vec3, CrossProductsAnglesAndProjections)
{
	EXPECT_EQ(Vec3(1, 0, 0).cross(Vec3(0, 1, 0)), Vec3(0, 0, 1));
	EXPECT_DOUBLE_EQ(Vec3(1, 0, 0).angleTo(Vec3(0, 1, 0)), Pi / 2);
	EXPECT_DOUBLE_EQ(Vec3(1, 0, 0).angleTo(Vec3(-2, 0, 0)), Pi);
	// A zero vector gives Pi here, unlike the NaN of Vec2::getAngle().
	EXPECT_DOUBLE_EQ(Vec3(0, 0, 0).angleTo(Vec3(1, 0, 0)), Pi);
	// The cosine of so small an angle rounds to 1, so the result is 0 and not 1e-9.
	EXPECT_DOUBLE_EQ(Vec3(1, 1e-9, 0).angleTo(Vec3(1, 0, 0)), 0.0);
	// The dot product 6 over the squared length 4 is 1.5, and 1.5 * (0, 2, 0) = (0, 3, 0).
	// projectOnPlane() takes the plane's normal and subtracts that part, leaving (2, 0, 4). A zero
	// normal removes nothing.
	EXPECT_EQ(Vec3(2, 3, 4).projectOnVector(Vec3(0, 2, 0)), Vec3(0, 3, 0));
	EXPECT_EQ(Vec3(2, 3, 4).projectOnVector(Vec3(0, 0, 0)), Vec3(0, 0, 0));
	EXPECT_EQ(Vec3(2, 3, 4).projectOnPlane(Vec3(0, 2, 0)), Vec3(2, 0, 4));
	EXPECT_EQ(Vec3(2, 3, 4).projectOnPlane(Vec3(0, 0, 0)), Vec3(2, 3, 4));
	EXPECT_EQ(Vec3(Vec2(1, 2), 3), Vec3(1, 2, 3));
	EXPECT_EQ(Vec3(1, Vec2(2, 3)), Vec3(1, 2, 3));
	EXPECT_TRUE(Vec3(0, 3, 4).normalized().epsilonEquals(Vec3(0, 0.6, 0.8), 1e-15));
	EXPECT_EQ(Vec3(0, 0, 0).normalized(), Vec3(0, 0, 0));
	EXPECT_EQ(Vec3(1, 5, 3).maxComponent(), 5.0);
	EXPECT_EQ(Vec3(1, 5, -3).minComponent(), -3.0);
	EXPECT_EQ(Float3(Vec3(1.5, 2, 3)), Float3(1.5f, 2, 3));
}

TEST(Point, IntegerArithmeticAndMixedResults)
{
	EXPECT_EQ(Point(1, 2) + Point(3, 4), Point(4, 6));
	// Integer division truncates toward zero, so -7 / 2 is -3 and not -4.
	EXPECT_EQ(Point(7, -7) / 2, Point(3, -3));
	EXPECT_EQ(Point(7, 9) / Point(2, 3), Point(3, 3));
	EXPECT_EQ(Point(2, 3) * 2, Point(4, 6));
	EXPECT_EQ(Point(2, 3) * Point(2, 3), Point(4, 9));
	// The other operand picks the result type: an int keeps a Point, a double gives a Vec2 and a
	// float a Float2, so fractions are not lost.
	EXPECT_EQ(Point(1, 2) * 0.5, Vec2(0.5, 1));
	EXPECT_EQ(Point(1, 2) * 0.5f, Float2(0.5f, 1));
	EXPECT_EQ(Point(1, 2) + Vec2(0.5, 0.5), Vec2(1.5, 2.5));
	EXPECT_EQ(Point(1, 2) - 0.5, Vec2(0.5, 1.5));
	EXPECT_EQ(Point(1, 2) / Float2(2, 4), Float2(0.5f, 0.5f));
	EXPECT_EQ(Point(1, 2).movedBy(Vec2(0.5, 0)), Vec2(1.5, 2));
	EXPECT_EQ(Point(1, 2).movedBy(3, 4), Point(4, 6));
	EXPECT_EQ(Point(0, 0).getMidpoint(Point(3, 1)), Vec2(1.5, 0.5));
	EXPECT_EQ(Point(0, 0).lerp(Point(4, 2), 0.25), Vec2(1, 0.5));
	EXPECT_EQ(Point(0, 0).lerp(Float2(4, 2), 0.5f), Float2(2, 1));

	// Overflow wraps instead of being undefined.
	EXPECT_EQ(Point(INT32_MAX, 0) + Point(1, 0), Point(INT32_MIN, 0));
	// INT32_MIN has no positive counterpart in 32 bits, so negating it wraps back to itself.
	EXPECT_EQ(-Point(INT32_MIN, 0), Point(INT32_MIN, 0));

	// The steps give (2, 2), (6, 6), (3, 3) and then (2, 3).
	Point p{ 1, 1 };
	p += Point(1, 1);
	p *= 3;
	p /= 2;
	p -= Point(1, 0);
	EXPECT_EQ(p, Point(2, 3));
	EXPECT_EQ(p.set(Point(5, 6)), Point(5, 6));
	EXPECT_EQ(p.withX(1), Point(1, 6));
	p.clear();
	EXPECT_TRUE(p.isZero());
}

TEST(Point, Measures)
{
	EXPECT_EQ(Point(3, 4).length(), 5.0);
	EXPECT_EQ(Point(3, 4).lengthSq(), 25.0);
	EXPECT_EQ(Point(-3, 4).manhattanLength(), 7);
	EXPECT_EQ(Point(1, 1).manhattanDistanceFrom(Point(-2, 5)), 7);
	EXPECT_EQ(Point(1, 1).distanceFrom(Point(4, 5)), 5.0);
	EXPECT_EQ(Point(1, 1).distanceFrom(Vec2(4, 5)), 5.0);
	EXPECT_EQ(Point(1, 1).distanceFromSq(Float2(4, 5)), 25.0);
	// The area is the plain product of the components and keeps its sign.
	EXPECT_EQ(Point(3, -4).area(), -12);
	EXPECT_EQ(Point(3, -4).minComponent(), -4);
	EXPECT_EQ(Point(3, -4).maxComponent(), 3);
	// 46341^2 overflows int32; the length is computed in double.
	EXPECT_EQ(Point(46341, 0).lengthSq(), 46341.0 * 46341.0);
}

TEST(Vec2, AsPointTruncatesTowardZero)
{
	// The fraction is dropped, so -1.7 becomes -1; rounding down would give -2.
	EXPECT_EQ(Vec2(-1.7, 2.9).asPoint(), Point(-1, 2));
	EXPECT_EQ(Float2(0.9f, -0.9f).asPoint(), Point(0, 0));
	EXPECT_EQ(Vec2(Point(3, 4)), Vec2(3, 4));
}

TEST(Vectors, HashTheBytesOfTheComponents)
{
	EXPECT_EQ(Vec2(1, 2).hash(), Vec2(1, 2).hash());
	EXPECT_NE(Vec2(1, 2).hash(), Vec2(2, 1).hash());
	// The two vectors compare equal, but the sign bit of -0 changes the hashed bytes. As hash keys
	// they can therefore be treated as different.
	EXPECT_NE(Vec2(0.0, 0).hash(), Vec2(-0.0, 0).hash());
	EXPECT_NE(Point(1, 2).hash(), Point(2, 1).hash());
	// FNV-1a 64 of the 8 bytes of Point(1, 0).
	uint64 h = 0xcbf29ce484222325ull;
	// The bytes are in little-endian order: x = 1 is stored as 1, 0, 0, 0, followed by four zero
	// bytes for y.
	for (const uint8 byte : { 1, 0, 0, 0, 0, 0, 0, 0 })
	{
		// FNV-1a applies the XOR before the multiplication, and the unsigned product wraps at 64
		// bits.
		h = (h ^ byte) * 0x100000001b3ull;
	}
	EXPECT_EQ(Point(1, 0).hash(), h);
	// The hash reads raw bytes, so padding in these types would make equal values hash
	// differently.
	static_assert(sizeof(Point) == 8 && sizeof(Float2) == 8 && sizeof(Vec2) == 16 && sizeof(Float4) == 16 && sizeof(Vec4) == 32);
}

TEST(Vectors, TextForms)
{
	EXPECT_EQ(Format(Vec2(1.5, 2)), U"(1.5, 2)");
	// The float prints in its own shortest form; widened to double first, it would show extra
	// digits.
	EXPECT_EQ(Format(Float2(0.1f, -3)), U"(0.1, -3)");
	EXPECT_EQ(Format(Vec3(1, 2, 3.25)), U"(1, 2, 3.25)");
	EXPECT_EQ(Format(Vec4(1, 2, 3, 4)), U"(1, 2, 3, 4)");
	EXPECT_EQ(Format(Float4(1, 2, 3, 0.5f)), U"(1, 2, 3, 0.5)");
	EXPECT_EQ(Format(Point(3, -4)), U"(3, -4)");

	// The number of decimal places comes from the FormatData that also collects the text. It is an
	// upper limit: 1.23456 is cut to 1.23, while 2 gets no trailing zeros.
	FormatData twoPlaces;
	twoPlaces.decimalPlaces = 2;
	Formatter(twoPlaces, Vec2(1.23456, 2));
	EXPECT_EQ(twoPlaces.string, U"(1.23, 2)");
}

TEST(Point, FmtFormatterAppliesTheSpecificationToEachCoordinate)
{
	EXPECT_EQ(fmt::format(U"{}", Point(3, -4)), U"(3, -4)");
	// The width applies to each number, not to the whole text, and the minus sign counts towards
	// it: -4 becomes -04.
	EXPECT_EQ(fmt::format(U"{:03}", Point(3, -4)), U"(003, -04)");
	// The exclamation mark shows that formatting carries on correctly after the point.
	EXPECT_EQ(fmt::format(U"{:>4}!", Point(1, 22)), U"(   1,   22)!");
	EXPECT_EQ(Fmt(U"at {:03}", Point(3, -4)), U"at (003, -04)");
}

TEST(Vectors, WorkAsHashMapKeys)
{
	HashSet<Vec2> points;
	points.insert(Vec2(1, 2));
	// A repeated key is not stored again, so three insertions leave two entries.
	points.insert(Vec2(1, 2));
	points.insert(Vec2(2, 1));
	EXPECT_EQ(points.size(), 2u);
	HashMap<Point, int> cells;
	cells[Point(3, 4)] = 7;
	EXPECT_EQ(cells.at(Point(3, 4)), 7);
	// std::hash has to agree with the hash() member.
	EXPECT_EQ(std::hash<Float4>{}(Float4(1, 2, 3, 4)), Float4(1, 2, 3, 4).hash());
}
