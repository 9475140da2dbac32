// The affine matrix in row-vector form.
#include <numbers>

#include <gtest/gtest.h>

#include "geometry/Mat3x2.hpp"

using namespace qrv;

namespace
{
	constexpr double Pi = std::numbers::pi;

	// The tolerance is absolute and applies to each component separately.
	void ExpectNear(const Float2& actual, const Float2& expected, const float eps = 1e-5f)
	{
		EXPECT_NEAR(actual.x, expected.x, eps);
		EXPECT_NEAR(actual.y, expected.y, eps);
	}
}

TEST(Mat3x2, NamedTransforms)
{
	EXPECT_EQ(Mat3x2::Identity(), Mat3x2(1, 0, 0, 1, 0, 0));
	// x from 0 to 432 is scaled to 0 to 2 and then moved by -1. The negative y scale with +1 puts
	// y = 0 at the top.
	EXPECT_EQ(Mat3x2::Screen(432, 240), Mat3x2(2.0f / 432, 0, 0, -2.0f / 240, -1, 1));
	EXPECT_EQ(Mat3x2::Screen(Float2(432, 240)), Mat3x2::Screen(432, 240));
	EXPECT_EQ(Mat3x2::Translate(3, 4), Mat3x2(1, 0, 0, 1, 3, 4));
	EXPECT_EQ(Mat3x2::Translate(Float2(3, 4)), Mat3x2(1, 0, 0, 1, 3, 4));
	EXPECT_EQ(Mat3x2::Scale(2), Mat3x2(2, 0, 0, 2, 0, 0));
	// The centre stays in place because the offset is c - c * s: 10 - 20 = -10 and 20 - 40 = -20.
	EXPECT_EQ(Mat3x2::Scale(2, Float2(10, 20)), Mat3x2(2, 0, 0, 2, -10, -20));
	EXPECT_EQ(Mat3x2::Scale(2, 3, Float2(10, 20)), Mat3x2(2, 0, 0, 3, -10, -40));
	EXPECT_EQ(Mat3x2::Scale(Float2(2, 3)), Mat3x2(2, 0, 0, 3, 0, 0));
	// The two shears differ in sign: this one gives x - 0.5y, while ShearY gives y + 0.5x.
	EXPECT_EQ(Mat3x2::ShearX(0.5f), Mat3x2(1, 0, -0.5f, 1, 0, 0));
	EXPECT_EQ(Mat3x2::ShearY(0.5f), Mat3x2(1, 0.5f, 0, 1, 0, 0));

	// The screen matrix maps the scene's corners to clip space, y flipped.
	ExpectNear(Mat3x2::Screen(432, 240).transformPoint(Float2(0, 0)), { -1, 1 });
	ExpectNear(Mat3x2::Screen(432, 240).transformPoint(Float2(432, 240)), { 1, -1 });
	EXPECT_EQ(Mat3x2::Scale(2, Float2(10, 20)).transformPoint(Float2(10, 20)), Float2(10, 20));
}

TEST(Mat3x2, RotationIsClockwiseOnTheScreenAndKeepsItsCentre)
{
	// Compared exactly: an angle of 0 must leave no rounding residue from the centre in the
	// translation.
	EXPECT_EQ(Mat3x2::Rotate(0, Float2(5, 7)), Mat3x2::Identity());
	ExpectNear(Mat3x2::Rotate(Pi / 2).transformPoint(Float2(1, 0)), { 0, 1 }, 1e-6f);

	const Float2 c{ 3, -2 };
	const Mat3x2 half = Mat3x2::Rotate(Pi, c);
	ExpectNear(half.transformPoint(c), c);
	// Half a turn takes a point one unit right of the centre to one unit left of it.
	ExpectNear(half.transformPoint(c + Float2(1, 0)), c - Float2(1, 0));

	// The same sense as Vec2::rotated.
	const Vec2 expected = Vec2(1, 0).rotated(0.7);
	ExpectNear(Mat3x2::Rotate(0.7).transformPoint(Float2(1, 0)), Float2(expected));
}

