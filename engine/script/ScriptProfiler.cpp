// The profiler's frame rate and asset-creation warning for scripts, and the three measuring clocks
// MillisecClock, MicrosecClock and RDTSCClock: each keeps the reading of its clock when it is made
// and reports the time since, as a number or as text ("1234ms", "56us", "98765cycles") written to
// the log, the console or the print overlay.
#include <angelscript.h>
#include <chrono>
#include <cstdio>
#include <new>
#include <string>
#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif
#include "base/Time.hpp"
#include "base/Unicode.hpp"
#include "kernel/EngineInstance.hpp"
#include "core/profiler/Profiler.hpp"
#include "core/window/detail/IMorvaneConsole.hpp"
#include "font/detail/IMorvanePrint.hpp"
#include "script/detail/ScriptData.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		[[nodiscard]]
		uint64 ReadCycles() noexcept
		{
#if defined(__x86_64__) || defined(__i386__)
			return __rdtsc();
#else
			return static_cast<uint64>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
		}

		/// One of the three clocks: the reading at construction, and how it reads and names time.
		template <uint64 (*Read)(), const char32* Unit>
		struct MeasuringClock
		{
			uint64 start;

			[[nodiscard]]
			static uint64 Now() noexcept
			{
				return Read();
			}

			[[nodiscard]]
			uint64 elapsed() const noexcept
			{
				return (Read() - start);
			}

			[[nodiscard]]
			String text() const
			{
				return (Unicode::Widen(std::to_string(elapsed())) + Unit);
			}
		};

		[[nodiscard]]
		uint64 ReadMillisec() noexcept { return Time::GetMillisec(); }

		[[nodiscard]]
		uint64 ReadMicrosec() noexcept { return Time::GetMicrosec(); }

		constexpr char32 Millisec[] = U"ms";
		constexpr char32 Microsec[] = U"us";
		constexpr char32 Cycles[] = U"cycles";

		using MillisecClock = MeasuringClock<&ReadMillisec, Millisec>;
		using MicrosecClock = MeasuringClock<&ReadMicrosec, Microsec>;
		using RDTSCClock = MeasuringClock<&ReadCycles, Cycles>;

		static_assert(sizeof(MillisecClock) == sizeof(uint64));

		void WriteToConsole(const String& text, const bool flush)
		{
			MORVANE_ENGINE(Console)->open();
			const std::string utf8 = (Unicode::ToUTF8(text) + '\n');
			std::fwrite(utf8.data(), 1, utf8.size(), stdout);

			if (flush)
			{
				std::fflush(stdout);
			}
		}

		/// The cycle clock ends its console line with a flush and its overlay line with the
		/// overlay's own line ending; the two time clocks write a line break character to both.
		template <class Clock, bool EndsLines>
		void RegisterClock(asIScriptEngine* engine, const char* typeName, const char* elapsedDeclaration)
		{
			constexpr auto ObjLast = asCALL_CDECL_OBJLAST;
			engine->RegisterObjectBehaviour(typeName, asBEHAVE_CONSTRUCT, "void f()", asFunctionPtr(+[](Clock* self) noexcept { new (self) Clock{ Clock::Now() }; }), ObjLast);
			engine->RegisterObjectBehaviour(typeName, asBEHAVE_DESTRUCT, "void f()", asFunctionPtr(+[](Clock*) noexcept {}), ObjLast);
			engine->RegisterObjectMethod(typeName, elapsedDeclaration, asFunctionPtr(+[](const Clock& s) noexcept { return s.elapsed(); }), ObjLast);
			engine->RegisterObjectMethod(typeName, "void log() const", asFunctionPtr(+[](const Clock& s) { LogPlainText(s.text()); }), ObjLast);
			engine->RegisterObjectMethod(typeName, "void console() const", asFunctionPtr(+[](const Clock& s) { WriteToConsole(s.text(), EndsLines); }), ObjLast);
			engine->RegisterObjectMethod(typeName, "void print() const", asFunctionPtr(+[](const Clock& s)
				{
					if constexpr (EndsLines)
					{
						MORVANE_ENGINE(Print)->writeln(s.text());
					}
					else
					{
						MORVANE_ENGINE(Print)->write(s.text() + U"\n");
					}
				}), ObjLast);
		}
	}

	void RegisterProfiler(asIScriptEngine* engine)
	{
		engine->SetDefaultNamespace("Profiler");
		engine->RegisterGlobalFunction("int32 FPS()", asFunctionPtr(+[] { return Profiler::FPS(); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("void EnableAssetCreationWarning(bool)", asFunctionPtr(+[](const bool enabled) { Profiler::EnableAssetCreationWarning(enabled); }), asCALL_CDECL);
		engine->SetDefaultNamespace("");
	}

	void RegisterMillisecClock(asIScriptEngine* engine)
	{
		RegisterClock<MillisecClock, false>(engine, "MillisecClock", "uint64 ms() const");
	}

	void RegisterMicrosecClock(asIScriptEngine* engine)
	{
		RegisterClock<MicrosecClock, false>(engine, "MicrosecClock", "uint64 us() const");
	}

	void RegisterRDTSCClock(asIScriptEngine* engine)
	{
		RegisterClock<RDTSCClock, true>(engine, "RDTSCClock", "uint64 cycles() const");
	}
}
