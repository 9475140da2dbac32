// The profiler functions and the three measuring clocks as scripts see them: their declarations,
// what the clocks read, and the texts they write to the log, the print overlay and the console.
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include "ScriptFixture.hpp"
#include "ScriptPrintRun.hpp"
#include "base/detail/ProcessClockSource.hpp"
#include "core/profiler/Profiler.hpp"
#include "fakes/ScriptedClock.hpp"
#include "kernel/detail/IMorvaneAssetMonitor.hpp"
#include "support/OutputCapture.hpp"
#include "support/TemporaryDirectory.hpp"

namespace qrv::test
{
	namespace
	{
		using namespace AngelScript;

		struct ClockType
		{
			const char* name;

			const char* elapsed;

			const char* unit;
		};

		constexpr ClockType Clocks[] = {
			{ "MillisecClock", "uint64 ms() const", "ms" },
			{ "MicrosecClock", "uint64 us() const", "us" },
			{ "RDTSCClock", "uint64 cycles() const", "cycles" },
		};

		// A clock of each type, then the same method of each, in the order of Clocks.
		[[nodiscard]]
		String CallOnEachClock(const StringView method)
		{
			return PrintingBody(U"MillisecClock m; MicrosecClock u; RDTSCClock r; m." + String{ method } + U"(); u." + String{ method } + U"(); r."
				+ String{ method } + U"();");
		}

		// "<digits><unit>" for each clock in turn.
		const std::regex ClockTexts{ "([0-9]+)ms\n([0-9]+)us\n([0-9]+)cycles\n" };

		class ScriptClocks : public ScriptTest {};

		TEST_F(ScriptClocks, EachIsAnEightByteValueWithAConstructorADestructorAndFourMethods)
		{
			asIScriptEngine* engine = host.getEngine();

			for (const ClockType& clock : Clocks)
			{
				const asITypeInfo* type = engine->GetTypeInfoByName(clock.name);
				ASSERT_NE(type, nullptr) << clock.name;
				EXPECT_EQ(type->GetSize(), 8) << clock.name;
				EXPECT_EQ(type->GetFlags() & (asOBJ_VALUE | asOBJ_APP_CLASS_C), asQWORD{ asOBJ_VALUE | asOBJ_APP_CLASS_C }) << clock.name;
				EXPECT_EQ(type->GetBehaviourCount(), 2u) << clock.name;
				EXPECT_EQ(type->GetMethodCount(), 4u) << clock.name;

				for (const char* declaration : { clock.elapsed, "void log() const", "void console() const", "void print() const" })
				{
					EXPECT_NE(type->GetMethodByDecl(declaration), nullptr) << clock.name << " " << declaration;
				}
			}

			engine->SetDefaultNamespace("Profiler");
			EXPECT_NE(engine->GetGlobalFunctionByDecl("int32 FPS()"), nullptr);
			EXPECT_NE(engine->GetGlobalFunctionByDecl("void EnableAssetCreationWarning(bool)"), nullptr);
			engine->SetDefaultNamespace("");
		}

		TEST_F(ScriptClocks, EachCountsFromItsConstructionAndTheTimeClocksNeverGoBack)
		{
			// A clock made later has counted less; read twice, a time clock has not gone back.
			const auto result = eval<bool>(UR"(
				MillisecClock m; MicrosecClock u; RDTSCClock r;
				uint64 sum = 0;
				for (int i = 0; i < 200000; ++i) { sum += i; }
				MillisecClock m2; MicrosecClock u2;
				const uint64 cycles = r.cycles();
				for (int i = 0; i < 200000; ++i) { sum += i; }
				const uint64 ms = m.ms(), us = u.us();
				return (m2.ms() <= m.ms()) && (ms <= m.ms()) && (u2.us() <= u.us()) && (us <= u.us())
					&& (us < 60000000) && (cycles > 0) && (r.cycles() > cycles) && (sum > 0);)");
			EXPECT_EQ(result.value, true) << result.error;
		}

