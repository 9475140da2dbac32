// Vec3 and Float3: one registration over both, the Float3 declarations made from the Vec3 ones
// (Float3 for Vec3, Float2 for Vec2, Float4 for Vec4, float for double; the conversion
// constructor takes the other type). Each declaration is served by a function typed with its own
// type: a Float3 travels in two SSE registers, a Vec3 through memory.
#include <angelscript.h>
#include <cstddef>
#include <new>
#include <string>
#include <type_traits>
#include "geometry/Vector2D.hpp"
#include "geometry/Vector3D.hpp"
#include "geometry/Vector4D.hpp"
#include "script/detail/ScriptBinding.hpp"
#include "script/detail/ScriptRegistration.hpp"
#include "script/detail/ScriptVectorBinding.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		// Registers the three-component vectors with the script engine: properties, constructors,
		// operators, measuring and editing methods, reordered component getters, and free
		// functions in a namespace named after the type. RegisterVec3 and RegisterFloat3
		// instantiate RegisterVector3D, whose declarations pass through Declaration3D, except for
		// the copy, conversion and three-component constructors, which are written out for each
		// type. Inside it, Arg decides how a vector parameter is taken in C++, so one lambda text
		// fits both instantiations. A declaration and its function are joined just by standing in
		// the same call, and a change to one calls for the same change to the other.
		template <class V>
		constexpr bool IsFloat3 = std::is_same_v<V, Float3>;

		template <class V>
		std::string Declaration3D(const char* vec3Declaration)
		{
			if constexpr (IsFloat3<V>)
			{
				// Vec2 and Vec4 are in the table because some members leave three components:
				// "Vec2 xz() const" becomes "Float2 xz() const", and "Vec4 xyz0() const" becomes
				// "Float4 xyz0() const".
				return detail::TranslatedDeclaration(vec3Declaration, { { "Vec3", "Float3" }, { "Vec2", "Float2" }, { "Vec4", "Float4" }, { "double", "float" } });
			}
			else
			{
				return vec3Declaration;
			}
		}

		// Builds V from the vector of the other precision. The components are cast explicitly
		// since the braces would refuse double to float; towards Float3 values are rounded,
		// towards Vec3 they are unchanged.
		template <class V, class Other>
		void ConstructConverted3(const Other& v, V* self) noexcept
		{
			using T = typename V::value_type;
			new (self) V{ static_cast<T>(v.x), static_cast<T>(v.y), static_cast<T>(v.z) };
		}

		// Serves the Float3 constructor from three components; Vec3 uses ConstructDoubleTriple
		// instead. self is raw memory from the engine, so the object is created in place.
		template <class V>
		void ConstructTriple(const typename V::value_type x, const typename V::value_type y, const typename V::value_type z, V* self) noexcept { new (self) V{ x, y, z }; }

		// The pair has the component type of V, so a Float3 is built from a Float2: (1, 2) and 3
		// give (1, 2, 3).
		template <class V>
		void ConstructXYThenZ(const Vector2D<typename V::value_type>& xy, const typename V::value_type z, V* self) noexcept { new (self) V{ xy.x, xy.y, z }; }

		// Mirror of ConstructXYThenZ: 1 and (2, 3) give (1, 2, 3). The parameter order must follow
		// the declaration it is registered with.
		template <class V>
		void ConstructXThenYZ(const typename V::value_type x, const Vector2D<typename V::value_type>& yz, V* self) noexcept { new (self) V{ x, yz.x, yz.y }; }

		// Reads three consecutive values of value_type. No count reaches this function; the three
		// entries in the list pattern of the registration are what guarantees them.
		template <class V>
		void ConstructFromList3(const typename V::value_type* list, V* self) noexcept { new (self) V{ list[0], list[1], list[2] }; }

		template <class V>
		void RegisterVector3D(asIScriptEngine* engine, const char* typeName)
		{
			using T = typename V::value_type;
			using V2 = Vector2D<T>;
			// The script engine hands a value of more than 16 bytes over by its address.
			using Arg = std::conditional_t<(sizeof(V) > 16), const V&, const V>;
			// Arg works out as const V for the 12-byte Float3 and as const V& for the 24-byte
			// Vec3. The script text declares a plain value in both cases; just the C++ side
			// follows the way the argument arrives.
			constexpr auto Method = asCALL_CDECL_OBJLAST;

			// Each method here is translated, even one such as hash, whose text has nothing to
			// replace.
			const auto method = [&](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(typeName, Declaration3D<V>(declaration).c_str(), function, Method);
			};

			engine->RegisterObjectProperty(typeName, Declaration3D<V>("double x").c_str(), offsetof(V, x));
			engine->RegisterObjectProperty(typeName, Declaration3D<V>("double y").c_str(), offsetof(V, y));
			engine->RegisterObjectProperty(typeName, Declaration3D<V>("double z").c_str(), offsetof(V, z));

			// Translation would turn both the copy and the conversion declaration into "void
			// f(const Float3& in)", leaving two constructors with one signature. Here each type
			// names the other one literally.
			if constexpr (IsFloat3<V>)
			{
				engine->RegisterObjectBehaviour(typeName, asBEHAVE_CONSTRUCT, "void f(const Float3& in)", asFUNCTION(CopyConstructBytes12), asCALL_CDECL_OBJLAST);
				engine->RegisterObjectBehaviour(typeName, asBEHAVE_CONSTRUCT, "void f(const Vec3& in)", asFUNCTION((ConstructConverted3<V, Vec3>)), asCALL_CDECL_OBJLAST);
				engine->RegisterObjectBehaviour(typeName, asBEHAVE_CONSTRUCT, "void f(float x, float y, float z)", asFUNCTION(ConstructTriple<V>), asCALL_CDECL_OBJLAST);
			}
			else
			{
				engine->RegisterObjectBehaviour(typeName, asBEHAVE_CONSTRUCT, "void f(const Vec3& in)", asFUNCTION(CopyConstructBytes24), asCALL_CDECL_OBJLAST);
				engine->RegisterObjectBehaviour(typeName, asBEHAVE_CONSTRUCT, "void f(const Float3& in)", asFUNCTION((ConstructConverted3<V, Float3>)), asCALL_CDECL_OBJLAST);
				engine->RegisterObjectBehaviour(typeName, asBEHAVE_CONSTRUCT, "void f(double x, double y, double z)", asFUNCTION(ConstructDoubleTriple), asCALL_CDECL_OBJLAST);
			}

			// The Vec2 part is translated too, because ConstructXYThenZ<V> takes a reference to
			// Vector2D<T>. For Float3, a declaration left at Vec2 would hand it the address of two
			// doubles to be read as floats.
			engine->RegisterObjectBehaviour(typeName, asBEHAVE_CONSTRUCT, Declaration3D<V>("void f(const Vec2& in, double)").c_str(), asFUNCTION(ConstructXYThenZ<V>), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectBehaviour(typeName, asBEHAVE_CONSTRUCT, Declaration3D<V>("void f(double, const Vec2& in)").c_str(), asFUNCTION(ConstructXThenYZ<V>), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectBehaviour(typeName, asBEHAVE_LIST_CONSTRUCT, Declaration3D<V>("void f(const double& in) {double, double, double}").c_str(), asFUNCTION(ConstructFromList3<V>), asCALL_CDECL_OBJLAST);

			method("double elem(size_t) const", asFunctionPtr(+[](const size_t i, const V& s) noexcept { return s.elem(i); }));
			method("Vec3 opNeg() const", asFunctionPtr(+[](const V& s) noexcept { return -s; }));
			method("Vec3 opAdd(Vec3) const", asFunctionPtr(+[](Arg v, const V& s) noexcept { return s + v; }));
			// s is the left operand and v the right one: (5, 7, 9) - (1, 2, 3) gives (4, 5, 6).
			// Turning them round would still compile.
			method("Vec3 opSub(Vec3) const", asFunctionPtr(+[](Arg v, const V& s) noexcept { return s - v; }));
			method("Vec3 opMul(double) const", asFunctionPtr(+[](const T k, const V& s) noexcept { return s * k; }));
			method("Vec3 opMul(Vec3) const", asFunctionPtr(+[](Arg v, const V& s) noexcept { return s * v; }));
			method("Vec3 opDiv(double) const", asFunctionPtr(+[](const T k, const V& s) noexcept { return s / k; }));
			method("Vec3 opDiv(Vec3) const", asFunctionPtr(+[](Arg v, const V& s) noexcept { return s / v; }));
			// Called for a scalar on the left, so 2 * (1, 2, 3) arrives with k = 2 and gives (2,
			// 4, 6).
			method("Vec3 opMul_r(double) const", asFunctionPtr(+[](const T k, const V& s) noexcept { return V{ (s.x * k), (s.y * k), (s.z * k) }; }));
			// -> V& keeps the lambda from returning a copy; the declaration promises a reference,
			// here to the object being changed.
			method("Vec3& opAddAssign(Vec3)", asFunctionPtr(+[](Arg v, V& s) noexcept -> V& { return (s += v); }));
			method("Vec3& opSubAssign(Vec3)", asFunctionPtr(+[](Arg v, V& s) noexcept -> V& { return (s -= v); }));
			method("Vec3& opMulAssign(double)", asFunctionPtr(+[](const T k, V& s) noexcept -> V& { return (s *= k); }));
			method("Vec3& opMulAssign(Vec3)", asFunctionPtr(+[](Arg v, V& s) noexcept -> V& { return (s *= v); }));
			method("Vec3& opDivAssign(double)", asFunctionPtr(+[](const T k, V& s) noexcept -> V& { return (s /= k); }));
			method("Vec3& opDivAssign(Vec3)", asFunctionPtr(+[](Arg v, V& s) noexcept -> V& { return (s /= v); }));
			// Takes const V& rather than Arg: the declaration has a reference parameter, so the
			// engine passes an address even for the 12-byte Float3. The test is exact, and a NaN
			// component makes the result false.
			method("bool opEquals(const Vec3& in) const", asFunctionPtr(+[](const V& v, const V& s) noexcept { return ((s.x == v.x) && (s.y == v.y) && (s.z == v.z)); }));
			method("bool epsilonEquals(Vec3, double) const", asFunctionPtr(+[](Arg v, const T e, const V& s) noexcept { return s.epsilonEquals(v, e); }));
			method("bool hasSameDirection(Vec3) const", asFunctionPtr(+[](Arg v, const V& s) noexcept { return s.hasSameDirection(v); }));
			method("bool hasOppositeDirection(Vec3) const", asFunctionPtr(+[](Arg v, const V& s) noexcept { return s.hasOppositeDirection(v); }));
			method("bool isZero() const", asFunctionPtr(+[](const V& s) noexcept { return s.isZero(); }));
			method("bool hasNaN() const", asFunctionPtr(+[](const V& s) noexcept { return s.hasNaN(); }));
			method("double minComponent() const", asFunctionPtr(+[](const V& s) noexcept { return s.minComponent(); }));
			method("double maxComponent() const", asFunctionPtr(+[](const V& s) noexcept { return s.maxComponent(); }));
			method("void clear()", asFunctionPtr(+[](V& s) noexcept { s.clear(); }));
			method("Vec3 withX(double) const", asFunctionPtr(+[](const T v, const V& s) noexcept { return s.withX(v); }));
			method("Vec3 withY(double) const", asFunctionPtr(+[](const T v, const V& s) noexcept { return s.withY(v); }));
			method("Vec3 withZ(double) const", asFunctionPtr(+[](const T v, const V& s) noexcept { return s.withZ(v); }));
			method("Vec3& set(double, double, double)", asFunctionPtr(+[](const T x, const T y, const T z, V& s) noexcept -> V& { return s.set(x, y, z); }));
			method("Vec3& set(Vec3)", asFunctionPtr(+[](Arg v, V& s) noexcept -> V& { return s.set(v); }));
			method("Vec3 movedBy(double, double, double) const", asFunctionPtr(+[](const T x, const T y, const T z, const V& s) noexcept { return s.movedBy(x, y, z); }));
			method("Vec3 movedBy(Vec3) const", asFunctionPtr(+[](Arg v, const V& s) noexcept { return s.movedBy(v); }));
			method("Vec3& moveBy(double, double, double)", asFunctionPtr(+[](const T x, const T y, const T z, V& s) noexcept -> V& { return s.moveBy(x, y, z); }));
			method("Vec3& moveBy(Vec3)", asFunctionPtr(+[](Arg v, V& s) noexcept -> V& { return s.moveBy(v); }));
			method("double dot(Vec3) const", asFunctionPtr(+[](Arg v, const V& s) noexcept { return s.dot(v); }));
			// Order counts in a cross product: s is the left factor and v the right, and swapping
			// them flips the sign of the result.
			method("Vec3 cross(Vec3) const", asFunctionPtr(+[](Arg v, const V& s) noexcept { return s.cross(v); }));
			method("double angleTo(Vec3) const", asFunctionPtr(+[](Arg v, const V& s) noexcept { return s.angleTo(v); }));
			method("Vec3 projectOnVector(Vec3) const", asFunctionPtr(+[](Arg v, const V& s) noexcept { return s.projectOnVector(v); }));
			method("Vec3 projectOnPlane(Vec3) const", asFunctionPtr(+[](Arg v, const V& s) noexcept { return s.projectOnPlane(v); }));
			method("double length() const", asFunctionPtr(+[](const V& s) noexcept { return s.length(); }));
			method("double lengthSq() const", asFunctionPtr(+[](const V& s) noexcept { return s.lengthSq(); }));
			method("double invLength() const", asFunctionPtr(+[](const V& s) noexcept { return s.invLength(); }));
			method("double manhattanLength() const", asFunctionPtr(+[](const V& s) noexcept { return s.manhattanLength(); }));
			method("double manhattanDistanceFrom(double, double, double) const", asFunctionPtr(+[](const T x, const T y, const T z, const V& s) noexcept { return s.manhattanDistanceFrom(x, y, z); }));
			method("double manhattanDistanceFrom(Vec3) const", asFunctionPtr(+[](Arg v, const V& s) noexcept { return s.manhattanDistanceFrom(v); }));
			method("double distanceFrom(double x, double y, double z) const", asFunctionPtr(+[](const T x, const T y, const T z, const V& s) noexcept { return s.distanceFrom(x, y, z); }));
			method("double distanceFrom(Vec3) const", asFunctionPtr(+[](Arg v, const V& s) noexcept { return s.distanceFrom(v); }));
			method("double distanceFromSq(double x, double y, double z) const", asFunctionPtr(+[](const T x, const T y, const T z, const V& s) noexcept { return s.distanceFromSq(x, y, z); }));
			method("double distanceFromSq(Vec3) const", asFunctionPtr(+[](Arg v, const V& s) noexcept { return s.distanceFromSq(v); }));
			method("Vec3 withLength(double) const", asFunctionPtr(+[](const T n, const V& s) noexcept { return s.withLength(n); }));
			// Works on the script's own object and returns it, whereas withLength takes s as const
			// and returns a new vector. The same pairing holds for limitLength and
			// limitLengthSelf, and for normalized and normalize.
			method("Vec3& setLength(double)", asFunctionPtr(+[](const T n, V& s) noexcept -> V& { return s.setLength(n); }));
			method("Vec3 limitLength(double) const", asFunctionPtr(+[](const T n, const V& s) noexcept { return s.limitLength(n); }));
			method("Vec3& limitLengthSelf(double)", asFunctionPtr(+[](const T n, V& s) noexcept -> V& { return s.limitLengthSelf(n); }));
			method("Vec3 normalized() const", asFunctionPtr(+[](const V& s) noexcept { return s.normalized(); }));
			method("Vec3& normalize()", asFunctionPtr(+[](V& s) noexcept -> V& { return s.normalize(); }));
			method("Vec3 getMidpoint(Vec3) const", asFunctionPtr(+[](Arg v, const V& s) noexcept { return s.getMidpoint(v); }));
			method("Vec3 lerp(Vec3, double) const", asFunctionPtr(+[](Arg v, const T t, const V& s) noexcept { return s.lerp(v, t); }));
			method("size_t hash() const", asFunctionPtr(+[](const V& s) noexcept { return s.hash(); }));
			// Naming V2 fixes the return type the lambda deduces, so it is the Vector2D<T> that
			// the declaration promises, whatever type the getter itself returns.
			method("Vec2 xx() const", asFunctionPtr(+[](const V& s) noexcept { return V2{ s.xx() }; }));
			method("Vec2 xy() const", asFunctionPtr(+[](const V& s) noexcept { return V2{ s.xy() }; }));
			method("Vec2 xz() const", asFunctionPtr(+[](const V& s) noexcept { return V2{ s.xz() }; }));
			method("Vec2 yx() const", asFunctionPtr(+[](const V& s) noexcept { return V2{ s.yx() }; }));
			method("Vec2 yy() const", asFunctionPtr(+[](const V& s) noexcept { return V2{ s.yy() }; }));
			method("Vec2 yz() const", asFunctionPtr(+[](const V& s) noexcept { return V2{ s.yz() }; }));
			method("Vec2 zx() const", asFunctionPtr(+[](const V& s) noexcept { return V2{ s.zx() }; }));
			method("Vec2 zy() const", asFunctionPtr(+[](const V& s) noexcept { return V2{ s.zy() }; }));
			method("Vec2 zz() const", asFunctionPtr(+[](const V& s) noexcept { return V2{ s.zz() }; }));
			method("Vec3 xxx() const", asFunctionPtr(+[](const V& s) noexcept { return V{ s.xxx() }; }));
			method("Vec3 xyz() const", asFunctionPtr(+[](const V& s) noexcept { return V{ s.x, s.y, s.z }; }));
			// Put together from the components directly: (1, 2, 3) gives (1, 3, 2) here, (2, 3, 1)
			// from yzx and (3, 1, 2) from zxy.
			method("Vec3 xzy() const", asFunctionPtr(+[](const V& s) noexcept { return V{ s.x, s.z, s.y }; }));
			method("Vec3 yyy() const", asFunctionPtr(+[](const V& s) noexcept { return V{ s.yyy() }; }));
			method("Vec3 yxz() const", asFunctionPtr(+[](const V& s) noexcept { return V{ s.yxz() }; }));
			method("Vec3 yzx() const", asFunctionPtr(+[](const V& s) noexcept { return V{ s.y, s.z, s.x }; }));
			method("Vec3 zzz() const", asFunctionPtr(+[](const V& s) noexcept { return V{ s.zzz() }; }));
			method("Vec3 zxy() const", asFunctionPtr(+[](const V& s) noexcept { return V{ s.z, s.x, s.y }; }));
			method("Vec3 zyx() const", asFunctionPtr(+[](const V& s) noexcept { return V{ s.zyx() }; }));
			// Vector4D<T> is named for the same reason as V2 above, so the Float3 version returns
			// floats to fit its Float4 declaration.
			method("Vec4 xyz0() const", asFunctionPtr(+[](const V& s) noexcept { return Vector4D<T>{ s.xyz0() }; }));
			method("Vec4 xyz1() const", asFunctionPtr(+[](const V& s) noexcept { return Vector4D<T>{ s.xyz1() }; }));

			const auto function = [&](const char* declaration, const asSFuncPtr& f)
			{
				engine->RegisterGlobalFunction(Declaration3D<V>(declaration).c_str(), f, asCALL_CDECL);
			};

			// Functions registered from here are reached as Vec3::Zero() or Float3::Zero(). The
			// setting belongs to the engine and would outlast this function.
			engine->SetDefaultNamespace(typeName);
			function("Vec3 Zero()", asFunctionPtr(+[]() noexcept { return V::Zero(); }));
			function("Vec3 One()", asFunctionPtr(+[]() noexcept { return V::One(); }));
			// Without an argument the script compiler supplies the 1 from the declaration text;
			// the length defaults of the direction functions work the same way.
			function("Vec3 All(double value = 1)", asFunctionPtr(+[](const T v) noexcept { return V::All(v); }));
			function("Vec3 UnitX()", asFunctionPtr(+[]() noexcept { return V::UnitX(); }));
			function("Vec3 UnitY()", asFunctionPtr(+[]() noexcept { return V::UnitY(); }));
			function("Vec3 UnitZ()", asFunctionPtr(+[]() noexcept { return V::UnitZ(); }));
			function("Vec3 Left(double length = 1)", asFunctionPtr(+[](const T n) noexcept { return V::Left(n); }));
			function("Vec3 Right(double length = 1)", asFunctionPtr(+[](const T n) noexcept { return V::Right(n); }));
			function("Vec3 Up(double length = 1)", asFunctionPtr(+[](const T n) noexcept { return V::Up(n); }));
			function("Vec3 Down(double length = 1)", asFunctionPtr(+[](const T n) noexcept { return V::Down(n); }));
			function("Vec3 Forward(double length = 1)", asFunctionPtr(+[](const T n) noexcept { return V::Forward(n); }));
			function("Vec3 Backward(double length = 1)", asFunctionPtr(+[](const T n) noexcept { return V::Backward(n); }));
			// Must come after the last function call above; whatever is registered next on this
			// engine would otherwise go into typeName.
			engine->SetDefaultNamespace("");
		}
	}

	// Adds members to an existing script type, so Vec3 and the other types in its signatures,
	// Float3, Vec2 and Vec4, have to be registered as types beforehand.
	void RegisterVec3(asIScriptEngine* engine)
	{
		RegisterVector3D<Vec3>(engine, "Vec3");
	}

	// Here the signatures need Float2, Float4 and Vec3. Float3 and Vec3 refer to each other
	// through their conversion constructors, so both types must exist before either of these
	// calls.
	void RegisterFloat3(asIScriptEngine* engine)
	{
		RegisterVector3D<Float3>(engine, "Float3");
	}
}
