// The point-list shapes as a script sees them: Polygon (list construction with validation, arrays
// handed out as copies, holes), LineString (a checked dynamic array of points and its segments) and
// Spline2D (segments through points, checked segment numbers), and the curves' line strings.
#include <angelscript.h>
#include <cmath>
#include <tuple>
#include "ScriptValueTest.hpp"
#include "geometry/LineString.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/Shape2D.hpp"
#include "geometry/Spline2D.hpp"

using namespace AngelScript;

namespace qrv::test
{
	// An explicit specialization has to be declared before the first use that would instantiate
	// the primary template, so it stands ahead of the tests that compare whole LineString results.
	template <> inline constexpr const char* ScriptTypeName<LineString> = "LineString";

	namespace
	{
		using ScriptPointList = ScriptValueTest;

		// AngelScript sets this text when a C++ exception leaves a registered function. A case
		// that expects it therefore shows that the native call threw and that the engine turned
		// the throw into a script exception; the native message itself is not part of the text.
		constexpr const char32* Caught = U"Caught an exception from the application";

		TEST_F(ScriptPointList, EveryDeclarationIsRegistered)
		{
			// A declaration the engine rejects is reported as a message, so this comes first: it
			// names the cause where the counts below would only be off by some number.
			EXPECT_EQ(host.retrieveMessages(), Array<String>{});

			// Methods: the type's own, then its painting into an Image (registered with Image).
			const std::tuple<const char*, asUINT, asUINT> types[] = {
				{ "Polygon", 5, 92 + 6 },
				{ "LineString", 7, 88 + 8 },
				{ "Spline2D", 7, 20 },
			};

			// The counts are exact, so adding or removing one constructor or method in a binding
			// fails here until the table follows. The second number of a sum is the painting part:
			// Polygon expects 92 + 6 = 98 methods.
			for (const auto& [name, behaviours, methods] : types)
			{
				const asITypeInfo* type = host.getEngine()->GetTypeInfoByName(name);
				// Stops the test at a missing type, because the lines below dereference the
				// pointer.
				ASSERT_NE(type, nullptr) << name;
				// Scripts reach these types through methods only; no member is exposed as a
				// property.
				EXPECT_EQ(type->GetPropertyCount(), 0u) << name;
				EXPECT_EQ(type->GetBehaviourCount(), behaviours) << name;
				EXPECT_EQ(type->GetMethodCount(), methods) << name;
			}
		}

