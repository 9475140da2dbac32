// The shape families as a script sees them: every declaration registered, the values of the
// members (each type's own registers, so that a value crossing as the wrong kind of register shows),
// the checked point indices, and the shape tests between the families. Fractions compared exactly
// are written as quotients of integers: the script's scanner rounds some decimal literals apart from
// C++'s.
#include <angelscript.h>
#include <cmath>
#include <limits>
#include <tuple>
#include "ScriptValueTest.hpp"
#include "geometry/Arg.hpp"

using namespace AngelScript;

namespace qrv::test
{
	namespace
	{
		// The script's Arg::sampleRate_uint32.
		struct SampleRate
		{
			// The one member is what NamedParameters reads back after evaluating a script that
			// returns an `Arg::sampleRate_uint32`, so its type has to stay in step with the
			// `uint32` in that script name.
			uint32 value;
		};
	}

	// An explicit specialisation must stand in a namespace that encloses the primary template, so
	// the unnamed namespace is closed before these two lines and reopened after them. Both have to
	// come before the first `eval` of their type in NamedParameters. The strings are the same
	// qualified names that the registration table looks up.
	template <> inline constexpr const char* ScriptTypeName<Arg::topLeft_<Vec2>> = "Arg::topLeft_Vec2";
	template <> inline constexpr const char* ScriptTypeName<SampleRate> = "Arg::sampleRate_uint32";

	namespace
	{
		using ScriptShape = ScriptValueTest;

		// Works by counting, not by comparing signatures: adding or dropping one overload changes
		// a number in the table and fails the row of that type. Swapping one declaration for
		// another leaves the counts equal, and only the value tests further down would notice.
		// Whoever adds a member to a shape has to raise the matching number here.
		TEST_F(ScriptShape, EveryDeclarationIsRegistered)
		{
			asIScriptEngine* engine = host.getEngine();
			// Compared with an empty array instead of testing a flag, so that a failure prints the
			// messages themselves. It is an EXPECT, so the counts below are still checked and help
			// to narrow down which type is affected.
			EXPECT_EQ(host.retrieveMessages(), Array<String>{});

			// Methods: the type's own, then its painting into an Image (registered with Image).
			const std::tuple<const char*, asUINT, asUINT, asUINT> types[] = {
				{ "Bezier2", 3, 2, 21 },
				{ "Bezier3", 4, 2, 15 },
				{ "Line", 2, 5, 52 + 8 },
				{ "Rect", 6, 13, 111 + 4 },
				{ "RectF", 6, 14, 111 + 4 },
				{ "Circle", 4, 4, 79 + 4 },
				{ "Ellipse", 5, 12, 70 + 2 },
				{ "Triangle", 3, 9, 73 + 4 },
				{ "Quad", 4, 5, 71 + 4 },
				{ "Arg::topLeft_Vec2", 0, 2, 0 },
				{ "Arg::center_Vec2", 0, 2, 0 },
				{ "Arg::sampleRate_uint32", 0, 2, 0 },
				{ "Arg::topLeft_", 0, 0, 3 },
				{ "Arg::center_", 0, 0, 3 },
				{ "Arg::sampleRate_", 0, 0, 2 },
			};

			// Columns are name, properties, behaviours and methods. For example, `Line` has 2
			// properties, its two end points, and 52 methods of its own plus 8 for painting, so 60
			// are expected.
			for (const auto& [name, properties, constructors, methods] : types)
			{
				const asITypeInfo* type = engine->GetTypeInfoByDecl(name);
				// The pointer is dereferenced on the next lines, so a missing type must end the
				// test here. Rows after it then go unchecked, while a wrong count only fails its
				// own line and lets the loop carry on.
				ASSERT_NE(type, nullptr) << name;
				EXPECT_EQ(type->GetPropertyCount(), properties) << name;
				// AngelScript counts behaviours of all kinds here, not just constructors, so
				// registering a destructor for one of these types would also change the number.
				EXPECT_EQ(type->GetBehaviourCount(), constructors) << name;
				EXPECT_EQ(type->GetMethodCount(), methods) << name;
			}

			const std::pair<const char*, const char*> functions[] = {
				{ "Rect", "Rect FromPoints(Point, Point)" },
				{ "Rect", "Rect Empty()" },
				{ "RectF", "RectF FromPoints(Vec2, Vec2)" },
				{ "RectF", "RectF Empty()" },
			};

			for (const auto& [space, declaration] : functions)
			{
				// `GetGlobalFunctionByDecl` searches the engine's default namespace, so that is
				// switched to the type's name to find functions a script calls as `Rect::Empty()`.
				// The types inside the declaration, such as `Point`, are still found from there
				// because the lookup goes on to the enclosing global namespace.
				engine->SetDefaultNamespace(space);
				EXPECT_NE(engine->GetGlobalFunctionByDecl(declaration), nullptr) << declaration;
				// The default namespace is engine state that outlives the loop, so it is put back
				// to the global one. The check above is an EXPECT, which does not return, so this
				// line is reached even when a function is missing.
				engine->SetDefaultNamespace("");
			}
		}

