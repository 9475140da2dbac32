// RectF, the rectangle of doubles: the plan of Rect in double arithmetic, with the conversions from
// and to Rect. The centre constructors truncate the centre to 32-bit integers, not the half size;
// asRect truncates each field on its own. Both conversions saturate at the int32 range, NaN giving 0.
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
	namespace
	{
		/// The centre as the script's constructors read it: each coordinate truncated to a 32-bit
		/// integer (the engine's constructor truncates without leaving the double range).
		[[nodiscard]]
		Arg::center_Vec2 IntegerCenter(const Arg::center_Vec2 center) noexcept
		{
			// Truncation goes toward zero, so a centre of (10.7, -2.7) becomes (10, -2), where
			// rounding down would give -3. The whole numbers are turned back into doubles because
			// the centre is carried as a Vec2, and the constructor that receives it goes on
			// computing in doubles.
			return Arg::center(Vec2{ static_cast<double>(detail::TruncateToInt32(center->x)), static_cast<double>(detail::TruncateToInt32(center->y)) });
		}
	}

	// Describes RectF to the script engine in the same order as RegisterRect: fields,
	// constructors, methods, then the two functions in the type's namespace. Many names are shared
	// with Rect so that scripts can treat the two alike, and a method added to one list usually
	// needs a counterpart in the other. Several entries use shared helpers for a block of four
	// doubles in place of a lambda. RectF, Rect and the other types in the declarations must be
	// known to the engine before this runs.
	void RegisterRectF(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "RectF";
		constexpr auto Construct = asCALL_CDECL_OBJLAST;
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		// Scripts read and write these fields straight in memory, with no wrapper in between, so
		// nothing can check or adjust a value, such as a negative width, on its way in. Renaming a
		// field in C++ stops the build here, but changing its type does not: the type is stated in
		// the script text, which the C++ compiler does not read.
		engine->RegisterObjectProperty(TypeName, "double x", offsetof(RectF, x));
		engine->RegisterObjectProperty(TypeName, "double y", offsetof(RectF, y));
		engine->RegisterObjectProperty(TypeName, "double w", offsetof(RectF, w));
		engine->RegisterObjectProperty(TypeName, "double h", offsetof(RectF, h));
		engine->RegisterObjectProperty(TypeName, "Vec2 pos", offsetof(RectF, pos));
		engine->RegisterObjectProperty(TypeName, "Vec2 size", offsetof(RectF, size));

		// Four doubles at 8 bytes each make 32 bytes, twice the size of Rect's four int32 fields.
		// The copy helper is therefore not the one Rect uses, and the two must not be swapped.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const RectF& in)", asFUNCTION(CopyConstructBytes32), Construct);
		// This constructor is not explicit, so a script may pass a Rect where a RectF is expected.
		// lerp and getOverlap below depend on that, as they are declared for RectF alone. The
		// constructors from one number and from one Vec2 are explicit, so neither of those turns
		// into a rectangle unasked.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Rect& in)", asFunctionPtr(+[](const Rect& rect, RectF* self) noexcept { new (self) RectF{ rect }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(double size) explicit", asFunctionPtr(+[](const double size, RectF* self) noexcept { new (self) RectF{ size }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(double w, double h)", asFunctionPtr(+[](const double w, const double h, RectF* self) noexcept { new (self) RectF{ w, h }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Vec2& in) explicit", asFunctionPtr(+[](const Vec2& size, RectF* self) noexcept { new (self) RectF{ size }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(double x, double y, double size)", asFunctionPtr(+[](const double x, const double y, const double size, RectF* self) noexcept { new (self) RectF{ x, y, size }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(double x, double y, double w, double h)", asFUNCTION(ConstructDoubleQuad), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(double x, double y, const Vec2& in)", asFUNCTION(ConstructDoublePairVec2), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Vec2& in, double size)", asFunctionPtr(+[](const Vec2& pos, const double size, RectF* self) noexcept { new (self) RectF{ pos, size }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Vec2& in, double w, double h)", asFUNCTION(ConstructVec2DoublePair), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Vec2& in, const Vec2& in)", asFUNCTION(ConstructVec2Pair), Construct);
		// The size is an int32 although RectF holds doubles, so a fractional size cannot reach
		// this constructor. With a centre of (10.7, 10.7) and size 5, the centre is cut to (10,
		// 10) and the half size stays 2.5, which gives x 7.5, y 7.5 and sides of 5.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(Arg::center_Vec2, int32 size)", asFunctionPtr(+[](const Arg::center_Vec2 center, const int32 size, RectF* self) noexcept
			{
				// The cast is required: inside braces, turning an int32 variable into a double
				// counts as a narrowing conversion and does not compile.
				new (self) RectF{ IntegerCenter(center), static_cast<double>(size) };
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(Arg::center_Vec2, int32 w, int32 h)", asFunctionPtr(+[](const Arg::center_Vec2 center, const int32 w, const int32 h, RectF* self) noexcept
			{
				new (self) RectF{ IntegerCenter(center), static_cast<double>(w), static_cast<double>(h) };
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(Arg::center_Vec2, const Point& in)", asFunctionPtr(+[](const Arg::center_Vec2 center, const Point& size, RectF* self) noexcept
			{
				new (self) RectF{ IntegerCenter(center), Vec2{ size } };
			}), Construct);

		method("bool opEquals(const RectF& in) const", asFUNCTION(EqualsDoubleQuad));
		method("RectF& setPos(double, double)", asFunctionPtr(+[](const double x, const double y, RectF& s) noexcept -> RectF& { return s.setPos(x, y); }));
		method("RectF& setPos(Vec2)", asFunctionPtr(+[](const Vec2 pos, RectF& s) noexcept -> RectF& { return s.setPos(pos); }));
		// The centre is passed on as it is, without IntegerCenter. A script that needs a
		// fractional centre can therefore build the rectangle by its size and then call setCenter,
		// which the centre constructors above cannot match.
		method("RectF& setCenter(double, double)", asFunctionPtr(+[](const double x, const double y, RectF& s) noexcept -> RectF& { return s.setCenter(x, y); }));
		method("RectF& setCenter(Vec2)", asFunctionPtr(+[](const Vec2 center, RectF& s) noexcept -> RectF& { return s.setCenter(center); }));
		method("RectF& setSize(double, double)", asFunctionPtr(+[](const double w, const double h, RectF& s) noexcept -> RectF& { return s.setSize(w, h); }));
		method("RectF& setSize(Vec2)", asFunctionPtr(+[](const Vec2 size, RectF& s) noexcept -> RectF& { return s.setSize(size); }));
		method("RectF& set(double, double, double, double)", asFunctionPtr(+[](const double x, const double y, const double w, const double h, RectF& s) noexcept -> RectF& { return s.set(x, y, w, h); }));
		method("RectF& set(double, double, double)", asFunctionPtr(+[](const double x, const double y, const double size, RectF& s) noexcept -> RectF& { return s.set(x, y, size); }));
		method("RectF& set(double, double, Vec2)", asFunctionPtr(+[](const double x, const double y, const Vec2 size, RectF& s) noexcept -> RectF& { return s.set(x, y, size); }));
		method("RectF& set(Vec2, double)", asFunctionPtr(+[](const Vec2 pos, const double size, RectF& s) noexcept -> RectF& { return s.set(pos, size); }));
		method("RectF& set(Vec2, double, double)", asFunctionPtr(+[](const Vec2 pos, const double w, const double h, RectF& s) noexcept -> RectF& { return s.set(pos, w, h); }));
		method("RectF& set(Vec2, Vec2)", asFunctionPtr(+[](const Vec2 pos, const Vec2 size, RectF& s) noexcept -> RectF& { return s.set(pos, size); }));
		// The Rect is widened first and then assigned as a RectF. An int32 fits a double exactly,
		// so no value changes on the way.
		method("RectF& set(const Rect& in)", asFunctionPtr(+[](const Rect& rect, RectF& s) noexcept -> RectF& { return s.set(RectF{ rect }); }));
		method("RectF& set(const RectF& in)", asFUNCTION(AssignBytes32));
		// movedBy returns a new RectF and leaves the object alone, while moveBy changes the object
		// and returns a reference to a RectF. The const in the script text decides what may be
		// called on a const RectF, and it has to match the constness of the lambda's last
		// parameter.
		method("RectF movedBy(double, double) const", asFunctionPtr(+[](const double dx, const double dy, const RectF& s) noexcept { return s.movedBy(dx, dy); }));
		method("RectF movedBy(Vec2) const", asFunctionPtr(+[](const Vec2 d, const RectF& s) noexcept { return s.movedBy(d); }));
		method("RectF& moveBy(double, double)", asFunctionPtr(+[](const double dx, const double dy, RectF& s) noexcept -> RectF& { return s.moveBy(dx, dy); }));
		method("RectF& moveBy(Vec2)", asFunctionPtr(+[](const Vec2 d, RectF& s) noexcept -> RectF& { return s.moveBy(d); }));
		method("RectF stretched(double) const", asFunctionPtr(+[](const double d, const RectF& s) noexcept { return s.stretched(d); }));
		method("RectF stretched(double, double) const", asFunctionPtr(+[](const double dx, const double dy, const RectF& s) noexcept { return s.stretched(dx, dy); }));
		method("RectF stretched(Vec2) const", asFunctionPtr(+[](const Vec2 d, const RectF& s) noexcept { return s.stretched(d); }));
		method("RectF stretched(double, double, double, double) const", asFunctionPtr(+[](const double top, const double right, const double bottom, const double left, const RectF& s) noexcept
			{
				return s.stretched(top, right, bottom, left);
			}));
		method("RectF scaled(double) const", asFunctionPtr(+[](const double k, const RectF& s) noexcept { return s.scaled(k); }));
		method("RectF scaled(double, double) const", asFunctionPtr(+[](const double sx, const double sy, const RectF& s) noexcept { return s.scaled(sx, sy); }));
		method("RectF scaled(Vec2) const", asFunctionPtr(+[](const Vec2 k, const RectF& s) noexcept { return s.scaled(k); }));
		method("RectF scaledAt(Vec2, double) const", asFunctionPtr(+[](const Vec2 pos, const double k, const RectF& s) noexcept { return s.scaledAt(pos, k); }));
		method("RectF scaledAt(Vec2, double, double) const", asFunctionPtr(+[](const Vec2 pos, const double sx, const double sy, const RectF& s) noexcept { return s.scaledAt(pos, sx, sy); }));
		method("RectF scaledAt(Vec2, Vec2) const", asFunctionPtr(+[](const Vec2 pos, const Vec2 k, const RectF& s) noexcept { return s.scaledAt(pos, k); }));
		method("bool isEmpty() const", asFunctionPtr(+[](const RectF& s) noexcept { return s.isEmpty(); }));
		// Both names below use RectF's own conversion to bool, so an implicit conversion in a
		// script and a call of hasArea cannot give different answers.
		const asSFuncPtr hasArea = asFunctionPtr(+[](const RectF& s) noexcept { return static_cast<bool>(s); });
		method("bool opImplConv() const", hasArea);
		method("bool hasArea() const", hasArea);
		method("double leftX() const", asFunctionPtr(+[](const RectF& s) noexcept { return s.leftX(); }));
		method("double rightX() const", asFunctionPtr(+[](const RectF& s) noexcept { return s.rightX(); }));
		method("double topY() const", asFunctionPtr(+[](const RectF& s) noexcept { return s.topY(); }));
		method("double bottomY() const", asFunctionPtr(+[](const RectF& s) noexcept { return s.bottomY(); }));
		method("double centerX() const", asFunctionPtr(+[](const RectF& s) noexcept { return s.centerX(); }));
		method("double centerY() const", asFunctionPtr(+[](const RectF& s) noexcept { return s.centerY(); }));
		method("Vec2 tl() const", asFunctionPtr(+[](const RectF& s) noexcept { return s.tl(); }));
		method("Vec2 tr() const", asFunctionPtr(+[](const RectF& s) noexcept { return s.tr(); }));
		method("Vec2 bl() const", asFunctionPtr(+[](const RectF& s) noexcept { return s.bl(); }));
		method("Vec2 br() const", asFunctionPtr(+[](const RectF& s) noexcept { return s.br(); }));
		method("Vec2 topCenter() const", asFunctionPtr(+[](const RectF& s) noexcept { return s.topCenter(); }));
		method("Vec2 rightCenter() const", asFunctionPtr(+[](const RectF& s) noexcept { return s.rightCenter(); }));
		method("Vec2 bottomCenter() const", asFunctionPtr(+[](const RectF& s) noexcept { return s.bottomCenter(); }));
		method("Vec2 leftCenter() const", asFunctionPtr(+[](const RectF& s) noexcept { return s.leftCenter(); }));
		method("Vec2 center() const", asFunctionPtr(+[](const RectF& s) noexcept { return s.center(); }));
		method("Line top() const", asFunctionPtr(+[](const RectF& s) noexcept { return s.top(); }));
		method("Line right() const", asFunctionPtr(+[](const RectF& s) noexcept { return s.right(); }));
		method("Line bottom() const", asFunctionPtr(+[](const RectF& s) noexcept { return s.bottom(); }));
		method("Line left() const", asFunctionPtr(+[](const RectF& s) noexcept { return s.left(); }));
		// The corner comes back as a Vec2, not as a Point like in Rect, because it can be
		// fractional. RectF judges the index itself, and leaving out noexcept lets an exception
		// for a bad one pass through instead of ending the program.
		method("Vec2 point(size_t) const", asFunctionPtr(+[](const size_t i, const RectF& s) { return s.point(i); }));
		method("Line side(size_t) const", asFunctionPtr(+[](const size_t i, const RectF& s) { return s.side(i); }));
		method("Triangle triangle(size_t) const", asFunctionPtr(+[](const size_t i, const RectF& s) { return s.triangle(i); }));
		method("double area() const", asFunctionPtr(+[](const RectF& s) noexcept { return s.area(); }));
		method("double perimeter() const", asFunctionPtr(+[](const RectF& s) noexcept { return s.perimeter(); }));
		method("Quad rotated(double) const", asFunctionPtr(+[](const double angle, const RectF& s) noexcept { return s.rotated(angle); }));
		method("Quad rotatedAt(double, double, double) const", asFunctionPtr(+[](const double x, const double y, const double angle, const RectF& s) noexcept { return s.rotatedAt(x, y, angle); }));
		method("Quad rotatedAt(Vec2, double) const", asFunctionPtr(+[](const Vec2 pos, const double angle, const RectF& s) noexcept { return s.rotatedAt(pos, angle); }));
		method("Quad shearedX(double) const", asFunctionPtr(+[](const double k, const RectF& s) noexcept { return s.shearedX(k); }));
		method("Quad shearedY(double) const", asFunctionPtr(+[](const double k, const RectF& s) noexcept { return s.shearedY(k); }));
		method("RoundRect rounded(double) const", asFunctionPtr(+[](const double r, const RectF& s) noexcept { return s.rounded(r); }));
		// The wrappers that return a Polygon or a LineString are not noexcept, so a failure while
		// building one, such as running out of memory, can leave as an exception.
		method("Polygon rounded(double, double, double, double) const", asFunctionPtr(+[](const double tl, const double tr, const double br, const double bl, const RectF& s) { return s.rounded(tl, tr, br, bl); }));
		// Because x and w are cut separately, the right edge can fall short of the truncated one.
		// With x 0.6 and w 1.6 the edge lies at 2.2, yet the Rect gets x 0 and w 1 and ends at 1,
		// not 2. A negative position moves toward zero instead of down: -0.5 becomes 0.
		method("Rect asRect() const", asFunctionPtr(+[](const RectF& s) noexcept { return s.asRect(); }));
		method("Quad asQuad() const", asFunctionPtr(+[](const RectF& s) noexcept { return s.asQuad(); }));
		method("LineString outline(bool closeRing = CloseRing::No) const", asFunctionPtr(+[](const bool closeRing, const RectF& s) { return s.outline(CloseRing{ closeRing }); }));
		method("LineString outline(double, double) const", asFunctionPtr(+[](const double distanceFromOrigin, const double length, const RectF& s) { return s.outline(distanceFromOrigin, length); }));
		method("Polygon asPolygon() const", asFunctionPtr(+[](const RectF& s) { return s.asPolygon(); }));
		// A Rect argument needs no overload of its own here, as the script converts it through the
		// constructor from Rect. The helper has a single template argument, so the macro needs no
		// second pair of parentheses as the shape entries below do.
		method("RectF lerp(const RectF& in, double) const", asFUNCTION(LerpFourDoubles<RectF>));
		method("RectF getOverlap(const RectF& in) const", asFunctionPtr(+[](const RectF& other, const RectF& s) noexcept { return detail::RectFOverlap(s, other); }));
		method("size_t hash() const", asFunctionPtr(+[](const RectF& s) noexcept { return s.hash(); }));

		// A Point or a Vec2 intersects the rectangle exactly when the rectangle contains it.
		const asSFuncPtr hasPoint = asFUNCTION((detail::ShapeIntersects<RectF, Point>));
		// A Vec2 is tested by RectF's own member, whereas a Point goes through the shape helper.
		// The pointer is kept in a variable because contains registers the same function further
		// down.
		const asSFuncPtr hasVec2 = asFunctionPtr(+[](const Vec2& p, const RectF& s) noexcept { return s.intersects(p); });
		method("bool intersects(const Point& in) const", hasPoint);
		method("bool intersects(const Vec2& in) const", hasVec2);
		// Line and Bezier2 go through ShapeIntersectedBy, while the shapes from Rect to LineString
		// below use ShapeIntersects. A shape added later has to be matched to the right one of the
		// two.
		method("bool intersects(const Line& in) const", asFUNCTION((detail::ShapeIntersectedBy<RectF, Line>)));
		method("bool intersects(const Bezier2& in) const", asFUNCTION((detail::ShapeIntersectedBy<RectF, Bezier2>)));
		method("bool intersects(const Rect& in) const", asFUNCTION((detail::ShapeIntersects<RectF, Rect>)));
		method("bool intersects(const RectF& in) const", asFUNCTION((detail::ShapeIntersects<RectF, RectF>)));
		method("bool intersects(const Circle& in) const", asFUNCTION((detail::ShapeIntersects<RectF, Circle>)));
		method("bool intersects(const Ellipse& in) const", asFUNCTION((detail::ShapeIntersects<RectF, Ellipse>)));
		method("bool intersects(const Triangle& in) const", asFUNCTION((detail::ShapeIntersects<RectF, Triangle>)));
		method("bool intersects(const Quad& in) const", asFUNCTION((detail::ShapeIntersects<RectF, Quad>)));
		method("bool intersects(const RoundRect& in) const", asFUNCTION((detail::ShapeIntersects<RectF, RoundRect>)));
		method("bool intersects(const Polygon& in) const", asFUNCTION((detail::ShapeIntersects<RectF, Polygon>)));
		method("bool intersects(const LineString& in) const", asFUNCTION((detail::ShapeIntersects<RectF, LineString>)));
		method("bool contains(const Point& in) const", hasPoint);
		method("bool contains(const Vec2& in) const", hasVec2);
		// The object is the outer shape and the argument the inner one, so swapping the template
		// arguments would reverse the question. The list follows that of intersects, except that
		// Bezier2 has no entry.
		method("bool contains(const Line& in) const", asFUNCTION((detail::ShapeContains<RectF, Line>)));
		method("bool contains(const Rect& in) const", asFUNCTION((detail::ShapeContains<RectF, Rect>)));
		method("bool contains(const RectF& in) const", asFUNCTION((detail::ShapeContains<RectF, RectF>)));
		method("bool contains(const Circle& in) const", asFUNCTION((detail::ShapeContains<RectF, Circle>)));
		method("bool contains(const Ellipse& in) const", asFUNCTION((detail::ShapeContains<RectF, Ellipse>)));
		method("bool contains(const Triangle& in) const", asFUNCTION((detail::ShapeContains<RectF, Triangle>)));
		method("bool contains(const Quad& in) const", asFUNCTION((detail::ShapeContains<RectF, Quad>)));
		method("bool contains(const RoundRect& in) const", asFUNCTION((detail::ShapeContains<RectF, RoundRect>)));
		method("bool contains(const Polygon& in) const", asFUNCTION((detail::ShapeContains<RectF, Polygon>)));
		method("bool contains(const LineString& in) const", asFUNCTION((detail::ShapeContains<RectF, LineString>)));

		method("bool leftClicked() const", asFunctionPtr(+[](const RectF& s) { return s.leftClicked(); }));
		method("bool leftPressed() const", asFunctionPtr(+[](const RectF& s) { return s.leftPressed(); }));
		method("bool leftReleased() const", asFunctionPtr(+[](const RectF& s) { return s.leftReleased(); }));
		method("bool rightClicked() const", asFunctionPtr(+[](const RectF& s) { return s.rightClicked(); }));
		method("bool rightPressed() const", asFunctionPtr(+[](const RectF& s) { return s.rightPressed(); }));
		method("bool rightReleased() const", asFunctionPtr(+[](const RectF& s) { return s.rightReleased(); }));
		method("bool mouseOver() const", asFunctionPtr(+[](const RectF& s) { return s.mouseOver(); }));

		// The returned reference lets a script chain drawing calls, as in r.draw().drawFrame(). It
		// is const, so const methods alone can follow. The lambda has to spell out its return
		// type, or deduction would drop the reference and return a copy that the declaration does
		// not describe.
		method("const RectF& draw(const ColorF& in = Palette::White) const", asFunctionPtr(+[](const ColorF& color, const RectF& s) -> const RectF& { return s.draw(color); }));
		method("const RectF& drawFrame(double thickness = 1.0, const ColorF& in = Palette::White) const", asFunctionPtr(+[](const double thickness, const ColorF& color, const RectF& s) -> const RectF&
			{
				return s.drawFrame(thickness, color);
			}));
		// Neither colour has a default value. If outerColor had one, a call such as drawFrame(2.0,
		// color) would fit both this overload and the one above.
		method("const RectF& drawFrame(double thickness, const ColorF& in innerColor, const ColorF& in outerColor) const", asFunctionPtr(+[](const double thickness, const ColorF& inner, const ColorF& outer, const RectF& s) -> const RectF&
			{
				return s.drawFrame(thickness, inner, outer);
			}));
		method("const RectF& drawFrame(double inner, double outer, const ColorF& in = Palette::White) const", asFunctionPtr(+[](const double inner, const double outer, const ColorF& color, const RectF& s) -> const RectF&
			{
				return s.drawFrame(inner, outer, color);
			}));
		method("const RectF& drawFrame(double inner, double outer, const ColorF& in innerColor, const ColorF& in outerColor) const", asFunctionPtr(+[](const double inner, const double outer, const ColorF& innerColor, const ColorF& outerColor, const RectF& s) -> const RectF&
			{
				return s.drawFrame(inner, outer, innerColor, outerColor);
			}));
		// ColorF(0.0, 0.5) is an expression for the script engine to evaluate, so a matching
		// ColorF constructor has to be registered for calls that omit the colour. The lambda
		// itself has no defaults.
		method("const RectF& drawShadow(const Vec2&in offset, double blurRadius, double spread = 0.0, const ColorF&in color = ColorF(0.0, 0.5), bool fill = true) const", asFunctionPtr(+[](const Vec2& offset, const double blurRadius, const double spread, const ColorF& color, const bool fill, const RectF& s) -> const RectF&
			{
				return s.drawShadow(offset, blurRadius, spread, color, fill);
			}));
		// opCall lets a script use the rectangle like a function, so r(texture) yields a
		// TexturedQuad. Texture and TextureRegion each need an entry, since the C++ call operator
		// is chosen when the lambda is compiled.
		method("TexturedQuad opCall(const Texture& in) const", asFunctionPtr(+[](const Texture& texture, const RectF& s) { return s(texture); }));
		method("TexturedQuad opCall(const TextureRegion& in) const", asFunctionPtr(+[](const TextureRegion& region, const RectF& s) { return s(region); }));

		// Registered inside a namespace with the type's name, these two look like static members
		// to a script, which writes RectF::FromPoints(a, b) and RectF::Empty().
		engine->SetDefaultNamespace(TypeName);
		engine->RegisterGlobalFunction("RectF FromPoints(Vec2, Vec2)", asFUNCTION(RectF::FromPoints), asCALL_CDECL);
		engine->RegisterGlobalFunction("RectF Empty()", asFUNCTION(RectF::Empty), asCALL_CDECL);
		// Moves the engine off the RectF namespace again, since the setting stays in force after
		// this function returns and would apply to later registrations.
		engine->SetDefaultNamespace("");
	}
}
