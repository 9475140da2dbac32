/*
 * Checks the text that script values turn into, both through Print, ClearPrint and PutText on the
 * overlay and through the native formatter called directly. The overlay tests wrap each body in a
 * "void f()", hand all of them to RunPrintingScripts, and compare the results by position, so
 * scripts and expectations must stay in the same order. The formatter tests run on the fixture's
 * script host alone and pass raw addresses with type ids. One further test pins the return types
 * of the buffers' shift operators.
 */
#include "ScriptFixture.hpp"
#include "ScriptPrintRun.hpp"
#include "base/Date.hpp"
#include "base/Duration.hpp"
#include "geometry/Color.hpp"
#include "geometry/LineString.hpp"
#include "geometry/Mat3x2.hpp"
#include "script/detail/ScriptFormat.hpp"

namespace qrv::test
{
	namespace
	{
		TEST(ScriptPrint, EachStatementPrintsOneLineOfItsValuesTexts)
		{
			// A buffer writes its line when its last handle goes, not when something is added.
			// While b holds "x", the second Print finishes first, so "y" comes before "x1"; a
			// buffer that received nothing still ends as an empty line. Types without a format
			// print a bracketed note instead of failing. In the DaysInMonth case the digits run
			// together: 28 for 1900, 29 for 2000 and 0 for month 13 give "28290".
			const std::pair<const char32*, const char32*> cases[] = {
				{ U"Print << 1 << \"a\" << true;", U"1atrue\n" },
				{ U"Print << Vec2(1.5, 2) << \" \" << Point(3, -4) << \" \" << 2.0 << \" \" << 1.0/3;", U"(1.5, 2) (3, -4) 2 0.33333\n" },
				{ U"Print << 1 << \", \" << 2.5;", U"1, 2.5\n" },
				{ U"Print << \"a\\nb\";", U"a\nb\n" },
				{ U"uint64 m = 0; m -= 1; Print << float(0.1) << \" \" << int8(-5) << \" \" << m << \" \" << false;", U"0.1 -5 18446744073709551615 false\n" },
				{ U"char32 c = 65; Print << c << none << \" \" << SecondsF(1.5) << \" \" << _ms(250);", U"Anone 1.5s 0.25s\n" },
				{ U"Print << Date(2024, 2, 3) << \" \" << DateTime(2024, 2, 3, 4, 5, 6);", U"2024-02-03 2024-02-03 04:05:06\n" },
				{ U"Print << Stopwatch();", U"0:00:00.00\n" },
				{ U"Stopwatch s(SecondsF(5)); Print << s.isStarted() << s.isPaused() << \" \" << s.sF();", U"truetrue 5\n" },
				{ U"Timer t; Print << t.reachedZero() << \" \" << t.progress0_1() << \" \" << t.progress1_0();", U"true 1 0\n" },
				{ U"Print << Date(2024).format();", U"2024-01-01\n" },
				{ U"Print << Date::DaysInMonth(1900,2) << Date::DaysInMonth(2000,2) << Date::DaysInMonth(2024,13);", U"28290\n" },
				{ U"Print << DateTime(2024,1,1,24).isValid() << DateTime(2024,2,29,23,59,59,999).isValid();", U"falsetrue\n" },
				{ U"Optional<int32> o; Print << o.has_value() << \" \" << (o == none); o = 5; Print << o.value_or(7); o.reset(); Print << o.value_or(7);", U"false true\n5\n7\n" },
				{ U"Print << Timer(SecondsF(90)) << \" \" << VariableSpeedStopwatch(SecondsF(3725.5));", U"0:01:30.00 1:02:05.50\n" },
				{ U"INI ini; Print << ini;", U"[INI value (Format not implemented)]\n" },
				{ U"Optional<int32> o; Print << o;", U"[Optional<> value (Format not implemented)]\n" },
				{ U"PrintBuffer@ b = PrintBuffer();", U"\n" },
				{ U"PrintBuffer@ b = Print << \"x\"; b << 1; Print << \"y\";", U"y\nx1\n" },
				{ U"Print << \"gone\"; ClearPrint();", U"" },
				{ U"Print << Spline2D() << \" \" << Spline2D() << \" \" << none;", U"[Spline2D value (Format not implemented)] [Spline2D value (Format not implemented)] none\n" },
				{ U"Print << INI() << INI() << 1;", U"[INI value (Format not implemented)][INI value (Format not implemented)]1\n" },
				// Text and value temporaries in turn: the text goes back by reference, a value as a handle.
				{ U"Print << (String(\"a\") + \"b\") << Spline2D() << (String(\"c\") + \"e\") << INI() << \"d\";", U"ab[Spline2D value (Format not implemented)]ce[INI value (Format not implemented)]d\n" },
			};

			std::vector<String> codes;

			for (const auto& [body, expected] : cases)
			{
				codes.push_back(PrintingBody(body));
			}

			// The bodies share one engine run, yet each result holds only its own lines because
			// the overlay is cleared before every script.
			const std::vector<PrintedRun> runs = RunPrintingScripts(codes);

			for (size_t i = 0; i < runs.size(); ++i)
			{
				EXPECT_EQ(runs[i].lines, String{ cases[i].second }) << String{ cases[i].first } << "\n" << runs[i].error;
				// Checked apart from the lines, since a script can print the right text and then
				// raise an exception, and the ClearPrint case expects "", which a failed build
				// would give as well.
				EXPECT_EQ(runs[i].error, U"") << String{ cases[i].first };
			}
		}

