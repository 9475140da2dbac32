// Whole programs run as separate processes: their exit codes, standard error and message boxes, and
// the one line a program gets when it has no `void Main()` or no X display, and what its window
// reports of the launcher when GIO lacks a function the launcher's entry needs.
#include <gmock/gmock.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <unistd.h>
#include "support/NotingOpener.hpp"
#include "support/ProgramRun.hpp"
#include "support/ScopedVariable.hpp"
#include "support/SessionBus.hpp"
#include "support/StandInLibrary.hpp"
#include "support/TemporaryDirectory.hpp"

namespace
{
	using namespace qrv::test;

	// The lines every normal run writes, in this order.
	const std::vector<std::string> StartAndEndLines = {
		R"(^\d+: \[info\]    ℹ️ \d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$)",
		R"(^\d+: \[info\]    ℹ️ Morvane Engine \(0\.6\.15\) Linux Desktop \[(Release|Debug) build\]$)",
		R"(^\d+: \[info\]    ℹ️ Linux version: \d+\.\d+\.\d+\.\d+$)",
		R"(^\d+: \[info\]    ℹ️ CPU: .* \(CPU packages: \d+, Physical CPUs: \d+, Logical CPUs: \d+\)$)",
		R"(^\d+: \[info\]    ℹ️ Memory: \[Physical Available: .* Total: .*\] \[Virtual: Available: .* Total: .*\]$)",
		R"(^\d+: \[info\]    ℹ️ Connected displays: \d+$)",
		R"(^\d+: \[info\]    ⌛ Preparing for setup\.\.\.$)",
		R"(^\d+: \[info\]    ✅ Morvane engine has initialized$)",
		R"(^\d+: \[info\]    ✅ Morvane engine has terminated$)",
		R"(^\d+: \[info\]    ℹ️ \d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$)",
	};

	// The path a "file://" address names, its percent-encoding undone.
	[[nodiscard]]
	std::string PathOf(const std::string& address)
	{
		std::string path;

		for (size_t i = std::string_view{ "file://" }.size(); i < address.size(); ++i)
		{
			// Needs two characters after the percent sign; a sign nearer the end is copied as it
			// stands. Escapes are undone byte by byte, so a UTF-8 character written as several
			// escapes comes out whole.
			if ((address[i] == '%') && ((i + 2) < address.size()))
			{
				path.push_back(static_cast<char>(std::stoi(address.substr(i + 1, 2), nullptr, 16)));
				i += 2;
			}
			else
			{
				path.push_back(address[i]);
			}
		}

		return path;
	}

	void ExpectInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& patterns)
	{
		// Each search begins one line after the last match, so other lines may stand between but
		// the order must hold: a match at 4 sends the next search to 5. The first and last
		// patterns of StartAndEndLines are equal and so need two separate lines. A failed
		// assertion leaves only this helper, not the calling test.
		int at = 0;

		for (const auto& pattern : patterns)
		{
			const int found = FindLine(lines, pattern, at);
			ASSERT_NE(found, -1) << "no line matching " << pattern << " after line " << at;
			at = (found + 1);
		}
	}
}

TEST(EngineProcess, EmptyHeadlessMainStartsAndEndsCleanly)
{
	// The second program runs without a scenario and must start and end just like the first.
	for (const auto& program : { "headless_empty", "scenarios" })
	{
		SCOPED_TRACE(program);
		const ProgramRun run = RunProgram(program);
		EXPECT_EQ(run.process.exitCode, 0) << run.process.standardError;
		ExpectInOrder(run.lines, StartAndEndLines);
		EXPECT_TRUE(run.boxes.empty()) << run.boxes;
	}
}

