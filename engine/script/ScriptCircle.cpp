// Circle: setting and moving, points and measures, polygons, the shape tests (a point on the
// circle counts as inside), mouse queries, drawing and textured circles.
#include <angelscript.h>
#include <cstddef>
#include <new>
#include "geometry/Bezier2.hpp"
#include "geometry/Bezier3.hpp"
#include "geometry/Circle.hpp"
#include "geometry/Ellipse.hpp"
#include "geometry/Line.hpp"
#include "geometry/LineString.hpp"
#include "geometry/LineStyle.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/Triangle.hpp"
#include "graphics/TexturedCircle.hpp"
#include "graphics/TextureRegion.hpp"
#include "script/detail/ScriptBinding.hpp"
#include "script/detail/ScriptRegistration.hpp"
#include "script/detail/ScriptShapeBinding.hpp"

using namespace AngelScript;

namespace qrv
{
	// Adds Circle's fields, constructors and methods to the script engine; the lambdas themselves
	// run later, when a script calls them. AngelScript parses each declaration as it is
	// registered, so Circle and the types named in the strings, such as Ellipse, Polygon,
	// LineStyle and TexturedCircle, must be known to the engine first. The compiler does not
	// compare a declaration with its C++ function: argument order, value or reference, and return
	// type have to be kept in step by hand.
	void RegisterCircle(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "Circle";
		constexpr auto Construct = asCALL_CDECL_OBJLAST;
		// Fixes one calling convention for the methods: the object comes last, after the script's
		// own arguments. The script call c.movedBy(1.0, 2.0) therefore reaches its lambda as (1.0,
		// 2.0, c), and a lambda that took the circle first would read the wrong arguments.
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		// offsetof tells the engine where each field lies, so scripts read and write it in place,
		// with no setter in between. If a field changes its C++ type, the type in the string must
		// change too.
		engine->RegisterObjectProperty(TypeName, "double x", offsetof(Circle, x));
		engine->RegisterObjectProperty(TypeName, "double y", offsetof(Circle, y));
		engine->RegisterObjectProperty(TypeName, "double r", offsetof(Circle, r));
		engine->RegisterObjectProperty(TypeName, "Vec2 center", offsetof(Circle, center));

		// CopyConstructBytes24 and ConstructDoubleTriple are not written in terms of Circle here,
		// so the compiler will not complain if Circle's layout stops fitting them. Check both
		// helpers before adding or reordering fields.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Circle& in)", asFUNCTION(CopyConstructBytes24), Construct);
		// The engine supplies the memory, so placement new builds the circle in it instead of
		// allocating. The word explicit keeps a plain number from turning into a Circle by itself,
		// for instance when 5.0 is passed where a const Circle& in is expected.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(double) explicit", asFunctionPtr(+[](const double r, Circle* self) noexcept { new (self) Circle{ r }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(double, double, double)", asFUNCTION(ConstructDoubleTriple), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Vec2& in, double)", asFunctionPtr(+[](const Vec2& center, const double r, Circle* self) noexcept { new (self) Circle{ center, r }; }), Construct);

		method("bool opEquals(const Circle& in) const", asFunctionPtr(+[](const Circle& other, const Circle& s) noexcept { return (s == other); }));
		// The trailing return type is needed: without it the lambda would return a copy, while the
		// declaration promises a reference. Returning the reference lets a script chain calls, as
		// in c.set(0, 0, 10).moveBy(5, 0).
		method("Circle& set(double, double, double)", asFunctionPtr(+[](const double x, const double y, const double r, Circle& s) noexcept -> Circle& { return s.set(x, y, r); }));
		// Vec2 is by value in the string and in the lambda. Where the string says const Vec2& in,
		// as in drawShadow, the lambda takes a reference. Changing only one side would hand over
		// the wrong kind of argument.
		method("Circle& set(Vec2, double)", asFunctionPtr(+[](const Vec2 center, const double r, Circle& s) noexcept -> Circle& { return s.set(center, r); }));
		method("Circle& set(const Circle& in)", asFunctionPtr(+[](const Circle& other, Circle& s) noexcept -> Circle& { return s.set(other); }));
		// These two pointers are kept in variables because each is registered twice, as setCenter
		// and as setPos. The two names thus run the same code and cannot drift apart.
		const asSFuncPtr setCenterXY = asFunctionPtr(+[](const double x, const double y, Circle& s) noexcept -> Circle& { return s.setCenter(x, y); });
		const asSFuncPtr setCenter = asFunctionPtr(+[](const Vec2 center, Circle& s) noexcept -> Circle& { return s.setCenter(center); });
		method("Circle& setCenter(double, double)", setCenterXY);
		method("Circle& setCenter(Vec2)", setCenter);
		method("Circle& setPos(double, double)", setCenterXY);
		method("Circle& setPos(Vec2)", setCenter);
		method("Circle& setR(double r)", asFunctionPtr(+[](const double r, Circle& s) noexcept -> Circle& { return s.setR(r); }));
		// The movedBy pair works on a const circle and returns a new one by value; the moveBy pair
		// below takes a mutable reference and hands back a reference for chaining.
		method("Circle movedBy(double, double) const", asFunctionPtr(+[](const double dx, const double dy, const Circle& s) noexcept { return s.movedBy(dx, dy); }));
		method("Circle movedBy(Vec2) const", asFunctionPtr(+[](const Vec2 v, const Circle& s) noexcept { return s.movedBy(v); }));
		method("Circle& moveBy(double, double)", asFunctionPtr(+[](const double dx, const double dy, Circle& s) noexcept -> Circle& { return s.moveBy(dx, dy); }));
		method("Circle& moveBy(Vec2)", asFunctionPtr(+[](const Vec2 v, Circle& s) noexcept -> Circle& { return s.moveBy(v); }));
		method("Circle stretched(double) const", asFunctionPtr(+[](const double d, const Circle& s) noexcept { return s.stretched(d); }));
		// The number of arguments decides the result type: one amount gives a Circle again, while
		// separate x and y amounts give an Ellipse, since the two axes may then differ. The scaled
		// pair follows the same pattern.
		method("Ellipse stretched(double, double) const", asFunctionPtr(+[](const double dx, const double dy, const Circle& s) noexcept { return s.stretched(dx, dy); }));
		method("Circle scaled(double) const", asFunctionPtr(+[](const double k, const Circle& s) noexcept { return s.scaled(k); }));
		method("Ellipse scaled(double, double) const", asFunctionPtr(+[](const double sx, const double sy, const Circle& s) noexcept { return s.scaled(sx, sy); }));
		method("Vec2 top() const", asFunctionPtr(+[](const Circle& s) noexcept { return s.top(); }));
		method("Vec2 right() const", asFunctionPtr(+[](const Circle& s) noexcept { return s.right(); }));
		method("Vec2 bottom() const", asFunctionPtr(+[](const Circle& s) noexcept { return s.bottom(); }));
		method("Vec2 left() const", asFunctionPtr(+[](const Circle& s) noexcept { return s.left(); }));
		method("Line horizontalDiameter() const", asFunctionPtr(+[](const Circle& s) noexcept { return s.horizontalDiameter(); }));
		method("Line verticalDiameter() const", asFunctionPtr(+[](const Circle& s) noexcept { return s.verticalDiameter(); }));
		method("double area() const", asFunctionPtr(+[](const Circle& s) noexcept { return s.area(); }));
		method("double perimeter() const", asFunctionPtr(+[](const Circle& s) noexcept { return s.perimeter(); }));
		method("RectF boundingRect() const", asFunctionPtr(+[](const Circle& s) noexcept { return s.boundingRect(); }));
		method("Vec2 getPointByAngle(double) const", asFunctionPtr(+[](const double angle, const Circle& s) noexcept { return s.getPointByAngle(angle); }));
		// The three polygon lambdas are not noexcept, unlike the measures above, so an exception
		// thrown while the polygon is built can leave the lambda instead of terminating the
		// program. The default quality of 24 exists only in the script declaration; the lambda
		// receives a value on each call.
		method("Polygon asPolygon(uint32 quality = 24) const", asFunctionPtr(+[](const uint32 quality, const Circle& s) { return s.asPolygon(quality); }));
		method("Polygon pieAsPolygon(double, double, uint32 quality = 24) const", asFunctionPtr(+[](const double startAngle, const double angle, const uint32 quality, const Circle& s)
			{
				return s.pieAsPolygon(startAngle, angle, quality);
			}));
		// The two thickness values have no defaults here, unlike in drawArc, so a script must pass
		// all four numbers and may leave out only quality.
		method("Polygon arcAsPolygon(double, double, double, double, uint32 quality = 24) const", asFunctionPtr(+[](const double startAngle, const double angle, const double inner, const double outer, const uint32 quality, const Circle& s)
			{
				return s.arcAsPolygon(startAngle, angle, inner, outer, quality);
			}));
		// The calling circle stays the receiver, so a.lerp(b, t) runs as a.lerp(b, t) in C++ too,
		// although the lambda gets a last. The value of t is passed on without clamping.
		method("Circle lerp(const Circle& in, double) const", asFunctionPtr(+[](const Circle& other, const double t, const Circle& s) noexcept { return s.lerp(other, t); }));
		// size_t is not a built-in AngelScript type name, so the engine needs a definition for it
		// before this declaration can be parsed.
		method("size_t hash() const", asFunctionPtr(+[](const Circle& s) noexcept { return s.hash(); }));

		// A Point or a Vec2 intersects the circle exactly when the circle contains it.
		const asSFuncPtr hasPoint = asFUNCTION((detail::ShapeContains<Circle, Point>));
		// The extra parentheses around the template matter: asFUNCTION is a macro, and without
		// them the comma between the template arguments would split it into two macro arguments.
		const asSFuncPtr hasVec2 = asFUNCTION((detail::ShapeContains<Circle, Vec2>));
		method("bool intersects(const Point& in) const", hasPoint);
		method("bool intersects(const Vec2& in) const", hasVec2);
		// Two templates serve the intersection tests: Line, Bezier2, Bezier3 and RectF use
		// ShapeIntersectedBy, the remaining shapes ShapeIntersects. Even Rect and RectF differ, so
		// look at both templates before copying a line for a new shape.
		method("bool intersects(const Line& in) const", asFUNCTION((detail::ShapeIntersectedBy<Circle, Line>)));
		method("bool intersects(const Bezier2& in) const", asFUNCTION((detail::ShapeIntersectedBy<Circle, Bezier2>)));
		method("bool intersects(const Bezier3& in) const", asFUNCTION((detail::ShapeIntersectedBy<Circle, Bezier3>)));
		method("bool intersects(const Rect& in) const", asFUNCTION((detail::ShapeIntersects<Circle, Rect>)));
		method("bool intersects(const RectF& in) const", asFUNCTION((detail::ShapeIntersectedBy<Circle, RectF>)));
		method("bool intersects(const Circle& in) const", asFUNCTION((detail::ShapeIntersects<Circle, Circle>)));
		method("bool intersects(const Ellipse& in) const", asFUNCTION((detail::ShapeIntersects<Circle, Ellipse>)));
		method("bool intersects(const Triangle& in) const", asFUNCTION((detail::ShapeIntersects<Circle, Triangle>)));
		method("bool intersects(const Quad& in) const", asFUNCTION((detail::ShapeIntersects<Circle, Quad>)));
		method("bool intersects(const RoundRect& in) const", asFUNCTION((detail::ShapeIntersects<Circle, RoundRect>)));
		method("bool intersects(const Polygon& in) const", asFUNCTION((detail::ShapeIntersects<Circle, Polygon>)));
		method("bool intersects(const LineString& in) const", asFUNCTION((detail::ShapeIntersects<Circle, LineString>)));
		method("bool contains(const Point& in) const", hasPoint);
		method("bool contains(const Vec2& in) const", hasVec2);
		// The list is shorter than the one for intersects: Bezier2, Bezier3 and RoundRect have no
		// contains overload, so a script can test them for intersection only.
		method("bool contains(const Line& in) const", asFUNCTION((detail::ShapeContains<Circle, Line>)));
		method("bool contains(const Rect& in) const", asFUNCTION((detail::ShapeContains<Circle, Rect>)));
		method("bool contains(const RectF& in) const", asFUNCTION((detail::ShapeContains<Circle, RectF>)));
		method("bool contains(const Circle& in) const", asFUNCTION((detail::ShapeContains<Circle, Circle>)));
		method("bool contains(const Ellipse& in) const", asFUNCTION((detail::ShapeContains<Circle, Ellipse>)));
		method("bool contains(const Triangle& in) const", asFUNCTION((detail::ShapeContains<Circle, Triangle>)));
		method("bool contains(const Quad& in) const", asFUNCTION((detail::ShapeContains<Circle, Quad>)));
		method("bool contains(const Polygon& in) const", asFUNCTION((detail::ShapeContains<Circle, Polygon>)));
		method("bool contains(const LineString& in) const", asFUNCTION((detail::ShapeContains<Circle, LineString>)));

		// The mouse queries take nothing but the circle, so the cursor and button state comes from
		// outside it, and an unchanged circle can give different answers at different times.
		method("bool leftClicked() const", asFunctionPtr(+[](const Circle& s) { return s.leftClicked(); }));
		method("bool leftPressed() const", asFunctionPtr(+[](const Circle& s) { return s.leftPressed(); }));
		method("bool leftReleased() const", asFunctionPtr(+[](const Circle& s) { return s.leftReleased(); }));
		method("bool rightClicked() const", asFunctionPtr(+[](const Circle& s) { return s.rightClicked(); }));
		method("bool rightPressed() const", asFunctionPtr(+[](const Circle& s) { return s.rightPressed(); }));
		method("bool rightReleased() const", asFunctionPtr(+[](const Circle& s) { return s.rightReleased(); }));
		method("bool mouseOver() const", asFunctionPtr(+[](const Circle& s) { return s.mouseOver(); }));

		// Palette::White is a script expression, not a C++ one: the engine compiles it when a
		// script call leaves the colour out, so the name must exist on the script side. Like the
		// other drawing methods, this one returns a const reference, so calls can be chained, as
		// in c.draw().drawFrame(2.0).
		method("const Circle& draw(const ColorF&in color = Palette::White) const", asFunctionPtr(+[](const ColorF& color, const Circle& s) -> const Circle& { return s.draw(color); }));
		method("const Circle& draw(const ColorF&in innerColor, const ColorF&in outerColor) const", asFunctionPtr(+[](const ColorF& inner, const ColorF& outer, const Circle& s) -> const Circle& { return s.draw(inner, outer); }));
		// Of the four drawFrame overloads this is the only one callable with fewer than two
		// arguments: drawFrame(2.0) means thickness 2.0 in white, and drawFrame() means thickness
		// 1.0.
		method("const Circle& drawFrame(double thickness = 1.0, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double thickness, const ColorF& color, const Circle& s) -> const Circle&
			{
				return s.drawFrame(thickness, color);
			}));
		// In this lambda inner and outer are colours; in the next two they are widths. Both
		// colours are required, which keeps this overload apart from the single-colour one.
		method("const Circle& drawFrame(double thickness, const ColorF& in innerColor, const ColorF& in outerColor) const", asFunctionPtr(+[](const double thickness, const ColorF& inner, const ColorF& outer, const Circle& s) -> const Circle&
			{
				return s.drawFrame(thickness, inner, outer);
			}));
		// A second double selects this overload, so drawFrame(2.0, 3.0) means inner 2.0 and outer
		// 3.0 in white. Giving outer a default would make drawFrame(2.0) ambiguous with the
		// thickness overload.
		method("const Circle& drawFrame(double inner, double outer, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double inner, const double outer, const ColorF& color, const Circle& s) -> const Circle&
			{
				return s.drawFrame(inner, outer, color);
			}));
		method("const Circle& drawFrame(double inner, double outer, const ColorF& in innerColor, const ColorF& in outerColor) const", asFunctionPtr(+[](const double inner, const double outer, const ColorF& innerColor, const ColorF& outerColor, const Circle& s) -> const Circle&
			{
				return s.drawFrame(inner, outer, innerColor, outerColor);
			}));
		method("const Circle& drawPie(double startAngle, double angle, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double startAngle, const double angle, const ColorF& color, const Circle& s) -> const Circle&
			{
				return s.drawPie(startAngle, angle, color);
			}));
		method("const Circle& drawPie(double startAngle, double angle, const ColorF& in innerColor, const ColorF& in outerColor) const", asFunctionPtr(+[](const double startAngle, const double angle, const ColorF& inner, const ColorF& outer, const Circle& s) -> const Circle&
			{
				return s.drawPie(startAngle, angle, inner, outer);
			}));
		// Defaults fill in from the right, so drawArc(0.0, 1.5) runs with thicknesses 1.0 and 0.0
		// in white, and a script that wants another colour must spell out both thicknesses first.
		method("const Circle& drawArc(double startAngle, double angle, double innerThickness = 1.0, double outerThickness = 0.0, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double startAngle, const double angle, const double inner, const double outer, const ColorF& color, const Circle& s) -> const Circle&
			{
				return s.drawArc(startAngle, angle, inner, outer, color);
			}));
		// The thicknesses lose their defaults here because the two colours after them are
		// required, and a parameter with a default cannot be followed by one without.
		method("const Circle& drawArc(double startAngle, double angle, double innerThickness, double outerThickness, const ColorF& in innerColor, const ColorF& in outerColor) const", asFunctionPtr(+[](const double startAngle, const double angle, const double inner, const double outer, const ColorF& innerColor, const ColorF& outerColor, const Circle& s) -> const Circle&
			{
				return s.drawArc(startAngle, angle, inner, outer, innerColor, outerColor);
			}));
		// The leading LineStyle tells this pair apart from the two overloads above; the remaining
		// parameters and their defaults are the same.
		method("const Circle& drawArc(const LineStyle& in, double startAngle, double angle, double innerThickness = 1.0, double outerThickness = 0.0, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const LineStyle& style, const double startAngle, const double angle, const double inner, const double outer, const ColorF& color, const Circle& s) -> const Circle&
			{
				return s.drawArc(style, startAngle, angle, inner, outer, color);
			}));
		method("const Circle& drawArc(const LineStyle& in, double startAngle, double angle, double innerThickness, double outerThickness, const ColorF& in innerColor, const ColorF& in outerColor) const", asFunctionPtr(+[](const LineStyle& style, const double startAngle, const double angle, const double inner, const double outer, const ColorF& innerColor, const ColorF& outerColor, const Circle& s) -> const Circle&
			{
				return s.drawArc(style, startAngle, angle, inner, outer, innerColor, outerColor);
			}));
		// Offset and blur radius are required, while spread and colour may be omitted. The default
		// colour is a constructor call in script syntax, so the script-side ColorF needs a
		// constructor that accepts two numbers.
		method("const Circle& drawShadow(const Vec2& in offset, double blurRadius, double spread = 0.0, const ColorF& in color = ColorF(0.0, 0.5)) const", asFunctionPtr(+[](const Vec2& offset, const double blurRadius, const double spread, const ColorF& color, const Circle& s) -> const Circle&
			{
				return s.drawShadow(offset, blurRadius, spread, color);
			}));
		// opCall lets a script write circle(texture). The result is a TexturedCircle by value, so
		// a chained call goes on with that type's methods, not with Circle's.
		method("TexturedCircle opCall(const Texture& in) const", asFunctionPtr(+[](const Texture& texture, const Circle& s) { return s(texture); }));
		method("TexturedCircle opCall(const TextureRegion& in) const", asFunctionPtr(+[](const TextureRegion& region, const Circle& s) { return s(region); }));
	}
}
