// Triangle: equilateral and vertex construction, moving, the centroid, rotation and the scaling
// family, vertex and side access (p(i) checks its index as point(i) does), measures, buffers and
// outlines, the shape tests, mouse queries and drawing.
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
#include "script/detail/ScriptBinding.hpp"
#include "script/detail/ScriptRegistration.hpp"
#include "script/detail/ScriptShapeBinding.hpp"

using namespace AngelScript;

namespace qrv
{
	// Attaches the script-side members of Triangle to an engine: fields by offset, constructors by
	// placement new, and methods through small captureless functions that forward to the native
	// class. A script call passes the declared arguments first and the object last, and the
	// forwarder hands back a value or a reference to that same object. The type name, the other
	// shapes and size_t must already be known to the engine, so RegisterTypes has to run first.
	// The shape tests and p(i) go through shared templates in detail, and the text here is what
	// the p(i) template has for a Triangle.
	template <> inline constexpr const char* detail::PointReferenceError<Triangle> = "Triangle::p() index out of range";

	// No destructor and no opAssign are registered. The asOBJ_POD flag that RegisterTypes gives
	// Triangle lets the engine copy and discard it as plain bytes, so this list would have to grow
	// if Triangle ever came to own a resource.
	void RegisterTriangle(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "Triangle";
		constexpr auto Construct = asCALL_CDECL_OBJLAST;
		// The declaration string and the function are paired by hand. Once wrapped in asSFuncPtr
		// the C++ signature is gone, so the compiler can't notice a wrong order, type or
		// constness, and the engine would simply call with the arguments the string describes.
		// Change both together.
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		// The engine reads and writes the vertices straight through these offsets, with no native
		// call in between. A script assignment to t.p0.x therefore takes effect at once and no
		// code of Triangle runs on it.
		engine->RegisterObjectProperty(TypeName, "Vec2 p0", offsetof(Triangle, p0));
		engine->RegisterObjectProperty(TypeName, "Vec2 p1", offsetof(Triangle, p1));
		engine->RegisterObjectProperty(TypeName, "Vec2 p2", offsetof(Triangle, p2));

		// This helper is named for a byte count and not for Triangle, so it is tied to the size of
		// the type. A change to the members of Triangle must be matched by a change here.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Triangle& in)", asFUNCTION(CopyConstructBytes48), Construct);
		// In a construct behaviour, self points to raw memory that the engine has reserved, which
		// is why the object is built by placement new and not assigned. The word explicit stops a
		// script from passing a bare number where a Triangle is expected. The unary plus turns the
		// lambda into the plain function pointer that asFunctionPtr needs.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(double sides) explicit", asFunctionPtr(+[](const double sides, Triangle* self) noexcept { new (self) Triangle{ sides }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(double sides, double angle)", asFunctionPtr(+[](const double sides, const double angle, Triangle* self) noexcept { new (self) Triangle{ sides, angle }; }), Construct);
		// Overloads made only of doubles are told apart by their count: one is sides, two are
		// sides and angle, three are x, y and sides, four add an angle, and six are the vertices.
		// Triangle(10, 20, 5) thus has sides of 5 at position (10, 20).
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(double x, double y, double sides)", asFunctionPtr(+[](const double x, const double y, const double sides, Triangle* self) noexcept
			{
				new (self) Triangle{ x, y, sides };
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Vec2& in, double sides)", asFunctionPtr(+[](const Vec2& pos, const double sides, Triangle* self) noexcept { new (self) Triangle{ pos, sides }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(double x, double y, double sides, double angle)", asFunctionPtr(+[](const double x, const double y, const double sides, const double angle, Triangle* self) noexcept
			{
				new (self) Triangle{ x, y, sides, angle };
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Vec2& in, double sides, double angle)", asFunctionPtr(+[](const Vec2& pos, const double sides, const double angle, Triangle* self) noexcept
			{
				new (self) Triangle{ pos, sides, angle };
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(double x0, double y0, double x1, double y1, double x2, double y2)", asFunctionPtr(+[](const double x0, const double y0, const double x1, const double y1, const double x2, const double y2, Triangle* self) noexcept
			{
				new (self) Triangle{ x0, y0, x1, y1, x2, y2 };
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Vec2& in, const Vec2& in, const Vec2& in)", asFUNCTION(ConstructVec2Triple), Construct);

		// The object comes last under asCALL_CDECL_OBJLAST, so in a == b the parameter s is a and
		// other is b. The engine uses opEquals for != as well, which is why no second method is
		// registered.
		method("bool opEquals(const Triangle& in) const", asFunctionPtr(+[](const Triangle& other, const Triangle& s) noexcept { return (s == other); }));
		// The trailing return type is needed. Without it the lambda would deduce a plain Triangle
		// and return a copy, while the declaration promises the engine an address. The reference
		// is to the object of the call, so scripts can chain, as in t.set(...).moveBy(1, 2).
		method("Triangle& set(double, double, double, double, double, double)", asFunctionPtr(+[](const double x0, const double y0, const double x1, const double y1, const double x2, const double y2, Triangle& s) noexcept -> Triangle&
			{
				return s.set(x0, y0, x1, y1, x2, y2);
			}));
		method("Triangle& set(const Vec2& in, const Vec2& in, const Vec2& in)", asFunctionPtr(+[](const Vec2& p0, const Vec2& p1, const Vec2& p2, Triangle& s) noexcept -> Triangle& { return s.set(p0, p1, p2); }));
		method("Triangle& set(const Triangle& in)", asFunctionPtr(+[](const Triangle& other, Triangle& s) noexcept -> Triangle& { return s.set(other); }));
		// Here the return type is left to deduction, which gives a value and so agrees with the
		// declared Triangle. The const object is left as it was and the moved triangle is a new
		// one, unlike moveBy, which changes its object.
		method("Triangle movedBy(double, double) const", asFunctionPtr(+[](const double dx, const double dy, const Triangle& s) noexcept { return s.movedBy(dx, dy); }));
		// Vec2 travels by value here, so the call depends on the flags RegisterTypes gives to
		// Vec2. They tell the engine in which registers, or by which address, the C++ compiler
		// expects it.
		method("Triangle movedBy(Vec2) const", asFunctionPtr(+[](const Vec2 v, const Triangle& s) noexcept { return s.movedBy(v); }));
		method("Triangle& moveBy(double, double)", asFunctionPtr(+[](const double dx, const double dy, Triangle& s) noexcept -> Triangle& { return s.moveBy(dx, dy); }));
		method("Triangle& moveBy(Vec2)", asFunctionPtr(+[](const Vec2 v, Triangle& s) noexcept -> Triangle& { return s.moveBy(v); }));
		method("Triangle& setCentroid(double, double)", asFunctionPtr(+[](const double x, const double y, Triangle& s) noexcept -> Triangle& { return s.setCentroid(x, y); }));
		method("Triangle& setCentroid(Vec2)", asFunctionPtr(+[](const Vec2 pos, Triangle& s) noexcept -> Triangle& { return s.setCentroid(pos); }));
		method("Vec2 centroid() const", asFunctionPtr(+[](const Triangle& s) noexcept { return s.centroid(); }));
		method("Triangle stretched(double) const", asFunctionPtr(+[](const double d, const Triangle& s) noexcept { return s.stretched(d); }));
		method("Triangle rotated(double) const", asFunctionPtr(+[](const double angle, const Triangle& s) noexcept { return s.rotated(angle); }));
		method("Triangle rotatedAt(double, double, double) const", asFunctionPtr(+[](const double x, const double y, const double angle, const Triangle& s) noexcept { return s.rotatedAt(x, y, angle); }));
		method("Triangle rotatedAt(Vec2, double) const", asFunctionPtr(+[](const Vec2 pos, const double angle, const Triangle& s) noexcept { return s.rotatedAt(pos, angle); }));
		method("Triangle scaled(double) const", asFunctionPtr(+[](const double k, const Triangle& s) noexcept { return s.scaled(k); }));
		method("Triangle scaled(double, double) const", asFunctionPtr(+[](const double sx, const double sy, const Triangle& s) noexcept { return s.scaled(sx, sy); }));
		method("Triangle scaled(Vec2) const", asFunctionPtr(+[](const Vec2 k, const Triangle& s) noexcept { return s.scaled(k); }));
		method("Triangle& scale(double)", asFunctionPtr(+[](const double k, Triangle& s) noexcept -> Triangle& { return s.scale(k); }));
		method("Triangle& scale(double, double)", asFunctionPtr(+[](const double sx, const double sy, Triangle& s) noexcept -> Triangle& { return s.scale(sx, sy); }));
		method("Triangle& scale(Vec2)", asFunctionPtr(+[](const Vec2 k, Triangle& s) noexcept -> Triangle& { return s.scale(k); }));
		// The pivot is taken only as a Vec2 in the scaledAt and scaleAt overloads, whereas
		// rotatedAt also accepts x and y. The pivot comes first and the factors follow it.
		method("Triangle scaledAt(Vec2, double) const", asFunctionPtr(+[](const Vec2 pos, const double k, const Triangle& s) noexcept { return s.scaledAt(pos, k); }));
		method("Triangle scaledAt(Vec2, double, double) const", asFunctionPtr(+[](const Vec2 pos, const double sx, const double sy, const Triangle& s) noexcept { return s.scaledAt(pos, sx, sy); }));
		method("Triangle scaledAt(Vec2, Vec2) const", asFunctionPtr(+[](const Vec2 pos, const Vec2 k, const Triangle& s) noexcept { return s.scaledAt(pos, k); }));
		method("Triangle& scaleAt(Vec2, double)", asFunctionPtr(+[](const Vec2 pos, const double k, Triangle& s) noexcept -> Triangle& { return s.scaleAt(pos, k); }));
		method("Triangle& scaleAt(Vec2, double, double)", asFunctionPtr(+[](const Vec2 pos, const double sx, const double sy, Triangle& s) noexcept -> Triangle& { return s.scaleAt(pos, sx, sy); }));
		method("Triangle& scaleAt(Vec2, Vec2)", asFunctionPtr(+[](const Vec2 pos, const Vec2 k, Triangle& s) noexcept -> Triangle& { return s.scaleAt(pos, k); }));
		// One function serves both declarations, and only the script compiler enforces the
		// difference: on a const Triangle it picks the second, whose result can't be assigned to.
		// Since a reference is returned, t.p(1) = v is meant to write into the triangle, while
		// point(1) below yields a copy.
		method("Vec2& p(size_t)", asFUNCTION(detail::Vec2ElementRef<Triangle>));
		method("const Vec2& p(size_t) const", asFUNCTION(detail::Vec2ElementRef<Triangle>));
		// Unlike the plain arithmetic methods, this lambda has no noexcept, and neither does side.
		// An exception leaving a noexcept function ends the program through std::terminate, so the
		// word must not be added to forwarders whose native call may throw. The same goes for
		// those that build a Polygon or LineString, which need memory.
		method("Vec2 point(size_t) const", asFunctionPtr(+[](const size_t i, const Triangle& s) { return s.point(i); }));
		method("Line side(size_t) const", asFunctionPtr(+[](const size_t i, const Triangle& s) { return s.side(i); }));
		method("double area() const", asFunctionPtr(+[](const Triangle& s) noexcept { return s.area(); }));
		method("double perimeter() const", asFunctionPtr(+[](const Triangle& s) noexcept { return s.perimeter(); }));
		method("RectF boundingRect() const", asFunctionPtr(+[](const Triangle& s) noexcept { return s.boundingRect(); }));
		method("Circle getInscribedCircle() const", asFunctionPtr(+[](const Triangle& s) noexcept { return s.getInscribedCircle(); }));
		method("Polygon calculateBuffer(double) const", asFunctionPtr(+[](const double distance, const Triangle& s) { return s.calculateBuffer(distance); }));
		method("Polygon calculateRoundBuffer(double) const", asFunctionPtr(+[](const double distance, const Triangle& s) { return s.calculateRoundBuffer(distance); }));
		// The default is script text, compiled where a call leaves the argument out, so it relies
		// on the constant that RegisterYesNo puts in the script namespace CloseRing. Scripts pass
		// a plain bool, and the braces turn it into the native flag type: outline(true) calls
		// s.outline(CloseRing{ true }).
		method("LineString outline(bool closeRing = CloseRing::No) const", asFunctionPtr(+[](const bool closeRing, const Triangle& s) { return s.outline(CloseRing{ closeRing }); }));
		method("LineString outline(double, double) const", asFunctionPtr(+[](const double distanceFromOrigin, const double length, const Triangle& s) { return s.outline(distanceFromOrigin, length); }));
		method("Polygon asPolygon() const", asFunctionPtr(+[](const Triangle& s) { return s.asPolygon(); }));
		method("Triangle lerp(const Triangle& in, double) const", asFunctionPtr(+[](const Triangle& other, const double t, const Triangle& s) noexcept { return s.lerp(other, t); }));
		method("size_t hash() const", asFunctionPtr(+[](const Triangle& s) noexcept { return s.hash(); }));

		// The wrappers for Point and Vec2 are kept in variables because each is registered twice,
		// as intersects and as contains: for a single point the two questions are the same. The
		// extra parentheses keep the preprocessor from splitting the template arguments at the
		// comma, since asFUNCTION is a macro with one parameter.
		const asSFuncPtr hasPoint = asFUNCTION((detail::ShapeIntersectedBy<Triangle, Point>));
		const asSFuncPtr hasVec2 = asFUNCTION((detail::ShapeIntersectedBy<Triangle, Vec2>));
		method("bool intersects(const Point& in) const", hasPoint);
		method("bool intersects(const Vec2& in) const", hasVec2);
		method("bool intersects(const Line& in) const", asFUNCTION((detail::ShapeIntersectedBy<Triangle, Line>)));
		method("bool intersects(const Bezier2& in) const", asFUNCTION((detail::ShapeIntersectedBy<Triangle, Bezier2>)));
		method("bool intersects(const Rect& in) const", asFUNCTION((detail::ShapeIntersectedBy<Triangle, Rect>)));
		method("bool intersects(const RectF& in) const", asFUNCTION((detail::ShapeIntersectedBy<Triangle, RectF>)));
		method("bool intersects(const Circle& in) const", asFUNCTION((detail::ShapeIntersectedBy<Triangle, Circle>)));
		method("bool intersects(const Ellipse& in) const", asFUNCTION((detail::ShapeIntersectedBy<Triangle, Ellipse>)));
		// From this overload on the tests are bound through ShapeIntersects and not
		// ShapeIntersectedBy. Scripts see the same intersects either way, but a new overload has
		// to choose the template that suits its shape.
		method("bool intersects(const Triangle& in) const", asFUNCTION((detail::ShapeIntersects<Triangle, Triangle>)));
		method("bool intersects(const Quad& in) const", asFUNCTION((detail::ShapeIntersects<Triangle, Quad>)));
		method("bool intersects(const RoundRect& in) const", asFUNCTION((detail::ShapeIntersects<Triangle, RoundRect>)));
		method("bool intersects(const Polygon& in) const", asFUNCTION((detail::ShapeIntersects<Triangle, Polygon>)));
		method("bool intersects(const LineString& in) const", asFUNCTION((detail::ShapeIntersects<Triangle, LineString>)));
		method("bool contains(const Point& in) const", hasPoint);
		method("bool contains(const Vec2& in) const", hasVec2);
		// Fewer shapes are offered than for intersects: there is no contains overload for Circle,
		// Ellipse, Bezier2, RoundRect, Polygon or LineString.
		method("bool contains(const Line& in) const", asFUNCTION((detail::ShapeContains<Triangle, Line>)));
		method("bool contains(const Rect& in) const", asFUNCTION((detail::ShapeContains<Triangle, Rect>)));
		method("bool contains(const RectF& in) const", asFUNCTION((detail::ShapeContains<Triangle, RectF>)));
		method("bool contains(const Triangle& in) const", asFUNCTION((detail::ShapeContains<Triangle, Triangle>)));
		method("bool contains(const Quad& in) const", asFUNCTION((detail::ShapeContains<Triangle, Quad>)));

		// The mouse queries take no arguments, as the button and cursor state is found by the
		// native call. The same unchanged triangle can therefore answer differently from one call
		// to the next.
		method("bool leftClicked() const", asFunctionPtr(+[](const Triangle& s) { return s.leftClicked(); }));
		method("bool leftPressed() const", asFunctionPtr(+[](const Triangle& s) { return s.leftPressed(); }));
		method("bool leftReleased() const", asFunctionPtr(+[](const Triangle& s) { return s.leftReleased(); }));
		method("bool rightClicked() const", asFunctionPtr(+[](const Triangle& s) { return s.rightClicked(); }));
		method("bool rightPressed() const", asFunctionPtr(+[](const Triangle& s) { return s.rightPressed(); }));
		method("bool rightReleased() const", asFunctionPtr(+[](const Triangle& s) { return s.rightReleased(); }));
		method("bool mouseOver() const", asFunctionPtr(+[](const Triangle& s) { return s.mouseOver(); }));

		// Returning the const object lets drawing calls be chained, as in t.draw().drawFrame(2.0).
		// Palette::White is looked up in the script's own names, so that constant has to be
		// registered before a script relies on the default.
		method("const Triangle& draw(const ColorF& in = Palette::White) const", asFunctionPtr(+[](const ColorF& color, const Triangle& s) -> const Triangle& { return s.draw(color); }));
		// The three colours have no defaults, so a script gives either at most one colour or all
		// three.
		method("const Triangle& draw(const ColorF& in, const ColorF& in, const ColorF& in) const", asFunctionPtr(+[](const ColorF& c0, const ColorF& c1, const ColorF& c2, const Triangle& s) -> const Triangle&
			{
				return s.draw(c0, c1, c2);
			}));
		// Only this overload has a default for its first parameter, which keeps short calls
		// unambiguous. drawFrame() gives a thickness of 1.0 in white, drawFrame(2.0) a thickness
		// of 2.0, and drawFrame(2.0, 3.0) matches the overload below with inner 2.0 and outer 3.0.
		method("const Triangle& drawFrame(double thickness = 1.0, const ColorF& in = Palette::White) const", asFunctionPtr(+[](const double thickness, const ColorF& color, const Triangle& s) -> const Triangle&
			{
				return s.drawFrame(thickness, color);
			}));
		method("const Triangle& drawFrame(double innerThickness, double outerThickness, const ColorF& in = Palette::White) const", asFunctionPtr(+[](const double inner, const double outer, const ColorF& color, const Triangle& s) -> const Triangle&
			{
				return s.drawFrame(inner, outer, color);
			}));
	}
}