TEST(EngineProcess, ExceptionsEscapingMainAreShownAndWrittenToStandardErrorNotLoggedAndExitOne)
{
	// Goes after the type and the message: the box text expected for the first case is
	// "[std::out_of_range] bad", a blank line, then this sentence.
	const std::string Hint = "\n\nFor more information, run the program under a debugger that stops when a C++ exception is thrown (gdb: catch throw).";

	struct Case
	{
		std::string scenario;

		std::string boxText;
	};

	const Case cases[] = {
		{ "throw_out_of_range", "[std::out_of_range] bad" + Hint },
		{ "throw_engine_error", "[EngineError] broken" + Hint },
	};

	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.scenario);
		const ProgramRun run = RunScenario(c.scenario);
		EXPECT_EQ(run.process.exitCode, 1);
		EXPECT_THAT(run.boxes, testing::HasSubstr("title: Morvane Engine\nstyle: Error\nbuttons: 0\ntext:\n" + c.boxText + "\n[/MessageBox]\n"));
		// The box's text, as it stands, and not as a log line.
		EXPECT_THAT(run.process.standardError, testing::HasSubstr("\n" + c.boxText + "\n"));
		// These two counts separate an escaped exception from a fault, which is logged as an error
		// with "Application terminated".
		EXPECT_EQ(CountLines(run.lines, "^\\d+: \\[error\\]"), 0);
		EXPECT_EQ(CountLines(run.lines, "Application terminated"), 0);
		ExpectInOrder(run.lines, { R"(✅ Morvane engine has initialized$)", R"(✅ Morvane engine has terminated$)" });
	}
}

TEST(EngineProcess, AnOKBoxOfTheProgramGoesToTheBoxLogWithItsTitleTextAndStyle)
{
	const ProgramRun run = RunScenario("message_box_ok");
	EXPECT_EQ(run.process.exitCode, 0) << run.process.standardError;
	// Compares the whole box log, so a second box or a changed line would fail too.
	EXPECT_EQ(run.boxes, "[MessageBox]\ntitle: Velmaro''\nstyle: Error\nbuttons: 0\ntext:\nconfig.iniがありません\n[/MessageBox]\n");
	EXPECT_NE(FindLine(run.lines, "^note: result 0$"), -1) << "answered OK";
}

TEST(EngineProcess, FaultsInMainAreLoggedShownAndTheEngineStillShutsDownThenExitOne)
{
	struct Case
	{
		std::string scenario;

		std::string name;
	};

	// Four ways to stop Main share one form of report; only the name between the backquotes
	// differs, and the first two rows expect the same one.
	const Case cases[] = {
		{ "raise_segv", "EXCEPTION_ACCESS_VIOLATION" },
		{ "null_write", "EXCEPTION_ACCESS_VIOLATION" },
		{ "raise_sigfpe", "EXCEPTION_INT_DIVIDE_BY_ZERO" },
		{ "throw_int", "Unknown Exception" },
	};

	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.scenario);
		const ProgramRun run = RunScenario(c.scenario);
		EXPECT_EQ(run.process.exitCode, 1) << run.process.standardError;
		const int logged = FindLine(run.lines, "^\\d+: \\[error\\]   🛑 Application terminated due to an exception `" + c.name + "`$");
		ASSERT_NE(logged, -1) << run.process.standardError;
		// Searching from the logged line proves the order. A missing line gives -1, which is not
		// greater either, so one check covers both cases.
		EXPECT_GT(FindLine(run.lines, "✅ Morvane engine has terminated$", logged), logged);
		EXPECT_THAT(run.boxes, testing::HasSubstr("text:\nApplication terminated due to an exception `" + c.name + "`\n"));
		EXPECT_EQ(FindLine(run.lines, "after raise"), -1);
	}
}

TEST(EngineProcess, AFaultStillDestroysEveryComponentInSlotOrder)
{
	const ProgramRun run = RunScenario("raise_segv");
	const int fault = FindLine(run.lines, "🛑 Application terminated");
	ASSERT_NE(fault, -1);

	// The search moves on from the fault line, so components destroyed before it would not count.
	// It resumes at the line last found, which is enough because each slot number makes a
	// different line.
	int at = fault;

	for (int slot = 0; slot < 48; ++slot)
	{
		at = FindLine(run.lines, "^note: destroyed " + std::to_string(slot) + " active$", at);
		ASSERT_NE(at, -1) << "slot " << slot;
	}
}