		TEST_F(ScriptShape, BezierCurves)
		{
			// `b2` and `b3` are the C++ twins of the curves that the script bodies build. Their
			// control points are repeated in the strings below and must be changed together with
			// them, or the two sides would describe different curves.
			const Bezier2 b2{ Vec2{ 0, 0 }, Vec2{ 1, 2 }, Vec2{ 2, 0 } };
			const Bezier3 b3{ Vec2{ 0, 0 }, Vec2{ 0, 2 }, Vec2{ 3, 2 }, Vec2{ 3, 0 } };
			// A declaration to be put in front of a body; the trailing space keeps it apart from
			// the statement appended to it.
			const String B2 = U"Bezier2 b(Vec2(0, 0), Vec2(1, 2), Vec2(2, 0)); ";
			const String B3 = U"Bezier3 b(Vec2(0, 0), Vec2(0, 2), Vec2(3, 2), Vec2(3, 0)); ";

			// At 0.5 the quadratic weights are 1/4, 1/2 and 1/4, so x is 0.5 * 1 + 0.25 * 2 = 1
			// and y is 0.5 * 2 = 1. The rows with `b.p(1) =` and `b.p(3).y =` write through the
			// returned reference and read the named member back, which a returned copy would fail.
			// The `const` row needs an overload of `p` that a constant object may call.
			expectExactly<Vec2>({
				{ U"return Bezier2(Vec2(0, 0), Vec2(1, 2), Vec2(2, 0)).getPos(0.5);", Vec2{ 1, 1 } },
				{ U"Bezier2 b(Vec2(0, 0), Vec2(1, 2), Vec2(2, 0)); b.p(1) = Vec2(5, 5); return b.p1;", Vec2{ 5, 5 } },
				{ U"const Bezier2 b(Vec2(0, 0), Vec2(1, 2), Vec2(2, 0)); return b.p(2);", Vec2{ 2, 0 } },
				{ U"return Bezier2(Vec2(0, 0), Vec2(1, 2), Vec2(2, 0)).point(1);", Vec2{ 1, 2 } },
				{ U"return Bezier2(Vec2(0, 0), Vec2(1, 2), Vec2(2, 0)).getTangent(1.0 / 4);", b2.getTangent(1.0 / 4) },
				{ U"Bezier3 b(Vec2(0, 0), Vec2(0, 2), Vec2(3, 2), Vec2(3, 0)); b.p(3).y = 7; return b.p3;", Vec2{ 3, 7 } },
				{ U"return Bezier3(Vec2(0, 0), Vec2(0, 2), Vec2(3, 2), Vec2(3, 0)).getPos(0.5);", b3.getPos(0.5) },
				{ U"return Bezier3(Vec2(0, 0), Vec2(0, 2), Vec2(3, 2), Vec2(3, 0)).getTangent(0.5);", b3.getTangent(0.5) },
			});

			// Expected values come from the same C++ call, so these rows check that the script
			// reaches it with the right points and gets all four numbers back, not that the
			// geometry itself is correct.
			expectExactly<RectF>({
				{ U"return Bezier2(Vec2(0, 0), Vec2(1, 2), Vec2(2, 0)).boundingRect();", b2.boundingRect() },
				{ U"return Bezier3(Vec2(0, 0), Vec2(0, 2), Vec2(3, 2), Vec2(3, 0)).boundingRect();", b3.boundingRect() },
			});

			expectExactly<uint64>({
				{ U"return Bezier2(Vec2(0, 0), Vec2(1, 2), Vec2(2, 0)).hash();", b2.hash() },
				{ U"return Bezier3(Vec2(0, 0), Vec2(0, 2), Vec2(3, 2), Vec2(3, 0)).hash();", b3.hash() },
			});

			// The joined strings are temporaries that live until the whole call ends, so their
			// `c_str()` pointers stay valid inside it; storing such a list in a variable first
			// would leave them dangling. The fixed `false` rows follow from the curves' extent:
			// `b2` rises only to y = 1, below the triangle starting at 1.5 and the quad starting
			// at 3, and `b3` rises only to 1.5, while the ellipse starts at 2.9. Touching cases,
			// such as the line at y = 1, take their answer from `ShapeQuery`.
			expectExactly<bool>({
				{ (B2 + U"return b.intersects(Line(0, 1, 2, 1));").c_str(), ShapeQuery::Intersects(b2, Line{ 0, 1, 2, 1 }) },
				{ (B2 + U"return b.intersects(Line(0, 2, 2, 2));").c_str(), ShapeQuery::Intersects(b2, Line{ 0, 2, 2, 2 }) },
				{ (B2 + U"return b.intersects(Rect(0, 0, 1, 1));").c_str(), ShapeQuery::Intersects(b2, Rect{ 0, 0, 1, 1 }) },
				{ (B2 + U"return b.intersects(RectF(5, 5, 1, 1));").c_str(), false },
				{ (B2 + U"return b.intersects(Circle(1, 1, 0.25));").c_str(), ShapeQuery::Intersects(b2, Circle{ 1, 1, 0.25 }) },
				{ (B2 + U"return b.intersects(Ellipse(1, 1, 3, 0.5));").c_str(), ShapeQuery::Intersects(b2, Ellipse{ 1, 1, 3, 0.5 }) },
				{ (B2 + U"return b.intersects(Triangle(Vec2(0, 1.5), Vec2(2, 1.5), Vec2(1, 3)));").c_str(), false },
				{ (B2 + U"return b.intersects(Quad(RectF(-1, 3, 4, 1)));").c_str(), false },
				{ (B3 + U"return b.intersects(Line(0, 1, 3, 1));").c_str(), ShapeQuery::Intersects(b3, Line{ 0, 1, 3, 1 }) },
				{ (B3 + U"return b.intersects(Circle(1.5, 1.5, 0.1));").c_str(), ShapeQuery::Intersects(b3, Circle{ 1.5, 1.5, 0.1 }) },
				{ (B3 + U"return b.intersects(Ellipse(1.5, 3, 1, 0.1));").c_str(), false },
			});
		}

