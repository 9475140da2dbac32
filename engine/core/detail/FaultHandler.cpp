/*
 * Turns fault signals into exception codes and a jump back to the interrupted caller.
 * RunCatchingFaults sets a return point for its thread; OnFault stores the code there and jumps,
 * or restores the default action when no return point is set. The handlers apply to the whole
 * process while a ScopedFaultHandlers lives, but the return point, code and stack bound belong to
 * one thread. A thread therefore needs its own ScopedAlternateSignalStack to have a stack overflow
 * reported as such.
 */
#include "core/detail/FaultHandler.hpp"
#include <pthread.h>
#include <setjmp.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace qrv::detail
{
	namespace
	{
		// The position here is also the index into m_previous, so both must keep the same length
		// and order.
		constexpr int FaultSignals[4] = { SIGSEGV, SIGFPE, SIGILL, SIGBUS };

		constexpr uint32 AccessViolation = 0xC0000005;
		constexpr uint32 DatatypeMisalignment = 0x80000002;
		constexpr uint32 InPageError = 0xC0000006;
		constexpr uint32 IllegalInstruction = 0xC000001D;
		constexpr uint32 ArrayBoundsExceeded = 0xC000008C;
		constexpr uint32 FltDivideByZero = 0xC000008E;
		constexpr uint32 FltInexactResult = 0xC000008F;
		constexpr uint32 FltInvalidOperation = 0xC0000090;
		constexpr uint32 FltOverflow = 0xC0000091;
		constexpr uint32 FltUnderflow = 0xC0000093;
		constexpr uint32 IntDivideByZero = 0xC0000094;
		constexpr uint32 IntOverflow = 0xC0000095;
		constexpr uint32 PrivInstruction = 0xC0000096;
		constexpr uint32 StackOverflow = 0xC00000FD;

		// Per thread: where a fault returns to, the code it brings, and the thread's stack range
		// for telling a stack overflow from another access violation.
		thread_local sigjmp_buf* t_returnPoint = nullptr;
		// Volatile because the signal handler writes it and RunCatchingFaults reads it after the
		// jump.
		thread_local volatile uint32 t_faultCode = 0;
		// Lowest address of the thread's stack; 0 means unknown, and then no fault counts as a
		// stack overflow.
		thread_local uintptr_t t_stackLow = 0;

		[[nodiscard]]
		bool IsStackOverflow(const void* address) noexcept
		{
			// Accepts addresses from 1 MiB below the stack's low end up to 4095 bytes above it.
			// With a low end of 0x7000000 that is 0x6F00000 to 0x7000FFF.
			const auto a = reinterpret_cast<uintptr_t>(address);
			constexpr uintptr_t GuardReach = (1u << 20);
			return (t_stackLow != 0) && (a < (t_stackLow + 4096)) && ((t_stackLow - GuardReach) <= a);
		}

		void OnFault(const int signal, siginfo_t* info, void*)
		{
			if (sigjmp_buf* const returnPoint = t_returnPoint)
			{
				t_faultCode = ExceptionCodeFromSignal(signal, info->si_code,
					((signal == SIGSEGV) && IsStackOverflow(info->si_addr)));
				// Cleared before the jump, so a return point is used once; RunCatchingFaults then
				// puts the outer one back.
				t_returnPoint = nullptr;
				::siglongjmp(*returnPoint, 1);
			}

			// Not ours to report: let the signal do what it would have done.
			::signal(signal, SIG_DFL);
			::raise(signal);
		}

		// Must run on the thread whose stack is meant. If either query fails, the bound keeps its
		// value.
		void ReadStackLow() noexcept
		{
			pthread_attr_t attributes;

			if (::pthread_getattr_np(::pthread_self(), &attributes) != 0)
			{
				return;
			}

			void* address = nullptr;
			size_t size = 0;

			if (::pthread_attr_getstack(&attributes, &address, &size) == 0)
			{
				t_stackLow = reinterpret_cast<uintptr_t>(address);
			}

			::pthread_attr_destroy(&attributes);
		}
	}

	StringView ExceptionCodeName(const uint32 code) noexcept
	{
		switch (code)
		{
		case 0x80000002: return U"EXCEPTION_DATATYPE_MISALIGNMENT";
		case 0x80000003: return U"EXCEPTION_BREAKPOINT";
		case 0x80000004: return U"EXCEPTION_SINGLE_STEP";
		case 0xC0000005: return U"EXCEPTION_ACCESS_VIOLATION";
		case 0xC0000006: return U"EXCEPTION_IN_PAGE_ERROR";
		case 0xC000001D: return U"EXCEPTION_ILLEGAL_INSTRUCTION";
		case 0xC0000025: return U"EXCEPTION_NONCONTINUABLE_EXCEPTION";
		case 0xC0000026: return U"EXCEPTION_INVALID_DISPOSITION";
		case 0xC000008C: return U"EXCEPTION_ARRAY_BOUNDS_EXCEEDED";
		case 0xC000008D: return U"EXCEPTION_FLT_DENORMAL_OPERAND";
		case 0xC000008E: return U"EXCEPTION_FLT_DIVIDE_BY_ZERO";
		case 0xC000008F: return U"EXCEPTION_FLT_INEXACT_RESULT";
		case 0xC0000090: return U"EXCEPTION_FLT_INVALID_OPERATION";
		case 0xC0000091: return U"EXCEPTION_FLT_OVERFLOW";
		case 0xC0000092: return U"EXCEPTION_FLT_STACK_CHECK";
		case 0xC0000093: return U"EXCEPTION_FLT_UNDERFLOW";
		case 0xC0000094: return U"EXCEPTION_INT_DIVIDE_BY_ZERO";
		case 0xC0000095: return U"EXCEPTION_INT_OVERFLOW";
		case 0xC0000096: return U"EXCEPTION_PRIV_INSTRUCTION";
		case 0xC00000FD: return U"EXCEPTION_STACK_OVERFLOW";
		default: return U"Unknown Exception";
		}
	}

	// The signal picks the group and si_code the case within it: SIGFPE with FPE_FLTDIV gives
	// 0xC000008E. The stack flag matters for SIGSEGV only.
	uint32 ExceptionCodeFromSignal(const int signal, const int signalCode, const bool stackOverflow) noexcept
	{
		switch (signal)
		{
		case SIGSEGV:
			return stackOverflow ? StackOverflow : AccessViolation;
		case SIGFPE:
			switch (signalCode)
			{
			case FPE_INTOVF: return IntOverflow;
			case FPE_FLTDIV: return FltDivideByZero;
			case FPE_FLTOVF: return FltOverflow;
			case FPE_FLTUND: return FltUnderflow;
			case FPE_FLTRES: return FltInexactResult;
			case FPE_FLTINV: return FltInvalidOperation;
			case FPE_FLTSUB: return ArrayBoundsExceeded;
			// An integer division by zero, and a SIGFPE sent by raise() or kill().
			default: return IntDivideByZero;
			}
		case SIGILL:
			return ((signalCode == ILL_PRVOPC) || (signalCode == ILL_PRVREG)) ? PrivInstruction : IllegalInstruction;
		case SIGBUS:
			return ((signalCode == BUS_ADRERR) || (signalCode == BUS_OBJERR)) ? InPageError : DatatypeMisalignment;
		default:
			return UnknownExceptionCode;
		}
	}

	ScopedFaultHandlers::ScopedFaultHandlers()
	{
		struct sigaction action;
		std::memset(&action, 0, sizeof(action));
		action.sa_sigaction = OnFault;
		// SA_SIGINFO supplies the si_code and si_addr that OnFault reads. SA_ONSTACK runs it on
		// the alternate stack, since after a stack overflow the normal one has no room for a
		// handler.
		action.sa_flags = (SA_SIGINFO | SA_ONSTACK);
		::sigemptyset(&action.sa_mask);

		for (size_t i = 0; i < std::size(FaultSignals); ++i)
		{
			::sigaction(FaultSignals[i], &action, &m_previous[i]);
		}
	}

	ScopedFaultHandlers::~ScopedFaultHandlers()
	{
		for (size_t i = 0; i < std::size(FaultSignals); ++i)
		{
			::sigaction(FaultSignals[i], &m_previous[i], nullptr);
		}
	}

	ScopedAlternateSignalStack::ScopedAlternateSignalStack()
	{
		// At least 64 KiB, or more where the platform's SIGSTKSZ is larger.
		const size_t size = std::max<size_t>(65536, static_cast<size_t>(SIGSTKSZ));
		m_memory = std::malloc(size);

		if (m_memory)
		{
			stack_t stack{};
			stack.ss_sp = m_memory;
			stack.ss_size = size;
			// Remembered so that the destructor disables only a stack that was really installed.
			m_installed = (::sigaltstack(&stack, nullptr) == 0);
		}

		ReadStackLow();
	}

	ScopedAlternateSignalStack::~ScopedAlternateSignalStack()
	{
		if (m_installed)
		{
			// The stack is disabled before its memory is freed; otherwise a later signal on this
			// thread would run its handler on freed memory.
			stack_t stack{};
			stack.ss_flags = SS_DISABLE;
			::sigaltstack(&stack, nullptr);
		}

		std::free(m_memory);
		t_stackLow = 0;
	}

	Optional<uint32> RunCatchingFaults(void (*function)(void*), void* context)
	{
		sigjmp_buf returnPoint;
		// Kept so calls can nest: a fault inside the inner call returns to the inner one, and the
		// outer return point is in force again afterwards.
		sigjmp_buf* const outer = t_returnPoint;

		// Saving the signal mask lets the return unblock the signal being handled.
		if (sigsetjmp(returnPoint, 1) != 0)
		{
			// Reached only through the jump from OnFault. `outer` has not changed since sigsetjmp,
			// so its value is still defined here.
			t_returnPoint = outer;
			return static_cast<uint32>(t_faultCode);
		}

		t_returnPoint = &returnPoint;
		function(context);
		t_returnPoint = outer;
		return none;
	}
}
