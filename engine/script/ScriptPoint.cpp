// Point, the integer 2D vector. Integer arithmetic wraps in 32 bits; an integer division by 0, or
// of the smallest int32 by -1, raises a script exception instead of stopping the process. Mixed
// arithmetic with float or Float2 gives a Float2, with double or Vec2 a Vec2.
#include <angelscript.h>
#include <cmath>
#include <cstddef>
#include <new>
#include "geometry/Bezier2.hpp"
#include "geometry/Circle.hpp"
#include "geometry/Ellipse.hpp"
#include "geometry/Line.hpp"
#include "geometry/Point.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/ShapeQuery.hpp"
#include "geometry/Triangle.hpp"
#include "geometry/Vector2D.hpp"
#include "script/detail/ScriptBinding.hpp"
#include "script/detail/ScriptRegistration.hpp"
#include "script/detail/ScriptVectorBinding.hpp"

using namespace AngelScript;

namespace qrv
{
	// Defined outside the unnamed namespace, so other source files can call it through `detail`.
	// It is noexcept, which lets the noexcept operators below use it.
	void detail::SetScriptException(const char* message) noexcept
	{
		// With no script running on this thread there is no context to mark, and the call does
		// nothing.
		if (asIScriptContext* context = asGetActiveContext())
		{
			// This records the exception and returns to the C++ caller, which goes on running and
			// must produce some result.
			context->SetException(message);
		}
	}

	namespace
	{
		// A double holds every int32 exactly, so nothing is rounded. The casts are required
		// because brace initialization rejects an int to double conversion of a variable.
		[[nodiscard]]
		Vec2 Widened(const Point& p) noexcept { return{ static_cast<double>(p.x), static_cast<double>(p.y) }; }

		// The object comes last in the native signature, so the arguments are swapped back for the
		// query. Each shape used below gets its own instance, whose address is registered.
		template <class Shape>
		bool PointIntersects(const Shape& shape, const Point& self) { return ShapeQuery::Intersects(self, shape); }

		// The engine supplies raw memory in `self`, so the Point is built with placement new
		// rather than assigned.
		void ConstructPoint(const int32 x, const int32 y, Point* self) noexcept { new (self) Point{ x, y }; }

		// `list` points to the values of a script initialization list. `Point p = {3, 4};` arrives
		// as list[0] = 3 and list[1] = 4; the registered pattern fixes the count at two.
		void ConstructPointFromList(const int32* list, Point* self) noexcept { new (self) Point{ list[0], list[1] }; }

		// The sign is taken as a 32-bit integer, so -y of the smallest int32 is itself.
		double PointGetAngle(const Point& self) noexcept
		{
			// The zero vector has no direction. Without this test atan2 would return an ordinary
			// number for it.
			if (self.isZero())
			{
				return detail::ScriptNaN;
			}

			// With x first and -y second, the angle is 0 for (0, -1) and grows towards positive x:
			// (1, 0) gives atan2(1, 0), which is pi/2.
			return std::atan2(static_cast<double>(self.x), static_cast<double>(detail::WrapNeg(self.y)));
		}

		// Signed angle from `self` to `v` in radians, between -pi and pi. It is positive when
		// turning from the x axis towards the y axis.
		double PointGetAngleTo(const Vec2 v, const Point& self) noexcept
		{
			// An angle between two vectors needs a direction from both, so a zero vector on either
			// side gives NaN.
			if (self.isZero() || v.isZero())
			{
				return detail::ScriptNaN;
			}

			// Copied to double first, so the products below are not formed in 32-bit integers.
			const double x = self.x;
			const double y = self.y;
			// The first argument is the cross product and the second the dot product. Both scale
			// with the two lengths, so no normalization is needed. From (1, 0) to (0, 1) they are
			// 1 and 0, which gives pi/2.
			return std::atan2((x * v.y - y * v.x), (x * v.x + y * v.y));
		}

		// The same cross and dot calculation in single precision, for the overload that returns
		// float.
		float PointGetAngleToFloat(const Float2 v, const Point& self) noexcept
		{
			if (self.isZero() || v.isZero())
			{
				return detail::ScriptNaNF;
			}

			// A float has 24 bits of precision, so large coordinates are rounded here: 16777217
			// becomes 16777216.
			const float x = static_cast<float>(self.x);
			const float y = static_cast<float>(self.y);
			return std::atan2((x * v.y - y * v.x), (x * v.x + y * v.y));
		}

