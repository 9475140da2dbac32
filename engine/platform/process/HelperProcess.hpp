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
	/// too, and may use no state of the program but its code: the helper runs it before anything of
	/// the program has been set up.
	using HelperWork = bool (*)(std::span<const std::uint8_t> input, int outputFD);

	/// Runs `work` on `input` in the program's helper, which is started at the first call and again
	/// after it has ended. Without a helper (the executable cannot be started again), the work runs
	/// in a copy of the process made by fork (RunIsolated). None when the work failed, crashed or
	/// did not end within `timeout` (the helper is then ended). Calls from several threads take turns.
	[[nodiscard]] std::optional<IsolatedOutput> RunInHelper(HelperWork work, std::span<const std::uint8_t> input,
		std::chrono::milliseconds timeout);

	namespace detail
	{
		/// false makes RunInHelper run every piece of work in a copy made by fork (tests).
		void AllowHelperProcess(bool allowed) noexcept;

		/// The helper's process id, 0 while none runs (tests).
		[[nodiscard]] int HelperProcessID() noexcept;
	}
}
