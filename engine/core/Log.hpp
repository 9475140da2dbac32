// The engine log as the base layer sees it: one call that hands a finished line to the engine's
// logger. Until the engine object exists (and after it is gone) lines are dropped; tests read them
// through a sink.
#pragma once

#include <functional>
#include "base/Common.hpp"
#include "base/StringView.hpp"

namespace qrv
{
	enum class LogLevel : uint8
	{
		Error = 0,
		Fail = 1,
		Warning = 2,
		Plain = 3,
		Info = 4,
		Trace = 5,
		Verbose = 6,
	};

	/// Hands one formatted line to the engine's logger. Returns false, and writes nothing, when no
	/// engine object exists.
	bool LogToEngine(LogLevel level, StringView text);

	namespace detail
	{
		using LogSink = std::function<void(LogLevel, StringView)>;

		/// While a sink is set, every line goes to it (and LogToEngine returns true). An empty
		/// function removes the sink.
		void SetLogSinkForTesting(LogSink sink);
	}
}
