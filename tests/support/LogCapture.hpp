// Collects the engine's log lines while it lives (tests only; one at a time).
#pragma once

#include <mutex>
#include <vector>
#include "base/String.hpp"
#include "base/Log.hpp"

namespace qrv::test
{
	struct LogLine
	{
		LogLevel level;
		String text;

		friend bool operator==(const LogLine&, const LogLine&) = default;
	};

	class LogCapture
	{
	public:
		LogCapture();

		LogCapture(const LogCapture&) = delete;
		LogCapture& operator=(const LogCapture&) = delete;

		~LogCapture();

		/// The lines so far, oldest first.
		[[nodiscard]] std::vector<LogLine> lines() const;

		/// The texts of the lines so far.
		[[nodiscard]] std::vector<String> texts() const;

		/// Whether some line has exactly this level and text.
		[[nodiscard]] bool contains(LogLevel level, StringView text) const;

		void clear();

	private:
		mutable std::mutex m_mutex;
		std::vector<LogLine> m_lines;
	};
}
