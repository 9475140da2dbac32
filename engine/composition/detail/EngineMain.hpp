// The process entry and its two threads. The process's main thread becomes the UI thread (SDL,
// the window, event pumping); the engine main thread constructs the engine object, runs both
// start-up phases and the program's Main(), and destroys the engine object again. They meet in a
// hand-shake (states 0 to 3 and an abort flag) so the window is made between the two phases.
#pragma once
#include <functional>
#include "base/Common.hpp"

// The program's entry point, called on the engine thread once the engine has started.
void Main();

namespace qrv::detail
{
	using UserMainFunction = void (*)();

	/// Runs the engine with `userMain` as the program's Main() and returns the process's exit
	/// code: after a run, the one the program set (System::SetExitCode, 0 unless set), or 1 when
	/// an exception or a fault left Main(); -1 when start-up was aborted. Called by main() on the
	/// process's main thread.
	[[nodiscard]]
	int RunEngine(int argc, char** argv, UserMainFunction userMain);

	/// True when the environment variable "VisualStudioVersion" exists: the working directory is
	/// then kept instead of being set to the executable's folder. Read once.
	[[nodiscard]]
	bool IsRunningInDeveloperEnvironment();

	/// Points in start-up where tests can step in (for example by throwing an EngineError).
	enum class StartupHook : uint8
	{
		/// On the UI thread, just before the window's initialisation.
		BeforeWindowInit,

		/// On the engine thread, at the start of the second start-up phase.
		BeforeSystemInit2,
	};

	void SetStartupHookForTesting(StartupHook hook, std::function<void()> function);

	void RunStartupHook(StartupHook hook);
}
