/*
 * Fault codes are checked as plain table lookups, first from code to name and then from signal to
 * code to name. The last test uses real handlers: two scoped objects put them in place on the
 * test's thread, and a callback raises a signal inside the guard. The guard hands the fault back
 * as an optional code, which is empty when the callback simply returns.
 */
#include <gtest/gtest.h>
#include <csignal>
#include "core/detail/FaultHandler.hpp"

using namespace qrv;

TEST(FaultHandler, ExceptionCodesHaveTheirNames)
{
	struct Case
	{
		uint32 code;

		const char32* name;
	};

	const Case cases[] = {
		{ 0x80000002, U"EXCEPTION_DATATYPE_MISALIGNMENT" },
		{ 0x80000003, U"EXCEPTION_BREAKPOINT" },
		{ 0xC0000005, U"EXCEPTION_ACCESS_VIOLATION" },
		{ 0xC000001D, U"EXCEPTION_ILLEGAL_INSTRUCTION" },
		{ 0xC000008E, U"EXCEPTION_FLT_DIVIDE_BY_ZERO" },
		{ 0xC0000094, U"EXCEPTION_INT_DIVIDE_BY_ZERO" },
		{ 0xC00000FD, U"EXCEPTION_STACK_OVERFLOW" },
		{ 0, U"Unknown Exception" },
		{ 0xC0000001, U"Unknown Exception" },
	};

	for (const auto& c : cases)
	{
		EXPECT_EQ(detail::ExceptionCodeName(c.code), c.name);
	}
}

TEST(FaultHandler, SignalsMapToTheExceptionTheyStandFor)
{
	struct Case
	{
		int signal;

		int code;

		bool stackOverflow;

		const char32* name;
	};

	// The flag alone separates the two SIGSEGV rows. SI_TKILL names no arithmetic cause, so that
	// SIGFPE row falls back to the integer division code.
	const Case cases[] = {
		{ SIGSEGV, SEGV_MAPERR, false, U"EXCEPTION_ACCESS_VIOLATION" },
		{ SIGSEGV, SEGV_MAPERR, true, U"EXCEPTION_STACK_OVERFLOW" },
		{ SIGFPE, FPE_INTDIV, false, U"EXCEPTION_INT_DIVIDE_BY_ZERO" },
		{ SIGFPE, FPE_INTOVF, false, U"EXCEPTION_INT_OVERFLOW" },
		{ SIGFPE, FPE_FLTDIV, false, U"EXCEPTION_FLT_DIVIDE_BY_ZERO" },
		{ SIGFPE, FPE_FLTINV, false, U"EXCEPTION_FLT_INVALID_OPERATION" },
		{ SIGFPE, SI_TKILL, false, U"EXCEPTION_INT_DIVIDE_BY_ZERO" },
		{ SIGILL, ILL_ILLOPC, false, U"EXCEPTION_ILLEGAL_INSTRUCTION" },
		{ SIGILL, ILL_PRVOPC, false, U"EXCEPTION_PRIV_INSTRUCTION" },
		{ SIGBUS, BUS_ADRALN, false, U"EXCEPTION_DATATYPE_MISALIGNMENT" },
		{ SIGBUS, BUS_ADRERR, false, U"EXCEPTION_IN_PAGE_ERROR" },
	};

	for (const auto& c : cases)
	{
		EXPECT_EQ(detail::ExceptionCodeName(detail::ExceptionCodeFromSignal(c.signal, c.code, c.stackOverflow)), c.name)
			<< "signal " << c.signal << " code " << c.code;
	}
}

TEST(FaultHandler, AFaultInsideTheGuardReturnsItsCodeAndTheThreadGoesOn)
{
	detail::ScopedFaultHandlers handlers;
	detail::ScopedAlternateSignalStack stack;

	int reached = 0;
	const auto fault = detail::RunCatchingFaults([](void* p)
		{
			++*static_cast<int*>(p);
			// raise delivers the signal to the calling thread, the one under guard. The increment
			// after it must not run, so reached stays at 1.
			std::raise(SIGSEGV);
			++*static_cast<int*>(p);
		}, &reached);

	ASSERT_TRUE(fault.has_value());
	EXPECT_EQ(*fault, 0xC0000005u);
	EXPECT_EQ(reached, 1);

	// The same handlers serve a second run after a fault, and reached goes from 1 to 2.
	const auto clean = detail::RunCatchingFaults([](void* p) { ++*static_cast<int*>(p); }, &reached);
	EXPECT_FALSE(clean.has_value());
	EXPECT_EQ(reached, 2);
}