		TEST_F(ScriptShape, Line)
		{
			// A point counts as on the line when it is less than 1 away: 0.99 hits, exactly 1
			// misses, and a point 0.5 beyond the start still hits. The circle misses because its
			// centre is 3 away and its radius is 2. The curve starts and ends at y = 1 but dips to
			// 0.25 - 1 + 0.25 = -0.5 in the middle, so it crosses.
			expectExactly<bool>({
				{ U"return Line(0, 0, 10, 0).intersects(Vec2(5, 1));", false },
				{ U"return Line(0, 0, 10, 0).intersects(Vec2(5, 0.99));", true },
				{ U"return Line(0, 0, 10, 0).intersects(Vec2(-0.5, 0));", true },
				{ U"return Line(0, 0, 10, 0).intersects(Point(5, 0));", true },
				{ U"return Line(0, 0, 10, 10).intersects(Line(0, 10, 10, 0));", true },
				{ U"return Line(0, 0, 10, 0).intersects(Rect(4, -1, 2, 2));", true },
				{ U"return Line(0, 0, 10, 0).intersects(Circle(5, 3, 2));", false },
				{ U"return Line(0, 0, 10, 0).intersects(Bezier2(Vec2(0, 1), Vec2(5, -2), Vec2(10, 1)));", true },
				{ U"return Line(0, 0, 10, 0).hasLength() && !Line(1, 1, 1, 1).hasLength();", true },
				{ U"return Line(0, 0, 1, 0) == Line(Vec2(0, 0), Vec2(1, 0));", true },
			});

			// The normal of a line running right is (0, -1), which points up where y grows
			// downwards. `position(1.0 / 4)` is a quarter of (4, 2), so (1, 0.5). `intersectsAt`
			// returns an optional, hence the `value()`.
			expectExactly<Vec2>({
				{ U"return Line(0, 0, 1, 0).normal();", Vec2{ 0, -1 } },
				{ U"return Line(0, 0, 4, 2).vector();", Vec2{ 4, 2 } },
				{ U"return Line(0, 0, 4, 2).position(1.0 / 4);", Vec2{ 1, 0.5 } },
				{ U"return Line(0, 0, 4, 2).center();", Vec2{ 2, 1 } },
				{ U"return Line(0, 0, 10, 0).closest(Vec2(3, 5));", Vec2{ 3, 0 } },
				{ U"Line l(0, 0, 4, 2); l.p(1) = Vec2(7, 8); return l.end;", Vec2{ 7, 8 } },
				{ U"return Line(0, 0, 4, 2).point(1);", Vec2{ 4, 2 } },
				{ U"return Line(0, 0, 10, 0).intersectsAt(Line(5, -5, 5, 5)).value();", Vec2{ 5, 0 } },
			});

			// With two arguments `stretched` lengthens the start by the first and the end by the
			// second: 0 - 1 = -1 and 10 + 2 = 12. One argument serves both ends.
			// `reverse().moveBy(1, 1)` changes `l` itself, so `reverse` has to hand back a
			// reference; with a copy, `l` would end up reversed but not moved.
			expectExactly<qrv::Line>({
				{ U"return Line(0, 0, 10, 0).stretched(1, 2);", qrv::Line{ -1, 0, 12, 0 } },
				{ U"return Line(0, 0, 10, 0).stretched(1);", qrv::Line{ -1, 0, 11, 0 } },
				{ U"return Line(1, 2, 3, 4).reversed();", qrv::Line{ 3, 4, 1, 2 } },
				{ U"Line l(1, 2, 3, 4); l.reverse().moveBy(1, 1); return l;", qrv::Line{ 4, 5, 2, 3 } },
				{ U"return Line(Vec2(1, 2), 3, 4).movedBy(Vec2(1, 0));", qrv::Line{ 2, 2, 4, 4 } },
				{ U"return Line(1, 2, Vec2(3, 4)).lerp(Line(3, 4, 5, 6), 0.5);", qrv::Line{ 2, 3, 4, 5 } },
				{ U"return Line(0, 0, 10, 0).extractLine(1.0 / 5, 0.5);", qrv::Line{ 0, 0, 10, 0 }.extractLine(1.0 / 5, 0.5) },
				{ U"Line l; l.set(Vec2(1, 1), 2, 2); return l;", qrv::Line{ 1, 1, 2, 2 } },
			});

			expectExactly<double>({
				{ U"return Line(0, 0, 3, 4).length();", 5.0 },
				{ U"return Line(0, 0, 3, 4).lengthSq();", 25.0 },
			});

			// The line runs from (3, 4) back to (1, 0), so the rectangle has to start at the
			// smaller coordinates, giving position (1, 0) and a positive size of (2, 4).
			expectExactly<RectF>({
				{ U"return Line(3, 4, 1, 0).boundingRect();", RectF{ 1, 0, 2, 4 } },
			});

			// Parallel segments meet nowhere; collinear overlapping ones everywhere along the overlap,
			// which the answer gives as a point of NaNs.
			expectExactly<int32>({
				{ U"Optional<Vec2> at = Line(0, 0, 10, 0).intersectsAt(Line(0, 1, 10, 1)); return at.has_value() ? 1 : 0;", 0 },
				{ U"Optional<Vec2> at = Line(0, 0, 10, 0).intersectsAt(Line(5, 0, 15, 0)); return (at.has_value() && IsNaN(at.value().x) && IsNaN(at.value().y)) ? 1 : 0;", 1 },
			});
		}

