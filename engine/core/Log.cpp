#include "core/Log.hpp"
#include <memory>
#include <mutex>
#include "core/EngineInstance.hpp"
#include "core/logger/IMorvaneLogger.hpp"

namespace qrv
{
	namespace
	{
		// Lines may come from asset-loading tasks as well as the engine thread: the sink is swapped
		// under a lock and called outside it, so a slow sink never blocks a change of sink.
		std::mutex& SinkMutex()
		{
			static std::mutex mutex;
			return mutex;
		}

		std::shared_ptr<const detail::LogSink>& CurrentSink()
		{
			static std::shared_ptr<const detail::LogSink> sink;
			return sink;
		}
	}

	bool LogToEngine(const LogLevel level, const StringView text)
	{
		std::shared_ptr<const detail::LogSink> sink;
		{
			std::lock_guard lock{ SinkMutex() };
			sink = CurrentSink();
		}

		if (sink)
		{
			(*sink)(level, text);
			return true;
		}

		if (not EngineInstance::IsActive())
		{
			return false;
		}

		// The logger slot empties before the last two slots are destroyed, while the engine
		// pointer is still set: a destructor that logs then must find nothing to write to.
		IMorvaneLogger* const logger = MORVANE_ENGINE(Logger);

		if (not logger)
		{
			return false;
		}

		logger->write(level, text);
		return true;
	}

	namespace detail
	{
		void SetLogSinkForTesting(LogSink sink)
		{
			std::shared_ptr<const LogSink> next;

			if (sink)
			{
				next = std::make_shared<const LogSink>(std::move(sink));
			}

			std::lock_guard lock{ SinkMutex() };
			CurrentSink() = std::move(next);
		}
	}
}
