/*
 * Runs tables of short script bodies over the point, vector, polar and matrix types and compares
 * the results with C++ values. Most rows go through expectExactly, which is given the type the
 * body returns, so a test has a separate table for each result type. Several calls are often
 * joined in one body, with weights such as * 10 or * 100 that keep the parts apart in the sum.
 * Scalars are compared bit for bit, so most inputs give exact results; elsewhere the expected
 * value comes from the C++ counterpart, or a tolerance is used.
 */
#include <angelscript.h>
#include <bit>
#include <cmath>
#include <limits>
#include "ScriptValueTest.hpp"
#include "geometry/Circle.hpp"
#include "geometry/Mat3x2.hpp"
#include "geometry/TriangleIndex.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"

using namespace AngelScript;

namespace qrv::test
{
	template <> inline constexpr const char* ScriptTypeName<Mat3x2> = "Mat3x2";
	template <> inline constexpr const char* ScriptTypeName<TriangleIndex> = "TriangleIndex";

	namespace
	{
		// Angles are compared bit for bit, so the literal has enough digits to round to the double
		// nearest to pi.
		constexpr double Pi = 3.141592653589793;

		using ScriptVector = ScriptValueTest;

		TEST_F(ScriptVector, EveryDeclarationIsRegistered)
		{
			asIScriptEngine* engine = host.getEngine();
			EXPECT_EQ(host.retrieveMessages(), Array<String>{});

			// Point's methods: its own, then its painting into an Image (registered with Image).
			const std::tuple<const char*, asUINT, asUINT, asUINT> types[] = {
				{ "Point", 2, 3, 95 + 2 },
				{ "Vec2", 2, 5, 86 },
				{ "Float2", 2, 5, 86 },
				{ "Circular", 2, 3, 14 },
				{ "OffsetCircular", 3, 3, 25 },
				{ "Vec3", 3, 6, 77 },
				{ "Float3", 3, 6, 77 },
				{ "Vec4", 4, 10, 93 },
				{ "Float4", 4, 10, 93 },
				{ "Mat3x2", 6, 2, 17 },
				{ "TriangleIndex", 3, 2, 0 },
			};

			for (const auto& [name, properties, constructors, methods] : types)
			{
				const asITypeInfo* type = engine->GetTypeInfoByName(name);
				// The pointer is checked first because the counts below are read through it. The
				// counts pin the registered interface: an added property, constructor or method
				// overload must be entered in the table.
				ASSERT_NE(type, nullptr) << name;
				EXPECT_EQ(type->GetPropertyCount(), properties) << name;
				EXPECT_EQ(type->GetBehaviourCount(), constructors) << name;
				EXPECT_EQ(type->GetMethodCount(), methods) << name;
			}
		}