		// The integer rectangle drops the fraction of the centre towards zero and then subtracts
		// half the size by integer division. Centre (0.5, -0.5) becomes (0, 0), and 3 / 2 = 1
		// gives position (-1, -1). With centre (-2.7, 2.7) and size (5, -5), x is -2 - 2 = -4 and
		// y is 2 + 2 = 4. At the range's ends, 2147483647 - 1 gives 2147483646, while one below
		// INT32_MIN is expected to come out as INT32_MAX.
		TEST_F(ScriptShape, Rect)
		{
			// The four arguments of `stretched` go top, right, bottom, left: x = 10 - 4 = 6, y =
			// 10 - 1 = 9, width = 10 + 2 + 4 = 16, height = 10 + 1 + 3 = 14. `getOverlap` tells
			// touching from apart: rectangles sharing the edge x = 10 give a rectangle of width 0
			// at that edge, and a gap of 1 gives all zeros.
			expectExactly<Rect>({
				{ U"return Rect(Arg::center(Vec2(0.5, -0.5)), 3);", Rect{ -1, -1, 3, 3 } },
				{ U"return Rect(Arg::center(10, 10), 4, 5);", Rect{ 8, 8, 4, 5 } },
				{ U"return Rect(Arg::center = Vec2(-2.7, 2.7), Point(5, -5));", Rect{ -4, 4, 5, -5 } },
				// The centre saturates at the int32 range and a NaN coordinate counts as 0.
				{ U"return Rect(Arg::center(Vec2(1e300, Math::NaN)), 2);", Rect{ 2147483646, -1, 2, 2 } },
				{ U"return Rect(Arg::center(Vec2(-1e300, -Math::Inf)), 2);", Rect{ INT32_MAX, INT32_MAX, 2, 2 } },
				{ U"Rect r(0, 0, 5, 5); r.setCenter(0, 0); return r;", Rect{ -2, -2, 5, 5 } },
				{ U"return Rect(0, 0, 5, 5).setCenter(Point(10, 10));", Rect{ 8, 8, 5, 5 } },
				{ U"return Rect(10, 10, 10, 10).stretched(1, 2, 3, 4);", Rect{ 6, 9, 16, 14 } },
				{ U"return Rect(10, 10, 10, 10).stretched(Point(1, 2));", Rect{ 9, 8, 12, 14 } },
				{ U"return Rect(0, 0, 10, 10).getOverlap(Rect(10, 0, 5, 5));", Rect{ 10, 0, 0, 5 } },
				{ U"return Rect(0, 0, 10, 10).getOverlap(Rect(11, 0, 5, 5));", Rect{ 0, 0, 0, 0 } },
				{ U"return Rect::Empty();", Rect{ 0, 0, 0, 0 } },
				{ U"Rect r(1, 2, 3, 4); r = Rect::Empty(); return r;", Rect{ 0, 0, 0, 0 } },
				{ U"return Rect::FromPoints(Point(5, 6), Point(1, 2));", Rect::FromPoints(Point{ 5, 6 }, Point{ 1, 2 }) },
				{ U"Rect r; r.set(Rect(1, 2, 3, 4)); return r;", Rect{ 1, 2, 3, 4 } },
				{ U"Rect r; r.set(Point(1, 2), Point(3, 4)); return r;", Rect{ 1, 2, 3, 4 } },
				{ U"Rect r; r.set(1, 2, Point(3, 4)).moveBy(Point(1, 1)); return r;", Rect{ 2, 3, 3, 4 } },
				{ U"return Rect(7).movedBy(1, 2);", Rect{ 1, 2, 7, 7 } },
				{ U"return Rect(Point(3, 4));", Rect{ 0, 0, 3, 4 } },
				{ U"return Rect(Point(1, 2), 3, 4);", Rect{ 1, 2, 3, 4 } },
				{ U"Rect r(1, 2, 3, 4); r.setPos(Point(5, 6)).setSize(7, 8); return r;", Rect{ 5, 6, 7, 8 } },
			});

			// 65536 * 65536 is 2^32, whose low 32 bits are 0, so the area is expected to wrap and
			// not to widen. The last row packs two results into one number: right edge 4 times 100
			// plus bottom edge 6.
			expectExactly<int32>({
				{ U"return Rect(0, 0, 65536, 65536).area();", 0 },
				{ U"return Rect(1, 2, 3, 4).perimeter();", 14 },
				{ U"return Rect(1, 2, 3, 4).rightX() * 100 + Rect(1, 2, 3, 4).bottomY();", 406 },
			});

			expectExactly<Point>({
				{ U"return Rect(1, 2, 3, 4).br();", Point{ 4, 6 } },
				{ U"return Rect(1, 2, 3, 4).point(1);", Point{ 4, 2 } },
				{ U"return Rect(1, 2, 3, 4).size;", Point{ 3, 4 } },
			});

			// Centres of an integer rectangle are returned as `Vec2` so that halves survive: 1 + 3
			// / 2.0 = 2.5.
			expectExactly<Vec2>({
				{ U"return Rect(1, 2, 3, 4).center();", Vec2{ 2.5, 4 } },
				{ U"return Rect(1, 2, 3, 4).rightCenter();", Vec2{ 4, 4 } },
			});

			// Operations that can leave the integer grid return a `RectF` even when called on a
			// `Rect`. Scaling about (0, 0) by (0.5, 2) turns 10 x 10 into 5 x 20.
			expectExactly<RectF>({
				{ U"return Rect(0, 0, 10, 10).scaledAt(Vec2(0, 0), 0.5, 2);", RectF{ 0, 0, 5, 20 } },
				{ U"return Rect(0, 0, 10, 10).getOverlap(RectF(5, 5, 10, 10));", RectF{ 5, 5, 5, 5 } },
				{ U"return Rect(0, 0, 10, 10).lerp(RectF(10, 10, 20, 20), 0.5);", RectF{ 5, 5, 15, 15 } },
			});

			expectExactly<qrv::Line>({
				{ U"return Rect(1, 2, 3, 4).side(2);", Rect{ 1, 2, 3, 4 }.side(2) },
				{ U"return Rect(1, 2, 3, 4).left();", Rect{ 1, 2, 3, 4 }.left() },
			});

			// Corners run from the top left over the top right and bottom right to the bottom
			// left. A rotated or sheared rectangle no longer has sides along the axes, so the
			// result is a `Quad`.
			expectExactly<Quad>({
				{ U"return Rect(0, 0, 4, 2).asQuad();", Quad{ Vec2{ 0, 0 }, Vec2{ 4, 0 }, Vec2{ 4, 2 }, Vec2{ 0, 2 } } },
				{ U"return Rect(0, 0, 4, 2).rotatedAt(Vec2(0, 0), 0.5);", Rect{ 0, 0, 4, 2 }.rotatedAt(Vec2{ 0, 0 }, 0.5) },
				{ U"return Rect(0, 0, 4, 2).shearedX(1);", Rect{ 0, 0, 4, 2 }.shearedX(1) },
			});

			expectExactly<Triangle>({
				{ U"return Rect(0, 0, 4, 2).triangle(1);", Rect{ 0, 0, 4, 2 }.triangle(1) },
			});

			expectExactly<uint64>({
				{ U"return Rect(1, 2, 3, 4).hash();", Rect{ 1, 2, 3, 4 }.hash() },
			});
		}

