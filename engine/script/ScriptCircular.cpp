// Circular and OffsetCircular, the polar positions. Both convert to Vec2 implicitly. Unary minus
// of a Circular is its negated position; the sum and difference of an OffsetCircular with a Vec2
// are the OffsetCircular moved, declared with that type.
#include <angelscript.h>
#include <cstddef>
#include <new>
#include "geometry/Circular.hpp"
#include "script/detail/ScriptBinding.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		// The engine passes raw memory that holds no object yet, so placement new starts the
		// Circular's life there; an assignment would write to an object that does not exist. self
		// stands last because the behaviour is registered with asCALL_CDECL_OBJLAST.
		void ConstructCircularFromVec2(const Vec2& v, Circular* self) noexcept { new (self) Circular{ v }; }

		// The parameters follow the order of the script declaration, with self after them. The
		// defaults for r and theta live in that declaration, not here, so the function receives
		// three values on every script call: OffsetCircular(p) arrives as p, 0.0, 0.0.
		void ConstructOffsetCircular(const Vec2& center, const double r, const double theta, OffsetCircular* self) noexcept { new (self) OffsetCircular{ center, r, theta }; }

		// Having its own name, instead of overloading the function above, lets asFUNCTION take the
		// address without a cast to select a signature.
		void ConstructOffsetCircularToTarget(const Vec2& center, const Vec2& target, OffsetCircular* self) noexcept { new (self) OffsetCircular{ center, target }; }
	}

	// Adds fields, constructors and methods to a type that the engine must already know as
	// Circular. Declaration strings are parsed as they are registered, so Vec2, Float2 and size_t
	// must be known by then too; size_t is not built into AngelScript.
	void RegisterCircular(asIScriptEngine* engine)
	{
		using C = Circular;
		constexpr const char* TypeName = "Circular";
		// With this convention the object is the last C++ argument. The lambdas therefore list v,
		// r, theta or a first and s at the end, although a script writes the object first, as in c
		// - v.
		constexpr auto Method = asCALL_CDECL_OBJLAST;
		// Scripts read and write the field in place at this offset, with no C++ call in between,
		// so the type in the string has to match the member's real type.
		engine->RegisterObjectProperty(TypeName, "double r", offsetof(C, r));
		engine->RegisterObjectProperty(TypeName, "double theta", offsetof(C, theta));

		// Two doubles take 16 bytes, the size in the helper's name. A field added to Circular
		// would call for another copy helper here.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Circular &in)", asFUNCTION(CopyConstructBytes16), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(double r, double theta)", asFUNCTION(ConstructDoublePair), asCALL_CDECL_OBJLAST);
		// Not marked explicit, so the script compiler may turn a Vec2 into a Circular by itself.
		// With opImplConv below, the implicit conversion works in both directions.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Vec2& in)", asFUNCTION(ConstructCircularFromVec2), asCALL_CDECL_OBJLAST);

		// The unary plus turns the captureless lambda into a plain function pointer. asFunctionPtr
		// then drops its C++ signature, so the engine relies on the string alone: return type,
		// parameters and their order must agree with the lambda, and neither compiler reports a
		// mismatch.
		engine->RegisterObjectMethod(TypeName, "Vec2 opNeg() const", asFunctionPtr(+[](const C& s) noexcept { return -s; }), Method);
		engine->RegisterObjectMethod(TypeName, "Vec2 opAdd(Vec2) const", asFunctionPtr(+[](const Vec2 v, const C& s) noexcept { return s + v; }), Method);
		// v is the first parameter but the right operand, so the body must stay s - v; swapping
		// the two would flip the sign of the result.
		engine->RegisterObjectMethod(TypeName, "Vec2 opSub(Vec2) const", asFunctionPtr(+[](const Vec2 v, const C& s) noexcept { return s - v; }), Method);
		engine->RegisterObjectMethod(TypeName, "Circular withR(double) const", asFunctionPtr(+[](const double r, const C& s) noexcept { return s.withR(r); }), Method);
		engine->RegisterObjectMethod(TypeName, "Circular withTheta(double) const", asFunctionPtr(+[](const double theta, const C& s) noexcept { return s.withTheta(theta); }), Method);
		engine->RegisterObjectMethod(TypeName, "Circular rotated(double) const", asFunctionPtr(+[](const double a, const C& s) noexcept { return s.rotated(a); }), Method);
		// The explicit return type matters. Without it the lambda would deduce C and return a
		// copy, while the script declaration promises a reference to the object.
		engine->RegisterObjectMethod(TypeName, "Circular& rotate(double)", asFunctionPtr(+[](const double a, C& s) noexcept -> C& { return s.rotate(a); }), Method);
		engine->RegisterObjectMethod(TypeName, "Float2 toFloat2() const", asFunctionPtr(+[](const C& s) noexcept { return s.toFloat2(); }), Method);
		engine->RegisterObjectMethod(TypeName, "Vec2 toVec2() const", asFunctionPtr(+[](const C& s) noexcept { return s.toVec2(); }), Method);
		engine->RegisterObjectMethod(TypeName, "Float2 fastToFloat2() const", asFunctionPtr(+[](const C& s) noexcept { return s.fastToFloat2(); }), Method);
		engine->RegisterObjectMethod(TypeName, "Vec2 fastToVec2() const", asFunctionPtr(+[](const C& s) noexcept { return s.fastToVec2(); }), Method);
		engine->RegisterObjectMethod(TypeName, "Vec2 toPosition() const", asFunctionPtr(+[](const C& s) noexcept { return s.toPosition(); }), Method);
		// The script compiler calls this on its own wherever a Vec2 is needed and a Circular is
		// given. It runs the same conversion as toVec2, so the implicit and the spelled-out form
		// agree.
		engine->RegisterObjectMethod(TypeName, "Vec2 opImplConv() const", asFunctionPtr(+[](const C& s) noexcept { return s.toVec2(); }), Method);
		engine->RegisterObjectMethod(TypeName, "size_t hash() const", asFunctionPtr(+[](const C& s) noexcept { return s.hash(); }), Method);
	}

	// Follows the same scheme as RegisterCircular and has the same needs: OffsetCircular, Vec2,
	// Float2 and size_t must be known to the engine before the call.
	void RegisterOffsetCircular(asIScriptEngine* engine)
	{
		using C = OffsetCircular;
		constexpr const char* TypeName = "OffsetCircular";
		constexpr auto Method = asCALL_CDECL_OBJLAST;
		// Registered as a whole Vec2, so scripts can reach through it to the members that Vec2
		// itself exposes.
		engine->RegisterObjectProperty(TypeName, "Vec2 center", offsetof(C, center));
		engine->RegisterObjectProperty(TypeName, "double r", offsetof(C, r));
		engine->RegisterObjectProperty(TypeName, "double theta", offsetof(C, theta));

		// r and theta take 16 of the 32 bytes in the helper's name, which leaves 16 for center. A
		// change to the fields must be matched here.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const OffsetCircular &in)", asFUNCTION(CopyConstructBytes32), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Vec2& in, double r = 0.0, double theta = 0.0)", asFUNCTION(ConstructOffsetCircular), asCALL_CDECL_OBJLAST);
		// The second argument's type separates this from the constructor above: a double there is
		// r, a Vec2 here is the target.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Vec2& in, const Vec2& in)", asFUNCTION(ConstructOffsetCircularToTarget), asCALL_CDECL_OBJLAST);

		// The lambda's return type is deduced from s + v. If that C++ operator came to return
		// another type, this string would have to change with it.
		engine->RegisterObjectMethod(TypeName, "OffsetCircular opAdd(Vec2) const", asFunctionPtr(+[](const Vec2 v, const C& s) noexcept { return s + v; }), Method);
		engine->RegisterObjectMethod(TypeName, "OffsetCircular opSub(Vec2) const", asFunctionPtr(+[](const Vec2 v, const C& s) noexcept { return s - v; }), Method);
		// Returns the changed object itself, which lets a script go on using the result of the
		// assignment.
		engine->RegisterObjectMethod(TypeName, "OffsetCircular& opAddAssign(Vec2)", asFunctionPtr(+[](const Vec2 v, C& s) noexcept -> C& { return (s += v); }), Method);
		engine->RegisterObjectMethod(TypeName, "OffsetCircular& opSubAssign(Vec2)", asFunctionPtr(+[](const Vec2 v, C& s) noexcept -> C& { return (s -= v); }), Method);
		engine->RegisterObjectMethod(TypeName, "OffsetCircular withCenter(double, double) const", asFunctionPtr(+[](const double x, const double y, const C& s) noexcept { return s.withCenter(x, y); }), Method);
		engine->RegisterObjectMethod(TypeName, "OffsetCircular withCenter(Vec2) const", asFunctionPtr(+[](const Vec2 c, const C& s) noexcept { return s.withCenter(c); }), Method);
		engine->RegisterObjectMethod(TypeName, "OffsetCircular withR(double) const", asFunctionPtr(+[](const double r, const C& s) noexcept { return s.withR(r); }), Method);
		engine->RegisterObjectMethod(TypeName, "OffsetCircular withTheta(double) const", asFunctionPtr(+[](const double theta, const C& s) noexcept { return s.withTheta(theta); }), Method);
		engine->RegisterObjectMethod(TypeName, "OffsetCircular movedBy(double, double) const", asFunctionPtr(+[](const double x, const double y, const C& s) noexcept { return s.movedBy(x, y); }), Method);
		engine->RegisterObjectMethod(TypeName, "OffsetCircular movedBy(Vec2) const", asFunctionPtr(+[](const Vec2 v, const C& s) noexcept { return s.movedBy(v); }), Method);
		// Takes a non-const s and changes it in place, unlike movedBy, which leaves the object
		// alone and returns a new value.
		engine->RegisterObjectMethod(TypeName, "OffsetCircular& moveBy(double, double)", asFunctionPtr(+[](const double x, const double y, C& s) noexcept -> C& { return s.moveBy(x, y); }), Method);
		engine->RegisterObjectMethod(TypeName, "OffsetCircular& moveBy(Vec2)", asFunctionPtr(+[](const Vec2 v, C& s) noexcept -> C& { return s.moveBy(v); }), Method);
		engine->RegisterObjectMethod(TypeName, "OffsetCircular& setCenter(double, double)", asFunctionPtr(+[](const double x, const double y, C& s) noexcept -> C& { return s.setCenter(x, y); }), Method);
		engine->RegisterObjectMethod(TypeName, "OffsetCircular& setCenter(Vec2)", asFunctionPtr(+[](const Vec2 c, C& s) noexcept -> C& { return s.setCenter(c); }), Method);
		engine->RegisterObjectMethod(TypeName, "OffsetCircular& setTarget(double, double)", asFunctionPtr(+[](const double x, const double y, C& s) noexcept -> C& { return s.setTarget(x, y); }), Method);
		engine->RegisterObjectMethod(TypeName, "OffsetCircular& setTarget(Vec2)", asFunctionPtr(+[](const Vec2 t, C& s) noexcept -> C& { return s.setTarget(t); }), Method);
		engine->RegisterObjectMethod(TypeName, "OffsetCircular rotated(double) const", asFunctionPtr(+[](const double a, const C& s) noexcept { return s.rotated(a); }), Method);
		engine->RegisterObjectMethod(TypeName, "OffsetCircular& rotate(double)", asFunctionPtr(+[](const double a, C& s) noexcept -> C& { return s.rotate(a); }), Method);
		engine->RegisterObjectMethod(TypeName, "Float2 toFloat2() const", asFunctionPtr(+[](const C& s) noexcept { return s.toFloat2(); }), Method);
		engine->RegisterObjectMethod(TypeName, "Vec2 toVec2() const", asFunctionPtr(+[](const C& s) noexcept { return s.toVec2(); }), Method);
		engine->RegisterObjectMethod(TypeName, "Float2 fastToFloat2() const", asFunctionPtr(+[](const C& s) noexcept { return s.fastToFloat2(); }), Method);
		engine->RegisterObjectMethod(TypeName, "Vec2 fastToVec2() const", asFunctionPtr(+[](const C& s) noexcept { return s.fastToVec2(); }), Method);
		engine->RegisterObjectMethod(TypeName, "Vec2 toPosition() const", asFunctionPtr(+[](const C& s) noexcept { return s.toPosition(); }), Method);
		engine->RegisterObjectMethod(TypeName, "Vec2 opImplConv() const", asFunctionPtr(+[](const C& s) noexcept { return s.toVec2(); }), Method);
		engine->RegisterObjectMethod(TypeName, "size_t hash() const", asFunctionPtr(+[](const C& s) noexcept { return s.hash(); }), Method);
	}
}
