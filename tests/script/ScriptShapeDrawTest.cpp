// The shapes' drawing members from a script reach the 2D renderer exactly as the same calls from
// C++ do: a recording renderer takes both, and the calls must match number for number.
#include <functional>
#include <vector>
#include "ScriptValueTest.hpp"
#include "fakes/RecordingRenderer2D.hpp"
#include "geometry/LineString.hpp"
#include "geometry/LineStyle.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/Shape2D.hpp"
#include "geometry/Spline2D.hpp"

namespace qrv::test
{
	namespace
	{
		using Call = fakes::RecordingRenderer2D::Call;

		// Runs a script body and its C++ counterpart under separate recording renderers and
		// compares the two lists of calls. A test supplies pairs of script text and a C++ closure;
		// scriptCalls and engineCalls each turn one half into a list, and expectSameCalls checks
		// them in order. Nothing is compared with stored numbers, so a change to the engine's
		// drawing moves both sides together, and only a difference between script and C++ fails.
		class ScriptShapeDraw : public ScriptValueTest
		{
		protected:
			/// The renderer calls of running `body` as a script.
			std::vector<Call> scriptCalls(const StringView body)
			{
				// A new recorder for each run keeps the calls of one body out of the next. The
				// list is returned by value, so it outlives the recorder.
				fakes::ScopedRenderer2D scope;
				// A failure here is reported without stopping, so whatever was recorded up to then
				// still goes on to the comparison.
				EXPECT_EQ(exceptionOf(body), U"") << body;
				return scope.renderer.calls;
			}

			/// The renderer calls of running `draw` in C++.
			static std::vector<Call> engineCalls(const std::function<void()>& draw)
			{
				// The recorder must exist before draw() runs, or the calls would go elsewhere.
				fakes::ScopedRenderer2D scope;
				draw();
				return scope.renderer.calls;
			}

			// The fatal assertions need a function that returns void, and they leave only this
			// helper. The caller's loop therefore goes on with its next row after a mismatch.
			static void expectSameCalls(const std::vector<Call>& script, const std::vector<Call>& engine, const StringView body)
			{
				// Equal lengths are required first, because the loop below indexes both lists with
				// the script's size.
				ASSERT_EQ(script.size(), engine.size()) << body;
				// Two empty lists would match without proving anything, so a row that draws
				// nothing counts as a failure.
				ASSERT_FALSE(engine.empty()) << body;

				for (size_t i = 0; i < script.size(); ++i)
				{
					const Call& a = script[i];
					const Call& b = engine[i];
					// The operation is compared first and named in the later messages, since the
					// arguments mean little when the calls themselves differ.
					EXPECT_EQ(a.op, b.op) << body << " call " << i;
					// Compared without a tolerance: a number that lost precision on its way
					// through the script, for example by passing through float, would show here.
					EXPECT_EQ(a.args, b.args) << body << " " << a.op;
					EXPECT_EQ(a.colors, b.colors) << body << " " << a.op;
					EXPECT_EQ(a.style, b.style) << body << " " << a.op;
					EXPECT_EQ(a.flag, b.flag) << body << " " << a.op;
					EXPECT_EQ(a.offset, b.offset) << body << " " << a.op;
					EXPECT_EQ(a.points, b.points) << body << " " << a.op;
					EXPECT_EQ(a.closeRing, b.closeRing) << body << " " << a.op;
				}
			}
		};

		TEST_F(ScriptShapeDraw, CircleDrawReturnsTheCircleAndDrawsItOnce)
		{
			// The test opens the recorder itself because expectExactly, not scriptCalls, runs the
			// body here.
			fakes::ScopedRenderer2D scope;
			expectExactly<Circle>({
				{ U"return Circle(0, 0, 1).draw();", Circle{ 0, 0, 1 } },
			});

			// The list must have one entry before it is indexed. The count also covers the script
			// side: a body run twice, or a draw repeated while the circle is returned, would give
			// 2.
			ASSERT_EQ(scope.renderer.calls.size(), 1u);
			EXPECT_EQ(scope.renderer.calls[0].op, "addCircle");
		}

