// The GPU texture handle and its format vocabulary: the enums TexturePixelFormat and TextureDesc,
// the one-byte TextureFormat with its table queries and constants, and Texture itself, built in
// place in the script value (copies share one texture; the last one releases it), with its queries,
// drawing and the regions and textured shapes it makes.
//
// Script enums are 32-bit values: the format constants are stored as such, and enum arguments are
// read as 32-bit integers of which the engine takes the low byte.
#include <angelscript.h>
#include <iterator>
#include <new>
#include <string>
#include "core/troubleshooting/Troubleshooting.hpp"
#include "geometry/Point.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "graphics/Emoji.hpp"
#include "graphics/Icon.hpp"
#include "graphics/Texture.hpp"
#include "graphics/TextureDesc.hpp"
#include "video/VideoTexture.hpp"
#include "graphics/TextureFormat.hpp"
#include "graphics/TexturedQuad.hpp"
#include "graphics/TexturedRoundRect.hpp"
#include "graphics/TextureRegion.hpp"
#include "image/Image.hpp"
#include "script/detail/ScriptRegistration.hpp"
#include "script/detail/ScriptTextureMembers.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		// One row ties a script name to an engine format. Both RegisterTexturePixelFormat and
		// RegisterTextureFormat walk the same table, so a format added here appears in the enum
		// and among the TextureFormat constants under one spelling.
		struct PixelFormatName
		{
			// Pasted unchanged into a property declaration in RegisterTextureFormat, so it has to
			// be a valid AngelScript identifier. The characters are string literals, which live as
			// long as the program.
			const char* name;

			// Widened to int for the enum registration. PixelFormatConstants repeats the number by
			// hand, and the two must agree, or TexturePixelFormat and TextureFormat would give one
			// name two values.
			TexturePixelFormat value;
		};

		// The engine's R16G16_Unorm has no script name.
		constexpr PixelFormatName PixelFormats[] = {
			{ "Unknown", TexturePixelFormat::Unknown },
			{ "R8G8B8A8_Unorm", TexturePixelFormat::R8G8B8A8_Unorm },
			{ "R8G8B8A8_Unorm_SRGB", TexturePixelFormat::R8G8B8A8_Unorm_SRGB },
			{ "R16G16_Float", TexturePixelFormat::R16G16_Float },
			{ "R32_Float", TexturePixelFormat::R32_Float },
			{ "R10G10B10A2_Unorm", TexturePixelFormat::R10G10B10A2_Unorm },
			{ "R11G11B10_UFloat", TexturePixelFormat::R11G11B10_UFloat },
			{ "R16G16B16A16_Float", TexturePixelFormat::R16G16B16A16_Float },
			{ "R32G32_Float", TexturePixelFormat::R32G32_Float },
			{ "R32G32B32A32_Float", TexturePixelFormat::R32G32B32A32_Float },
		};

		// The constants TextureFormat::Unknown and so on, as the script reads an enum.
		constinit const int32 PixelFormatConstants[] = { 0, 1, 2, 4, 5, 6, 7, 8, 9, 10 };

		// The arrays are matched by index: row 3, R16G16_Float, goes with the constant 4. The
		// assertion compares only the lengths, so a row put in the middle needs its number at the
		// same index in the other array.
		static_assert(std::size(PixelFormats) == std::size(PixelFormatConstants));

		// Turns the 32-bit enum argument of a script call into the engine's one-byte enum. The
		// uint8 cast keeps the low byte, so 1 stays 1, 257 also becomes 1 and -1 becomes 255;
		// whether the result is a named enumerator is not checked here.
		[[nodiscard]]
		TextureDesc ToDesc(const int32 desc) noexcept
		{
			return static_cast<TextureDesc>(static_cast<uint8>(desc));
		}

		/// The null texture, which like every other texture needs the engine.
		[[nodiscard]]
		Texture NullTexture()
		{
			// The check stands before the construction, so the empty handle is made only once
			// RequireEngine has returned.
			detail::RequireEngine(U"Texture");
			return Texture{};
		}
	}

	namespace
	{
		// The two View overloads let the templates below serve both a texture and an object that
		// shows one: the templates write View(v) and overload resolution picks the way to the
		// texture. Both must be declared ahead of the templates, because functions in an unnamed
		// namespace are found by the lookup made where the template is written. This one hands
		// back its argument without a copy.
		[[nodiscard]]
		const Texture& View(const Texture& texture) noexcept
		{
			return texture;
		}

		// Asks the video for its texture on each call, so a query or draw works on whatever
		// getTexture gives at that moment. The reference is used within the one call and is not
		// kept.
		[[nodiscard]]
		const Texture& View(const VideoTexture& texture)
		{
			return texture.getTexture();
		}

		/// The size queries of a texture, registered on a type that shows one.
		template <class Self>
		void RegisterTextureViewQueries(asIScriptEngine* engine, const char* typeName)
		{
			// Captures typeName because it is a run-time parameter here. The named type, and the
			// types used in the declarations, must already be known to the engine, since
			// AngelScript resolves a declaration while registering it.
			const auto method = [engine, typeName](const char* declaration, const asSFuncPtr& function)
				{
					// With asCALL_CDECL_OBJLAST the script object arrives as the last argument.
					// That is why the lambdas below list the script parameters first, in declared
					// order, and end with the Self reference; another order would make the native
					// call read the wrong arguments.
					engine->RegisterObjectMethod(typeName, declaration, function, asCALL_CDECL_OBJLAST);
				};

			// The unary plus turns a lambda without captures into a plain function pointer, the
			// form asFunctionPtr takes. A lambda registered this way therefore cannot capture
			// anything, and what it needs has to come through its parameters.
			method("int32 width() const", asFunctionPtr(+[](const Self& v) { return View(v).width(); }));
			method("int32 height() const", asFunctionPtr(+[](const Self& v) { return View(v).height(); }));
			method("Point size() const", asFunctionPtr(+[](const Self& v) { return View(v).size(); }));
			method("bool hasMipMap() const", asFunctionPtr(+[](const Self& v) { return View(v).hasMipMap(); }));
		}

		/// The regions and drawing of a texture, registered on a type that shows one.
		template <class Self>
		void RegisterTextureViewDrawing(asIScriptEngine* engine, const char* typeName)
		{
			const auto method = [engine, typeName](const char* declaration, const asSFuncPtr& function)
				{
					engine->RegisterObjectMethod(typeName, declaration, function, asCALL_CDECL_OBJLAST);
				};

			// The integer and floating forms differ in result: region(10, 20) matches int32
			// exactly and gives a Rect, while region(10.5, 20.0) gives a RectF. Merging them would
			// change the type that scripts receive.
			method("Rect region(int32, int32) const", asFunctionPtr(+[](const int32 x, const int32 y, const Self& v) { return View(v).region(x, y); }));
			// The only region overload here with a default, so region() means this one and returns
			// a Rect. A default on the Vec2 form too would leave the call without arguments
			// ambiguous.
			method("Rect region(Point = Point(0, 0)) const", asFunctionPtr(+[](const Point pos, const Self& v) { return View(v).region(pos); }));
			method("RectF region(double, double) const", asFunctionPtr(+[](const double x, const double y, const Self& v) { return View(v).region(x, y); }));
			// Vec2 is passed by value in the declaration, and the lambda takes it by value as
			// well. The two have to agree in each registration: where the declaration says const
			// Vec2& in, the lambda takes a reference.
			method("RectF region(Vec2) const", asFunctionPtr(+[](const Vec2 pos, const Self& v) { return View(v).region(pos); }));
			method("RectF regionAt(double, double) const", asFunctionPtr(+[](const double x, const double y, const Self& v) { return View(v).regionAt(x, y); }));
			method("RectF regionAt(Vec2) const", asFunctionPtr(+[](const Vec2 pos, const Self& v) { return View(v).regionAt(pos); }));

			// The default colour is script text that AngelScript compiles at a call which leaves
			// it out, so Palette::White must exist on the script side. The lambda receives a
			// colour either way.
			method("RectF draw(const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const ColorF& color, const Self& v) { return View(v).draw(color); }));
			// Four colours without defaults, so the number of arguments tells this form from the
			// single-colour one. They are forwarded in the order given.
			method("RectF draw(const ColorF& in, const ColorF& in, const ColorF& in, const ColorF& in) const", asFunctionPtr(+[](const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3, const Self& v)
				{
					return View(v).draw(c0, c1, c2, c3);
				}));
			method("RectF draw(double x, double y, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double x, const double y, const ColorF& color, const Self& v) { return View(v).draw(x, y, color); }));
			method("RectF draw(double x, double y, const ColorF& in, const ColorF& in, const ColorF& in, const ColorF& in) const", asFunctionPtr(+[](const double x, const double y, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3, const Self& v)
				{
					return View(v).draw(x, y, c0, c1, c2, c3);
				}));
			method("RectF draw(const Vec2& in, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const Vec2& pos, const ColorF& color, const Self& v) { return View(v).draw(pos, color); }));
			method("RectF draw(const Vec2& in, const ColorF& in, const ColorF& in, const ColorF& in, const ColorF& in) const", asFunctionPtr(+[](const Vec2& pos, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3, const Self& v)
				{
					// Splits the position so that the call goes to the same engine overload as the
					// form with x and y; both script spellings therefore draw alike.
					return View(v).draw(pos.x, pos.y, c0, c1, c2, c3);
				}));
			method("RectF drawAt(double x, double y, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double x, const double y, const ColorF& color, const Self& v) { return View(v).drawAt(x, y, color); }));
			method("RectF drawAt(double x, double y, const ColorF& in, const ColorF& in, const ColorF& in, const ColorF& in) const", asFunctionPtr(+[](const double x, const double y, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3, const Self& v)
				{
					return View(v).drawAt(x, y, c0, c1, c2, c3);
				}));
			method("RectF drawAt(const Vec2& in, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const Vec2& pos, const ColorF& color, const Self& v) { return View(v).drawAt(pos, color); }));
			method("RectF drawAt(const Vec2& in, const ColorF& in, const ColorF& in, const ColorF& in, const ColorF& in) const", asFunctionPtr(+[](const Vec2& pos, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3, const Self& v)
				{
					// Split for the same reason as in draw: the call shares the overload behind
					// the x, y form of drawAt.
					return View(v).drawAt(pos.x, pos.y, c0, c1, c2, c3);
				}));
			// The clip rectangle precedes the colour because only trailing parameters can have
			// defaults. The script can then leave out the colour but not the clip.
			method("RectF drawClipped(double x, double y, const RectF& in, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double x, const double y, const RectF& clip, const ColorF& color, const Self& v)
				{
					return View(v).drawClipped(x, y, clip, color);
				}));
			method("RectF drawClipped(const Vec2& in, const RectF& in, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const Vec2& pos, const RectF& clip, const ColorF& color, const Self& v)
				{
					return View(v).drawClipped(pos, clip, color);
				}));
			method("RectF drawAtClipped(double x, double y, const RectF& in, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double x, const double y, const RectF& clip, const ColorF& color, const Self& v)
				{
					return View(v).drawAtClipped(x, y, clip, color);
				}));
			method("RectF drawAtClipped(const Vec2& in, const RectF& in, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const Vec2& pos, const RectF& clip, const ColorF& color, const Self& v)
				{
					return View(v).drawAtClipped(pos, clip, color);
				}));

			// opCall makes the texture itself callable, so a script writes tex(10, 20, 32, 32) to
			// get a TextureRegion. The overloads accept the position and the size as numbers or as
			// a Vec2 each, a single number as the size, or one RectF.
			method("TextureRegion opCall(double, double, double, double) const", asFunctionPtr(+[](const double x, const double y, const double w, const double h, const Self& v) { return View(v)(x, y, w, h); }));
			method("TextureRegion opCall(const Vec2& in, double, double) const", asFunctionPtr(+[](const Vec2& pos, const double w, const double h, const Self& v) { return View(v)(pos, w, h); }));
			method("TextureRegion opCall(double, double, double) const", asFunctionPtr(+[](const double x, const double y, const double size, const Self& v) { return View(v)(x, y, size); }));
			method("TextureRegion opCall(double, double, const Vec2& in) const", asFunctionPtr(+[](const double x, const double y, const Vec2& size, const Self& v) { return View(v)(x, y, size); }));
			method("TextureRegion opCall(const Vec2& in, const Vec2& in) const", asFunctionPtr(+[](const Vec2& pos, const Vec2& size, const Self& v) { return View(v)(pos, size); }));
			method("TextureRegion opCall(const RectF& in) const", asFunctionPtr(+[](const RectF& rect, const Self& v) { return View(v)(rect); }));
			// Here v is a texture coordinate, so the object is called self instead of v as in the
			// neighbouring lambdas. It is still the last parameter, as the calling convention
			// requires.
			method("TextureRegion uv(double, double, double, double) const", asFunctionPtr(+[](const double u, const double v, const double w, const double h, const Self& self) { return View(self).uv(u, v, w, h); }));
			method("TextureRegion uv(const RectF& in) const", asFunctionPtr(+[](const RectF& rect, const Self& v) { return View(v).uv(rect); }));
			method("TextureRegion mirrored() const", asFunctionPtr(+[](const Self& v) { return View(v).mirrored(); }));
			// The flag lets a script decide at run time without branching over two result types:
			// the value is a TextureRegion whether or not mirroring is asked for.
			method("TextureRegion mirrored(bool) const", asFunctionPtr(+[](const bool doMirror, const Self& v) { return View(v).mirrored(doMirror); }));
			method("TextureRegion flipped() const", asFunctionPtr(+[](const Self& v) { return View(v).flipped(); }));
			method("TextureRegion flipped(bool) const", asFunctionPtr(+[](const bool doFlip, const Self& v) { return View(v).flipped(doFlip); }));
			method("TextureRegion scaled(double) const", asFunctionPtr(+[](const double k, const Self& v) { return View(v).scaled(k); }));
			method("TextureRegion scaled(double, double) const", asFunctionPtr(+[](const double sx, const double sy, const Self& v) { return View(v).scaled(sx, sy); }));
			method("TextureRegion scaled(Vec2) const", asFunctionPtr(+[](const Vec2 k, const Self& v) { return View(v).scaled(k); }));
			method("TextureRegion resized(double) const", asFunctionPtr(+[](const double size, const Self& v) { return View(v).resized(size); }));
			method("TextureRegion resized(double, double) const", asFunctionPtr(+[](const double w, const double h, const Self& v) { return View(v).resized(w, h); }));
			method("TextureRegion resized(Vec2) const", asFunctionPtr(+[](const Vec2 size, const Self& v) { return View(v).resized(size); }));
			// repeated and mapped, like uv and opCall, are registered for textures and not by
			// RegisterTextureRegion, so a script has to call them on the texture before it goes on
			// with the region.
			method("TextureRegion repeated(double, double) const", asFunctionPtr(+[](const double x, const double y, const Self& v) { return View(v).repeated(x, y); }));
			method("TextureRegion repeated(Vec2) const", asFunctionPtr(+[](const Vec2 repeat, const Self& v) { return View(v).repeated(repeat); }));
			method("TextureRegion mapped(double, double) const", asFunctionPtr(+[](const double w, const double h, const Self& v) { return View(v).mapped(w, h); }));
			method("TextureRegion mapped(Vec2) const", asFunctionPtr(+[](const Vec2 size, const Self& v) { return View(v).mapped(size); }));
			// AllowScaleUp::Yes is looked up in the script's own names and must be usable as a
			// bool there, since the parameter is declared bool and the lambda reads one.
			method("TextureRegion fitted(double, double, bool scaleUp = AllowScaleUp::Yes) const", asFunctionPtr(+[](const double w, const double h, const bool scaleUp, const Self& v)
				{
					return View(v).fitted(w, h, scaleUp);
				}));
			method("TextureRegion fitted(const Vec2& in, bool scaleUp = AllowScaleUp::Yes) const", asFunctionPtr(+[](const Vec2& size, const bool scaleUp, const Self& v) { return View(v).fitted(size, scaleUp); }));
			// Rotation leaves the axis-aligned TextureRegion behind: the result is a TexturedQuad,
			// which offers draws but none of the scaling or fitting methods. Scripts therefore
			// scale first and rotate last, as in tex.scaled(2).rotated(a).
			method("TexturedQuad rotated(double) const", asFunctionPtr(+[](const double angle, const Self& v) { return View(v).rotated(angle); }));
			method("TexturedQuad rotatedAt(double, double, double) const", asFunctionPtr(+[](const double x, const double y, const double angle, const Self& v) { return View(v).rotatedAt(x, y, angle); }));
			method("TexturedQuad rotatedAt(const Vec2& in, double) const", asFunctionPtr(+[](const Vec2& pos, const double angle, const Self& v) { return View(v).rotatedAt(pos, angle); }));
			method("TexturedRoundRect rounded(double) const", asFunctionPtr(+[](const double r, const Self& v) { return View(v).rounded(r); }));
			// The radius is the fifth number here and the sole one in the form above. In
			// rounded(10, 20, 100, 50, 8) the rectangle takes the first four values and 8 is the
			// radius.
			method("TexturedRoundRect rounded(double, double, double, double, double) const", asFunctionPtr(+[](const double x, const double y, const double w, const double h, const double r, const Self& v)
				{
					return View(v).rounded(x, y, w, h, r);
				}));
		}
	}

	// Registers what is common to a type whose object can be used as a Texture; typeName selects
	// the script type, while the functions take a Texture reference. Constructors, the destructor,
	// opAssign and swap are not among these members, so each type that uses this function needs
	// its own registration of them.
	void RegisterTextureMembers(asIScriptEngine* engine, const char* typeName)
	{
		const auto method = [engine, typeName](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(typeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		// Takes the object by non-const reference because it changes the handle, and runs the
		// engine check before touching it.
		method("void release()", asFunctionPtr(+[](Texture& s)
			{
				detail::RequireEngine(U"Texture");
				s.release();
			}));
		// Lets a script use a texture where a bool is expected. It is the exact opposite of
		// isEmpty, so the null texture converts to false.
		method("bool opImplConv() const", asFunctionPtr(+[](const Texture& s) noexcept { return (not s.isEmpty()); }));
		method("bool isEmpty() const", asFunctionPtr(+[](const Texture& s) noexcept { return s.isEmpty(); }));
		// Compares the ids and not the pixels, so copies of one handle are equal without any look
		// at the image. AngelScript also derives != from this method.
		method("bool opEquals(const Texture& in)", asFunctionPtr(+[](const Texture& other, const Texture& s) noexcept { return (s.id() == other.id()); }));
		RegisterTextureViewQueries<Texture>(engine, typeName);
		// These three properties are registered directly and not through the shared templates, so
		// a type that goes through RegisterVideoTextureViewMembers does not get them.
		method("bool srgbSampling() const", asFunctionPtr(+[](const Texture& s) { return s.srgbSampling(); }));
		method("bool isSDF() const", asFunctionPtr(+[](const Texture& s) { return s.isSDF(); }));
		method("bool hasDepth() const", asFunctionPtr(+[](const Texture& s) { return s.hasDepth(); }));
		RegisterTextureViewDrawing<Texture>(engine, typeName);
	}

	// Gives a video type the size queries and the drawing of the texture it shows, and leaves out
	// release, comparison and the bool conversion. Objects of the named type must really be
	// VideoTexture objects, since the lambdas take the address as one.
	void RegisterVideoTextureViewMembers(asIScriptEngine* engine, const char* typeName)
	{
		RegisterTextureViewQueries<VideoTexture>(engine, typeName);
		RegisterTextureViewDrawing<VideoTexture>(engine, typeName);
	}

	// The enum type itself must be registered before this runs, as only its values are added here.
	// TextureFormat's constructor and constants name this type in their declarations, so it has to
	// be known before RegisterTextureFormat too.
	void RegisterTexturePixelFormat(asIScriptEngine* engine)
	{
		for (const PixelFormatName& format : PixelFormats)
		{
			engine->RegisterEnumValue("TexturePixelFormat", format.name, static_cast<int>(format.value));
		}
	}

	void RegisterTextureFormat(asIScriptEngine* engine)
	{
		// Being constexpr, the pointer can be read inside the lambda below without a capture; the
		// view templates have to capture theirs.
		constexpr const char* TypeName = "TextureFormat";
		// The behaviours use the same convention as the methods, so the address of the memory to
		// fill arrives last, as self.
		constexpr auto Construct = asCALL_CDECL_OBJLAST;
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		// AngelScript provides the memory for the value, so construction is a placement new on
		// self. An allocation of its own here would leave the script's memory unset.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f()", asFunctionPtr(+[](TextureFormat* self) noexcept { new (self) TextureFormat{}; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const TextureFormat &in)", asFunctionPtr(+[](const TextureFormat& other, TextureFormat* self) noexcept
			{
				new (self) TextureFormat{ other };
			}), Construct);
		// The parameter is an int32 because that is what a script enum passes. Narrowing to uint8
		// before the enum cast keeps the low byte: 4 selects R16G16_Float, and 260 would select it
		// as well.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(TexturePixelFormat)", asFunctionPtr(+[](const int32 value, TextureFormat* self) noexcept
			{
				new (self) TextureFormat{ static_cast<TexturePixelFormat>(static_cast<uint8>(value)) };
			}), Construct);
		// The lambdas deduce their return type from the engine query, so that type must have the
		// width and kind named in the declaration: a 32-bit integer here, an unsigned one for
		// pixelSize and num_channels.
		method("int32 DXGIFormat() const", asFunctionPtr(+[](const TextureFormat& s) noexcept { return s.DXGIFormat(); }));
		method("int32 GLInternalFormat() const", asFunctionPtr(+[](const TextureFormat& s) noexcept { return s.GLInternalFormat(); }));
		method("int32 GLFormat() const", asFunctionPtr(+[](const TextureFormat& s) noexcept { return s.GLFormat(); }));
		method("int32 GLType() const", asFunctionPtr(+[](const TextureFormat& s) noexcept { return s.GLType(); }));
		method("uint32 pixelSize() const", asFunctionPtr(+[](const TextureFormat& s) noexcept { return s.pixelSize(); }));
		method("uint32 num_channels() const", asFunctionPtr(+[](const TextureFormat& s) noexcept { return s.num_channels(); }));
		method("bool isSRGB() const", asFunctionPtr(+[](const TextureFormat& s) noexcept { return s.isSRGB(); }));
		method("bool opEquals(const TextureFormat& in) const", asFunctionPtr(+[](const TextureFormat& other, const TextureFormat& s) noexcept { return (s == other); }));

		// Puts the properties registered next under the type's name, so scripts write
		// TextureFormat::R32_Float. It affects later registrations on this engine until it is set
		// back.
		engine->SetDefaultNamespace(TypeName);

		for (size_t i = 0; i < std::size(PixelFormats); ++i)
		{
			// For i = 3 this gives "const TexturePixelFormat R16G16_Float". The string need only
			// last for the registration call, which parses it at once.
			const std::string declaration = (std::string{ "const TexturePixelFormat " } + PixelFormats[i].name);
			// AngelScript keeps the address and reads through it whenever a script uses the
			// constant, so the array must have static storage. The API takes a non-const pointer,
			// hence the const_cast; the const in the declaration is what stops scripts from
			// writing there.
			engine->RegisterGlobalProperty(declaration.c_str(), const_cast<int32*>(&PixelFormatConstants[i]));
		}

		// Back to the global namespace; otherwise the types and functions registered afterwards
		// would land inside TextureFormat.
		engine->SetDefaultNamespace("");
	}

	// The numbers come from the engine enum, so they follow it without a second table. They return
	// through ToDesc, which keeps one byte, so an enumerator must fit in 0 to 255. The Unmipped
	// and Mipped names also occur as text in the default arguments of RegisterTexture.
	void RegisterTextureDesc(asIScriptEngine* engine)
	{
		engine->RegisterEnumValue("TextureDesc", "Unmipped", static_cast<int>(TextureDesc::Unmipped));
		engine->RegisterEnumValue("TextureDesc", "UnmippedSRGB", static_cast<int>(TextureDesc::UnmippedSRGB));
		engine->RegisterEnumValue("TextureDesc", "Mipped", static_cast<int>(TextureDesc::Mipped));
		engine->RegisterEnumValue("TextureDesc", "MippedSRGB", static_cast<int>(TextureDesc::MippedSRGB));
		engine->RegisterEnumValue("TextureDesc", "SDF", static_cast<int>(TextureDesc::SDF));
	}

	void RegisterTexture(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "Texture";
		constexpr auto Construct = asCALL_CDECL_OBJLAST;
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		// Goes through NullTexture and so through the engine check, which is why this lambda,
		// unlike the copy constructor after it, is not noexcept.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f()", asFunctionPtr(+[](Texture* self) { new (self) Texture{ NullTexture() }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Texture& in)", asFunctionPtr(+[](const Texture& other, Texture* self) noexcept { new (self) Texture{ other }; }), Construct);
		// In place: the same destructor serves the classes derived from Texture.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_DESTRUCT, "void f()", asFunctionPtr(+[](Texture* self) noexcept { self->~Texture(); }), Construct);
		// Marked explicit so that an Image is not turned into a texture just by being passed where
		// a Texture is expected; the script has to write the construction out.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Image& in, TextureDesc = TextureDesc::Unmipped) explicit", asFunctionPtr(+[](const Image& image, const int32 desc, Texture* self)
			{
				new (self) Texture{ image, ToDesc(desc) };
			}), Construct);
		// Explicit as well: without it, a plain String argument could silently become a texture
		// built from that path.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const String& in, TextureDesc = TextureDesc::Unmipped) explicit", asFunctionPtr(+[](const String& path, const int32 desc, Texture* self)
			{
				new (self) Texture{ path, ToDesc(desc) };
			}), Construct);
		// The colour path comes first and the alpha path second; both are Strings, so swapping
		// them would still compile. Two arguments are the minimum, which keeps this apart from the
		// single-path form.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const String& in, const String& in, TextureDesc = TextureDesc::Unmipped)", asFunctionPtr(+[](const String& rgbPath, const String& alphaPath, const int32 desc, Texture* self)
			{
				new (self) Texture{ rgbPath, alphaPath, ToDesc(desc) };
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Color& in, const String& in, TextureDesc = TextureDesc::Unmipped)", asFunctionPtr(+[](const Color& rgb, const String& alphaPath, const int32 desc, Texture* self)
			{
				new (self) Texture{ rgb, alphaPath, ToDesc(desc) };
			}), Construct);
		// The default differs by source: Texture(emoji) asks for Mipped, while Texture(image) and
		// Texture(path) ask for Unmipped. The default is written only in the declaration, as the
		// lambda expects a value for desc.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Emoji& in, TextureDesc = TextureDesc::Mipped) explicit", asFunctionPtr(+[](const Emoji& emoji, const int32 desc, Texture* self)
			{
				new (self) Texture{ emoji, ToDesc(desc) };
			}), Construct);
		// The size has no default, so a script must state it, and it is passed on unchanged. Both
		// trailing arguments are int32 in the lambda, so only their order separates the size from
		// the descriptor.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Icon& in, int32 size, TextureDesc = TextureDesc::Mipped) explicit", asFunctionPtr(+[](const Icon& icon, const int32 size, const int32 desc, Texture* self)
			{
				new (self) Texture{ icon, size, ToDesc(desc) };
			}), Construct);

		// The trailing return type matters: without it the lambda would deduce a Texture by value,
		// and the native call would no longer fit the reference promised in the declaration.
		method("Texture& opAssign(const Texture& in)", asFunctionPtr(+[](const Texture& other, Texture& s) noexcept -> Texture& { return (s = other); }));
		RegisterTextureMembers(engine, TypeName);
		// An inout reference passes the caller's own object, so the exchange is seen on both
		// sides.
		method("void swap(Texture& inout)", asFunctionPtr(+[](Texture& other, Texture& s) noexcept { s.swap(other); }));
	}
}
