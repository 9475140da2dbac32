// The namespace Scene: the scene time, which the periodic functions take as their default time, and
// the frame's delta time, which the smoothing functions take as theirs.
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
		engine->RegisterGlobalFunction("double DeltaTime()", asFUNCTION(Scene::DeltaTime), asCALL_CDECL);
		engine->SetDefaultNamespace("");
	}
}
