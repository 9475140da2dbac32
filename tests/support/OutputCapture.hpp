// Captures log lines and message boxes for the duration of a scope (one at a time).
#pragma once
#include <mutex>
#include <string>
#include <vector>
#include "base/String.hpp"
#include "base/Log.hpp"
#include "core/MessageBox.hpp"

namespace qrv::test
{
	struct CapturedLine
	{
		LogLevel level;

		String text;
	};

	struct CapturedBox
	{
		String title;

		String text;

		MessageBoxStyle style;
	};

	// Installs itself as the sink for both log lines and message boxes. Each sink call stores
	// copies under one mutex, and the readers take the same mutex, so other threads may log while
	// a test reads.
	class OutputCapture
	{
	public:
		OutputCapture()
		{
			detail::SetLogSinkForTesting([this](const LogLevel level, const StringView text)
				{
					std::lock_guard lock{ m_mutex };
					// Copies the text, because a StringView does not own it.
					m_lines.push_back({ level, String{ text } });
				});
			detail::SetMessageBoxSinkForTesting([this](const StringView title, const StringView text, const MessageBoxStyle style)
				{
					std::lock_guard lock{ m_mutex };
					m_boxes.push_back({ String{ title }, String{ text }, style });
				});
		}

		~OutputCapture()
		{
			// Both sinks hold this, so they are removed before the lists and the mutex are
			// destroyed.
			detail::SetLogSinkForTesting(nullptr);
			detail::SetMessageBoxSinkForTesting(nullptr);
		}

		// A copy would not be the object the sinks write to.
		OutputCapture(const OutputCapture&) = delete;

		OutputCapture& operator=(const OutputCapture&) = delete;

		[[nodiscard]]
		std::vector<CapturedLine> lines() const
		{
			std::lock_guard lock{ m_mutex };
			return m_lines;
		}

		[[nodiscard]]
		std::vector<CapturedBox> boxes() const
		{
			std::lock_guard lock{ m_mutex };
			return m_boxes;
		}

		/// How many lines have exactly this text.
		[[nodiscard]]
		size_t count(const StringView text) const
		{
			std::lock_guard lock{ m_mutex };
			size_t n = 0;

			for (const auto& line : m_lines)
			{
				n += (StringView{ line.text } == text);
			}

			return n;
		}

		// The sinks stay in place, so later output is collected again.
		void clear()
		{
			std::lock_guard lock{ m_mutex };
			m_lines.clear();
			m_boxes.clear();
		}

	private:
		mutable std::mutex m_mutex;

		std::vector<CapturedLine> m_lines;

		std::vector<CapturedBox> m_boxes;
	};
}