		TEST_F(ScriptVector, Point)
		{
			// Components divide toward zero, so -7 / 2 is -3. Sums and negation wrap around:
			// 2147483647 + 1 gives INT32_MIN, and INT32_MIN negated is itself. With y pointing
			// down, a clockwise turn takes (x, y) to (-y, x), here (1, 2) to (-2, 1). The last row
			// adds the named constants: x is -3 + 2 + 1 + 1 + 1 = 2 and y is -1 + 2 + 1 + 1 + 4 =
			// 7.
			expectExactly<Point>({
				{ U"Point p = { 1, 2 }; return p;", Point{ 1, 2 } },
				{ U"return Point(7, -7) / 2;", Point{ 3, -3 } },
				{ U"return Point(7, -7) / Point(2, -2);", Point{ 3, 3 } },
				{ U"Point p(9, -9); p /= 4; return p;", Point{ 2, -2 } },
				{ U"return -Point(1, -2147483648);", Point{ -1, INT32_MIN } },
				{ U"return Point(2147483647, 1) + Point(1, 1);", Point{ INT32_MIN, 2 } },
				{ U"return Point(3, 4) * 3 - Point(1, 1);", Point{ 8, 11 } },
				{ U"return 3 * Point(3, 4);", Point{ 9, 12 } },
				{ U"return Point(3, 4) * Point(2, 3);", Point{ 6, 12 } },
				{ U"Point p(1, 1); p += Point(2, 3); p -= Point(1, 0); p *= 2; return p;", Point{ 4, 8 } },
				{ U"return Point(1, 2).withX(5).withY(6);", Point{ 5, 6 } },
				{ U"Point p(0, 0); p.set(3, 4).moveBy(1, 1).moveBy(Point(1, 1)); return p;", Point{ 5, 6 } },
				{ U"Point p(0, 0); p.set(Point(7, 8)); return p;", Point{ 7, 8 } },
				{ U"return Point(1, 2).movedBy(3, 4).movedBy(Point(1, 1));", Point{ 5, 7 } },
				{ U"return Point(1, 2).getPerpendicularCW();", Point{ -2, 1 } },
				{ U"return Point(1, 2).getPerpendicularCCW();", Point{ 2, -1 } },
				{ U"return Point(1, 2).xx();", Point{ 1, 1 } },
				{ U"return Point(1, 2).yx();", Point{ 2, 1 } },
				{ U"return Point(1, 2).yy();", Point{ 2, 2 } },
				{ U"return Point(1, 2).x0();", Point{ 1, 0 } },
				{ U"return Point(1, 2).y0();", Point{ 2, 0 } },
				{ U"Point p(1, 2); p.clear(); return p;", Point{ 0, 0 } },
				{ U"return Point::Left(3) + Point::Up() + Point::All(2) + Point::One() + Point::UnitX() + Point::UnitY() + Point::Right() + Point::Down(4);", Point{ 2, 7 } },
			});

			// A double operand turns the result into a Vec2, so nothing is truncated: the midpoint
			// of (0, 0) and (3, 5) is (1.5, 2.5), and division by 0.0 gives infinities where
			// integer division raises an exception. Angle 0 points up, toward smaller y, so
			// distance 2 from (1, 1) leads to (1, -1).
			expectExactly<Vec2>({
				{ U"return Point(1, 2) + Vec2(0.5, 0.25);", Vec2{ 1.5, 2.25 } },
				{ U"return Point(1, 2) * 0.5;", Vec2{ 0.5, 1.0 } },
				{ U"return 0.5 * Point(1, 2);", Vec2{ 0.5, 1.0 } },
				{ U"return Point(1, 2) / 0.0;", Vec2{ INFINITY, INFINITY } },
				{ U"return Point(1, 2) - Vec2(1, 1);", Vec2{ 0, 1 } },
				{ U"return Point(1, 2) * Vec2(2, 3);", Vec2{ 2, 6 } },
				{ U"return Point(1, 2) / Vec2(2, 4);", Vec2{ 0.5, 0.5 } },
				{ U"return Point(1, 2).movedBy(Vec2(0.5, 0.5));", Vec2{ 1.5, 2.5 } },
				{ U"return Point(0, 0).getMidpoint(Point(3, 5));", Vec2{ 1.5, 2.5 } },
				{ U"return Point(0, 0).getMidpoint(Vec2(3, 5));", Vec2{ 1.5, 2.5 } },
				{ U"return Point(0, 0).lerp(Point(4, 8), 0.25);", Vec2{ 1, 2 } },
				{ U"return Point(0, 0).lerp(Vec2(4, 8), 0.25);", Vec2{ 1, 2 } },
				{ U"return Point(1, 1).getPointByAngleAndDistance(0, 2);", Vec2{ 1, -1 } },
			});

			expectExactly<Float2>({
				{ U"return Point(1, 2) + Float2(0.5f, 0.25f);", Float2{ 1.5f, 2.25f } },
				{ U"return Point(1, 2) - Float2(0.5f, 0.25f);", Float2{ 0.5f, 1.75f } },
				{ U"return Point(1, 2) * 0.5f;", Float2{ 0.5f, 1.0f } },
				{ U"return 0.5f * Point(1, 2);", Float2{ 0.5f, 1.0f } },
				{ U"return Point(1, 2) / 2.0f;", Float2{ 0.5f, 1.0f } },
				{ U"return Point(1, 2) * Float2(2, 3);", Float2{ 2, 6 } },
				{ U"return Point(1, 2) / Float2(2, 4);", Float2{ 0.5f, 0.5f } },
				{ U"return Point(1, 2).movedBy(Float2(1, 1));", Float2{ 2, 3 } },
				{ U"return Point(0, 0).getMidpoint(Float2(3, 5));", Float2{ 1.5f, 2.5f } },
				{ U"return Point(0, 0).lerp(Float2(4, 8), 0.25);", Float2{ 1, 2 } },
			});

			// Angles are measured clockwise from straight up: (0, -1) has 0, (1, 0) has half pi
			// and (0, 1) has pi. The distance sums cover four overloads on a 3-4-5 triangle, so 4
			// * 5 is 20 and 4 * 25 is 100 with no rounding.
			expectExactly<double>({
				{ U"return Point(0, -1).getAngle();", 0.0 },
				{ U"return Point(1, 0).getAngle();", Pi / 2 },
				{ U"return Point(0, 1).getAngle();", Pi },
				{ U"return Point(1, 0).getAngle(Vec2(0, 1));", Pi / 2 },
				{ U"return Point(3, 4).length();", 5.0 },
				{ U"return Point(3, 4).lengthSq();", 25.0 },
				{ U"return Point(0, 0).distanceFrom(3, 4) + Point(0, 0).distanceFrom(Point(3, 4)) + Point(0, 0).distanceFrom(Vec2(3, 4)) + Point(0, 0).distanceFrom(Float2(3, 4));", 20.0 },
				{ U"return Point(0, 0).distanceFromSq(3, 4) + Point(0, 0).distanceFromSq(Point(3, 4)) + Point(0, 0).distanceFromSq(Vec2(3, 4)) + Point(0, 0).distanceFromSq(Float2(3, 4));", 100.0 },
			});

			expectExactly<float>({
				{ U"return Point(1, 0).getAngle(Float2(0, 1));", static_cast<float>(Pi / 2) },
			});

			// A zero vector on either side has no direction, and the angle is then a NaN with a
			// fixed bit pattern. The script itself converts the result to an integer, so the bits
			// are compared without passing through a floating value.
			expectExactly<uint64>({
				{ U"return AsUint64(Point(0, 0).getAngle());", 0x7FF0000000000001u },
				{ U"return AsUint64(Point(0, 0).getAngle(Vec2(1, 0)));", 0x7FF0000000000001u },
				{ U"return AsUint32(Point(1, 0).getAngle(Float2(0, 0)));", 0x7FC00001u },
			});

			// An index past the last component reads as 0, so elem gives 5 * 100 + 6 * 10 + 0 =
			// 560. A Point covers the cell from itself up to but not including the next integer:
			// (1, 2) meets (1.5, 2.5) but not (2, 2). A Rect leaves out its right edge in the same
			// way, while a Circle counts its rim, as (3, 4) lies exactly 5 from the centre.
			expectExactly<int32>({
				{ U"return Point(3, -4).area();", -12 },
				{ U"return Point(-3, 4).manhattanLength();", 7 },
				{ U"return Point(1, 1).manhattanDistanceFrom(4, -3) * 10 + Point(1, 1).manhattanDistanceFrom(Point(0, 0));", 72 },
				{ U"return Point(5, 6).elem(0) * 100 + Point(5, 6).elem(1) * 10 + Point(5, 6).elem(2);", 560 },
				{ U"return Point(3, -4).minComponent() * 10 + Point(3, -4).maxComponent();", -37 },
				{ U"return (Point(0, 0).isZero() && !Point(0, 1).isZero()) ? 1 : 0;", 1 },
				{ U"return (Point(1, 2) == Point(1, 2) && Point(1, 2) != Point(2, 1)) ? 1 : 0;", 1 },
				{ U"return Point(1, 2).intersects(Point(1, 2)) ? 1 : 0;", 1 },
				{ U"return Point(1, 2).intersects(Vec2(1.5, 2.5)) ? 1 : 0;", 1 },
				{ U"return Point(1, 2).intersects(Vec2(2, 2)) ? 1 : 0;", 0 },
				{ U"return Point(0, 0).intersects(Rect(0, 0, 1, 1)) ? 1 : 0;", 1 },
				{ U"return Point(1, 0).intersects(Rect(0, 0, 1, 1)) ? 1 : 0;", 0 },
				{ U"return Point(3, 4).intersects(Circle(0, 0, 5)) ? 1 : 0;", 1 },
				{ U"return (3 * Point(3, 4) == Point(3, 4) * 3) ? 1 : 0;", 1 },
			});

			// The script hash has to equal FNV-1a over the object's 8 bytes, two 32-bit integers.
			// A named variable is needed because its address is taken.
			const Point point{ 1, 2 };
			expectExactly<uint64>({
				{ U"return Point(1, 2).hash();", FNV1a64(&point, 8) },
			});
		}

