// The program's helper process: its own executable started once more, which runs the work it is
// sent instead of the program, so that a library's crash or abort there ends only the helper.
#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include "platform/process/IsolatedRun.hpp"

namespace qrv::platform
{
	/// Work the helper can run: it reads `input` and writes its result to `outputFD` (with write());
	/// false on a failure. It must be a function of the program's executable, which the helper is
	/// too, listed with MORVANE_HELPER_WORK, and may use no state of the program but its code: the
	/// helper runs it before anything of the program has been set up.
	using HelperWork = bool (*)(std::span<const std::uint8_t> input, int outputFD);

	/// Runs `work` on `input` in the program's helper, which is started at the first call and again
	/// after it has ended. Without a helper (the executable cannot be started again, or does not
	/// start within seconds; a program that runs with rights of its own, setgid or with file
	/// capabilities), for work not listed with MORVANE_HELPER_WORK and for an input above
	/// MaxHelperInput, the work runs in a copy of the process made by fork (RunIsolated). None when
	/// the work failed, crashed or did not end within `timeout` (the helper is then ended). Calls
	/// from several threads take turns.
	[[nodiscard]] std::optional<IsolatedOutput> RunInHelper(HelperWork work, std::span<const std::uint8_t> input,
		std::chrono::milliseconds timeout);

	/// Runs `work` on `input` in a helper started for it alone and ended with it (its process group
	/// too), with no time limit: work that waits for a person, a message box. Calls from several
	/// threads run at once, each in a helper of its own. `started` says whether a helper could be
	/// had: none is started where RunInHelper would run its work in a copy (rights of its own, the
	/// helper not allowed, work not listed), in a process that is itself a helper, or when it does
	/// not start within seconds; the caller then decides what runs instead. None when the work
	/// failed or its helper ended first.
	[[nodiscard]] std::optional<IsolatedOutput> RunInHelperOfItsOwn(HelperWork work, std::span<const std::uint8_t> input, bool& started);

	/// The largest input the helper is sent; a larger one is the work of a copy made by fork.
	inline constexpr std::uint64_t MaxHelperInput = (std::uint64_t{ 256 } << 20);

	namespace detail
	{
		/// false makes RunInHelper run every piece of work in a copy made by fork (tests).
		void AllowHelperProcess(bool allowed) noexcept;

		/// Whether this process was started as a program's helper: it is not the program, so it shows
		/// the program nothing (a message box) and starts no helper of its own.
		[[nodiscard]] bool IsHelperProcess() noexcept;

		/// Ends at once every helper that runs, with what each started (their process groups). Only
		/// async-signal-safe calls: a signal handler may call it.
		void EndEveryHelperNow() noexcept;

		/// The helper's process id, 0 while none runs (tests).
		[[nodiscard]] int HelperProcessID() noexcept;

		/// Ends the helper that runs, forgets that one could not be started, and starts the next
		/// ones from `executable` (null: the program's own, again) (tests).
		void UseHelperExecutable(const char* executable);

		/// The work's place in the executable's table of helper work; none when it is not listed.
		[[nodiscard]] std::optional<std::uint32_t> HelperWorkPlace(HelperWork work) noexcept;

		/// How a process is started as a helper: the program's end of a socket at this descriptor,
		/// and the program's process id in this environment variable (tests).
		inline constexpr int HelperSocketFD = 3;
		inline constexpr const char* HelperVariable = "MORVANE_HELPER_OF";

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
	}
}

#define MORVANE_HELPER_WORK_NAME2(line) morvaneHelperWork_##line
#define MORVANE_HELPER_WORK_NAME(line) MORVANE_HELPER_WORK_NAME2(line)

/// Lists a HelperWork function in the executable's table of helper work, at namespace scope in the
/// file that defines it: the linker gathers the table, and a request names the work by its place
/// there, never by an address.
#define MORVANE_HELPER_WORK(function) \
	[[gnu::used, gnu::section("morvane_helper_work")]] constinit const ::qrv::platform::HelperWork MORVANE_HELPER_WORK_NAME(__COUNTER__){ &(function) }
