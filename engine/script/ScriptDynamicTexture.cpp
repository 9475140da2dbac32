// DynamicTexture for scripts: a texture whose pixels a script replaces after creation, built in
// place in the script value, with the fills and every member it shares with Texture.
#include <angelscript.h>
#include <new>
#include "core/troubleshooting/Troubleshooting.hpp"
#include "geometry/Point.hpp"
#include "geometry/Rect.hpp"
#include "graphics/DynamicTexture.hpp"
#include "image/Image.hpp"
#include "script/detail/ScriptRegistration.hpp"
#include "script/detail/ScriptTextureMembers.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		// An enumeration argument reaches the native side as a 32-bit integer. Only its low byte
		// is kept before the cast, so 257 arrives as the option with value 1, and nothing tests
		// whether that value names an option.
		[[nodiscard]]
		TextureDesc ToDesc(const int32 desc) noexcept
		{
			return static_cast<TextureDesc>(static_cast<uint8>(desc));
		}
	}

	// Adds the constructors, destructor, fills and assignment to a type name that must already be
	// registered, as must the other types its declarations mention. The codes returned by the
	// registration calls are not examined here.
	void RegisterDynamicTexture(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "DynamicTexture";
		// With this convention the object pointer is passed after the declared arguments, so every
		// lambda below takes self or s as its last parameter.
		constexpr auto Construct = asCALL_CDECL_OBJLAST;
		using D = DynamicTexture;
		const auto construct = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, declaration, function, Construct);
			};
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		// The engine requirement runs before the placement new, so if it leaves by an exception no
		// texture has been built in the script's memory.
		construct("void f()", asFunctionPtr(+[](D* self)
			{
				detail::RequireEngine(U"Texture");
				new (self) D{};
			}));
		// The target is raw memory here, so the copy is built by placement new. Assignment,
		// further down, works on a texture that already exists.
		construct("void f(const DynamicTexture& in)", asFunctionPtr(+[](const D& other, D* self) noexcept { new (self) D{ other }; }));
		// Ends the object's life without freeing its memory, because the script engine owns the
		// storage.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_DESTRUCT, "void f()", asFunctionPtr(+[](D* self) noexcept { self->~D(); }), Construct);
		// The defaults live in the script declaration alone: the lambda receives all four values
		// each time, and a script call with just 64, 32 arrives as 64 by 32, R8G8B8A8_Unorm,
		// Unmipped.
		construct("void f(uint32, uint32, const TextureFormat& in format = TextureFormat::R8G8B8A8_Unorm, TextureDesc desc = TextureDesc::Unmipped)", asFunctionPtr(+[](const uint32 w, const uint32 h, const TextureFormat& format, const int32 desc, D* self)
			{
				new (self) D{ w, h, format, ToDesc(desc) };
			}));
		construct("void f(uint32, uint32, const ColorF& color, const TextureFormat& in format = TextureFormat::R8G8B8A8_Unorm, TextureDesc desc = TextureDesc::Unmipped)", asFunctionPtr(+[](const uint32 w, const uint32 h, const ColorF& color, const TextureFormat& format, const int32 desc, D* self)
			{
				new (self) D{ w, h, color, format, ToDesc(desc) };
			}));
		construct("void f(const Point&in, const TextureFormat& in format = TextureFormat::R8G8B8A8_Unorm, TextureDesc desc = TextureDesc::Unmipped)", asFunctionPtr(+[](const Point& size, const TextureFormat& format, const int32 desc, D* self)
			{
				new (self) D{ size, format, ToDesc(desc) };
			}));
		construct("void f(const Point&in, const ColorF& color, const TextureFormat& in format = TextureFormat::R8G8B8A8_Unorm, TextureDesc desc = TextureDesc::Unmipped)", asFunctionPtr(+[](const Point& size, const ColorF& color, const TextureFormat& format, const int32 desc, D* self)
			{
				new (self) D{ size, color, format, ToDesc(desc) };
			}));
		// The desc has no default here, so a call with an image alone can match only the overload
		// below; a default on both would make that call ambiguous.
		construct("void f(const Image& in, TextureDesc desc)", asFunctionPtr(+[](const Image& image, const int32 desc, D* self) { new (self) D{ image, ToDesc(desc) }; }));
		// Being explicit, it keeps an Image from turning into a texture unasked when passed as an
		// argument.
		construct("void f(const Image& in, const TextureFormat& in format = TextureFormat::R8G8B8A8_Unorm, TextureDesc desc = TextureDesc::Unmipped) explicit", asFunctionPtr(+[](const Image& image, const TextureFormat& format, const int32 desc, D* self)
			{
				new (self) D{ image, format, ToDesc(desc) };
			}));

		method("bool fill(const ColorF& in)", asFunctionPtr(+[](const ColorF& color, D& s) { return s.fill(color); }));
		method("bool fillRegion(const ColorF& in, const Rect& in)", asFunctionPtr(+[](const ColorF& color, const Rect& rect, D& s) { return s.fillRegion(color, rect); }));
		method("bool fill(const Image& in)", asFunctionPtr(+[](const Image& image, D& s) { return s.fill(image); }));
		method("bool fillRegion(const Image& in, const Rect& in)", asFunctionPtr(+[](const Image& image, const Rect& rect, D& s) { return s.fillRegion(image, rect); }));
		method("bool fillIfNotBusy(const Image& in)", asFunctionPtr(+[](const Image& image, D& s) { return s.fillIfNotBusy(image); }));
		method("bool fillRegionIfNotBusy(const Image& in, const Rect& in)", asFunctionPtr(+[](const Image& image, const Rect& rect, D& s) { return s.fillRegionIfNotBusy(image, rect); }));
		// The reference is inout because both textures change; the call needs the caller's own
		// object and not a temporary.
		method("void swap(DynamicTexture& inout)", asFunctionPtr(+[](D& other, D& s) noexcept { s.swap(other); }));
		method("DynamicTexture& opAssign(const DynamicTexture& in)", asFunctionPtr(+[](const D& other, D& s) noexcept -> D& { return (s = other); }));
		// The type name is passed on so that the shared members are added to this type, beside the
		// ones registered above.
		RegisterTextureMembers(engine, TypeName);
	}
}
