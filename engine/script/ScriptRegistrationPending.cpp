// The registration families that are not built yet. Each does only what every build needs until
// its family replaces its function here with the real one in a file of its own: AngelScript refuses
// to build any module while a declared type lacks its lifetime behaviours, so a pending family gives
// its types placeholders (a value is zero-filled and never touched again, a reference is never made
// by a script). They use the generic calling convention because one function serves every size.
#include <angelscript.h>
#include <cstring>
#include "script/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		void ZeroFill(asIScriptGeneric* generic)
		{
			std::memset(generic->GetObject(), 0, generic->GetFunction()->GetObjectType()->GetSize());
		}

		void DoNothing(asIScriptGeneric*) {}

		void PendingValueType(asIScriptEngine* engine, const char* name)
		{
			const bool isTemplate = (std::strchr(name, '<') != nullptr);
			engine->RegisterObjectBehaviour(name, asBEHAVE_CONSTRUCT, (isTemplate ? "void f(int&in)" : "void f()"), asFUNCTION(ZeroFill), asCALL_GENERIC);
			engine->RegisterObjectBehaviour(name, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(DoNothing), asCALL_GENERIC);
		}
	}

	void RegisterVideoTexture(asIScriptEngine* engine)
	{
		PendingValueType(engine, "VideoTexture");
	}
}
