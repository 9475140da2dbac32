// RoundRect as a script sees it: every declaration, the measures with the stored radius, the tests
// with the effective one (right and bottom edges open, corners rounded), equality and hash.
#include <angelscript.h>
#include <tuple>
#include "ScriptValueTest.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/RoundRect.hpp"

using namespace AngelScript;

namespace qrv::test
{
	// Ties the C++ type to the name it has in scripts. A specialisation must stand in a namespace
	// that encloses its primary template, so it cannot move into the unnamed namespace below, and
	// it has to come before the first use that would instantiate it.
	template <> inline constexpr const char* ScriptTypeName<RoundRect> = "RoundRect";

	namespace
	{
		using ScriptRoundRect = ScriptValueTest;

		TEST_F(ScriptRoundRect, EveryDeclarationIsRegistered)
		{
			// An empty message list means that setting up the engine reported nothing, so the
			// counts below are not taken from a half-registered type.
			EXPECT_EQ(host.retrieveMessages(), Array<String>{});
			const asITypeInfo* type = host.getEngine()->GetTypeInfoByName("RoundRect");
			ASSERT_NE(type, nullptr);
			// The counts are exact, so adding or removing a script member of RoundRect means
			// changing them here too.
			EXPECT_EQ(type->GetPropertyCount(), 6u);
			EXPECT_EQ(type->GetBehaviourCount(), 7u);
			// Its own methods, then its painting into an Image (registered with Image).
			EXPECT_EQ(type->GetMethodCount(), 56u + 4u);
		}

		TEST_F(ScriptRoundRect, TestsUseTheEffectiveRadiusAndMeasuresTheStoredOne)
		{
			// The rectangle is 50 high, so a corner can be at most 25 round although 30 is stored.
			// That gap lets the rows below tell the two radii apart.
			const String R = U"RoundRect rr(0, 0, 100, 50, 30); ";

			// The point (3, 3) is about 31.1 from the corner centre (25, 25), beyond 25, so it
			// lies outside. The RectF row only touches the left edge, and the circle at y = 60
			// with radius 11 reaches y = 49. 0.0 and -0.0 are equal but hash differently, and NaN
			// makes a shape unequal to itself. The c_str() pointers belong to temporaries that
			// live until this whole call ends, so the table must not be stored and used later.
			expectExactly<bool>({
				{ (R + U"return rr.intersects(Vec2(99.9, 25));").c_str(), true },
				{ (R + U"return rr.intersects(Vec2(100, 25));").c_str(), false },
				{ (R + U"return rr.intersects(Vec2(0, 25));").c_str(), true },
				{ (R + U"return rr.intersects(Vec2(3, 3));").c_str(), false },
				{ (R + U"return rr.intersects(Point(50, 49));").c_str(), true },
				{ (R + U"return rr.intersects(RectF(-10, 0, 10, 50));").c_str(), false },
				{ (R + U"return rr.intersects(Rect(99, 20, 10, 10));").c_str(), true },
				{ (R + U"return rr.intersects(LineString = { Vec2(50, 25) });").c_str(), false },
				{ (R + U"return rr.intersects(LineString = { Vec2(50, 25), Vec2(60, 25) });").c_str(), true },
				{ (R + U"return rr.intersects(Circle(-3, -3, 2));").c_str(), false },
				{ (R + U"return rr.intersects(Circle(50, 60, 11));").c_str(), true },
				{ (R + U"return rr.intersects(Line(-10, 25, 110, 25));").c_str(), true },
				{ (R + U"return rr.intersects(RoundRect(90, 40, 20, 20, 5));").c_str(), ShapeQuery::Intersects(RoundRect{ 0, 0, 100, 50, 30 }, RoundRect{ 90, 40, 20, 20, 5 }) },
				{ (R + U"return rr.intersects(Ellipse(50, 25, 10, 5));").c_str(), true },
				{ (R + U"return rr.intersects(Polygon());").c_str(), false },
				{ U"return RoundRect(0, 0, 10, 10, 0) == RoundRect(-0.0, 0, 10, 10, 0);", true },
				{ U"return RoundRect(0, 0, 10, 10, 0).hash() == RoundRect(-0.0, 0, 10, 10, 0).hash();", false },
				{ U"RoundRect rr(Math::NaN, 0, 10, 10, 0); return rr == rr;", false },
			});

			// The last row works the area out by hand: 5000 - 30 * 30 * 0.8584 is about 4227.4,
			// while a radius of 25 would give about 4463.5.
			expectExactly<double>({
				{ (R + U"return rr.area();").c_str(), RoundRect{ 0, 0, 100, 50, 30 }.area() },
				{ (R + U"return rr.perimeter();").c_str(), RoundRect{ 0, 0, 100, 50, 30 }.perimeter() },
				// The stored radius 30, not the effective 25.
				{ (R + U"return rr.area();").c_str(), (5000.0 - (30 * 0.8584073464102069) * 30) },
			});

			expectExactly<uint64>({
				{ U"return RoundRect(1, 2, 3, 4, 5).hash();", RoundRect{ 1, 2, 3, 4, 5 }.hash() },
			});
		}