		TEST_F(ScriptVector, CirclesOfPointsAndVectors)
		{
			expectExactly<Circle>({
				{ U"return Point(1, 2).asCircle(3);", Circle{ 1, 2, 3 } },
				{ U"return Vec2(1, 2).asCircle(3);", Circle{ 1, 2, 3 } },
				{ U"return Float2(0.5f, 2).asCircle(3);", Circle{ 0.5, 2, 3 } },
			});
		}

		TEST_F(ScriptVector, IntegerDivisionByZeroRaisesAScriptException)
		{
			// In C++ these divisions are undefined and can stop the process, so a script exception
			// has to come first. One component is enough: Point(1, 0) / Point(1, 0) fails only on
			// y. Overflow means -2147483648 / -1, whose result 2147483648 does not fit int32. The
			// last row shows that a valid division leaves an empty text.
			const std::pair<const char32*, const char32*> cases[] = {
				{ U"Point p = Point(1, 0) / 0;", U"Divide by zero" },
				{ U"Point p = Point(1, 0) / Point(1, 0);", U"Divide by zero" },
				{ U"Point p(1, 0); p /= 0;", U"Divide by zero" },
				{ U"Point p = Point(-2147483648, 0) / -1;", U"Overflow in integer division" },
				{ U"Point p = Point(0, -2147483648) / Point(1, -1);", U"Overflow in integer division" },
				{ U"Point p = Point(4, 2) / Point(2, 1);", U"" },
			};

			for (const auto& [body, expected] : cases)
			{
				EXPECT_EQ(exceptionOf(body), String{ expected }) << String{ body };
			}
		}

