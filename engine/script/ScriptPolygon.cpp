// Polygon, an outer ring with holes kept with its triangulation: construction from a point list or
// a Shape2D, the ring, vertices and triangles as new script arrays, holes, transforms, measures,
// buffers and outlines, unions, the shape tests, mouse queries and drawing.
#include <angelscript.h>
#include <cstring>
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
#include "geometry/Shape2D.hpp"
#include "geometry/Triangle.hpp"
#include "script/detail/ScriptRegistration.hpp"
#include "script/detail/ScriptArrayCopy.hpp"
#include "script/detail/ScriptShapeBinding.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		/// The list {p0, p1, ...}: a 32-bit count followed directly by the points, as the outer ring of
		/// a validated polygon (an invalid ring gives the empty polygon).
		void ConstructPolygonFromList(const void* list, Polygon* self)
		{
			// The list buffer is untyped memory, so the count is copied out with memcpy instead of
			// being read through a cast pointer, which would assume alignment and type.
			uint32 count;
			std::memcpy(&count, list, sizeof(count));
			// The array is created with all count elements in place, because the copy below writes
			// straight into data() and does not grow the array.
			Array<Vec2> outer(count);

			// An empty list {} gives count 0. The copy is then skipped, since data() of an empty
			// array may be null and memcpy must not be given a null pointer even for zero bytes.
			// The polygon is built from the empty ring.
			if (count != 0)
			{
				// The points begin 4 bytes into the buffer with no padding after the count: for
				// three points the bytes from 4 up to 4 + 3 * sizeof(Vec2) are copied. That offset
				// need not suit the alignment of Vec2, so a byte copy is used and not a Vec2
				// pointer. It also relies on the script's Vec2 having the same layout as the C++
				// one.
				std::memcpy(outer.data(), (static_cast<const char*>(list) + sizeof(uint32)), (count * sizeof(Vec2)));
			}

			// self points to raw memory supplied by the script engine, so the polygon is
			// constructed in place. Assigning to it would treat uninitialised bytes as a live
			// Polygon.
			new (self) Polygon{ outer };
		}
	}

	// Adds the behaviours and methods of Polygon to the engine. The type itself has to be
	// registered already, and so do the types named in the declarations, such as Vec2, RectF,
	// TriangleIndex, LineString and the Array template, because the engine parses each declaration
	// when it is registered. Every declaration string must agree with its lambda in argument
	// order, width and value or reference passing; the C++ compiler cannot check that.
	void RegisterPolygon(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "Polygon";
		// With this convention the object pointer arrives after the script arguments, which is why
		// self or s is the last parameter throughout. The constant serves the destructor and the
		// list constructor as well as the plain constructors.
		constexpr auto Construct = asCALL_CDECL_OBJLAST;
		// Fixes the type name and the calling convention for all methods, so an entry gives only
		// its declaration and function. The object comes as a pointer, which the functions receive
		// as a Polygon reference. TypeName needs no capture because it is a compile-time constant.
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		// The unary plus turns the captureless lambda into a plain function pointer, the form
		// asFunctionPtr is given here. A lambda with captures has no such conversion and could not
		// be registered this way.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f()", asFunctionPtr(+[](Polygon* self) { new (self) Polygon{}; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Polygon& in)", asFunctionPtr(+[](const Polygon& other, Polygon* self) { new (self) Polygon{ other }; }), Construct);
		// Runs the destructor only. The memory belongs to the script engine, which frees it
		// afterwards, so a delete here would release it twice.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_DESTRUCT, "void f()", asFunctionPtr(+[](Polygon* self) { self->~Polygon(); }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Shape2D& in)", asFunctionPtr(+[](const Shape2D& shape, Polygon* self) { new (self) Polygon{ shape }; }), Construct);
		// The pattern {repeat Vec2} makes the engine lay out a 32-bit count and then the values,
		// which is the layout ConstructPolygonFromList reads. Pattern and reader have to change
		// together. Whatever parameter type the signature names, the function receives the address
		// of that buffer.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_LIST_CONSTRUCT, "void f(const Vec2& in) {repeat Vec2}", asFUNCTION(ConstructPolygonFromList), Construct);

		// Returns the assigned object by reference, so that chained assignments such as a = b = c
		// work without a copy in between.
		method("Polygon& opAssign(const Polygon& in)", asFunctionPtr(+[](const Polygon& other, Polygon& s) -> Polygon& { return (s = other); }));
		method("bool isEmpty() const", asFunctionPtr(+[](const Polygon& s) noexcept { return s.isEmpty(); }));
		// Lets a polygon be used where a bool is expected: true when it is not empty, the exact
		// opposite of isEmpty().
		method("bool opImplConv() const", asFunctionPtr(+[](const Polygon& s) noexcept { return (not s.isEmpty()); }));
		method("bool hasHoles() const", asFunctionPtr(+[](const Polygon& s) noexcept { return s.hasHoles(); }));
		// The cast pins the result to 64 bits, the width this binding uses for the script's
		// size_t; triangle() likewise takes its index as uint64.
		method("size_t num_holes() const", asFunctionPtr(+[](const Polygon& s) noexcept { return static_cast<uint64>(s.num_holes()); }));
		// Declared inout because the argument is changed too: the script's own object must be
		// passed, not a temporary copy whose new contents would be lost.
		method("void swap(Polygon& inout)", asFunctionPtr(+[](Polygon& other, Polygon& s) noexcept { s.swap(other); }));
		// The type name passed to ToScriptArray must match both the declared return type and the
		// element type of the container. Here that is Vec2, whereas vertices() below hands out
		// Float2, so the two arrays are different types to a script.
		method("Array<Vec2>@ outer() const", asFunctionPtr(+[](const Polygon& s) { return detail::ToScriptArray("Array<Vec2>", s.outer()); }));
		method("Array<Float2>@ vertices() const", asFunctionPtr(+[](const Polygon& s) { return detail::ToScriptArray("Array<Float2>", s.vertices()); }));
		method("Array<TriangleIndex>@ indices() const", asFunctionPtr(+[](const Polygon& s) { return detail::ToScriptArray("Array<TriangleIndex>", s.indices()); }));
		// The return type is spelled out because a lambda without it deduces a plain RectF and
		// returns a copy, while the declaration promises the engine a reference.
		method("const RectF& boundingRect() const", asFunctionPtr(+[](const Polygon& s) noexcept -> const RectF& { return s.boundingRect(); }));
		method("size_t num_triangles() const", asFunctionPtr(+[](const Polygon& s) noexcept { return static_cast<uint64>(s.num_triangles()); }));
		method("Triangle triangle(size_t) const", asFunctionPtr(+[](const uint64 index, const Polygon& s) { return s.triangle(index); }));
		method("bool addHole(const RectF& in)", asFunctionPtr(+[](const RectF& hole, Polygon& s) { return s.addHole(hole); }));
		method("bool addHole(const Triangle& in)", asFunctionPtr(+[](const Triangle& hole, Polygon& s) { return s.addHole(hole); }));
		method("bool addHole(const Quad& in)", asFunctionPtr(+[](const Quad& hole, Polygon& s) { return s.addHole(hole); }));
		// The default of 24 exists only in the declaration. The script compiler fills it in, so
		// the lambda is always given a quality, and a default argument on the C++ method has no
		// effect on scripts.
		method("bool addHole(const Circle& in, uint32 quality = 24)", asFunctionPtr(+[](const Circle& hole, const uint32 quality, Polygon& s) { return s.addHole(hole, quality); }));
		method("bool addHole(const Ellipse& in, uint32 quality = 24)", asFunctionPtr(+[](const Ellipse& hole, const uint32 quality, Polygon& s) { return s.addHole(hole, quality); }));
		method("bool addHole(const RoundRect& in, uint32 quality = 24)", asFunctionPtr(+[](const RoundRect& hole, const uint32 quality, Polygon& s) { return s.addHole(hole, quality); }));
		// Takes the script's array object and converts it to the engine's own container of Vec2
		// first, the reverse of what outer() does. The declared element type and the template
		// argument must stay the same.
		method("bool addHole(const Array<Vec2>& in)", asFunctionPtr(+[](const CScriptArray& hole, Polygon& s) { return s.addHole(detail::FromScriptArray<Vec2>(hole)); }));

		// From here the transforms come in pairs: the const form (movedBy, rotated, scaled)
		// returns a new polygon, and the other (moveBy, rotate, scale) changes this one and
		// returns it, so calls can be chained.
		method("Polygon movedBy(double, double) const", asFunctionPtr(+[](const double x, const double y, const Polygon& s) { return s.movedBy(x, y); }));
		// Vec2 is passed by value in both the declaration and the lambda. Where a declaration says
		// "const Vec2& in", the lambda takes a reference instead; mixing the two would make the
		// function read an address as coordinates, or the reverse.
		method("Polygon movedBy(Vec2) const", asFunctionPtr(+[](const Vec2 v, const Polygon& s) { return s.movedBy(v); }));
		// The explicit Polygon& is needed for chaining: a deduced return type would be a Polygon
		// by value, so the result would no longer be the object that was moved. The lambda is
		// noexcept, unlike those for rotate, so an exception escaping from it would end the
		// program.
		method("Polygon& moveBy(double, double)", asFunctionPtr(+[](const double x, const double y, Polygon& s) noexcept -> Polygon& { return s.moveBy(x, y); }));
		method("Polygon& moveBy(Vec2)", asFunctionPtr(+[](const Vec2 v, Polygon& s) noexcept -> Polygon& { return s.moveBy(v); }));
		method("Polygon rotated(double) const", asFunctionPtr(+[](const double angle, const Polygon& s) { return s.rotated(angle); }));
		method("Polygon rotatedAt(double, double, double) const", asFunctionPtr(+[](const double x, const double y, const double angle, const Polygon& s) { return s.rotatedAt(x, y, angle); }));
		method("Polygon rotatedAt(Vec2, double) const", asFunctionPtr(+[](const Vec2 pos, const double angle, const Polygon& s) { return s.rotatedAt(pos, angle); }));
		method("Polygon& rotate(double)", asFunctionPtr(+[](const double angle, Polygon& s) -> Polygon& { return s.rotate(angle); }));
		method("Polygon& rotateAt(double, double, double)", asFunctionPtr(+[](const double x, const double y, const double angle, Polygon& s) -> Polygon& { return s.rotateAt(x, y, angle); }));
		method("Polygon& rotateAt(Vec2, double)", asFunctionPtr(+[](const Vec2 pos, const double angle, Polygon& s) -> Polygon& { return s.rotateAt(pos, angle); }));
		// Takes the sine and cosine of the angle in place of the angle, sine first. No rotation is
		// therefore s = 0, c = 1; swapping the two gives a quarter turn instead.
		method("Polygon transformed(double s, double c, const Vec2& in) const", asFunctionPtr(+[](const double sine, const double cosine, const Vec2& pos, const Polygon& s)
			{
				return s.transformed(sine, cosine, pos);
			}));
		method("Polygon& transform(double s, double c, const Vec2& in)", asFunctionPtr(+[](const double sine, const double cosine, const Vec2& pos, Polygon& s) -> Polygon&
			{
				return s.transform(sine, cosine, pos);
			}));
		// In the declaration s is the scale factor, but in the lambda s is the polygon, so the
		// factor is called k there.
		method("Polygon scaled(double s) const", asFunctionPtr(+[](const double k, const Polygon& s) { return s.scaled(k); }));
		method("Polygon scaled(double sx, double sy) const", asFunctionPtr(+[](const double sx, const double sy, const Polygon& s) { return s.scaled(sx, sy); }));
		method("Polygon scaled(Vec2) const", asFunctionPtr(+[](const Vec2 k, const Polygon& s) { return s.scaled(k); }));
		method("Polygon& scale(double s)", asFunctionPtr(+[](const double k, Polygon& s) noexcept -> Polygon& { return s.scale(k); }));
		method("Polygon& scale(double sx, double sy)", asFunctionPtr(+[](const double sx, const double sy, Polygon& s) noexcept -> Polygon& { return s.scale(sx, sy); }));
		method("Polygon& scale(Vec2)", asFunctionPtr(+[](const Vec2 k, Polygon& s) noexcept -> Polygon& { return s.scale(k); }));
		// The position comes first in the scaledAt and scaleAt overloads, followed by one factor,
		// by separate x and y factors, or by both factors in a Vec2.
		method("Polygon scaledAt(Vec2, double s) const", asFunctionPtr(+[](const Vec2 pos, const double k, const Polygon& s) { return s.scaledAt(pos, k); }));
		method("Polygon scaledAt(Vec2, double sx, double sy) const", asFunctionPtr(+[](const Vec2 pos, const double sx, const double sy, const Polygon& s) { return s.scaledAt(pos, sx, sy); }));
		method("Polygon scaledAt(Vec2, Vec2) const", asFunctionPtr(+[](const Vec2 pos, const Vec2 k, const Polygon& s) { return s.scaledAt(pos, k); }));
		method("Polygon& scaleAt(Vec2, double s)", asFunctionPtr(+[](const Vec2 pos, const double k, Polygon& s) noexcept -> Polygon& { return s.scaleAt(pos, k); }));
		method("Polygon& scaleAt(Vec2, double sx, double sy)", asFunctionPtr(+[](const Vec2 pos, const double sx, const double sy, Polygon& s) noexcept -> Polygon& { return s.scaleAt(pos, sx, sy); }));
		method("Polygon& scaleAt(Vec2, Vec2)", asFunctionPtr(+[](const Vec2 pos, const Vec2 k, Polygon& s) noexcept -> Polygon& { return s.scaleAt(pos, k); }));

		method("double area() const", asFunctionPtr(+[](const Polygon& s) noexcept { return s.area(); }));
		method("double perimeter() const", asFunctionPtr(+[](const Polygon& s) noexcept { return s.perimeter(); }));
		method("Vec2 centroid() const", asFunctionPtr(+[](const Polygon& s) { return s.centroid(); }));
		method("Polygon computeConvexHull() const", asFunctionPtr(+[](const Polygon& s) { return s.computeConvexHull(); }));
		method("Polygon calculateBuffer(double) const", asFunctionPtr(+[](const double distance, const Polygon& s) { return s.calculateBuffer(distance); }));
		method("Polygon calculateRoundBuffer(double) const", asFunctionPtr(+[](const double distance, const Polygon& s) { return s.calculateRoundBuffer(distance); }));
		method("Polygon simplified(double maxDistance = 2.0) const", asFunctionPtr(+[](const double maxDistance, const Polygon& s) { return s.simplified(maxDistance); }));
		// Scripts pass a plain bool, which is wrapped in CloseRing to select the matching C++
		// overload. The default is script text evaluated at the call, so a CloseRing::No usable as
		// a bool has to exist on the script side.
		method("LineString outline(bool closeRing = CloseRing::No) const", asFunctionPtr(+[](const bool closeRing, const Polygon& s) { return s.outline(CloseRing{ closeRing }); }));
		// The two unnamed numbers are the distance from the origin and then the length. The
		// argument count and types keep this overload apart from the one taking a bool.
		method("LineString outline(double, double) const", asFunctionPtr(+[](const double distanceFromOrigin, const double length, const Polygon& s) { return s.outline(distanceFromOrigin, length); }));
		method("bool append(const RectF& in)", asFunctionPtr(+[](const RectF& other, Polygon& s) { return s.append(other); }));
		method("bool append(const Polygon& in)", asFunctionPtr(+[](const Polygon& other, Polygon& s) { return s.append(other); }));

		// The doubled parentheses keep the comma between the template arguments from being read as
		// a second argument of the asFUNCTION macro. The second template argument has to name the
		// same shape as the declaration, since the engine passes only an address and a mismatch
		// would still compile.
		method("bool intersects(const Point& in) const", asFUNCTION((detail::ShapeIntersects<Polygon, Point>)));
		method("bool intersects(const Vec2& in) const", asFUNCTION((detail::ShapeIntersects<Polygon, Vec2>)));
		method("bool intersects(const Line& in) const", asFUNCTION((detail::ShapeIntersects<Polygon, Line>)));
		method("bool intersects(const Rect& in) const", asFUNCTION((detail::ShapeIntersects<Polygon, Rect>)));
		method("bool intersects(const RectF& in) const", asFUNCTION((detail::ShapeIntersects<Polygon, RectF>)));
		method("bool intersects(const Circle& in) const", asFUNCTION((detail::ShapeIntersects<Polygon, Circle>)));
		method("bool intersects(const Ellipse& in) const", asFUNCTION((detail::ShapeIntersects<Polygon, Ellipse>)));
		method("bool intersects(const Triangle& in) const", asFUNCTION((detail::ShapeIntersects<Polygon, Triangle>)));
		method("bool intersects(const Quad& in) const", asFUNCTION((detail::ShapeIntersects<Polygon, Quad>)));
		method("bool intersects(const RoundRect& in) const", asFUNCTION((detail::ShapeIntersects<Polygon, RoundRect>)));
		method("bool intersects(const Polygon& in) const", asFUNCTION((detail::ShapeIntersects<Polygon, Polygon>)));
		method("bool intersects(const LineString& in) const", asFUNCTION((detail::ShapeIntersects<Polygon, LineString>)));
		// Containment covers fewer shapes than intersection: Line, Ellipse, RoundRect and
		// LineString have no overload here.
		method("bool contains(const Point& in) const", asFUNCTION((detail::ShapeContains<Polygon, Point>)));
		method("bool contains(const Vec2& in) const", asFUNCTION((detail::ShapeContains<Polygon, Vec2>)));
		method("bool contains(const Rect& in) const", asFUNCTION((detail::ShapeContains<Polygon, Rect>)));
		method("bool contains(const RectF& in) const", asFUNCTION((detail::ShapeContains<Polygon, RectF>)));
		method("bool contains(const Circle& in) const", asFUNCTION((detail::ShapeContains<Polygon, Circle>)));
		method("bool contains(const Triangle& in) const", asFUNCTION((detail::ShapeContains<Polygon, Triangle>)));
		method("bool contains(const Quad& in) const", asFUNCTION((detail::ShapeContains<Polygon, Quad>)));
		method("bool contains(const Polygon& in) const", asFUNCTION((detail::ShapeContains<Polygon, Polygon>)));

		method("bool leftClicked() const", asFunctionPtr(+[](const Polygon& s) { return s.leftClicked(); }));
		method("bool leftPressed() const", asFunctionPtr(+[](const Polygon& s) { return s.leftPressed(); }));
		method("bool leftReleased() const", asFunctionPtr(+[](const Polygon& s) { return s.leftReleased(); }));
		method("bool rightClicked() const", asFunctionPtr(+[](const Polygon& s) { return s.rightClicked(); }));
		method("bool rightPressed() const", asFunctionPtr(+[](const Polygon& s) { return s.rightPressed(); }));
		method("bool rightReleased() const", asFunctionPtr(+[](const Polygon& s) { return s.rightReleased(); }));
		method("bool mouseOver() const", asFunctionPtr(+[](const Polygon& s) { return s.mouseOver(); }));

		// The form without a position returns the polygon itself, so drawing calls can be chained;
		// the forms that take a position return nothing. The explicit reference type avoids
		// returning a copy.
		method("const Polygon& draw(const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const ColorF& color, const Polygon& s) -> const Polygon& { return s.draw(color); }));
		method("void draw(double x, double y, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double x, const double y, const ColorF& color, const Polygon& s) { s.draw(x, y, color); }));
		method("void draw(const Vec2& in, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const Vec2& pos, const ColorF& color, const Polygon& s) { s.draw(pos, color); }));
		method("void drawTransformed(double angle, const Vec2& in, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double angle, const Vec2& pos, const ColorF& color, const Polygon& s)
			{
				s.drawTransformed(angle, pos, color);
			}));
		// Sine and cosine replace the single angle of the overload above. The second argument
		// tells them apart: a Vec2 there selects the angle form, a number selects this one.
		method("void drawTransformed(double s, double c, const Vec2& in, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double sine, const double cosine, const Vec2& pos, const ColorF& color, const Polygon& s)
			{
				s.drawTransformed(sine, cosine, pos, color);
			}));
		method("const Polygon& drawFrame(double thickness = 1.0, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double thickness, const ColorF& color, const Polygon& s) -> const Polygon&
			{
				return s.drawFrame(thickness, color);
			}));
		// Two numbers select this overload, as the other numeric form expects a colour in second
		// place. So drawFrame(3.0) sets a thickness of 3, while drawFrame(3.0, 5.0) draws at x =
		// 3, y = 5 with the default thickness of 1.
		method("void drawFrame(double x, double y, double thickness = 1.0, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double x, const double y, const double thickness, const ColorF& color, const Polygon& s)
			{
				s.drawFrame(x, y, thickness, color);
			}));
		method("void drawFrame(const Vec2& in, double thickness = 1.0, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const Vec2& pos, const double thickness, const ColorF& color, const Polygon& s)
			{
				s.drawFrame(pos, thickness, color);
			}));
		// The wireframe overloads follow the same scheme as drawFrame: thickness comes before
		// colour, so a positional call that sets the colour has to give the thickness too, and
		// only this form returns the polygon.
		method("const Polygon& drawWireframe(double thickness = 1.0, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double thickness, const ColorF& color, const Polygon& s) -> const Polygon&
			{
				return s.drawWireframe(thickness, color);
			}));
		method("void drawWireframe(double x, double y, double thickness = 1.0, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double x, const double y, const double thickness, const ColorF& color, const Polygon& s)
			{
				s.drawWireframe(x, y, thickness, color);
			}));
		method("void drawWireframe(const Vec2& in, double thickness = 1.0, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const Vec2& pos, const double thickness, const ColorF& color, const Polygon& s)
			{
				s.drawWireframe(pos, thickness, color);
			}));
	}
}
