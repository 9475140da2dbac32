// The one entry through which every subsystem writes a log line. Base knows no logger: the lines go
// to the sink the engine installs while it runs (core writes them to its logger component); while
// no sink is installed they are dropped.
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