		TEST(ScriptClocksOutput, PrintAndLogWriteTheElapsedCountAndItsUnit)
		{
			OutputCapture capture;
			const std::vector<PrintedRun> runs = RunPrintingScripts({
				CallOnEachClock(U"print"),
				CallOnEachClock(U"log"),
				// The count is read when the method runs: never more than a later reading.
				PrintingBody(U"MillisecClock m; m.print(); Print << m.ms();"),
			});

			EXPECT_TRUE(std::regex_match(Unicode::ToUTF8(runs[0].lines), ClockTexts)) << runs[0].lines << runs[0].error;

			std::string logged;
			for (const CapturedLine& line : capture.lines())
			{
				if ((line.level == LogLevel::Plain) && std::regex_match(Unicode::ToUTF8(line.text), std::regex{ "[0-9]+(ms|us|cycles)" }))
				{
					logged += (Unicode::ToUTF8(line.text) + "\n");
				}
			}
			EXPECT_TRUE(std::regex_match(logged, ClockTexts)) << logged << Unicode::ToUTF8(runs[1].error);

			std::smatch parts;
			const std::string later = Unicode::ToUTF8(runs[2].lines);
			ASSERT_TRUE(std::regex_match(later, parts, std::regex{ "([0-9]+)ms\n([0-9]+)\n" })) << later << runs[2].error;
			EXPECT_LE(std::stoull(parts[1]), std::stoull(parts[2]));
		}

		// The process clock stands still while the scripts run, and Test::Wait(ms) moves it on: the
		// time clocks then read exactly the time that passed, each in its own unit.
		fakes::ScriptedClock StillClock;

		void WaitOnTheStillClock(const int32 ms)
		{
			StillClock.advanceMillisec(ms);
		}

		TEST(ScriptClocksOutput, TheTimeClocksCountTheTimeThatPassedInTheirOwnUnits)
		{
			OutputCapture capture;
			StillClock.now = 1'000'000'000;
			std::vector<PrintedRun> runs;
			{
				const auto prepare = [](asIScriptEngine* engine)
					{
						engine->SetDefaultNamespace("Test");
						engine->RegisterGlobalFunction("void Wait(int32)", asFUNCTION(WaitOnTheStillClock), asCALL_CDECL);
						engine->SetDefaultNamespace("");
						detail::SetProcessClockSource(&StillClock);
					};
				runs = RunPrintingScripts({
					// A clock made 250 ms earlier logs 250ms.
					PrintingBody(U"MillisecClock m; MicrosecClock u; Test::Wait(250); m.log(); u.log(); m.print(); u.print(); Print << m.ms(); Print << u.us();"),
					PrintingBody(U"MillisecClock m; MicrosecClock u; Test::Wait(1); Print << m.ms(); Print << u.us(); MicrosecClock later; Print << later.us();"),
				}, EngineOption::Renderer::Headless, prepare);
				detail::SetProcessClockSource(nullptr);
			}

			ASSERT_EQ(runs.size(), 2u);
			EXPECT_EQ(runs[0].lines, U"250ms\n250000us\n250\n250000\n") << runs[0].error;
			EXPECT_EQ(runs[1].lines, U"1\n1000\n0\n") << runs[1].error;

			Array<String> logged;
			for (const CapturedLine& line : capture.lines())
			{
				if ((line.level == LogLevel::Plain) && (line.text.ends_with(U"ms") || line.text.ends_with(U"us")))
				{
					logged.push_back(line.text);
				}
			}
			EXPECT_EQ(logged, (Array<String>{ U"250ms", U"250000us" }));
		}

		// A terminal emulator of the test's own, in place of x-terminal-emulator: in slave mode like
		// xterm (-S<pty>/<fd>), it notes each start of its own in $TERMINAL_LOG.starts, sends its
		// window line and keeps what it is sent in $TERMINAL_LOG.
		constexpr const char* FakeTerminal = R"(#!/bin/sh
fd=${1##*/}
echo started >> "$TERMINAL_LOG.starts"
printf '1c00001\n' >&"$fd"
exec cat <&"$fd" >> "$TERMINAL_LOG"
)";

		// The folder of the emulator and its files, made by the test and handed to its death-test
		// child (which runs the test again up to the death test) in the environment.
		constexpr const char* ConsoleFolderVariable = "MORVANE_TEST_CLOCK_CONSOLE";

		// A program without a terminal, with the emulator on its PATH: every clock writes to the
		// console, twice over, from two scripts.
		void WriteEachClockToTheConsoleWindow()
		{
			const std::string folder = std::getenv(ConsoleFolderVariable);
			::setsid();
			::setenv("PATH", (folder + ":/usr/bin:/bin").c_str(), 1);
			::setenv("TERMINAL_LOG", (folder + "/terminal.log").c_str(), 1);
			const std::vector<PrintedRun> runs = RunPrintingScripts({ CallOnEachClock(U"console"), CallOnEachClock(U"console") });
			std::fflush(stdout);
			std::exit((runs[0].error.empty() && runs[1].error.empty()) ? 0 : 2);
		}