		TEST_F(ScriptShapeDraw, ChainedDrawsReturnTheShape)
		{
			// One recorder spans the three scripts below, so their calls add up.
			fakes::ScopedRenderer2D scope;
			// drawFrame is called on whatever draw returned, so the chain compiles and gives this
			// Rect only if each member hands the shape back.
			expectExactly<Rect>({
				{ U"Rect r = Rect(1, 2, 3, 4).draw().drawFrame(2); return r;", Rect{ 1, 2, 3, 4 } },
			});
			expectExactly<qrv::Line>({
				{ U"Line l = Line(1, 2, 3, 4).draw(2).drawArrow(); return l;", qrv::Line{ 1, 2, 3, 4 } },
			});
			// Here the frame comes before the fill, so the chain is tried in the other order too.
			expectExactly<Triangle>({
				{ U"Triangle t = Triangle(1).drawFrame().draw(); return t;", Triangle{ 1 } },
			});
			// Three chains of two drawing members, with one renderer call for each member, make 6.
			EXPECT_EQ(scope.renderer.calls.size(), 6u);
		}

		// Each row pairs a script statement with the C++ call that should have the same effect.
		// Where a row leaves out trailing arguments, it also checks that the script's defaults
		// agree with those of C++; fuller rows check that the arguments arrive in the right
		// places.
		TEST_F(ScriptShapeDraw, EveryDrawingMemberDrawsAsTheEngineDoes)
		{
			// These are the colours that the script texts spell out, so a changed value must be
			// changed in the texts as well. They differ from one another, so swapped colour
			// arguments show up, and green has an alpha below 1 to show that alpha is carried
			// over.
			const ColorF red{ 1, 0, 0, 1 }, green{ 0, 1, 0, 0.5 }, blue{ 0, 0, 1, 1 }, gray{ 0.5, 0.5 };
			const Bezier2 b2{ Vec2{ 0, 0 }, Vec2{ 10, 20 }, Vec2{ 20, 0 } };
			const Bezier3 b3{ Vec2{ 0, 0 }, Vec2{ 0, 20 }, Vec2{ 30, 20 }, Vec2{ 30, 0 } };
			// The shapes from here on repeat the numbers in the script texts. Start, end, width
			// and height differ from each other, so a mixed-up coordinate cannot go unnoticed.
			const qrv::Line line{ 10, 20, 110, 60 };
			const Rect rect{ 10, 20, 30, 40 };
			// Both fractions are exact in binary, so script and C++ read the same value, while a
			// path that rounds to whole pixels would be caught.
			const RectF rectF{ 10.5, 20.25, 30, 40 };
			const Circle circle{ 50, 60, 25 };
			const Ellipse ellipse{ 50, 60, 25, 10 };
			const Triangle triangle{ 0, 0, 40, 0, 0, 30 };
			const Quad quad{ 0, 0, 40, 5, 35, 30, 5, 25 };
			// The two curve expressions are kept as text because several rows begin with them.
			// Their points must match b2 and b3 above.
			const String B2 = U"Bezier2(Vec2(0, 0), Vec2(10, 20), Vec2(20, 0))";
			const String B3 = U"Bezier3(Vec2(0, 0), Vec2(0, 20), Vec2(30, 20), Vec2(30, 0))";

			// The closures hold references to the locals above and run only in the loop below,
			// while those locals still exist. The scripts often pass a whole number, such as
			// draw(3, ...), where C++ writes 3.0, so the rows also check that the script's
			// overload choice leads to the same member.
			const std::pair<String, std::function<void()>> cases[] = {
				{ B2 + U".draw();", [&] { b2.draw(); } },
				{ B2 + U".draw(ColorF(1, 0, 0, 1), 8);", [&] { b2.draw(red, 8); } },
				{ B2 + U".draw(3, ColorF(0, 1, 0, 0.5));", [&] { b2.draw(3.0, green); } },
				{ B3 + U".draw(2.5, ColorF(0, 0, 1, 1), 12);", [&] { b3.draw(2.5, blue, 12); } },
				{ U"Line(10, 20, 110, 60).draw();", [&] { line.draw(); } },
				{ U"Line(10, 20, 110, 60).draw(ColorF(1, 0, 0, 1), ColorF(0, 0, 1, 1));", [&] { line.draw(red, blue); } },
				{ U"Line(10, 20, 110, 60).draw(4, ColorF(0, 1, 0, 0.5));", [&] { line.draw(4.0, green); } },
				{ U"Line(10, 20, 110, 60).draw(4, ColorF(1, 0, 0, 1), ColorF(0, 0, 1, 1));", [&] { line.draw(4.0, red, blue); } },
				{ U"Line(10, 20, 110, 60).drawArrow(3, Vec2(8, 6), ColorF(1, 0, 0, 1));", [&] { line.drawArrow(3.0, Vec2{ 8, 6 }, red); } },
				{ U"Line(10, 20, 110, 60).drawDoubleHeadedArrow(2);", [&] { line.drawDoubleHeadedArrow(2.0); } },
				{ U"Rect(10, 20, 30, 40).draw(ColorF(1, 0, 0, 1));", [&] { rect.draw(red); } },
				{ U"Rect(10, 20, 30, 40).drawFrame();", [&] { rect.drawFrame(); } },
				{ U"Rect(10, 20, 30, 40).drawFrame(3, ColorF(1, 0, 0, 1), ColorF(0, 0, 1, 1));", [&] { rect.drawFrame(3.0, red, blue); } },
				{ U"Rect(10, 20, 30, 40).drawFrame(1, 2, ColorF(0, 1, 0, 0.5));", [&] { rect.drawFrame(1.0, 2.0, green); } },
				{ U"Rect(10, 20, 30, 40).drawFrame(1, 2, ColorF(1, 0, 0, 1), ColorF(0, 0, 1, 1));", [&] { rect.drawFrame(1.0, 2.0, red, blue); } },
				{ U"Rect(10, 20, 30, 40).drawShadow(Vec2(2, 3), 5);", [&] { rect.drawShadow(Vec2{ 2, 3 }, 5.0); } },
				{ U"Rect(10, 20, 30, 40).drawShadow(Vec2(2, 3), 5, 1.5, ColorF(0, 0, 1, 1), false);", [&] { rect.drawShadow(Vec2{ 2, 3 }, 5.0, 1.5, blue, false); } },
				{ U"RectF(10.5, 20.25, 30, 40).draw();", [&] { rectF.draw(); } },
				{ U"RectF(10.5, 20.25, 30, 40).drawFrame(2.5, ColorF(1, 0, 0, 1));", [&] { rectF.drawFrame(2.5, red); } },
				{ U"RectF(10.5, 20.25, 30, 40).drawFrame(1, 2, ColorF(1, 0, 0, 1), ColorF(0, 0, 1, 1));", [&] { rectF.drawFrame(1.0, 2.0, red, blue); } },
				{ U"RectF(10.5, 20.25, 30, 40).drawShadow(Vec2(-2, 3), 4, 2);", [&] { rectF.drawShadow(Vec2{ -2, 3 }, 4.0, 2.0); } },
				{ U"Circle(50, 60, 25).draw(ColorF(1, 0, 0, 1), ColorF(0, 0, 1, 1));", [&] { circle.draw(red, blue); } },
				{ U"Circle(50, 60, 25).drawFrame(2, ColorF(0, 1, 0, 0.5));", [&] { circle.drawFrame(2.0, green); } },
				{ U"Circle(50, 60, 25).drawFrame(2, ColorF(1, 0, 0, 1), ColorF(0, 0, 1, 1));", [&] { circle.drawFrame(2.0, red, blue); } },
				{ U"Circle(50, 60, 25).drawFrame(1, 3, ColorF(1, 0, 0, 1), ColorF(0, 0, 1, 1));", [&] { circle.drawFrame(1.0, 3.0, red, blue); } },
				{ U"Circle(50, 60, 25).drawPie(0.5, 2, ColorF(1, 0, 0, 1));", [&] { circle.drawPie(0.5, 2.0, red); } },
				{ U"Circle(50, 60, 25).drawPie(0.5, 2, ColorF(1, 0, 0, 1), ColorF(0, 0, 1, 1));", [&] { circle.drawPie(0.5, 2.0, red, blue); } },
				{ U"Circle(50, 60, 25).drawArc(0.5, 2);", [&] { circle.drawArc(0.5, 2.0); } },
				{ U"Circle(50, 60, 25).drawArc(0.5, 2, 3, 4, ColorF(1, 0, 0, 1), ColorF(0, 0, 1, 1));", [&] { circle.drawArc(0.5, 2.0, 3.0, 4.0, red, blue); } },
				{ U"Circle(50, 60, 25).drawShadow(Vec2(1, 2), 6, 1, ColorF(0.5, 0.5));", [&] { circle.drawShadow(Vec2{ 1, 2 }, 6.0, 1.0, gray); } },
				{ U"Ellipse(50, 60, 25, 10).draw(ColorF(1, 0, 0, 1));", [&] { ellipse.draw(red); } },
				{ U"Ellipse(50, 60, 25, 10).draw(ColorF(1, 0, 0, 1), ColorF(0, 0, 1, 1));", [&] { ellipse.draw(red, blue); } },
				{ U"Ellipse(50, 60, 25, 10).drawFrame(3);", [&] { ellipse.drawFrame(3.0); } },
				{ U"Ellipse(50, 60, 25, 10).drawFrame(1, 2, ColorF(0, 1, 0, 0.5));", [&] { ellipse.drawFrame(1.0, 2.0, green); } },
				{ U"Triangle(0, 0, 40, 0, 0, 30).draw(ColorF(0, 1, 0, 0.5));", [&] { triangle.draw(green); } },
				{ U"Triangle(0, 0, 40, 0, 0, 30).draw(ColorF(1, 0, 0, 1), ColorF(0, 1, 0, 0.5), ColorF(0, 0, 1, 1));", [&] { triangle.draw(red, green, blue); } },
				{ U"Triangle(0, 0, 40, 0, 0, 30).drawFrame(2, ColorF(1, 0, 0, 1));", [&] { triangle.drawFrame(2.0, red); } },
				{ U"Triangle(0, 0, 40, 0, 0, 30).drawFrame(1, 3);", [&] { triangle.drawFrame(1.0, 3.0); } },
				{ U"Quad(0, 0, 40, 5, 35, 30, 5, 25).draw();", [&] { quad.draw(); } },
				{ U"Quad(0, 0, 40, 5, 35, 30, 5, 25).draw(ColorF(1, 0, 0, 1), ColorF(0, 1, 0, 0.5), ColorF(0, 0, 1, 1), ColorF(0.5, 0.5));", [&] { quad.draw(red, green, blue, gray); } },
				{ U"Quad(0, 0, 40, 5, 35, 30, 5, 25).drawFrame(2.5);", [&] { quad.drawFrame(2.5); } },
				{ U"Quad(0, 0, 40, 5, 35, 30, 5, 25).drawFrame(1, 2, ColorF(1, 0, 0, 1));", [&] { quad.drawFrame(1.0, 2.0, red); } },
			};

			for (const auto& [body, draw] : cases)
			{
				// The compiler may evaluate the two arguments in either order. That does not
				// matter, because each helper opens and closes its own recorder before the other
				// starts.
				expectSameCalls(scriptCalls(body), engineCalls(draw), body);
			}
		}

