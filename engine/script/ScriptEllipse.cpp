// Ellipse, axis-aligned by its centre and two radii: construction (a Circle converts implicitly),
// setters, points and measures, its polygon, the shape tests (an ellipse with a zero radius contains
// nothing), mouse queries and drawing.
#include <angelscript.h>
#include <cstddef>
#include <new>
#include "geometry/Bezier2.hpp"
#include "geometry/Bezier3.hpp"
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
	// Binds the native Ellipse to the script type of the same name, which must already be
	// registered together with the shapes, vectors and colours in the declarations below. Fields
	// are exposed by offset, construction builds in memory supplied by the script engine, and the
	// remaining calls go through small lambdas or shared helper templates to the native object.
	// Each declaration text must agree with its function in argument order, types and return kind,
	// since the compiler cannot compare the two.
	void RegisterEllipse(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "Ellipse";
		constexpr auto Construct = asCALL_CDECL_OBJLAST;
		// Shortens the calls below and fixes one convention for them: the object comes last, after
		// the declared arguments.
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		// Scripts read and write these fields directly in the object's memory, so an assignment to
		// a or b passes through no setter. A change of field type or layout in the native struct
		// has to be matched in these declarations.
		engine->RegisterObjectProperty(TypeName, "double x", offsetof(Ellipse, x));
		engine->RegisterObjectProperty(TypeName, "double y", offsetof(Ellipse, y));
		engine->RegisterObjectProperty(TypeName, "double a", offsetof(Ellipse, a));
		engine->RegisterObjectProperty(TypeName, "double b", offsetof(Ellipse, b));
		engine->RegisterObjectProperty(TypeName, "Vec2 center", offsetof(Ellipse, center));

		// Like the assignment below, this uses a helper for 32-byte values, the size of the four
		// doubles x, y, a and b. A further field in Ellipse would no longer fit that size.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Ellipse& in)", asFUNCTION(CopyConstructBytes32), Construct);
		// Explicit, so a plain number passed where an Ellipse is expected does not silently become
		// one.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(double r) explicit", asFunctionPtr(+[](const double r, Ellipse* self) noexcept { new (self) Ellipse{ r }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(double a, double b)", asFunctionPtr(+[](const double a, const double b, Ellipse* self) noexcept { new (self) Ellipse{ a, b }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(double x, double y, double r)", asFunctionPtr(+[](const double x, const double y, const double r, Ellipse* self) noexcept { new (self) Ellipse{ x, y, r }; }), Construct);
		// The shared helper knows nothing of ellipses by name; the argument order has to follow
		// the field order x, y, a, b.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(double x, double y, double a, double b)", asFUNCTION(ConstructDoubleQuad), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Vec2& in center) explicit", asFunctionPtr(+[](const Vec2& center, Ellipse* self) noexcept { new (self) Ellipse{ center }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Vec2& in center, double r)", asFunctionPtr(+[](const Vec2& center, const double r, Ellipse* self) noexcept { new (self) Ellipse{ center, r }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Vec2& in center, double a, double b)", asFUNCTION(ConstructVec2DoublePair), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(double x, double y, const Vec2&in axis)", asFUNCTION(ConstructDoublePairVec2), Construct);
		// Both arguments have the same type, so swapping centre and axes still compiles in a
		// script and gives a different ellipse.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Vec2& in center, const Vec2&in axis)", asFUNCTION(ConstructVec2Pair), Construct);
		// Not marked explicit, unlike the RectF constructor after it: a script may pass a Circle
		// to a function that takes an Ellipse, but has to write out the conversion from a
		// rectangle.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Circle& in)", asFunctionPtr(+[](const Circle& circle, Ellipse* self) noexcept { new (self) Ellipse{ circle }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const RectF& in) explicit", asFunctionPtr(+[](const RectF& rect, Ellipse* self) noexcept { new (self) Ellipse{ rect }; }), Construct);

		// Scripts get both == and != from this one method, because AngelScript derives the second
		// by negating the first.
		method("bool opEquals(const Ellipse& in) const", asFUNCTION(EqualsDoubleQuad));
		// The trailing return type matters: without it the lambda would return a copy, while the
		// declaration promises a reference. Returning the object itself lets a script chain calls,
		// as in e.set(0, 0, 4, 2).moveBy(1, 1).
		method("Ellipse& set(double x, double y, double a, double b)", asFunctionPtr(+[](const double x, const double y, const double a, const double b, Ellipse& s) noexcept -> Ellipse& { return s.set(x, y, a, b); }));
		method("Ellipse& set(const Vec2& in center, double r)", asFunctionPtr(+[](const Vec2& center, const double r, Ellipse& s) noexcept -> Ellipse& { return s.set(center, r); }));
		method("Ellipse& set(const Vec2& in center, double a, double b)", asFunctionPtr(+[](const Vec2& center, const double a, const double b, Ellipse& s) noexcept -> Ellipse& { return s.set(center, a, b); }));
		method("Ellipse& set(double x, double y, const Vec2&in axis)", asFunctionPtr(+[](const double x, const double y, const Vec2& axes, Ellipse& s) noexcept -> Ellipse& { return s.set(x, y, axes); }));
		method("Ellipse& set(const Vec2& in center, const Vec2& in axis)", asFunctionPtr(+[](const Vec2& center, const Vec2& axes, Ellipse& s) noexcept -> Ellipse& { return s.set(center, axes); }));
		method("Ellipse& set(const Circle& in)", asFunctionPtr(+[](const Circle& circle, Ellipse& s) noexcept -> Ellipse& { return s.set(circle); }));
		method("Ellipse& set(const RectF& in)", asFunctionPtr(+[](const RectF& rect, Ellipse& s) noexcept -> Ellipse& { return s.set(rect); }));
		// Replaces the whole value, using a shared helper for the 32 bytes in place of a lambda.
		method("Ellipse& set(const Ellipse& in)", asFUNCTION(AssignBytes32));
		// One pair of functions is kept in variables and registered under two names, so setCenter
		// and setPos cannot drift apart.
		const asSFuncPtr setCenterXY = asFunctionPtr(+[](const double x, const double y, Ellipse& s) noexcept -> Ellipse& { return s.setCenter(x, y); });
		const asSFuncPtr setCenter = asFunctionPtr(+[](const Vec2& center, Ellipse& s) noexcept -> Ellipse& { return s.setCenter(center); });
		method("Ellipse& setCenter(double x, double y)", setCenterXY);
		method("Ellipse& setCenter(const Vec2& in)", setCenter);
		method("Ellipse& setPos(double x, double y)", setCenterXY);
		method("Ellipse& setPos(const Vec2&in center)", setCenter);
		method("Ellipse& setAxes(double)", asFunctionPtr(+[](const double r, Ellipse& s) noexcept -> Ellipse& { return s.setAxes(r); }));
		method("Ellipse& setAxes(double, double)", asFunctionPtr(+[](const double a, const double b, Ellipse& s) noexcept -> Ellipse& { return s.setAxes(a, b); }));
		method("Ellipse& setAxes(const Vec2& in)", asFunctionPtr(+[](const Vec2& axes, Ellipse& s) noexcept -> Ellipse& { return s.setAxes(axes); }));
		// The movedBy pair leaves the object alone and returns a new ellipse by value; the moveBy
		// pair changes the object in place and returns a reference to it. The const in the
		// declarations lets scripts call the first pair on constant ellipses.
		method("Ellipse movedBy(double x, double y) const", asFunctionPtr(+[](const double dx, const double dy, const Ellipse& s) noexcept { return s.movedBy(dx, dy); }));
		method("Ellipse movedBy(const Vec2&in xy) const", asFunctionPtr(+[](const Vec2& v, const Ellipse& s) noexcept { return s.movedBy(v); }));
		method("Ellipse& moveBy(double x, double y)", asFunctionPtr(+[](const double dx, const double dy, Ellipse& s) noexcept -> Ellipse& { return s.moveBy(dx, dy); }));
		method("Ellipse& moveBy(const Vec2&in xy)", asFunctionPtr(+[](const Vec2& v, Ellipse& s) noexcept -> Ellipse& { return s.moveBy(v); }));
		// Stretching and scaling are offered solely in the form that returns a new ellipse, so a
		// script must store the result to keep it. Each has a version with one amount and a
		// version with separate amounts for the two axes.
		method("Ellipse stretched(double size) const", asFunctionPtr(+[](const double d, const Ellipse& s) noexcept { return s.stretched(d); }));
		method("Ellipse stretched(double x, double y) const", asFunctionPtr(+[](const double da, const double db, const Ellipse& s) noexcept { return s.stretched(da, db); }));
		method("Ellipse scaled(double s) const", asFunctionPtr(+[](const double k, const Ellipse& s) noexcept { return s.scaled(k); }));
		method("Ellipse scaled(double sx, double sy) const", asFunctionPtr(+[](const double sa, const double sb, const Ellipse& s) noexcept { return s.scaled(sa, sb); }));
		method("Vec2 top() const", asFunctionPtr(+[](const Ellipse& s) noexcept { return s.top(); }));
		method("Vec2 right() const", asFunctionPtr(+[](const Ellipse& s) noexcept { return s.right(); }));
		method("Vec2 bottom() const", asFunctionPtr(+[](const Ellipse& s) noexcept { return s.bottom(); }));
		method("Vec2 left() const", asFunctionPtr(+[](const Ellipse& s) noexcept { return s.left(); }));
		// Returning another shape by value requires that shape's script type to exist before this
		// line runs; the same holds for the circle, rectangle and polygon below.
		method("Line horizontalDiameter() const", asFunctionPtr(+[](const Ellipse& s) noexcept { return s.horizontalDiameter(); }));
		method("Line verticalDiameter() const", asFunctionPtr(+[](const Ellipse& s) noexcept { return s.verticalDiameter(); }));
		method("double area() const", asFunctionPtr(+[](const Ellipse& s) noexcept { return s.area(); }));
		method("Circle boundingCircle() const", asFunctionPtr(+[](const Ellipse& s) noexcept { return s.boundingCircle(); }));
		method("RectF boundingRect() const", asFunctionPtr(+[](const Ellipse& s) noexcept { return s.boundingRect(); }));
		// The default of 24 exists just in the script declaration. The lambda is not noexcept,
		// unlike the measures around it, so an exception raised while the polygon is built can
		// pass out of it.
		method("Polygon asPolygon(uint32 quality = 24) const", asFunctionPtr(+[](const uint32 quality, const Ellipse& s) { return s.asPolygon(quality); }));
		// The helper works on four doubles, so it depends on the ellipse keeping exactly that
		// form.
		method("Ellipse lerp(const Ellipse& in, double) const", asFUNCTION(LerpFourDoubles<Ellipse>));
		method("size_t hash() const", asFunctionPtr(+[](const Ellipse& s) noexcept { return s.hash(); }));

		// The extra parentheses are needed because the template arguments contain a comma, which
		// the asFUNCTION macro would otherwise take as separating two arguments. Two helper
		// templates are in use and the choice varies by shape, so a new row should follow the one
		// the native overloads support.
		method("bool intersects(const Point& in) const", asFUNCTION((detail::ShapeIntersectedBy<Ellipse, Point>)));
		method("bool intersects(const Vec2& in) const", asFUNCTION((detail::ShapeIntersects<Ellipse, Vec2>)));
		method("bool intersects(const Line& in) const", asFUNCTION((detail::ShapeIntersectedBy<Ellipse, Line>)));
		method("bool intersects(const Bezier2& in) const", asFUNCTION((detail::ShapeIntersectedBy<Ellipse, Bezier2>)));
		method("bool intersects(const Bezier3& in) const", asFUNCTION((detail::ShapeIntersectedBy<Ellipse, Bezier3>)));
		method("bool intersects(const Rect& in) const", asFUNCTION((detail::ShapeIntersects<Ellipse, Rect>)));
		method("bool intersects(const RectF& in) const", asFUNCTION((detail::ShapeIntersectedBy<Ellipse, RectF>)));
		method("bool intersects(const Circle& in) const", asFUNCTION((detail::ShapeIntersectedBy<Ellipse, Circle>)));
		method("bool intersects(const Ellipse& in) const", asFUNCTION((detail::ShapeIntersects<Ellipse, Ellipse>)));
		method("bool intersects(const Triangle& in) const", asFUNCTION((detail::ShapeIntersects<Ellipse, Triangle>)));
		method("bool intersects(const Quad& in) const", asFUNCTION((detail::ShapeIntersects<Ellipse, Quad>)));
		method("bool intersects(const RoundRect& in) const", asFUNCTION((detail::ShapeIntersects<Ellipse, RoundRect>)));
		method("bool intersects(const Polygon& in) const", asFUNCTION((detail::ShapeIntersects<Ellipse, Polygon>)));
		method("bool intersects(const LineString& in) const", asFUNCTION((detail::ShapeIntersects<Ellipse, LineString>)));
		// For a point, containing and intersecting are the same question, so this row and the next
		// register the very functions used for intersects above.
		method("bool contains(const Point& in) const", asFUNCTION((detail::ShapeIntersectedBy<Ellipse, Point>)));
		method("bool contains(const Vec2& in) const", asFUNCTION((detail::ShapeIntersects<Ellipse, Vec2>)));
		// From here containment has its own helper, since a shape can touch the ellipse without
		// lying inside it. The Bezier curves, RoundRect, Polygon and LineString have an intersects
		// overload but no contains overload.
		method("bool contains(const Line& in) const", asFUNCTION((detail::ShapeContains<Ellipse, Line>)));
		method("bool contains(const Rect& in) const", asFUNCTION((detail::ShapeContains<Ellipse, Rect>)));
		method("bool contains(const RectF& in) const", asFUNCTION((detail::ShapeContains<Ellipse, RectF>)));
		method("bool contains(const Circle& in) const", asFUNCTION((detail::ShapeContains<Ellipse, Circle>)));
		method("bool contains(const Ellipse& in) const", asFUNCTION((detail::ShapeContains<Ellipse, Ellipse>)));
		method("bool contains(const Triangle& in) const", asFUNCTION((detail::ShapeContains<Ellipse, Triangle>)));
		method("bool contains(const Quad& in) const", asFUNCTION((detail::ShapeContains<Ellipse, Quad>)));

		// The mouse queries take no arguments and keep nothing here: each call asks the native
		// ellipse again, so a script that moves the ellipse between two calls may get different
		// answers.
		method("bool leftClicked() const", asFunctionPtr(+[](const Ellipse& s) { return s.leftClicked(); }));
		method("bool leftPressed() const", asFunctionPtr(+[](const Ellipse& s) { return s.leftPressed(); }));
		method("bool leftReleased() const", asFunctionPtr(+[](const Ellipse& s) { return s.leftReleased(); }));
		method("bool rightClicked() const", asFunctionPtr(+[](const Ellipse& s) { return s.rightClicked(); }));
		method("bool rightPressed() const", asFunctionPtr(+[](const Ellipse& s) { return s.rightPressed(); }));
		method("bool rightReleased() const", asFunctionPtr(+[](const Ellipse& s) { return s.rightReleased(); }));
		method("bool mouseOver() const", asFunctionPtr(+[](const Ellipse& s) { return s.mouseOver(); }));

		// Returns a reference to the same constant ellipse, so drawing calls can be chained, as in
		// e.draw().drawFrame(), but a changing method cannot follow. The default colour is an
		// expression in the declaration and needs Palette::White to be registered.
		method("const Ellipse& draw(const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const ColorF& color, const Ellipse& s) -> const Ellipse& { return s.draw(color); }));
		// Neither colour has a default, so a call with one colour can match only the overload
		// above.
		method("const Ellipse& draw(const ColorF& in innerColor, const ColorF& in outerColor) const", asFunctionPtr(+[](const ColorF& inner, const ColorF& outer, const Ellipse& s) -> const Ellipse& { return s.draw(inner, outer); }));
		// Called with no arguments it draws a white frame of thickness 1.0; a colour can be given
		// only after a thickness.
		method("const Ellipse& drawFrame(double thickness = 1.0, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double thickness, const ColorF& color, const Ellipse& s) -> const Ellipse&
			{
				return s.drawFrame(thickness, color);
			}));
		// The outer value has no default, which keeps the overloads apart: drawFrame(2.0) is a
		// thickness, while drawFrame(2.0, 3.0) is an inner and an outer amount.
		method("const Ellipse& drawFrame(double inner, double outer, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double inner, const double outer, const ColorF& color, const Ellipse& s) -> const Ellipse&
			{
				return s.drawFrame(inner, outer, color);
			}));
	}
}
