// The open-file dialogs of namespace Dialog for scripts: the chosen file as an image, a texture, a
// wave or an audio (each empty when nothing was chosen).
#include <angelscript.h>
#include "audio/AudioDialog.hpp"
#include "core/troubleshooting/Troubleshooting.hpp"
#include "graphics/TextureDialog.hpp"
#include "image/Image.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		/// The native side of an AudioFileStreaming argument: the tag's one byte.
		struct StreamTag
		{
			uint8 value;
		};
	}

	void RegisterDialog(asIScriptEngine* engine)
	{
		engine->SetDefaultNamespace("Dialog");
		engine->RegisterGlobalFunction(R"(Image OpenImage(const String& in defaultPath = "", const String& in title = ""))", asFunctionPtr(+[](const String& defaultPath, const String& title)
			{
				return Dialog::OpenImage(defaultPath, title);
			}), asCALL_CDECL);
		engine->RegisterGlobalFunction(R"(Texture OpenTexture(const String& in defaultPath = "", const String& in title = ""))", asFunctionPtr(+[](const String& defaultPath, const String& title)
			{
				detail::RequireEngine(U"Texture");
				return Dialog::OpenTexture(defaultPath, title);
			}), asCALL_CDECL);
		engine->RegisterGlobalFunction(R"(Texture OpenTexture(TextureDesc, const String& in defaultPath = "", const String& in title = ""))", asFunctionPtr(+[](const int32 desc, const String& defaultPath, const String& title)
			{
				detail::RequireEngine(U"Texture");
				return Dialog::OpenTexture(static_cast<TextureDesc>(static_cast<uint8>(desc)), defaultPath, title);
			}), asCALL_CDECL);
		engine->RegisterGlobalFunction(R"(Wave OpenWave(const String& in defaultPath = "", const String& in title = ""))", asFunctionPtr(+[](const String& defaultPath, const String& title)
			{
				return Dialog::OpenWave(defaultPath, title);
			}), asCALL_CDECL);
		engine->RegisterGlobalFunction(R"(Audio OpenAudio(const String& in defaultPath = "", const String& in title = ""))", asFunctionPtr(+[](const String& defaultPath, const String& title)
			{
				detail::RequireEngine(U"Audio");
				return Dialog::OpenAudio(defaultPath, title);
			}), asCALL_CDECL);
		// The tag's value is never read: its type alone selects streaming.
		engine->RegisterGlobalFunction(R"(Audio OpenAudio(AudioFileStreaming, const String& in defaultPath = "", const String& in title = ""))", asFunctionPtr(+[](const StreamTag, const String& defaultPath, const String& title)
			{
				detail::RequireEngine(U"Audio");
				return Dialog::OpenAudio(AudioFileStreaming{}, defaultPath, title);
			}), asCALL_CDECL);
		engine->SetDefaultNamespace("");
	}
}
