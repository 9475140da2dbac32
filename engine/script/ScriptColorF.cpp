// ColorF, a double per channel. Sums, differences and products with a scalar keep the left
// operand's alpha; the product of two colours multiplies alpha too. Nothing clamps but toColor.
#include <angelscript.h>
#include <cstddef>
#include <new>
#include "geometry/ColorF.hpp"
#include "geometry/Vector3D.hpp"
#include "geometry/Vector4D.hpp"
#include "script/detail/ScriptBinding.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		// The grey constructor: one value for three channels, then alpha. Values go in as doubles
		// with no conversion, so numbers outside 0 to 1 are passed on as they are.
		void ConstructColorFGray(const double rgb, const double a, ColorF* self) noexcept { new (self) ColorF{ rgb, a }; }

		// Takes a reference because the script declaration says const Vec4& in, for which the
		// engine passes an address.
		void ConstructColorFFromVec4(const Vec4& rgba, ColorF* self) noexcept { new (self) ColorF{ rgba }; }

		void ConstructColorFFromColor(const Color& color, ColorF* self) noexcept { new (self) ColorF{ color }; }

		// The alpha is a double on ColorF's own scale, where the declarations below use 1.0 as the
		// default, and not a byte up to 255 as in Color.
		void ConstructColorFFromColorWithAlpha(const Color& color, const double a, ColorF* self) noexcept { new (self) ColorF{ color, a }; }

		void ConstructColorFFromHSV(const HSV& hsv, ColorF* self) noexcept { new (self) ColorF{ hsv.toColorF() }; }

		// Alpha is handed to toColorF, so the temporary already carries it when the new object is
		// built from it.
		void ConstructColorFFromHSVWithAlpha(const HSV& hsv, const double a, ColorF* self) noexcept { new (self) ColorF{ hsv.toColorF(a) }; }

		// Makes a view of the script's string for the length of the call and lets the ColorF
		// constructor read it. The string is not copied here.
		void ConstructColorFFromCode(const String& code, ColorF* self) noexcept { new (self) ColorF{ StringView{ code } }; }

		// color comes by value to match opAssign(Color), whereas the HSV version below takes a
		// reference to match const HSV& in. Parameter and declaration have to be changed together.
		ColorF& ColorFAssignColor(const Color color, ColorF* self) noexcept { return (*self = ColorF{ color }); }

		ColorF& ColorFAssignHSV(const HSV& hsv, ColorF* self) noexcept { return (*self = hsv.toColorF()); }

		// Serves the case where the scalar stands on the left. The object still comes last, so for
		// 2.0 * c the engine passes s = 2.0 and self = c, the same order as in the expression.
		ColorF ColorFScaledBy(const double s, const ColorF& self) noexcept { return (s * self); }
	}

	// Completes a type that the engine must already know as ColorF. The strings below also name
	// Color, HSV, String, Float4, size_t and the Vec types, so these must be declared first. Color
	// and ColorF refer to each other, which is why neither registration function can bring in its
	// own type on the way.
	void RegisterColorF(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "ColorF";
		engine->RegisterObjectProperty(TypeName, "double r", offsetof(ColorF, r));
		engine->RegisterObjectProperty(TypeName, "double g", offsetof(ColorF, g));
		engine->RegisterObjectProperty(TypeName, "double b", offsetof(ColorF, b));
		engine->RegisterObjectProperty(TypeName, "double a", offsetof(ColorF, a));

		// Four double fields of 8 bytes each give the 32 bytes in the helper's name; assignment
		// further down relies on the same size.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const ColorF& in)", asFUNCTION(CopyConstructBytes32), asCALL_CDECL_OBJLAST);
		// A shared helper for four doubles fits because r, g, b and a are passed in that order.
		// Reordering ColorF's fields would mean looking at this line again.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(double r, double g, double b, double a = 1.0)", asFUNCTION(ConstructDoubleQuad), asCALL_CDECL_OBJLAST);
		// ColorF(0.5) is a grey with alpha 1.0 and ColorF(0.5, 0.2) a grey with alpha 0.2; three
		// or four numbers go to the constructor above. explicit keeps a lone double from being
		// taken for a colour.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(double rgb, double a = 1.0) explicit", asFUNCTION(ConstructColorFGray), asCALL_CDECL_OBJLAST);
		// Alpha has no default, since ColorF(c) would otherwise match this as well as the copy
		// constructor.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const ColorF& in, double)", asFUNCTION(ConstructTripleWithDouble), asCALL_CDECL_OBJLAST);
		// Shares its helper with the line above. That is possible because a ColorF and a Vec3 both
		// arrive as an address, and it holds as long as three leading doubles are what should be
		// read from either type.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Vec3& in, double a = 1.0) explicit", asFUNCTION(ConstructTripleWithDouble), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Vec4& in) explicit", asFUNCTION(ConstructColorFFromVec4), asCALL_CDECL_OBJLAST);
		// Not explicit, so scripts may pass a Color where a ColorF is expected. As RegisterColor
		// allows the reverse as well, a value can pass between the two types without a visible
		// conversion.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Color& in)", asFUNCTION(ConstructColorFFromColor), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Color& in, double a)", asFUNCTION(ConstructColorFFromColorWithAlpha), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const HSV& in)", asFUNCTION(ConstructColorFFromHSV), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const HSV& in, double a)", asFUNCTION(ConstructColorFFromHSVWithAlpha), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const String& in) explicit", asFUNCTION(ConstructColorFFromCode), asCALL_CDECL_OBJLAST);

		engine->RegisterObjectMethod(TypeName, "double elem(size_t) const", asMETHOD(ColorF, elem), asCALL_THISCALL);
		// The same helper is registered again below as set(const ColorF& in), so assignment and
		// that overload of set behave alike.
		engine->RegisterObjectMethod(TypeName, "ColorF& opAssign(const ColorF& in)", asFUNCTION(AssignBytes32), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "ColorF& opAssign(Color)", asFUNCTION(ColorFAssignColor), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "ColorF& opAssign(const HSV& in)", asFUNCTION(ColorFAssignHSV), asCALL_CDECL_OBJLAST);
		// The operators are overloaded, so asMETHODPR names the exact member. const noexcept is
		// part of the type being asked for: if the C++ operator lost its noexcept, this line would
		// no longer compile.
		engine->RegisterObjectMethod(TypeName, "ColorF opAdd(const ColorF& in) const", asMETHODPR(ColorF, operator+, (const ColorF&) const noexcept, ColorF), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "ColorF& opAddAssign(const ColorF& in)", asMETHODPR(ColorF, operator+=, (const ColorF&) noexcept, ColorF&), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "ColorF opSub(const ColorF& in) const", asMETHODPR(ColorF, operator-, (const ColorF&) const noexcept, ColorF), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "ColorF& opSubAssign(const ColorF& in)", asMETHODPR(ColorF, operator-=, (const ColorF&) noexcept, ColorF&), asCALL_THISCALL);
		// The double in the signature picks the scalar product; the line with const ColorF&
		// further down picks the product of two colours. Both have the script name opMul and are
		// told apart by the argument.
		engine->RegisterObjectMethod(TypeName, "ColorF opMul(double) const", asMETHODPR(ColorF, operator*, (double) const noexcept, ColorF), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "ColorF& opMulAssign(double)", asMETHODPR(ColorF, operator*=, (double) noexcept, ColorF&), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "ColorF opMul(const ColorF &in) const", asMETHODPR(ColorF, operator*, (const ColorF&) const noexcept, ColorF), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "ColorF& opMulAssign(const ColorF &in)", asMETHODPR(ColorF, operator*=, (const ColorF&) noexcept, ColorF&), asCALL_THISCALL);
		// AngelScript tries opMul_r on the right operand when the left one offers no match, which
		// is how 2.0 * c finds its way to ColorFScaledBy.
		engine->RegisterObjectMethod(TypeName, "ColorF opMul_r(double) const", asFUNCTION(ColorFScaledBy), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "bool opEquals(const ColorF& in) const", asFUNCTION(EqualsDoubleQuad), asCALL_CDECL_OBJLAST);
		// Bound directly, without wrappers like those Color has, because a double needs no
		// narrowing before the call.
		engine->RegisterObjectMethod(TypeName, "ColorF withR(double) const", asMETHOD(ColorF, withR), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "ColorF withG(double) const", asMETHOD(ColorF, withG), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "ColorF withB(double) const", asMETHOD(ColorF, withB), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "ColorF withA(double) const", asMETHOD(ColorF, withA), asCALL_THISCALL);
		// Differs from its neighbours: a shared helper is called with the object first and r
		// second, hence asCALL_CDECL_OBJFIRST. The convention belongs to that helper and must not
		// be swapped for the OBJLAST used elsewhere. It also depends on r being the first double
		// in ColorF.
		engine->RegisterObjectMethod(TypeName, "ColorF& setR(double r)", asFUNCTION(StoreFirstDouble), asCALL_CDECL_OBJFIRST);
		engine->RegisterObjectMethod(TypeName, "ColorF& setG(double g)", asMETHOD(ColorF, setG), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "ColorF& setB(double b)", asMETHOD(ColorF, setB), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "ColorF& setA(double a)", asMETHOD(ColorF, setA), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "ColorF& setRGB(double rgb)", asMETHODPR(ColorF, setRGB, (double) noexcept, ColorF&), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "ColorF& setRGB(double r, double g, double b)", asMETHODPR(ColorF, setRGB, (double, double, double) noexcept, ColorF&), asCALL_THISCALL);
		// set(0.5) passes an alpha of 1.0 because of the default, so it replaces the old alpha;
		// setRGB(0.5) above passes none. The defaults exist in the script strings, and the C++
		// members are bound in their full two- and four-argument forms.
		engine->RegisterObjectMethod(TypeName, "ColorF& set(double rgb, double a = 1.0)", asMETHODPR(ColorF, set, (double, double) noexcept, ColorF&), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "ColorF& set(double r, double g, double b, double a = 1.0)", asMETHODPR(ColorF, set, (double, double, double, double) noexcept, ColorF&), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "ColorF& set(const ColorF& in)", asFUNCTION(AssignBytes32), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "double grayscale() const", asMETHOD(ColorF, grayscale), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "double minRGBComponent() const", asMETHOD(ColorF, minRGBComponent), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "double maxRGBComponent() const", asMETHOD(ColorF, maxRGBComponent), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "double minComponent() const", asMETHOD(ColorF, minComponent), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "double maxComponent() const", asMETHOD(ColorF, maxComponent), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "ColorF lerp(const ColorF& in, double) const", asMETHOD(ColorF, lerp), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "ColorF gamma(double) const", asMETHOD(ColorF, gamma), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "ColorF removeSRGBCurve() const", asMETHOD(ColorF, removeSRGBCurve), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "ColorF applySRGBCurve() const", asMETHOD(ColorF, applySRGBCurve), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "size_t hash() const", asMETHOD(ColorF, hash), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "Color toColor() const", asMETHOD(ColorF, toColor), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "Float4 toFloat4() const", asMETHOD(ColorF, toFloat4), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "Vec4 toVec4() const", asMETHOD(ColorF, toVec4), asCALL_THISCALL);
		// This and the methods down to abgr return new vectors by value, so a script that changes
		// the result leaves the colour as it was.
		engine->RegisterObjectMethod(TypeName, "Vec2 rg() const", asMETHOD(ColorF, rg), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "Vec2 gb() const", asMETHOD(ColorF, gb), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "Vec2 ba() const", asMETHOD(ColorF, ba), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "Vec3 rgb() const", asMETHOD(ColorF, rgb), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "Vec3 gba() const", asMETHOD(ColorF, gba), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "Vec3 bgr() const", asMETHOD(ColorF, bgr), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "Vec4 rgba() const", asMETHOD(ColorF, rgba), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "Vec4 rgb0() const", asMETHOD(ColorF, rgb0), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "Vec4 rgb1() const", asMETHOD(ColorF, rgb1), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "Vec4 argb() const", asMETHOD(ColorF, argb), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "Vec4 abgr() const", asMETHOD(ColorF, abgr), asCALL_THISCALL);

		// Puts Zero and One under the type name, so scripts write ColorF::Zero() and
		// ColorF::One().
		engine->SetDefaultNamespace(TypeName);
		// A static member function has an ordinary function address, so it can be registered with
		// asFUNCTION and asCALL_CDECL without a wrapper.
		engine->RegisterGlobalFunction("ColorF Zero()", asFUNCTION(ColorF::Zero), asCALL_CDECL);
		engine->RegisterGlobalFunction("ColorF One()", asFUNCTION(ColorF::One), asCALL_CDECL);
		// Ends the ColorF namespace. The setting would otherwise stay on the engine and also catch
		// the two functions below and later registrations.
		engine->SetDefaultNamespace("");

		// A static member of ColorF in C++, but registered after the namespace was switched back,
		// so a script calls AlphaF(0.5) without the type name in front.
		engine->RegisterGlobalFunction("ColorF AlphaF(double)", asFUNCTION(ColorF::AlphaF), asCALL_CDECL);
		engine->RegisterGlobalFunction("ColorF Transparency(double)", asFUNCTION(ColorF::Transparency), asCALL_CDECL);
	}
}
