// Script loops beside the same loops in C++: a sum of 10,000,000 int64s, and 1,000,000 calls of a
// bound engine function (the character function ToUpper). Beside them, what a build costs: a small
// module, and the same module with a type name of 100 bytes, which is checked in the program's
// helper process before it is built (also the first such build, which starts the helper).
// The script component runs standalone; nothing of the engine object is needed for these.
#include <angelscript.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include "script/detail/CScript.hpp"
#include "script/detail/ScriptRun.hpp"
#include "BenchmarkMain.hpp"

namespace
{
	using namespace qrv;

	constexpr int64 SumCount = 10'000'000;

	constexpr int64 CallCount = 1'000'000;

	const char32* const ScriptCode = UR"(
int64 sum()
{
	int64 s = 0;
	for (int64 i = 0; i < 10000000; ++i)
	{
		s += i;
	}
	return s;
}

uint64 calls()
{
	uint64 s = 0;
	for (int32 i = 0; i < 1000000; ++i)
	{
		s += ToUpper(97 + (i & 15));
	}
	return s;
}
)";

	class ScriptLoops
	{
	public:
		ScriptLoops()
		{
			m_id = m_host.createFromCode(ScriptCode, ScriptCompileOption::Default);

			if (not m_host.isCompiled(m_id))
			{
				for (const String& message : m_host.getMessages(m_id))
				{
					std::fprintf(stderr, "%s\n", message.toUTF8().c_str());
				}
			}
		}

		uint64 run(const StringView name)
		{
			const std::shared_ptr<ScriptModule>& module = m_host.getModule(m_id);
			String error;

			if (not detail::ExecuteScriptFunction(*module, m_host.getFunction(m_id, name), error))
			{
				std::fprintf(stderr, "%s\n", error.toUTF8().c_str());
				return 0;
			}

			return module->context->GetReturnQWord();
		}

	private:
		CScript m_host;

		ScriptID m_id = 0;
	};

	ScriptLoops& Loops()
	{
		static ScriptLoops loops;
		return loops;
	}

	// The bound function itself, called through a pointer as the script engine calls it.
	[[gnu::noinline]] char32 ToUpperNative(const uint32 ch) noexcept
	{
		return static_cast<char32>((('a' <= ch) && (ch <= 'z')) ? (ch - 32) : ch);
	}

	void ScriptSum(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Loops().run(U"sum"));
		}

		state.SetItemsProcessed(state.iterations() * SumCount);
	}

	void NativeSum(benchmark::State& state)
	{
		for (auto _ : state)
		{
			int64 s = 0;

			for (int64 i = 0; i < SumCount; ++i)
			{
				// Kept a real loop: without it the compiler folds the sum into a formula.
				benchmark::DoNotOptimize(s += i);
			}

			benchmark::DoNotOptimize(s);
		}

		state.SetItemsProcessed(state.iterations() * SumCount);
	}

	void ScriptCalls(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Loops().run(U"calls"));
		}

		state.SetItemsProcessed(state.iterations() * CallCount);
	}

	void NativeCalls(benchmark::State& state)
	{
		char32 (*volatile function)(uint32) noexcept = &ToUpperNative;

		for (auto _ : state)
		{
			uint32 s = 0;

			for (int32 i = 0; i < CallCount; ++i)
			{
				s += function(97 + (i & 15));
			}

			benchmark::DoNotOptimize(s);
		}

		state.SetItemsProcessed(state.iterations() * CallCount);
	}

	// An interface that a class takes as its base: with a short name, and with a name of 100 bytes
	// (which the compiler takes there).
	[[nodiscard]] String ModuleNamed(const String& name)
	{
		return (U"interface " + name + U" {}\nclass C : " + name + U" { int v = 5; }\n"
			U"int g(C@ c) { return c.v; }\nint main() { C c; return g(c); }\n");
	}

	void BuildModule(benchmark::State& state, const String& code, const bool newHelper = false)
	{
		CScript host;
		(void)host.getEngine();

		for (auto _ : state)
		{
			if (newHelper)
			{
				state.PauseTiming();
				platform::detail::UseHelperExecutable(nullptr);
				state.ResumeTiming();
			}

			const ScriptID id = host.createFromCode(code, ScriptCompileOption::Default);
			if (not host.isCompiled(id))
			{
				state.SkipWithError("the module did not build");
				break;
			}
			host.release(id);
		}
	}

	void BuildShortNames(benchmark::State& state)
	{
		BuildModule(state, ModuleNamed(U"Shape"));
	}

	void BuildLongTypeName(benchmark::State& state)
	{
		BuildModule(state, ModuleNamed(String(100, U'l')));
	}

	// The first such build of a program: the check's helper started (the program's executable
	// loaded once more, the script registrations made there), then the check.
	void FirstBuildLongTypeName(benchmark::State& state)
	{
		BuildModule(state, ModuleNamed(String(100, U'l')), true);
	}
}

BENCHMARK(ScriptSum)->Unit(benchmark::kMillisecond);
BENCHMARK(NativeSum)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(NativeCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildShortNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildLongTypeName)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstBuildLongTypeName)->Unit(benchmark::kMillisecond);

MORVANE_BENCHMARK_MAIN_WITH_HELPER()
