// VideoTexture for scripts: the engine object built in place in the script value (copies share one
// video and one position), advanced by the script once a frame, with the queries, drawing and
// regions of Texture applied to the frame on show.
#include <angelscript.h>
#include <new>
#include "core/troubleshooting/Troubleshooting.hpp"
#include "video/VideoTexture.hpp"
#include "script/detail/ScriptRegistration.hpp"
#include "script/detail/ScriptTextureMembers.hpp"

using namespace AngelScript;

namespace qrv
{
	// The declarations below name Texture, TextureDesc and String, so the engine has to know those
	// types, and VideoTexture itself, before this is called.
	void RegisterVideoTexture(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "VideoTexture";
		constexpr auto Construct = asCALL_CDECL_OBJLAST;
		using V = VideoTexture;
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		// A new video texture makes its two empty textures, so the engine must exist.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f()", asFunctionPtr(+[](V* self)
			{
				// The check comes before placement new, so if it throws, nothing has been
				// constructed at self.
				detail::RequireEngine(U"Texture");
				new (self) V{};
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const VideoTexture& in)", asFunctionPtr(+[](const V& other, V* self) noexcept { new (self) V{ other }; }), Construct);
		// Only the destructor runs; the memory belongs to the script engine.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_DESTRUCT, "void f()", asFunctionPtr(+[](V* self) noexcept { self->~V(); }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const String& in, bool loop = Loop::Yes, TextureDesc = TextureDesc::Unmipped) explicit", asFunctionPtr(+[](const String& path, const bool loop, const int32 desc, V* self)
			{
				detail::RequireEngine(U"Texture");
				// A script enum arrives as a 32-bit integer and is cut to its low 8 bits before
				// the cast to TextureDesc.
				new (self) V{ path, Loop{ loop }, static_cast<TextureDesc>(static_cast<uint8>(desc)) };
			}), Construct);

		method("VideoTexture& opAssign(const VideoTexture& in)", asFunctionPtr(+[](const V& other, V& s) noexcept -> V& { return (s = other); }));
		// Lets a script write if (video), which is true when the video texture isn't empty.
		method("bool opImplConv() const", asFunctionPtr(+[](const V& s) { return (not s.isEmpty()); }));
		method("bool isEmpty() const", asFunctionPtr(+[](const V& s) { return s.isEmpty(); }));
		// release, advance, reset and setPosSec are const in their declarations although the
		// natives take V&, so scripts can call them on a const VideoTexture too.
		method("void release() const", asFunctionPtr(+[](V& s)
			{
				detail::RequireEngine(U"Texture");
				s.release();
			}));
		// The default is evaluated by the script at each call, so advance() without an argument
		// uses the delta time current at that moment.
		method("void advance(double deltaTimeSec = Scene::DeltaTime()) const", asFunctionPtr(+[](const double deltaTimeSec, V& s) { s.advance(deltaTimeSec); }));
		method("void reset() const", asFunctionPtr(+[](V& s) { s.reset(); }));
		method("bool isLoop() const", asFunctionPtr(+[](const V& s) noexcept { return s.isLoop(); }));
		method("double posSec() const", asFunctionPtr(+[](const V& s) noexcept { return s.posSec(); }));
		method("double lengthSec() const", asFunctionPtr(+[](const V& s) noexcept { return s.lengthSec(); }));
		method("void setPosSec(double) const", asFunctionPtr(+[](const double posSec, V& s) noexcept { s.setPosSec(posSec); }));
		method("const Texture& getTexture() const", asFunctionPtr(+[](const V& s) -> const Texture& { return s.getTexture(); }));
		// Allows a VideoTexture where a script function expects a const Texture&. The explicit
		// return type keeps it a reference and not a copied Texture.
		method("const Texture& opImplConv() const", asFunctionPtr(+[](const V& s) -> const Texture& { return s.getTexture(); }));
		RegisterVideoTextureViewMembers(engine, TypeName);
		method("void swap(VideoTexture& inout)", asFunctionPtr(+[](V& other, V& s) noexcept { s.swap(other); }));
	}
}
