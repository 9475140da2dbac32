// What every component relies on of the engine object: the base every component interface derives
// from, the lifecycle observer tests install and the names of the slots. Building and destroying
// the components themselves needs every interface, so it belongs to the composition root
// (composition/EngineConstruction.cpp).
#include "kernel/EngineInstance.hpp"
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace qrv
{
	namespace
	{
		std::atomic<detail::ComponentLifecycleObserver> g_observer{ nullptr };

		// The slot being built or destroyed, for the observer; engine thread only.
		ComponentSlot g_currentSlot = ComponentSlot::Addon;
	}

	IMorvaneComponent::IMorvaneComponent() noexcept
	{
		if (const auto observer = g_observer.load(std::memory_order_acquire))
		{
			observer(g_currentSlot, true);
		}
	}

	IMorvaneComponent::~IMorvaneComponent()
	{
		if (const auto observer = g_observer.load(std::memory_order_acquire))
		{
			observer(g_currentSlot, false);
		}
	}

	bool EngineInstance::IsActive() noexcept
	{
		return (detail::g_engine.load(std::memory_order_acquire) != nullptr);
	}

	namespace detail
	{
		void SetLifecycleSlot(const ComponentSlot slot) noexcept
		{
			g_currentSlot = slot;
		}

		void SetComponentLifecycleObserverForTesting(const ComponentLifecycleObserver observer)
		{
			g_observer.store(observer, std::memory_order_release);
		}

		const char32* ComponentName(const ComponentSlot slot) noexcept
		{
			static constexpr const char32* Names[] = {
#define MORVANE_COMPONENT_NAME(name) U"" #name,
				MORVANE_COMPONENT_LIST(MORVANE_COMPONENT_NAME)
#undef MORVANE_COMPONENT_NAME
			};
			static_assert(std::size(Names) == ComponentCount);

			const auto index = static_cast<size_t>(slot);
			return (index < ComponentCount) ? Names[index] : U"";
		}

		void EngineCall::Leave() noexcept
		{
			if ((g_otherThreadsCalls.fetch_sub(1, std::memory_order_seq_cst) == 1)
				&& g_refusingOtherThreads.load(std::memory_order_seq_cst))
			{
				g_otherThreadsCalls.notify_all();
			}
		}

		void SetEngineThread(const bool engineThread) noexcept
		{
			t_engineThread = engineThread;
		}

		void RefuseOtherThreadsCalls() noexcept
		{
			g_refusingOtherThreads.store(true, std::memory_order_seq_cst);

			for (size_t calls = g_otherThreadsCalls.load(std::memory_order_seq_cst); calls != 0;
				calls = g_otherThreadsCalls.load(std::memory_order_seq_cst))
			{
				g_otherThreadsCalls.wait(calls, std::memory_order_seq_cst);
			}
		}

		void StopRefusingOtherThreadsCalls() noexcept
		{
			g_refusingOtherThreads.store(false, std::memory_order_seq_cst);
		}

		void ReportEngineNotRunning() noexcept
		{
			std::fputs("Morvane: the engine was called while it is not running. A program's code belongs in `void Main()`,"
				" which the engine calls once it has started; a program with an `int main()` of its own never starts it.\n", stderr);
			std::fflush(stderr);
			// Not exit(): the destructors of static objects could call the engine again.
			std::_Exit(1);
		}
	}
}