		TEST(ScriptClocksDeathTest, ConsoleOpensTheConsoleOnceHoweverManyClocksWriteToIt)
		{
			GTEST_FLAG_SET(death_test_style, "threadsafe");
			std::optional<TemporaryDirectory> folder;
			if (not std::getenv(ConsoleFolderVariable))
			{
				folder.emplace();
				std::ofstream{ folder->native(U"x-terminal-emulator") } << FakeTerminal;
				ASSERT_EQ(::chmod(folder->native(U"x-terminal-emulator").c_str(), 0755), 0);
				::setenv(ConsoleFolderVariable, folder->native().c_str(), 1);
			}

			EXPECT_EXIT(WriteEachClockToTheConsoleWindow(), testing::ExitedWithCode(0), ".*");
			::unsetenv(ConsoleFolderVariable);
			const TemporaryDirectory& directory = *folder;

			// The window's emulator ends when the program's side of its terminal has gone.
			const std::filesystem::path log = directory.native(U"terminal.log");
			const std::regex written{ "([0-9]+ms\r?\n[0-9]+us\r?\n[0-9]+cycles\r?\n){2}" };
			std::string shown;
			for (const auto until = (std::chrono::steady_clock::now() + std::chrono::seconds{ 20 });
				(not std::regex_match(shown, written)) && (std::chrono::steady_clock::now() < until);)
			{
				std::this_thread::sleep_for(std::chrono::milliseconds{ 20 });
				std::ifstream file{ log };
				shown.assign(std::istreambuf_iterator<char>{ file }, std::istreambuf_iterator<char>{});
			}
			EXPECT_TRUE(std::regex_match(shown, written)) << shown;

			std::ifstream starts{ directory.native(U"terminal.log.starts") };
			const std::string started{ std::istreambuf_iterator<char>{ starts }, std::istreambuf_iterator<char>{} };
			EXPECT_EQ(started, "started\n");
		}

		// The console of a program without a terminal and without a terminal emulator is its own
		// standard output, which the child sends to its standard error for the check.
		void WriteEachClockToTheConsole()
		{
			::setsid();
			::setenv("PATH", "/nonexistent", 1);
			::dup2(STDERR_FILENO, STDOUT_FILENO);
			const std::vector<PrintedRun> runs = RunPrintingScripts({ CallOnEachClock(U"console") });
			std::fflush(stdout);
			std::exit(runs[0].error.empty() ? 0 : 2);
		}

		TEST(ScriptClocksDeathTest, ConsoleOpensTheConsoleAndWritesEachTextOnALineOfItsOwn)
		{
			GTEST_FLAG_SET(death_test_style, "threadsafe");
			// No "+" in the pattern: these death tests take basic regular expressions.
			EXPECT_EXIT(WriteEachClockToTheConsole(), testing::ExitedWithCode(0), "[0-9][0-9]*ms\n[0-9][0-9]*us\n[0-9][0-9]*cycles\n");
		}

		TEST(ScriptProfiler, FPSAndTheAssetCreationWarningReachTheEngine)
		{
			OutputCapture capture;
			std::vector<PrintedRun> runs;
			int32 fps = -1;
			bool warnedWhileOff = false;
			bool warnedWhenOn = false;

			const int exitCode = RunEngineWith([&] {
				CScript host;
				auto* print = dynamic_cast<CPrint*>(MORVANE_ENGINE(Print));
				ASSERT_NE(print, nullptr);
				fps = Profiler::FPS();
				runs.push_back(printing::RunPrinting(host, *print, PrintingBody(U"Print << Profiler::FPS(); Profiler::EnableAssetCreationWarning(false);")));

				// An asset made and released in every frame of the monitor's history.
				IMorvaneAssetMonitor* monitor = MORVANE_ENGINE(AssetMonitor);
				for (int frame = 0; frame < 40; ++frame)
				{
					monitor->onAssetCreated();
					monitor->onAssetReleased();
					warnedWhileOff = ((not monitor->update()) || warnedWhileOff);
				}

				runs.push_back(printing::RunPrinting(host, *print, PrintingBody(U"Profiler::EnableAssetCreationWarning(true);")));
				monitor->onAssetCreated();
				monitor->onAssetReleased();
				warnedWhenOn = (not monitor->update());
			});

			EXPECT_EQ(exitCode, 0);
			ASSERT_EQ(runs.size(), 2u);
			EXPECT_EQ(runs[0].lines, Format(fps) + U"\n") << runs[0].error;
			EXPECT_FALSE(warnedWhileOff);
			EXPECT_TRUE(warnedWhenOn);
			EXPECT_EQ(capture.boxes().size(), 1u);
		}
	}
}
