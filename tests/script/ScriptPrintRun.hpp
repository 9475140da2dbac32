// Runs script snippets inside a headless engine and reads what each one left on the print overlay.
// The value types whose families may not be bound yet get the one constructor the snippets need,
// and the namespace Test offers the named points that PutText takes.
#pragma once
#include <angelscript.h>
#include <gtest/gtest.h>
#include <functional>
#include <new>
#include <span>
#include <vector>
#include "base/Unicode.hpp"
#include "composition/detail/EngineComponents.hpp"
#include "font/detail/CPrint.hpp"
#include "geometry/Arg.hpp"
#include "geometry/Point.hpp"
#include "script/detail/CScript.hpp"
#include "script/detail/ScriptBinding.hpp"
#include "script/detail/ScriptRun.hpp"
#include "support/EngineRunner.hpp"

namespace qrv::test
{
	struct PrintedRun
	{
		/// Every overlay line, each followed by "\n" (the open line after the last one left out):
		/// "Print << 1;" gives "1\n", a statement that prints nothing gives "".
		String lines;

		Array<CPrint::PutTextItem> put;

		/// The script's exception text or the build's messages.
		String error;
	};

	namespace printing
	{
		inline void ConstructTestPoint(const int32 x, const int32 y, void* storage) { new (storage) Point{ x, y }; }

		inline Arg::topLeft_<Vec2> TestTopLeft(const double x, const double y) { return Arg::topLeft(x, y); }

		inline Arg::center_<Vec2> TestCenter(const double x, const double y) { return Arg::center(x, y); }

		[[nodiscard]]
		inline bool HasConstructorOfArity(AngelScript::asIScriptEngine* engine, const char* type, const AngelScript::asUINT arity)
		{
			AngelScript::asITypeInfo* info = engine->GetTypeInfoByDecl(type);

			for (AngelScript::asUINT i = 0; i < info->GetBehaviourCount(); ++i)
			{
				AngelScript::asEBehaviours behaviour;
				AngelScript::asIScriptFunction* function = info->GetBehaviourByIndex(i, &behaviour);

				if ((behaviour == AngelScript::asBEHAVE_CONSTRUCT) && (function->GetParamCount() == arity))
				{
					return true;
				}
			}

			return false;
		}

		inline void AddTestHelpers(AngelScript::asIScriptEngine* engine)
		{
			using namespace AngelScript;

			if (not HasConstructorOfArity(engine, "Vec2", 2))
			{
				engine->RegisterObjectBehaviour("Vec2", asBEHAVE_CONSTRUCT, "void f(double, double)", asFUNCTION(ConstructDoublePair), asCALL_CDECL_OBJLAST);
			}

			if (not HasConstructorOfArity(engine, "Point", 2))
			{
				engine->RegisterObjectBehaviour("Point", asBEHAVE_CONSTRUCT, "void f(int32, int32)", asFUNCTION(ConstructTestPoint), asCALL_CDECL_OBJLAST);
			}

			engine->SetDefaultNamespace("Test");
			engine->RegisterGlobalFunction("Arg::topLeft_Vec2 TopLeft(double, double)", asFUNCTION(TestTopLeft), asCALL_CDECL);
			engine->RegisterGlobalFunction("Arg::center_Vec2 Center(double, double)", asFUNCTION(TestCenter), asCALL_CDECL);
			engine->SetDefaultNamespace("");
		}

		[[nodiscard]]
		inline PrintedRun RunPrinting(CScript& host, CPrint& print, const StringView code)
		{
			PrintedRun run;
			print.clear();
			const size_t putBefore = print.putTexts().size();
			const ScriptID id = host.createFromCode(code, ScriptCompileOption::Default);

			if (not host.isCompiled(id))
			{
				run.error = U"build failed:";

				for (const String& message : host.getMessages(id))
				{
					run.error += (U"\n" + message);
				}

				return run;
			}

			(void)qrv::detail::ExecuteScriptFunction(*host.getModule(id), host.getFunction(id, U"void f()"), run.error);
			host.release(id);

			const Array<String> lines = print.lines();

			for (size_t i = 0; (i + 1) < lines.size(); ++i)
			{
				run.lines += (lines[i] + U"\n");
			}

			const Array<CPrint::PutTextItem> put = print.putTexts();
			run.put.assign(put.begin() + static_cast<ptrdiff_t>(putBefore), put.end());
			return run;
		}
	}

	/// Each code holds a "void f()"; they run one after another in one engine run. `prepare` may
	/// register more for them on the script engine.
	[[nodiscard]]
	inline std::vector<PrintedRun> RunPrintingScripts(const std::vector<String>& codes, const EngineOption::Renderer renderer = EngineOption::Renderer::Headless,
		const std::function<void(AngelScript::asIScriptEngine*)>& prepare = {})
	{
		std::vector<PrintedRun> runs;

		const int exitCode = RunEngineWith([&] {
			CScript host;
			printing::AddTestHelpers(host.getEngine());

			if (prepare)
			{
				prepare(host.getEngine());
			}
			auto* print = dynamic_cast<CPrint*>(MORVANE_ENGINE(Print));

			if (not print)
			{
				ADD_FAILURE() << "the engine has no CPrint overlay";
				return;
			}

			for (const String& code : codes)
			{
				runs.push_back(printing::RunPrinting(host, *print, code));
			}
		}, renderer);

		EXPECT_EQ(exitCode, 0);
		runs.resize(codes.size());
		return runs;
	}

	/// The body of a "void f()".
	[[nodiscard]]
	inline String PrintingBody(const StringView body)
	{
		return (U"void f() { " + String{ body } + U"\n}");
	}

	/// Runs each body as a "void f()" and expects its printed lines.
	inline void ExpectPrintedLines(std::span<const std::pair<const char32*, const char32*>> cases)
	{
		std::vector<String> codes;

		for (const auto& [body, expected] : cases)
		{
			codes.push_back(PrintingBody(body));
		}

		const std::vector<PrintedRun> runs = RunPrintingScripts(codes);

		for (size_t i = 0; i < cases.size(); ++i)
		{
			EXPECT_EQ(runs[i].lines, String{ cases[i].second }) << String{ cases[i].first } << "\n" << runs[i].error;
		}
	}
}
