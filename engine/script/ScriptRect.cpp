// Rect, the integer rectangle: construction (by its centre too), setters, moved, stretched, scaled
// and sheared copies, corners, edges and indexed access, measures, overlap, the shape tests, mouse
// queries, drawing and textured quads. Integer sums wrap in 32 bits; the members that need an
// integer from a double (the centre) saturate, NaN giving 0.
#include <angelscript.h>
#include <cstddef>
#include <new>
#include "geometry/Arg.hpp"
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
	// Describes Rect to the script engine: fields first, then constructors, methods and the two
	// functions in the Rect namespace. Each entry pairs a declaration in script syntax with a
	// native function, and the two must agree in parameter order, types and result, because
	// AngelScript builds the native call from the declaration and cannot check the C++ side. The
	// wrappers mostly forward to the C++ Rect, so the geometry rules stay there. Declarations are
	// parsed as they are registered, so Rect and the other types they name, RectF among them, must
	// be known to the engine beforehand.
	void RegisterRect(asIScriptEngine* engine)
	{
		// Being constexpr and passed on by value, this name can be used inside the lambda below
		// without being captured. Made an ordinary variable, it would have to join engine in the
		// capture list.
		constexpr const char* TypeName = "Rect";
		// With this convention the engine passes the object's address after the declared
		// arguments, which is why self, or s in the methods, closes the wrappers' parameter lists.
		// For a constructor, that address is memory where no Rect exists yet.
		constexpr auto Construct = asCALL_CDECL_OBJLAST;
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		engine->RegisterObjectProperty(TypeName, "int32 x", offsetof(Rect, x));
		engine->RegisterObjectProperty(TypeName, "int32 y", offsetof(Rect, y));
		engine->RegisterObjectProperty(TypeName, "int32 w", offsetof(Rect, w));
		engine->RegisterObjectProperty(TypeName, "int32 h", offsetof(Rect, h));
		// Scripts write these fields directly at their offsets, so no code runs that could copy a
		// new pos into x and y. The two views stay in step only if Rect lays pos over x and y, and
		// size over w and h, in the same storage.
		engine->RegisterObjectProperty(TypeName, "Point pos", offsetof(Rect, pos));
		engine->RegisterObjectProperty(TypeName, "Point size", offsetof(Rect, size));

		// Copying uses a shared helper in place of a lambda. Four int32 fields take 4 * 4 = 16
		// bytes, the number in the helper's name, so a Rect that gained a field would need a
		// different function here.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Rect& in)", asFUNCTION(CopyConstructBytes16), Construct);
		// The memory is raw, so the wrappers begin the object's lifetime with placement new
		// instead of assigning to it. The unary plus turns the lambda into a plain function
		// pointer, the form asFunctionPtr needs; a lambda with a capture has no such conversion.
		// Marked explicit, this constructor does not let a script pass a bare number where a Rect
		// is expected.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(int32 size) explicit", asFunctionPtr(+[](const int32 size, Rect* self) noexcept { new (self) Rect{ size }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(int32 w, int32 h)", asFunctionPtr(+[](const int32 w, const int32 h, Rect* self) noexcept { new (self) Rect{ w, h }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Point& in) explicit", asFunctionPtr(+[](const Point& size, Rect* self) noexcept { new (self) Rect{ size }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(int32 x, int32 y, int32 size)", asFunctionPtr(+[](const int32 x, const int32 y, const int32 size, Rect* self) noexcept { new (self) Rect{ x, y, size }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(int32 x, int32 y, int32 w, int32 h)", asFunctionPtr(+[](const int32 x, const int32 y, const int32 w, const int32 h, Rect* self) noexcept
			{
				new (self) Rect{ x, y, w, h };
			}), Construct);
		// The constructors declare Points as const Point& in, which arrive as addresses, so the
		// lambdas take references. The setters further down declare a plain Point and take it by
		// value. Changing one side of such a pair without the other would make the call misread
		// its argument.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(int32 x, int32 y, const Point& in)", asFunctionPtr(+[](const int32 x, const int32 y, const Point& size, Rect* self) noexcept { new (self) Rect{ x, y, size }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Point& in, int32 size)", asFunctionPtr(+[](const Point& pos, const int32 size, Rect* self) noexcept { new (self) Rect{ pos, size }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Point& in, int32 w, int32 h)", asFunctionPtr(+[](const Point& pos, const int32 w, const int32 h, Rect* self) noexcept { new (self) Rect{ pos, w, h }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Point& in, const Point& in)", asFunctionPtr(+[](const Point& pos, const Point& size, Rect* self) noexcept { new (self) Rect{ pos, size }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(Arg::center_Vec2, int32 size)", asFunctionPtr(+[](const Arg::center_Vec2 center, const int32 size, Rect* self) noexcept { new (self) Rect{ center, size }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(Arg::center_Vec2, int32 w, int32 h)", asFunctionPtr(+[](const Arg::center_Vec2 center, const int32 w, const int32 h, Rect* self) noexcept
			{
				new (self) Rect{ center, w, h };
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(Arg::center_Vec2, const Point& in)", asFunctionPtr(+[](const Arg::center_Vec2 center, const Point& size, Rect* self) noexcept { new (self) Rect{ center, size }; }), Construct);

		method("bool opEquals(const Rect& in) const", asFunctionPtr(+[](const Rect& other, const Rect& s) noexcept { return (s == other); }));
		// The written return type matters. Without it the lambda's result would be deduced as a
		// Rect by value while the declaration promises a reference, and the engine would call it
		// the wrong way. Returning a reference also lets a script chain calls, as in r.setPos(1,
		// 2).setSize(3, 4).
		method("Rect& setPos(int32, int32)", asFunctionPtr(+[](const int32 x, const int32 y, Rect& s) noexcept -> Rect& { return s.setPos(x, y); }));
		method("Rect& setPos(Point)", asFunctionPtr(+[](const Point pos, Rect& s) noexcept -> Rect& { return s.setPos(pos); }));
		method("Rect& setCenter(int32, int32)", asFunctionPtr(+[](const int32 x, const int32 y, Rect& s) noexcept -> Rect& { return s.setCenter(x, y); }));
		method("Rect& setCenter(Point)", asFunctionPtr(+[](const Point center, Rect& s) noexcept -> Rect& { return s.setCenter(center); }));
		method("Rect& setSize(int32, int32)", asFunctionPtr(+[](const int32 w, const int32 h, Rect& s) noexcept -> Rect& { return s.setSize(w, h); }));
		method("Rect& setSize(Point)", asFunctionPtr(+[](const Point size, Rect& s) noexcept -> Rect& { return s.setSize(size); }));
		method("Rect& set(int32, int32, int32, int32)", asFunctionPtr(+[](const int32 x, const int32 y, const int32 w, const int32 h, Rect& s) noexcept -> Rect& { return s.set(x, y, w, h); }));
		method("Rect& set(int32, int32, int32)", asFunctionPtr(+[](const int32 x, const int32 y, const int32 size, Rect& s) noexcept -> Rect& { return s.set(x, y, size); }));
		method("Rect& set(int32, int32, Point)", asFunctionPtr(+[](const int32 x, const int32 y, const Point size, Rect& s) noexcept -> Rect& { return s.set(x, y, size); }));
		method("Rect& set(Point, int32)", asFunctionPtr(+[](const Point pos, const int32 size, Rect& s) noexcept -> Rect& { return s.set(pos, size); }));
		method("Rect& set(Point, int32, int32)", asFunctionPtr(+[](const Point pos, const int32 w, const int32 h, Rect& s) noexcept -> Rect& { return s.set(pos, w, h); }));
		method("Rect& set(Point, Point)", asFunctionPtr(+[](const Point pos, const Point size, Rect& s) noexcept -> Rect& { return s.set(pos, size); }));
		method("Rect& set(const Rect& in)", asFunctionPtr(+[](const Rect& other, Rect& s) noexcept -> Rect& { return s.set(other); }));
		method("Rect movedBy(int32, int32) const", asFunctionPtr(+[](const int32 dx, const int32 dy, const Rect& s) noexcept { return s.movedBy(dx, dy); }));
		method("Rect movedBy(Point) const", asFunctionPtr(+[](const Point d, const Rect& s) noexcept { return s.movedBy(d); }));
		method("Rect& moveBy(int32, int32)", asFunctionPtr(+[](const int32 dx, const int32 dy, Rect& s) noexcept -> Rect& { return s.moveBy(dx, dy); }));
		method("Rect& moveBy(Point)", asFunctionPtr(+[](const Point d, Rect& s) noexcept -> Rect& { return s.moveBy(d); }));
		method("Rect stretched(int32) const", asFunctionPtr(+[](const int32 d, const Rect& s) noexcept { return s.stretched(d); }));
		method("Rect stretched(int32, int32) const", asFunctionPtr(+[](const int32 dx, const int32 dy, const Rect& s) noexcept { return s.stretched(dx, dy); }));
		method("Rect stretched(Point) const", asFunctionPtr(+[](const Point d, const Rect& s) noexcept { return s.stretched(d); }));
		// The four amounts run clockwise from the top, and the declaration gives them no names, so
		// the order is fixed here alone. As they share one type, a swapped pair would still
		// compile and would stretch the wrong sides.
		method("Rect stretched(int32, int32, int32, int32) const", asFunctionPtr(+[](const int32 top, const int32 right, const int32 bottom, const int32 left, const Rect& s) noexcept
			{
				return s.stretched(top, right, bottom, left);
			}));
		// Scaling returns a RectF because a factor can leave a fraction that integer fields cannot
		// hold: a width of 5 scaled by 0.5 is 2.5. A script that needs integers again can call
		// asRect on the result.
		method("RectF scaled(double) const", asFunctionPtr(+[](const double k, const Rect& s) noexcept { return s.scaled(k); }));
		method("RectF scaled(double, double) const", asFunctionPtr(+[](const double sx, const double sy, const Rect& s) noexcept { return s.scaled(sx, sy); }));
		method("RectF scaled(Vec2) const", asFunctionPtr(+[](const Vec2 k, const Rect& s) noexcept { return s.scaled(k); }));
		method("RectF scaledAt(Vec2, double) const", asFunctionPtr(+[](const Vec2 pos, const double k, const Rect& s) noexcept { return s.scaledAt(pos, k); }));
		method("RectF scaledAt(Vec2, double, double) const", asFunctionPtr(+[](const Vec2 pos, const double sx, const double sy, const Rect& s) noexcept { return s.scaledAt(pos, sx, sy); }));
		method("RectF scaledAt(Vec2, Vec2) const", asFunctionPtr(+[](const Vec2 pos, const Vec2 k, const Rect& s) noexcept { return s.scaledAt(pos, k); }));
		method("bool isEmpty() const", asFunctionPtr(+[](const Rect& s) noexcept { return s.isEmpty(); }));
		// One function serves two names, so they cannot drift apart: opImplConv lets a script use
		// a Rect where a bool is expected, and hasArea asks the same question by name. Both rest
		// on Rect's own conversion to bool, while isEmpty is forwarded separately and not computed
		// from it.
		const asSFuncPtr hasArea = asFunctionPtr(+[](const Rect& s) noexcept { return static_cast<bool>(s); });
		method("bool opImplConv() const", hasArea);
		method("bool hasArea() const", hasArea);
		method("int32 leftX() const", asFunctionPtr(+[](const Rect& s) noexcept { return s.leftX(); }));
		method("int32 rightX() const", asFunctionPtr(+[](const Rect& s) noexcept { return s.rightX(); }));
		method("int32 topY() const", asFunctionPtr(+[](const Rect& s) noexcept { return s.topY(); }));
		method("int32 bottomY() const", asFunctionPtr(+[](const Rect& s) noexcept { return s.bottomY(); }));
		method("double centerX() const", asFunctionPtr(+[](const Rect& s) noexcept { return s.centerX(); }));
		method("double centerY() const", asFunctionPtr(+[](const Rect& s) noexcept { return s.centerY(); }));
		method("Point tl() const", asFunctionPtr(+[](const Rect& s) noexcept { return s.tl(); }));
		method("Point tr() const", asFunctionPtr(+[](const Rect& s) noexcept { return s.tr(); }));
		method("Point bl() const", asFunctionPtr(+[](const Rect& s) noexcept { return s.bl(); }));
		method("Point br() const", asFunctionPtr(+[](const Rect& s) noexcept { return s.br(); }));
		method("Vec2 topCenter() const", asFunctionPtr(+[](const Rect& s) noexcept { return s.topCenter(); }));
		method("Vec2 rightCenter() const", asFunctionPtr(+[](const Rect& s) noexcept { return s.rightCenter(); }));
		method("Vec2 bottomCenter() const", asFunctionPtr(+[](const Rect& s) noexcept { return s.bottomCenter(); }));
		method("Vec2 leftCenter() const", asFunctionPtr(+[](const Rect& s) noexcept { return s.leftCenter(); }));
		method("Vec2 center() const", asFunctionPtr(+[](const Rect& s) noexcept { return s.center(); }));
		method("Line top() const", asFunctionPtr(+[](const Rect& s) noexcept { return s.top(); }));
		method("Line right() const", asFunctionPtr(+[](const Rect& s) noexcept { return s.right(); }));
		method("Line bottom() const", asFunctionPtr(+[](const Rect& s) noexcept { return s.bottom(); }));
		method("Line left() const", asFunctionPtr(+[](const Rect& s) noexcept { return s.left(); }));
		// The index is passed on as it is, so its valid range is decided by Rect's own function.
		// This wrapper and the next two leave out noexcept, unlike the plain accessors above: if
		// the callee throws for a bad index, a noexcept wrapper would end the program through
		// std::terminate.
		method("Point point(size_t) const", asFunctionPtr(+[](const size_t i, const Rect& s) { return s.point(i); }));
		method("Line side(size_t) const", asFunctionPtr(+[](const size_t i, const Rect& s) { return s.side(i); }));
		method("Triangle triangle(size_t) const", asFunctionPtr(+[](const size_t i, const Rect& s) { return s.triangle(i); }));
		// The result is an int32, whose limit of 2147483647 is reached by fairly ordinary sides:
		// 50000 by 50000 is 2500000000, which does not fit. For rectangles that large a script can
		// convert to RectF first, where area is a double.
		method("int32 area() const", asFunctionPtr(+[](const Rect& s) noexcept { return s.area(); }));
		method("int32 perimeter() const", asFunctionPtr(+[](const Rect& s) noexcept { return s.perimeter(); }));
		method("Quad rotated(double) const", asFunctionPtr(+[](const double angle, const Rect& s) noexcept { return s.rotated(angle); }));
		method("Quad rotatedAt(double, double, double) const", asFunctionPtr(+[](const double x, const double y, const double angle, const Rect& s) noexcept { return s.rotatedAt(x, y, angle); }));
		method("Quad rotatedAt(Vec2, double) const", asFunctionPtr(+[](const Vec2 pos, const double angle, const Rect& s) noexcept { return s.rotatedAt(pos, angle); }));
		method("Quad shearedX(double) const", asFunctionPtr(+[](const double k, const Rect& s) noexcept { return s.shearedX(k); }));
		method("Quad shearedY(double) const", asFunctionPtr(+[](const double k, const Rect& s) noexcept { return s.shearedY(k); }));
		method("RoundRect rounded(double) const", asFunctionPtr(+[](const double r, const Rect& s) noexcept { return s.rounded(r); }));
		// One radius gives a RoundRect but four give a Polygon, so the script type of the result
		// depends on the overload. The radii go clockwise from the top left, which differs from
		// the order tl, tr, bl, br in which the corner methods are registered above.
		method("Polygon rounded(double, double, double, double) const", asFunctionPtr(+[](const double tl, const double tr, const double br, const double bl, const Rect& s) { return s.rounded(tl, tr, br, bl); }));
		method("Quad asQuad() const", asFunctionPtr(+[](const Rect& s) noexcept { return s.asQuad(); }));
		// Scripts pass a plain bool, which is wrapped in CloseRing here for the C++ function. The
		// default value is script text that the engine compiles, not C++, so CloseRing::No has to
		// exist under that name on the script side as well.
		method("LineString outline(bool closeRing = CloseRing::No) const", asFunctionPtr(+[](const bool closeRing, const Rect& s) { return s.outline(CloseRing{ closeRing }); }));
		method("LineString outline(double, double) const", asFunctionPtr(+[](const double distanceFromOrigin, const double length, const Rect& s) { return s.outline(distanceFromOrigin, length); }));
		method("Polygon asPolygon() const", asFunctionPtr(+[](const Rect& s) { return s.asPolygon(); }));
		method("RectF lerp(const Rect& in, double) const", asFunctionPtr(+[](const Rect& other, const double t, const Rect& s) noexcept { return s.lerp(other, t); }));
		method("RectF lerp(const RectF& in, double) const", asFunctionPtr(+[](const RectF& other, const double t, const Rect& s) noexcept { return s.lerp(other, t); }));
		method("Rect getOverlap(const Rect& in) const", asFunctionPtr(+[](const Rect& other, const Rect& s) noexcept { return s.getOverlap(other); }));
		// The object is widened to RectF before the overlap is worked out, so fractional edges of
		// the argument are kept. Widening loses nothing, as a double holds an int32 exactly. The
		// object goes in as the first operand and the argument as the second, the same order as in
		// RectF's own getOverlap.
		method("RectF getOverlap(const RectF& in) const", asFunctionPtr(+[](const RectF& other, const Rect& s) noexcept { return detail::RectFOverlap(RectF{ s }, other); }));
		method("size_t hash() const", asFunctionPtr(+[](const Rect& s) noexcept { return s.hash(); }));

		// A Point or a Vec2 intersects the rectangle exactly when the rectangle contains it.
		const asSFuncPtr hasPoint = asFUNCTION((detail::ShapeIntersects<Rect, Point>));
		// The doubled parentheses keep the preprocessor from taking the comma between the template
		// arguments as a separator between two macro arguments. The rectangle's type is named
		// first and the argument's type second.
		const asSFuncPtr hasVec2 = asFUNCTION((detail::ShapeIntersects<Rect, Vec2>));
		method("bool intersects(const Point& in) const", hasPoint);
		method("bool intersects(const Vec2& in) const", hasVec2);
		method("bool intersects(const Line& in) const", asFUNCTION((detail::ShapeIntersectedBy<Rect, Line>)));
		method("bool intersects(const Bezier2& in) const", asFUNCTION((detail::ShapeIntersectedBy<Rect, Bezier2>)));
		method("bool intersects(const Rect& in) const", asFunctionPtr(+[](const Rect& other, const Rect& s) noexcept { return s.intersects(other); }));
		method("bool intersects(const RectF& in) const", asFUNCTION((detail::ShapeIntersects<Rect, RectF>)));
		method("bool intersects(const Circle& in) const", asFUNCTION((detail::ShapeIntersects<Rect, Circle>)));
		method("bool intersects(const Ellipse& in) const", asFUNCTION((detail::ShapeIntersects<Rect, Ellipse>)));
		method("bool intersects(const Triangle& in) const", asFUNCTION((detail::ShapeIntersects<Rect, Triangle>)));
		method("bool intersects(const Quad& in) const", asFUNCTION((detail::ShapeIntersects<Rect, Quad>)));
		method("bool intersects(const RoundRect& in) const", asFUNCTION((detail::ShapeIntersects<Rect, RoundRect>)));
		method("bool intersects(const Polygon& in) const", asFUNCTION((detail::ShapeIntersects<Rect, Polygon>)));
		// The rectangle is widened to RectF and handed to ShapeQuery directly. The conversion is
		// exact, so the test sees the same edges as the integer rectangle.
		method("bool intersects(const LineString& in) const", asFunctionPtr(+[](const LineString& other, const Rect& s) noexcept { return ShapeQuery::Intersects(RectF{ s }, other); }));
		method("bool contains(const Point& in) const", hasPoint);
		method("bool contains(const Vec2& in) const", hasVec2);
		method("bool contains(const Line& in) const", asFUNCTION((detail::ShapeContains<Rect, Line>)));
		method("bool contains(const Rect& in) const", asFUNCTION((detail::ShapeContains<Rect, Rect>)));
		method("bool contains(const RectF& in) const", asFUNCTION((detail::ShapeContains<Rect, RectF>)));
		method("bool contains(const Circle& in) const", asFUNCTION((detail::ShapeContains<Rect, Circle>)));
		method("bool contains(const Ellipse& in) const", asFUNCTION((detail::ShapeContains<Rect, Ellipse>)));
		method("bool contains(const Triangle& in) const", asFUNCTION((detail::ShapeContains<Rect, Triangle>)));
		method("bool contains(const Quad& in) const", asFUNCTION((detail::ShapeContains<Rect, Quad>)));
		method("bool contains(const RoundRect& in) const", asFUNCTION((detail::ShapeContains<Rect, RoundRect>)));
		method("bool contains(const Polygon& in) const", asFUNCTION((detail::ShapeContains<Rect, Polygon>)));
		method("bool contains(const LineString& in) const", asFUNCTION((detail::ShapeContains<Rect, LineString>)));

		// These queries take nothing besides the rectangle, so their answers depend on mouse state
		// held elsewhere and can differ between two calls on an unchanged Rect.
		method("bool leftClicked() const", asFunctionPtr(+[](const Rect& s) { return s.leftClicked(); }));
		method("bool leftPressed() const", asFunctionPtr(+[](const Rect& s) { return s.leftPressed(); }));
		method("bool leftReleased() const", asFunctionPtr(+[](const Rect& s) { return s.leftReleased(); }));
		method("bool rightClicked() const", asFunctionPtr(+[](const Rect& s) { return s.rightClicked(); }));
		method("bool rightPressed() const", asFunctionPtr(+[](const Rect& s) { return s.rightPressed(); }));
		method("bool rightReleased() const", asFunctionPtr(+[](const Rect& s) { return s.rightReleased(); }));
		method("bool mouseOver() const", asFunctionPtr(+[](const Rect& s) { return s.mouseOver(); }));

		method("const Rect& draw(const ColorF& in = Palette::White) const", asFunctionPtr(+[](const ColorF& color, const Rect& s) -> const Rect& { return s.draw(color); }));
		// The drawFrame overloads are told apart by their arguments: one number is a thickness,
		// two are an inner and an outer amount. drawFrame(2.0) therefore lands here with white,
		// and drawFrame(2.0, 3.0) goes to the inner and outer form.
		method("const Rect& drawFrame(double thickness = 1.0, const ColorF& in = Palette::White) const", asFunctionPtr(+[](const double thickness, const ColorF& color, const Rect& s) -> const Rect&
			{
				return s.drawFrame(thickness, color);
			}));
		method("const Rect& drawFrame(double thickness, const ColorF& in innerColor, const ColorF& in outerColor) const", asFunctionPtr(+[](const double thickness, const ColorF& inner, const ColorF& outer, const Rect& s) -> const Rect&
			{
				return s.drawFrame(thickness, inner, outer);
			}));
		method("const Rect& drawFrame(double inner, double outer, const ColorF& in = Palette::White) const", asFunctionPtr(+[](const double inner, const double outer, const ColorF& color, const Rect& s) -> const Rect&
			{
				return s.drawFrame(inner, outer, color);
			}));
		method("const Rect& drawFrame(double inner, double outer, const ColorF& in innerColor, const ColorF& in outerColor) const", asFunctionPtr(+[](const double inner, const double outer, const ColorF& innerColor, const ColorF& outerColor, const Rect& s) -> const Rect&
			{
				return s.drawFrame(inner, outer, innerColor, outerColor);
			}));
		// The defaults belong to the script declaration. The engine fills in what a script leaves
		// out, so the lambda receives five arguments on each call and has to list them in the
		// declared order.
		method("const Rect& drawShadow(const Vec2&in offset, double blurRadius, double spread = 0.0, const ColorF&in color = ColorF(0.0, 0.5), bool fill = true) const", asFunctionPtr(+[](const Vec2& offset, const double blurRadius, const double spread, const ColorF& color, const bool fill, const Rect& s) -> const Rect&
			{
				return s.drawShadow(offset, blurRadius, spread, color, fill);
			}));
		method("TexturedQuad opCall(const Texture& in) const", asFunctionPtr(+[](const Texture& texture, const Rect& s) { return s(texture); }));
		method("TexturedQuad opCall(const TextureRegion& in) const", asFunctionPtr(+[](const TextureRegion& region, const Rect& s) { return s(region); }));

		engine->SetDefaultNamespace(TypeName);
		// No object is involved, hence plain asCALL_CDECL. The function is passed by its bare
		// name, which works while FromPoints has a single overload; a second one would leave the
		// compiler unable to tell which address is meant.
		engine->RegisterGlobalFunction("Rect FromPoints(Point, Point)", asFUNCTION(Rect::FromPoints), asCALL_CDECL);
		engine->RegisterGlobalFunction("Rect Empty()", asFUNCTION(Rect::Empty), asCALL_CDECL);
		// The default namespace is a setting of the engine and outlasts this function. Left at
		// Rect, it would put whatever is registered next inside Rect::.
		engine->SetDefaultNamespace("");
	}
}
