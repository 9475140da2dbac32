// Emoji and Icon for scripts: the two small values that name one emoji (its text) or one icon (its
// set and code point), and the functions that test for them and render them into images through
// the font component's colour emoji and icon faces.
#include <angelscript.h>
#include <new>
#include "font/GlyphInfo.hpp"
#include "graphics/Emoji.hpp"
#include "graphics/Icon.hpp"
#include "image/Image.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		/// The distance-field icons' margin around the glyph.
		constexpr int32 IconBufferThickness = 3;
	}

	// An Emoji owns a text, so the script type needs the full set of construction, copy,
	// destruction and assignment. The functions that need no Emoji object go into a namespace of
	// the same name, which scripts write as Emoji::HasGlyph.
	void RegisterEmoji(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "Emoji";
		constexpr auto Construct = asCALL_CDECL_OBJLAST;

		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f()", asFunctionPtr(+[](Emoji* self) noexcept { new (self) Emoji{}; }), Construct);
		// Copying is not marked noexcept, unlike default construction, because copying the text
		// may allocate.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Emoji& in)", asFunctionPtr(+[](const Emoji& other, Emoji* self) { new (self) Emoji{ other }; }), Construct);
		// Not explicit, so a String can be given where an Emoji is expected.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const String& in)", asFunctionPtr(+[](const String& text, Emoji* self) { new (self) Emoji{ text }; }), Construct);
		// Destroys the value in place and leaves its memory to the script engine; leaving this out
		// would leak the text.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_DESTRUCT, "void f()", asFunctionPtr(+[](Emoji* self) noexcept { self->~Emoji(); }), Construct);
		engine->RegisterObjectMethod(TypeName, "Emoji& opAssign(const Emoji& in)", asFunctionPtr(+[](const Emoji& other, Emoji& s) -> Emoji& { return (s = other); }), asCALL_CDECL_OBJLAST);

		engine->SetDefaultNamespace(TypeName);
		// Registration takes a plain pointer, hence the const_cast. The declaration is const, so
		// scripts still cannot write to it, and the static member keeps its address for as long as
		// scripts may read it.
		engine->RegisterGlobalProperty("const Point ImageSize", const_cast<Point*>(&Emoji::ImageSize));
		engine->RegisterGlobalFunction("bool HasGlyph(const String& in)", asFunctionPtr(+[](const String& text) { return Emoji::HasGlyph(text); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("GlyphIndex GetGlyphIndex(const String& in)", asFunctionPtr(+[](const String& text) { return Emoji::GetGlyphIndex(text); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("Image CreateImage(const String& in)", asFunctionPtr(+[](const String& text) { return Emoji::CreateImage(text); }), asCALL_CDECL);
		// Takes an index in place of a text, so a script can look it up once with GetGlyphIndex
		// and reuse it.
		engine->RegisterGlobalFunction("Image CreateImageByGlyphIndex(GlyphIndex)", asFunctionPtr(+[](const GlyphIndex index) { return Emoji::CreateImageByGlyphIndex(index); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("Image CreateSilhouetteImage(const String& in)", asFunctionPtr(+[](const String& text) { return Emoji::CreateSilhouetteImage(text); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("Image CreateSilhouetteImageByGlyphIndex(GlyphIndex)", asFunctionPtr(+[](const GlyphIndex index) { return Emoji::CreateSilhouetteImageByGlyphIndex(index); }), asCALL_CDECL);
		// Resets the namespace first, so that _emoji can be called without a prefix.
		engine->SetDefaultNamespace("");
		engine->RegisterGlobalFunction("Emoji _emoji(const String& in)", asFunctionPtr(+[](const String& text) { return Emoji{ text }; }), asCALL_CDECL);
	}

	// An Icon is two plain numbers, so no destructor or assignment is registered here, in contrast
	// to Emoji.
	void RegisterIcon(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "Icon";
		constexpr auto Construct = asCALL_CDECL_OBJLAST;

		// Scripts access both fields in place. Their script types state the widths, 8 and 32 bits,
		// and must match the native fields.
		engine->RegisterObjectProperty(TypeName, "uint8 type", asOFFSET(Icon, type));
		engine->RegisterObjectProperty(TypeName, "uint32 code", asOFFSET(Icon, code));
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Icon &in)", asFunctionPtr(+[](const Icon& other, Icon* self) noexcept { new (self) Icon{ other }; }), Construct);
		// Takes the code alone; the type is left to the native constructor, and a script can
		// change it afterwards through the property. Explicit, so a bare number does not become an
		// icon.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(uint32 code) explicit", asFunctionPtr(+[](const uint32 code, Icon* self) noexcept { new (self) Icon{ code }; }), Construct);

		engine->SetDefaultNamespace(TypeName);
		engine->RegisterGlobalFunction("bool HasGlyph(uint32)", asFunctionPtr(+[](const uint32 code) { return Icon::HasGlyph(code); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("Image CreateImage(uint32 code, int32 size)", asFunctionPtr(+[](const uint32 code, const int32 size) { return Icon::CreateImage(code, size); }), asCALL_CDECL);
		// The native call takes a third argument that scripts cannot set: the margin is fixed at 3
		// here, and the MSDF function below uses the same constant.
		engine->RegisterGlobalFunction("Image CreateSDFImage(uint32 code, int32 size)", asFunctionPtr(+[](const uint32 code, const int32 size)
			{
				return Icon::CreateSDFImage(code, size, IconBufferThickness);
			}), asCALL_CDECL);
		engine->RegisterGlobalFunction("Image CreateMSDFImage(uint32 code, int32 size)", asFunctionPtr(+[](const uint32 code, const int32 size)
			{
				return Icon::CreateMSDFImage(code, size, IconBufferThickness);
			}), asCALL_CDECL);
		engine->SetDefaultNamespace("");
		// A short global form of the constructor, registered after the namespace reset.
		engine->RegisterGlobalFunction("Icon _icon(uint32)", asFunctionPtr(+[](const uint32 code) noexcept { return Icon{ code }; }), asCALL_CDECL);
	}
}