		Vec2 PointMidpoint(const Point p, const Point& self) noexcept
		{
			// Half of the difference is added to `self`; the factor 0.5 makes the result a double,
			// so (0, 0) and (3, 5) give (1.5, 2.5). The difference is taken in wrapping 32-bit
			// arithmetic, so the formula gives the midpoint as long as the difference fits in an
			// int32.
			return{ (self.x + detail::WrapSub(p.x, self.x) * 0.5), (self.y + detail::WrapSub(p.y, self.y) * 0.5) };
		}

		Vec2 PointMidpointVec2(const Vec2 v, const Point& self) noexcept
		{
			// Both sides are halved before they are added, so two very large values do not
			// overflow in the sum. (4, 6) and (1, 2) give 2 + 0.5 and 3 + 1, that is (2.5, 4).
			return{ (self.x * 0.5 + v.x * 0.5), (self.y * 0.5 + v.y * 0.5) };
		}

		Float2 PointMidpointFloat2(const Float2 v, const Point& self) noexcept
		{
			// The literal 0.5 is a double, so the sum is formed in double and rounded to float
			// once, by the cast.
			return{ static_cast<float>(self.x * 0.5 + v.x * 0.5), static_cast<float>(self.y * 0.5 + v.y * 0.5) };
		}

		Vec2 PointLerp(const Point p, const double t, const Point& self) noexcept
		{
			// t is not clamped: 0 gives `self`, 1 gives `p`, and values outside that range
			// extrapolate. From (0, 0) to (10, 20) a t of 0.25 gives (2.5, 5). As in
			// PointMidpoint, the difference must fit in an int32 for this to hold.
			return{ (self.x + detail::WrapSub(p.x, self.x) * t), (self.y + detail::WrapSub(p.y, self.y) * t) };
		}

		Vec2 PointLerpVec2(const Vec2 v, const double t, const Point& self) noexcept
		{
			// The difference is taken in double here, so it does not wrap. t is again unclamped.
			return{ (self.x + (v.x - self.x) * t), (self.y + (v.y - self.y) * t) };
		}

		Float2 PointLerpFloat2(const Float2 v, const double t, const Point& self) noexcept
		{
			// The subtraction is done in float, with the coordinate rounded to float first, and
			// its result is then widened.
			const double dx = (v.x - static_cast<float>(self.x));
			const double dy = (v.y - static_cast<float>(self.y));
			// The rest is done in double and rounded at the end. From (1, 2) to (3, 6) with t =
			// 0.5, dx is 2 and dy is 4, so the result is (2, 4).
			return{ static_cast<float>(self.x + dx * t), static_cast<float>(self.y + dy * t) };
		}
	}

