// FloatRect, the texture-coordinate rectangle of the textured shapes: four floats, left, top, right
// and bottom, with no default constructor.
#include <angelscript.h>
#include <cstddef>
#include <new>
#include "geometry/FloatRect.hpp"
#include "script/detail/ScriptBinding.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	void RegisterFloatRect(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "FloatRect";
		// These calls only add members, so the name FloatRect has to be known to the script engine
		// beforehand. Scripts reach the native floats directly through these offsets.
		engine->RegisterObjectProperty(TypeName, "float left", offsetof(FloatRect, left));
		engine->RegisterObjectProperty(TypeName, "float top", offsetof(FloatRect, top));
		engine->RegisterObjectProperty(TypeName, "float right", offsetof(FloatRect, right));
		engine->RegisterObjectProperty(TypeName, "float bottom", offsetof(FloatRect, bottom));
		// The sixteen-byte helper fits four floats of four bytes each; a further field in
		// FloatRect would need a different one.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const FloatRect &in)", asFUNCTION(CopyConstructBytes16), asCALL_CDECL_OBJLAST);
		// OBJLAST passes the object's raw storage as the last argument, and placement new starts
		// the FloatRect there.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(float, float, float, float)", asFunctionPtr(+[](const float left, const float top, const float right, const float bottom, FloatRect* self) noexcept
			{
				new (self) FloatRect{ left, top, right, bottom };
			}), asCALL_CDECL_OBJLAST);
	}
}
