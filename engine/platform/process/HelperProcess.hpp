// The program's helper process: its own executable started once more, which runs the work it is
// sent instead of the program, so that a library's crash or abort there ends only the helper.
#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include "platform/process/FileDescriptor.hpp"
#include "platform/process/IsolatedRun.hpp"

namespace qrv::platform
{
	/// Work the helper can run: it reads `input` and writes its result to `outputFD` (with write());
	/// false on a failure. It must be a function of the program's executable, which the helper is
	/// too, listed with MORVANE_HELPER_WORK. The helper runs it after the executable's static
	/// initialisation, in place of the program's main(): it may use the program's code and its
	/// global objects, but nothing the program sets up once it runs.
	using HelperWork = bool (*)(std::span<const std::uint8_t> input, int outputFD);

	/// How a piece of work sent to the helper went.
	enum class HelperOutcome : std::uint8_t
	{
		/// The work ran and succeeded: the output holds what it wrote.
		Done,

		/// The work ran and said it failed, or what it wrote was not taken (`HelperResult::why`
		/// says why).
		Failed,

		/// The helper ended (crashed, aborted) while it ran the work.
		Ended,

		/// The work did not end within its time limit; the helper was ended.
		TimedOut,

		/// No helper ran the work (`HelperResult::why` says why): nothing of it ran anywhere.
		NotRun,
	};

	struct HelperResult
	{
		HelperOutcome outcome = HelperOutcome::NotRun;

		/// What the work wrote, when it is Done: sealed, at most MaxHelperOutput bytes.
		IsolatedOutput output;

		/// Why the work was not run, or why what it wrote was not taken, in a few words ("this
		/// program has no helper process").
		const char* why = "";

		[[nodiscard]] explicit operator bool() const noexcept { return (outcome == HelperOutcome::Done); }
	};

	/// Runs `work` on `input` in the program's helper, which is started at the first call and again
	/// after it has ended. Nothing runs, anywhere, without a helper: in a program that does not
	/// serve one (its main() never calls ServeIfHelper, or a call came before that), in a program
	/// that runs with rights of its own (setgid, file capabilities), when the executable cannot be
	/// started again or does not start within seconds, for work not listed with MORVANE_HELPER_WORK
	/// and for an input above MaxHelperInput; the caller decides what to do instead. A helper that
	/// could not start is tried again after a pause that grows with each failed start (a second at
	/// first, a minute at most); a call within that pause is not run, at once. When the work ran
	/// too long, the helper is ended; what it wrote is Failed when it cannot be sealed or is larger
	/// than MaxHelperOutput. Calls from several threads take turns.
	[[nodiscard]] HelperResult RunInHelper(HelperWork work, std::span<const std::uint8_t> input,
		std::chrono::milliseconds timeout);

	/// Runs `work` on `input` in a helper started for it alone and ended with it (its process group
	/// too), with no time limit: work that waits for a person, a message box. Such a helper serves
	/// at once, before the executable's static initialisation, so the work may use the program's
	/// code and constant data but none of its global objects; it is had before main() too, and in a
	/// program that serves no shared helper. Calls from several threads run at once, each in a
	/// helper of its own. NotRun (with why) where no helper can be had: rights of its own, the
	/// helper not allowed, work not listed, an input above MaxHelperInput, a process that is itself
	/// a helper, or one that does not start within seconds; the caller then decides what runs
	/// instead. Failed or Ended when the work failed or its helper ended first.
	[[nodiscard]] HelperResult RunInHelperOfItsOwn(HelperWork work, std::span<const std::uint8_t> input);

	/// The largest input the helper is sent.
	inline constexpr std::uint64_t MaxHelperInput = (std::uint64_t{ 256 } << 20);

	/// The most a helper's work may write: the largest drawing an SVG document becomes (16384 x
	/// 16384 pixels of 4 bytes) and room for what comes with it.
	inline constexpr std::uint64_t MaxHelperOutput = ((std::uint64_t{ 1 } << 30) + (std::uint64_t{ 1 } << 20));