	// Adds the members of Point to a type that must already be registered, because the object type
	// itself is not created here. The other types named in the declarations must exist too,
	// including size_t, which is not built into AngelScript.
	void RegisterPoint(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "Point";
		// This convention passes the object as the last argument, which is why the native
		// functions below end with `self` or `s`. The other arguments keep their script order.
		constexpr auto Method = asCALL_CDECL_OBJLAST;
		// Scripts read and write the field directly at this offset, so the declared type must
		// match the C++ member in size and sign.
		engine->RegisterObjectProperty(TypeName, "int32 x", offsetof(Point, x));
		engine->RegisterObjectProperty(TypeName, "int32 y", offsetof(Point, y));

		// Copying the bytes is enough for a Point, which is two int32 values and owns nothing.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Point& in)", asFUNCTION(CopyConstructBytes8), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(int32 x, int32 y)", asFUNCTION(ConstructPoint), asCALL_CDECL_OBJLAST);
		// The braces are the list pattern, two int32 values. The script compiler checks a list
		// against it, and the `const int32& in` parameter is the address of the packed values.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_LIST_CONSTRUCT, "void f(const int32& in) {int32, int32}", asFUNCTION(ConstructPointFromList), asCALL_CDECL_OBJLAST);

		// The unary plus turns the lambda into a plain function pointer, which asFunctionPtr
		// needs. It works because the lambdas here capture nothing.
		engine->RegisterObjectMethod(TypeName, "int32 elem(size_t) const", asFunctionPtr(+[](const size_t i, const Point& s) noexcept { return s.elem(i); }), Method);
		engine->RegisterObjectMethod(TypeName, "Point opNeg() const", asFunctionPtr(+[](const Point& s) noexcept { return -s; }), Method);
		engine->RegisterObjectMethod(TypeName, "Point opAdd(Point) const", asFunctionPtr(+[](const Point p, const Point& s) noexcept { return s + p; }), Method);
		// A script's `a - b` calls a.opSub(b), so `s` is the left operand and must stay on the
		// left.
		engine->RegisterObjectMethod(TypeName, "Point opSub(Point) const", asFunctionPtr(+[](const Point p, const Point& s) noexcept { return s - p; }), Method);
		// No return type is written on the lambda, so it returns the type of `s + v`. That type
		// has to be the one the declaration promises, as the engine does not check it.
		engine->RegisterObjectMethod(TypeName, "Float2 opAdd(Float2) const", asFunctionPtr(+[](const Float2 v, const Point& s) noexcept { return s + v; }), Method);
		engine->RegisterObjectMethod(TypeName, "Float2 opSub(Float2) const", asFunctionPtr(+[](const Float2 v, const Point& s) noexcept { return s - v; }), Method);
		engine->RegisterObjectMethod(TypeName, "Vec2 opAdd(Vec2) const", asFunctionPtr(+[](const Vec2 v, const Point& s) noexcept { return s + v; }), Method);
		engine->RegisterObjectMethod(TypeName, "Vec2 opSub(Vec2) const", asFunctionPtr(+[](const Vec2 v, const Point& s) noexcept { return s - v; }), Method);
		// The script compiler picks the overload by the operand type: an int32 keeps the result a
		// Point, while float and double lead to Float2 and Vec2.
		engine->RegisterObjectMethod(TypeName, "Point opMul(int32) const", asFunctionPtr(+[](const int32 k, const Point& s) noexcept { return s * k; }), Method);
		engine->RegisterObjectMethod(TypeName, "Float2 opMul(float) const", asFunctionPtr(+[](const float k, const Point& s) noexcept { return s * k; }), Method);
		engine->RegisterObjectMethod(TypeName, "Vec2 opMul(double) const", asFunctionPtr(+[](const double k, const Point& s) noexcept { return s * k; }), Method);
		engine->RegisterObjectMethod(TypeName, "Point opMul(Point) const", asFunctionPtr(+[](const Point p, const Point& s) noexcept { return s * p; }), Method);
		engine->RegisterObjectMethod(TypeName, "Float2 opMul(Float2) const", asFunctionPtr(+[](const Float2 v, const Point& s) noexcept { return s * v; }), Method);
		engine->RegisterObjectMethod(TypeName, "Vec2 opMul(Vec2) const", asFunctionPtr(+[](const Vec2 v, const Point& s) noexcept { return s * v; }), Method);
		// The _r form serves expressions with the Point on the right, such as `2 * p`. The factor
		// commutes, so the body is the same as for opMul.
		engine->RegisterObjectMethod(TypeName, "Point opMul_r(int32) const", asFunctionPtr(+[](const int32 k, const Point& s) noexcept { return s * k; }), Method);
		engine->RegisterObjectMethod(TypeName, "Float2 opMul_r(float) const", asFunctionPtr(+[](const float k, const Point& s) noexcept { return s * k; }), Method);
		engine->RegisterObjectMethod(TypeName, "Vec2 opMul_r(double) const", asFunctionPtr(+[](const double k, const Point& s) noexcept { return s * k; }), Method);
		// An integer division by 0, or of the smallest int32 by -1, would be undefined in C++, so
		// both components are checked before the operator runs.
		engine->RegisterObjectMethod(TypeName, "Point opDiv(int32) const", asFunctionPtr(+[](const int32 k, const Point& s) noexcept
			{
				// The second check is skipped when the first fails. The zero Point is a
				// placeholder result for a refused division, since the native function has to
				// return something.
				return (detail::CanDivide(s.x, k) && detail::CanDivide(s.y, k)) ? (s / k) : Point{ 0, 0 };
			}), Method);
		// No CanDivide here: floating-point division by 0 gives infinity or NaN and does not stop
		// the process.
		engine->RegisterObjectMethod(TypeName, "Float2 opDiv(float) const", asFunctionPtr(+[](const float k, const Point& s) noexcept { return s / k; }), Method);
		engine->RegisterObjectMethod(TypeName, "Vec2 opDiv(double) const", asFunctionPtr(+[](const double k, const Point& s) noexcept { return s / k; }), Method);
		engine->RegisterObjectMethod(TypeName, "Point opDiv(Point) const", asFunctionPtr(+[](const Point p, const Point& s) noexcept
			{
				// Each component is checked against its own divisor. One refusal discards the
				// whole result: (6, 8) divided by (3, 0) returns (0, 0), not (2, 0).
				return (detail::CanDivide(s.x, p.x) && detail::CanDivide(s.y, p.y)) ? (s / p) : Point{ 0, 0 };
			}), Method);
		engine->RegisterObjectMethod(TypeName, "Float2 opDiv(Float2) const", asFunctionPtr(+[](const Float2 v, const Point& s) noexcept { return s / v; }), Method);
		engine->RegisterObjectMethod(TypeName, "Vec2 opDiv(Vec2) const", asFunctionPtr(+[](const Vec2 v, const Point& s) noexcept { return s / v; }), Method);
		// The explicit `-> Point&` is needed. A lambda would otherwise return a copy, while the
		// declaration tells the engine to expect an address. Returning the object itself also
		// allows chained calls.
		engine->RegisterObjectMethod(TypeName, "Point& opAddAssign(Point)", asFunctionPtr(+[](const Point p, Point& s) noexcept -> Point& { return (s += p); }), Method);
		engine->RegisterObjectMethod(TypeName, "Point& opSubAssign(Point)", asFunctionPtr(+[](const Point p, Point& s) noexcept -> Point& { return (s -= p); }), Method);
		engine->RegisterObjectMethod(TypeName, "Point& opMulAssign(int32)", asFunctionPtr(+[](const int32 k, Point& s) noexcept -> Point& { return (s *= k); }), Method);
		engine->RegisterObjectMethod(TypeName, "Point& opDivAssign(int32)", asFunctionPtr(+[](const int32 k, Point& s) noexcept -> Point&
			{
				// Both components are tested before either is changed, so a refused division
				// leaves the Point as it was and not half divided.
				if (detail::CanDivide(s.x, k) && detail::CanDivide(s.y, k))
				{
					s /= k;
				}

				// Also reached after a refusal, and then refers to the unchanged object.
				return s;
			}), Method);
		// AngelScript derives both == and != from opEquals.
		engine->RegisterObjectMethod(TypeName, "bool opEquals(const Point& in) const", asFunctionPtr(+[](const Point& p, const Point& s) noexcept { return (s == p); }), Method);
		engine->RegisterObjectMethod(TypeName, "bool isZero() const", asFunctionPtr(+[](const Point& s) noexcept { return s.isZero(); }), Method);
		engine->RegisterObjectMethod(TypeName, "int32 minComponent() const", asFunctionPtr(+[](const Point& s) noexcept { return s.minComponent(); }), Method);
		engine->RegisterObjectMethod(TypeName, "int32 maxComponent() const", asFunctionPtr(+[](const Point& s) noexcept { return s.maxComponent(); }), Method);
		// Declared without const and bound to a mutable reference, so scripts cannot call it on a
		// read-only Point.
		engine->RegisterObjectMethod(TypeName, "void clear()", asFunctionPtr(+[](Point& s) noexcept { s.clear(); }), Method);
		engine->RegisterObjectMethod(TypeName, "Point withX(int32) const", asFunctionPtr(+[](const int32 x, const Point& s) noexcept { return s.withX(x); }), Method);
		engine->RegisterObjectMethod(TypeName, "Point withY(int32) const", asFunctionPtr(+[](const int32 y, const Point& s) noexcept { return s.withY(y); }), Method);
		// Returns the object itself, so calls can be chained. The same goes for the moveBy
		// overloads, while movedBy is const and returns a new value.
		engine->RegisterObjectMethod(TypeName, "Point& set(int32, int32)", asFunctionPtr(+[](const int32 x, const int32 y, Point& s) noexcept -> Point& { return s.set(x, y); }), Method);
		engine->RegisterObjectMethod(TypeName, "Point& set(Point)", asFunctionPtr(+[](const Point p, Point& s) noexcept -> Point& { return s.set(p); }), Method);
		engine->RegisterObjectMethod(TypeName, "Point movedBy(int32, int32) const", asFunctionPtr(+[](const int32 x, const int32 y, const Point& s) noexcept { return s.movedBy(x, y); }), Method);
		engine->RegisterObjectMethod(TypeName, "Point movedBy(Point) const", asFunctionPtr(+[](const Point p, const Point& s) noexcept { return s.movedBy(p); }), Method);
		engine->RegisterObjectMethod(TypeName, "Float2 movedBy(Float2) const", asFunctionPtr(+[](const Float2 v, const Point& s) noexcept { return s.movedBy(v); }), Method);
		engine->RegisterObjectMethod(TypeName, "Vec2 movedBy(Vec2) const", asFunctionPtr(+[](const Vec2 v, const Point& s) noexcept { return s.movedBy(v); }), Method);
		engine->RegisterObjectMethod(TypeName, "Point& moveBy(int32, int32)", asFunctionPtr(+[](const int32 x, const int32 y, Point& s) noexcept -> Point& { return s.moveBy(x, y); }), Method);
		engine->RegisterObjectMethod(TypeName, "Point& moveBy(Point)", asFunctionPtr(+[](const Point p, Point& s) noexcept -> Point& { return s.moveBy(p); }), Method);
		engine->RegisterObjectMethod(TypeName, "double length() const", asFunctionPtr(+[](const Point& s) noexcept { return s.length(); }), Method);
		// The result is a double because squares soon leave the int32 range: 50000 squared is
		// 2500000000, above the limit of 2147483647.
		engine->RegisterObjectMethod(TypeName, "double lengthSq() const", asFunctionPtr(+[](const Point& s) noexcept { return s.lengthSq(); }), Method);
		engine->RegisterObjectMethod(TypeName, "int32 manhattanLength() const", asFunctionPtr(+[](const Point& s) noexcept { return s.manhattanLength(); }), Method);
		// The Manhattan distances stay int32, unlike distanceFrom and distanceFromSq, which return
		// double for integer arguments too.
		engine->RegisterObjectMethod(TypeName, "int32 manhattanDistanceFrom(int32, int32) const", asFunctionPtr(+[](const int32 x, const int32 y, const Point& s) noexcept { return s.manhattanDistanceFrom(x, y); }), Method);
		engine->RegisterObjectMethod(TypeName, "int32 manhattanDistanceFrom(Point) const", asFunctionPtr(+[](const Point p, const Point& s) noexcept { return s.manhattanDistanceFrom(p); }), Method);
		engine->RegisterObjectMethod(TypeName, "double distanceFrom(double, double) const", asFunctionPtr(+[](const double x, const double y, const Point& s) noexcept { return s.distanceFrom(x, y); }), Method);
		engine->RegisterObjectMethod(TypeName, "double distanceFrom(Point) const", asFunctionPtr(+[](const Point p, const Point& s) noexcept { return s.distanceFrom(p); }), Method);
		engine->RegisterObjectMethod(TypeName, "double distanceFrom(Float2) const", asFunctionPtr(+[](const Float2 v, const Point& s) noexcept { return s.distanceFrom(v); }), Method);
		engine->RegisterObjectMethod(TypeName, "double distanceFrom(Vec2) const", asFunctionPtr(+[](const Vec2 v, const Point& s) noexcept { return s.distanceFrom(v); }), Method);
		engine->RegisterObjectMethod(TypeName, "double distanceFromSq(double, double) const", asFunctionPtr(+[](const double x, const double y, const Point& s) noexcept { return s.distanceFromSq(x, y); }), Method);
		engine->RegisterObjectMethod(TypeName, "double distanceFromSq(Point) const", asFunctionPtr(+[](const Point p, const Point& s) noexcept { return s.distanceFromSq(p); }), Method);
		engine->RegisterObjectMethod(TypeName, "double distanceFromSq(Float2) const", asFunctionPtr(+[](const Float2 v, const Point& s) noexcept { return s.distanceFromSq(v); }), Method);
		engine->RegisterObjectMethod(TypeName, "double distanceFromSq(Vec2) const", asFunctionPtr(+[](const Vec2 v, const Point& s) noexcept { return s.distanceFromSq(v); }), Method);
		engine->RegisterObjectMethod(TypeName, "int32 area() const", asFunctionPtr(+[](const Point& s) noexcept { return s.area(); }), Method);
		engine->RegisterObjectMethod(TypeName, "double getAngle() const", asFUNCTION(PointGetAngle), Method);
		// The three native functions have different names because asFUNCTION takes an address
		// without a cast, and an overloaded name would be ambiguous. In scripts they share one
		// name and differ by argument.
		engine->RegisterObjectMethod(TypeName, "float getAngle(Float2) const", asFUNCTION(PointGetAngleToFloat), Method);
		engine->RegisterObjectMethod(TypeName, "double getAngle(Vec2) const", asFUNCTION(PointGetAngleTo), Method);
		engine->RegisterObjectMethod(TypeName, "Point getPerpendicularCW() const", asFunctionPtr(+[](const Point& s) noexcept { return s.getPerpendicularCW(); }), Method);
		engine->RegisterObjectMethod(TypeName, "Point getPerpendicularCCW() const", asFunctionPtr(+[](const Point& s) noexcept { return s.getPerpendicularCCW(); }), Method);
		engine->RegisterObjectMethod(TypeName, "Vec2 getMidpoint(Point) const", asFUNCTION(PointMidpoint), Method);
		engine->RegisterObjectMethod(TypeName, "Float2 getMidpoint(Float2) const", asFUNCTION(PointMidpointFloat2), Method);
		engine->RegisterObjectMethod(TypeName, "Vec2 getMidpoint(Vec2) const", asFUNCTION(PointMidpointVec2), Method);
		engine->RegisterObjectMethod(TypeName, "Vec2 getPointByAngleAndDistance(double, double) const", asFunctionPtr(+[](const double angle, const double distance, const Point& s) noexcept
			{
				// Uses the same convention as getAngle(): 0 points to negative y and the angle
				// grows towards positive x. From (5, 5) with distance 10, angle 0 gives (5, -5)
				// and pi/2 gives about (15, 5).
				return Vec2{ (s.x + std::sin(angle) * distance), (s.y - std::cos(angle) * distance) };
			}), Method);
		engine->RegisterObjectMethod(TypeName, "Vec2 lerp(Point, double) const", asFUNCTION(PointLerp), Method);
		engine->RegisterObjectMethod(TypeName, "Float2 lerp(Float2, double) const", asFUNCTION(PointLerpFloat2), Method);
		engine->RegisterObjectMethod(TypeName, "Vec2 lerp(Vec2, double) const", asFUNCTION(PointLerpVec2), Method);
		// The radius is passed on unchanged; the centre is the Point converted to double.
		engine->RegisterObjectMethod(TypeName, "Circle asCircle(double) const", asFunctionPtr(+[](const double r, const Point& s) noexcept { return Circle{ Widened(s), r }; }), Method);
		// The template argument must name the same type as the declaration. The engine hands over
		// a bare address, so a mismatch would compile and then read the object as the wrong type.
		engine->RegisterObjectMethod(TypeName, "bool intersects(const Point& in) const", asFUNCTION(PointIntersects<Point>), Method);
		engine->RegisterObjectMethod(TypeName, "bool intersects(const Vec2& in) const", asFUNCTION(PointIntersects<Vec2>), Method);
		engine->RegisterObjectMethod(TypeName, "bool intersects(const Line& in) const", asFUNCTION(PointIntersects<Line>), Method);
		engine->RegisterObjectMethod(TypeName, "bool intersects(const Bezier2& in) const", asFUNCTION(PointIntersects<Bezier2>), Method);
		engine->RegisterObjectMethod(TypeName, "bool intersects(const Rect& in) const", asFUNCTION(PointIntersects<Rect>), Method);
		engine->RegisterObjectMethod(TypeName, "bool intersects(const RectF& in) const", asFUNCTION(PointIntersects<RectF>), Method);
		engine->RegisterObjectMethod(TypeName, "bool intersects(const Circle& in) const", asFUNCTION(PointIntersects<Circle>), Method);
		engine->RegisterObjectMethod(TypeName, "bool intersects(const Ellipse& in) const", asFUNCTION(PointIntersects<Ellipse>), Method);
		engine->RegisterObjectMethod(TypeName, "bool intersects(const Triangle& in) const", asFUNCTION(PointIntersects<Triangle>), Method);
		engine->RegisterObjectMethod(TypeName, "bool intersects(const Quad& in) const", asFUNCTION(PointIntersects<Quad>), Method);
		engine->RegisterObjectMethod(TypeName, "bool intersects(const RoundRect& in) const", asFUNCTION(PointIntersects<RoundRect>), Method);
		engine->RegisterObjectMethod(TypeName, "bool intersects(const Polygon& in) const", asFUNCTION(PointIntersects<Polygon>), Method);
		// The mouse functions from here to mouseOver are not marked noexcept, so an exception
		// thrown inside them can leave the lambda instead of ending the process.
		engine->RegisterObjectMethod(TypeName, "bool leftClicked() const", asFunctionPtr(+[](const Point& s) { return s.leftClicked(); }), Method);
		engine->RegisterObjectMethod(TypeName, "bool leftPressed() const", asFunctionPtr(+[](const Point& s) { return s.leftPressed(); }), Method);
		engine->RegisterObjectMethod(TypeName, "bool leftReleased() const", asFunctionPtr(+[](const Point& s) { return s.leftReleased(); }), Method);
		engine->RegisterObjectMethod(TypeName, "bool rightClicked() const", asFunctionPtr(+[](const Point& s) { return s.rightClicked(); }), Method);
		engine->RegisterObjectMethod(TypeName, "bool rightPressed() const", asFunctionPtr(+[](const Point& s) { return s.rightPressed(); }), Method);
		engine->RegisterObjectMethod(TypeName, "bool rightReleased() const", asFunctionPtr(+[](const Point& s) { return s.rightReleased(); }), Method);
		engine->RegisterObjectMethod(TypeName, "bool mouseOver() const", asFunctionPtr(+[](const Point& s) { return s.mouseOver(); }), Method);
		engine->RegisterObjectMethod(TypeName, "size_t hash() const", asFunctionPtr(+[](const Point& s) noexcept { return s.hash(); }), Method);
		engine->RegisterObjectMethod(TypeName, "Point xx() const", asFunctionPtr(+[](const Point& s) noexcept { return s.xx(); }), Method);
		engine->RegisterObjectMethod(TypeName, "Point xy() const", asFunctionPtr(+[](const Point& s) noexcept { return s.xy(); }), Method);
		engine->RegisterObjectMethod(TypeName, "Point yx() const", asFunctionPtr(+[](const Point& s) noexcept { return s.yx(); }), Method);
		engine->RegisterObjectMethod(TypeName, "Point yy() const", asFunctionPtr(+[](const Point& s) noexcept { return s.yy(); }), Method);
		engine->RegisterObjectMethod(TypeName, "Point x0() const", asFunctionPtr(+[](const Point& s) noexcept { return s.x0(); }), Method);
		// Builds the value directly: (3, 4) gives (4, 0).
		engine->RegisterObjectMethod(TypeName, "Point y0() const", asFunctionPtr(+[](const Point& s) noexcept { return Point{ s.y, 0 }; }), Method);

		// Puts the functions that follow into a namespace with the type's name, so scripts call
		// them as Point::Zero(). They have no object, hence the plain calling convention.
		engine->SetDefaultNamespace(TypeName);
		engine->RegisterGlobalFunction("Point Zero()", asFunctionPtr(+[]() noexcept { return Point::Zero(); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("Point One()", asFunctionPtr(+[]() noexcept { return Point::One(); }), asCALL_CDECL);
		// The default is part of the script declaration. The script compiler fills it in, so
		// Point::All() reaches the native function with the value 1.
		engine->RegisterGlobalFunction("Point All(int32 value = 1)", asFunctionPtr(+[](const int32 v) noexcept { return Point::All(v); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("Point UnitX()", asFunctionPtr(+[]() noexcept { return Point::UnitX(); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("Point UnitY()", asFunctionPtr(+[]() noexcept { return Point::UnitY(); }), asCALL_CDECL);
		// Here too an omitted length arrives as 1, as it does for Right, Up and Down.
		engine->RegisterGlobalFunction("Point Left(int32 length = 1)", asFunctionPtr(+[](const int32 n) noexcept { return Point::Left(n); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("Point Right(int32 length = 1)", asFunctionPtr(+[](const int32 n) noexcept { return Point::Right(n); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("Point Up(int32 length = 1)", asFunctionPtr(+[](const int32 n) noexcept { return Point::Up(n); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("Point Down(int32 length = 1)", asFunctionPtr(+[](const int32 n) noexcept { return Point::Down(n); }), asCALL_CDECL);
		// The namespace is a setting of the engine that lasts until it is changed. Without this
		// reset, later global registrations would land inside Point.
		engine->SetDefaultNamespace("");
	}
}
