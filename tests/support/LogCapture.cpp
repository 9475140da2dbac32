/*
 * Keeps log lines in a vector that the installed sink appends to and the readers copy under the
 * same mutex.
 */
#include "support/LogCapture.hpp"

namespace qrv::test
{
	LogCapture::LogCapture()
	{
		detail::SetLogSinkForTesting([this](const LogLevel level, const StringView text) {
			std::lock_guard lock{ m_mutex };
			m_lines.push_back(LogLine{ level, String{ text } });
		});
	}

	LogCapture::~LogCapture()
	{
		// The sink holds this, so it is removed before the members are destroyed.
		detail::SetLogSinkForTesting({});
	}

	std::vector<LogLine> LogCapture::lines() const
	{
		std::lock_guard lock{ m_mutex };
		return m_lines;
	}

	std::vector<String> LogCapture::texts() const
	{
		std::vector<String> texts;
		// Loops over a copy, so the mutex is free meanwhile.
		for (const LogLine& line : lines())
		{
			texts.push_back(line.text);
		}
		return texts;
	}

	bool LogCapture::contains(const LogLevel level, const StringView text) const
	{
		for (const LogLine& line : lines())
		{
			if ((line.level == level) && (line.text == text))
			{
				return true;
			}
		}
		return false;
	}

	void LogCapture::clear()
	{
		std::lock_guard lock{ m_mutex };
		m_lines.clear();
	}
}
