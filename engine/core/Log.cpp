#include "core/Log.hpp"
#include <mutex>
#include "core/EngineInstance.hpp"
#include "core/logger/IMorvaneLogger.hpp"

namespace qrv
{
	namespace
	{
		std::mutex g_sinkMutex;
		// Function-local, so a sink set during static initialisation is not reset.
		[[nodiscard]]
		detail::LogSink& Sink()
		{
			static detail::LogSink sink;
			return sink;
		}
		std::atomic<bool> g_hasSink{ false };
	}

	bool LogToEngine(const LogLevel level, const StringView text)
	{
		if (g_hasSink.load(std::memory_order_acquire))
		{
			std::lock_guard lock{ g_sinkMutex };

			if (Sink())
			{
				Sink()(level, text);
				return true;
			}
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
			std::lock_guard lock{ g_sinkMutex };
			g_hasSink.store(static_cast<bool>(sink), std::memory_order_release);
			Sink() = std::move(sink);
		}
	}
}