		TEST_F(ScriptShape, RectF)
		{
			// A centre passed as `Arg::center` loses its fraction even here, but half the size is
			// kept exact: (10.7, 20.2) becomes (10, 20), and 2.5 less gives (7.5, 17.5).
			// `setCenter(0.5, 0.5)` keeps the fraction, so the position is 0.5 - 5 = -4.5. The
			// huge centre saturates at 2147483647 before 1 is subtracted, and NaN becomes 0 and
			// ends at -1.
			expectExactly<RectF>({
				{ U"return RectF(Arg::center(Vec2(10.7, 20.2)), 5);", RectF{ 7.5, 17.5, 5, 5 } },
				{ U"return RectF(Arg::center(Vec2(-0.5, 0)), 2, 4);", RectF{ -1, -2, 2, 4 } },
				{ U"return RectF(Arg::center(Vec2(3, 3)), Point(4, 6));", RectF{ 1, 0, 4, 6 } },
				{ U"return RectF(Arg::center(Vec2(1e300, Math::NaN)), 2);", RectF{ 2147483646, -1, 2, 2 } },
				{ U"return RectF(0, 0, 10, 10).setCenter(0.5, 0.5);", RectF{ -4.5, -4.5, 10, 10 } },
				{ U"return RectF(0, 0, 10, 10).getOverlap(RectF(10, 0, 5, 5));", RectF{ 10, 0, 0, 5 } },
				{ U"return RectF(0, 0, 10, 10).getOverlap(RectF(10.5, 0, 5, 5));", RectF{ 0, 0, 0, 0 } },
				// A NaN extent of the rectangle itself counts as apart; one of the other is passed over.
				{ U"return RectF(0, 0, Math::NaN, 10).getOverlap(RectF(1, 1, 5, 5));", RectF{ 0, 0, 0, 0 } },
				{ U"return RectF(1, 1, 5, 5).getOverlap(RectF(0, 0, Math::NaN, 10));", RectF{ 1, 1, 5, 5 } },
				{ U"return RectF::Empty();", RectF{ 0, 0, 0, 0 } },
				{ U"return RectF::FromPoints(Vec2(5, 6), Vec2(1, 2));", RectF::FromPoints(Vec2{ 5, 6 }, Vec2{ 1, 2 }) },
				{ U"return RectF(Rect(1, 2, 3, 4));", RectF{ 1, 2, 3, 4 } },
				{ U"RectF r; r.set(Rect(1, 2, 3, 4)); return r;", RectF{ 1, 2, 3, 4 } },
				{ U"RectF r; r.set(RectF(1, 2, 3, 4)).moveBy(Vec2(0.5, 0.5)); return r;", RectF{ 1.5, 2.5, 3, 4 } },
				{ U"return RectF(1, 2, Vec2(3, 4)).stretched(1, 2, 3, 4);", RectF{ -3, 1, 9, 8 } },
				{ U"return RectF(Vec2(1, 2), 3, 4).scaled(Vec2(2, 0.5));", RectF{ 1, 2, 3, 4 }.scaled(Vec2{ 2, 0.5 }) },
				{ U"return RectF(Vec2(1, 2), Vec2(3, 4)).lerp(RectF(3, 4, 5, 6), 0.5);", RectF{ 2, 3, 4, 5 } },
			});

			// The conversion cuts towards zero, so -0.9 becomes 0 and -1.5 becomes -1. Values
			// outside the int32 range stop at its ends, infinity included, and NaN becomes 0.
			expectExactly<Rect>({
				{ U"return RectF(0.9, 1.5, 10.7, 3.2).asRect();", Rect{ 0, 1, 10, 3 } },
				{ U"return RectF(-0.9, -1.5, 1, 1).asRect();", Rect{ 0, -1, 1, 1 } },
				{ U"return RectF(Math::NaN, 3e9, -3e9, Math::Inf).asRect();", Rect{ 0, INT32_MAX, INT32_MIN, INT32_MAX } },
			});

			// A NaN width is not equal to 0, so the rectangle is not empty and has an area, yet it
			// contains no point because ordered comparisons with NaN are false. The right and
			// bottom edges lie outside for points: 9.999999 is in and 10 is out. Rectangles that
			// only share an edge do not intersect, although `getOverlap` returns a zero-width
			// rectangle for them.
			expectExactly<bool>({
				{ U"return RectF(0, 0, Math::NaN, 1).isEmpty();", false },
				{ U"return RectF(0, 0, Math::NaN, 1).hasArea();", true },
				{ U"return RectF(0, 0, Math::NaN, 1).contains(Vec2(0, 0));", false },
				{ U"return RectF(0, 0, 10, 10).contains(Vec2(9.999999, 9.999999));", true },
				{ U"return RectF(0, 0, 10, 10).contains(Point(10, 0));", false },
				{ U"return RectF(0, 0, 10, 10).intersects(RectF(10, 0, 1, 1));", false },
				{ U"return RectF(0, 0, 10, 10).contains(RectF(0, 0, 10, 10));", true },
				{ U"RectF r(0, 0, 0, 1); return bool(r);", false },
			});

			expectExactly<Vec2>({
				{ U"return RectF(1, 2, 3, 4).point(2);", Vec2{ 4, 6 } },
				{ U"return RectF(1, 2, 3, 4).bottomCenter();", Vec2{ 2.5, 6 } },
			});

			expectExactly<double>({
				{ U"return RectF(1, 2, 3, 4).area();", 12.0 },
				{ U"return RectF(1, 2, 3, 4).centerY();", 4.0 },
			});
		}

		// Each family's tests against the others, through the free shape tests in the order the
		// family's declaration gives them.
		TEST_F(ScriptShape, ShapeTestsBetweenFamilies)
		{
			// The circle at (13, 13) is 3 * sqrt(2), about 4.243, from the corner (10, 10), so
			// radius 4.25 reaches it and 4.2 does not. The same distance decides whether a circle
			// of radius 5 or 4 holds the square from -3 to 3. Edges differ by family: a circle
			// contains the point (3, 4) exactly on its rim, while a `Rect` refuses the point (10,
			// 10) but accepts the empty rectangle there. An ellipse with a zero axis does not even
			// contain its centre. The last triangle excludes the corner (6, 6), since 6 + 6 is
			// more than 10.
			expectExactly<bool>({
				{ U"return Rect(0, 0, 10, 10).intersects(Circle(13, 13, 4.25));", true },
				{ U"return Rect(0, 0, 10, 10).intersects(Circle(13, 13, 4.2));", false },
				{ U"return Rect(0, 0, 10, 10).contains(Circle(5, 5, 5));", false },
				{ U"return Rect(0, 0, 10, 10).contains(Circle(4.9, 5, 4.9));", true },
				{ U"return Rect(0, 0, 10, 10).contains(Rect(10, 10, 0, 0));", true },
				{ U"return Rect(0, 0, 10, 10).contains(Point(10, 10));", false },
				{ U"return Rect(0, 0, 10, 10).contains(Line(1, 1, 9, 9));", true },
				{ U"return Rect(0, 0, 10, 10).contains(Triangle(Vec2(1, 1), Vec2(9, 1), Vec2(1, 11)));", false },
				{ U"return Rect(0, 0, 10, 10).intersects(Ellipse(15, 5, 6, 1));", true },
				{ U"return Rect(0, 0, 10, 10).intersects(Quad(RectF(11, 0, 1, 1)));", false },
				{ U"return Circle(0, 0, 5).contains(Rect(-3, -3, 6, 6));", true },
				{ U"return Circle(0, 0, 4).contains(Rect(-3, -3, 6, 6));", false },
				{ U"return Circle(0, 0, 5).contains(Vec2(3, 4));", true },
				{ U"return Circle(0, 0, 5).intersects(Circle(8, 0, 4));", true },
				{ U"return Circle(0, 0, 5).intersects(Line(-10, 6, 10, 6));", false },
				{ U"return Circle(0, 0, 5).contains(Ellipse(0, 0, 4, 2));", true },
				{ U"return Ellipse(0, 0, 0, 5).contains(Vec2(0, 0));", false },
				{ U"return Ellipse(0, 0, 4, 2).contains(Vec2(3.9, 0));", true },
				{ U"return Ellipse(0, 0, 4, 2).intersects(Rect(3, 1, 2, 2));", ShapeQuery::Intersects(Ellipse{ 0, 0, 4, 2 }, Rect{ 3, 1, 2, 2 }) },
				{ U"return Quad(Rect(0, 0, 4, 2)).contains(Vec2(3, 1.5));", true },
				{ U"return Quad(Rect(0, 0, 4, 2)).contains(Vec2(5, 1.5));", false },
				{ U"return Quad(RectF(0, 0, 4, 2)).intersects(Triangle(Vec2(3, 1), Vec2(9, 1), Vec2(9, 9)));", true },
				{ U"return Triangle(Vec2(0, 0), Vec2(4, 0), Vec2(0, 4)).contains(Vec2(1, 1));", true },
				{ U"return Triangle(Vec2(0, 0), Vec2(4, 0), Vec2(0, 4)).contains(Vec2(3, 3));", false },
				{ U"return Triangle(Vec2(0, 0), Vec2(4, 0), Vec2(0, 4)).intersects(Circle(3, 3, 0.5));", ShapeQuery::Intersects(Triangle{ Vec2{ 0, 0 }, Vec2{ 4, 0 }, Vec2{ 0, 4 } }, Circle{ 3, 3, 0.5 }) },
				{ U"return Triangle(0, 0, 10, 0, 0, 10).contains(Rect(1, 1, 2, 2));", true },
				{ U"return Triangle(0, 0, 10, 0, 0, 10).contains(Rect(4, 4, 2, 2));", false },
			});
		}

