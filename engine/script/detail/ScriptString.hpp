// The script String: the engine's UTF-32 String itself, with one string-constant factory per process
// that every script engine shares (two literals of the same text share one String).
#pragma once
#include "base/String.hpp"

namespace qrv::detail
{
	/// How many compiled literals hold the constant of this text (0 when none).
	[[nodiscard]]
	int32 ScriptStringConstantUseCount(StringView text);
}