		// An empty subclass puts these tests in a suite of their own while they use the ScriptTest
		// fixture unchanged.
		class ScriptShiftBuffers : public ScriptTest {};

		// "<< text" returns the buffer by reference; "<< value" returns a handle, which the script
		// compiler keeps safe from the temporaries of a "?&in" argument (ScriptShiftBuffer.hpp).
		TEST_F(ScriptShiftBuffers, AppendTextByReferenceAndValuesByHandle)
		{
			for (const std::string name : { "PrintBuffer", "SayBuffer", "TextWriterBuffer" })
			{
				const AngelScript::asITypeInfo* type = host.getEngine()->GetTypeInfoByName(name.c_str());
				ASSERT_NE(type, nullptr) << name;
				// The lookup matches the full declaration, return type included, so an operator
				// that returned "@" where "&" is expected would not be found.
				EXPECT_NE(type->GetMethodByDecl((name + "& opShl(const String&in text)").c_str()), nullptr) << name;
				EXPECT_NE(type->GetMethodByDecl((name + "@ opShl(const ?&in)").c_str()), nullptr) << name;
			}
		}

		TEST(ScriptPrint, EnumerationsAndScriptTypesTakeTheirNames)
		{
			// Apple and Fallback share the value 0, and the text names Fallback, the one declared
			// last. Fruit(7) matches no enumerator and leaves the part after "::" empty. The
			// enclosing namespace Basket is not part of the text.
			const std::vector<String> codes = {
				U"enum Fruit { Apple = 0, Pear = 1, Fallback = 0 }\nvoid f() { Print << Fruit::Pear << \" \" << Fruit::Apple << \" \" << Fruit(7); }",
				U"namespace Basket { enum Kind { Wicker = 3 } }\nvoid f() { Print << Basket::Kind::Wicker; }",
				U"class Crate {}\nvoid f() { Crate c; Print << c; }",
			};
			const char32* expected[] = {
				U"Fruit::Pear Fruit::Fallback Fruit::\n",
				U"Kind::Wicker\n",
				U"[Crate value (Format not implemented)]\n",
			};

			const std::vector<PrintedRun> runs = RunPrintingScripts(codes);

			// Indexes expected[] by the number of scripts, so a script added above needs its entry
			// there too.
			for (size_t i = 0; i < runs.size(); ++i)
			{
				EXPECT_EQ(runs[i].lines, String{ expected[i] }) << codes[i] << "\n" << runs[i].error;
			}
		}

