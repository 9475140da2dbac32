// The process clock runs on CLOCK_MONOTONIC (or on the source a test installs), the wall clock on
// CLOCK_REALTIME, and the UTC offset comes from the C library's time-zone rules.
#include <atomic>
#include <ctime>

#include "base/Time.hpp"
#include "base/Stopwatch.hpp"
#include "base/detail/ProcessClockSource.hpp"

namespace qrv::Time
{
	namespace
	{
		constexpr uint64 NanosecondsPerSecond = 1000000000;

		// 100-nanosecond intervals from 1601-01-01 to 1970-01-01: wall-clock counts keep the integer
		// arithmetic of a count since 1601, so every unit truncates the same way.
		constexpr uint64 EpochOffset100ns = 116444736000000000;

		struct ClockBase
		{
			uint64 counter;
			uint64 frequency;
		};

		[[nodiscard]] uint64 ReadCounter() noexcept
		{
			timespec ts{};
			::clock_gettime(CLOCK_MONOTONIC, &ts);
			return (static_cast<uint64>(ts.tv_sec) * NanosecondsPerSecond) + static_cast<uint64>(ts.tv_nsec);
		}

		// The base is captured on first use: a static initialiser elsewhere that reads the clock
		// before this file's own initialisation still finds a valid base.
		[[nodiscard]] const ClockBase& Base() noexcept
		{
			static const ClockBase base{ ReadCounter(), NanosecondsPerSecond };
			return base;
		}

		// And at the latest during this file's static initialisation, before the engine starts.
		[[maybe_unused]] const ClockBase& g_capturedBase = Base();

		// Constant-initialised, so a reading from another file's static initialiser finds it empty.
		constinit std::atomic<IClockSource*> g_source{ nullptr };

		[[nodiscard]] IClockSource* Source() noexcept
		{
			return g_source.load(std::memory_order_acquire);
		}

		[[nodiscard]] uint64 Scaled(const double scale) noexcept
		{
			const uint64 elapsed = ReadCounter() - Base().counter;
			return static_cast<uint64>(static_cast<double>(elapsed) * scale);
		}

		[[nodiscard]] uint64 Read100nsSince1601() noexcept
		{
			timespec ts{};
			::clock_gettime(CLOCK_REALTIME, &ts);
			return (static_cast<uint64>(ts.tv_sec) * 10000000) + (static_cast<uint64>(ts.tv_nsec) / 100) + EpochOffset100ns;
		}
	}

	uint64 GetSec() noexcept
	{
		if (IClockSource* const source = Source()) [[unlikely]]
		{
			return static_cast<uint64>(source->getMicrosec()) / 1000000;
		}

		static const double scale = 1.0 / static_cast<double>(Base().frequency);
		return Scaled(scale);
	}

	uint64 GetMillisec() noexcept
	{
		if (IClockSource* const source = Source()) [[unlikely]]
		{
			return static_cast<uint64>(source->getMicrosec()) / 1000;
		}

		static const double scale = 1e3 / static_cast<double>(Base().frequency);
		return Scaled(scale);
	}

	uint64 GetMicrosec() noexcept
	{
		if (IClockSource* const source = Source()) [[unlikely]]
		{
			return static_cast<uint64>(source->getMicrosec());
		}

		static const double scale = 1e6 / static_cast<double>(Base().frequency);
		return Scaled(scale);
	}

	uint64 GetNanosec() noexcept
	{
		if (IClockSource* const source = Source()) [[unlikely]]
		{
			return static_cast<uint64>(source->getNanosec());
		}

		static const double scale = 1e9 / static_cast<double>(Base().frequency);
		return Scaled(scale);
	}

	uint64 GetSecSinceEpoch() noexcept
	{
		return (Read100nsSince1601() - EpochOffset100ns) / 10000000;
	}

	uint64 GetMillisecSinceEpoch() noexcept
	{
		return (Read100nsSince1601() - EpochOffset100ns) / 10000;
	}

	uint64 GetMicrosecSinceEpoch() noexcept
	{
		return (Read100nsSince1601() - EpochOffset100ns) / 10;
	}

	int32 UTCOffsetMinutes() noexcept
	{
		::tzset();
		return static_cast<int32>(-::timezone / 60);
	}
}

namespace qrv::detail
{
	void SetProcessClockSource(IClockSource* const source) noexcept
	{
		Time::g_source.store(source, std::memory_order_release);
	}

	IClockSource* GetProcessClockSource() noexcept
	{
		return Time::Source();
	}
}