// Slots are built from 0 to 47 and destroyed in that same ascending order, not in reverse. The
// word after each number is the engine's state at that moment: inactive through all of
// construction, active through all of destruction.
TEST(EngineProcess, ComponentsAreBuiltAndDestroyedInSlotOrderWhileTheEngineIsInactiveThenActive)
{
	const ProgramRun run = RunScenario("lifecycle");
	ASSERT_EQ(run.process.exitCode, 0);

	std::vector<std::string> constructed;
	std::vector<std::string> destroyed;

	for (const auto& line : run.lines)
	{
		if (line.starts_with("note: constructed "))
		{
			// 18 is the length of this prefix, and 16 that of the other below, so "note:
			// constructed 0 inactive" leaves "0 inactive".
			constructed.push_back(line.substr(18));
		}
		else if (line.starts_with("note: destroyed "))
		{
			destroyed.push_back(line.substr(16));
		}
	}

	std::vector<std::string> expectedConstructed;
	std::vector<std::string> expectedDestroyed;

	for (int slot = 0; slot < 48; ++slot)
	{
		expectedConstructed.push_back(std::to_string(slot) + " inactive");
		expectedDestroyed.push_back(std::to_string(slot) + " active");
	}

	// Comparing whole lists catches a slot that is missing, repeated or out of place.
	EXPECT_EQ(constructed, expectedConstructed);
	EXPECT_EQ(destroyed, expectedDestroyed);
}

TEST(EngineProcess, AbortedStartUpExitsWithMinusOne)
{
	{
		SCOPED_TRACE("window");
		const ProgramRun run = RunScenario("fail_window_init");
		// An exit status keeps only its low eight bits, so -1 arrives as 255.
		EXPECT_EQ(run.process.exitCode, 255);
		EXPECT_NE(FindLine(run.lines, R"(^\[EngineError\] RegisterClassExW\(\) failed$)"), -1) << run.process.standardError;
		// A window failure is written to standard error alone; the second-phase failure below must
		// appear in a box as well.
		EXPECT_TRUE(run.boxes.empty()) << run.boxes;
		EXPECT_EQ(FindLine(run.lines, "✅ Morvane engine has initialized"), -1);
		// The terminated line is expected without the initialized one: shutdown has to run even
		// after a start that failed.
		EXPECT_NE(FindLine(run.lines, "✅ Morvane engine has terminated"), -1);
	}
	{
		SCOPED_TRACE("second phase");
		const ProgramRun run = RunScenario("fail_init2");
		EXPECT_EQ(run.process.exitCode, 255);
		EXPECT_NE(FindLine(run.lines, R"(^\[EngineError\] MORVANE_ENGINE\(Renderer\)->init2\(\): failed$)"), -1);
		EXPECT_THAT(run.boxes, testing::HasSubstr("text:\n[EngineError] MORVANE_ENGINE(Renderer)->init2(): failed\n[/MessageBox]"));
		EXPECT_EQ(FindLine(run.lines, "✅ Morvane engine has initialized"), -1);
		EXPECT_NE(FindLine(run.lines, "✅ Morvane engine has terminated"), -1);
	}
}

TEST(EngineProcess, EngineObjectMadeBeforeStartReportsE200OpensItsHelpPageAndExitsOne)
{
	const struct
	{
		std::string locale;

		std::string box;

		std::string footer;

		std::string page;
	} cases[] = {
		{ "C", "text:\nError | E200\n\nVariables of type Texture must be initialized after the engine has started.",
			"\n\nPress [OK] to open the troubleshooting page in your web browser.\n", "/en-us/errors/e200.html" },
		{ "ja_JP.UTF-8", "text:\nError | E200\n\nTexture 型の変数はエンジンの起動完了後に初期化される必要があります。",
			"\n\n[OK] を押して Web ブラウザでトラブルシューティングのページを開きます。\n", "/ja-jp/errors/e200.html" },
	};

	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.locale);
		// Made anew for each locale, so the list of opened pages holds this run's alone.
		const NotingOpener opener;
		const ProgramRun run = RunScenario("engine_object_before_start", { opener.path(), { "LC_ALL", c.locale } });
		EXPECT_EQ(run.process.exitCode, 1);
		EXPECT_THAT(run.boxes, testing::HasSubstr(c.box));
		EXPECT_THAT(run.boxes, testing::HasSubstr(c.footer));
		// The engine does not exist yet, so nothing is logged.
		EXPECT_EQ(FindLine(run.lines, "E200"), -1);
		EXPECT_EQ(FindLine(run.lines, "Morvane Engine \\(0\\.6\\.15\\)"), -1);

		// The page on this machine, the build tree's, in the box's language: a web page, as the
		// footer says.
		const std::vector<std::string> opened = opener.opened();
		// Exactly one page may be opened, and the assertion also guards the indexing that follows.
		ASSERT_EQ(opened.size(), 1u);
		EXPECT_THAT(opened[0], testing::StartsWith("file:///"));
		EXPECT_THAT(opened[0], testing::EndsWith("/Morvane/Troubleshooting/blob/main" + c.page));
		// The address is percent-encoded, so it has to be decoded before it can serve as a file
		// path.
		const std::string page = ReadBytes(PathOf(opened[0]));
		EXPECT_THAT(page, testing::StartsWith("<!DOCTYPE html>")) << PathOf(opened[0]);
		EXPECT_THAT(page, testing::HasSubstr("<meta charset=\"utf-8\">"));
		EXPECT_THAT(page, testing::HasSubstr(" E200: "));
	}

}

