// "The debugger output": standard error here.
#pragma once
#include <string_view>

namespace qrv::platform
{
	/// Writes the bytes (UTF-8) to standard error in as few writes as the system allows.
	void WriteDebugOutput(std::string_view utf8) noexcept;
}