		TEST_F(ScriptShape, CircleEllipseTriangleQuad)
		{
			// `Circle(1)` gives only a radius and leaves the centre at (0, 0). `stretched` adds to
			// the radius and `scaled` multiplies it, so the chained row yields (3 + 1) * 2 = 8
			// with the centre unmoved. The bounding circle of an ellipse takes the longer axis, 4.
			expectExactly<Circle>({
				{ U"return Circle(Vec2(1, 2), 3).movedBy(1, 1);", Circle{ 2, 3, 3 } },
				{ U"Circle c(1); c.setCenter(Vec2(4, 5)).setR(2); return c;", Circle{ 4, 5, 2 } },
				{ U"Circle c(1); c.setPos(6, 7); return c;", Circle{ 6, 7, 1 } },
				{ U"Circle c(1); c.set(Vec2(1, 2), 3); return c;", Circle{ 1, 2, 3 } },
				{ U"return Circle(1, 2, 3).lerp(Circle(3, 4, 5), 0.5);", Circle{ 2, 3, 4 } },
				{ U"return Circle(1, 2, 3).stretched(1).scaled(2);", Circle{ 1, 2, 8 } },
				{ U"return Triangle(Vec2(0, 0), Vec2(4, 0), Vec2(0, 3)).getInscribedCircle();", Triangle{ 0, 0, 4, 0, 0, 3 }.getInscribedCircle() },
				{ U"return Ellipse(0, 0, 4, 2).boundingCircle();", Circle{ 0, 0, 4 } },
			});

			// The axes are half extents, so a 10 x 4 rectangle gives centre (5, 2) and axes (5,
			// 2). `Ellipse e = Circle(1, 2, 3)` needs an implicit conversion. Stretching or
			// scaling a circle by two different amounts returns an ellipse: 3 + 1 and 3 + 2, or 3
			// * 2 and 3 * 3.
			expectExactly<Ellipse>({
				{ U"return Ellipse(RectF(0, 0, 10, 4));", Ellipse{ 5, 2, 5, 2 } },
				{ U"Ellipse e = Circle(1, 2, 3); return e;", Ellipse{ 1, 2, 3, 3 } },
				{ U"return Ellipse(Vec2(1, 2), Vec2(3, 4));", Ellipse{ 1, 2, 3, 4 } },
				{ U"return Ellipse(1, 2, Vec2(3, 4)).movedBy(Vec2(1, 1));", Ellipse{ 2, 3, 3, 4 } },
				{ U"Ellipse e(1); e.setAxes(Vec2(2, 3)).setCenter(4, 5); return e;", Ellipse{ 4, 5, 2, 3 } },
				{ U"Ellipse e(1); e.set(RectF(0, 0, 2, 4)); return e;", Ellipse{ 1, 2, 1, 2 } },
				{ U"return Circle(1, 2, 3).stretched(1, 2);", Ellipse{ 1, 2, 4, 5 } },
				{ U"return Circle(1, 2, 3).scaled(2, 3);", Ellipse{ 1, 2, 6, 9 } },
				{ U"return Ellipse(1, 2, 3, 4).lerp(Ellipse(3, 4, 5, 6), 0.5);", Ellipse{ 2, 3, 4, 5 } },
			});

			// `Triangle(1)` is equilateral with side 1 around the origin, so `p1` lies at half the
			// side and 1 / (2 * sqrt(3)) = 0.2887 below the centre. `q.p(3).x = -1` must change
			// one coordinate through the reference and leave y at 2. Angle 0 points straight up,
			// hence (0, -2).
			expectExactly<Vec2>({
				{ U"return Triangle(1).p1;", Vec2{ 0.5, 0.2886751345948129 } },
				{ U"return Triangle(1).centroid();", Triangle{ 1 }.centroid() },
				{ U"Triangle t(Vec2(0, 0), Vec2(4, 0), Vec2(0, 4)); t.p(2) = Vec2(9, 9); return t.p2;", Vec2{ 9, 9 } },
				{ U"Quad q(Rect(0, 0, 4, 2)); q.p(3).x = -1; return q.p3;", Vec2{ -1, 2 } },
				{ U"return Circle(1, 2, 3).bottom();", Vec2{ 1, 5 } },
				{ U"return Circle(0, 0, 2).getPointByAngle(0);", Vec2{ 0, -2 } },
				{ U"return Ellipse(1, 2, 3, 4).left();", Vec2{ -2, 2 } },
				{ U"return Quad(RectF(0, 0, 4, 2)).point(2);", Vec2{ 4, 2 } },
			});

			expectExactly<double>({
				{ U"return Quad(RectF(0, 0, 4, 2)).area();", 8.0 },
				{ U"return Quad(RectF(0, 0, 4, 2)).perimeter();", 12.0 },
				{ U"return Triangle(Vec2(0, 0), Vec2(4, 0), Vec2(0, 3)).area();", 6.0 },
				{ U"return Triangle(Vec2(0, 0), Vec2(4, 0), Vec2(0, 3)).perimeter();", 12.0 },
				{ U"return Circle(0, 0, 2).area();", Circle{ 0, 0, 2 }.area() },
				{ U"return Ellipse(0, 0, 2, 3).area();", Ellipse{ 0, 0, 2, 3 }.area() },
			});

			// The third row compares the changing calls `moveBy` and `scale` in the script with
			// the copying `movedBy` and `scaled` in C++, so both forms have to agree to the last
			// bit.
			expectExactly<Triangle>({
				{ U"return Triangle(2, 3, 1, 0.5);", Triangle{ 2, 3, 1, 0.5 } },
				{ U"return Triangle(Vec2(2, 3), 1);", Triangle{ Vec2{ 2, 3 }, 1 } },
				{ U"Triangle t(0, 0, 4, 0, 0, 4); t.moveBy(1, 1).scale(2); return t;", Triangle{ 0, 0, 4, 0, 0, 4 }.movedBy(1, 1).scaled(2) },
				{ U"Triangle t(0, 0, 4, 0, 0, 4); t.setCentroid(Vec2(0, 0)); return t;", Triangle{ 0, 0, 4, 0, 0, 4 }.setCentroid(Vec2{ 0, 0 }) },
				{ U"return Triangle(0, 0, 4, 0, 0, 4).rotatedAt(Vec2(1, 1), 1.0);", Triangle{ 0, 0, 4, 0, 0, 4 }.rotatedAt(Vec2{ 1, 1 }, 1.0) },
				{ U"return Triangle(0, 0, 4, 0, 0, 4).scaledAt(Vec2(1, 1), 2, 3);", Triangle{ 0, 0, 4, 0, 0, 4 }.scaledAt(Vec2{ 1, 1 }, 2, 3) },
				{ U"return Quad(RectF(0, 0, 4, 2)).triangle(1);", Quad{ RectF{ 0, 0, 4, 2 } }.triangle(1) },
			});

			// A quad given by eight numbers must equal the one made from the rectangle with the
			// same corners, which fixes the corner order. Scaling about (0, 0) by (2, 3) gives 4 *
			// 2 = 8 by 2 * 3 = 6.
			expectExactly<Quad>({
				{ U"return Quad(0, 0, 4, 0, 4, 2, 0, 2);", Quad{ RectF{ 0, 0, 4, 2 } } },
				{ U"Quad q(Rect(0, 0, 4, 2)); q.scaleAt(Vec2(0, 0), Vec2(2, 3)); return q;", Quad{ RectF{ 0, 0, 8, 6 } } },
				{ U"return Quad(Rect(0, 0, 4, 2)).rotatedAt(Vec2(2, 1), 0.5);", Quad{ RectF{ 0, 0, 4, 2 } }.rotatedAt(Vec2{ 2, 1 }, 0.5) },
				{ U"return Quad(Rect(0, 0, 4, 2)).lerp(Quad(RectF(2, 2, 4, 2)), 0.5);", Quad{ RectF{ 1, 1, 4, 2 } } },
			});

			expectExactly<RectF>({
				{ U"return Circle(1, 2, 3).boundingRect();", RectF{ -2, -1, 6, 6 } },
				{ U"return Ellipse(1, 2, 3, 4).boundingRect();", RectF{ -2, -2, 6, 8 } },
				{ U"return Triangle(0, 0, 4, 0, 0, 3).boundingRect();", RectF{ 0, 0, 4, 3 } },
				{ U"return Quad(0, 0, 4, 0, 4, 2, 0, 2).boundingRect();", RectF{ 0, 0, 4, 2 } },
			});

			// Diameters have a direction, and the exact comparison checks it: the horizontal one
			// runs from left to right, 1 - 3 = -2 to 1 + 3 = 4, and the vertical one from top to
			// bottom, 2 - 4 = -2 to 2 + 4 = 6.
			expectExactly<qrv::Line>({
				{ U"return Circle(1, 2, 3).horizontalDiameter();", qrv::Line{ -2, 2, 4, 2 } },
				{ U"return Ellipse(1, 2, 3, 4).verticalDiameter();", qrv::Line{ 1, -2, 1, 6 } },
				{ U"return Triangle(0, 0, 4, 0, 0, 3).side(1);", Triangle{ 0, 0, 4, 0, 0, 3 }.side(1) },
				{ U"return Quad(0, 0, 4, 0, 4, 2, 0, 2).side(3);", Quad{ 0, 0, 4, 0, 4, 2, 0, 2 }.side(3) },
			});

			expectExactly<uint64>({
				{ U"return Circle(1, 2, 3).hash();", Circle{ 1, 2, 3 }.hash() },
				{ U"return Ellipse(1, 2, 3, 4).hash();", Ellipse{ 1, 2, 3, 4 }.hash() },
				{ U"return Triangle(0, 0, 4, 0, 0, 3).hash();", Triangle{ 0, 0, 4, 0, 0, 3 }.hash() },
				{ U"return Quad(0, 0, 4, 0, 4, 2, 0, 2).hash();", Quad{ 0, 0, 4, 0, 4, 2, 0, 2 }.hash() },
			});
		}