		TEST_F(ScriptVector, Vec2AndFloat2)
		{
			// The zero vector stays zero under normalized and withLength, with no NaN from
			// dividing by its length. Clamping keeps the far edge of a RectF, so (5, 5) stays,
			// although intersects further down leaves that edge out. The chain of compound
			// operators runs (1, 2), (2, 3), (1.5, 2.5), (3, 5), (3, 10), (1.5, 5), (1.5, 10).
			expectExactly<Vec2>({
				{ U"Vec2 v = { 0.5, 1.5 }; return v;", Vec2{ 0.5, 1.5 } },
				{ U"return Vec2(Point(3, -4));", Vec2{ 3, -4 } },
				{ U"return Vec2(3, 4) / 2;", Vec2{ 1.5, 2 } },
				{ U"return Vec2(3, 4) / 0;", Vec2{ INFINITY, INFINITY } },
				{ U"return -Vec2(3, 0);", Vec2{ -3, -0.0 } },
				{ U"return 2.0 * Vec2(3, 4);", Vec2{ 6, 8 } },
				{ U"return Vec2(3, 4) * Vec2(2, 0.5) + Vec2(1, 1) - Vec2(0.5, 0.5);", Vec2{ 6.5, 2.5 } },
				{ U"Vec2 v(1, 2); v += Vec2(1, 1); v -= Vec2(0.5, 0.5); v *= 2; v *= Vec2(1, 2); v /= 2; v /= Vec2(1, 0.5); return v;", Vec2{ 1.5, 10 } },
				{ U"return Vec2(0, 0).normalized();", Vec2{ 0, 0 } },
				{ U"return Vec2(0, 0).withLength(5);", Vec2{ 0, 0 } },
				{ U"return Vec2(3, 4).withLength(5);", Vec2{ 3, 4 } },
				{ U"return Vec2(3, 4).limitLength(2.5);", Vec2{ 1.5, 2 } },
				{ U"Vec2 v(3, 4); v.setLength(10).limitLengthSelf(5); return v;", Vec2{ 3, 4 } },
				{ U"Vec2 v(0, 4); v.normalize(); return v * 5;", Vec2{ 0, 5 } },
				{ U"return Vec2(5, 5).clamped(RectF(0, 0, 5, 5));", Vec2{ 5, 5 } },
				{ U"Vec2 v(-1, 9); v.clamp(RectF(0, 0, 5, 5)); return v;", Vec2{ 0, 5 } },
				{ U"return Vec2(1, 2).yx();", Vec2{ 2, 1 } },
				{ U"return Vec2(1, 2).y0();", Vec2{ 2, 0 } },
				{ U"return Vec2(1, 2).x0() + Vec2(1, 2).xx() + Vec2(1, 2).yy() + Vec2(1, 2).xy();", Vec2{ 5, 5 } },
				{ U"return Vec2(1, 0).getPerpendicularCW() + Vec2(0, 1).getPerpendicularCCW() * 10;", Vec2{ 10, 1 } },
				{ U"return Vec2(0, 0).getMidpoint(Vec2(3, 5));", Vec2{ 1.5, 2.5 } },
				{ U"return Vec2(2, 2).projection(Vec2(2, 0));", Vec2{ 2, 0 } },
				{ U"return Vec2(2, 2).projection(Vec2(0, 0));", Vec2{ 0, 0 } },
				{ U"return Vec2(0, 0).lerp(Vec2(4, 8), 0.25);", Vec2{ 1, 2 } },
				{ U"return Vec2(1, 2).withX(5).withY(6).movedBy(1, 1).movedBy(Vec2(1, 1));", Vec2{ 7, 8 } },
				{ U"Vec2 v(0, 0); v.set(1, 2).moveBy(1, 1).moveBy(Vec2(1, 1)); return v;", Vec2{ 3, 4 } },
				{ U"Vec2 v(0, 0); v.set(Vec2(7, 8)); return v;", Vec2{ 7, 8 } },
				{ U"return Vec2(Float2(Vec2(0.1, 0.2)));", Vec2{ static_cast<float>(0.1), static_cast<float>(0.2) } },
				{ U"return Vec2::Zero() + Vec2::One() + Vec2::All(2) + Vec2::UnitX() + Vec2::UnitY() + Vec2::Left(3) + Vec2::Right() + Vec2::Up() + Vec2::Down(4);", Vec2{ 2, 7 } },
				{ U"return Vec2::AnchorCenter() + Vec2::AnchorTopCenter() + Vec2::AnchorRightCenter() + Vec2::AnchorBottomCenter() + Vec2::AnchorLeftCenter();", Vec2{ 2.5, 2.5 } },
				{ U"return Vec2::AnchorTopLeft() + Vec2::AnchorBottomRight();", Vec2{ 1, 1 } },
			});

			// Conversion to integers drops the fraction, -1.7 becoming -1, and saturates outside
			// the int32 range, while NaN becomes 0. A plain C++ cast would be undefined for NaN
			// and for values out of range.
			expectExactly<Point>({
				{ U"return Vec2(-1.7, 2.7).asPoint();", Point{ -1, 2 } },
				{ U"return Vec2(Math::NaN, 1e300).asPoint();", Point{ 0, INT32_MAX } },
				{ U"return Vec2(-1e300, -Math::Inf).asPoint();", Point{ INT32_MIN, INT32_MIN } },
				{ U"return Float2(-1.7f, Math::InfF).asPoint();", Point{ -1, INT32_MAX } },
			});

			// Building a Float2 from a Vec2 rounds each component to the nearest float, which is
			// why the expected value is 0.1f and not the double 0.1.
			expectExactly<Float2>({
				{ U"Float2 v = { 0.5f, 1.5f }; return v;", Float2{ 0.5f, 1.5f } },
				{ U"return Float2(1, 2).yx();", Float2{ 2, 1 } },
				{ U"return Float2(1, 2).x0();", Float2{ 1, 0 } },
				{ U"return Float2(1, 2).y0();", Float2{ 2, 0 } },
				{ U"return Float2(Vec2(0.1, 0.2));", Float2{ 0.1f, 0.2f } },
				{ U"return Float2(Point(3, -4));", Float2{ 3, -4 } },
				{ U"return 2.0f * Float2(3, 4);", Float2{ 6, 8 } },
				{ U"return Float2(3, 4) / 2.0f + Float2(1, 1);", Float2{ 2.5f, 3 } },
				{ U"Float2 v(0, 0); v.set(Float2(7, 8)); return v;", Float2{ 7, 8 } },
				{ U"Float2 v(0, 0); v.set(1, 2).moveBy(Float2(1, 1)); return v;", Float2{ 2, 3 } },
				{ U"return Float2::Zero() + Float2::Left(2) + Float2::AnchorCenter();", Float2{ -1.5f, 0.5f } },
				{ U"return Float2(3, 4).withLength(10);", Float2{ 6, 8 } },
				{ U"return Float2(5, 5).clamped(RectF(0, 0, 4, 4));", Float2{ 4, 4 } },
			});

			expectExactly<Vec3>({
				{ U"return Vec2(1, 2).xy0();", Vec3{ 1, 2, 0 } },
			});

			expectExactly<Float3>({
				{ U"return Float2(1, 2).xy0();", Float3{ 1, 2, 0 } },
			});

			// The sums collect several functions: 5 + 25 + 7 = 37 for the lengths, and 11 * 10 - 2
			// = 108 for dot and cross. After the rotation only y is compared, because the cosine
			// of the rounded half pi is a tiny number and not 0.
			expectExactly<double>({
				{ U"return Vec2(0, -1).getAngle();", 0.0 },
				{ U"return Vec2(1, 0).getAngle();", Pi / 2 },
				{ U"return Vec2(1, 0).getAngle(Vec2(0, 1));", Pi / 2 },
				{ U"return Vec2(3, 4).length() + Vec2(3, 4).lengthSq() + Vec2(-3, 4).manhattanLength();", 37.0 },
				{ U"return Vec2(0, 4).invLength();", 0.25 },
				{ U"return Vec2(1, 2).dot(Vec2(3, 4)) * 10 + Vec2(1, 2).cross(Vec2(3, 4));", 108.0 },
				{ U"return Vec2(0, 0).distanceFrom(3, 4) + Vec2(0, 0).distanceFrom(Vec2(3, 4)) + Vec2(0, 0).distanceFromSq(3, 4) + Vec2(0, 0).distanceFromSq(Vec2(3, 4));", 60.0 },
				{ U"return Vec2(1, 1).manhattanDistanceFrom(4, -3) + Vec2(1, 1).manhattanDistanceFrom(Vec2(0, 0));", 9.0 },
				{ U"return Vec2(5, 6).elem(1) + Vec2(5, 6).elem(7);", 6.0 },
				{ U"return Vec2(3, -4).minComponent() * 10 + Vec2(3, -4).maxComponent();", -37.0 },
				{ U"return Vec2(1, 0).rotated(Math::HalfPi).y;", 1.0 },
			});

			expectExactly<float>({
				{ U"return Float2(3, 4).length();", 5.0f },
				{ U"return Float2(1, 0).getAngle();", static_cast<float>(Pi / 2) },
			});

			expectExactly<uint64>({
				{ U"return AsUint64(Vec2(0, 0).getAngle());", 0x7FF0000000000001u },
				{ U"return AsUint32(Float2(0, 0).getAngle());", 0x7FC00001u },
				{ U"return AsUint32(Float2(1, 0).getAngle(Float2(0, 0)));", 0x7FC00001u },
			});

			// Equality follows floating-point rules: a NaN vector is unequal to itself, and 0.0
			// equals -0.0 although their hashes differ. Two vectors intersect at a distance of 0.5
			// but not at 1. A difference of exactly the tolerance still passes epsilonEquals.
			// hasSameDirection does not require parallel vectors: (1, 1) and (1, 0) are 45 degrees
			// apart and pass.
			expectExactly<int32>({
				{ U"Vec2 v(Math::NaN, 0); return (v == v) ? 1 : 0;", 0 },
				{ U"return (Vec2(0, 0) == Vec2(-0.0, 0)) ? 1 : 0;", 1 },
				{ U"return (Vec2(0, 0).hash() != Vec2(-0.0, 0).hash()) ? 1 : 0;", 1 },
				{ U"return (2.0 * Vec2(1, 2) == Vec2(1, 2) * 2.0 && 2.0f * Float2(1, 2) == Float2(1, 2) * 2.0f) ? 1 : 0;", 1 },
				{ U"return Vec2(5, 5).intersects(RectF(0, 0, 5, 5)) ? 1 : 0;", 0 },
				{ U"return Vec2(4.5, 4.5).intersects(RectF(0, 0, 5, 5)) ? 1 : 0;", 1 },
				{ U"return Float2(4.5, 4.5).intersects(Rect(0, 0, 5, 5)) ? 1 : 0;", 1 },
				{ U"return Vec2(1, 0).intersects(Vec2(0, 0)) ? 1 : 0;", 0 },
				{ U"return Float2(1, 0).intersects(Vec2(0.5, 0)) ? 1 : 0;", 1 },
				{ U"return Vec2(1, 0).intersects(Point(1, 0)) ? 1 : 0;", 1 },
				{ U"return Vec2(3, 4).intersects(Circle(0, 0, 5)) ? 1 : 0;", 1 },
				{ U"return (Vec2(1, 1).epsilonEquals(Vec2(1.5, 0.5), 0.5)) ? 1 : 0;", 1 },
				{ U"return (Vec2(1, 1).hasSameDirection(Vec2(1, 0)) && Vec2(1, 1).hasOppositeDirection(Vec2(-1, 0))) ? 1 : 0;", 1 },
				{ U"return (Vec2(0, -0.0).isZero() && Vec2(Math::NaN, 0).hasNaN()) ? 1 : 0;", 1 },
				{ U"return (Vec2::AnchorTopRight() == Vec2::UnitX() && Vec2::AnchorBottomLeft() == Vec2::UnitY()) ? 1 : 0;", 1 },
			});
		}