		TEST_F(ScriptRoundRect, ConstructionSettersAndMoves)
		{
			// stretched(1, 2, 3, 4) takes top, right, bottom and left, so x is 10 - 4, y is 10 -
			// 1, the width 100 + 4 + 2 and the height 50 + 1 + 3. Writing rr.rect.x must change
			// the shape itself, not a copy. The lerp factor 2 goes past the target: the radius is
			// 1 + (3 - 1) * 2 = 5.
			expectExactly<RoundRect>({
				{ U"return RoundRect(10, 10, 100, 50, 5).stretched(1, 2, 3, 4);", RoundRect{ 6, 9, 106, 54, 5 } },
				{ U"return RoundRect(10, 10, 100, 50, 5).stretched(Vec2(1, 2));", RoundRect{ 9, 8, 102, 54, 5 } },
				{ U"RoundRect rr(0, 0, 10, 10, 3); rr.rect = RectF(1, 2, 3, 4); return rr;", RoundRect{ 1, 2, 3, 4, 3 } },
				{ U"RoundRect rr(0, 0, 10, 10, 3); rr.rect.x = 7; return rr;", RoundRect{ 7, 0, 10, 10, 3 } },
				{ U"return RoundRect(Vec2(1, 2), 3, 4, 5);", RoundRect{ 1, 2, 3, 4, 5 } },
				{ U"return RoundRect(1, 2, Vec2(3, 4), 5);", RoundRect{ 1, 2, 3, 4, 5 } },
				{ U"return RoundRect(Vec2(1, 2), 3, 5);", RoundRect{ 1, 2, 3, 3, 5 } },
				{ U"return RoundRect(Vec2(1, 2), Vec2(3, 4), 5);", RoundRect{ 1, 2, 3, 4, 5 } },
				{ U"return RoundRect(RectF(1, 2, 3, 4), 5);", RoundRect{ 1, 2, 3, 4, 5 } },
				{ U"RoundRect rr(0, 0, 10, 20, 1); rr.setCenter(Vec2(0, 0)).moveBy(1, 1); return rr;", RoundRect{ -4, -9, 10, 20, 1 } },
				{ U"RoundRect rr(0, 0, 10, 20, 1); rr.set(Vec2(1, 2), Vec2(3, 4), 5).setSize(6, 7).setPos(Vec2(8, 9)); return rr;", RoundRect{ 8, 9, 6, 7, 5 } },
				{ U"RoundRect rr(0, 0, 10, 20, 1); rr.set(RoundRect(1, 2, 3, 4, 5)); return rr;", RoundRect{ 1, 2, 3, 4, 5 } },
				{ U"return RoundRect(0, 0, 10, 10, 1).lerp(RoundRect(10, 10, 20, 20, 3), 2);", RoundRect{ 20, 20, 30, 30, 5 } },
				{ U"return RoundRect(0, 0, 10, 10, 1).movedBy(Vec2(1, 2));", RoundRect{ 1, 2, 10, 10, 1 } },
			});

			expectExactly<Vec2>({
				{ U"return RoundRect(0, 0, 10, 20, 1).bottomCenter();", Vec2{ 5, 20 } },
				{ U"return RoundRect(0, 0, 10, 20, 1).center();", Vec2{ 5, 10 } },
			});

			// Only the number of triangles is compared, with the same argument 4 given to both
			// sides.
			expectExactly<uint64>({
				{ U"return RoundRect(0, 0, 100, 50, 30).asPolygon(4).num_triangles();", static_cast<uint64>(RoundRect{ 0, 0, 100, 50, 30 }.asPolygon(4).num_triangles()) },
			});
		}
	}
}
