// RoundRect, the rectangle with rounded corners: its fields (with the RectF view of the first four),
// construction and setters, moves and stretches, centres and measures, the shape tests against every
// 2D shape, mouse queries, drawing and textured rounded rectangles. The measures use the stored
// radius; the tests, the polygon and the drawing use the effective one.
#include <angelscript.h>
#include <cstddef>
#include <new>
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
#include "graphics/TexturedRoundRect.hpp"
#include "graphics/TextureRegion.hpp"
#include "script/detail/ScriptBinding.hpp"
#include "script/detail/ScriptRegistration.hpp"
#include "script/detail/ScriptShapeBinding.hpp"

using namespace AngelScript;

namespace qrv
{
	// Binds the native RoundRect to a script type of that name by giving the engine pairs of a
	// declaration string and a C++ function. Fields are exposed by byte offset, so scripts read
	// and write them directly, while calls pass through small functions that forward to the native
	// members. Constructors and methods share a convention in which the object comes last:
	// a.setPos(1, 2) arrives as x = 1, y = 2, then a. The engine keeps everything that is
	// registered, and it must already know the types named in the declarations when this runs.
	void RegisterRoundRect(asIScriptEngine* engine)
	{
		// A constexpr pointer that is only read by value, which is why the lambda below can use it
		// without capturing it.
		constexpr const char* TypeName = "RoundRect";
		// Constructors get the raw memory as their last argument. Each lambda given this
		// convention must therefore end with the self pointer, after the script's own arguments in
		// declared order.
		constexpr auto Construct = asCALL_CDECL_OBJLAST;
		// Pairs a declaration with its function. The engine parses the string at run time, so the
		// C++ compiler cannot notice when the two disagree: parameter count, order, by-value or
		// by-reference passing and the return type have to be kept in step by hand.
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		// Offsets give scripts direct access to the members, so an assignment such as a.r = 5
		// writes the double in place and runs none of the setters below.
		engine->RegisterObjectProperty(TypeName, "double x", offsetof(RoundRect, x));
		engine->RegisterObjectProperty(TypeName, "double y", offsetof(RoundRect, y));
		engine->RegisterObjectProperty(TypeName, "double w", offsetof(RoundRect, w));
		engine->RegisterObjectProperty(TypeName, "double h", offsetof(RoundRect, h));
		engine->RegisterObjectProperty(TypeName, "double r", offsetof(RoundRect, r));
		engine->RegisterObjectProperty(TypeName, "RectF rect", offsetof(RoundRect, rect));

		// The engine has allocated the memory but no object lives there yet, so each constructor
		// uses placement new. Assigning through self would treat uninitialised bytes as a
		// RoundRect.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const RoundRect& in)", asFunctionPtr(+[](const RoundRect& other, RoundRect* self) noexcept { new (self) RoundRect{ other }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(double _x, double _y, double _w, double _h, double _r)", asFunctionPtr(+[](const double x, const double y, const double w, const double h, const double r, RoundRect* self) noexcept
			{
				new (self) RoundRect{ x, y, w, h, r };
			}), Construct);
		// The overloads that start with a Vec2 are told apart by count and type.
		// RoundRect(Vec2(10, 20), 50, 40, 8) comes here with w = 50, h = 40, r = 8, while
		// RoundRect(Vec2(10, 20), 50, 8) takes the form with a single size.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Vec2 &in, double _w, double _h, double _r)", asFunctionPtr(+[](const Vec2& pos, const double w, const double h, const double r, RoundRect* self) noexcept
			{
				new (self) RoundRect{ pos, w, h, r };
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(double _x, double _y, const Vec2 &in, double _r)", asFunctionPtr(+[](const double x, const double y, const Vec2& size, const double r, RoundRect* self) noexcept
			{
				new (self) RoundRect{ x, y, size, r };
			}), Construct);
		// With only two numbers after the position, the first is the size and the second the
		// radius; the native constructor receives that one size as it is.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Vec2 &in, double size, double r)", asFunctionPtr(+[](const Vec2& pos, const double size, const double r, RoundRect* self) noexcept
			{
				new (self) RoundRect{ pos, size, r };
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Vec2 &in, const Vec2 &in, double r)", asFunctionPtr(+[](const Vec2& pos, const Vec2& size, const double r, RoundRect* self) noexcept
			{
				new (self) RoundRect{ pos, size, r };
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const RectF &in, double r)", asFunctionPtr(+[](const RectF& rect, const double r, RoundRect* self) noexcept { new (self) RoundRect{ rect, r }; }), Construct);

		// The script compiler uses opEquals for both == and !=, so this one method serves the two
		// operators. The right-hand operand comes first because the object is last.
		method("bool opEquals(const RoundRect& in) const", asFunctionPtr(+[](const RoundRect& other, const RoundRect& s) noexcept { return (s == other); }));
		// The setters work on the live object and return a reference to it, so scripts can chain
		// them, as in a.set(0, 0, 80, 40, 6).moveBy(5, 0). The explicit RoundRect& return type
		// matters: without it the lambda would deduce a plain value and return a copy, against the
		// declared reference.
		method("RoundRect& set(double, double, double, double, double)", asFunctionPtr(+[](const double x, const double y, const double w, const double h, const double r, RoundRect& s) noexcept -> RoundRect&
			{
				return s.set(x, y, w, h, r);
			}));
		method("RoundRect& set(const Vec2& in, double, double, double)", asFunctionPtr(+[](const Vec2& pos, const double w, const double h, const double r, RoundRect& s) noexcept -> RoundRect&
			{
				return s.set(pos, w, h, r);
			}));
		method("RoundRect& set(double, double, const Vec2& in, double)", asFunctionPtr(+[](const double x, const double y, const Vec2& size, const double r, RoundRect& s) noexcept -> RoundRect&
			{
				return s.set(x, y, size, r);
			}));
		method("RoundRect& set(const Vec2& in, const Vec2& in, double)", asFunctionPtr(+[](const Vec2& pos, const Vec2& size, const double r, RoundRect& s) noexcept -> RoundRect& { return s.set(pos, size, r); }));
		method("RoundRect& set(const RectF& in, double)", asFunctionPtr(+[](const RectF& rect, const double r, RoundRect& s) noexcept -> RoundRect& { return s.set(rect, r); }));
		method("RoundRect& set(const RoundRect& in)", asFunctionPtr(+[](const RoundRect& other, RoundRect& s) noexcept -> RoundRect& { return s.set(other); }));
		method("RoundRect& setPos(double, double)", asFunctionPtr(+[](const double x, const double y, RoundRect& s) noexcept -> RoundRect& { return s.setPos(x, y); }));
		// Vec2 is declared by value here and the lambda takes it by value too, unlike the set
		// overloads, where both sides use a const reference. Changing one side alone would make
		// the engine pass the argument in a form the function does not expect.
		method("RoundRect& setPos(Vec2)", asFunctionPtr(+[](const Vec2 pos, RoundRect& s) noexcept -> RoundRect& { return s.setPos(pos); }));
		method("RoundRect& setCenter(double, double)", asFunctionPtr(+[](const double x, const double y, RoundRect& s) noexcept -> RoundRect& { return s.setCenter(x, y); }));
		method("RoundRect& setCenter(Vec2)", asFunctionPtr(+[](const Vec2 center, RoundRect& s) noexcept -> RoundRect& { return s.setCenter(center); }));
		method("RoundRect& setSize(double, double)", asFunctionPtr(+[](const double w, const double h, RoundRect& s) noexcept -> RoundRect& { return s.setSize(w, h); }));
		method("RoundRect& setSize(Vec2)", asFunctionPtr(+[](const Vec2 size, RoundRect& s) noexcept -> RoundRect& { return s.setSize(size); }));
		// The movedBy pair takes a const object and returns a new RoundRect, leaving the original
		// as it was; the moveBy pair below takes a mutable one, changes it and returns a reference
		// to it.
		method("RoundRect movedBy(double, double) const", asFunctionPtr(+[](const double dx, const double dy, const RoundRect& s) noexcept { return s.movedBy(dx, dy); }));
		method("RoundRect movedBy(Vec2) const", asFunctionPtr(+[](const Vec2 v, const RoundRect& s) noexcept { return s.movedBy(v); }));
		method("RoundRect& moveBy(double, double)", asFunctionPtr(+[](const double dx, const double dy, RoundRect& s) noexcept -> RoundRect& { return s.moveBy(dx, dy); }));
		method("RoundRect& moveBy(Vec2)", asFunctionPtr(+[](const Vec2 v, RoundRect& s) noexcept -> RoundRect& { return s.moveBy(v); }));
		method("RoundRect stretched(double) const", asFunctionPtr(+[](const double d, const RoundRect& s) noexcept { return s.stretched(d); }));
		method("RoundRect stretched(double, double) const", asFunctionPtr(+[](const double dx, const double dy, const RoundRect& s) noexcept { return s.stretched(dx, dy); }));
		method("RoundRect stretched(Vec2) const", asFunctionPtr(+[](const Vec2 d, const RoundRect& s) noexcept { return s.stretched(d); }));
		// The four amounts run clockwise from the top: stretched(10, 0, 0, 5) passes top = 10 and
		// left = 5. All are doubles, so a swapped order would still compile and register.
		method("RoundRect stretched(double, double, double, double) const", asFunctionPtr(+[](const double top, const double right, const double bottom, const double left, const RoundRect& s) noexcept
			{
				return s.stretched(top, right, bottom, left);
			}));
		method("Vec2 topCenter() const", asFunctionPtr(+[](const RoundRect& s) noexcept { return s.topCenter(); }));
		method("Vec2 rightCenter() const", asFunctionPtr(+[](const RoundRect& s) noexcept { return s.rightCenter(); }));
		method("Vec2 bottomCenter() const", asFunctionPtr(+[](const RoundRect& s) noexcept { return s.bottomCenter(); }));
		method("Vec2 leftCenter() const", asFunctionPtr(+[](const RoundRect& s) noexcept { return s.leftCenter(); }));
		method("Vec2 center() const", asFunctionPtr(+[](const RoundRect& s) noexcept { return s.center(); }));
		method("double area() const", asFunctionPtr(+[](const RoundRect& s) noexcept { return s.area(); }));
		method("double perimeter() const", asFunctionPtr(+[](const RoundRect& s) noexcept { return s.perimeter(); }));
		// Not noexcept, unlike the measures above, because building a polygon may allocate. An
		// exception crossing a noexcept lambda would end the process instead of reaching the
		// caller. A script that leaves out quality passes 24.
		method("Polygon asPolygon(uint32 quality = 24) const", asFunctionPtr(+[](const uint32 quality, const RoundRect& s) { return s.asPolygon(quality); }));
		method("RoundRect lerp(const RoundRect& in, double) const", asFunctionPtr(+[](const RoundRect& other, const double t, const RoundRect& s) noexcept { return s.lerp(other, t); }));
		method("size_t hash() const", asFunctionPtr(+[](const RoundRect& s) noexcept { return s.hash(); }));

		// Each overload is its own instance of one template, with the script's parameter type as
		// the second argument. The inner parentheses are needed because asFUNCTION is a macro and
		// would otherwise split its argument at the comma between the template arguments. A new
		// shape needs both a matching declaration and a matching instance.
		method("bool intersects(const Point& in) const", asFUNCTION((detail::ShapeIntersects<RoundRect, Point>)));
		method("bool intersects(const Vec2& in) const", asFUNCTION((detail::ShapeIntersects<RoundRect, Vec2>)));
		method("bool intersects(const Line& in) const", asFUNCTION((detail::ShapeIntersects<RoundRect, Line>)));
		method("bool intersects(const Rect& in) const", asFUNCTION((detail::ShapeIntersects<RoundRect, Rect>)));
		method("bool intersects(const RectF& in) const", asFUNCTION((detail::ShapeIntersects<RoundRect, RectF>)));
		method("bool intersects(const Circle& in) const", asFUNCTION((detail::ShapeIntersects<RoundRect, Circle>)));
		method("bool intersects(const Ellipse& in) const", asFUNCTION((detail::ShapeIntersects<RoundRect, Ellipse>)));
		method("bool intersects(const Triangle& in) const", asFUNCTION((detail::ShapeIntersects<RoundRect, Triangle>)));
		method("bool intersects(const Quad& in) const", asFUNCTION((detail::ShapeIntersects<RoundRect, Quad>)));
		method("bool intersects(const RoundRect& in) const", asFUNCTION((detail::ShapeIntersects<RoundRect, RoundRect>)));
		method("bool intersects(const Polygon& in) const", asFUNCTION((detail::ShapeIntersects<RoundRect, Polygon>)));
		method("bool intersects(const LineString& in) const", asFUNCTION((detail::ShapeIntersects<RoundRect, LineString>)));

		// The mouse queries take nothing but the rectangle, so their answers depend on input state
		// held elsewhere as well as on its fields.
		method("bool leftClicked() const", asFunctionPtr(+[](const RoundRect& s) { return s.leftClicked(); }));
		method("bool leftPressed() const", asFunctionPtr(+[](const RoundRect& s) { return s.leftPressed(); }));
		method("bool leftReleased() const", asFunctionPtr(+[](const RoundRect& s) { return s.leftReleased(); }));
		method("bool rightClicked() const", asFunctionPtr(+[](const RoundRect& s) { return s.rightClicked(); }));
		method("bool rightPressed() const", asFunctionPtr(+[](const RoundRect& s) { return s.rightPressed(); }));
		method("bool rightReleased() const", asFunctionPtr(+[](const RoundRect& s) { return s.rightReleased(); }));
		method("bool mouseOver() const", asFunctionPtr(+[](const RoundRect& s) { return s.mouseOver(); }));

		// The default colour is script text, compiled where a script leaves the argument out, so
		// Palette::White has to be registered by then. The result is a const reference, which
		// limits a chained call to const methods.
		method("const RoundRect& draw(const ColorF& in = Palette::White) const", asFunctionPtr(+[](const ColorF& color, const RoundRect& s) -> const RoundRect& { return s.draw(color); }));
		method("const RoundRect& drawFrame(double thickness = 1.0, const ColorF& in = Palette::White) const", asFunctionPtr(+[](const double thickness, const ColorF& color, const RoundRect& s) -> const RoundRect&
			{
				return s.drawFrame(thickness, color);
			}));
		// Here outerThickness has no default, which keeps the two overloads apart: drawFrame(2.0)
		// can only be the one above, while drawFrame(2.0, 3.0) comes here with inner = 2 and outer
		// = 3.
		method("const RoundRect& drawFrame(double innerThickness, double outerThickness, const ColorF& in = Palette::White) const", asFunctionPtr(+[](const double inner, const double outer, const ColorF& color, const RoundRect& s) -> const RoundRect&
			{
				return s.drawFrame(inner, outer, color);
			}));
		// Defaults live only in the declaration, and the C++ function always gets all five values.
		// drawShadow(Vec2(0, 3), 8.0) arrives with spread = 0.0, color = ColorF(0.0, 0.5) and fill
		// = true.
		method("const RoundRect& drawShadow(const Vec2& in offset, double blurRadius, double spread = 0.0, const ColorF& in color = ColorF(0.0, 0.5), bool fill = true) const", asFunctionPtr(+[](const Vec2& offset, const double blurRadius, const double spread, const ColorF& color, const bool fill, const RoundRect& s) -> const RoundRect&
			{
				return s.drawShadow(offset, blurRadius, spread, color, fill);
			}));
		// opCall lets a script call the rectangle like a function: a(texture) yields a
		// TexturedRoundRect by value, ready for its own methods, and leaves the rectangle
		// unchanged.
		method("TexturedRoundRect opCall(const Texture& in) const", asFunctionPtr(+[](const Texture& texture, const RoundRect& s) { return s(texture); }));
		method("TexturedRoundRect opCall(const TextureRegion& in) const", asFunctionPtr(+[](const TextureRegion& region, const RoundRect& s) { return s(region); }));
	}
}