		TEST_F(ScriptVector, PolarCoordinates)
		{
			// The angle theta agrees with atan2(x, -y). For the origin that is atan2(0, -0.0),
			// which is pi, where getAngle of a zero vector gives NaN. Angles are not reduced to
			// one turn: after rotated(4 * Math::Pi) theta is 4 pi. In an OffsetCircular built from
			// two vectors the second is the target, so centre (10, 10) and target (10, 0) give r =
			// 10 and theta = 0.
			expectExactly<double>({
				{ U"return Circular(Vec2(0, 0)).r;", 0.0 },
				{ U"return Circular(Vec2(0, 0)).theta;", Pi },
				{ U"return Circular(Vec2(0, 5)).theta;", Pi },
				{ U"return Circular(Vec2(0, 5)).r;", 5.0 },
				{ U"return Circular(Vec2(-3, 0)).theta;", -Pi / 2 },
				{ U"return Circular(2, 0).rotated(4 * Math::Pi).theta;", 4 * Pi },
				{ U"Circular c(2, 1); c.rotate(1); return c.withR(3).r + c.theta;", 5.0 },
				{ U"return Circular(2, 1).withTheta(0.5).theta;", 0.5 },
				{ U"return OffsetCircular(Vec2(10, 10), Vec2(10, 0)).r;", 10.0 },
				{ U"return OffsetCircular(Vec2(10, 10), Vec2(10, 0)).theta;", 0.0 },
				{ U"return OffsetCircular(Vec2(0, 0), Vec2(0, 0)).theta;", Pi },
			});

			// The position is (r sin theta, -r cos theta) plus the centre, so r = 2 and theta = 0
			// give (0, -2), and around (1, 1) they give (1, -1). An angle left out is 0. moveBy
			// shifts the centre, here to (2, 2), and setTarget then works out r and theta from it,
			// so the order of the calls matters.
			expectExactly<Vec2>({
				{ U"Vec2 v = Circular(2, 0); return v;", Vec2{ 0, -2 } },
				{ U"return Circular(2, 0).toVec2();", Vec2{ 0, -2 } },
				{ U"return Circular(2, 0).toPosition();", Vec2{ 0, -2 } },
				{ U"return Circular(2, 0).fastToVec2();", Vec2{ 0, -2 } },
				{ U"return Circular(2, 0) + Vec2(1, 1);", Vec2{ 1, -1 } },
				{ U"return Circular(2, 0) - Vec2(1, 1);", Vec2{ -1, -3 } },
				{ U"return -Circular(2, 0);", Vec2{ 0, 2 } },
				{ U"return OffsetCircular(Vec2(10, 10), Vec2(10, 0)).toVec2();", Vec2{ 10, 0 } },
				{ U"Vec2 v = OffsetCircular(Vec2(1, 1)); return v;", Vec2{ 1, 1 } },
				{ U"return (OffsetCircular(Vec2(1, 1), 2) + Vec2(1, 0)).center;", Vec2{ 2, 1 } },
				{ U"return (OffsetCircular(Vec2(1, 1), 2) - Vec2(1, 0)).toVec2();", Vec2{ 0, -1 } },
				{ U"OffsetCircular o(Vec2(1, 1), 2); o += Vec2(1, 0); o -= Vec2(0, 1); return o.center;", Vec2{ 2, 0 } },
				{ U"OffsetCircular o(Vec2(0, 0), 2); o.moveBy(1, 1).moveBy(Vec2(1, 1)).setTarget(2, -1); return o.toVec2();", Vec2{ 2, -1 } },
				{ U"OffsetCircular o(Vec2(0, 0), 2); o.setCenter(1, 1).setTarget(Vec2(1, -1)); return Vec2(o.r, o.theta);", Vec2{ 2, 0 } },
				{ U"OffsetCircular o(Vec2(0, 0), 2); o.setCenter(Vec2(3, 3)).rotate(Math::Pi); return o.withCenter(1, 1).withR(1).withTheta(0).movedBy(1, 0).movedBy(Vec2(0, 1)).toVec2();", Vec2{ 2, 1 } },
				{ U"return OffsetCircular(Vec2(0, 0), 2).withCenter(Vec2(1, 1)).fastToVec2();", Vec2{ 1, -1 } },
			});

			// At theta 0 the fast forms give the same exact values as the plain ones, so they fit
			// in a table. At half pi, below, the two are only required to lie within 1e-6 of each
			// other.
			expectExactly<Float2>({
				{ U"return Circular(2, 0).toFloat2();", Float2{ 0, -2 } },
				{ U"return Circular(2, 0).fastToFloat2();", Float2{ 0, -2 } },
				{ U"return OffsetCircular(Vec2(1, 1), 2).toFloat2();", Float2{ 1, -1 } },
				{ U"return OffsetCircular(Vec2(1, 1), 2).fastToFloat2();", Float2{ 1, -1 } },
			});

			const auto far = eval<Vec2>(U"Circular c(2, Math::HalfPi); return c.toVec2() - c.fastToVec2();");
			ASSERT_TRUE(far.value) << far.error;
			EXPECT_LT(far.value->length(), 1e-6);
		}

