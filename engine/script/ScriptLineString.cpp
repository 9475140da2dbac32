// LineString, a chain of points: the operations of a dynamic array of Vec2 (from script arrays of
// Vec2 or Point too), segments and normals, transforms, bounds, simplification, densification and
// Catmull-Rom curves, lengths and extraction, buffers into polygons, splines, the shape tests and
// drawing. Every element access is checked: a script cannot reach past the points, the access raises
// the script exception "Caught an exception from the application" instead.
#include <angelscript.h>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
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
#include "geometry/Spline2D.hpp"
#include "geometry/Triangle.hpp"
#include "script/detail/ScriptRegistration.hpp"
#include "script/detail/ScriptArrayCopy.hpp"
#include "script/detail/ScriptShapeBinding.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		/// The largest size a script sees: as many points as the address space could index.
		constexpr uint64 MaxPoints = (std::numeric_limits<uint64>::max() / sizeof(Vec2));

		// The checks below share this one exit. The exception leaves through the wrapper that
		// called the check, so those wrappers must not be noexcept. [[noreturn]] tells the
		// compiler that nothing after the call is reached.
		[[noreturn]] void ThrowBadIndex()
		{
			throw std::out_of_range{ "invalid vector subscript" };
		}

		// Self is deduced as LineString or const LineString, so the returned reference is const
		// exactly when the object is, and one body serves both script overloads.
		template <class Self>
		[[nodiscard]]
		auto& CheckedAt(const uint64 index, Self& self)
		{
			// The index is unsigned, so a single comparison covers both ends. With 3 points, index
			// 2 passes and index 3 throws; a script's -1 arrives as 2^64 - 1 and throws as well.
			if (self.size() <= index)
			{
				ThrowBadIndex();
			}

			// The result is a reference and not a copy, so a script can assign to an element
			// through it.
			return self[index];
		}

		// The emptiness test has to come before front(), as there is no first point to refer to in
		// an empty line string. pop_front uses this function as well, only for its test.
		template <class Self>
		[[nodiscard]]
		auto& CheckedFront(Self& self)
		{
			if (self.isEmpty())
			{
				ThrowBadIndex();
			}

			return self.front();
		}

		// The counterpart for the last point, shared in the same way by back and pop_back.
		template <class Self>
		[[nodiscard]]
		auto& CheckedBack(Self& self)
		{
			if (self.isEmpty())
			{
				ThrowBadIndex();
			}

			return self.back();
		}

		// Builds the object from an initialization list. For the pattern {repeat Vec2} the engine
		// passes a buffer holding a uint32 count followed directly by that many points.
		void ConstructFromList(const void* list, LineString* self)
		{
			// The count is copied out bytewise, so nothing is assumed about the alignment or type
			// of the buffer.
			uint32 count;
			std::memcpy(&count, list, sizeof(count));
			// The points begin 4 bytes into the buffer, which need not be a fit alignment for
			// doubles. This pointer therefore only serves as the source of the memcpy below and
			// should not be dereferenced.
			const Vec2* points = reinterpret_cast<const Vec2*>(static_cast<const char*>(list) + sizeof(uint32));
			// The array gets its full size first, so that data() has room for count points when
			// the bytes are copied in.
			Array<Vec2> copy(count);

			// An empty list gives a count of 0, and data() of an empty array may be null. memcpy
			// must not be given a null pointer even for zero bytes, so the copy is skipped.
			if (count != 0)
			{
				// With a Vec2 of 16 bytes, a list of 3 points copies 48 bytes, from offset 4 up to
				// offset 52 of the buffer.
				std::memcpy(copy.data(), points, (count * sizeof(Vec2)));
			}

			// self is raw memory supplied by the engine, so the object is created in place; an
			// assignment would treat the uninitialised bytes as a living LineString.
			new (self) LineString{ std::move(copy) };
		}
	}

	// Adds the members to a type "LineString" that must already be registered, along with the
	// types its declarations name, among them Array, Polygon, Spline2D and LineStyle. The engine
	// checks each declaration at the moment it is registered, so this order cannot be put off.
	void RegisterLineString(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "LineString";
		// Constructors and the destructor receive the object's memory as their last argument, just
		// as methods receive the object.
		constexpr auto Construct = asCALL_CDECL_OBJLAST;
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f()", asFunctionPtr(+[](LineString* self) noexcept { new (self) LineString{}; }), Construct);
		// The copy is constructed in fresh memory, so it must go through placement new, unlike
		// opAssign below, which works on an existing object.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const LineString& in)", asFunctionPtr(+[](const LineString& other, LineString* self) { new (self) LineString{ other }; }), Construct);
		// explicit keeps a plain number from turning into a LineString by itself, for instance
		// when a script passes 5 to a function that expects a line string.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(uint32) explicit", asFunctionPtr(+[](const uint32 count, LineString* self) { new (self) LineString(count); }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(uint32, const Vec2& in)", asFunctionPtr(+[](const uint32 count, const Vec2& value, LineString* self) { new (self) LineString(count, value); }), Construct);
		// The parameter in this declaration stands for the list buffer, not for a single Vec2,
		// which is why ConstructFromList takes a const void*. The part in braces sets the buffer's
		// layout, so it and the function must change together.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_LIST_CONSTRUCT, "void f(const Vec2& in) {repeat Vec2}", asFUNCTION(ConstructFromList), Construct);
		// A script array arrives as CScriptArray whatever its elements are. The template argument
		// of FromScriptArray must therefore repeat the element type in the declaration; the C++
		// compiler cannot compare the two. As this constructor is not explicit, a script can pass
		// an Array<Vec2> where a LineString is expected.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Array<Vec2>& in)", asFunctionPtr(+[](const CScriptArray& points, LineString* self)
			{
				new (self) LineString{ detail::FromScriptArray<Vec2>(points) };
			}), Construct);
		// Only the destructor is run, which is the counterpart of the placement new above. The
		// memory belongs to the engine, so it must not be deleted here.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_DESTRUCT, "void f()", asFunctionPtr(+[](LineString* self) noexcept { self->~LineString(); }), Construct);

		method("LineString& opAssign(const LineString& in)", asFunctionPtr(+[](const LineString& other, LineString& s) -> LineString& { return (s = other); }));
		// The script array is converted completely before the assignment begins. If the conversion
		// throws, s still holds its old points.
		method("LineString& opAssign(const Array<Point>& in)", asFunctionPtr(+[](const CScriptArray& points, LineString& s) -> LineString& { return (s = detail::FromScriptArray<Point>(points)); }));
		method("LineString& opAssign(const Array<Vec2>& in)", asFunctionPtr(+[](const CScriptArray& points, LineString& s) -> LineString& { return (s = detail::FromScriptArray<Vec2>(points)); }));
		// The assign methods do the same work as opAssign but return nothing, so they cannot be
		// chained.
		method("void assign(const LineString& in)", asFunctionPtr(+[](const LineString& other, LineString& s) { s = other; }));
		method("void assign(const Array<Point>& in)", asFunctionPtr(+[](const CScriptArray& points, LineString& s) { s = detail::FromScriptArray<Point>(points); }));
		method("void assign(const Array<Vec2>& in)", asFunctionPtr(+[](const CScriptArray& points, LineString& s) { s = detail::FromScriptArray<Vec2>(points); }));
		// The two function pointers are each registered twice below, so at(i) and s[i] behave
		// alike in a script. In contrast to operator[] of a standard vector, the index form is
		// checked too.
		const asSFuncPtr at = asFunctionPtr(+[](const uint64 index, LineString& s) -> Vec2& { return CheckedAt(index, s); });
		const asSFuncPtr constAt = asFunctionPtr(+[](const uint64 index, const LineString& s) -> const Vec2& { return CheckedAt(index, s); });
		method("Vec2& at(size_t index)", at);
		method("const Vec2& at(size_t index) const", constAt);
		method("Vec2& opIndex(size_t index)", at);
		method("const Vec2& opIndex(size_t index) const", constAt);
		method("void push_front(const Vec2& in)", asFunctionPtr(+[](const Vec2& value, LineString& s) { s.push_front(value); }));
		method("void push_back(const Vec2& in)", asFunctionPtr(+[](const Vec2& value, LineString& s) { s.push_back(value); }));
		// CheckedFront is called only for its test, and the cast to void discards the
		// [[nodiscard]] result. On an empty line string it throws before pop_front is reached, so
		// nothing is changed.
		method("void pop_front()", asFunctionPtr(+[](LineString& s)
			{
				(void)CheckedFront(s);
				s.pop_front();
			}));
		method("void pop_front_N(size_t)", asFunctionPtr(+[](const uint64 n, LineString& s) { s.pop_front_N(n); }));
		// The same guard for the other end: an empty line string raises the script exception and
		// stays as it was.
		method("void pop_back()", asFunctionPtr(+[](LineString& s)
			{
				(void)CheckedBack(s);
				s.pop_back();
			}));
		method("void pop_back_N(size_t)", asFunctionPtr(+[](const uint64 n, LineString& s) { s.pop_back_N(n); }));
		// opShl is the script's << operator. It returns the line string itself, so points can be
		// added in a row, as in s << a << b.
		method("LineString& opShl(const Vec2& in)", asFunctionPtr(+[](const Vec2& value, LineString& s) -> LineString& { return (s << value); }));
		method("Vec2& front()", asFunctionPtr(+[](LineString& s) -> Vec2& { return CheckedFront(s); }));
		method("const Vec2& front() const", asFunctionPtr(+[](const LineString& s) -> const Vec2& { return CheckedFront(s); }));
		method("Vec2& back()", asFunctionPtr(+[](LineString& s) -> Vec2& { return CheckedBack(s); }));
		method("const Vec2& back() const", asFunctionPtr(+[](const LineString& s) -> const Vec2& { return CheckedBack(s); }));
		method("bool empty() const", asFunctionPtr(+[](const LineString& s) noexcept { return s.empty(); }));
		method("bool isEmpty() const", asFunctionPtr(+[](const LineString& s) noexcept { return s.isEmpty(); }));
		// Lets a line string stand where a script expects a bool. It is true from the first point
		// on, so a single point already counts, although it forms no segment.
		method("bool opImplConv() const", asFunctionPtr(+[](const LineString& s) noexcept { return (not s.isEmpty()); }));
		method("size_t size() const", asFunctionPtr(+[](const LineString& s) noexcept { return static_cast<uint64>(s.size()); }));
		// The unused parameter is still needed, because the engine passes the object to every
		// method registered this way.
		method("size_t max_size() const", asFunctionPtr(+[](const LineString&) noexcept { return MaxPoints; }));
		method("void reserve(size_t)", asFunctionPtr(+[](const uint64 n, LineString& s)
			{
				// MaxPoints is a quotient, so the test needs no multiplication that could itself
				// overflow. With a Vec2 of 16 bytes the limit is 2^60 - 1; one point more would
				// need 2^64 bytes, which wraps to 0 in 64 bits. A request equal to the limit
				// passes and is left to reserve().
				if (MaxPoints < n)
				{
					throw std::length_error{ "vector too long" };
				}

				s.reserve(n);
			}));
		method("size_t capacity() const", asFunctionPtr(+[](const LineString& s) noexcept { return static_cast<uint64>(s.capacity()); }));
		method("void shrink_to_fit()", asFunctionPtr(+[](LineString& s) { s.shrink_to_fit(); }));
		method("void clear()", asFunctionPtr(+[](LineString& s) noexcept { s.clear(); }));
		method("void release()", asFunctionPtr(+[](LineString& s) { s.release(); }));
		method("void resize(size_t)", asFunctionPtr(+[](const uint64 n, LineString& s) { s.resize(n); }));
		method("LineString& fill(const Vec2& in)", asFunctionPtr(+[](const Vec2& value, LineString& s) noexcept -> LineString& { return s.fill(value); }));
		method("size_t num_points() const", asFunctionPtr(+[](const LineString& s) noexcept { return static_cast<uint64>(s.num_points()); }));
		// Scripts give a plain bool, while the C++ methods take a CloseRing, so this wrapper and
		// the similar ones below convert it. The default CloseRing::No is script text, so that
		// name must exist on the script side as well.
		method("size_t num_lines(bool closeRing = CloseRing::No) const", asFunctionPtr(+[](const bool closeRing, const LineString& s) noexcept
			{
				return static_cast<uint64>(s.num_lines(CloseRing{ closeRing }));
			}));
		// This wrapper and the two for normals are not noexcept, so an exception thrown for the
		// index can reach the engine.
		method("Line line(size_t index, bool closeRing = CloseRing::No) const", asFunctionPtr(+[](const uint64 index, const bool closeRing, const LineString& s) { return s.line(index, CloseRing{ closeRing }); }));
		method("Vec2 normalAtPoint(size_t index, bool closeRing = CloseRing::No) const", asFunctionPtr(+[](const uint64 index, const bool closeRing, const LineString& s)
			{
				return s.normalAtPoint(index, CloseRing{ closeRing });
			}));
		method("Vec2 normalAtLine(size_t index, bool closeRing = CloseRing::No) const", asFunctionPtr(+[](const uint64 index, const bool closeRing, const LineString& s)
			{
				return s.normalAtLine(index, CloseRing{ closeRing });
			}));

		// From here to scaleAt the methods come in pairs. The const one returns a new LineString,
		// which needs memory and may throw, so its wrapper is not noexcept; the other changes the
		// points in place, returns the object itself and is noexcept.
		method("LineString movedBy(double, double) const", asFunctionPtr(+[](const double x, const double y, const LineString& s) { return s.movedBy(x, y); }));
		method("LineString movedBy(Vec2) const", asFunctionPtr(+[](const Vec2 v, const LineString& s) { return s.movedBy(v); }));
		method("LineString& moveBy(double, double)", asFunctionPtr(+[](const double x, const double y, LineString& s) noexcept -> LineString& { return s.moveBy(x, y); }));
		method("LineString& moveBy(Vec2)", asFunctionPtr(+[](const Vec2 v, LineString& s) noexcept -> LineString& { return s.moveBy(v); }));
		method("LineString scaled(double) const", asFunctionPtr(+[](const double k, const LineString& s) { return s.scaled(k); }));
		method("LineString scaled(double, double) const", asFunctionPtr(+[](const double sx, const double sy, const LineString& s) { return s.scaled(sx, sy); }));
		method("LineString scaled(Vec2) const", asFunctionPtr(+[](const Vec2 k, const LineString& s) { return s.scaled(k); }));
		method("LineString& scale(double)", asFunctionPtr(+[](const double k, LineString& s) noexcept -> LineString& { return s.scale(k); }));
		method("LineString& scale(double, double)", asFunctionPtr(+[](const double sx, const double sy, LineString& s) noexcept -> LineString& { return s.scale(sx, sy); }));
		method("LineString& scale(Vec2)", asFunctionPtr(+[](const Vec2 k, LineString& s) noexcept -> LineString& { return s.scale(k); }));
		// The position comes first and the factor after it, in every overload of scaledAt and
		// scaleAt.
		method("LineString scaledAt(Vec2, double) const", asFunctionPtr(+[](const Vec2 pos, const double k, const LineString& s) { return s.scaledAt(pos, k); }));
		method("LineString scaledAt(Vec2, double, double) const", asFunctionPtr(+[](const Vec2 pos, const double sx, const double sy, const LineString& s) { return s.scaledAt(pos, sx, sy); }));
		method("LineString scaledAt(Vec2, Vec2) const", asFunctionPtr(+[](const Vec2 pos, const Vec2 k, const LineString& s) { return s.scaledAt(pos, k); }));
		method("LineString& scaleAt(Vec2, double)", asFunctionPtr(+[](const Vec2 pos, const double k, LineString& s) noexcept -> LineString& { return s.scaleAt(pos, k); }));
		method("LineString& scaleAt(Vec2, double, double)", asFunctionPtr(+[](const Vec2 pos, const double sx, const double sy, LineString& s) noexcept -> LineString& { return s.scaleAt(pos, sx, sy); }));
		method("LineString& scaleAt(Vec2, Vec2)", asFunctionPtr(+[](const Vec2 pos, const Vec2 k, LineString& s) noexcept -> LineString& { return s.scaleAt(pos, k); }));
		method("RectF computeBoundingRect() const", asFunctionPtr(+[](const LineString& s) noexcept { return s.computeBoundingRect(); }));
		// To set closeRing a script must also write the distance, as in simplified(2.0, true),
		// because arguments can only be left out from the right.
		method("LineString simplified(double maxDistance = 2.0, bool closeRing = CloseRing::No) const", asFunctionPtr(+[](const double maxDistance, const bool closeRing, const LineString& s)
			{
				return s.simplified(maxDistance, CloseRing{ closeRing });
			}));
		method("LineString densified(double maxDistance = 2.0, bool closeRing = CloseRing::No) const", asFunctionPtr(+[](const double maxDistance, const bool closeRing, const LineString& s)
			{
				return s.densified(maxDistance, CloseRing{ closeRing });
			}));
		// The two overloads are told apart by the type of the first argument, since AngelScript
		// does not convert between bool and int by itself. catmullRom(12) passes 12 as the
		// interpolation, while catmullRom(true) closes the ring and keeps 24.
		method("LineString catmullRom(int32 interpolation = 24) const", asFunctionPtr(+[](const int32 interpolation, const LineString& s) { return s.catmullRom(interpolation); }));
		method("LineString catmullRom(bool closeRing, int32 interpolation = 24) const", asFunctionPtr(+[](const bool closeRing, const int32 interpolation, const LineString& s)
			{
				return s.catmullRom(CloseRing{ closeRing }, interpolation);
			}));
		method("double calculateLength(bool closeRing = CloseRing::No) const", asFunctionPtr(+[](const bool closeRing, const LineString& s) noexcept { return s.calculateLength(CloseRing{ closeRing }); }));
		method("Vec2 calculatePointFromOrigin(double, bool closeRing = CloseRing::No) const", asFunctionPtr(+[](const double distance, const bool closeRing, const LineString& s)
			{
				return s.calculatePointFromOrigin(distance, CloseRing{ closeRing });
			}));
		// The second number is a length, not an end position: extractLineString(10, 5) passes a
		// start at distance 10 and a length of 5. Neither double has a name in the declaration, so
		// swapping them goes unnoticed.
		method("LineString extractLineString(double, double, bool closeRing = CloseRing::No) const", asFunctionPtr(+[](const double distanceFromOrigin, const double length, const bool closeRing, const LineString& s)
			{
				return s.extractLineString(distanceFromOrigin, length, CloseRing{ closeRing });
			}));
		// The four buffer methods take the same arguments and differ only in the C++ method they
		// call, so a changed default for quality has to be repeated in each to keep them alike.
		method("Polygon calculateBuffer(double distance, int32 quality = 24) const", asFunctionPtr(+[](const double distance, const int32 quality, const LineString& s) { return s.calculateBuffer(distance, quality); }));
		method("Polygon calculateBufferClosed(double distance, int32 quality = 24) const", asFunctionPtr(+[](const double distance, const int32 quality, const LineString& s)
			{
				return s.calculateBufferClosed(distance, quality);
			}));
		method("Polygon calculateRoundBuffer(double distance, int32 quality = 24) const", asFunctionPtr(+[](const double distance, const int32 quality, const LineString& s)
			{
				return s.calculateRoundBuffer(distance, quality);
			}));
		method("Polygon calculateRoundBufferClosed(double distance, int32 quality = 24) const", asFunctionPtr(+[](const double distance, const int32 quality, const LineString& s)
			{
				return s.calculateRoundBufferClosed(distance, quality);
			}));
		method("Spline2D asSpline(bool closeRing = CloseRing::No) const", asFunctionPtr(+[](const bool closeRing, const LineString& s) { return s.asSpline(CloseRing{ closeRing }); }));

		// LineString, the object's type, is the first template argument in each of these. The
		// declared parameter type and the second template argument must name the same shape, since
		// a mismatch would read the argument as another type.
		method("bool intersects(const Point& in) const", asFUNCTION((detail::ShapeIntersects<LineString, Point>)));
		method("bool intersects(const Vec2& in) const", asFUNCTION((detail::ShapeIntersects<LineString, Vec2>)));
		method("bool intersects(const Line& in) const", asFUNCTION((detail::ShapeIntersects<LineString, Line>)));
		method("bool intersects(const Bezier2& in) const", asFUNCTION((detail::ShapeIntersects<LineString, Bezier2>)));
		method("bool intersects(const Bezier3& in) const", asFUNCTION((detail::ShapeIntersects<LineString, Bezier3>)));
		method("bool intersects(const Rect& in) const", asFUNCTION((detail::ShapeIntersects<LineString, Rect>)));
		method("bool intersects(const RectF& in) const", asFUNCTION((detail::ShapeIntersects<LineString, RectF>)));
		method("bool intersects(const Circle& in) const", asFUNCTION((detail::ShapeIntersects<LineString, Circle>)));
		method("bool intersects(const Ellipse& in) const", asFUNCTION((detail::ShapeIntersects<LineString, Ellipse>)));
		method("bool intersects(const Triangle& in) const", asFUNCTION((detail::ShapeIntersects<LineString, Triangle>)));
		method("bool intersects(const Quad& in) const", asFUNCTION((detail::ShapeIntersects<LineString, Quad>)));
		method("bool intersects(const RoundRect& in) const", asFUNCTION((detail::ShapeIntersects<LineString, RoundRect>)));
		method("bool intersects(const Polygon& in) const", asFUNCTION((detail::ShapeIntersects<LineString, Polygon>)));
		method("bool intersects(const LineString& in) const", asFUNCTION((detail::ShapeIntersects<LineString, LineString>)));

		// The wrapper returns the reference it gets from draw(), with the return type written out.
		// Left to deduction, the lambda would return a copy of the whole line string, contrary to
		// the declaration.
		method("const LineString& draw(const ColorF& in = Palette::White) const", asFunctionPtr(+[](const ColorF& color, const LineString& s) -> const LineString& { return s.draw(color); }));
		method("const LineString& draw(double, const ColorF& in = Palette::White) const", asFunctionPtr(+[](const double thickness, const ColorF& color, const LineString& s) -> const LineString&
			{
				return s.draw(thickness, color);
			}));
		method("const LineString& draw(const LineStyle& in, double, const ColorF& in = Palette::White) const", asFunctionPtr(+[](const LineStyle& style, const double thickness, const ColorF& color, const LineString& s) -> const LineString&
			{
				return s.draw(style, thickness, color);
			}));
		// Closing the outline is a method of its own here and not a closeRing flag as in the
		// calculations above, so the arguments match those of draw one for one.
		method("const LineString& drawClosed(const ColorF& in = Palette::White) const", asFunctionPtr(+[](const ColorF& color, const LineString& s) -> const LineString& { return s.drawClosed(color); }));
		method("const LineString& drawClosed(double, const ColorF& in = Palette::White) const", asFunctionPtr(+[](const double thickness, const ColorF& color, const LineString& s) -> const LineString&
			{
				return s.drawClosed(thickness, color);
			}));
		method("const LineString& drawClosed(const LineStyle& in, double, const ColorF& in = Palette::White) const", asFunctionPtr(+[](const LineStyle& style, const double thickness, const ColorF& color, const LineString& s) -> const LineString&
			{
				return s.drawClosed(style, thickness, color);
			}));
		// inout hands over the caller's own object; with "in" the exchange could be lost in a
		// temporary copy. As LineString is a value type, AngelScript accepts this declaration only
		// when the engine property asEP_ALLOW_UNSAFE_REFERENCES is on.
		method("void swap(LineString& inout)", asFunctionPtr(+[](LineString& other, LineString& s) noexcept { s.swap(other); }));
	}
}
