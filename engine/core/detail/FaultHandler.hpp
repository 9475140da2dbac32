// Processor and access faults (SIGSEGV, SIGFPE, SIGILL, SIGBUS) stand in for the structured
// exceptions the engine reports by their EXCEPTION_* names. A fault on a thread inside
// RunCatchingFaults() returns there instead of killing the process; elsewhere it keeps its
// default action.
#pragma once
#include <csignal>
#include "base/Common.hpp"
#include "base/Optional.hpp"
#include "base/StringView.hpp"

namespace qrv::detail
{
	/// The code reported for an exception that is neither a fault nor of a type the engine names.
	inline constexpr uint32 UnknownExceptionCode = 0;

	/// The EXCEPTION_* name of a code, or "Unknown Exception".
	[[nodiscard]]
	StringView ExceptionCodeName(uint32 code) noexcept;

	/// The exception code of a fault signal, from its signal number and si_code; `stackOverflow`
	/// says the faulting address lies in the guard area below the thread's stack.
	[[nodiscard]]
	uint32 ExceptionCodeFromSignal(int signal, int signalCode, bool stackOverflow) noexcept;

	/// Installs the fault handlers for the process and restores the previous ones when destroyed.
	class ScopedFaultHandlers
	{
	public:
		ScopedFaultHandlers();

		~ScopedFaultHandlers();

		ScopedFaultHandlers(const ScopedFaultHandlers&) = delete;

		ScopedFaultHandlers& operator=(const ScopedFaultHandlers&) = delete;

	private:
		struct sigaction m_previous[4]{};
	};

	/// Gives the calling thread its own signal stack, so a stack overflow can still be reported.
	class ScopedAlternateSignalStack
	{
	public:
		ScopedAlternateSignalStack();

		~ScopedAlternateSignalStack();

		ScopedAlternateSignalStack(const ScopedAlternateSignalStack&) = delete;

		ScopedAlternateSignalStack& operator=(const ScopedAlternateSignalStack&) = delete;

	private:
		void* m_memory = nullptr;

		bool m_installed = false;
	};

	/// Runs `function(context)`. When a fault arrives on this thread meanwhile, the function is
	/// left at once (no destructors run in the frames between) and the fault's code is returned.
	[[nodiscard]]
	Optional<uint32> RunCatchingFaults(void (*function)(void*), void* context);
}