TEST(EngineProcess, ExitEndsTheNextUpdateAndLogsOnce)
{
	const ProgramRun run = RunScenario("exit");
	EXPECT_EQ(run.process.exitCode, 0);
	// Three updates return false but the log line checked below comes once, so repeated calls
	// after the exit must stay silent.
	EXPECT_EQ(CountLines(run.lines, "^note: update false$"), 3);
	EXPECT_EQ(CountLines(run.lines, R"(^\d+: \[info\]    🚪 System::Update\(\): System::Exit\(\) has called$)"), 1);
}

TEST(EngineProcess, TheExitCodeAProgramSetsEndsTheProcessUnlessMainFailed)
{
	const ProgramRun set = RunScenario("exit_code");
	EXPECT_EQ(set.process.exitCode, 3) << set.process.standardError;
	EXPECT_NE(FindLine(set.lines, "^note: update false$"), -1);
	EXPECT_NE(FindLine(set.lines, "✅ Morvane engine has terminated$"), -1);

	// A failure in Main outranks a code set earlier: the result is 1, as for other escaping
	// exceptions.
	const ProgramRun failed = RunScenario("exit_code_then_throw");
	EXPECT_EQ(failed.process.exitCode, 1) << failed.process.standardError;
	EXPECT_NE(FindLine(failed.lines, R"(^\[std::runtime_error\] after the exit code$)"), -1) << failed.process.standardError;
}

TEST(EngineProcess, LogLinesCarryMillisecondsAndPaddedPrefixes)
{
	// Each prefix is padded to ten columns: "[info]" takes four spaces and "[warning]" one, so
	// messages start at the same place. A plain line has the number but no prefix.
	const ProgramRun run = RunScenario("log_levels");
	EXPECT_NE(FindLine(run.lines, R"(^\d+: \[info\]    x$)"), -1);
	EXPECT_NE(FindLine(run.lines, R"(^\d+: plain x$)"), -1);
	EXPECT_NE(FindLine(run.lines, R"(^\d+: \[warning\] warned$)"), -1);
}

TEST(EngineProcess, LinesFromTwoThreadsNeverInterleave)
{
	const ProgramRun run = RunScenario("log_threads");
	// Both patterns are anchored at each end, so a line with text of both threads mixed in matches
	// neither and the count falls below 1000.
	EXPECT_EQ(CountLines(run.lines, R"(^\d+: \[trace\]   thread-a-line$)"), 1000);
	EXPECT_EQ(CountLines(run.lines, R"(^\d+: \[trace\]   thread-b-line$)"), 1000);
}

TEST(EngineProcess, AssetsMadeAndDroppedEveryFrameEndTheProgramOnThe30thFrame)
{
	const NotingOpener opener;
	const ProgramRun run = RunScenario("asset_every_frame", { opener.path() });
	EXPECT_EQ(run.process.exitCode, 0);
	EXPECT_NE(FindLine(run.lines, "^note: stopped at frame 30$"), -1) << run.process.standardError;
	const int warning = FindLine(run.lines, R"(^\d+: \[warning\] Warning \(W100\) \| Assets are newly created and discarded in consecutive frames\. This may cause performance issues\.$)");
	ASSERT_NE(warning, -1) << run.process.standardError;
	ASSERT_LT(warning + 1, static_cast<int>(run.lines.size()));
	// The page the log names is the one opened, and it is on this machine.
	const std::vector<std::string> opened = opener.opened();
	ASSERT_EQ(opened.size(), 1u);
	EXPECT_EQ(run.lines[warning + 1], "For more information, see: " + opened[0]);
	EXPECT_THAT(opened[0], testing::EndsWith("/Morvane/Troubleshooting/blob/main/en-us/warnings/w100.html"));
	EXPECT_THAT(ReadBytes(PathOf(opened[0])), testing::HasSubstr("<h1>Warning W100: "));
	EXPECT_THAT(run.boxes, testing::HasSubstr("text:\nWarning | W100\n\nAssets are newly created and discarded in consecutive frames. This may cause performance issues.\n\nPress [OK]"));
}

