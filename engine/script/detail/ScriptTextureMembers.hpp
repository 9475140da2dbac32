// The members Texture and DynamicTexture share, from release() to rounded(): registered on either
// type, each reads the value as the Texture it is.
#pragma once

namespace AngelScript
{
	class asIScriptEngine;
}

namespace qrv
{
	void RegisterTextureMembers(AngelScript::asIScriptEngine* engine, const char* typeName);
}
