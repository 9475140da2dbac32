// What the test programs (tests/*/programs) share: their notes to the test that runs them, one
// "note: ..." line each on standard error, and the environment variables they are driven by.
#pragma once
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace qrv::test
{
	inline void Note(const std::string& text)
	{
		const std::string line = "note: " + text + "\n";
		[[maybe_unused]] const auto written = ::write(STDERR_FILENO, line.data(), line.size());
	}

	/// The variable's value; empty when it is not set.
	inline std::string Variable(const char* name)
	{
		const char* value = std::getenv(name);
		return value ? value : "";
	}
}
