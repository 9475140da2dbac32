// Vec2 and Float2: one registration over both, the Float2 declarations made from the Vec2 ones
// (Float2 for Vec2, float for double, Float3 for Vec3) but for the three that keep their Vec2 or
// double form. Each declaration is served by a function typed with its own type, never by a
// member of a type of the same bytes.
#include <angelscript.h>
#include <cstddef>
#include <new>
#include <string>
#include <type_traits>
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
#include "geometry/Vector3D.hpp"
#include "script/detail/ScriptBinding.hpp"
#include "script/detail/ScriptRegistration.hpp"
#include "script/detail/ScriptVectorBinding.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		// Gives the script engine the properties, constructors, methods and namespace functions of
		// its two-component vectors. RegisterVec2 and RegisterFloat2 both run RegisterVector2D,
		// which pairs each signature with a lambda or helper typed on V and its value_type; most
		// signatures are written once in Vec2 form and pass through Declaration on the way. Text
		// and function must change together, because the engine calls by the text and the C++
		// compiler does not compare the two. The default namespace is switched for the free
		// functions and cleared afterwards.
		template <class V>
		constexpr bool IsFloat2 = std::is_same_v<V, Float2>;

		/// The declaration for V: the Vec2 text itself, or its Float2 form.
		template <class V>
		std::string Declaration(const char* vec2Declaration)
		{
			if constexpr (IsFloat2<V>)
			{
				// For example, "Vec2 opMul(double) const" becomes "Float2 opMul(float) const", and
				// "Vec3 xy0() const" becomes "Float3 xy0() const". Other names, such as Point,
				// RectF and size_t, have no entry in the table.
				return detail::TranslatedDeclaration(vec2Declaration, { { "Vec2", "Float2" }, { "Vec3", "Float3" }, { "double", "float" } });
			}
			else
			{
				return vec2Declaration;
			}
		}

		// Widens the vector to Vec2 first, so both script types use the same ShapeQuery overloads
		// and a Float2 is tested as doubles. The vector comes last because the object-last
		// convention passes the script's object as the final argument.
		template <class V, class Shape>
		bool VectorIntersects(const Shape& shape, const V& self)
		{
			return ShapeQuery::Intersects(Vec2{ self }, shape);
		}

		// Builds the vector in memory the engine has already set aside, hence placement new
		// instead of an assignment to *self, which holds no constructed V yet.
		template <class V>
		void ConstructFromPoint(const Point& p, V* self) noexcept { new (self) V{ p }; }

		// Converts between the two precisions. The casts are needed because brace initialization
		// rejects narrowing from double to float; a Vec2 holding 0.1 is rounded to a float on the
		// way to Float2, while Float2 to Vec2 keeps its value exactly.
		template <class V, class Other>
		void ConstructConverted(const Other& v, V* self) noexcept { new (self) V{ static_cast<typename V::value_type>(v.x), static_cast<typename V::value_type>(v.y) }; }

		// Reads two packed values from the engine's list buffer. No count is passed, so the length
		// rests on the {float, float} or {double, double} pattern in the registration; the script
		// list {3, 4} gives x = 3 and y = 4.
		template <class V>
		void ConstructFromList(const typename V::value_type* list, V* self) noexcept { new (self) V{ list[0], list[1] }; }

		// Yields the NaN in V's own component type. Next to a float in a conditional, a double NaN
		// would promote the result to double, and the Float2 getAngle lambda would return a double
		// where its declaration promises a float.
		template <class V>
		[[nodiscard]]
		constexpr typename V::value_type NaNOf() noexcept
		{
			if constexpr (IsFloat2<V>)
			{
				return detail::ScriptNaNF;
			}
			else
			{
				return detail::ScriptNaN;
			}
		}

		template <class V>
		void RegisterVector2D(asIScriptEngine* engine, const char* typeName)
		{
			using T = typename V::value_type;
			// With this convention the declared parameters come first and the object last, which
			// is why every lambda below that serves a method ends in s.
			constexpr auto Method = asCALL_CDECL_OBJLAST;

			// The temporary string behind c_str() lives until RegisterObjectMethod has returned,
			// so the pointer stays valid for the whole call.
			const auto method = [&](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(typeName, Declaration<V>(declaration).c_str(), function, Method);
			};

			// Registers the text as given, for signatures where a replacement would be wrong, such
			// as a parameter that stays double for Float2, or where there is nothing to replace.
			const auto keptMethod = [&](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(typeName, declaration, function, Method);
			};

			// Scripts read and write the members directly at these offsets, so the declared type
			// has to match their width. Float2 needs the translated "float x"; declared as double,
			// an access would span eight bytes instead of four.
			engine->RegisterObjectProperty(typeName, Declaration<V>("double x").c_str(), offsetof(V, x));
			engine->RegisterObjectProperty(typeName, Declaration<V>("double y").c_str(), offsetof(V, y));

			// The constructors are spelled out for each type because translation would turn "void
			// f(const Vec2& in)" into "void f(const Float2& in)", and the conversion from the
			// other type would collide with the copy constructor.
			if constexpr (IsFloat2<V>)
			{
				engine->RegisterObjectBehaviour(typeName, asBEHAVE_CONSTRUCT, "void f(const Float2& in)", asFUNCTION(CopyConstructFloats8), asCALL_CDECL_OBJLAST);
				engine->RegisterObjectBehaviour(typeName, asBEHAVE_CONSTRUCT, "void f(float x, float y)", asFUNCTION(ConstructFloatPair), asCALL_CDECL_OBJLAST);
				engine->RegisterObjectBehaviour(typeName, asBEHAVE_CONSTRUCT, "void f(const Point& in)", asFUNCTION(ConstructFromPoint<V>), asCALL_CDECL_OBJLAST);
				// The inner parentheses keep the comma between the template arguments from
				// splitting the asFUNCTION macro's single argument.
				engine->RegisterObjectBehaviour(typeName, asBEHAVE_CONSTRUCT, "void f(const Vec2& in)", asFUNCTION((ConstructConverted<V, Vec2>)), asCALL_CDECL_OBJLAST);
				engine->RegisterObjectBehaviour(typeName, asBEHAVE_LIST_CONSTRUCT, "void f(const float& in) {float, float}", asFUNCTION(ConstructFromList<V>), asCALL_CDECL_OBJLAST);
			}
			else
			{
				engine->RegisterObjectBehaviour(typeName, asBEHAVE_CONSTRUCT, "void f(const Vec2& in)", asFUNCTION(CopyConstructBytes16), asCALL_CDECL_OBJLAST);
				engine->RegisterObjectBehaviour(typeName, asBEHAVE_CONSTRUCT, "void f(double x, double y)", asFUNCTION(ConstructDoublePair), asCALL_CDECL_OBJLAST);
				engine->RegisterObjectBehaviour(typeName, asBEHAVE_CONSTRUCT, "void f(const Point& in)", asFUNCTION(ConstructFromPoint<V>), asCALL_CDECL_OBJLAST);
				engine->RegisterObjectBehaviour(typeName, asBEHAVE_CONSTRUCT, "void f(const Float2& in)", asFUNCTION((ConstructConverted<V, Float2>)), asCALL_CDECL_OBJLAST);
				engine->RegisterObjectBehaviour(typeName, asBEHAVE_LIST_CONSTRUCT, "void f(const double& in) {double, double}", asFUNCTION(ConstructFromList<V>), asCALL_CDECL_OBJLAST);
			}

			// The unary plus turns each captureless lambda into a plain function pointer, the form
			// asFunctionPtr needs to give the engine a callable address.
			method("double elem(size_t) const", asFunctionPtr(+[](const size_t i, const V& s) noexcept { return s.elem(i); }));
			method("Vec2 opNeg() const", asFunctionPtr(+[](const V& s) noexcept { return -s; }));
			method("Vec2 opAdd(Vec2) const", asFunctionPtr(+[](const V v, const V& s) noexcept { return s + v; }));
			// The script expression a - b arrives with a as s and b as v, hence s - v: (5, 7) -
			// (2, 3) gives (3, 4). Division depends on the same order.
			method("Vec2 opSub(Vec2) const", asFunctionPtr(+[](const V v, const V& s) noexcept { return s - v; }));
			method("Vec2 opMul(double) const", asFunctionPtr(+[](const T k, const V& s) noexcept { return s * k; }));
			method("Vec2 opMul(Vec2) const", asFunctionPtr(+[](const V v, const V& s) noexcept { return s * v; }));
			method("Vec2 opDiv(double) const", asFunctionPtr(+[](const T k, const V& s) noexcept { return s / k; }));
			method("Vec2 opDiv(Vec2) const", asFunctionPtr(+[](const V v, const V& s) noexcept { return s / v; }));

			// opMul_r serves a scalar on the left: 2 * v calls it on v with k = 2, so (3, 4)
			// becomes (6, 8). Float2 takes it from a helper, Vec2 from a lambda.
			if constexpr (IsFloat2<V>)
			{
				method("Vec2 opMul_r(double) const", asFUNCTION(ScaleFloatPair));
			}
			else
			{
				method("Vec2 opMul_r(double) const", asFunctionPtr(+[](const T k, const V& s) noexcept { return V{ (s.x * k), (s.y * k) }; }));
			}

			// The explicit -> V& matters wherever a reference is declared. Without it the lambda
			// would deduce a plain V and return a copy, while the engine expects the address of
			// the object.
			method("Vec2& opAddAssign(Vec2)", asFunctionPtr(+[](const V v, V& s) noexcept -> V& { return (s += v); }));
			method("Vec2& opSubAssign(Vec2)", asFunctionPtr(+[](const V v, V& s) noexcept -> V& { return (s -= v); }));
			method("Vec2& opMulAssign(double)", asFunctionPtr(+[](const T k, V& s) noexcept -> V& { return (s *= k); }));
			method("Vec2& opMulAssign(Vec2)", asFunctionPtr(+[](const V v, V& s) noexcept -> V& { return (s *= v); }));
			method("Vec2& opDivAssign(double)", asFunctionPtr(+[](const T k, V& s) noexcept -> V& { return (s /= k); }));
			method("Vec2& opDivAssign(Vec2)", asFunctionPtr(+[](const V v, V& s) noexcept -> V& { return (s /= v); }));
			// Compares exactly, component by component, so a vector with a NaN is unequal even to
			// itself, and 0.0 equals -0.0. The declared reference parameter is why v is const V&.
			method("bool opEquals(const Vec2& in) const", asFunctionPtr(+[](const V& v, const V& s) noexcept { return ((s.x == v.x) && (s.y == v.y)); }));
			method("bool epsilonEquals(Vec2, double) const", asFunctionPtr(+[](const V v, const T e, const V& s) noexcept { return s.epsilonEquals(v, e); }));
			method("bool hasSameDirection(Vec2) const", asFunctionPtr(+[](const V v, const V& s) noexcept { return s.hasSameDirection(v); }));
			method("bool hasOppositeDirection(Vec2) const", asFunctionPtr(+[](const V v, const V& s) noexcept { return s.hasOppositeDirection(v); }));
			method("bool isZero() const", asFunctionPtr(+[](const V& s) noexcept { return s.isZero(); }));
			method("bool hasNaN() const", asFunctionPtr(+[](const V& s) noexcept { return s.hasNaN(); }));
			method("double minComponent() const", asFunctionPtr(+[](const V& s) noexcept { return s.minComponent(); }));
			method("double maxComponent() const", asFunctionPtr(+[](const V& s) noexcept { return s.maxComponent(); }));
			method("void clear()", asFunctionPtr(+[](V& s) noexcept { s.clear(); }));
			method("Vec2 withX(double) const", asFunctionPtr(+[](const T x, const V& s) noexcept { return s.withX(x); }));
			method("Vec2 withY(double) const", asFunctionPtr(+[](const T y, const V& s) noexcept { return s.withY(y); }));
			method("Vec2& set(double, double)", asFunctionPtr(+[](const T x, const T y, V& s) noexcept -> V& { return s.set(x, y); }));
			method("Vec2& set(Vec2)", asFunctionPtr(+[](const V v, V& s) noexcept -> V& { return s.set(v); }));
			method("Vec2 movedBy(double, double) const", asFunctionPtr(+[](const T x, const T y, const V& s) noexcept { return s.movedBy(x, y); }));
			method("Vec2 movedBy(Vec2) const", asFunctionPtr(+[](const V v, const V& s) noexcept { return s.movedBy(v); }));
			method("Vec2& moveBy(double, double)", asFunctionPtr(+[](const T x, const T y, V& s) noexcept -> V& { return s.moveBy(x, y); }));
			method("Vec2& moveBy(Vec2)", asFunctionPtr(+[](const V v, V& s) noexcept -> V& { return s.moveBy(v); }));
			// Translated by hand because keptMethod does not do it: the return type must follow V,
			// while the RectF parameter is the same for both types.
			keptMethod(Declaration<V>("Vec2 clamped(const RectF& in) const").c_str(), asFunctionPtr(+[](const RectF& r, const V& s) noexcept { return s.clamped(r); }));
			keptMethod(Declaration<V>("Vec2& clamp(const RectF& in)").c_str(), asFunctionPtr(+[](const RectF& r, V& s) noexcept -> V& { return s.clamp(r); }));
			method("double dot(Vec2) const", asFunctionPtr(+[](const V v, const V& s) noexcept { return s.dot(v); }));
			method("double cross(Vec2) const", asFunctionPtr(+[](const V v, const V& s) noexcept { return s.cross(v); }));
			method("double length() const", asFunctionPtr(+[](const V& s) noexcept { return s.length(); }));
			method("double lengthSq() const", asFunctionPtr(+[](const V& s) noexcept { return s.lengthSq(); }));
			method("double invLength() const", asFunctionPtr(+[](const V& s) noexcept { return s.invLength(); }));
			method("double manhattanLength() const", asFunctionPtr(+[](const V& s) noexcept { return s.manhattanLength(); }));
			method("double manhattanDistanceFrom(double, double) const", asFunctionPtr(+[](const T x, const T y, const V& s) noexcept { return s.manhattanDistanceFrom(x, y); }));
			method("double manhattanDistanceFrom(Vec2) const", asFunctionPtr(+[](const V v, const V& s) noexcept { return s.manhattanDistanceFrom(v); }));
			method("double distanceFrom(double x, double y) const", asFunctionPtr(+[](const T x, const T y, const V& s) noexcept { return s.distanceFrom(x, y); }));
			method("double distanceFrom(Vec2) const", asFunctionPtr(+[](const V v, const V& s) noexcept { return s.distanceFrom(v); }));
			method("double distanceFromSq(double x, double y) const", asFunctionPtr(+[](const T x, const T y, const V& s) noexcept { return s.distanceFromSq(x, y); }));
			method("double distanceFromSq(Vec2) const", asFunctionPtr(+[](const V v, const V& s) noexcept { return s.distanceFromSq(v); }));
			method("Vec2 withLength(double) const", asFunctionPtr(+[](const T n, const V& s) noexcept { return s.withLength(n); }));
			method("Vec2& setLength(double)", asFunctionPtr(+[](const T n, V& s) noexcept -> V& { return s.setLength(n); }));
			method("Vec2 limitLength(double) const", asFunctionPtr(+[](const T n, const V& s) noexcept { return s.limitLength(n); }));
			method("Vec2& limitLengthSelf(double)", asFunctionPtr(+[](const T n, V& s) noexcept -> V& { return s.limitLengthSelf(n); }));
			method("Vec2 normalized() const", asFunctionPtr(+[](const V& s) noexcept { return s.normalized(); }));
			method("Vec2& normalize()", asFunctionPtr(+[](V& s) noexcept -> V& { return s.normalize(); }));
			method("Vec2 rotated(double) const", asFunctionPtr(+[](const T a, const V& s) noexcept { return s.rotated(a); }));
			method("Vec2& rotate(double)", asFunctionPtr(+[](const T a, V& s) noexcept -> V& { return s.rotate(a); }));
			method("Vec2 rotatedAt(Vec2, double) const", asFunctionPtr(+[](const V c, const T a, const V& s) noexcept { return s.rotatedAt(c, a); }));
			method("Vec2& rotateAt(Vec2, double)", asFunctionPtr(+[](const V c, const T a, V& s) noexcept -> V& { return s.rotateAt(c, a); }));
			// A zero vector has no direction, so the script gets NaN and V::getAngle is not
			// called. The overload below needs two directions, so a zero vector on either side is
			// enough for NaN.
			method("double getAngle() const", asFunctionPtr(+[](const V& s) noexcept { return s.isZero() ? NaNOf<V>() : s.getAngle(); }));
			method("double getAngle(Vec2) const", asFunctionPtr(+[](const V v, const V& s) noexcept { return (s.isZero() || v.isZero()) ? NaNOf<V>() : s.getAngle(v); }));
			method("Vec2 getPerpendicularCW() const", asFunctionPtr(+[](const V& s) noexcept { return s.getPerpendicularCW(); }));
			method("Vec2 getPerpendicularCCW() const", asFunctionPtr(+[](const V& s) noexcept { return s.getPerpendicularCCW(); }));
			method("Vec2 getMidpoint(Vec2) const", asFunctionPtr(+[](const V v, const V& s) noexcept { return s.getMidpoint(v); }));
			method("Vec2 projection(Vec2) const", asFunctionPtr(+[](const V v, const V& s) noexcept { return s.projection(v); }));
			method("Vec2 getPointByAngleAndDistance(double, double) const", asFunctionPtr(+[](const T a, const T d, const V& s) noexcept { return s.getPointByAngleAndDistance(a, d); }));
			method("Vec2 lerp(Vec2, double) const", asFunctionPtr(+[](const V v, const T t, const V& s) noexcept { return s.lerp(v, t); }));
			method("Point asPoint() const", asFunctionPtr(+[](const V& s) noexcept { return s.asPoint(); }));
			// The radius stays double for Float2 as well, matching the lambda's const double r; a
			// translated declaration would have the engine pass a float. The position is widened
			// to Vec2 to fit.
			keptMethod("Circle asCircle(double) const", asFunctionPtr(+[](const double r, const V& s) noexcept { return Circle{ Vec2{ s }, r }; }));
			keptMethod("bool intersects(const Point& in) const", asFUNCTION((VectorIntersects<V, Point>)));
			// The parameter must stay Vec2 for both types. Declared as Float2, it would point at 8
			// bytes while this instantiation reads a 16-byte Vec2.
			keptMethod("bool intersects(const Vec2& in) const", asFUNCTION((VectorIntersects<V, Vec2>)));
			keptMethod("bool intersects(const Line& in) const", asFUNCTION((VectorIntersects<V, Line>)));
			keptMethod("bool intersects(const Bezier2& in) const", asFUNCTION((VectorIntersects<V, Bezier2>)));
			keptMethod("bool intersects(const Rect& in) const", asFUNCTION((VectorIntersects<V, Rect>)));
			keptMethod("bool intersects(const RectF& in) const", asFUNCTION((VectorIntersects<V, RectF>)));
			keptMethod("bool intersects(const Circle& in) const", asFUNCTION((VectorIntersects<V, Circle>)));
			keptMethod("bool intersects(const Ellipse& in) const", asFUNCTION((VectorIntersects<V, Ellipse>)));
			keptMethod("bool intersects(const Triangle& in) const", asFUNCTION((VectorIntersects<V, Triangle>)));
			keptMethod("bool intersects(const Quad& in) const", asFUNCTION((VectorIntersects<V, Quad>)));
			keptMethod("bool intersects(const RoundRect& in) const", asFUNCTION((VectorIntersects<V, RoundRect>)));
			keptMethod("bool intersects(const Polygon& in) const", asFUNCTION((VectorIntersects<V, Polygon>)));
			keptMethod("size_t hash() const", asFunctionPtr(+[](const V& s) noexcept { return s.hash(); }));
			method("Vec2 xx() const", asFunctionPtr(+[](const V& s) noexcept { return s.xx(); }));
			method("Vec2 xy() const", asFunctionPtr(+[](const V& s) noexcept { return s.xy(); }));
			method("Vec2 yx() const", asFunctionPtr(+[](const V& s) noexcept { return s.yx(); }));
			method("Vec2 yy() const", asFunctionPtr(+[](const V& s) noexcept { return s.yy(); }));
			method("Vec2 x0() const", asFunctionPtr(+[](const V& s) noexcept { return s.x0(); }));
			// Builds the result itself: (3, 4) gives (4, 0).
			method("Vec2 y0() const", asFunctionPtr(+[](const V& s) noexcept { return V{ s.y, 0 }; }));
			method("Vec3 xy0() const", asFunctionPtr(+[](const V& s) noexcept { return s.xy0(); }));

			const auto function = [&](const char* declaration, const asSFuncPtr& f)
			{
				engine->RegisterGlobalFunction(Declaration<V>(declaration).c_str(), f, asCALL_CDECL);
			};

			// From here registrations land in a namespace with the type's name, so scripts write
			// Vec2::Zero() or Float2::Zero().
			engine->SetDefaultNamespace(typeName);
			function("Vec2 Zero()", asFunctionPtr(+[]() noexcept { return V::Zero(); }));
			function("Vec2 One()", asFunctionPtr(+[]() noexcept { return V::One(); }));
			// The default value lives in the declaration text and is filled in by the script
			// compiler, so the lambda receives a value either way: Vec2::All() calls it with v =
			// 1.
			function("Vec2 All(double value = 1)", asFunctionPtr(+[](const T v) noexcept { return V::All(v); }));
			function("Vec2 UnitX()", asFunctionPtr(+[]() noexcept { return V::UnitX(); }));
			function("Vec2 UnitY()", asFunctionPtr(+[]() noexcept { return V::UnitY(); }));
			function("Vec2 Left(double length = 1)", asFunctionPtr(+[](const T n) noexcept { return V::Left(n); }));
			function("Vec2 Right(double length = 1)", asFunctionPtr(+[](const T n) noexcept { return V::Right(n); }));
			function("Vec2 Up(double length = 1)", asFunctionPtr(+[](const T n) noexcept { return V::Up(n); }));
			function("Vec2 Down(double length = 1)", asFunctionPtr(+[](const T n) noexcept { return V::Down(n); }));
			function("Vec2 AnchorCenter()", asFunctionPtr(+[]() noexcept { return V::AnchorCenter(); }));
			function("Vec2 AnchorTopLeft()", asFunctionPtr(+[]() noexcept { return V::AnchorTopLeft(); }));
			function("Vec2 AnchorTopCenter()", asFunctionPtr(+[]() noexcept { return V::AnchorTopCenter(); }));
			function("Vec2 AnchorTopRight()", asFunctionPtr(+[]() noexcept { return V::AnchorTopRight(); }));
			function("Vec2 AnchorRightCenter()", asFunctionPtr(+[]() noexcept { return V::AnchorRightCenter(); }));
			function("Vec2 AnchorBottomRight()", asFunctionPtr(+[]() noexcept { return V::AnchorBottomRight(); }));
			function("Vec2 AnchorBottomCenter()", asFunctionPtr(+[]() noexcept { return V::AnchorBottomCenter(); }));
			function("Vec2 AnchorBottomLeft()", asFunctionPtr(+[]() noexcept { return V::AnchorBottomLeft(); }));
			function("Vec2 AnchorLeftCenter()", asFunctionPtr(+[]() noexcept { return V::AnchorLeftCenter(); }));
			// Restores the global namespace. Without this, later registrations on the engine would
			// end up inside typeName.
			engine->SetDefaultNamespace("");
		}
	}

	// Adds members but does not create the type. Vec2, Float2, Vec3, Point, RectF, Circle and the
	// other types named in the signatures must already be registered, or the declarations cannot
	// be parsed.
	void RegisterVec2(asIScriptEngine* engine)
	{
		RegisterVector2D<Vec2>(engine, "Vec2");
	}

	// Vec2 and Float2 name each other in their constructors, so both types have to exist in the
	// engine before either of these two functions runs.
	void RegisterFloat2(asIScriptEngine* engine)
	{
		RegisterVector2D<Float2>(engine, "Float2");
	}
}