		TEST(ScriptPrint, PutTextQueuesOneItemWithTheAnchorOfItsForm)
		{
			const std::vector<String> codes = {
				PrintingBody(U"PutText(\"a\", 1.0, 2.0); PutText(\"b\", Vec2(3, 4)); PutText(\"c\", Test::TopLeft(5, 6)); PutText(\"d\", Test::Center(7, 8));"),
			};

			const std::vector<PrintedRun> runs = RunPrintingScripts(codes);
			// Stops here on a wrong count, because the loop below indexes four items.
			ASSERT_EQ(runs[0].put.size(), 4u) << runs[0].error;

			// The last number is the anchor: bare coordinates, a Vec2 and Center all give 0, and
			// only TopLeft gives 1.
			const std::tuple<const char32*, Vec2, int32> expected[] = {
				{ U"a", { 1, 2 }, 0 }, { U"b", { 3, 4 }, 0 }, { U"c", { 5, 6 }, 1 }, { U"d", { 7, 8 }, 0 },
			};

			for (size_t i = 0; i < 4; ++i)
			{
				EXPECT_EQ(runs[0].put[i].text, std::get<0>(expected[i])) << i;
				EXPECT_EQ(runs[0].put[i].position, std::get<1>(expected[i])) << i;
				EXPECT_EQ(runs[0].put[i].anchor, std::get<2>(expected[i])) << i;
			}

			// PutText keeps its items apart from the overlay's lines, so these stay empty.
			EXPECT_EQ(runs[0].lines, U"");
		}

		using ScriptFormat = ScriptTest;

		TEST_F(ScriptFormat, WithoutAnEngineThePrintFunctionsWriteNothingAndDoNotFail)
		{
			// Runs directly on the fixture's host and not through RunPrintingScripts, so there is
			// no overlay to read and the empty exception text is the whole check.
			EXPECT_EQ(exceptionOf(U"Print << 1 << \"a\"; PrintBuffer@ b = PrintBuffer(); ClearPrint(); PutText(\"t\", 1.0, 2.0);"), U"");
		}

		// The types whose families bind no constructor yet, formatted from native values by the ids
		// the host gives them.
		TEST_F(ScriptFormat, ValuesOfEveryFormattedTypeByTheirTypeIds)
		{
			AngelScript::asIScriptEngine* engine = host.getEngine();
			// Only the declaration string says how the bytes behind the address are read. Nothing
			// ties it to the C++ type of the value, so each pair must agree in layout.
			const auto text = [engine](const char* declaration, const auto& value) {
				return FormatScriptValue(&value, engine->GetTypeIdByDecl(declaration));
			};

			LineString points;
			EXPECT_EQ(text("LineString", points), U"{}");
			points.push_back(Vec2{ 0, 0 });
			points.push_back(Vec2{ 1, 2 });
			EXPECT_EQ(text("LineString", points), U"{(0, 0), (1, 2)}");

			EXPECT_EQ(text("Mat3x2", Mat3x2{ 1, 0, 0, 1, 0, 0 }), U"((1, 0),(0, 1),(0, 0))");
			EXPECT_EQ(text("Color", Color{ 255, 0, 0, 255 }), U"(255, 0, 0, 255)");
			EXPECT_EQ(text("Float3", Float3{ 0.5f, -1.0f, 0.1f }), U"(0.5, -1, 0.1)");
			EXPECT_EQ(text("Point", Point{ 3, -4 }), U"(3, -4)");
			// One array serves both types below: Circular reads the first two doubles,
			// OffsetCircular all four.
			const double polar[4] = { 1.5, 0.25, 2, 3 };
			EXPECT_EQ(text("Circular", polar), U"(1.5, 0.25)");
			EXPECT_EQ(text("OffsetCircular", polar), U"(1.5, 0.25, 2, 3)");
			EXPECT_EQ(text("Duration", Duration{ 1.5 }), U"1.5s");
			EXPECT_EQ(text("char32", U'A'), U"A");
			EXPECT_EQ(text("double", 2.0), U"2");

			// Both arrays run in parallel, and the count passed below must match them. The second
			// address is read as a single double, so only 1.5 of the four numbers appears.
			const void* values[] = { &points, &polar[0] };
			const int ids[] = { engine->GetTypeIdByDecl("LineString"), AngelScript::asTYPEID_DOUBLE };
			EXPECT_EQ(FormatScriptValues(values, ids, 2), U"{(0, 0), (1, 2)}1.5") << "joined without separators";
		}
	}
}