		// Does the same for shapes that hold lists of points, which a script has to build in a
		// variable first, and for line styles, whose presets are spelled differently in scripts
		// and in C++.
		TEST_F(ScriptShapeDraw, PointListsRoundRectsAndStylesDrawAsTheEngineDoes)
		{
			const ColorF red{ 1, 0, 0, 1 }, blue{ 0, 0, 1, 1 };
			// The radius 12 is below half of the shorter side, 25, so the stored and the usable
			// radius are the same here.
			const RoundRect roundRect{ 10, 20, 100, 50, 12 };
			// The points are those of the script text Poly below, in the same order. The polygon,
			// the line string and the spline each have such a twin, and a pair must be edited
			// together.
			const Polygon polygon{ Vec2{ 0, 0 }, Vec2{ 40, 0 }, Vec2{ 40, 30 }, Vec2{ 0, 30 } };
			const LineString lineString{ Vec2{ 0, 0 }, Vec2{ 40, 10 }, Vec2{ 60, 40 } };
			const Spline2D spline{ Array<Vec2>{ Vec2{ 0, 0 }, Vec2{ 40, 10 }, Vec2{ 60, 40 } } };
			// Both sides build the star through the same named function and arguments, so its
			// points need not be written out here.
			const Shape2D star = Shape2D::Star(20, Vec2{ 50, 50 });
			// These prefixes declare the variable that the rows then draw. They end in a space so
			// that the drawing statement can be appended directly, and each row gets a variable of
			// its own because it runs as a separate script.
			const String Poly = U"Polygon p = { Vec2(0, 0), Vec2(40, 0), Vec2(40, 30), Vec2(0, 30) }; ";
			const String Ls = U"LineString ls = { Vec2(0, 0), Vec2(40, 10), Vec2(60, 40) }; ";
			// The script fills an Array first and passes it to the constructor, just as the C++
			// spline is made from an Array.
			const String Sp = U"Array<Vec2> points = { Vec2(0, 0), Vec2(40, 10), Vec2(60, 40) }; Spline2D sp(points); ";

			// A script passes a preset such as LineStyle::RoundCap directly, while the C++ side
			// wraps the matching LineStyleParameters value in a LineStyle. SquareDot(1.5) in a
			// script must mean the same as SquareDot.offset(1.5) in C++, and the offsets 2.5 and
			// 1.5 are not whole numbers, so a truncated one would differ. The row with LineStyle()
			// compares the default style of both sides.
			const std::pair<String, std::function<void()>> cases[] = {
				{ U"RoundRect(10, 20, 100, 50, 12).draw(ColorF(1, 0, 0, 1));", [&] { roundRect.draw(red); } },
				{ U"RoundRect(10, 20, 100, 50, 12).drawFrame(3);", [&] { roundRect.drawFrame(3.0); } },
				{ U"RoundRect(10, 20, 100, 50, 12).drawFrame(1, 2, ColorF(0, 0, 1, 1));", [&] { roundRect.drawFrame(1.0, 2.0, blue); } },
				{ U"RoundRect(10, 20, 100, 50, 12).drawShadow(Vec2(2, 3), 5, 1, ColorF(1, 0, 0, 1), false);", [&] { roundRect.drawShadow(Vec2{ 2, 3 }, 5.0, 1.0, red, false); } },
				{ Poly + U"p.draw(ColorF(1, 0, 0, 1));", [&] { polygon.draw(red); } },
				{ Poly + U"p.draw(5, 6);", [&] { polygon.draw(5.0, 6.0); } },
				{ Poly + U"p.draw(Vec2(5, 6), ColorF(0, 0, 1, 1));", [&] { polygon.draw(Vec2{ 5, 6 }, blue); } },
				{ Poly + U"p.drawTransformed(0.5, Vec2(5, 6));", [&] { polygon.drawTransformed(0.5, Vec2{ 5, 6 }); } },
				{ Poly + U"p.drawTransformed(0.5, 0.5, Vec2(5, 6), ColorF(1, 0, 0, 1));", [&] { polygon.drawTransformed(0.5, 0.5, Vec2{ 5, 6 }, red); } },
				{ Poly + U"p.drawFrame(2, ColorF(0, 0, 1, 1));", [&] { polygon.drawFrame(2.0, blue); } },
				{ Poly + U"p.drawFrame(Vec2(1, 1), 3);", [&] { polygon.drawFrame(Vec2{ 1, 1 }, 3.0); } },
				{ Poly + U"p.drawWireframe(2);", [&] { polygon.drawWireframe(2.0); } },
				{ Poly + U"p.drawWireframe(1, 2, 3, ColorF(1, 0, 0, 1));", [&] { polygon.drawWireframe(1.0, 2.0, 3.0, red); } },
				{ Ls + U"ls.draw(ColorF(1, 0, 0, 1));", [&] { lineString.draw(red); } },
				{ Ls + U"ls.draw(4);", [&] { lineString.draw(4.0); } },
				{ Ls + U"ls.draw(LineStyle::RoundCap, 4, ColorF(0, 0, 1, 1));", [&] { lineString.draw(LineStyle{ LineStyleParameters::RoundCap }, 4.0, blue); } },
				{ Ls + U"ls.drawClosed(2);", [&] { lineString.drawClosed(2.0); } },
				{ Ls + U"ls.drawClosed(LineStyle::Uncapped, 3, ColorF(1, 0, 0, 1));", [&] { lineString.drawClosed(LineStyle{ LineStyleParameters::Uncapped }, 3.0, red); } },
				{ Sp + U"sp.draw(ColorF(1, 0, 0, 1), 6);", [&] { spline.draw(red, 6); } },
				{ Sp + U"sp.draw(3, ColorF(0, 0, 1, 1), 8);", [&] { spline.draw(3.0, blue, 8); } },
				{ Sp + U"sp.draw(LineStyle::SquareCap, 2);", [&] { spline.draw(LineStyle{ LineStyleParameters::SquareCap }, 2.0); } },
				{ U"Shape2D::Star(20, Vec2(50, 50)).draw(ColorF(1, 0, 0, 1));", [&] { star.draw(red); } },
				{ U"Shape2D::Star(20, Vec2(50, 50)).drawFrame(2);", [&] { star.drawFrame(2.0); } },
				{ U"Shape2D::Star(20, Vec2(50, 50)).drawWireframe(1, ColorF(0, 0, 1, 1));", [&] { star.drawWireframe(1.0, blue); } },
				// A preset's offset reaches the renderer whole.
				{ U"Line(0, 0, 100, 0).draw(LineStyle::RoundDot.offset(2.5), 4);", [&] { Line{ 0, 0, 100, 0 }.draw(LineStyle{ LineStyleParameters::RoundDot.offset(2.5) }, 4.0); } },
				{ U"Line(0, 0, 100, 0).draw(LineStyle::SquareDot(1.5), 4);", [&] { Line{ 0, 0, 100, 0 }.draw(LineStyle{ LineStyleParameters::SquareDot.offset(1.5) }, 4.0); } },
				{ U"Line(0, 0, 100, 0).draw(LineStyle(), 4);", [&] { Line{ 0, 0, 100, 0 }.draw(LineStyle{}, 4.0); } },
				{ U"Bezier2(Vec2(0, 0), Vec2(10, 20), Vec2(20, 0)).draw(LineStyle::RoundCap, 3);", [&] { Bezier2{ Vec2{ 0, 0 }, Vec2{ 10, 20 }, Vec2{ 20, 0 } }.draw(LineStyle{ LineStyleParameters::RoundCap }, 3.0); } },
				{ U"Circle(50, 60, 25).drawArc(LineStyle::RoundCap, 0.5, 2, 3, 1);", [&] { Circle{ 50, 60, 25 }.drawArc(LineStyle{ LineStyleParameters::RoundCap }, 0.5, 2.0, 3.0, 1.0); } },
			};

			// The body is handed on as the label too, so a failed row can be found by its script
			// text.
			for (const auto& [body, draw] : cases)
			{
				expectSameCalls(scriptCalls(body), engineCalls(draw), body);
			}
		}
	}
}
