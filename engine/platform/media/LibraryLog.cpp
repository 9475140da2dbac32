#include "platform/media/LibraryLog.hpp"
#include <algorithm>
#include <cstdarg>
#include <mutex>
#include <string_view>
#include "base/Log.hpp"
#include "base/Unicode.hpp"

extern "C"
{
#include <libavutil/log.h>
}

namespace qrv::media
{
	namespace
	{
		thread_local int t_quietDepth = 0;

		// FFmpeg's warnings (timestamps of skipped samples, guessed durations) say nothing a user can
		// act on, and its errors already end in the reader's own result, so they only reach the
		// log's most detailed level.
		void ForwardLibraryLog(void* object, const int level, const char* format, va_list args)
		{
			if ((level > AV_LOG_ERROR) || (t_quietDepth > 0))
			{
				return;
			}

			char line[1024];
			int prefix = 1;
			va_list copy;
			va_copy(copy, args);
			const int written = av_log_format_line2(object, level, format, copy, line, sizeof(line), &prefix);
			va_end(copy);

			if (written <= 0)
			{
				return;
			}

			std::string_view text{ line, std::min(static_cast<size_t>(written), (sizeof(line) - 1)) };

			while ((not text.empty()) && ((text.back() == '\n') || (text.back() == '\r')))
			{
				text.remove_suffix(1);
			}

			if (not text.empty())
			{
				LogToEngine(LogLevel::Verbose, Unicode::FromUTF8(text));
			}
		}
	}

	void RouteLibraryLog()
	{
		static std::once_flag once;
		std::call_once(once, [] { av_log_set_callback(ForwardLibraryLog); });
	}

	QuietLibraryLog::QuietLibraryLog() noexcept
	{
		++t_quietDepth;
	}

	QuietLibraryLog::~QuietLibraryLog()
	{
		--t_quietDepth;
	}
}
