// Vec4 and Float4: one registration over both, the Float4 declarations made from the Vec4 ones
// (Float4, Float3, Float2 and float for Vec4, Vec3, Vec2 and double; the conversion constructor
// takes the other type). A Float4 travels in two SSE registers; a Vec4 is handed over by address.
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
		// Chooses, at compile time, between the two sets of declarations and natives below. Any
		// type other than Float4 takes the Vec4 side.
		template <class V>
		constexpr bool IsFloat4 = std::is_same_v<V, Float4>;

		// Gives the declaration text for V from the one written for Vec4. With V = Float4, "Vec4
		// opMul(double) const" comes out as "Float4 opMul(float) const"; with V = Vec4 the text is
		// returned as it stands. The result is a temporary string, so the callers below take
		// c_str() inside the registering call itself, where the string is still alive.
		template <class V>
		std::string Declaration4D(const char* vec4Declaration)
		{
			if constexpr (IsFloat4<V>)
			{
				// These pairs must cover each type name in the declarations that differs between
				// the two vectors. A name left out would register a Float4 member with a Vec4 or
				// double parameter while its native reads floats. Names such as size_t and bool
				// are the same for both and need no pair.
				return detail::TranslatedDeclaration(vec4Declaration, { { "Vec4", "Float4" }, { "Vec3", "Float3" }, { "Vec2", "Float2" }, { "double", "float" } });
			}
			else
			{
				return vec4Declaration;
			}
		}

		// Numbers arrive by value, vectors by reference, as their declarations have them.
		template <class Part>
		using ConstructorArgument = std::conditional_t<std::is_arithmetic_v<Part>, const Part, const Part&>;

		// Builds a V in the memory the script engine provides, hence placement new, from any split
		// of its components into numbers and smaller vectors. Parts can't be deduced through
		// ConstructorArgument, so each use spells the list out, in the order of the script
		// parameters. The object pointer stands last because the constructors are registered as
		// asCALL_CDECL_OBJLAST.
		template <class V, class... Parts>
		void ConstructFromParts(ConstructorArgument<Parts>... parts, V* self) noexcept { new (self) V{ parts... }; }

		// Builds a V from the vector of the other precision, one component at a time. Going from
		// Vec4 to Float4 rounds each double to a float; going from Float4 to Vec4 widens each
		// float and keeps its value exactly.
		template <class V, class Other>
		void ConstructConverted4(const Other& v, V* self) noexcept
		{
			using T = typename V::value_type;
			// The casts are needed for the Float4 case, since an implicit double to float
			// conversion inside braces is a narrowing one.
			new (self) V{ static_cast<T>(v.x), static_cast<T>(v.y), static_cast<T>(v.z), static_cast<T>(v.w) };
		}

		// Builds a V from a script initialization list such as {1, 2, 3, 4}. The engine passes a
		// pointer to the list's values, and the pattern in the list constructor's declaration
		// fixes their number at four, so no count is passed or tested here.
		template <class V>
		void ConstructFromList4(const typename V::value_type* list, V* self) noexcept { new (self) V{ list[0], list[1], list[2], list[3] }; }

		// Registers the members and the namespace functions of one vector type. The declarations
		// are written for Vec4 and pass through Declaration4D; only the conversion constructors go
		// to the engine untranslated. The type called typeName and the other types the
		// declarations mention have to be registered before this runs, because the engine looks
		// them up while it parses each declaration.
		template <class V>
		void RegisterVector4D(asIScriptEngine* engine, const char* typeName)
		{
			using T = typename V::value_type;
			using V2 = Vector2D<T>;
			using V3 = Vector3D<T>;
			// The script engine hands a value of more than 16 bytes over by its address.
			using Arg = std::conditional_t<(sizeof(V) > 16), const V&, const V>;
			// With this convention the object arrives as the last argument, which is why s closes
			// the parameter list of each method lambda.
			constexpr auto Method = asCALL_CDECL_OBJLAST;

			// Translates and registers one method. The engine can't compare the native's C++
			// signature with the declaration text, so a parameter changed in one has to be changed
			// in the other by hand, in type and in order; a mismatch would show only as wrong
			// values when a script calls the method.
			const auto method = [&](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(typeName, Declaration4D<V>(declaration).c_str(), function, Method);
			};

			// The same translation for constructors. A declaration that has to name the other
			// vector type must not come through here, as the conversion constructors below show.
			const auto constructor = [&](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectBehaviour(typeName, asBEHAVE_CONSTRUCT, Declaration4D<V>(declaration).c_str(), function, asCALL_CDECL_OBJLAST);
			};

			// A property gives scripts direct access to the field at this offset. For Float4 the
			// text becomes "float x", which has to agree with the field's real type, as the engine
			// reads and writes that many bytes there.
			engine->RegisterObjectProperty(typeName, Declaration4D<V>("double x").c_str(), offsetof(V, x));
			engine->RegisterObjectProperty(typeName, Declaration4D<V>("double y").c_str(), offsetof(V, y));
			engine->RegisterObjectProperty(typeName, Declaration4D<V>("double z").c_str(), offsetof(V, z));
			engine->RegisterObjectProperty(typeName, Declaration4D<V>("double w").c_str(), offsetof(V, w));

			// Both branches register the same two declarations and differ only in the natives
			// behind them.
			if constexpr (IsFloat4<V>)
			{
				// After translation this reads "const Float4& in", so it is the copy constructor
				// and not the conversion from Vec4.
				constructor("void f(const Vec4& in)", asFUNCTION(CopyConstructBytes16));
				// The inner parentheses keep the commas of the template argument list from
				// splitting the asFUNCTION macro's single argument.
				constructor("void f(double x, double y, double z, double w)", asFUNCTION((ConstructFromParts<V, T, T, T, T>)));
			}
			else
			{
				constructor("void f(const Vec4& in)", asFUNCTION(CopyConstructBytes32));
				constructor("void f(double x, double y, double z, double w)", asFUNCTION(ConstructDoubleQuad));
			}

			// The remaining ways to split four components into numbers, pairs and triples. Each
			// Parts list repeats its declaration from left to right: (double, double, Vec2) is T,
			// T, V2, so f(1, 2, Vec2(3, 4)) passes 1 and 2 by value and the pair by reference.
			constructor("void f(double, double, const Vec2& in)", asFUNCTION((ConstructFromParts<V, T, T, V2>)));
			constructor("void f(double, const Vec2& in, double)", asFUNCTION((ConstructFromParts<V, T, V2, T>)));
			constructor("void f(const Vec2& in, double, double)", asFUNCTION((ConstructFromParts<V, V2, T, T>)));
			constructor("void f(const Vec2& in, const Vec2& in)", asFUNCTION((ConstructFromParts<V, V2, V2>)));
			constructor("void f(const Vec3& in, double)", asFUNCTION((ConstructFromParts<V, V3, T>)));
			constructor("void f(double, const Vec3& in)", asFUNCTION((ConstructFromParts<V, T, V3>)));

			if constexpr (IsFloat4<V>)
			{
				// Registered without the constructor helper, because translation would turn this
				// Vec4 into Float4 and declare the copy constructor a second time.
				engine->RegisterObjectBehaviour(typeName, asBEHAVE_CONSTRUCT, "void f(const Vec4& in)", asFUNCTION((ConstructConverted4<V, Vec4>)), asCALL_CDECL_OBJLAST);
			}
			else
			{
				// The opposite direction, with the native reading a Float4 and writing doubles.
				engine->RegisterObjectBehaviour(typeName, asBEHAVE_CONSTRUCT, "void f(const Float4& in)", asFUNCTION((ConstructConverted4<V, Float4>)), asCALL_CDECL_OBJLAST);
			}

			// The list pattern is translated together with the parameter. For Float4 the engine
			// therefore stores four floats in the list, which is what ConstructFromList4 reads
			// through its value_type pointer; an untranslated pattern would leave doubles there.
			engine->RegisterObjectBehaviour(typeName, asBEHAVE_LIST_CONSTRUCT, Declaration4D<V>("void f(const double& in) {double, double, double, double}").c_str(), asFUNCTION(ConstructFromList4<V>), asCALL_CDECL_OBJLAST);

			// The plus sign turns each captureless lambda into a plain function pointer, the form
			// asFunctionPtr needs. Methods that leave the object alone take it as const V&, those
			// that change it as V&.
			method("double elem(size_t) const", asFunctionPtr(+[](const size_t i, const V& s) noexcept { return s.elem(i); }));
			method("Vec4 opNeg() const", asFunctionPtr(+[](const V& s) noexcept { return -s; }));
			method("Vec4 opAdd(Vec4) const", asFunctionPtr(+[](Arg v, const V& s) noexcept { return s + v; }));
			// The argument comes first in the lambda but is the right-hand operand: for a - b the
			// engine passes b as v and a as s. With x components 5 and 3 this gives 2, and
			// swapping the two names would give -2.
			method("Vec4 opSub(Vec4) const", asFunctionPtr(+[](Arg v, const V& s) noexcept { return s - v; }));
			method("Vec4 opMul(double) const", asFunctionPtr(+[](const T k, const V& s) noexcept { return s * k; }));
			method("Vec4 opMul(Vec4) const", asFunctionPtr(+[](Arg v, const V& s) noexcept { return s * v; }));
			method("Vec4 opDiv(double) const", asFunctionPtr(+[](const T k, const V& s) noexcept { return s / k; }));
			method("Vec4 opDiv(Vec4) const", asFunctionPtr(+[](Arg v, const V& s) noexcept { return s / v; }));
			// Serves the script expression k * v, where the number stands on the left and has no
			// operator of its own for vectors. With k = 2 and (1, 2, 3, 4) the result is (2, 4, 6,
			// 8).
			method("Vec4 opMul_r(double) const", asFunctionPtr(+[](const T k, const V& s) noexcept { return V{ (s.x * k), (s.y * k), (s.z * k), (s.w * k) }; }));
			// The declaration promises a reference, so the trailing return type is required here
			// and in the other V& methods. Without it the lambda would deduce V and return a copy,
			// which doesn't match what the script expects to receive.
			method("Vec4& opAddAssign(Vec4)", asFunctionPtr(+[](Arg v, V& s) noexcept -> V& { return (s += v); }));
			method("Vec4& opSubAssign(Vec4)", asFunctionPtr(+[](Arg v, V& s) noexcept -> V& { return (s -= v); }));
			method("Vec4& opMulAssign(double)", asFunctionPtr(+[](const T k, V& s) noexcept -> V& { return (s *= k); }));
			method("Vec4& opMulAssign(Vec4)", asFunctionPtr(+[](Arg v, V& s) noexcept -> V& { return (s *= v); }));
			method("Vec4& opDivAssign(double)", asFunctionPtr(+[](const T k, V& s) noexcept -> V& { return (s /= k); }));
			method("Vec4& opDivAssign(Vec4)", asFunctionPtr(+[](Arg v, V& s) noexcept -> V& { return (s /= v); }));
			// Compares exactly, component by component, and the engine derives != from it. A
			// vector with a NaN component is therefore unequal even to itself, while 0.0 and -0.0
			// count as equal. Unlike the arithmetic methods it takes its argument by reference for
			// both types, as the declaration says.
			method("bool opEquals(const Vec4& in) const", asFunctionPtr(+[](const V& v, const V& s) noexcept { return ((s.x == v.x) && (s.y == v.y) && (s.z == v.z) && (s.w == v.w)); }));
			method("bool epsilonEquals(Vec4, double) const", asFunctionPtr(+[](Arg v, const T e, const V& s) noexcept { return s.epsilonEquals(v, e); }));
			method("bool hasSameDirection(Vec4) const", asFunctionPtr(+[](Arg v, const V& s) noexcept { return s.hasSameDirection(v); }));
			method("bool hasOppositeDirection(Vec4) const", asFunctionPtr(+[](Arg v, const V& s) noexcept { return s.hasOppositeDirection(v); }));
			method("bool isZero() const", asFunctionPtr(+[](const V& s) noexcept { return s.isZero(); }));
			method("bool hasNaN() const", asFunctionPtr(+[](const V& s) noexcept { return s.hasNaN(); }));
			method("double minComponent() const", asFunctionPtr(+[](const V& s) noexcept { return s.minComponent(); }));
			method("double maxComponent() const", asFunctionPtr(+[](const V& s) noexcept { return s.maxComponent(); }));
			method("void clear()", asFunctionPtr(+[](V& s) noexcept { s = V{ 0, 0, 0, 0 }; }));
			// The with methods work on a const object and return a new vector, so the script's own
			// value stays as it was.
			method("Vec4 withX(double) const", asFunctionPtr(+[](const T v, const V& s) noexcept { return s.withX(v); }));
			method("Vec4 withY(double) const", asFunctionPtr(+[](const T v, const V& s) noexcept { return s.withY(v); }));
			method("Vec4 withZ(double) const", asFunctionPtr(+[](const T v, const V& s) noexcept { return s.withZ(v); }));
			method("Vec4 withW(double) const", asFunctionPtr(+[](const T v, const V& s) noexcept { return s.withW(v); }));
			// The set overloads accept the same splits as the constructors. Their parameters
			// follow the declaration's order, and the object still comes last.
			method("Vec4& set(const Vec2& in, const Vec2& in)", asFunctionPtr(+[](const V2& a, const V2& b, V& s) noexcept -> V& { return s.set(a, b); }));
			method("Vec4& set(const Vec2& in, double, double)", asFunctionPtr(+[](const V2& a, const T z, const T w, V& s) noexcept -> V& { return s.set(a, z, w); }));
			method("Vec4& set(double, const Vec2& in, double)", asFunctionPtr(+[](const T x, const V2& a, const T w, V& s) noexcept -> V& { return s.set(x, a, w); }));
			method("Vec4& set(double, double, const Vec2& in)", asFunctionPtr(+[](const T x, const T y, const V2& a, V& s) noexcept -> V& { return s.set(x, y, a); }));
			method("Vec4& set(const Vec3& in, double)", asFunctionPtr(+[](const V3& a, const T w, V& s) noexcept -> V& { return s.set(a, w); }));
			method("Vec4& set(double, const Vec3& in)", asFunctionPtr(+[](const T x, const V3& a, V& s) noexcept -> V& { return s.set(x, a); }));
			method("Vec4& set(double, double, double, double)", asFunctionPtr(+[](const T x, const T y, const T z, const T w, V& s) noexcept -> V& { return s.set(x, y, z, w); }));
			method("Vec4& set(Vec4)", asFunctionPtr(+[](Arg v, V& s) noexcept -> V& { return s.set(v); }));
			// movedBy returns a moved copy, while moveBy below changes the object and returns a
			// reference.
			method("Vec4 movedBy(double, double, double, double) const", asFunctionPtr(+[](const T x, const T y, const T z, const T w, const V& s) noexcept { return s.movedBy(x, y, z, w); }));
			method("Vec4 movedBy(Vec4) const", asFunctionPtr(+[](Arg v, const V& s) noexcept { return s.movedBy(v); }));
			method("Vec4& moveBy(double, double, double, double)", asFunctionPtr(+[](const T x, const T y, const T z, const T w, V& s) noexcept -> V& { return s.moveBy(x, y, z, w); }));
			method("Vec4& moveBy(Vec4)", asFunctionPtr(+[](Arg v, V& s) noexcept -> V& { return s.moveBy(v); }));
			method("double dot(Vec4) const", asFunctionPtr(+[](Arg v, const V& s) noexcept { return s.dot(v); }));
			method("double length() const", asFunctionPtr(+[](const V& s) noexcept { return s.length(); }));
			method("double lengthSq() const", asFunctionPtr(+[](const V& s) noexcept { return s.lengthSq(); }));
			method("double invLength() const", asFunctionPtr(+[](const V& s) noexcept { return s.invLength(); }));
			method("double manhattanLength() const", asFunctionPtr(+[](const V& s) noexcept { return s.manhattanLength(); }));
			method("double manhattanDistanceFrom(double, double, double, double) const", asFunctionPtr(+[](const T x, const T y, const T z, const T w, const V& s) noexcept { return s.manhattanDistanceFrom(x, y, z, w); }));
			method("double manhattanDistanceFrom(Vec4) const", asFunctionPtr(+[](Arg v, const V& s) noexcept { return s.manhattanDistanceFrom(v); }));
			method("double distanceFrom(double x, double y, double z, double w) const", asFunctionPtr(+[](const T x, const T y, const T z, const T w, const V& s) noexcept { return s.distanceFrom(x, y, z, w); }));
			method("double distanceFrom(Vec4) const", asFunctionPtr(+[](Arg v, const V& s) noexcept { return s.distanceFrom(v); }));
			method("double distanceFromSq(double x, double y, double z, double w) const", asFunctionPtr(+[](const T x, const T y, const T z, const T w, const V& s) noexcept { return s.distanceFromSq(x, y, z, w); }));
			method("double distanceFromSq(Vec4) const", asFunctionPtr(+[](Arg v, const V& s) noexcept { return s.distanceFromSq(v); }));
			// The names here come in pairs: withLength, limitLength and normalized return a new
			// vector, and setLength, limitLengthSelf and normalize change the object itself.
			method("Vec4 withLength(double) const", asFunctionPtr(+[](const T n, const V& s) noexcept { return s.withLength(n); }));
			method("Vec4& setLength(double)", asFunctionPtr(+[](const T n, V& s) noexcept -> V& { return s.setLength(n); }));
			method("Vec4 limitLength(double) const", asFunctionPtr(+[](const T n, const V& s) noexcept { return s.limitLength(n); }));
			method("Vec4& limitLengthSelf(double)", asFunctionPtr(+[](const T n, V& s) noexcept -> V& { return s.limitLengthSelf(n); }));
			method("Vec4 normalized() const", asFunctionPtr(+[](const V& s) noexcept { return s.normalized(); }));
			method("Vec4& normalize()", asFunctionPtr(+[](V& s) noexcept -> V& { return s.normalize(); }));
			method("Vec4 getMidpoint(Vec4) const", asFunctionPtr(+[](Arg v, const V& s) noexcept { return s.getMidpoint(v); }));
			method("Vec4 lerp(Vec4, double) const", asFunctionPtr(+[](Arg v, const T t, const V& s) noexcept { return s.lerp(v, t); }));
			method("size_t hash() const", asFunctionPtr(+[](const V& s) noexcept { return s.hash(); }));
			// Wrapping the result in V2 fixes the lambda's return type to the one the declaration
			// names, whatever type the swizzle itself yields. The V3 and V wrappers further down
			// do the same.
			method("Vec2 xx() const", asFunctionPtr(+[](const V& s) noexcept { return V2{ s.xx() }; }));
			method("Vec2 xy() const", asFunctionPtr(+[](const V& s) noexcept { return V2{ s.xy() }; }));
			method("Vec2 xz() const", asFunctionPtr(+[](const V& s) noexcept { return V2{ s.xz() }; }));
			method("Vec2 xw() const", asFunctionPtr(+[](const V& s) noexcept { return V2{ s.xw() }; }));
			method("Vec2 yx() const", asFunctionPtr(+[](const V& s) noexcept { return V2{ s.yx() }; }));
			method("Vec2 yy() const", asFunctionPtr(+[](const V& s) noexcept { return V2{ s.yy() }; }));
			method("Vec2 yz() const", asFunctionPtr(+[](const V& s) noexcept { return V2{ s.yz() }; }));
			method("Vec2 yw() const", asFunctionPtr(+[](const V& s) noexcept { return V2{ s.yw() }; }));
			method("Vec2 zx() const", asFunctionPtr(+[](const V& s) noexcept { return V2{ s.zx() }; }));
			method("Vec2 zy() const", asFunctionPtr(+[](const V& s) noexcept { return V2{ s.zy() }; }));
			method("Vec2 zz() const", asFunctionPtr(+[](const V& s) noexcept { return V2{ s.zz() }; }));
			method("Vec2 zw() const", asFunctionPtr(+[](const V& s) noexcept { return V2{ s.zw() }; }));
			method("Vec2 wx() const", asFunctionPtr(+[](const V& s) noexcept { return V2{ s.wx() }; }));
			method("Vec2 wy() const", asFunctionPtr(+[](const V& s) noexcept { return V2{ s.wy() }; }));
			method("Vec2 wz() const", asFunctionPtr(+[](const V& s) noexcept { return V2{ s.wz() }; }));
			method("Vec2 ww() const", asFunctionPtr(+[](const V& s) noexcept { return V2{ s.ww() }; }));
			// All sixteen pairs are registered above, but of the triples only the ones listed
			// here.
			method("Vec3 xxx() const", asFunctionPtr(+[](const V& s) noexcept { return V3{ s.xxx() }; }));
			method("Vec3 xyz() const", asFunctionPtr(+[](const V& s) noexcept { return V3{ s.xyz() }; }));
			method("Vec3 yyy() const", asFunctionPtr(+[](const V& s) noexcept { return V3{ s.yyy() }; }));
			method("Vec3 yxz() const", asFunctionPtr(+[](const V& s) noexcept { return V3{ s.yxz() }; }));
			method("Vec3 yzw() const", asFunctionPtr(+[](const V& s) noexcept { return V3{ s.yzw() }; }));
			method("Vec3 zzz() const", asFunctionPtr(+[](const V& s) noexcept { return V3{ s.zzz() }; }));
			method("Vec3 zyx() const", asFunctionPtr(+[](const V& s) noexcept { return V3{ s.zyx() }; }));
			method("Vec3 www() const", asFunctionPtr(+[](const V& s) noexcept { return V3{ s.www() }; }));
			method("Vec3 wzy() const", asFunctionPtr(+[](const V& s) noexcept { return V3{ s.wzy() }; }));
			method("Vec4 xyz0() const", asFunctionPtr(+[](const V& s) noexcept { return V{ s.xyz0() }; }));
			method("Vec4 xyz1() const", asFunctionPtr(+[](const V& s) noexcept { return V{ s.xyz1() }; }));
			method("Vec4 xyzw() const", asFunctionPtr(+[](const V& s) noexcept { return V{ s.xyzw() }; }));
			method("Vec4 xxxx() const", asFunctionPtr(+[](const V& s) noexcept { return V{ s.xxxx() }; }));
			method("Vec4 yyyy() const", asFunctionPtr(+[](const V& s) noexcept { return V{ s.yyyy() }; }));
			method("Vec4 zzzz() const", asFunctionPtr(+[](const V& s) noexcept { return V{ s.zzzz() }; }));
			method("Vec4 wwww() const", asFunctionPtr(+[](const V& s) noexcept { return V{ s.wwww() }; }));
			method("Vec4 wzyx() const", asFunctionPtr(+[](const V& s) noexcept { return V{ s.wzyx() }; }));

			// Namespace functions have no object, hence plain asCALL_CDECL instead of the
			// object-last convention.
			const auto function = [&](const char* declaration, const asSFuncPtr& f)
			{
				engine->RegisterGlobalFunction(Declaration4D<V>(declaration).c_str(), f, asCALL_CDECL);
			};

			// From here on global functions land in a namespace named after the type, so scripts
			// write Vec4::Zero() or Float4::Zero().
			engine->SetDefaultNamespace(typeName);
			function("Vec4 Zero()", asFunctionPtr(+[]() noexcept { return V::Zero(); }));
			function("Vec4 One()", asFunctionPtr(+[]() noexcept { return V::One(); }));
			// The default belongs to the script declaration: a call of All() passes 1, and the
			// native always receives a value.
			function("Vec4 All(double value = 1)", asFunctionPtr(+[](const T v) noexcept { return V::All(v); }));
			function("Vec4 UnitX()", asFunctionPtr(+[]() noexcept { return V::UnitX(); }));
			function("Vec4 UnitY()", asFunctionPtr(+[]() noexcept { return V::UnitY(); }));
			function("Vec4 UnitZ()", asFunctionPtr(+[]() noexcept { return V::UnitZ(); }));
			function("Vec4 UnitW()", asFunctionPtr(+[]() noexcept { return V::UnitW(); }));
			// The namespace is a setting of the engine and outlives this function. Left in place,
			// it would also apply to whatever is registered next.
			engine->SetDefaultNamespace("");
		}
	}

	// The name passed must be the one the declarations use, since they spell the type out in
	// parameters and return values. Float4 has to be a registered type by now too, because the
	// conversion constructor names it.
	void RegisterVec4(asIScriptEngine* engine)
	{
		RegisterVector4D<Vec4>(engine, "Vec4");
	}

	// Needs Vec4 registered as a type for the same reason. Here Arg is a plain value, Float4 not
	// being larger than 16 bytes.
	void RegisterFloat4(asIScriptEngine* engine)
	{
		RegisterVector4D<Float4>(engine, "Float4");
	}
}
