// LineStyle with its presets, Shape2D and FloatRect as a script sees them. The presets' offset forms
// return a value that travels in one SSE and one integer register: the fields must arrive whole.
#include <angelscript.h>
#include <tuple>
#include "ScriptValueTest.hpp"
#include "geometry/FloatRect.hpp"
#include "geometry/LineStyle.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/Shape2D.hpp"

using namespace AngelScript;

namespace qrv::test
{
	// A specialization has to stand in a namespace that encloses the primary template, so these
	// three come before the unnamed namespace opens. Each string is the name the type is
	// registered under, the same one that GetTypeInfoByName looks up in the first test.
	template <> inline constexpr const char* ScriptTypeName<LineStyle> = "LineStyle";
	template <> inline constexpr const char* ScriptTypeName<LineStyleParameters> = "LineStyleParameters";
	template <> inline constexpr const char* ScriptTypeName<FloatRect> = "FloatRect";

	namespace
	{
		using ScriptLineStyle = ScriptValueTest;

		// Turns the parameters into a LineStyle, so that both sides of a comparison go through
		// LineStyle's own equality.
		constexpr LineStyle AsStyle(const LineStyleParameters& p) noexcept { return LineStyle{ p }; }

		TEST_F(ScriptLineStyle, EveryDeclarationIsRegistered)
		{
			asIScriptEngine* engine = host.getEngine();
			EXPECT_EQ(host.retrieveMessages(), Array<String>{});

			// The columns are the exact numbers of properties, behaviours and methods. Adding or
			// removing a declaration on one of these types means changing its row here.
			const std::tuple<const char*, asUINT, asUINT, asUINT> types[] = {
				{ "LineStyleParameters", 0, 3, 2 },
				{ "LineStyle", 0, 4, 5 },
				{ "Shape2D", 0, 4, 5 },
				{ "FloatRect", 4, 2, 0 },
			};

			for (const auto& [name, properties, behaviours, methods] : types)
			{
				const asITypeInfo* type = engine->GetTypeInfoByName(name);
				// The lookup gives null for an unknown name, so the test has to stop here before
				// the counts are read through the pointer.
				ASSERT_NE(type, nullptr) << name;
				EXPECT_EQ(type->GetPropertyCount(), properties) << name;
				EXPECT_EQ(type->GetBehaviourCount(), behaviours) << name;
				EXPECT_EQ(type->GetMethodCount(), methods) << name;
			}
		}

		TEST_F(ScriptLineStyle, PresetsAndTheirOffsets)
		{
			// The offset is spelled both as offset() and as a call on the preset, and p(7) does
			// the same on a script variable. A LineStyleParameters made without arguments equals
			// Uncapped, whereas a LineStyle made without arguments has the square cap, as the
			// first predicate row below shows.
			const std::pair<const char32*, LineStyleParameters> parameters[] = {
				{ U"return LineStyle::RoundDot.offset(2.5);", LineStyleParameters::RoundDot.offset(2.5) },
				{ U"return LineStyle::RoundDot(2.5);", LineStyleParameters::RoundDot.offset(2.5) },
				{ U"return LineStyle::SquareCap.offset(-1);", LineStyleParameters::SquareCap.offset(-1) },
				{ U"LineStyleParameters p = LineStyle::SquareDot; return p(7);", LineStyleParameters::SquareDot.offset(7) },
				{ U"LineStyleParameters p; return p;", LineStyleParameters::Uncapped },
				{ U"LineStyleParameters p(LineStyle::RoundCap); return p;", LineStyleParameters::RoundCap },
			};

			for (const auto& [body, expected] : parameters)
			{
				const Evaluated<LineStyleParameters> result = eval<LineStyleParameters>(body);
				// The value is dereferenced on the next line, so a snippet that failed to build or
				// run must end the test here with its error text.
				ASSERT_TRUE(result.value.has_value()) << String{ body } << " " << result.error;
				EXPECT_EQ(AsStyle(*result.value), AsStyle(expected)) << String{ body };
			}

			expectExactly<LineStyle>({
				{ U"return LineStyle();", LineStyle{} },
				{ U"return LineStyle(LineStyle::Default);", AsStyle(LineStyleParameters::Default) },
				{ U"return LineStyle(LineStyle::RoundDot);", AsStyle(LineStyleParameters::RoundDot) },
				{ U"LineStyle s(LineStyle::Uncapped); LineStyle t(s); return t;", AsStyle(LineStyleParameters::Uncapped) },
			});

			// Each preset answers true to its own predicate only (bits: square cap, round cap, no cap,
			// square dot, round dot).
			const String predicates = U"return (s.hasSquareCap() ? 1 : 0) | (s.hasRoundCap() ? 2 : 0) | (s.hasNoCap() ? 4 : 0) | (s.hasSquareDot() ? 8 : 0) | (s.hasRoundDot() ? 16 : 0);";
			// The joined strings are temporaries that live until the end of this whole call, so
			// their c_str() pointers hold that long. Moved into a table declared beforehand, the
			// pointers would dangle. A second predicate answering true would add its bit: a round
			// dot that also claimed no cap would give 16 + 4 = 20.
			expectExactly<int32>({
				{ (U"LineStyle s; " + predicates).c_str(), 1 },
				{ (U"LineStyle s(LineStyle::RoundCap); " + predicates).c_str(), 2 },
				{ (U"LineStyle s(LineStyle::Uncapped); " + predicates).c_str(), 4 },
				{ (U"LineStyle s(LineStyle::SquareDot); " + predicates).c_str(), 8 },
				{ (U"LineStyle s(LineStyle::RoundDot.offset(2.5)); " + predicates).c_str(), 16 },
			});
		}

