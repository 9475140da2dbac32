// The script builder: includes, #if blocks, metadata and statement skipping over one text, then
// the module build, on an AngelScript engine set up as the script component's (the one its check
// of long type names builds against, in the harness's helper process).
#include <string>
#include <vector>
#include <angelscript.h>
#include "FuzzSupport.hpp"
#include "script/detail/ScriptBuilder.hpp"
#include "script/detail/ScriptRegistration.hpp"

namespace qrv::fuzz
{
	void FuzzSeeds(Seeds& seeds)
	{
		seeds.add("plain.as", std::string{ "int f(int a)\n{\n\treturn a * 2; // twice\n}\n/* block */ void main() { f(3); }\n" });
		seeds.add("defines.as", std::string{ "#if DEBUG\nint x = 1;\n#else\nint x = 2;\n#endif\n[meta] class C { [field] int y; }\n" });
		seeds.add("include.as", std::string{ "#include \"missing.as\"\nenum E { A, B }\nnamespace n { const int k = 4; }\n" });
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		static AngelScript::asIScriptEngine* const engine = [] {
			AngelScript::asIScriptEngine* const made = AngelScript::asCreateScriptEngine();
			SetUpScriptEngine(made);
			// A global variable's initialiser would run script code, and so the engine's functions
			// (files, windows): the harness only builds.
			made->SetEngineProperty(AngelScript::asEP_INIT_GLOBAL_VARS_AFTER_BUILD, 0);
			return made;
		}();
		// A zero byte ends the text as it would in the engine's own calls.
		const std::string code(reinterpret_cast<const char*>(data), size);
		ScriptBuilder builder;
		if (builder.beginModule(engine, "fuzz") < 0)
		{
			return;
		}
		std::vector<std::string> includeList;
		if (builder.addSectionFromMemory(includeList, "", code.c_str(), static_cast<unsigned>(code.size()), 0) < 0)
		{
			return;
		}
		(void)builder.build();
	}
}