		TEST_F(ScriptPointList, Polygon)
		{
			// Ends in a space so that each case can append its own statements. The square has
			// sides of 100, hence an area of 10000 and a perimeter of 400.
			const String Square = U"Polygon p = { Vec2(0, 0), Vec2(100, 0), Vec2(100, 100), Vec2(0, 100) }; ";

			// The first two cases hold the same three points in opposite order: (0, 0), (10, 0),
			// (10, 10) gives one triangle, the reverse gives an empty polygon. Points on the right
			// and lower edges are not contained. A refused hole must leave the outer ring as it
			// was; an accepted 10 by 10 hole takes the area from 10000 to 9900, and appending a
			// touching 50 by 100 rectangle raises it to 15000. The c_str() pointers stay valid
			// because their temporary strings live until the whole call has ended.
			expectExactly<bool>({
				{ U"Polygon p = { Vec2(0, 0), Vec2(10, 0), Vec2(10, 10) }; return p.num_triangles() == 1 && bool(p);", true },
				{ U"Polygon p = { Vec2(0, 0), Vec2(10, 10), Vec2(10, 0) }; return p.isEmpty() && !bool(p);", true },
				{ U"Polygon p = { Vec2(0, 0), Vec2(10, 0) }; return p.isEmpty();", true },
				{ (Square + U"return p.contains(Vec2(100, 50));").c_str(), false },
				{ (Square + U"return p.contains(Vec2(50, 100));").c_str(), false },
				{ (Square + U"return p.contains(Vec2(25, 60)) && p.intersects(Point(25, 60));").c_str(), true },
				{ (Square + U"return p.contains(p);").c_str(), true },
				{ (Square + U"return p.intersects(RectF(100, 0, 10, 10));").c_str(), false },
				{ (Square + U"return p.intersects(Circle(110, 50, 11));").c_str(), true },
				{ (Square + U"return p.contains(Circle(50, 50, 10)) && !p.contains(Circle(50, 50, 60));").c_str(), true },
				{ (Square + U"return p.intersects(LineString = { Vec2(50, 50) });").c_str(), false },
				{ (Square + U"Array<Vec2> a = { Vec2(1, 1), Vec2(2, 2) }; Array<Vec2> before = p.outer(); return !p.addHole(a) && p.outer() == before && !p.hasHoles();").c_str(), true },
				{ (Square + U"return p.addHole(RectF(10, 10, 10, 10)) && p.num_holes() == 1 && !p.contains(Vec2(15, 15)) && p.area() == 9900;").c_str(), true },
				{ (Square + U"Array<Vec2> hole = { Vec2(40, 40), Vec2(60, 40), Vec2(60, 60) }; return p.addHole(hole) && p.num_holes() == 1;").c_str(), true },
				{ U"Polygon p; return !p.addHole(RectF(1, 1, 1, 1));", true },
				{ (Square + U"Array<Vec2>@ ring = p.outer(); ring[0] = Vec2(-5, -5); return p.outer()[0] == Vec2(0, 0) && ring.size() == 4;").c_str(), true },
				{ U"Polygon p; return p.outer().isEmpty() && p.vertices().isEmpty() && p.indices().isEmpty();", true },
				{ (Square + U"Polygon q = p; p.moveBy(10, 0); return q.boundingRect() == RectF(0, 0, 100, 100) && p.boundingRect() == RectF(10, 0, 100, 100);").c_str(), true },
				{ (Square + U"Polygon q; q.swap(p); return p.isEmpty() && q.area() == 10000;").c_str(), true },
				{ (Square + U"return p.append(RectF(100, 0, 50, 100)) && p.area() == 15000;").c_str(), true },
			});

			expectExactly<double>({
				{ (Square + U"return p.area();").c_str(), 10000.0 },
				{ (Square + U"return p.perimeter();").c_str(), 400.0 },
			});

			// Packs three counts into one number: 2 triangles * 100 + 4 vertices * 10 + 2 index
			// entries = 242, so indices() holds one entry per triangle and not three. The hexagon
			// is compared with the native result, which checks the binding without fixing how the
			// shape is triangulated.
			expectExactly<uint64>({
				{ (Square + U"return p.num_triangles() * 100 + p.vertices().size() * 10 + p.indices().size();").c_str(), 242u },
				{ U"Polygon p(Shape2D::Hexagon(10)); return p.num_triangles();", static_cast<uint64>(Polygon{ Shape2D::Hexagon(10) }.num_triangles()) },
			});

			// The centroid is taken from the same polygon built natively. Scaling by 2 about the
			// origin moves the third corner from (100, 100) to (200, 200).
			expectExactly<Vec2>({
				{ (Square + U"return p.centroid();").c_str(), Polygon{ Vec2{ 0, 0 }, Vec2{ 100, 0 }, Vec2{ 100, 100 }, Vec2{ 0, 100 } }.centroid() },
				{ (Square + U"return p.scaledAt(Vec2(0, 0), 2).outer()[2];").c_str(), Vec2{ 200, 200 } },
			});

			// The square has triangles 0 and 1, so num_triangles() is the first number out of
			// range, and the next line shows that the last valid one raises nothing.
			EXPECT_EQ(exceptionOf(Square + U"Triangle t = p.triangle(p.num_triangles());"), String{ Caught });
			EXPECT_EQ(exceptionOf(Square + U"Triangle t = p.triangle(p.num_triangles() - 1);"), U"");
		}