		TEST_F(ScriptLineStyle, Shape2DAndFloatRect)
		{
			// The expected areas come from the same native calls with the same arguments, so these
			// rows check how arguments and results cross into the script, not the geometry itself.
			expectExactly<double>({
				{ U"return Shape2D::Ngon(5, 10, Vec2(1, 2), 0.5).asPolygon().area();", Shape2D::Ngon(5, 10, Vec2{ 1, 2 }, 0.5).asPolygon().area() },
				{ U"return Polygon(Shape2D::Star(10)).area();", Polygon{ Shape2D::Star(10) }.area() },
				{ U"return Shape2D::Arrow(Line(0, 0, 100, 0), 10, Vec2(20, 20)).asPolygon().area();", Shape2D::Arrow(Line{ 0, 0, 100, 0 }, 10, Vec2{ 20, 20 }).asPolygon().area() },
				{ U"return Shape2D::Stairs(Vec2(0, 0), 30, 30, 3, false).asPolygon().area();", Shape2D::Stairs(Vec2{ 0, 0 }, 30, 30, 3, false).asPolygon().area() },
				{ U"return Shape2D::RectBalloon(RectF(0, 0, 40, 20), Vec2(50, 50)).asPolygon().area();", Shape2D::RectBalloon(RectF{ 0, 0, 40, 20 }, Vec2{ 50, 50 }).asPolygon().area() },
			});

			// In the second row c is overwritten with an empty shape while s, assigned to itself,
			// must keep its polygon, so the copies are independent. The third sets only i1 and i2
			// and relies on the first index starting at 0: vertices 0, 1 and 2 span 10 * 10 / 2 =
			// 50.
			expectExactly<bool>({
				{ U"Shape2D s; return Polygon(s).isEmpty();", true },
				{ U"Shape2D s = Shape2D::Hexagon(5); Shape2D c = s; c = Shape2D(); s = s; return c.asPolygon().isEmpty() && !s.asPolygon().isEmpty();", true },
				{ U"Array<Float2> v = { Float2(0, 0), Float2(10, 0), Float2(0, 10) }; TriangleIndex t; t.i1 = 1; t.i2 = 2; Array<TriangleIndex> i(1, t); return Shape2D(v, i).asPolygon().area() == 50;", true },
			});

			// A triangle naming a vertex past the vertices is refused.
			EXPECT_EQ(exceptionOf(U"Array<Float2> v = { Float2(0, 0), Float2(10, 0), Float2(0, 10) }; TriangleIndex t; t.i1 = 1; t.i2 = 3; Array<TriangleIndex> i(1, t); Shape2D s(v, i);"),
				U"Caught an exception from the application");

			// Writing bottom changes the fourth field from 4 to 9, and the copy made afterwards
			// must carry the change.
			expectExactly<FloatRect>({
				{ U"return FloatRect(0, 0, 1, 1);", FloatRect{ 0, 0, 1, 1 } },
				{ U"FloatRect r(1, 2, 3, 4); r.bottom = 9; FloatRect c(r); return c;", FloatRect{ 1, 2, 3, 9 } },
			});
		}
	}
}
