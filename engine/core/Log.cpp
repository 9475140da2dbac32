#include "core/Log.hpp"
#include <memory>
#include <mutex>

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

		// No engine object yet: the engine core replaces this with its logger.
		return false;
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