		TEST_F(ScriptPointList, LineString)
		{
			// Two segments of length 10 that meet at a right angle; closing the ring adds the
			// diagonal from (10, 10) back to (0, 0).
			const String Ls = U"LineString ls = { Vec2(0, 0), Vec2(10, 0), Vec2(10, 10) }; ";

			// Segment 2 exists only when the ring is closed, and it runs from the last point to
			// the first. Without CloseRing::Yes the same number raises an exception, as the list
			// of cases further down checks.
			expectExactly<qrv::Line>({
				{ (Ls + U"return ls.line(2, CloseRing::Yes);").c_str(), qrv::Line{ 10, 10, 0, 0 } },
				{ (Ls + U"return ls.line(1);").c_str(), qrv::Line{ 10, 0, 10, 10 } },
			});

			// The first case gives 2 open segments * 10 + 3 closed ones = 23, while a single point
			// has no segment even when closed. Popping 10 of 3 points empties the string instead
			// of failing. clear() keeps the reserved capacity and release() gives it up. The
			// max_size() value is one less than the count that the reserve case below has to
			// refuse.
			expectExactly<uint64>({
				{ (Ls + U"return ls.num_lines() * 10 + ls.num_lines(true);").c_str(), 23u },
				{ U"LineString ls = { Vec2(1, 1) }; return ls.num_lines(true);", 0u },
				{ (Ls + U"ls.pop_back_N(10); return ls.size();").c_str(), 0u },
				{ (Ls + U"ls.reserve(100); ls.clear(); return ls.capacity();").c_str(), 100u },
				{ (Ls + U"ls.reserve(100); ls.release(); return ls.capacity();").c_str(), 0u },
				{ U"LineString ls; return ls.max_size();", 1152921504606846975u },
				{ U"LineString ls(3); return ls.size();", 3u },
			});

			// Integer points are converted when an Array<Point> is assigned. The case with
			// push_front needs operator[] and back() to return references: (0, 0), (1, 1), (2, 2)
			// becomes (0, 0), (5, 1), (2, 7) only if the writes reach the stored points. fill()
			// likewise has to return the string itself for the chained moveBy() to change ls.
			expectExactly<LineString>({
				{ U"LineString ls; ls = Array<Point> = { Point(1, 2), Point(-3, 4) }; return ls;", LineString{ Vec2{ 1, 2 }, Vec2{ -3, 4 } } },
				{ U"LineString ls; ls.assign(Array<Vec2> = { Vec2(0.5, 1) }); return ls;", LineString{ Vec2{ 0.5, 1 } } },
				{ U"return LineString(Array<Vec2> = { Vec2(1, 2), Vec2(3, 4) });", LineString{ Vec2{ 1, 2 }, Vec2{ 3, 4 } } },
				{ U"return LineString(2, Vec2(1, 2));", LineString{ Vec2{ 1, 2 }, Vec2{ 1, 2 } } },
				{ U"LineString ls = { Vec2(1, 1), Vec2(2, 2), Vec2(3, 3) }; ls.pop_front_N(1); return ls;", LineString{ Vec2{ 2, 2 }, Vec2{ 3, 3 } } },
				{ U"LineString ls; ls << Vec2(1, 1) << Vec2(2, 2); ls.push_front(Vec2(0, 0)); ls[1].x = 5; ls.back().y = 7; return ls;", LineString{ Vec2{ 0, 0 }, Vec2{ 5, 1 }, Vec2{ 2, 7 } } },
				{ U"LineString a = { Vec2(1, 1) }; LineString b = { Vec2(2, 2), Vec2(3, 3) }; a.swap(b); return a;", LineString{ Vec2{ 2, 2 }, Vec2{ 3, 3 } } },
				{ U"LineString ls(2); ls.fill(Vec2(4, 4)).moveBy(1, 0); return ls;", LineString{ Vec2{ 5, 4 }, Vec2{ 5, 4 } } },
			});

			// A point counts as hit when it is less than 1 away from a segment: 0.99 hits and
			// exactly 1 does not. A string of one point has no segment, so not even a circle
			// centred on that point intersects it.
			expectExactly<bool>({
				{ U"LineString ls = { Vec2(0, 0), Vec2(10, 0) }; return ls.intersects(Vec2(5, 0.99));", true },
				{ U"LineString ls = { Vec2(0, 0), Vec2(10, 0) }; return ls.intersects(Vec2(5, 1));", false },
				{ U"LineString ls = { Vec2(5, 5) }; return ls.intersects(Circle(5, 5, 3));", false },
				{ (Ls + U"return ls.intersects(Bezier2(Vec2(5, -5), Vec2(5, 5), Vec2(15, 5)));").c_str(), true },
				{ (Ls + U"return ls.intersects(LineString = { Vec2(5, -1), Vec2(5, 1) });").c_str(), true },
				{ (Ls + U"return ls.intersects(Triangle(20, 20, 30, 20, 20, 30));").c_str(), false },
			});

			// The open length is 20, giving 200 after the factor of ten; the closed length adds
			// the diagonal, sqrt(200), to 20.
			expectExactly<double>({
				{ (Ls + U"return ls.calculateLength() * 10 + ls.calculateLength(CloseRing::Yes);").c_str(), (200.0 + (20.0 + std::sqrt(200.0))) },
			});

			// Walking 15 from the start uses up the first segment of 10 and leaves 5 for the
			// second, which ends at (10, 5).
			expectExactly<Vec2>({
				{ (Ls + U"return ls.calculatePointFromOrigin(15);").c_str(), Vec2{ 10, 5 } },
				{ (Ls + U"return ls.normalAtLine(0);").c_str(), LineString{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 } }.normalAtLine(0) },
			});

