// The one entry through which every subsystem writes a log line. Base knows no logger: the lines go
// to the sink the engine installs while it runs (core writes them to its logger component); while
// no sink is installed they are dropped.
#pragma once
#include <functional>
#include "base/Common.hpp"
#include "base/StringView.hpp"

namespace qrv
{
	/// How important a log line is, from Error (most) to Verbose (least).
	enum class LogLevel : uint8
	{
		Error = 0, ///< Errors.
		Fail = 1, ///< Failed operations.
		Warning = 2, ///< Warnings.
		Plain = 3, ///< Plain messages.
		Info = 4, ///< Progress, such as files opened and closed.
		Trace = 5, ///< Details for tracing the program.
		Verbose = 6, ///< The most detail.
	};

	/// Writes one line through the engine's logger. Returns false, writing nothing, when no engine
	/// object exists or its logger is already gone. Callable from any thread.
	bool LogToEngine(LogLevel level, StringView text);

	namespace detail
	{
		/// Where the running engine writes a line; returns false when it wrote nothing.
		using EngineLogSink = bool (*)(LogLevel, StringView);

		/// Installed by the engine object while it exists; pass nullptr to remove it.
		void SetEngineLogSink(EngineLogSink sink) noexcept;

		using LogSink = std::function<void(LogLevel, StringView)>;

		/// While a sink is set, every line goes to it (engine or not) instead of the logger, and
		/// LogToEngine returns true.
		/// Pass an empty function to remove it.
		void SetLogSinkForTesting(LogSink sink);
	}
}