		// A point index past the shape's points raises an exception the script sees, for the copies
		// (point, side, triangle) and the references (p) alike; the last valid index works.
		TEST_F(ScriptShape, IndicesPastThePointsRaiseAScriptException)
		{
			// AngelScript's fixed text for a C++ exception that escapes a registered function. It
			// is the same for different exception types, so these cases prove that something was
			// thrown, not which type.
			constexpr const char32* Caught = U"Caught an exception from the application";
			// An empty expected text means the body must run to its end. `uint64(-1)` is the
			// largest index there is and catches a bounds check that adds to the index and wraps
			// round to a small number. Splitting a rectangle or quad gives two triangles, so 2 is
			// already past the end for `triangle`, while `point` and `side` go up to 3.
			const std::pair<const char32*, const char32*> cases[] = {
				{ U"Bezier2 b(Vec2(0, 0), Vec2(1, 2), Vec2(2, 0)); Vec2 v = b.point(3);", Caught },
				{ U"Bezier2 b(Vec2(0, 0), Vec2(1, 2), Vec2(2, 0)); b.p(3) = Vec2(5, 5);", Caught },
				{ U"const Bezier2 b(Vec2(0, 0), Vec2(1, 2), Vec2(2, 0)); Vec2 v = b.p(3);", Caught },
				{ U"Bezier2 b(Vec2(0, 0), Vec2(1, 2), Vec2(2, 0)); Vec2 v = b.point(2) + b.p(2);", U"" },
				{ U"Bezier3 b(Vec2(0, 0), Vec2(1, 2), Vec2(2, 0), Vec2(3, 3)); b.p(4).x = 1;", Caught },
				{ U"Bezier3 b(Vec2(0, 0), Vec2(1, 2), Vec2(2, 0), Vec2(3, 3)); Vec2 v = b.point(4);", Caught },
				{ U"Bezier3 b(Vec2(0, 0), Vec2(1, 2), Vec2(2, 0), Vec2(3, 3)); b.p(3).x = 1;", U"" },
				{ U"Line l(0, 0, 1, 1); l.p(2) = Vec2(5, 5);", Caught },
				{ U"Line l(0, 0, 1, 1); l.p(uint64(-1)) = Vec2(5, 5);", Caught },
				{ U"Line l(0, 0, 1, 1); Vec2 v = l.point(2);", Caught },
				{ U"Line l(0, 0, 1, 1); l.p(1) = Vec2(5, 5);", U"" },
				{ U"Point p = Rect(0, 0, 10, 10).point(4);", Caught },
				{ U"Line l = Rect(0, 0, 10, 10).side(4);", Caught },
				{ U"Triangle t = Rect(0, 0, 10, 10).triangle(2);", Caught },
				{ U"Point p = Rect(0, 0, 10, 10).point(3); Line l = Rect(0, 0, 10, 10).side(3); Triangle t = Rect(0, 0, 10, 10).triangle(1);", U"" },
				{ U"Vec2 v = RectF(0, 0, 10, 10).point(4);", Caught },
				{ U"Line l = RectF(0, 0, 10, 10).side(4);", Caught },
				{ U"Triangle t = RectF(0, 0, 10, 10).triangle(2);", Caught },
				{ U"Triangle t(1); t.p(3) = Vec2(5, 5);", Caught },
				{ U"Triangle t(1); Vec2 v = t.point(3);", Caught },
				{ U"Triangle t(1); Line l = t.side(3);", Caught },
				{ U"Triangle t(1); t.p(2) = Vec2(5, 5); Line l = t.side(2);", U"" },
				{ U"Quad q(Rect(0, 0, 4, 2)); q.p(4) = Vec2(5, 5);", Caught },
				{ U"Quad q(Rect(0, 0, 4, 2)); Vec2 v = q.point(4);", Caught },
				{ U"Quad q(Rect(0, 0, 4, 2)); Line l = q.side(4);", Caught },
				{ U"Quad q(Rect(0, 0, 4, 2)); Triangle t = q.triangle(2);", Caught },
				{ U"Quad q(Rect(0, 0, 4, 2)); q.p(3) = Vec2(5, 5); Triangle t = q.triangle(1);", U"" },
			};

			for (const auto& [body, expected] : cases)
			{
				// Both sides are turned into `String` because comparing the raw pointers would
				// compare addresses, not text.
				EXPECT_EQ(exceptionOf(body), String{ expected }) << String{ body };
			}

			// A refused write leaves the shape as it was.
			expectExactly<Vec2>({
				{ U"Line l(0, 0, 1, 1); try { l.p(2) = Vec2(5, 5); } catch {} return l.end;", Vec2{ 1, 1 } },
			});
		}

