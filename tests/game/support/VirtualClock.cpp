// The virtual clock stands in for the process clock of Time:: through the linker: the test
// executables are linked with --wrap for the four process-clock functions (SeamLinkOptions.cmake),
// so every call from the engine and the game lands here first.
#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include "GameSeams.hpp"
#include "SeamAddon.hpp"

using qrv::uint64;

extern "C"
{
	uint64 __real__ZN3qrv4Time6GetSecEv() noexcept;
	uint64 __real__ZN3qrv4Time11GetMillisecEv() noexcept;
	uint64 __real__ZN3qrv4Time11GetMicrosecEv() noexcept;
	uint64 __real__ZN3qrv4Time10GetNanosecEv() noexcept;
}

namespace taldrin::test
{
	namespace
	{
		std::atomic<bool> g_installed{ false };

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
	}

	VirtualClock::VirtualClock(const uint64 frameMicrosec)
	{
		const uint64 start = __real__ZN3qrv4Time11GetMicrosecEv();
		g_frameMicrosec = frameMicrosec;
		g_frames = 0;
		g_frameStart = start;
		g_now = start;
		g_owner = std::this_thread::get_id();
		g_installed = true;
		detail::SetFrameAdvance([] { StartNextFrame(); });
		detail::EnsureSeamAddon();
	}

	VirtualClock::~VirtualClock()
	{
		detail::SetFrameAdvance({});
		g_installed = false;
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

extern "C"
{
	uint64 __wrap__ZN3qrv4Time6GetSecEv() noexcept
	{
		return taldrin::test::g_installed ? (taldrin::test::Read() / 1000000) : __real__ZN3qrv4Time6GetSecEv();
	}

	uint64 __wrap__ZN3qrv4Time11GetMillisecEv() noexcept
	{
		return taldrin::test::g_installed ? (taldrin::test::Read() / 1000) : __real__ZN3qrv4Time11GetMillisecEv();
	}

	uint64 __wrap__ZN3qrv4Time11GetMicrosecEv() noexcept
	{
		return taldrin::test::g_installed ? taldrin::test::Read() : __real__ZN3qrv4Time11GetMicrosecEv();
	}

	uint64 __wrap__ZN3qrv4Time10GetNanosecEv() noexcept
	{
		return taldrin::test::g_installed ? (taldrin::test::Read() * 1000) : __real__ZN3qrv4Time10GetNanosecEv();
	}
}
