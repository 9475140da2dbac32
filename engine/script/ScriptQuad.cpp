// Quad, a quadrilateral of four vertices: construction from rectangles, moving, rotation and the
// scaling family, vertex, side and triangle access (p(i) checks its index as point(i) does),
// measures, buffers and outlines, the shape tests, mouse queries, drawing and textured quads.
#include <angelscript.h>
#include <cstddef>
#include <new>
#include "geometry/Bezier2.hpp"
#include "geometry/Circle.hpp"
#include "geometry/Ellipse.hpp"
#include "geometry/Line.hpp"
#include "geometry/LineString.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/Triangle.hpp"
#include "graphics/TexturedQuad.hpp"
#include "graphics/TextureRegion.hpp"
#include "script/detail/ScriptBinding.hpp"
#include "script/detail/ScriptRegistration.hpp"
#include "script/detail/ScriptShapeBinding.hpp"

using namespace AngelScript;

namespace qrv
{
	// Stands above RegisterQuad because an explicit specialisation has to be declared before the
	// first use that would instantiate the template for Quad.
	template <> inline constexpr const char* detail::PointReferenceError<Quad> = "Quad::p() index out of range";

	// Adds properties, constructors and methods to a script type named Quad, which has to be
	// registered with the engine before this runs. The same holds for the other types named in the
	// declarations, such as Vec2, Polygon and TexturedQuad, since AngelScript resolves the names
	// while it parses each string.
	void RegisterQuad(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "Quad";
		// With this convention AngelScript passes the object pointer after the declared arguments.
		// That is why the lambdas here take self or s as their last parameter, and a new binding
		// has to do the same or it reads its arguments from the wrong places.
		constexpr auto Construct = asCALL_CDECL_OBJLAST;
		// Shortens the method registrations below to a declaration and a function. The engine
		// pointer is captured by value, and TypeName needs no capture because it is a constant
		// that is only read.
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		// Scripts read and write the vertices directly in the object's memory, with no accessor in
		// between. offsetof keeps the bindings right if the fields of Quad change order, but a
		// change of a field's type has to be repeated in the declaration string.
		engine->RegisterObjectProperty(TypeName, "Vec2 p0", offsetof(Quad, p0));
		engine->RegisterObjectProperty(TypeName, "Vec2 p1", offsetof(Quad, p1));
		engine->RegisterObjectProperty(TypeName, "Vec2 p2", offsetof(Quad, p2));
		engine->RegisterObjectProperty(TypeName, "Vec2 p3", offsetof(Quad, p3));

		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Quad& in)", asFUNCTION(CopyConstructBytes64), Construct);
		// The eight numbers are x, y pairs in vertex order, p0 first and p3 last. Declaration and
		// lambda have to list them alike, since nothing compares the string with the C++ signature
		// at compile time.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3)",
			asFunctionPtr(+[](const double x0, const double y0, const double x1, const double y1, const double x2, const double y2, const double x3, const double y3, Quad* self) noexcept
			{
				// self points to raw storage supplied by the script engine, with no Quad in it
				// yet, so the object is created there with placement new instead of being
				// assigned.
				new (self) Quad{ x0, y0, x1, y1, x2, y2, x3, y3 };
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Vec2 &in, const Vec2 &in, const Vec2 &in, const Vec2 &in)", asFUNCTION(ConstructVec2Quad), Construct);
		// The explicit mark keeps the script compiler from converting a Rect to a Quad by itself:
		// a script has to write Quad(rect). The RectF constructor below follows the same rule.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Rect &in) explicit", asFunctionPtr(+[](const Rect& rect, Quad* self) noexcept { new (self) Quad{ rect }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const RectF &in) explicit", asFunctionPtr(+[](const RectF& rect, Quad* self) noexcept { new (self) Quad{ rect }; }), Construct);

		// AngelScript uses opEquals for both == and !=, negating the result for the latter, so no
		// second operator is registered.
		method("bool opEquals(const Quad& in) const", asFunctionPtr(+[](const Quad& other, const Quad& s) noexcept { return (s == other); }));
		// The written-out return type matters here and in the other methods that return a
		// reference. Without it the lambda would deduce a plain Quad and return a copy, while the
		// declaration promises the script a reference.
		method("Quad& set(double, double, double, double, double, double, double, double)",
			asFunctionPtr(+[](const double x0, const double y0, const double x1, const double y1, const double x2, const double y2, const double x3, const double y3, Quad& s) noexcept -> Quad&
			{
				return s.set(x0, y0, x1, y1, x2, y2, x3, y3);
			}));
		method("Quad& set(const Vec2& in, const Vec2& in, const Vec2& in, const Vec2& in)", asFunctionPtr(+[](const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, Quad& s) noexcept -> Quad&
			{
				return s.set(p0, p1, p2, p3);
			}));
		method("Quad& set(const Quad& in)", asFunctionPtr(+[](const Quad& other, Quad& s) noexcept -> Quad& { return s.set(other); }));
		// The const forms, such as movedBy, return a new Quad and leave s as it was. The forms
		// declared Quad&, such as moveBy, work on s and return a reference, so a script can chain
		// further calls.
		method("Quad movedBy(double, double) const", asFunctionPtr(+[](const double dx, const double dy, const Quad& s) noexcept { return s.movedBy(dx, dy); }));
		method("Quad movedBy(Vec2) const", asFunctionPtr(+[](const Vec2 v, const Quad& s) noexcept { return s.movedBy(v); }));
		method("Quad& moveBy(double, double)", asFunctionPtr(+[](const double dx, const double dy, Quad& s) noexcept -> Quad& { return s.moveBy(dx, dy); }));
		method("Quad& moveBy(Vec2)", asFunctionPtr(+[](const Vec2 v, Quad& s) noexcept -> Quad& { return s.moveBy(v); }));
		method("Quad stretched(double) const", asFunctionPtr(+[](const double d, const Quad& s) noexcept { return s.stretched(d); }));
		// The angle comes last in both overloads, after the position given as two numbers or as
		// one Vec2.
		method("Quad rotatedAt(double, double, double) const", asFunctionPtr(+[](const double x, const double y, const double angle, const Quad& s) noexcept { return s.rotatedAt(x, y, angle); }));
		method("Quad rotatedAt(Vec2, double) const", asFunctionPtr(+[](const Vec2 pos, const double angle, const Quad& s) noexcept { return s.rotatedAt(pos, angle); }));
		// Each scaling method comes in three forms: one factor, separate x and y factors, or both
		// factors in a Vec2. The At forms take a position ahead of the factors.
		method("Quad scaled(double) const", asFunctionPtr(+[](const double k, const Quad& s) noexcept { return s.scaled(k); }));
		method("Quad scaled(double, double) const", asFunctionPtr(+[](const double sx, const double sy, const Quad& s) noexcept { return s.scaled(sx, sy); }));
		method("Quad scaled(Vec2) const", asFunctionPtr(+[](const Vec2 k, const Quad& s) noexcept { return s.scaled(k); }));
		method("Quad& scale(double)", asFunctionPtr(+[](const double k, Quad& s) noexcept -> Quad& { return s.scale(k); }));
		method("Quad& scale(double, double)", asFunctionPtr(+[](const double sx, const double sy, Quad& s) noexcept -> Quad& { return s.scale(sx, sy); }));
		method("Quad& scale(Vec2)", asFunctionPtr(+[](const Vec2 k, Quad& s) noexcept -> Quad& { return s.scale(k); }));
		method("Quad scaledAt(Vec2, double) const", asFunctionPtr(+[](const Vec2 pos, const double k, const Quad& s) noexcept { return s.scaledAt(pos, k); }));
		method("Quad scaledAt(Vec2, double, double) const", asFunctionPtr(+[](const Vec2 pos, const double sx, const double sy, const Quad& s) noexcept { return s.scaledAt(pos, sx, sy); }));
		method("Quad scaledAt(Vec2, Vec2) const", asFunctionPtr(+[](const Vec2 pos, const Vec2 k, const Quad& s) noexcept { return s.scaledAt(pos, k); }));
		method("Quad& scaleAt(Vec2, double)", asFunctionPtr(+[](const Vec2 pos, const double k, Quad& s) noexcept -> Quad& { return s.scaleAt(pos, k); }));
		method("Quad& scaleAt(Vec2, double, double)", asFunctionPtr(+[](const Vec2 pos, const double sx, const double sy, Quad& s) noexcept -> Quad& { return s.scaleAt(pos, sx, sy); }));
		method("Quad& scaleAt(Vec2, Vec2)", asFunctionPtr(+[](const Vec2 pos, const Vec2 k, Quad& s) noexcept -> Quad& { return s.scaleAt(pos, k); }));
		// One function serves both declarations, because constness matters only to the script
		// compiler: it picks the const form for a const quad and so refuses writes through the
		// result. The returned reference lets a script assign to a vertex of a mutable quad.
		method("Vec2& p(size_t)", asFUNCTION(detail::Vec2ElementRef<Quad>));
		method("const Vec2& p(size_t) const", asFUNCTION(detail::Vec2ElementRef<Quad>));
		// Here and in side and triangle the lambda carries no noexcept, so an exception thrown for
		// a bad index can leave it. With noexcept the same exception would end the program.
		method("Vec2 point(size_t) const", asFunctionPtr(+[](const size_t i, const Quad& s) { return s.point(i); }));
		method("Line side(size_t) const", asFunctionPtr(+[](const size_t i, const Quad& s) { return s.side(i); }));
		method("Triangle triangle(size_t) const", asFunctionPtr(+[](const size_t i, const Quad& s) { return s.triangle(i); }));
		method("double area() const", asFunctionPtr(+[](const Quad& s) noexcept { return s.area(); }));
		method("double perimeter() const", asFunctionPtr(+[](const Quad& s) noexcept { return s.perimeter(); }));
		method("RectF boundingRect() const", asFunctionPtr(+[](const Quad& s) noexcept { return s.boundingRect(); }));
		method("Polygon calculateBuffer(double) const", asFunctionPtr(+[](const double distance, const Quad& s) { return s.calculateBuffer(distance); }));
		method("Polygon calculateRoundBuffer(double) const", asFunctionPtr(+[](const double distance, const Quad& s) { return s.calculateRoundBuffer(distance); }));
		// The default is text that the script compiler evaluates, so the lambda receives a bool on
		// every call and wraps it in CloseRing itself. A call without arguments lands here, as the
		// overload below has no defaults.
		method("LineString outline(bool closeRing = CloseRing::No) const", asFunctionPtr(+[](const bool closeRing, const Quad& s) { return s.outline(CloseRing{ closeRing }); }));
		method("LineString outline(double, double) const", asFunctionPtr(+[](const double distanceFromOrigin, const double length, const Quad& s) { return s.outline(distanceFromOrigin, length); }));
		method("Polygon asPolygon() const", asFunctionPtr(+[](const Quad& s) { return s.asPolygon(); }));
		// The receiver arrives last but is the left-hand side of the interpolation, so the call is
		// s.lerp(other, t). Swapping the two quads would compile just as well and run the
		// interpolation the other way.
		method("Quad lerp(const Quad& in, double) const", asFunctionPtr(+[](const Quad& other, const double t, const Quad& s) noexcept { return s.lerp(other, t); }));
		// size_t is not a built-in AngelScript type, so this declaration and the indexed ones
		// above need an alias of that name registered beforehand.
		method("size_t hash() const", asFunctionPtr(+[](const Quad& s) noexcept { return s.hash(); }));

		// These two pointers are registered twice, as intersects and as contains, because a point
		// has no extent and the two questions have the same answer. The doubled parentheses keep
		// the preprocessor from splitting the template arguments at the comma.
		const asSFuncPtr hasPoint = asFUNCTION((detail::ShapeIntersectedBy<Quad, Point>));
		const asSFuncPtr hasVec2 = asFUNCTION((detail::ShapeIntersectedBy<Quad, Vec2>));
		method("bool intersects(const Point& in) const", hasPoint);
		method("bool intersects(const Vec2& in) const", hasVec2);
		// Each overload names the other shape twice, in the declaration and as the template
		// argument. The compiler cannot check that they agree, and a mismatch would make the
		// function read one shape's memory as another's.
		method("bool intersects(const Line& in) const", asFUNCTION((detail::ShapeIntersectedBy<Quad, Line>)));
		method("bool intersects(const Bezier2& in) const", asFUNCTION((detail::ShapeIntersectedBy<Quad, Bezier2>)));
		method("bool intersects(const Rect& in) const", asFUNCTION((detail::ShapeIntersectedBy<Quad, Rect>)));
		method("bool intersects(const RectF& in) const", asFUNCTION((detail::ShapeIntersectedBy<Quad, RectF>)));
		method("bool intersects(const Circle& in) const", asFUNCTION((detail::ShapeIntersectedBy<Quad, Circle>)));
		method("bool intersects(const Ellipse& in) const", asFUNCTION((detail::ShapeIntersectedBy<Quad, Ellipse>)));
		method("bool intersects(const Triangle& in) const", asFUNCTION((detail::ShapeIntersectedBy<Quad, Triangle>)));
		method("bool intersects(const Quad& in) const", asFUNCTION((detail::ShapeIntersects<Quad, Quad>)));
		method("bool intersects(const RoundRect& in) const", asFUNCTION((detail::ShapeIntersects<Quad, RoundRect>)));
		method("bool intersects(const Polygon& in) const", asFUNCTION((detail::ShapeIntersects<Quad, Polygon>)));
		method("bool intersects(const LineString& in) const", asFUNCTION((detail::ShapeIntersects<Quad, LineString>)));
		method("bool contains(const Point& in) const", hasPoint);
		method("bool contains(const Vec2& in) const", hasVec2);
		// Fewer shapes are accepted here than by intersects: Bezier2, Circle, Ellipse, RoundRect,
		// Polygon and LineString have no contains overload.
		method("bool contains(const Line& in) const", asFUNCTION((detail::ShapeContains<Quad, Line>)));
		method("bool contains(const Rect& in) const", asFUNCTION((detail::ShapeContains<Quad, Rect>)));
		method("bool contains(const RectF& in) const", asFUNCTION((detail::ShapeContains<Quad, RectF>)));
		method("bool contains(const Triangle& in) const", asFUNCTION((detail::ShapeContains<Quad, Triangle>)));
		method("bool contains(const Quad& in) const", asFUNCTION((detail::ShapeContains<Quad, Quad>)));

		// The mouse queries take nothing but the quad, so their answer also depends on input state
		// held elsewhere, and the same quad can give different results at different times.
		method("bool leftClicked() const", asFunctionPtr(+[](const Quad& s) { return s.leftClicked(); }));
		method("bool leftPressed() const", asFunctionPtr(+[](const Quad& s) { return s.leftPressed(); }));
		method("bool leftReleased() const", asFunctionPtr(+[](const Quad& s) { return s.leftReleased(); }));
		method("bool rightClicked() const", asFunctionPtr(+[](const Quad& s) { return s.rightClicked(); }));
		method("bool rightPressed() const", asFunctionPtr(+[](const Quad& s) { return s.rightPressed(); }));
		method("bool rightReleased() const", asFunctionPtr(+[](const Quad& s) { return s.rightReleased(); }));
		method("bool mouseOver() const", asFunctionPtr(+[](const Quad& s) { return s.mouseOver(); }));

		// Returning the quad itself lets a script chain calls, as in q.draw().drawFrame(). The
		// default colour exists only in the declaration; the lambda is handed a colour every time.
		method("const Quad& draw(const ColorF& in = Palette::White) const", asFunctionPtr(+[](const ColorF& color, const Quad& s) -> const Quad& { return s.draw(color); }));
		// None of the four colours has a default, so a call with one colour or none goes to the
		// overload above.
		method("const Quad& draw(const ColorF& in, const ColorF& in, const ColorF& in, const ColorF& in) const", asFunctionPtr(+[](const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3, const Quad& s) -> const Quad&
			{
				return s.draw(c0, c1, c2, c3);
			}));
		method("const Quad& drawFrame(double thickness = 1.0, const ColorF& in = Palette::White) const", asFunctionPtr(+[](const double thickness, const ColorF& color, const Quad& s) -> const Quad&
			{
				return s.drawFrame(thickness, color);
			}));
		// The two thicknesses have no defaults, which keeps the overloads apart: drawFrame(2.0)
		// takes the one above with a single thickness, while drawFrame(2.0, 3.0) comes here with
		// inner 2 and outer 3.
		method("const Quad& drawFrame(double innerThickness, double outerThickness, const ColorF& in = Palette::White) const", asFunctionPtr(+[](const double inner, const double outer, const ColorF& color, const Quad& s) -> const Quad&
			{
				return s.drawFrame(inner, outer, color);
			}));
		// opCall is AngelScript's call operator, so a script writes quad(texture) just as the
		// lambda does in C++, and receives the TexturedQuad by value.
		method("TexturedQuad opCall(const Texture& in) const", asFunctionPtr(+[](const Texture& texture, const Quad& s) { return s(texture); }));
		method("TexturedQuad opCall(const TextureRegion& in) const", asFunctionPtr(+[](const TextureRegion& region, const Quad& s) { return s(region); }));
	}
}