		TEST_F(ScriptShape, NamedParameters)
		{
			// The named value survives being stored and copied before use: centre 4 less half of 2
			// gives 3. One built without arguments acts as the centre (0, 0), which puts the
			// rectangle at (-1, -1).
			expectExactly<Rect>({
				{ U"Arg::center_Vec2 c = Arg::center(Vec2(4, 4)); Arg::center_Vec2 d(c); return Rect(d, 2);", Rect{ 3, 3, 2, 2 } },
				{ U"Arg::center_Vec2 c; return Rect(c, 2);", Rect{ -1, -1, 2, 2 } },
			});

			// These values are returned to C++ and looked at directly instead of being passed to a
			// shape. The rows use the three ways of making one: two numbers, a `Vec2`, and
			// assignment to the name. The brackets show that the assignment is itself an
			// expression whose result can be returned.
			const std::pair<const char32*, Vec2> topLeft[] = {
				{ U"return Arg::topLeft(1.5, 2.5);", Vec2{ 1.5, 2.5 } },
				{ U"return Arg::topLeft(Vec2(3, 4));", Vec2{ 3, 4 } },
				{ U"return (Arg::topLeft = Vec2(5, 6));", Vec2{ 5, 6 } },
				{ U"Arg::topLeft_Vec2 t = Arg::topLeft(7, 8); Arg::topLeft_Vec2 u(t); return u;", Vec2{ 7, 8 } },
			};

			for (const auto& [body, expected] : topLeft)
			{
				const Evaluated<Arg::topLeft_<Vec2>> result = eval<Arg::topLeft_<Vec2>>(body);
				// Must be an ASSERT because the next line dereferences the optional; the script's
				// error text is printed with the body so that a failed evaluation explains itself.
				ASSERT_TRUE(result.value.has_value()) << String{ body } << " " << result.error;
				// The first star opens the optional, the second takes the `Vec2` out of the named
				// parameter.
				EXPECT_EQ(**result.value, expected) << String{ body };
			}

			const std::pair<const char32*, uint32> sampleRates[] = {
				{ U"return Arg::sampleRate(44100);", 44100u },
				{ U"return (Arg::sampleRate = 8000);", 8000u },
				{ U"Arg::sampleRate_uint32 a = Arg::sampleRate(22050); Arg::sampleRate_uint32 b(a); return b;", 22050u },
			};

			for (const auto& [body, expected] : sampleRates)
			{
				// Evaluated as the local `SampleRate` struct, so the number is read from its
				// `value` member and no second dereference is needed, unlike in the loop above.
				const Evaluated<SampleRate> result = eval<SampleRate>(body);
				ASSERT_TRUE(result.value.has_value()) << String{ body } << " " << result.error;
				EXPECT_EQ(result.value->value, expected) << String{ body };
			}
		}
	}
}