		TEST_F(ScriptVector, Mat3x2AndTriangleIndex)
		{
			// Screen maps pixels to the range -1 to 1 with y turned over: (0, 0) goes to (-1, 1)
			// and (800, 600) to (1, -1). In a product the left matrix acts first: Translate(10, 0)
			// * Scale(2) takes x = 1 to 11 and then 22, where the other order would give 12. With
			// factor 1, ShearX subtracts y from x, but ShearY adds x to y. The rotation rows take
			// their expected value from the C++ Mat3x2, since rounded sines leave no neat number.
			expectExactly<Float2>({
				{ U"return Mat3x2::Screen(800, 600).transformPoint(Float2(0, 0));", Float2{ -1, 1 } },
				{ U"return Mat3x2::Screen(800, 600).transformPoint(Float2(800, 600));", Float2{ 1, -1 } },
				{ U"return Mat3x2::Screen(Float2(800, 600)).transformPoint(Point(400, 300));", Float2{ 0, 0 } },
				{ U"return Mat3x2::ShearX(1).transformPoint(Float2(0, 1));", Float2{ -1, 1 } },
				{ U"return Mat3x2::ShearY(1).transformPoint(Float2(1, 0));", Float2{ 1, 1 } },
				{ U"return Mat3x2::Translate(10, 20).transformPoint(Float2(1, 2));", Float2{ 11, 22 } },
				{ U"return (Mat3x2::Translate(10, 0) * Mat3x2::Scale(2)).transformPoint(Float2(1, 0));", Float2{ 22, 0 } },
				{ U"return Mat3x2::Scale(2, Float2(10, 10)).transformPoint(Float2(11, 10));", Float2{ 12, 10 } },
				{ U"return Mat3x2::Scale(2, 3).transformPoint(Float2(1, 1));", Float2{ 2, 3 } },
				{ U"return Mat3x2::Scale(Float2(2, 3), Float2(1, 1)).transformPoint(Float2(2, 2));", Float2{ 3, 4 } },
				{ U"return Mat3x2::Rotate(Math::HalfPi).transformPoint(Float2(1, 0));", Mat3x2::Rotate(Pi / 2).transformPoint(Float2{ 1, 0 }) },
				{ U"return Mat3x2::Identity().rotated(Math::HalfPi, Float2(1, 1)).transformPoint(Float2(2, 1));", Mat3x2::Identity().rotated(Pi / 2, Float2{ 1, 1 }).transformPoint(Float2{ 2, 1 }) },
				{ U"return Mat3x2::Identity().translated(Float2(1, 2)).translated(1, 1).transformPoint(Float2(0, 0));", Float2{ 2, 3 } },
			});

			expectExactly<Vec2>({
				{ U"return Mat3x2::Identity().transformPoint(Vec2(3, 4));", Vec2{ 3, 4 } },
			});

			// The last two of the six numbers are the translation. scaled acts after what is
			// already there, so a shift of 10 becomes 20. Scaling by (2, 3) about (1, 1) shifts by
			// 1 - 2 = -1 and 1 - 3 = -2, which keeps (1, 1) in place. The inverted matrix has
			// powers of two on its diagonal, so the product with its inverse is exactly the
			// identity.
			expectExactly<Mat3x2>({
				{ U"return Mat3x2::Translate(10, 0).scaled(2);", Mat3x2{ 2, 0, 0, 2, 20, 0 } },
				{ U"return Mat3x2::Identity().scaled(2, 3, Float2(1, 1));", Mat3x2{ 2, 0, 0, 3, -1, -2 } },
				{ U"return Mat3x2::Identity().scaled(Float2(2, 3));", Mat3x2{ 2, 0, 0, 3, 0, 0 } },
				{ U"return Mat3x2::Identity().shearedX(1).shearedY(1);", Mat3x2::ShearX(1) * Mat3x2::ShearY(1) },
				{ U"return Mat3x2(1, 2, 3, 4, 5, 6);", Mat3x2{ 1, 2, 3, 4, 5, 6 } },
				{ U"Mat3x2 m(2, 0, 0, 4, 1, 1); return m * m.inverse();", Mat3x2::Identity() },
				// Both arguments are this matrix: the product is formed from their values before it is stored.
				{ U"Mat3x2 m(1, 2, 3, 4, 5, 6); m.setProduct(m, m); return m;", Mat3x2{ 1, 2, 3, 4, 5, 6 } * Mat3x2{ 1, 2, 3, 4, 5, 6 } },
				{ U"Mat3x2 m(1, 2, 3, 4, 5, 6); m.setProduct(Mat3x2::Identity(), m); return m;", Mat3x2{ 1, 2, 3, 4, 5, 6 } },
			});

			expectExactly<float>({
				{ U"return Mat3x2::Translate(3, 4).determinant();", 1.0f },
				{ U"return Mat3x2::Scale(0).determinant();", 0.0f },
			});

			// Scale(0) has determinant 0. Inverting it raises no exception but leaves a component
			// that is not finite, so a script has to test the determinant or the result itself.
			expectExactly<int32>({
				{ U"return (Mat3x2::Translate(10, 0).scaled(2) == Mat3x2(2, 0, 0, 2, 20, 0)) ? 1 : 0;", 1 },
				{ U"return IsFinite(Mat3x2::Scale(0).inverse()._11) ? 1 : 0;", 0 },
			});

			const Mat3x2 identity = Mat3x2::Identity();
			expectExactly<uint64>({
				{ U"return Mat3x2::Identity().hash();", FNV1a64(&identity, 24) },
			});

			// A default-constructed TriangleIndex is all zero, not uninitialised. The second row
			// sends 65535, the largest unsigned 16-bit value, through the copy constructor.
			expectExactly<TriangleIndex>({
				{ U"TriangleIndex t; return t;", TriangleIndex{ 0, 0, 0 } },
				{ U"TriangleIndex t; t.i0 = 1; t.i1 = 2; t.i2 = 65535; TriangleIndex u(t); return u;", TriangleIndex{ 1, 2, 65535 } },
			});
		}

