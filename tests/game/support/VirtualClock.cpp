// The virtual clock stands in for the process clock of Time:: as the process-wide clock source
// base installs: every reading of the process clock, from the engine or the game, lands here.
#include <algorithm>
#include <atomic>
#include <thread>
#include "GameSeams.hpp"
#include "SeamAddon.hpp"
#include "base/detail/ProcessClockSource.hpp"

using qrv::int64;
using qrv::uint64;

namespace taldrin::test
{
	namespace
	{
		// The reading in microseconds.
		std::atomic<uint64> g_now{ 0 };

		// The thread whose reads move the clock.
		std::atomic<std::thread::id> g_owner{};

		// Owner thread only.
		uint64 g_frameStart = 0;

		std::atomic<uint64> g_frameMicrosec{ VirtualClock::DefaultFrameMicrosec };

		std::atomic<uint64> g_frames{ 0 };

		[[nodiscard]] uint64 Read() noexcept
		{
			if (std::this_thread::get_id() == g_owner.load(std::memory_order_relaxed))
			{
				return g_now.fetch_add(1, std::memory_order_relaxed);
			}
			return g_now.load(std::memory_order_relaxed);
		}

		void StartNextFrame() noexcept
		{
			const uint64 now = g_now.load(std::memory_order_relaxed);
			g_frameStart = std::max(g_frameStart + g_frameMicrosec.load(std::memory_order_relaxed), now);
			g_now.store(g_frameStart, std::memory_order_relaxed);
			g_frames.fetch_add(1, std::memory_order_relaxed);
		}

		// Time::GetNanosec reads getNanosec, which is getMicrosec times 1000: one read either way.
		class Source final : public qrv::IClockSource
		{
		public:

			[[nodiscard]] int64 getMicrosec() override { return static_cast<int64>(Read()); }
		};

		// Of static storage duration: a reading on another thread may outlast the clock object.
		Source g_source;
	}

	VirtualClock::VirtualClock(const uint64 frameMicrosec)
	{
		// The process clock's reading, before the source is installed.
		const uint64 start = qrv::Time::GetMicrosec();
		g_frameMicrosec = frameMicrosec;
		g_frames = 0;
		g_frameStart = start;
		g_now = start;
		g_owner = std::this_thread::get_id();
		qrv::detail::SetProcessClockSource(&g_source);
		detail::SetFrameAdvance([] { StartNextFrame(); });
		detail::EnsureSeamAddon();
	}

	VirtualClock::~VirtualClock()
	{
		detail::SetFrameAdvance({});
		qrv::detail::SetProcessClockSource(nullptr);
		g_owner = std::thread::id{};
	}

	void VirtualClock::advance(const uint64 microsec)
	{
		g_now.fetch_add(microsec, std::memory_order_relaxed);
	}

	void VirtualClock::advanceFrame()
	{
		StartNextFrame();
	}

	uint64 VirtualClock::now() const
	{
		return g_now.load(std::memory_order_relaxed);
	}

	void VirtualClock::setFrameMicrosec(const uint64 frameMicrosec)
	{
		g_frameMicrosec = frameMicrosec;
	}

	uint64 VirtualClock::frameMicrosec() const
	{
		return g_frameMicrosec.load(std::memory_order_relaxed);
	}

	uint64 VirtualClock::frames() const
	{
		return g_frames.load(std::memory_order_relaxed);
	}
}
