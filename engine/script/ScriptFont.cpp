// Fonts for scripts: the FontStyle, Typeface and FontMethod enums, the distance-field effects
// TextStyle, the Font handle built in place in the script value (copies share one font; the last
// one releases it) whose call operators turn a text, or any script values formatted one after the
// other, into a DrawableText, and DrawableText itself with its measuring and drawing.
//
// Script enums are 32-bit values of which the engine takes the low byte.
#include <angelscript.h>
#include <new>
#include <string>
#include "core/troubleshooting/Troubleshooting.hpp"
#include "font/DrawableText.hpp"
#include "font/Font.hpp"
#include "font/TextStyle.hpp"
#include "graphics/Texture.hpp"
#include "script/detail/ScriptFormat.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		// Turns a script enum value into the engine's enum by keeping its low eight bits: 2 stays
		// 2, 258 becomes 2 and -1 becomes 255. There is no range check, so a number without a name
		// in the enum is passed on as it is.
		template <class Enum>
		[[nodiscard]]
		Enum LowByte(const int32 value) noexcept
		{
			return static_cast<Enum>(static_cast<uint8>(value));
		}

		// The position in this table is the value a script gets, and LowByte later casts that
		// value straight to the engine's Typeface. The order therefore has to follow the engine's
		// enum; a name inserted in the middle shifts each one after it.
		constexpr const char* TypefaceNames[] = {
			"CJK_Regular_JP", "CJK_Regular_KR", "CJK_Regular_SC", "CJK_Regular_TC", "CJK_Regular_HK", "MonochromeEmoji", "ColorEmoji",
			"Mplus_Thin", "Mplus_Light", "Mplus_Regular", "Mplus_Medium", "Mplus_Bold", "Mplus_Heavy", "Mplus_Black",
			"Icon_Awesome_Solid", "Icon_Awesome_Brand", "Icon_MaterialDesign",
		};

		// Short names for the seven weights, lightest first. They are numbered upwards from
		// Typeface::Thin, so the order here has to be that of the engine's weights.
		constexpr const char* WeightAliases[] = { "Thin", "Light", "Regular", "Medium", "Bold", "Heavy", "Black" };

		/// Runs `construct` once the engine is known to exist (error 200 naming Font otherwise).
		template <class Construct>
		void ConstructFont(Font* self, Construct&& construct)
		{
			// The check comes before construct runs, so no Font constructor is entered ahead of
			// it.
			detail::RequireEngine(U"Font");
			// The script engine supplies only raw storage, with no live Font in it. Placement new
			// is needed here, since an assignment would treat those bytes as an existing handle.
			new (self) Font{ construct() };
		}

		/// The DrawableText of the arguments' texts, one after the other with nothing between.
		void FormattedText(asIScriptGeneric* generic)
		{
			// The number of arguments of the overload the script called, from one to ten as
			// registered in RegisterFont.
			const int count = generic->GetArgCount();
			// Both arrays hold ten entries because RegisterFont registers at most ten parameters.
			// Raising the limit of that loop means enlarging both arrays too, as the loop below
			// does not check the bound.
			const void* values[10];
			int typeIds[10];

			for (int i = 0; i < count; ++i)
			{
				// A parameter declared as ? can be of any type, so its address means nothing
				// without the type id. Both are stored at the same index: for font(1, "a"), entry
				// 0 describes the integer and entry 1 the string.
				values[i] = generic->GetArgAddress(static_cast<asUINT>(i));
				typeIds[i] = generic->GetArgTypeId(static_cast<asUINT>(i));
			}

			const Font& font = *static_cast<const Font*>(generic->GetObject());
			// The text is finished before the return value is built, so a failure while formatting
			// leaves no half-made DrawableText behind.
			String text = FormatScriptValues(values, typeIds, static_cast<size_t>(count));
			// In the generic convention an object returned by value is built by the callee in the
			// return location, which is raw memory until then. The text is moved because it is not
			// needed again here.
			new (generic->GetAddressOfReturnLocation()) DrawableText{ font(std::move(text)) };
		}
	}

	void RegisterFontStyle(asIScriptEngine* engine)
	{
		// The index is the value, and the names combine like bits: Bold is 1, Italic 2 and Bitmap
		// 4, so BoldItalic is 3 and BoldItalicBitmap is 1 + 2 + 4 = 7. Reordering the names would
		// break this.
		constexpr const char* Names[] = { "Default", "Bold", "Italic", "BoldItalic", "Bitmap", "BoldBitmap", "ItalicBitmap", "BoldItalicBitmap" };

		// The bound is written out, so it has to change together with the number of names.
		for (int i = 0; i < 8; ++i)
		{
			engine->RegisterEnumValue("FontStyle", Names[i], i);
		}
	}

	void RegisterTypeface(asIScriptEngine* engine)
	{
		// Registers the full names with their table index as value: CJK_Regular_JP is 0 and
		// Mplus_Thin is 7.
		for (size_t i = 0; i < std::size(TypefaceNames); ++i)
		{
			engine->RegisterEnumValue("Typeface", TypefaceNames[i], static_cast<int>(i));
		}

		// A second set of names for values of the same enum. Regular is the third alias, so it
		// gets Thin + 2; with Thin at 7 that is 9, the value of Mplus_Regular in the table. The
		// Font constructors use this alias as their default typeface.
		for (size_t i = 0; i < std::size(WeightAliases); ++i)
		{
			engine->RegisterEnumValue("Typeface", WeightAliases[i], static_cast<int>(static_cast<size_t>(Typeface::Thin) + i));
		}
	}

	// The values are written as literals, while the Font constructors cast them to the engine's
	// FontMethod through LowByte. The two numberings have to agree.
	void RegisterFontMethod(asIScriptEngine* engine)
	{
		engine->RegisterEnumValue("FontMethod", "Bitmap", 0);
		engine->RegisterEnumValue("FontMethod", "SDF", 1);
		engine->RegisterEnumValue("FontMethod", "MSDF", 2);
	}

	// Registers TextStyle as a value built in script storage, then its factory functions under a
	// namespace of the same name, so that a script writes TextStyle::Outline(...).
	void RegisterTextStyle(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "TextStyle";
		constexpr auto Construct = asCALL_CDECL_OBJLAST;

		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f()", asFunctionPtr(+[](TextStyle* self) noexcept { new (self) TextStyle{}; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const TextStyle& in)", asFunctionPtr(+[](const TextStyle& other, TextStyle* self) noexcept { new (self) TextStyle{ other }; }), Construct);
		// Nothing is run when a TextStyle ends. This fits only as long as the type owns no
		// resource; a member that allocates would need a real destructor call here.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_DESTRUCT, "void f()", asFunctionPtr(+[](TextStyle*) noexcept {}), Construct);

		// The namespace is state of the script engine and applies to each global function
		// registered from here until it is set back below.
		engine->SetDefaultNamespace(TypeName);
		engine->RegisterGlobalFunction("TextStyle Default()", asFunctionPtr(+[]() noexcept { return TextStyle::Default(); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("TextStyle CustomShader()", asFunctionPtr(+[]() noexcept { return TextStyle::CustomShader(); }), asCALL_CDECL);
		// The number of doubles before the colour selects the overload: Outline(0.2, color) gives
		// one thickness, Outline(0.1, 0.2, color) an inner and an outer one.
		engine->RegisterGlobalFunction("TextStyle Outline(double, const ColorF& in)", asFunctionPtr(+[](const double thickness, const ColorF& color) noexcept
			{
				return TextStyle::Outline(thickness, color);
			}), asCALL_CDECL);
		engine->RegisterGlobalFunction("TextStyle Outline(double, double, const ColorF& in)", asFunctionPtr(+[](const double inner, const double outer, const ColorF& color) noexcept
			{
				return TextStyle::Outline(inner, outer, color);
			}), asCALL_CDECL);
		engine->RegisterGlobalFunction("TextStyle Shadow(const Vec2& in, const ColorF& in)", asFunctionPtr(+[](const Vec2& offset, const ColorF& color) noexcept
			{
				return TextStyle::Shadow(offset, color);
			}), asCALL_CDECL);
		// Takes the arguments of Outline followed by those of Shadow. The two colours have the
		// same type, so swapping them compiles without an error: the outline colour comes before
		// the offset, the shadow colour after it.
		engine->RegisterGlobalFunction("TextStyle OutlineShadow(double, const ColorF& in, const Vec2& in, const ColorF& in)", asFunctionPtr(+[](const double thickness, const ColorF& outline, const Vec2& offset, const ColorF& shadow) noexcept
			{
				return TextStyle::OutlineShadow(thickness, outline, offset, shadow);
			}), asCALL_CDECL);
		engine->RegisterGlobalFunction("TextStyle OutlineShadow(double, double, const ColorF& in, const Vec2& in, const ColorF& in)", asFunctionPtr(+[](const double inner, const double outer, const ColorF& outline, const Vec2& offset, const ColorF& shadow) noexcept
			{
				return TextStyle::OutlineShadow(inner, outer, outline, offset, shadow);
			}), asCALL_CDECL);
		// Without this reset, global functions registered later would end up inside the TextStyle
		// namespace.
		engine->SetDefaultNamespace("");
	}

	void RegisterFont(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "Font";
		constexpr auto Construct = asCALL_CDECL_OBJLAST;
		// Shortens the constructor registrations below. Only the engine pointer has to be
		// captured, as the type name and the calling convention are compile-time constants.
		const auto construct = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, declaration, function, Construct);
			};
		// With OBJLAST the native function receives the script arguments in their declared order
		// and the object after them. That is why each lambda passed to this helper ends with its
		// Font parameter.
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		// Even an empty Font goes through ConstructFont, so it needs the engine as much as a
		// loaded one does.
		construct("void f()", asFunctionPtr(+[](Font* self) { ConstructFont(self, [] { return Font{}; }); }));
		construct("void f(const Font& in)", asFunctionPtr(+[](const Font& other, Font* self) { ConstructFont(self, [&] { return Font{ other }; }); }));
		// The style arrives as a 32-bit integer and is narrowed by LowByte. Capturing by reference
		// is sound because ConstructFont runs the inner lambda before it returns, while path and
		// the other arguments are still alive.
		construct("void f(int32, const String& in path, FontStyle style = FontStyle::Default)", asFunctionPtr(+[](const int32 size, const String& path, const int32 style, Font* self)
			{
				ConstructFont(self, [&] { return Font{ size, FilePathView{ path }, LowByte<FontStyle>(style) }; });
			}));
		// The face index stands before the style, so a script that wants a style other than the
		// default here has to give the index as well.
		construct("void f(int32, const String& in path, size_t faceIndex, FontStyle style = FontStyle::Default)", asFunctionPtr(+[](const int32 size, const String& path, const size_t face, const int32 style, Font* self)
			{
				ConstructFont(self, [&] { return Font{ size, FilePathView{ path }, face, LowByte<FontStyle>(style) }; });
			}));
		// With both defaults a size is enough: Font(40) is size 40 with Typeface::Regular and
		// FontStyle::Default.
		construct("void f(int32, Typeface typeface = Typeface::Regular, FontStyle style = FontStyle::Default)", asFunctionPtr(+[](const int32 size, const int32 typeface, const int32 style, Font* self)
			{
				ConstructFont(self, [&] { return Font{ size, LowByte<Typeface>(typeface), LowByte<FontStyle>(style) }; });
			}));
		// This and the next two forms repeat the three above with the method in front. Without a
		// method argument the choice is left to the engine's own Font constructor.
		construct("void f(FontMethod fontMethod, int32, const String& in path, FontStyle style = FontStyle::Default)", asFunctionPtr(+[](const int32 fontMethod, const int32 size, const String& path, const int32 style, Font* self)
			{
				ConstructFont(self, [&] { return Font{ LowByte<FontMethod>(fontMethod), size, FilePathView{ path }, LowByte<FontStyle>(style) }; });
			}));
		construct("void f(FontMethod fontMethod, int32, const String& in path, size_t faceIndex, FontStyle style = FontStyle::Default)", asFunctionPtr(+[](const int32 fontMethod, const int32 size, const String& path, const size_t face, const int32 style, Font* self)
			{
				ConstructFont(self, [&] { return Font{ LowByte<FontMethod>(fontMethod), size, FilePathView{ path }, face, LowByte<FontStyle>(style) }; });
			}));
		// The method and the size have to be given; typeface and style fall back to the same
		// defaults as in the form without a method.
		construct("void f(FontMethod fontMethod, int32, Typeface typeface = Typeface::Regular, FontStyle style = FontStyle::Default)", asFunctionPtr(+[](const int32 fontMethod, const int32 size, const int32 typeface, const int32 style, Font* self)
			{
				ConstructFont(self, [&] { return Font{ LowByte<FontMethod>(fontMethod), size, LowByte<Typeface>(typeface), LowByte<FontStyle>(style) }; });
			}));
		// Runs the destructor by hand and frees nothing, because the storage belongs to the script
		// engine. Unlike release below, it does not ask for the engine to exist.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_DESTRUCT, "void f()", asFunctionPtr(+[](Font* self) noexcept { self->~Font(); }), Construct);

		// Both sides are live handles, so this is a plain assignment. Returning the left side
		// allows a = b = c in scripts.
		method("Font& opAssign(const Font& in)", asFunctionPtr(+[](const Font& other, Font& s) noexcept -> Font& { return (s = other); }));
		method("void release()", asFunctionPtr(+[](Font& s)
			{
				detail::RequireEngine(U"Font");
				s.release();
			}));
		// Lets a script write if (font); the result is true exactly when isEmpty is false.
		method("bool opImplConv() const", asFunctionPtr(+[](const Font& s) noexcept { return (not s.isEmpty()); }));
		method("bool isEmpty() const", asFunctionPtr(+[](const Font& s) noexcept { return s.isEmpty(); }));
		// Equality compares ids, not properties: two fonts loaded separately with the same size
		// and typeface are equal only if their ids match. AngelScript also derives the != operator
		// from this method.
		method("bool opEquals(const Font& in)", asFunctionPtr(+[](const Font& other, const Font& s) noexcept { return (s.id() == other.id()); }));
		// The native function returns a result, which is dropped here because the script
		// declaration is void. A script cannot learn from this call whether the fallback was
		// accepted.
		method("void addFallback(const Font& in) const", asFunctionPtr(+[](const Font& fallback, const Font& s) { (void)s.addFallback(fallback); }));
		// The return type is spelled out because a lambda would otherwise deduce a plain String
		// and return a copy, which does not match the reference promised in the declaration. The
		// same holds for styleName, getTexture and the setters below.
		method("const String& familyName() const", asFunctionPtr(+[](const Font& s) -> const String& { return s.familyName(); }));
		method("const String& styleName() const", asFunctionPtr(+[](const Font& s) -> const String& { return s.styleName(); }));
		method("bool hasColor() const", asFunctionPtr(+[](const Font& s) { return s.hasColor(); }));
		method("int32 fontSize() const", asFunctionPtr(+[](const Font& s) { return s.fontSize(); }));
		method("int32 ascender() const", asFunctionPtr(+[](const Font& s) { return s.ascender(); }));
		method("int32 descender() const", asFunctionPtr(+[](const Font& s) { return s.descender(); }));
		method("int32 height() const", asFunctionPtr(+[](const Font& s) { return s.height(); }));
		method("double spaceWidth() const", asFunctionPtr(+[](const Font& s) { return s.spaceWidth(); }));
		method("int32 indentSize() const", asFunctionPtr(+[](const Font& s) { return s.indentSize(); }));
		// The setters are const and return the font itself, so calls can be chained, as in
		// font.setIndentSize(2).setBufferThickness(3).
		method("const Font& setIndentSize(int32) const", asFunctionPtr(+[](const int32 size, const Font& s) -> const Font& { return s.setIndentSize(size); }));
		method("const Font& setBufferThickness(int32) const", asFunctionPtr(+[](const int32 thickness, const Font& s) -> const Font& { return s.setBufferThickness(thickness); }));
		method("int32 getBufferThickness() const", asFunctionPtr(+[](const Font& s) { return s.getBufferThickness(); }));
		// A single code point and a whole string are separate overloads. The string form passes a
		// view of the script's String, which is valid for the length of the call.
		method("bool hasGlyph(char32) const", asFunctionPtr(+[](const char32 ch, const Font& s) { return s.hasGlyph(ch); }));
		method("bool hasGlyph(const String& in)", asFunctionPtr(+[](const String& text, const Font& s) { return s.hasGlyph(StringView{ text }); }));
		method("uint32 num_glyphs() const", asFunctionPtr(+[](const Font& s) { return s.num_glyphs(); }));
		method("GlyphIndex getGlyphIndex(char32) const", asFunctionPtr(+[](const char32 ch, const Font& s) { return s.getGlyphIndex(ch); }));
		method("GlyphIndex getGlyphIndex(const String& in)", asFunctionPtr(+[](const String& text, const Font& s) { return s.getGlyphIndex(StringView{ text }); }));
		method("bool preload(const String& in)", asFunctionPtr(+[](const String& chars, const Font& s) { return s.preload(chars); }));
		method("const Texture& getTexture() const", asFunctionPtr(+[](const Font& s) -> const Texture& { return s.getTexture(); }));
		// The generic overloads below start at one argument, so the call without arguments needs
		// its own entry and yields a DrawableText with empty text.
		method("DrawableText opCall() const", asFunctionPtr(+[](const Font& s) { return s(String{}); }));
		// A String has its own overload, which gives the text to the font directly and does not go
		// through FormatScriptValues.
		method("DrawableText opCall(const String& in) const", asFunctionPtr(+[](const String& text, const Font& s) { return s(text); }));

		// One to ten values of any type, formatted one after the other.
		std::string declaration = "DrawableText opCall(const ?&in";

		// The declaration is kept without its closing part and gains one parameter each round.
		// Round one registers opCall(const ?&in) const, round two opCall(const ?&in, const ?&in)
		// const, and so on up to ten parameters.
		for (int32 n = 1; n <= 10; ++n)
		{
			// All ten overloads share one native function, which reads the argument count at run
			// time. The closing part is added to a temporary, so declaration itself stays open for
			// the next parameter.
			engine->RegisterObjectMethod(TypeName, (declaration + ") const").c_str(), asFUNCTION(FormattedText), asCALL_GENERIC);
			declaration += ", const ?&in";
		}

		// Exchanges the two handles in place, which is why the other font is taken as inout.
		method("void swap(Font& inout)", asFunctionPtr(+[](Font& other, Font& s) noexcept { s.swap(other); }));
	}

	void RegisterDrawableText(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "DrawableText";
		constexpr auto Construct = asCALL_CDECL_OBJLAST;
		using D = DrawableText;
		using S = TextStyle;
		// The same helper as in RegisterFont: the DrawableText is the last native parameter, after
		// the script's own arguments.
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		// Scripts work on the native members themselves, so assigning to text or font changes this
		// object in place. Font and String have to be registered first, or these declarations
		// cannot be parsed.
		engine->RegisterObjectProperty(TypeName, "Font font", asOFFSET(DrawableText, font));
		engine->RegisterObjectProperty(TypeName, "String text", asOFFSET(DrawableText, text));

		// The check names Font because a DrawableText contains one, and the default constructor
		// creates it. The two constructors below start from objects that already exist and make no
		// check of their own.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f()", asFunctionPtr(+[](DrawableText* self)
			{
				detail::RequireEngine(U"Font");
				new (self) DrawableText{};
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const DrawableText& in)", asFunctionPtr(+[](const D& other, D* self) { new (self) D{ other }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Font& in, const String& in)", asFunctionPtr(+[](const Font& font, const String& text, D* self) { new (self) D{ font, text }; }), Construct);
		// Ends the object's font handle and its string along with it; the storage stays with the
		// script engine.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_DESTRUCT, "void f()", asFunctionPtr(+[](D* self) noexcept { self->~D(); }), Construct);

		method("DrawableText& opAssign(const DrawableText& in)", asFunctionPtr(+[](const D& other, D& s) -> D& { return (s = other); }));

		// In the measuring methods a leading extra double is the size. So region(20, 30) measures
		// at position (20, 30), region(20, 30, 40) measures at size 20 and position (30, 40), and
		// region(20) measures at size 20 and position (0, 0).
		method("RectF region(double x, double y) const", asFunctionPtr(+[](const double x, const double y, const D& s) { return s.region(x, y); }));
		method("RectF region(Vec2 pos = Vec2(0,0)) const", asFunctionPtr(+[](const Vec2 pos, const D& s) { return s.region(pos); }));
		method("RectF region(double, double x, double y) const", asFunctionPtr(+[](const double size, const double x, const double y, const D& s) { return s.region(size, x, y); }));
		method("RectF region(double, Vec2 pos = Vec2(0,0)) const", asFunctionPtr(+[](const double size, const Vec2 pos, const D& s) { return s.region(size, pos); }));
		method("RectF regionBase(double x, double y) const", asFunctionPtr(+[](const double x, const double y, const D& s) { return s.regionBase(x, y); }));
		method("RectF regionBase(Vec2 pos = Vec2(0,0)) const", asFunctionPtr(+[](const Vec2 pos, const D& s) { return s.regionBase(pos); }));
		method("RectF regionBase(double, double x, double y) const", asFunctionPtr(+[](const double size, const double x, const double y, const D& s) { return s.regionBase(size, x, y); }));
		method("RectF regionBase(double, Vec2 pos = Vec2(0,0)) const", asFunctionPtr(+[](const double size, const Vec2 pos, const D& s) { return s.regionBase(size, pos); }));
		// The Vec2 forms of regionAt have no default position, so a script has to pass one, unlike
		// in region, regionBase and regionBaseAt.
		method("RectF regionAt(double x, double y) const", asFunctionPtr(+[](const double x, const double y, const D& s) { return s.regionAt(x, y); }));
		method("RectF regionAt(Vec2) const", asFunctionPtr(+[](const Vec2 pos, const D& s) { return s.regionAt(pos); }));
		method("RectF regionAt(double, double x, double y) const", asFunctionPtr(+[](const double size, const double x, const double y, const D& s) { return s.regionAt(size, x, y); }));
		method("RectF regionAt(double, Vec2) const", asFunctionPtr(+[](const double size, const Vec2 pos, const D& s) { return s.regionAt(size, pos); }));
		method("RectF regionBaseAt(double x, double y) const", asFunctionPtr(+[](const double x, const double y, const D& s) { return s.regionBaseAt(x, y); }));
		method("RectF regionBaseAt(Vec2 pos = Vec2(0,0)) const", asFunctionPtr(+[](const Vec2 pos, const D& s) { return s.regionBaseAt(pos); }));
		method("RectF regionBaseAt(double, double x, double y) const", asFunctionPtr(+[](const double size, const double x, const double y, const D& s) { return s.regionBaseAt(size, x, y); }));
		method("RectF regionBaseAt(double, Vec2 pos = Vec2(0,0)) const", asFunctionPtr(+[](const double size, const Vec2 pos, const D& s) { return s.regionBaseAt(size, pos); }));

		// Drawing follows the argument scheme of region and adds a colour at the end, white by
		// default. The returned RectF is the engine's own result, handed on unchanged.
		method("RectF draw(double x, double y, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double x, const double y, const ColorF& c, const D& s) { return s.draw(x, y, c); }));
		method("RectF draw(const Vec2& in pos = Vec2(0, 0), const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const Vec2& pos, const ColorF& c, const D& s) { return s.draw(pos, c); }));
		method("RectF draw(double, double x, double y, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double size, const double x, const double y, const ColorF& c, const D& s) { return s.draw(size, x, y, c); }));
		method("RectF draw(double, const Vec2& in pos = Vec2(0, 0), const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double size, const Vec2& pos, const ColorF& c, const D& s) { return s.draw(size, pos, c); }));
		// A TextStyle goes in front of all the rest. The longest form reads style, size, x, y,
		// colour, and the shorter ones leave out parts of it without changing the order.
		method("RectF draw(const TextStyle&in, double x, double y, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const S& style, const double x, const double y, const ColorF& c, const D& s) { return s.draw(style, x, y, c); }));
		method("RectF draw(const TextStyle&in, const Vec2& in pos = Vec2(0, 0), const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const S& style, const Vec2& pos, const ColorF& c, const D& s) { return s.draw(style, pos, c); }));
		method("RectF draw(const TextStyle&in, double, double x, double y, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const S& style, const double size, const double x, const double y, const ColorF& c, const D& s) { return s.draw(style, size, x, y, c); }));
		method("RectF draw(const TextStyle&in, double, const Vec2& in pos = Vec2(0, 0), const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const S& style, const double size, const Vec2& pos, const ColorF& c, const D& s) { return s.draw(style, size, pos, c); }));
		// These four forms take a rectangle instead of a position and return a bool instead of a
		// region. They exist for draw alone; the macro below has no rectangle forms.
		method("bool draw(const RectF& in area, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const RectF& area, const ColorF& c, const D& s) { return s.draw(area, c); }));
		method("bool draw(double, const RectF& in area, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double size, const RectF& area, const ColorF& c, const D& s) { return s.draw(size, area, c); }));
		method("bool draw(const TextStyle&in, const RectF& in area, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const S& style, const RectF& area, const ColorF& c, const D& s) { return s.draw(style, area, c); }));
		method("bool draw(const TextStyle&in, double, const RectF& in area, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const S& style, const double size, const RectF& area, const ColorF& c, const D& s) { return s.draw(style, size, area, c); }));

		// drawBase, drawAt and drawBaseAt: the same eight forms each.
#define MORVANE_DRAWABLE_TEXT_FORMS(NAME) \
		method("RectF " #NAME "(double x, double y, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double x, const double y, const ColorF& c, const D& s) { return s.NAME(x, y, c); })); \
		method("RectF " #NAME "(const Vec2& in pos = Vec2(0, 0), const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const Vec2& pos, const ColorF& c, const D& s) { return s.NAME(pos, c); })); \
		method("RectF " #NAME "(double, double x, double y, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double size, const double x, const double y, const ColorF& c, const D& s) { return s.NAME(size, x, y, c); })); \
		method("RectF " #NAME "(double, const Vec2& in pos = Vec2(0, 0), const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double size, const Vec2& pos, const ColorF& c, const D& s) { return s.NAME(size, pos, c); })); \
		method("RectF " #NAME "(const TextStyle&in, double x, double y, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const S& style, const double x, const double y, const ColorF& c, const D& s) { return s.NAME(style, x, y, c); })); \
		method("RectF " #NAME "(const TextStyle&in, const Vec2& in pos = Vec2(0, 0), const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const S& style, const Vec2& pos, const ColorF& c, const D& s) { return s.NAME(style, pos, c); })); \
		method("RectF " #NAME "(const TextStyle&in, double, double x, double y, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const S& style, const double size, const double x, const double y, const ColorF& c, const D& s) { return s.NAME(style, size, x, y, c); })); \
		method("RectF " #NAME "(const TextStyle&in, double, const Vec2& in pos = Vec2(0, 0), const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const S& style, const double size, const Vec2& pos, const ColorF& c, const D& s) { return s.NAME(style, size, pos, c); }));

		// Each use registers eight methods, 24 in all. The macro puts NAME both into the
		// declaration text and into the native call, so the script name and the called function
		// cannot drift apart. It relies on method, D and S from this function, and it ends in a
		// semicolon, so none is written here.
		MORVANE_DRAWABLE_TEXT_FORMS(drawBase)
		MORVANE_DRAWABLE_TEXT_FORMS(drawAt)
		MORVANE_DRAWABLE_TEXT_FORMS(drawBaseAt)
#undef MORVANE_DRAWABLE_TEXT_FORMS
	}
}