TEST(Mat3x2, ProductsApplyTheLeftMatrixFirst)
{
	// (1, 1) is doubled to (2, 2) and then moved to (12, 2). In the other order it moves to (11,
	// 1) first and doubles to (22, 2).
	const Mat3x2 scaleThenMove = Mat3x2::Scale(2) * Mat3x2::Translate(10, 0);
	EXPECT_EQ(scaleThenMove.transformPoint(Float2(1, 1)), Float2(12, 2));
	const Mat3x2 moveThenScale = Mat3x2::Translate(10, 0) * Mat3x2::Scale(2);
	EXPECT_EQ(moveThenScale.transformPoint(Float2(1, 1)), Float2(22, 2));

	Mat3x2 m;
	m.setProduct(Mat3x2::Scale(2), Mat3x2::Translate(10, 0));
	EXPECT_EQ(m, scaleThenMove);

	const Mat3x2 a = Mat3x2::Translate(1, 2).scaled(3, Float2(1, 1));
	EXPECT_EQ(a, Mat3x2::Translate(1, 2) * Mat3x2::Scale(3, Float2(1, 1)));
	EXPECT_EQ(Mat3x2::Identity().shearedX(2), Mat3x2::ShearX(2));
	EXPECT_EQ(Mat3x2::Identity().shearedY(2), Mat3x2::ShearY(2));
	EXPECT_EQ(Mat3x2::Identity().translated(3, 4), Mat3x2::Translate(3, 4));
	// The translation follows the scaling, so 3 and 4 enter the last row without being doubled.
	EXPECT_EQ(Mat3x2::Scale(2).translated(Float2(3, 4)), Mat3x2(2, 0, 0, 2, 3, 4));

	// rotated() is the matrix followed by the rotation, and leaves the matrix unchanged.
	const Mat3x2 base = Mat3x2::Scale(2, 3).translated(5, 6);
	const Mat3x2 copy = base;
	const Mat3x2 r = base.rotated(0.3, Float2(1, 2));
	const Mat3x2 product = base * Mat3x2::Rotate(0.3, Float2(1, 2));
	EXPECT_EQ(base, copy);
	EXPECT_NEAR(r._11, product._11, 1e-6f);
	EXPECT_NEAR(r._12, product._12, 1e-6f);
	EXPECT_NEAR(r._21, product._21, 1e-6f);
	EXPECT_NEAR(r._22, product._22, 1e-6f);
	// The translation elements get ten times the tolerance of the others.
	EXPECT_NEAR(r._31, product._31, 1e-5f);
	EXPECT_NEAR(r._32, product._32, 1e-5f);
}

TEST(Mat3x2, InverseAndDeterminant)
{
	const Mat3x2 m = Mat3x2::Scale(2, 4).translated(3, -5);
	EXPECT_EQ(m.determinant(), 8.0f);
	const Mat3x2 round = m * m.inverse();
	// Exact equality works because the scales 2 and 4 are powers of two: 0.5, 0.25 and the inverse
	// offsets -1.5 and 1.25 have exact float values.
	EXPECT_EQ(round, Mat3x2::Identity());
	EXPECT_EQ(m.inverse().transformPoint(m.transformPoint(Float2(7, 9))), Float2(7, 9));

	const Mat3x2 singular = Mat3x2::Scale(0, 1).inverse();
	// The determinant is 0. NaN is unequal to itself, so a matrix holding one does not equal
	// itself either.
	EXPECT_FALSE(singular == singular); // NaN fields, no failure
}

TEST(Mat3x2, TransformsEveryPointType)
{
	const Mat3x2 m{ 1, 2, 3, 4, 5, 6 };
	// x is 1 * 1 + 1 * 3 + 5 = 9 and y is 1 * 2 + 1 * 4 + 6 = 12.
	EXPECT_EQ(m.transformPoint(Float2(1, 1)), Float2(9, 12));
	EXPECT_EQ(m.transformPoint(Point(1, 1)), Float2(9, 12));
	// An integer Point is compared as a Float2 above, but a Vec2 with a Vec2: 0.5 + 5 and 1 + 6.
	EXPECT_EQ(m.transformPoint(Vec2(0.5, 0)), Vec2(5.5, 7));
	EXPECT_EQ(m.hash(), Mat3x2(1, 2, 3, 4, 5, 6).hash());
	EXPECT_NE(m.hash(), Mat3x2(1, 2, 3, 4, 5, 7).hash());
}
