// Color, the 8-bit colour. Channel arguments declared uint32 keep their low eight bits; the
// wrappers take uint32 because that is what the script engine passes. Floating channels become
// bytes by ToUint8 (255 from 1 up, 0 from 0 down and for NaN).
#include <angelscript.h>
#include <cstddef>
#include <new>
#include "geometry/Color.hpp"
#include "script/detail/ScriptBinding.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		// The cast works modulo 256 and does not saturate: 255 stays 255, 256 becomes 0, 300
		// becomes 44 (300 - 256), and 4294967295, which is what -1 turns into as a uint32, becomes
		// 255.
		[[nodiscard]]
		constexpr uint8 Low8(const uint32 value) noexcept { return static_cast<uint8>(value); }

		// ---- Construction -------------------------------------------------------------------------

		void ConstructColor(const uint8 r, const uint8 g, const uint8 b, const uint8 a, Color* self) noexcept { new (self) Color{ r, g, b, a }; }

		// One value serves red, green and blue. The script declaration fills in 255 when alpha is
		// left out, so this function always receives both arguments from the engine.
		void ConstructColorGray(const uint8 rgb, const uint8 a, Color* self) noexcept { new (self) Color{ rgb, a }; }

		void ConstructColorWithAlpha(const Color& rgb, const uint8 a, Color* self) noexcept { new (self) Color{ rgb, a }; }

		// Placement new into memory supplied by the engine, as in the other constructors here.
		// Going from ColorF to Color loses precision, since each double has to fit one of 256 byte
		// values.
		void ConstructColorFromColorF(const ColorF& color, Color* self) noexcept { new (self) Color{ color }; }

		void ConstructColorFromColorFWithAlpha(const ColorF& color, const uint8 a, Color* self) noexcept { new (self) Color{ color, a }; }

		void ConstructColorFromHSV(const HSV& hsv, Color* self) noexcept { new (self) Color{ hsv.toColor() }; }

		// Alpha goes into toColor as an argument; the version above calls toColor without one and
		// leaves alpha to that member.
		void ConstructColorFromHSVWithAlpha(const HSV& hsv, const uint8 a, Color* self) noexcept { new (self) Color{ hsv.toColor(a) }; }

		// The view refers to the script's string without copying it. That is enough because it is
		// used during this call alone, while the engine keeps the argument alive. As the function
		// is noexcept, an exception leaving the constructor would end the program and not reach
		// the script.
		void ConstructColorFromCode(const String& code, Color* self) noexcept { new (self) Color{ StringView{ code } }; }

		// ---- Members ------------------------------------------------------------------------------

		Color& ColorAssignColorF(const ColorF& color, Color* self) noexcept { return (*self = Color{ color }); }

		// Converts first and then assigns to an object that already exists, so there is no
		// placement new here. The returned reference is the assigned object, as the script's
		// opAssign declaration states.
		Color& ColorAssignHSV(const HSV& hsv, Color* self) noexcept { return (*self = hsv.toColor()); }

		bool ColorEquals(const Color& other, const Color* self) noexcept { return (*self == other); }

		// The narrowing happens before the member is called, so withR(256) asks for a red of 0,
		// not 255. self is const and the changed colour comes back as a new value.
		Color ColorWithR(const uint32 r, const Color* self) noexcept { return self->withR(Low8(r)); }

		Color ColorWithG(const uint32 g, const Color* self) noexcept { return self->withG(Low8(g)); }

		Color ColorWithB(const uint32 b, const Color* self) noexcept { return self->withB(Low8(b)); }

		Color ColorWithA(const uint32 a, const Color* self) noexcept { return self->withA(Low8(a)); }

		// Passes on the reference that the member returns, so that script calls can be chained, as
		// in c.setR(1).setG(2).
		Color& ColorSetR(const uint32 r, Color* self) noexcept { return self->setR(Low8(r)); }

		Color& ColorSetG(const uint32 g, Color* self) noexcept { return self->setG(Low8(g)); }

		Color& ColorSetB(const uint32 b, Color* self) noexcept { return self->setB(Low8(b)); }

		Color& ColorSetA(const uint32 a, Color* self) noexcept { return self->setA(Low8(a)); }

		// Hands over a single value and no alpha, unlike ColorSetGray below, which always passes
		// one.
		Color& ColorSetRGBGray(const uint32 rgb, Color* self) noexcept { return self->setRGB(Low8(rgb)); }

		// Each argument is cut down separately: setRGB(256, 10, 300) reaches the member as 0, 10,
		// 44.
		Color& ColorSetRGB(const uint32 r, const uint32 g, const uint32 b, Color* self) noexcept { return self->setRGB(Low8(r), Low8(g), Low8(b)); }

		// A script that calls set(10) gets alpha 255 from the declaration's default, so the old
		// alpha is replaced. setRGB(10) involves no alpha argument.
		Color& ColorSetGray(const uint32 rgb, const uint32 a, Color* self) noexcept { return self->set(Low8(rgb), Low8(a)); }

		Color& ColorSetRGBA(const uint32 r, const uint32 g, const uint32 b, const uint32 a, Color* self) noexcept { return self->set(Low8(r), Low8(g), Low8(b), Low8(a)); }

		// The colour is taken by value, which matches the plain Color in the script declaration;
		// changing one to a reference means changing the other.
		Color& ColorSetColor(const Color color, Color* self) noexcept { return self->set(color); }

		Color ColorLerp(const Color other, const double t, const Color* self) noexcept { return self->lerp(other, t); }

		// ---- Functions ----------------------------------------------------------------------------

		uint8 FloatToUint8(const float x) noexcept { return ToUint8(x); }

		// The float and double versions have separate names, so asFUNCTION can name each without
		// having to choose between overloads of ToUint8.
		uint8 DoubleToUint8(const double x) noexcept { return ToUint8(x); }

		// Low8 is not applied here: the argument is one packed value with four channels in its 32
		// bits, and narrowing it would throw three of them away.
		Color ColorFromRGBA(const uint32 rgba) noexcept { return Color::FromRGBA(rgba); }

		Color ColorFromABGR(const uint32 abgr) noexcept { return Color::FromABGR(abgr); }

		Color ColorZero() noexcept { return Color::Zero(); }

		// Takes a channel value, not a packed colour, so it is narrowed like the setters'
		// arguments: Alpha(256) is the same as Alpha(0).
		Color ColorAlpha(const uint32 alpha) noexcept { return Color::Alpha(Low8(alpha)); }

		Color FloatToColor(const float x) noexcept { return ToColor(x); }

		Color DoubleToColor(const double x) noexcept { return ToColor(x); }
	}

	// Color must already be a type known to the engine. So must ColorF, HSV, String and size_t,
	// which the strings below name. Since RegisterColorF names Color in turn, both types have to
	// be declared before either function runs.
	void RegisterColor(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "Color";
		engine->RegisterObjectProperty(TypeName, "uint8 r", offsetof(Color, r));
		engine->RegisterObjectProperty(TypeName, "uint8 g", offsetof(Color, g));
		engine->RegisterObjectProperty(TypeName, "uint8 b", offsetof(Color, b));
		engine->RegisterObjectProperty(TypeName, "uint8 a", offsetof(Color, a));

		// The four uint8 fields above make up the 4 bytes in the helper's name, so copying needs
		// no call to Color's own constructor.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Color& in)", asFUNCTION(CopyConstructBytes4), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(uint8 r, uint8 g, uint8 b, uint8 a = 255)", asFUNCTION(ConstructColor), asCALL_CDECL_OBJLAST);
		// The number of arguments separates this from the constructor above: Color(10, 20) is grey
		// 10 with alpha 20, while Color(10, 20, 30) sets three channels with alpha 255. explicit
		// stops a bare integer from turning into a colour where a Color is expected.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(uint8 rgb, uint8 a = 255) explicit", asFUNCTION(ConstructColorGray), asCALL_CDECL_OBJLAST);
		// Alpha has no default here. With one, Color(c) would match this constructor as well as
		// the copy constructor.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Color& in, uint8 a)", asFUNCTION(ConstructColorWithAlpha), asCALL_CDECL_OBJLAST);
		// Without explicit, a ColorF is accepted wherever a Color is expected, and converted to
		// bytes on the way.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const ColorF& in)", asFUNCTION(ConstructColorFromColorF), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const ColorF& in, uint8 a)", asFUNCTION(ConstructColorFromColorFWithAlpha), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const HSV& in)", asFUNCTION(ConstructColorFromHSV), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const HSV& in, uint8 a)", asFUNCTION(ConstructColorFromHSVWithAlpha), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const String& in) explicit", asFUNCTION(ConstructColorFromCode), asCALL_CDECL_OBJLAST);

		// operator= is overloaded, so asMETHODPR spells out the signature to select one.
		// asCALL_THISCALL then calls the member directly, with no wrapper.
		engine->RegisterObjectMethod(TypeName, "Color& opAssign(const Color& in)", asMETHODPR(Color, operator=, (const Color&), Color&), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "Color& opAssign(const ColorF& in)", asFUNCTION(ColorAssignColorF), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "Color& opAssign(const HSV& in)", asFUNCTION(ColorAssignHSV), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "Color opCom() const", asMETHOD(Color, operator~), asCALL_THISCALL);
		// AngelScript builds both == and != from opEquals, so no separate method is needed for
		// inequality.
		engine->RegisterObjectMethod(TypeName, "bool opEquals(const Color& in) const", asFUNCTION(ColorEquals), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "Color withR(uint32 r)", asFUNCTION(ColorWithR), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "Color withG(uint32 g)", asFUNCTION(ColorWithG), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "Color withB(uint32 b)", asFUNCTION(ColorWithB), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "Color withA(uint32 a)", asFUNCTION(ColorWithA), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "Color& setR(uint32 r)", asFUNCTION(ColorSetR), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "Color& setG(uint32 g)", asFUNCTION(ColorSetG), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "Color& setB(uint32 b)", asFUNCTION(ColorSetB), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "Color& setA(uint32 a)", asFUNCTION(ColorSetA), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "Color& setRGB(uint32 rgb)", asFUNCTION(ColorSetRGBGray), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "Color& setRGB(uint32 r, uint32 g, uint32 b)", asFUNCTION(ColorSetRGB), asCALL_CDECL_OBJLAST);
		// An integer argument leads here and not to set(Color), because the grey constructor is
		// explicit and cannot be used to convert it.
		engine->RegisterObjectMethod(TypeName, "Color& set(uint32 rgb, uint32 a = 255)", asFUNCTION(ColorSetGray), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "Color& set(uint32 r, uint32 g, uint32 b, uint32 a = 255)", asFUNCTION(ColorSetRGBA), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "Color& set(Color)", asFUNCTION(ColorSetColor), asCALL_CDECL_OBJLAST);
		// From here on most members are bound directly, as they take no channel argument that
		// needs narrowing. asMETHOD needs a name with one signature; if a member gains an
		// overload, its line must change to asMETHODPR.
		engine->RegisterObjectMethod(TypeName, "uint8 grayscale0_255() const", asMETHOD(Color, grayscale0_255), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "double grayscale() const", asMETHOD(Color, grayscale), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "uint8 minRGBComponent() const", asMETHOD(Color, minRGBComponent), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "uint8 maxRGBComponent() const", asMETHOD(Color, maxRGBComponent), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "uint8 minComponent() const", asMETHOD(Color, minComponent), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "uint8 maxComponent() const", asMETHOD(Color, maxComponent), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "uint32 asUint32() const", asMETHOD(Color, asUint32), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "Color lerp(Color, double) const", asFUNCTION(ColorLerp), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "Color gamma(double) const", asMETHOD(Color, gamma), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "ColorF removeSRGBCurve() const", asMETHOD(Color, removeSRGBCurve), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "ColorF applySRGBCurve() const", asMETHOD(Color, applySRGBCurve), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "String toHex() const", asMETHOD(Color, toHex), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "size_t hash() const", asMETHOD(Color, hash), asCALL_THISCALL);

		// Functions registered from here on are called with the type name in front, as in
		// Color::Zero().
		engine->SetDefaultNamespace(TypeName);
		engine->RegisterGlobalFunction("Color Zero()", asFUNCTION(ColorZero), asCALL_CDECL);
		engine->RegisterGlobalFunction("uint8 ToUint8(float)", asFUNCTION(FloatToUint8), asCALL_CDECL);
		engine->RegisterGlobalFunction("uint8 ToUint8(double)", asFUNCTION(DoubleToUint8), asCALL_CDECL);
		engine->RegisterGlobalFunction("Color FromRGBA(uint32)", asFUNCTION(ColorFromRGBA), asCALL_CDECL);
		engine->RegisterGlobalFunction("Color FromABGR(uint32)", asFUNCTION(ColorFromABGR), asCALL_CDECL);
		// The default namespace is a setting that stays on the engine. Without this call, Alpha
		// and ToColor below, and whatever is registered next, would end up under Color as well.
		engine->SetDefaultNamespace("");

		engine->RegisterGlobalFunction("Color Alpha(uint32)", asFUNCTION(ColorAlpha), asCALL_CDECL);
		engine->RegisterGlobalFunction("Color ToColor(float)", asFUNCTION(FloatToColor), asCALL_CDECL);
		engine->RegisterGlobalFunction("Color ToColor(double)", asFUNCTION(DoubleToColor), asCALL_CDECL);
	}
}
