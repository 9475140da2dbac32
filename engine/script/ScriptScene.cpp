// The namespace Scene: the scene time, which the periodic functions take as their default time.
#include <angelscript.h>
#include "core/scene/Scene.hpp"
#include "script/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	void RegisterScene(asIScriptEngine* engine)
	{
		engine->SetDefaultNamespace("Scene");
		engine->RegisterGlobalFunction("double Time()", asFUNCTION(Scene::Time), asCALL_CDECL);
		engine->SetDefaultNamespace("");
	}
}
