#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include "core/logger/detail/IMorvaneLogger.hpp"

namespace qrv
{
	class CLogger final : public IMorvaneLogger
	{
	public:
		CLogger() = default;

		~CLogger() override = default;

		void write(LogLevel level, StringView text) override;

		void setEnabled(bool enabled) override;

		/// The prefix of a level, padded to ten characters ("" for Plain and unknown values).
		[[nodiscard]]
		static StringView Prefix(LogLevel level) noexcept;

		/// One whole line: "{ms}: {prefix}" + text + "\n", in UTF-8 for the output call.
		[[nodiscard]]
		static std::string FormatLine(uint64 millisec, LogLevel level, StringView text);

	private:
		std::mutex m_mutex;

		std::atomic<bool> m_enabled{ true };
	};
}
