// The script builder: includes, #if blocks, metadata and statement skipping over one text, then
// the module build, on an AngelScript engine set up as the script component's (the one its check
// of long type names builds against, in the harness's helper process). An input that is a check's
// request, the bytes the helper is sent, is built as the helper builds it, here in the harness's
// own process so that a read past the request is seen: unless it holds a run of identifier bytes
// long enough to be a type's name that ends the compiler (it is then taken for a text).
#include <algorithm>
#include <span>
#include <string>
#include <vector>
#include <angelscript.h>
#include "FuzzSupport.hpp"
#include "script/detail/ScriptBuilder.hpp"
#include "script/detail/ScriptCheck.hpp"
#include "script/detail/ScriptRegistration.hpp"

namespace qrv::fuzz
{
	namespace
	{
		AngelScript::asIScriptEngine* MakeEngine()
		{
			AngelScript::asIScriptEngine* const made = AngelScript::asCreateScriptEngine();
			SetUpScriptEngine(made);
			// A global variable's initialiser would run script code, and so the engine's functions
			// (files, windows): the harness only builds.
			made->SetEngineProperty(AngelScript::asEP_INIT_GLOBAL_VARS_AFTER_BUILD, 0);
			return made;
		}

		// The helper's engine: a request sets its properties.
		AngelScript::asIScriptEngine& RequestEngine()
		{
			static AngelScript::asIScriptEngine* const engine = MakeEngine();
			return *engine;
		}

		[[nodiscard]] bool IsIdentifierByte(const uint8 byte) noexcept
		{
			return ((('a' <= byte) && (byte <= 'z')) || (('A' <= byte) && (byte <= 'Z')) || (('0' <= byte) && (byte <= '9')) || (byte == '_')
				|| (0x80 <= byte));
		}

		[[nodiscard]] bool HoldsLongIdentifierRun(const std::span<const uint8> bytes) noexcept
		{
			size_t run = 0;
			return std::any_of(bytes.begin(), bytes.end(), [&run](const uint8 byte) {
				run = (IsIdentifierByte(byte) ? (run + 1) : 0);
				return (run > MaxScriptTypeNameLength);
			});
		}
	}

	void FuzzSeeds(Seeds& seeds)
	{
		seeds.add("plain.as", std::string{ "int f(int a)\n{\n\treturn a * 2; // twice\n}\n/* block */ void main() { f(3); }\n" });
		seeds.add("defines.as", std::string{ "#if DEBUG\nint x = 1;\n#else\nint x = 2;\n#endif\n[meta] class C { [field] int y; }\n" });
		seeds.add("include.as", std::string{ "#include \"missing.as\"\nenum E { A, B }\nnamespace n { const int k = 4; }\n" });
		seeds.add("shared.as", std::string{ "shared interface I { void f(); }\nexternal shared class C;\nshared funcdef void F(I@);\n" });

		const AngelScript::asIScriptEngine& engine = RequestEngine();
		seeds.add("sections.request", WriteCheckRequest(engine, { { "a", "int f() { return 1; }", 2 }, { "", "", 7 } }, {}));
		seeds.add("declaring.request", WriteCheckRequest(engine, { { "b", "external shared interface I;\nvoid f(I@ x) {}", 0 } },
			{ { { "a", "shared interface I {}\nshared funcdef void F();", 0 } } }));
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		const std::span<const uint8> bytes{ data, size };
		if ((not HoldsLongIdentifierRun(bytes)) && BuildCheckRequest(RequestEngine(), bytes))
		{
			return;
		}

		static AngelScript::asIScriptEngine* const engine = MakeEngine();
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