			expectExactly<RectF>({
				{ (Ls + U"return ls.computeBoundingRect();").c_str(), RectF{ 0, 0, 10, 10 } },
			});

			// Every access past the points raises the script exception and leaves the points alone.
			const std::pair<String, const char32*> cases[] = {
				{ Ls + U"Line l = ls.line(2);", Caught },
				{ Ls + U"Vec2 v = ls.at(3);", Caught },
				{ Ls + U"ls[3] = Vec2(1, 1);", Caught },
				{ Ls + U"const LineString c = ls; Vec2 v = c[3];", Caught },
				{ Ls + U"ls[2] = Vec2(1, 1);", U"" },
				{ U"LineString ls; ls.front() = Vec2(1, 1);", Caught },
				{ U"LineString ls; Vec2 v = ls.back();", Caught },
				{ U"LineString ls; ls.pop_front();", Caught },
				{ U"LineString ls; ls.pop_back();", Caught },
				{ U"LineString ls; Vec2 v = ls.calculatePointFromOrigin(1);", Caught },
				{ U"LineString ls; ls.reserve(1152921504606846976);", Caught },
				{ Ls + U"LineString d = ls.densified(0);", Caught },
				{ Ls + U"Vec2 n = ls.normalAtPoint(3);", Caught },
			};

			// The cases own their text as String because the array outlives the expression that
			// builds it; a pointer from c_str() would dangle by now. An empty expected text means
			// the body must finish without an exception, as ls[2] does on three points.
			for (const auto& [body, expected] : cases)
			{
				EXPECT_EQ(exceptionOf(body), String{ expected }) << body;
			}