		TEST_F(ScriptVector, Vec3AndFloat3)
		{
			// 0.6000000000000001 is 3 * (1.0 / 5), where 3.0 / 5 would give 0.6, so the expected
			// value fits multiplication by the reciprocal length. A target of length 1 / 10000
			// counts as zero: projectOnVector gives zero where the exact projection is (1, 0, 0),
			// and projectOnPlane returns its input. The weights separate the swizzles, as in 1 +
			// 20 + 300 = 321. Up is +y here, unlike in Vec2, and Forward is +z.
			expectExactly<Vec3>({
				{ U"return Vec3(3, 0, 4).normalized();", Vec3{ 0.6000000000000001, 0, 0.8 } },
				{ U"return Vec3(3, 0, 4).withLength(10);", Vec3{ 6, 0, 8 } },
				{ U"return Vec3(1, 1, 1).projectOnVector(Vec3(1.0 / 10000, 0, 0));", Vec3{ 0, 0, 0 } },
				{ U"return Vec3(1, 1, 1).projectOnPlane(Vec3(1.0 / 10000, 0, 0));", Vec3{ 1, 1, 1 } },
				{ U"return Vec3(1, 0, 0).cross(Vec3(0, 1, 0));", Vec3{ 0, 0, 1 } },
				{ U"Vec3 v = { 1, 2, 3 }; return v;", Vec3{ 1, 2, 3 } },
				{ U"return Vec3(Vec2(1, 2), 3) + Vec3(1, Vec2(2, 3));", Vec3{ 2, 4, 6 } },
				{ U"return 2.0 * Vec3(1, 2, 3);", Vec3{ 2, 4, 6 } },
				{ U"Vec3 v(1, 2, 3); v += Vec3(1, 1, 1); v -= Vec3(1, 0, 0); v *= 2; v /= 2; v *= Vec3(1, 2, 1); v /= Vec3(1, 1, 2); return v;", Vec3{ 1, 6, 2 } },
				{ U"return Vec3(1, 2, 3).zyx();", Vec3{ 3, 2, 1 } },
				{ U"return Vec3(1, 2, 3).xzy() + Vec3(1, 2, 3).yzx() * 10 + Vec3(1, 2, 3).zxy() * 100;", Vec3{ 321, 133, 212 } },
				{ U"return Vec3::Left() + Vec3::Up() * 10 + Vec3::Forward(2) * 100;", Vec3{ -1, 10, 200 } },
				{ U"Vec3 v(-0.0, 0, 0); v.normalize(); return v;", Vec3{ 0, 0, 0 } },
			});

			expectExactly<Float3>({
				{ U"return Float3(1, 2, 3).zyx();", Float3{ 3, 2, 1 } },
				{ U"return Float3(Vec3(1.0 / 3, 2, 3));", Float3{ static_cast<float>(1.0 / 3), 2, 3 } },
				{ U"return Float3(1, 2, 3) + Float3(Float2(1, 2), 3) * 2.0f;", Float3{ 3, 6, 9 } },
				{ U"return 2.0f * Float3(1, 2, 3) - Float3(1, Float2(1, 1));", Float3{ 1, 3, 5 } },
				{ U"Float3 v(1, 2, 3); v.clear(); return v;", Float3{ 0, 0, 0 } },
				{ U"return Float3(3, 0, 4).normalized();", Float3{ 3, 0, 4 }.normalized() },
				{ U"return Float3(1, 0, 0).cross(Float3(0, 1, 0));", Float3{ 0, 0, 1 } },
			});

			expectExactly<Vec2>({
				{ U"return Vec3(1, 2, 3).xz() + Vec3(1, 2, 3).zy() * 10;", Vec2{ 31, 23 } },
			});

			expectExactly<Float2>({
				{ U"return Float3(1, 2, 3).yz();", Float2{ 2, 3 } },
			});

			expectExactly<Vec4>({
				{ U"return Vec3(1, 2, 3).xyz1();", Vec4{ 1, 2, 3, 1 } },
			});

			expectExactly<Float4>({
				{ U"return Float3(1, 2, 3).xyz0();", Float4{ 1, 2, 3, 0 } },
			});

			// angleTo yields pi for a zero vector, where the two-dimensional getAngle yields NaN.
			// The vector (2, 3, 6) has the whole length 7, so the sum is 7 + 6 + 7 = 20. Index 3
			// is past the end and reads as 0.
			expectExactly<double>({
				{ U"return Vec3(0, 0, 0).angleTo(Vec3(1, 0, 0));", Pi },
				{ U"return Vec3(1, 0, 0).angleTo(Vec3(1, 0, 0));", 0.0 },
				{ U"return Vec3(1, 2, 3).elem(2) + Vec3(1, 2, 3).elem(3);", 3.0 },
				{ U"return Vec3(1, 2, 3).dot(Vec3(4, 5, 6));", 32.0 },
				{ U"return Vec3(2, 3, 6).length() + Vec3(1, 2, 3).manhattanLength() + Vec3(0, 0, 0).distanceFrom(2, 3, 6);", 20.0 },
				{ U"return Vec3(5, -1, 3).minComponent() * 10 + Vec3(5, -1, 3).maxComponent();", -5.0 },
			});

			expectExactly<float>({
				{ U"return Float3(0, 0, 0).angleTo(Float3(1, 0, 0));", static_cast<float>(Pi) },
				{ U"return Float3(2, 3, 6).length();", 7.0f },
			});

			// Perpendicular vectors have neither the same nor the opposite direction. A NaN
			// component defeats epsilonEquals even with a tolerance of 1e300. Dividing by 0 raises
			// no exception here: 1 / 0 and 2 / 0 give infinity and 0 / 0 gives NaN.
			expectExactly<int32>({
				{ U"return (Vec3(-0.0, 0, 0).isZero() && !Vec3(1, 0, 0).hasSameDirection(Vec3(0, 1, 0)) && !Vec3(1, 0, 0).hasOppositeDirection(Vec3(0, 1, 0))) ? 1 : 0;", 1 },
				{ U"return Vec3(Math::NaN, 0, 0).epsilonEquals(Vec3(0, 0, 0), 1e300) ? 1 : 0;", 0 },
				{ U"Vec3 v(Math::NaN, 0, 0); return (v == v) ? 1 : 0;", 0 },
				{ U"Vec3 v = Vec3(1, 0, 2) / 0; return (v.x == Math::Inf && IsNaN(v.y) && v.z == Math::Inf) ? 1 : 0;", 1 },
				{ U"return (2.0 * Vec3(1, 2, 3) == Vec3(1, 2, 3) * 2.0 && 2.0f * Float3(1, 2, 3) == Float3(1, 2, 3) * 2.0f) ? 1 : 0;", 1 },
			});

			const Float3 f3{ 1, 2, 3 };
			expectExactly<uint64>({
				{ U"return Float3(1, 2, 3).hash();", FNV1a64(&f3, 12) },
			});
		}

