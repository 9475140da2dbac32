/*
 * Turns each log call into one UTF-8 line with time and level prefix, and sends it to the
 * platform's debug output. The enabled flag is atomic and read without the lock, so a disabled
 * logger costs no formatting.
 */
#include "core/logger/detail/CLogger.hpp"
#include "base/Format.hpp"
#include "base/Time.hpp"
#include "base/Unicode.hpp"
#include "platform/sdl/DebugOutput.hpp"

namespace qrv
{
	std::unique_ptr<IMorvaneLogger> IMorvaneLogger::Create()
	{
		return std::make_unique<CLogger>();
	}

	void CLogger::write(const LogLevel level, const StringView text)
	{
		if (not m_enabled.load(std::memory_order_relaxed))
		{
			return;
		}

		// Formatting and conversion stay outside the lock; only the output call is serialised,
		// so lines from different threads never interleave inside one line.
		const std::string line = FormatLine(Time::GetMillisec(), level, text);

		std::lock_guard lock{ m_mutex };
		platform::WriteDebugOutput(line);
	}

	void CLogger::setEnabled(const bool enabled)
	{
		m_enabled.store(enabled, std::memory_order_relaxed);
	}

	StringView CLogger::Prefix(const LogLevel level) noexcept
	{
		static constexpr const char32* Prefixes[] = {
			U"[error]   ", U"[fail]    ", U"[warning] ", U"", U"[info]    ", U"[trace]   ", U"[verbose] ",
		};

		// The level's numeric value is the index, so the table must keep the order of LogLevel; a
		// value past its end gets an empty prefix.
		const auto index = static_cast<size_t>(level);
		return (index < std::size(Prefixes)) ? StringView{ Prefixes[index] } : StringView{ U"" };
	}

	// With 1234 ms, a level of value 4 and the text "hi", the line is "1234: [info]    hi" and a
	// line feed.
	std::string CLogger::FormatLine(const uint64 millisec, const LogLevel level, const StringView text)
	{
		String line = Fmt(U"{}: {}", millisec, Prefix(level));
		line.append(text.data(), text.size());
		line.push_back(U'\n');
		return Unicode::ToUTF8(line);
	}
}
