#include "base/Log.hpp"
#include <atomic>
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

		constinit std::atomic<detail::EngineLogSink> g_engineSink{ nullptr };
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

		if (const detail::EngineLogSink engineSink = g_engineSink.load(std::memory_order_acquire))
		{
			return engineSink(level, text);
		}

		return false;
	}

	namespace detail
	{
		void SetEngineLogSink(const EngineLogSink sink) noexcept
		{
			g_engineSink.store(sink, std::memory_order_release);
		}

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