		TEST_F(ScriptVector, Vec4AndFloat4)
		{
			const std::pair<const char32*, Vec4> splits[] = {
				{ U"return Vec4(1, 2, Vec2(3, 4));", {} },
				{ U"return Vec4(1, Vec2(2, 3), 4);", {} },
				{ U"return Vec4(Vec2(1, 2), 3, 4);", {} },
				{ U"return Vec4(Vec2(1, 2), Vec2(3, 4));", {} },
				{ U"return Vec4(Vec3(1, 2, 3), 4);", {} },
				{ U"return Vec4(1, Vec3(2, 3, 4));", {} },
				{ U"Vec4 v = { 1, 2, 3, 4 }; return v;", {} },
				{ U"Vec4 v(0, 0, 0, 0); v.set(Vec2(1, 2), Vec2(3, 4)); return v;", {} },
				{ U"Vec4 v(0, 0, 0, 0); v.set(1, Vec3(2, 3, 4)); return v;", {} },
				{ U"Vec4 v(0, 0, 0, 0); v.set(1, 2, Vec2(3, 4)); return v;", {} },
				{ U"Vec4 v(0, 0, 0, 0); v.set(Vec4(1, 2, 3, 4)); return v;", {} },
				{ U"return Vec4(Float4(1, 2, 3, 4));", {} },
				{ U"return Vec4(0, 1, 2, 3) + Vec4(1, 1, 1, 1);", {} },
			};

			// Every row has to give (1, 2, 3, 4), whichever way the components are split among
			// scalars and smaller vectors, so the loop compares with that one value. Distinct
			// components reveal a swapped or repeated part.
			for (const auto& [body, unused] : splits)
			{
				const auto result = eval<Vec4>(body);
				// Here ASSERT leaves the whole test, not just a helper, so the tables below do not
				// run when a body gives no value.
				ASSERT_TRUE(result.value) << String{ body } << " " << result.error;
				EXPECT_EQ(*result.value, (Vec4{ 1, 2, 3, 4 })) << String{ body };
			}

			// Narrowing to float turns 1e300 into an infinity of the same sign, and 1e-50 becomes
			// 0 because it lies below the smallest positive float.
			expectExactly<Float4>({
				{ U"return Float4(Vec4(1.0 / 3, 1e300, -1e300, 1e-50));", Float4{ static_cast<float>(1.0 / 3), INFINITY, -INFINITY, 0.0f } },
				{ U"return Float4(1, 2, Float2(3, 4));", Float4{ 1, 2, 3, 4 } },
				{ U"return Float4(Float3(1, 2, 3), 4);", Float4{ 1, 2, 3, 4 } },
				{ U"return 2.0f * Float4(1, 2, 3, 4);", Float4{ 2, 4, 6, 8 } },
				{ U"return Float4(1, 2, 3, 4).wzyx();", Float4{ 4, 3, 2, 1 } },
				{ U"Float4 v = { 1, 2, 3, 4 }; v += Float4(1, 1, 1, 1); return v;", Float4{ 2, 3, 4, 5 } },
			});

			// A swizzle names the source of each component in turn, so wzyx reverses the vector.
			// UnitW adds to the fourth component alone: 2 + 1 = 3.
			expectExactly<Vec4>({
				{ U"return Vec4(1, 2, 3, 4).wzyx();", Vec4{ 4, 3, 2, 1 } },
				{ U"return Vec4(1, 2, 3, 4) * Vec4(2, 2, 2, 2) - Vec4(1, 1, 1, 1);", Vec4{ 1, 3, 5, 7 } },
				{ U"return Vec4::UnitW() + Vec4::All(2);", Vec4{ 2, 2, 2, 3 } },
			});

			expectExactly<Vec2>({
				{ U"return Vec4(1, 2, 3, 4).wx();", Vec2{ 4, 1 } },
			});

			expectExactly<Vec3>({
				{ U"return Vec4(1, 2, 3, 4).yzw();", Vec3{ 2, 3, 4 } },
			});

			expectExactly<double>({
				{ U"return Vec4(1, 2, 3, 4).dot(Vec4(1, 1, 1, 1));", 10.0 },
				{ U"return Vec4(1, 2, 3, 4).elem(3);", 4.0 },
			});

			// Comparison goes by value as for the smaller vectors: -0.0 equals 0.0, and a NaN
			// makes a vector unequal to itself.
			expectExactly<int32>({
				{ U"return (2.0 * Vec4(1, 2, 3, 4) == Vec4(1, 2, 3, 4) * 2.0) ? 1 : 0;", 1 },
				{ U"return (Float4(-0.0, 0, 0, 0) == Float4(0, 0, 0, 0)) ? 1 : 0;", 1 },
				{ U"Float4 v(Math::NaNF, 0, 0, 0); return (v == v) ? 1 : 0;", 0 },
			});
		}
	}
}
