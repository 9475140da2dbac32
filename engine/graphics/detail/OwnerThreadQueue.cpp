#include "graphics/detail/OwnerThreadQueue.hpp"
#include <algorithm>
#include <limits>
#include "base/detail/ScopeExit.hpp"
#include "core/system/System.hpp"
#include "graphics/detail/IMorvaneRenderer.hpp"
#include "kernel/EngineInstance.hpp"

namespace qrv::detail
{
	OwnerThreadQueue* EngineOwnerThreadQueue() noexcept
	{
		if (not EngineInstance::IsActive())
		{
			return nullptr;
		}

		IMorvaneRenderer* const renderer = MORVANE_ENGINE(Renderer);
		return (renderer ? renderer->getOwnerThreadQueue() : nullptr);
	}

	OwnerThreadQueue::OwnerThreadQueue()
		: m_ownerThreadID{ std::this_thread::get_id() } {}

	OwnerThreadQueue::~OwnerThreadQueue()
	{
		dropAll();
	}

	bool OwnerThreadQueue::onOwnerThread() const noexcept
	{
		return (std::this_thread::get_id() == m_ownerThreadID);
	}

	bool OwnerThreadQueue::handOver(Array<Call>& list, const std::function<void()>& call)
	{
		bool ran = false;
		std::exception_ptr error;
		std::atomic<bool> waiting{ true };

		{
			std::lock_guard lock{ m_mutex };
			list.push_back(Call{ call, &ran, &error, &waiting });
			m_hasCalls.store(true, std::memory_order_release);
		}

		while (waiting.load())
		{
			System::Sleep(3);
		}

		if (error)
		{
			std::rethrow_exception(error);
		}

		return ran;
	}

	bool OwnerThreadQueue::run(const std::function<void()>& call)
	{
		if (onOwnerThread())
		{
			call();
			return true;
		}

		return handOver(m_calls, call);
	}

	bool OwnerThreadQueue::runRationed(const std::function<void()>& call)
	{
		if (onOwnerThread())
		{
			call();
			return true;
		}

		return handOver(m_rationed, call);
	}

	void OwnerThreadQueue::post(std::function<void()> call)
	{
		std::lock_guard lock{ m_mutex };
		m_calls.push_back(Call{ std::move(call) });
		m_hasCalls.store(true, std::memory_order_release);
	}

	void OwnerThreadQueue::runOne(Call& call) noexcept
	{
		try
		{
			call.call();

			if (call.ran)
			{
				*call.ran = true;
			}
		}
		catch (...)
		{
			// Neither keeps allocate: the caller's slot is its own, and the posted errors have room.
			if (call.error)
			{
				*call.error = std::current_exception();
			}
			else
			{
				m_postedErrors.push_back(std::current_exception());
			}
		}

		if (call.waiting)
		{
			call.waiting->store(false);
		}
	}

	void OwnerThreadQueue::runQueuedCalls() noexcept
	{
		// A call that reaches the queue again (it runs on the owner) must not run the rest out of turn.
		if (m_runningCalls || (not m_hasCalls.load(std::memory_order_acquire)))
		{
			return;
		}

		// Taken out first: what they run must not wait for the lock.
		Array<Call> calls;
		{
			std::lock_guard lock{ m_mutex };

			try
			{
				m_postedErrors.reserve(m_postedErrors.size() + m_calls.size());
			}
			catch (...)
			{
				// Out of memory: the calls stay queued for the next run.
				return;
			}

			calls.swap(m_calls);
			m_hasCalls.store(false, std::memory_order_relaxed);
		}

		m_runningCalls = true;
		const ScopeExit running{ [this] { m_runningCalls = false; } };

		for (Call& call : calls)
		{
			runOne(call);
		}
	}

	void OwnerThreadQueue::runCalls() noexcept
	{
		if (onOwnerThread())
		{
			runQueuedCalls();
		}
	}

	void OwnerThreadQueue::throwPostedError()
	{
		if ((not onOwnerThread()) || m_postedErrors.empty())
		{
			return;
		}

		const std::exception_ptr error = m_postedErrors.front();
		m_postedErrors.erase(m_postedErrors.begin());
		std::rethrow_exception(error);
	}

	void OwnerThreadQueue::serve(const size_t maxCount) noexcept
	{
		if (not onOwnerThread())
		{
			return;
		}

		if (maxCount == std::numeric_limits<size_t>::max())
		{
			dropAll();
			return;
		}

		runQueuedCalls();

		// Taken out first, so the calls run without the lock: one may run the queued calls itself,
		// or queue more. Their callers wait until each is run, so what a call refers to stays.
		Array<Call> serving;
		{
			std::lock_guard lock{ m_mutex };
			const size_t count = std::min(maxCount, m_rationed.size());

			try
			{
				serving.assign(std::make_move_iterator(m_rationed.begin()), std::make_move_iterator(m_rationed.begin() + count));
			}
			catch (...)
			{
				// Out of memory: they stay queued for the next serve.
				return;
			}

			m_rationed.erase(m_rationed.begin(), (m_rationed.begin() + count));
		}

		for (Call& call : serving)
		{
			runOne(call);
		}
	}

	void OwnerThreadQueue::dropAll() noexcept
	{
		// Taken out first: a dropped call's captures go with it, and what they own may post again.
		Array<Call> dropped;
		Array<Call> droppedRationed;
		{
			std::lock_guard lock{ m_mutex };
			dropped.swap(m_calls);
			droppedRationed.swap(m_rationed);
			m_hasCalls.store(false, std::memory_order_relaxed);

			for (const Array<Call>* list : { &dropped, &droppedRationed })
			{
				for (const Call& call : *list)
				{
					if (call.waiting)
					{
						call.waiting->store(false);
					}
				}
			}
		}
	}

	size_t OwnerThreadQueue::size()
	{
		std::lock_guard lock{ m_mutex };
		return (m_calls.size() + m_rationed.size());
	}
}