	/// The start of a main() that serves the program's helper (the engine's, the tests'), called
	/// before anything else there, once the executable's static initialisation is over. In a
	/// process started as the helper it serves requests until the program ends, and never returns;
	/// in the program it notes that a helper started from this executable will serve, so that
	/// RunInHelper may start one.
	void ServeIfHelper();

	namespace detail
	{
		/// false makes RunInHelper run no work, as in a program without a helper (tests).
		void AllowHelperProcess(bool allowed) noexcept;

		/// Whether this process was started as a program's helper: it is not the program, so it shows
		/// the program nothing (a message box) and starts no helper of its own.
		[[nodiscard]] bool IsHelperProcess() noexcept;

		/// Ends at once every helper that runs, with what each started (their process groups). Only
		/// async-signal-safe calls: a signal handler may call it.
		void EndEveryHelperNow() noexcept;

		/// The helper's process id, 0 while none runs (tests).
		[[nodiscard]] int HelperProcessID() noexcept;

		/// How many helpers of this sanitized program ended on their sanitizer's report (an error or
		/// a leak of their work's, written to the program's standard error); always 0 in a program
		/// built without one. Such a program, whose own check found nothing, ends with
		/// SanitizerReportExitCode all the same (tests fail the test that was running).
		[[nodiscard]] int HelperSanitizerReports() noexcept;

		/// In a program built with the leak checker: the helper that runs (none is started) checks
		/// now for what its work lost, and ends on its report when it finds a leak. The program's
		/// end does so too; the tests' main() at the end of each test. Nothing in other programs.
		void CheckHelperLeaks() noexcept;

		/// Ends the helper that runs, forgets that one could not be started (no pause before the
		/// next start), and starts the next ones from `executable` (null: the program's own, again)
		/// (tests).
		void UseHelperExecutable(const char* executable);

		/// The work's place in the executable's table of helper work; none when it is not listed.
		[[nodiscard]] std::optional<std::uint32_t> HelperWorkPlace(HelperWork work) noexcept;

		/// How a process is started as a helper: the program's end of a socket at this descriptor,
		/// and the program's process id in this environment variable, followed by HelperServesAtOnce
		/// for a helper of its own, which serves before the static initialisation (tests).
		inline constexpr int HelperSocketFD = 3;
		inline constexpr const char* HelperVariable = "MORVANE_HELPER_OF";
		inline constexpr const char* HelperServesAtOnce = ":now";

		/// What a request begins with: the work's place in the executable's table of helper work,
		/// and how many bytes of input follow. The output file comes with it (tests).
		struct HelperRequest
		{
			std::uint32_t work;
			std::uint32_t unused;
			std::uint64_t inputSize;
		};

		/// Sends a request's header on the helper's socket with the output file beside its first
		/// bytes; the input, when the request has one, follows it (tests: a request of their own).
		[[nodiscard]] bool SendHelperRequest(int socket, const HelperRequest& request, int outputFD) noexcept;

		/// Receives a request's header from the program's socket with the output file that came beside
		/// it (closed on exec); the input follows it. False at the socket's end, or when no file came
		/// (tests: a stand-in for the helper).
		[[nodiscard]] bool ReceiveHelperRequest(int socket, HelperRequest& request, FileDescriptor& output) noexcept;
	}
}

#define MORVANE_HELPER_WORK_NAME2(line) morvaneHelperWork_##line
#define MORVANE_HELPER_WORK_NAME(line) MORVANE_HELPER_WORK_NAME2(line)

/// Lists a HelperWork function in the executable's table of helper work, at namespace scope in the
/// file that defines it: the linker gathers the table, and a request names the work by its place
/// there, never by an address.
#define MORVANE_HELPER_WORK(function) \
	[[gnu::used, gnu::section("morvane_helper_work")]] constinit const ::qrv::platform::HelperWork MORVANE_HELPER_WORK_NAME(__COUNTER__){ &(function) }
