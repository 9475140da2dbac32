// The members Texture and DynamicTexture share, from release() to rounded(): registered on either
// type, each reads the value as the Texture it is. A VideoTexture shares the queries, drawing and
// regions, each applied to the texture on show.
#pragma once

namespace AngelScript
{
	class asIScriptEngine;
}

namespace qrv
{
	void RegisterTextureMembers(AngelScript::asIScriptEngine* engine, const char* typeName);

	void RegisterVideoTextureViewMembers(AngelScript::asIScriptEngine* engine, const char* typeName);
}