			// The cases above see only the exception text. Here the script catches the failed
			// write itself and returns the string, which shows that ls[5] neither grew it nor
			// changed a point.
			expectExactly<LineString>({
				{ (Ls + U"try { ls[5] = Vec2(9, 9); } catch {} return ls;").c_str(), LineString{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 } } },
			});
		}

		TEST_F(ScriptPointList, SplinesAndCurves)
		{
			// Three points make two segments, 0 and 1, and a third one when the ring is closed.
			const String Points = U"Array<Vec2> points = { Vec2(0, 0), Vec2(10, 10), Vec2(20, 0) }; ";

			// A line string has segments * subdivisions + 1 points: 2 * 24 + 1 = 49. Subdivisions
			// of 0 and 1 act like 2, so all three counts are 5 and pack to 555. One point cannot
			// form a ring. Clearing a copy leaves its source at 3 segments and drops the copy's
			// ring state, hence 30. An ellipse asked for 1 point still yields one triangle, which
			// makes 2 * 10 + 1 = 21.
			expectExactly<uint64>({
				{ (Points + U"return Spline2D(points).size();").c_str(), 2u },
				{ (Points + U"Spline2D ring(points, CloseRing::Yes); return ring.isRing() ? ring.size() : 0;").c_str(), 3u },
				{ U"Array<Vec2> points = { Vec2(1, 1) }; Spline2D s(points, CloseRing::Yes); return (s.isRing() || !s.isEmpty()) ? 1 : 0;", 0u },
				{ (Points + U"return Spline2D(points).asLineString(24).size();").c_str(), 49u },
				{ (Points + U"Spline2D s(points); return s.asLineString(0).size() * 100 + s.asLineString(1).size() * 10 + s.asLineString(2).size();").c_str(), 555u },
				{ (Points + U"Spline2D s(LineString(points), true); Spline2D c = s; c.clear(); return s.size() * 10 + c.size() + (c.isRing() ? 100 : 0);").c_str(), 30u },
				{ (Points + U"Spline2D a(points); Spline2D b(points, true); a.swap(b); return (a.isRing() && !b.isRing()) ? a.size() * 10 + b.size() : 0;").c_str(), 32u },
				{ U"return Ellipse(0, 0, 10, 5).asPolygon(4).num_triangles() * 10 + Ellipse(0, 0, 10, 5).asPolygon(1).num_triangles();", 21u },
				{ U"return Ellipse(0, 0, 10, 5).asPolygon(70000).num_triangles();", Ellipse{ 0, 0, 10, 5 }.asPolygon(70000).num_triangles() },
				{ U"return Bezier2(Vec2(0, 0), Vec2(50, 100), Vec2(100, 0)).getLineString(0).size();", 3u },
			});

			// Supplies the expected values below, so those cases check that the binding passes its
			// arguments on correctly and do not pin down the curve's own arithmetic.
			const Spline2D spline{ Array<Vec2>{ Vec2{ 0, 0 }, Vec2{ 10, 10 }, Vec2{ 20, 0 } } };
			// A second constructor argument of 5.0 has to behave like 1.0. For the Bezier curve,
			// point 2 of 4 steps lies at t = 0.5: half of (50, 100) plus a quarter of (100, 0) is
			// (50, 50).
			expectExactly<Vec2>({
				{ (Points + U"return Spline2D(points).position(1, 0.5);").c_str(), spline.position(1, 0.5) },
				{ (Points + U"return Spline2D(points, 5.0).velocity(0, 1.0 / 4);").c_str(), Spline2D{ Array<Vec2>{ Vec2{ 0, 0 }, Vec2{ 10, 10 }, Vec2{ 20, 0 } }, 1.0 }.velocity(0, 1.0 / 4) },
				{ U"return Bezier2(Vec2(0, 0), Vec2(50, 100), Vec2(100, 0)).getLineString(4)[2];", Vec2{ 50, 50 } },
			});

			expectExactly<double>({
				{ (Points + U"return Spline2D(points).curvature(0, 0.5);").c_str(), spline.curvature(0, 0.5) },
				{ (Points + U"return Spline2D(points).length(0, 0.0, 0.5);").c_str(), spline.length(0, 0.0, 0.5) },
			});

			// The Bezier rectangle is 50 high although its control point lies at y = 100: it
			// encloses the curve, which peaks at 50, and not the control points.
			expectExactly<RectF>({
				{ U"return Bezier2(Vec2(0, 0), Vec2(50, 100), Vec2(100, 0)).boundingRect();", RectF{ 0, 0, 100, 50 } },
				{ U"return Ellipse(0, 0, 10, 5).asPolygon(4).boundingRect();", Ellipse{ 0, 0, 10, 5 }.asPolygon(4).boundingRect() },
				{ (Points + U"return Spline2D(points).boundingRect(1);").c_str(), spline.boundingRect(1) },
			});

			// A segment number past the curve raises the script exception.
			const std::pair<String, const char32*> cases[] = {
				{ Points + U"Vec2 v = Spline2D(points).position(2, 0.5);", Caught },
				{ Points + U"Vec2 v = Spline2D(points).acceleration(2, 0.5);", Caught },
				{ Points + U"double c = Spline2D(points).curvature(2, 0.5);", Caught },
				{ Points + U"double l = Spline2D(points).length(5);", Caught },
				{ Points + U"RectF r = Spline2D(points).fastBoundingRect(2);", Caught },
				{ U"Spline2D s; Vec2 v = s.position(0, 0);", Caught },
				{ Points + U"Vec2 v = Spline2D(points).position(1, 1.0);", U"" },
			};

			// With two segments, number 2 is the first to fail, and an empty spline fails at 0.
			// The last case is the counterpart: parameter 1.0 on segment 1 is the end of the curve
			// and still valid.
			for (const auto& [body, expected] : cases)
			{
				EXPECT_EQ(exceptionOf(body), String{ expected }) << body;
			}
		}
	}
}