TEST(EngineProcess, WorkingDirectoryIsTheExecutablesFolderUnlessRunFromTheDeveloperEnvironment)
{
	char buffer[4096] = {};
	const std::string here = ::getcwd(buffer, sizeof(buffer));
	const std::string programDir = MORVANE_TEST_PROGRAM_DIR;

	const ProgramRun moved = RunScenario("print_cwd");
	EXPECT_NE(FindLine(moved.lines, "^note: cwd " + programDir + "$"), -1) << moved.process.standardError;

	// When the tests themselves run in the program's folder, a kept directory and a changed one
	// look alike, so the check is skipped.
	if (here != programDir)
	{
		const ProgramRun kept = RunScenario("print_cwd", { { "VisualStudioVersion", "17.0" } });
		EXPECT_NE(FindLine(kept.lines, "^note: cwd " + here + "$"), -1) << kept.process.standardError;
	}
}

TEST(EngineProcess, AProgramWithItsOwnMainEndsWithOneLineNamingVoidMainNotAFault)
{
	const ProgramRun run = RunProgram("own_main");
	// The signal is checked apart from the exit code, so death by a fault cannot pass for an
	// orderly end.
	EXPECT_EQ(run.process.signal, 0) << run.process.standardError;
	EXPECT_EQ(run.process.exitCode, 1) << run.process.standardError;
	ASSERT_EQ(run.lines.size(), 1u) << run.process.standardError;
	EXPECT_THAT(run.lines[0], testing::HasSubstr("the engine was called while it is not running"));
	EXPECT_THAT(run.lines[0], testing::HasSubstr("`void Main()`"));
	EXPECT_THAT(run.lines[0], testing::HasSubstr("`int main()`"));
	EXPECT_TRUE(run.boxes.empty()) << run.boxes;
}

TEST(EngineProcess, EveryPublicCallBeforeTheEngineStartsEndsWithTheOneLineNotAFault)
{
	// Asks the program for its own list of calls, then runs it once per entry: a call ends the
	// process, so each needs a fresh one.
	const ProcessResult listed = RunProcess(ProgramPath("call_before_start"), {}, { { "MORVANE_TEST_CALL", "list" } });
	const std::vector<std::string> calls = SplitLines(listed.standardOutput);
	// A lower bound, because an empty or cut list would let the loop pass without testing much.
	ASSERT_GE(calls.size(), 60u) << listed.standardError;
	const NotingOpener opener;

	for (const auto& call : calls)
	{
		SCOPED_TRACE(call);
		const ProgramRun run = RunProgram("call_before_start", { { "MORVANE_TEST_CALL", call }, opener.path() });
		EXPECT_EQ(run.process.signal, 0) << run.process.standardError;
		EXPECT_EQ(run.process.exitCode, 1) << run.process.standardError;

		if (call.starts_with("E200 "))
		{
			// An engine-bound object keeps its own report: the box that names its type.
			EXPECT_TRUE(run.lines.empty()) << run.process.standardError;
			// For an entry "E200 Texture", substr(5) drops "E200 " and leaves the type name
			// "Texture" for the expected message.
			EXPECT_THAT(run.boxes, testing::HasSubstr("text:\nError | E200\n\nVariables of type " + call.substr(5) + " must be initialized"));
			// These runs write nothing to standard error, so the one-line checks below do not
			// apply.
			continue;
		}

		ASSERT_EQ(run.lines.size(), 1u) << run.process.standardError;
		EXPECT_THAT(run.lines[0], testing::StartsWith("Morvane: the engine was called while it is not running."));
		EXPECT_TRUE(run.boxes.empty()) << run.boxes;
	}
}

