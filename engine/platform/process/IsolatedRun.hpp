// What a process that works for the program (its helper) hands back, and what such a process does
// to keep a library's crash there its own.
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace qrv::platform
{
	/// What a child handed back: the bytes it wrote, sealed against every change and mapped read-only
	/// until this is destroyed.
	class IsolatedOutput
	{
	public:
		IsolatedOutput() = default;

		IsolatedOutput(IsolatedOutput&& other) noexcept;

		IsolatedOutput& operator=(IsolatedOutput&& other) noexcept;

		~IsolatedOutput();

		[[nodiscard]] std::span<const std::uint8_t> bytes() const noexcept
		{
			return{ static_cast<const std::uint8_t*>(m_data), m_size };
		}

		/// A file in memory for a child to write what it hands back to, made so that it can be sealed;
		/// -1 when none can be made.
		[[nodiscard]] static int MakeFile() noexcept;

		/// What the file `fd` (made by MakeFile) holds from its start, mapped once it is sealed: no one
		/// who holds it (the child, what the child started, a copy it opened again) can shrink, grow
		/// or write it any more. None, with why, when it cannot be sealed (a writable mapping of it is
		/// left) or holds more than `largest` bytes; nothing of it is read then.
		[[nodiscard]] static std::optional<IsolatedOutput> Map(int fd, std::uint64_t largest, const char*& why);

	private:
		IsolatedOutput(const void* data, std::size_t size) noexcept
			: m_data{ data }
			, m_size{ size } {}

		const void* m_data = nullptr;

		std::size_t m_size = 0;
	};

	/// Writes all of `size` bytes to `fd`, going on after interruptions; false on an error.
	[[nodiscard]] bool WriteAll(int fd, const void* data, std::size_t size) noexcept;

	namespace detail
	{
		/// Whether the program is built with a sanitizer (AddressSanitizer with its leak and
		/// undefined-behaviour checks, or ThreadSanitizer): its workers are instrumented as well.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
		inline constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
		inline constexpr bool Sanitized = true;
#else
		inline constexpr bool Sanitized = false;
#endif
#else
		inline constexpr bool Sanitized = false;
#endif

		/// How a worker of a sanitized program ends when its sanitizer reported an error (a leak
		/// included): its own exit status, told apart from a library's crash there.
		inline constexpr int SanitizerReportExitCode = 86;

		/// In a process that runs work for the program: fault signals take their default action,
		/// so a crash ends the process without a report, and standard error goes nowhere (in a
		/// sanitized program it stays the program's, for the sanitizer's reports).
		void PrepareWorkerProcess() noexcept;

		/// Calls `work`; whatever it throws (a panic unwinding out of a library's own language
		/// included) is a failure, so that no frame above the call runs in a worker.
		[[nodiscard]] bool RunWork(const std::function<bool()>& work) noexcept;
	}
}
