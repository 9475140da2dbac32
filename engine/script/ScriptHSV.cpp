// HSV, hue in degrees (any value; the conversions reduce it to a turn) with saturation, value and
// alpha. Sums and differences leave the hue unreduced and hold saturation and value within 0-1.
#include <angelscript.h>
#include <cstddef>
#include <new>
#include "geometry/HSV.hpp"
#include "geometry/Vector4D.hpp"
#include "script/detail/ScriptBinding.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		/// Raised to 0 first, then lowered to 1; NaN passes.
		[[nodiscard]]
		double Saturated(double x) noexcept
		{
			// Each bound is its own test, not a min/max pair: 1.3 fails the first, meets the
			// second and becomes 1.0, while -0.3 becomes 0.0. A NaN makes both comparisons false,
			// which is why it comes out unchanged.
			if (x < 0.0)
			{
				x = 0.0;
			}

			if (1.0 < x)
			{
				x = 1.0;
			}

			return x;
		}

		// Runs on raw memory that AngelScript has set aside, so it has to build with placement
		// new; assigning to *self would treat uninitialised bytes as a live object. Value 0 with
		// alpha 1 is opaque black.
		void ConstructHSV(HSV* self) noexcept { new (self) HSV{ 0.0, 0.0, 0.0, 1.0 }; }

		// Leaves saturation and value at 1, the pure colour of the hue. The parameters follow the
		// script order (hue, alpha), with the object last.
		void ConstructHSVFromHue(const double h, const double a, HSV* self) noexcept { new (self) HSV{ h, 1.0, 1.0, a }; }

		void ConstructHSVFromColor(const Color& color, HSV* self) noexcept { new (self) HSV{ color }; }

		void ConstructHSVFromColorF(const ColorF& color, HSV* self) noexcept { new (self) HSV{ color }; }

		// The script's a + b arrives as other = b and self = a, because the object is passed last.
		// Alpha comes from the left operand alone. Example: hue 350 + 20 gives 370, and saturation
		// 0.7 + 0.6 = 1.3 is held at 1.0.
		HSV HSVAdd(const HSV& other, const HSV& self) noexcept
		{
			return{ (self.h + other.h), Saturated(self.s + other.s), Saturated(self.v + other.v), self.a };
		}

		// Operand order matters here: a - b must compute self minus other, although other is the
		// first parameter. Example: hue 10 - 30 stays -20, and saturation 0.2 - 0.5 is raised to
		// 0.0.
		HSV HSVSubtract(const HSV& other, const HSV& self) noexcept
		{
			return{ (self.h - other.h), Saturated(self.s - other.s), Saturated(self.v - other.v), self.a };
		}

		// Stores the number as given, without the 0-1 limit that HSVAdd applies, and returns the
		// object itself so that setter calls can be chained.
		HSV& HSVSetS(const double s, HSV* self) noexcept { self->s = s; return *self; }

		HSV& HSVSetV(const double v, HSV* self) noexcept { self->v = v; return *self; }

		HSV& HSVSetA(const double a, HSV* self) noexcept { self->a = a; return *self; }

		// Leaves alpha as it was; the registered set(h, s, v, a = 1.0) is the form that replaces
		// it too.
		HSV& HSVSetHSV(const double h, const double s, const double v, HSV* self) noexcept
		{
			self->h = h;
			self->s = s;
			self->v = v;
			return *self;
		}

		Vec4 HSVToVec4(const HSV& self) noexcept { return{ self.h, self.s, self.v, self.a }; }
	}

	// Only adds members: the type HSV, and the types named in the declarations (Color, ColorF,
	// Vec3, Vec4), must be known to the engine by the time this runs.
	void RegisterHSV(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "HSV";
		// Scripts read and write these fields straight through their byte offset, so no code here
		// sees such a write or limits its value.
		engine->RegisterObjectProperty(TypeName, "double h", offsetof(HSV, h));
		engine->RegisterObjectProperty(TypeName, "double s", offsetof(HSV, s));
		engine->RegisterObjectProperty(TypeName, "double v", offsetof(HSV, v));
		engine->RegisterObjectProperty(TypeName, "double a", offsetof(HSV, a));

		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(ConstructHSV), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const HSV& in)", asFUNCTION(CopyConstructBytes32), asCALL_CDECL_OBJLAST);
		// The word explicit keeps a bare number from turning into an HSV by itself. The script
		// compiler fills in a missing alpha, so the C++ function receives both doubles in either
		// case.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(double h, double a = 1.0) explicit", asFUNCTION(ConstructHSVFromHue), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(double h, double s, double v, double a = 1.0)", asFUNCTION(ConstructDoubleQuad), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const HSV& in, double a)", asFUNCTION(ConstructTripleWithDouble), asCALL_CDECL_OBJLAST);
		// Not explicit, so a script may pass a Color, or a ColorF through the next constructor,
		// where an HSV is expected.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Color& in)", asFUNCTION(ConstructHSVFromColor), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const ColorF& in)", asFUNCTION(ConstructHSVFromColorF), asCALL_CDECL_OBJLAST);

		engine->RegisterObjectMethod(TypeName, "double elem(size_t) const", asMETHOD(HSV, elem), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "HSV opAdd(const HSV& in) const", asFUNCTION(HSVAdd), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "HSV opSub(const HSV& in) const", asFUNCTION(HSVSubtract), asCALL_CDECL_OBJLAST);
		// AngelScript derives both == and != from this one method.
		engine->RegisterObjectMethod(TypeName, "bool opEquals(const HSV& in) const", asFUNCTION(EqualsDoubleQuad), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "HSV withH(double h) const", asMETHOD(HSV, withH), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "HSV withS(double s) const", asMETHOD(HSV, withS), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "HSV withV(double v) const", asMETHOD(HSV, withV), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "HSV withA(double a) const", asMETHOD(HSV, withA), asCALL_THISCALL);
		// The one function here that is called with the object first; the HSVSet functions below
		// take it last. The calling convention has to follow the C++ parameter order, as
		// AngelScript does not compare the two.
		engine->RegisterObjectMethod(TypeName, "HSV& setH(double h)", asFUNCTION(StoreFirstDouble), asCALL_CDECL_OBJFIRST);
		engine->RegisterObjectMethod(TypeName, "HSV& setS(double s)", asFUNCTION(HSVSetS), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "HSV& setV(double v)", asFUNCTION(HSVSetV), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "HSV& setA(double a)", asFUNCTION(HSVSetA), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "HSV& setHSV(double h, double s, double v)", asFUNCTION(HSVSetHSV), asCALL_CDECL_OBJLAST);
		// asMETHODPR picks the overload by its exact signature, where plain asMETHOD would be
		// ambiguous for an overloaded name.
		engine->RegisterObjectMethod(TypeName, "HSV& set(double h, double s, double v, double a = 1.0)", asMETHODPR(HSV, set, (double, double, double, double) noexcept, HSV&), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "HSV& set(const HSV& in)", asFUNCTION(AssignBytes32), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "HSV lerp(const HSV& in, double) const", asMETHOD(HSV, lerp), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "size_t hash() const", asMETHOD(HSV, hash), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "ColorF removeSRGBCurve() const", asMETHOD(HSV, removeSRGBCurve), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "ColorF applySRGBCurve() const", asMETHOD(HSV, applySRGBCurve), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "Color toColor() const", asMETHODPR(HSV, toColor, () const noexcept, Color), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "Color toColor(uint32) const", asMETHODPR(HSV, toColor, (uint32) const noexcept, Color), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "ColorF toColorF() const", asMETHODPR(HSV, toColorF, () const noexcept, ColorF), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "ColorF toColorF(double) const", asMETHODPR(HSV, toColorF, (double) const noexcept, ColorF), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "Vec3 hsv() const", asMETHOD(HSV, hsv), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "Vec4 hsva() const", asFUNCTION(HSVToVec4), asCALL_CDECL_OBJLAST);

		// Makes the call HSV::Zero() in scripts. The namespace is engine-wide state and has to be
		// reset right after, or the hue functions below and later registrations would land inside
		// HSV.
		engine->SetDefaultNamespace(TypeName);
		engine->RegisterGlobalFunction("HSV Zero()", asFUNCTION(HSV::Zero), asCALL_CDECL);
		engine->SetDefaultNamespace("");

		engine->RegisterGlobalFunction("Color HueToColor(double)", asFUNCTION(HueToColor), asCALL_CDECL);
		engine->RegisterGlobalFunction("ColorF HueToColorF(double)", asFUNCTION(HueToColorF), asCALL_CDECL);
	}
}