TEST(EngineProcess, WithoutAnXDisplayAWindowedProgramEndsAtOnceNamingTheDisplay)
{
	struct Case
	{
		const char* display;

		std::string line;
	};

	// The display as the program sees it: unset, or one where no server listens.
	const Case cases[] = {
		{ nullptr, R"(^\[EngineError\] No X display: DISPLAY is not set\. .*MORVANE_SET\(EngineOption::Renderer::Headless\)$)" },
		{ ":8731", R"(^\[EngineError\] The X display ":8731" \(DISPLAY\) cannot be reached\. .*xvfb-run)" },
	};

	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.display ? c.display : "unset");
		// An empty optional stands for an unset variable. The change lasts for one iteration and
		// has to be made before the program starts.
		const qrv::test::ScopedVariable display{ "DISPLAY", (c.display ? std::optional<std::string>{ c.display } : std::nullopt) };
		// The default renderer option (Direct3D 11, over OpenGL) needs a window.
		const ProgramRun run = RunScenario("", { { "MORVANE_TEST_RENDERER", "0" } });
		// The program must end by itself and not wait for a server to appear.
		EXPECT_FALSE(run.process.timedOut);
		EXPECT_EQ(run.process.exitCode, 255) << run.process.standardError;
		EXPECT_NE(FindLine(run.lines, c.line), -1) << run.process.standardError;
		EXPECT_EQ(FindLine(run.lines, "✅ Morvane engine has initialized"), -1);
		EXPECT_TRUE(run.boxes.empty()) << run.boxes;
	}

	// The headless renderer needs no display.
	const qrv::test::ScopedVariable unset{ "DISPLAY", std::nullopt };
	const ProgramRun headless = RunProgram("headless_empty");
	EXPECT_EQ(headless.process.exitCode, 0) << headless.process.standardError;
	ExpectInOrder(headless.lines, StartAndEndLines);
}

// GIO without a function the launcher's entry looks up, but with everything FFmpeg's libraries
// bind from it (librsvg needs GIO), so that the program starts.
namespace
{
	constexpr const char* LauncherFunctionLeftOut = "g_dbus_address_get_for_bus_sync";
}

// Without a session bus the window's start tells at once, before the engine has initialized, that
// the launcher is out of reach, and nothing later does: GIO's file is whole, so the start names
// the bus, and GIO is never loaded to find the function missing.
TEST(EngineProcess, AGIOWithoutTheLaunchersFunctionsAndNoBusIsReportedOnceAtTheWindowsStart)
{
	// Has to outlive the run, since the program's library path points into it.
	const TemporaryDirectory folder;
	(void)BuildStandIn("libgio-2.0.so.0", folder, StubDefect::None, LauncherFunctionLeftOut);

	// The bus address names a socket that does not exist, so connecting cannot succeed. That is
	// reported but not fatal: the run must still exit with 0.
	const ProgramRun run = RunScenario("", { { "MORVANE_TEST_RENDERER", "2" }, { "LD_LIBRARY_PATH", folder.native() },
		{ "DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/morvane-no-bus" } });
	EXPECT_EQ(run.process.exitCode, 0) << run.process.standardError;

	const int told = FindLine(run.lines, "Failed to initialize a TaskbarList object$");
	ASSERT_NE(told, -1) << run.process.standardError;
	// If the initialized line were missing, the search would give -1 and this check would fail
	// too.
	EXPECT_LT(told, FindLine(run.lines, "✅ Morvane engine has initialized")) << "the window's start tells";
	// Counts any mention of the name, so the other message, about creating the object, is ruled
	// out as well.
	EXPECT_EQ(CountLines(run.lines, "TaskbarList"), 1) << run.process.standardError;
}

// The same GIO on a machine with a session bus: told as the program starts too, though it shows no
// progress, and once.
TEST(EngineProcess, AGIOThatLacksAFunctionIsReportedWithoutAnyProgressShown)
{
	const TemporaryDirectory folder;
	(void)BuildStandIn("libgio-2.0.so.0", folder, StubDefect::None, LauncherFunctionLeftOut);
	const PrivateSessionBus bus;
	// Without a bus the run would repeat the case above, so the test stops here first.
	ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";

	const ProgramRun run = RunScenario("", { { "MORVANE_TEST_RENDERER", "2" }, { "LD_LIBRARY_PATH", folder.native() } });
	EXPECT_EQ(run.process.exitCode, 0) << run.process.standardError;

	const int created = FindLine(run.lines, "Failed to create a TaskbarList object$");
	ASSERT_NE(created, -1) << run.process.standardError;
	EXPECT_EQ(FindLine(run.lines, "Failed to create a TaskbarList object$", (created + 1)), -1);
	EXPECT_LT(created, FindLine(run.lines, "✅ Morvane engine has terminated"));
	// That message belongs to the case with no bus; here the bus is there and a later step fails.
	EXPECT_EQ(FindLine(run.lines, "Failed to initialize a TaskbarList object"), -1);
}
