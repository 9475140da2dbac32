#include "graphics/detail/OwnerThreadQueue.hpp"
#include <exception>
#include <utility>
#include "base/Error.hpp"
#include "base/Format.hpp"
#include "base/Log.hpp"
#include "base/Optional.hpp"
#include "base/Unicode.hpp"
#include "base/detail/ScopeExit.hpp"
#include "graphics/detail/IMorvaneRenderer.hpp"
#include "kernel/EngineInstance.hpp"

namespace qrv::detail
{
	// A call whose caller waits for it, kept on the caller's stack. The caller's condition is
	// notified under the queue's lock, which the caller needs to see it and leave.
	class OwnerThreadWaitedCall final : public OwnerThreadWork
	{
	public:
		explicit OwnerThreadWaitedCall(const std::function<void()>& call) noexcept
			: OwnerThreadWork{ true }
			, m_call{ call } {}

		const std::function<void()>& m_call;

		std::condition_variable m_answered;

		std::exception_ptr m_error;

		bool m_ran = false;

		bool m_done = false;

	private:
		void run(OwnerThreadQueue& queue) noexcept override
		{
			try
			{
				m_call();
				m_ran = true;
			}
			catch (...)
			{
				m_error = std::current_exception();
			}

			queue.answer(*this);
		}

		void drop(OwnerThreadQueue& queue) noexcept override
		{
			queue.answer(*this);
		}
	};

	// A posted call, in room of its own; one that throws keeps its exception in it.
	class OwnerThreadPostedCall final : public OwnerThreadWork
	{
	public:
		explicit OwnerThreadPostedCall(std::function<void()>&& call) noexcept
			: m_call{ std::move(call) } {}

		std::function<void()> m_call;

		std::exception_ptr m_error;

	private:
		void run(OwnerThreadQueue& queue) noexcept override
		{
			try
			{
				m_call();
			}
			catch (...)
			{
				m_error = std::current_exception();
				queue.failed(*this);
				return;
			}

			delete this;
		}

		void drop(OwnerThreadQueue&) noexcept override
		{
			delete this;
		}
	};

	namespace
	{
		[[nodiscard]]
		String Describe(const std::exception_ptr& error)
		{
			try
			{
				std::rethrow_exception(error);
			}
			catch (const Error& e)
			{
				return Fmt(U"[{}] {}", e.type(), e.what());
			}
			catch (const std::exception& e)
			{
				return Unicode::Widen(e.what());
			}
			catch (...)
			{
				return U"an exception of an unknown type";
			}
		}
	}

	OwnerThreadQueue* EngineOwnerThreadQueue() noexcept
	{
		if (not EngineInstance::IsActive())
		{
			return nullptr;
		}

		IMorvaneRenderer* const renderer = MORVANE_ENGINE(Renderer);
		return (renderer ? renderer->getOwnerThreadQueue() : nullptr);
	}

	// ---- Lists ------------------------------------------------------------------------------------

	void OwnerThreadQueue::List::append(OwnerThreadWork& work) noexcept
	{
		work.m_next = nullptr;
		(last ? last->m_next : first) = &work;
		last = &work;
		++count;
	}

	OwnerThreadQueue::List OwnerThreadQueue::List::take(size_t taken) noexcept
	{
		List head;

		if (taken >= count)
		{
			std::swap(head, *this);
			return head;
		}

		while ((taken-- > 0) && first)
		{
			OwnerThreadWork* const work = first;
			first = work->m_next;
			--count;
			head.append(*work);
		}

		if (first == nullptr)
		{
			last = nullptr;
		}

		return head;
	}

	// ---- The queue --------------------------------------------------------------------------------

	OwnerThreadQueue::OwnerThreadQueue()
		: m_ownerThreadID{ std::this_thread::get_id() } {}

	OwnerThreadQueue::~OwnerThreadQueue()
	{
		dropAll();
		logFailed();
	}

	bool OwnerThreadQueue::onOwnerThread() const noexcept
	{
		return (std::this_thread::get_id() == m_ownerThreadID);
	}

	void OwnerThreadQueue::queue(List& list, OwnerThreadWork& work) noexcept
	{
		list.append(work);

		if (&list == &m_calls)
		{
			m_hasCalls.store(true, std::memory_order_release);

			if (m_ownerWaiting)
			{
				m_arrived.notify_one();
			}
		}
	}

	bool OwnerThreadQueue::handOver(List& list, const std::function<void()>& call)
	{
		OwnerThreadWaitedCall waited{ call };
		{
			std::unique_lock lock{ m_mutex };

			if (m_closed)
			{
				return false;
			}

			queue(list, waited);
			waited.m_answered.wait(lock, [&] { return waited.m_done; });
		}

		if (waited.m_error)
		{
			std::rethrow_exception(waited.m_error);
		}

		return waited.m_ran;
	}

	void OwnerThreadQueue::answer(OwnerThreadWaitedCall& call) noexcept
	{
		std::lock_guard lock{ m_mutex };
		call.m_done = true;
		call.m_answered.notify_one();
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

	void OwnerThreadQueue::post(std::function<void()> call) noexcept
	{
		auto* const posted = new (std::nothrow) OwnerThreadPostedCall{ std::move(call) };

		if (posted == nullptr)
		{
			// Out of memory: it runs here after all, as a release from a destructor must go somewhere.
			try
			{
				call();
			}
			catch (...) {}

			return;
		}

		postWork(*posted);
	}

	void OwnerThreadQueue::post(OwnerThreadDestructible& object) noexcept
	{
		postWork(object);
	}

	void OwnerThreadQueue::postWork(OwnerThreadWork& work) noexcept
	{
		std::lock_guard lock{ m_mutex };
		queue(m_calls, work);
	}

	bool OwnerThreadQueue::runAll(List list) noexcept
	{
		bool answered = false;

		while (OwnerThreadWork* const work = list.first)
		{
			list.first = work->m_next;
			answered = (answered || work->m_waited);
			work->run(*this);
		}

		return answered;
	}

	void OwnerThreadQueue::runTurn(const Clock::time_point deadline, const bool answered) noexcept
	{
		// A call that reaches the queue again (it runs on the owner) must not run the rest out of turn.
		if (m_runningCalls || ((not answered) && (not m_hasCalls.load(std::memory_order_acquire))))
		{
			return;
		}

		m_runningCalls = true;
		const ScopeExit running{ [this] { m_runningCalls = false; } };

		// A caller just answered usually comes back with its next call at once: the turn waits for
		// it a little, as long as the last answer is recent.
		Optional<Clock::time_point> lastAnswer;

		if (answered)
		{
			lastAnswer = Clock::now();
		}

		for (;;)
		{
			List calls;
			{
				std::unique_lock lock{ m_mutex };

				if ((m_calls.first == nullptr) && lastAnswer && (not m_closed))
				{
					m_ownerWaiting = true;
					(void)m_arrived.wait_until(lock, std::min((*lastAnswer + NextCallWait), deadline),
						[&] { return (m_calls.first != nullptr); });
					m_ownerWaiting = false;
				}

				// Taken out first: what they run must not wait for the lock.
				calls = m_calls.take();
				m_hasCalls.store(false, std::memory_order_relaxed);
			}

			if (calls.first == nullptr)
			{
				return;
			}

			if (runAll(calls))
			{
				lastAnswer = Clock::now();
			}

			if (Clock::now() >= deadline)
			{
				return;
			}
		}
	}

	void OwnerThreadQueue::runCalls() noexcept
	{
		if (onOwnerThread())
		{
			runTurn((Clock::now() + TurnBound), false);
		}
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

		const Clock::time_point deadline = (Clock::now() + TurnBound);
		runTurn(deadline, false);

		// Taken out first, so the calls run without the lock: one may run the queued calls itself,
		// or queue more. Their callers wait until each is run, so what a call refers to stays.
		List serving;
		{
			std::lock_guard lock{ m_mutex };
			serving = m_rationed.take(maxCount);
		}

		// The callers served come back with their next calls (a fill after a creation).
		runTurn(deadline, runAll(serving));
	}

	void OwnerThreadQueue::failed(OwnerThreadPostedCall& call) noexcept
	{
		m_failed.append(call);

		if (m_closed)
		{
			logFailed();
		}
	}

	void OwnerThreadQueue::logFailed() noexcept
	{
		while (OwnerThreadWork* const work = m_failed.first)
		{
			auto& call = static_cast<OwnerThreadPostedCall&>(*work);

			try
			{
				LogToEngine(LogLevel::Fail, Fmt(U"❌ A device call another thread handed to the engine thread failed: {}", Describe(call.m_error)));
			}
			catch (...)
			{
				// Out of memory: it stays for the next report (the queue's end logs what is left).
				return;
			}

			m_failed.first = call.m_next;
			--m_failed.count;
			delete &call;
		}

		m_failed.last = nullptr;
	}

	void OwnerThreadQueue::throwPostedError()
	{
		if ((not onOwnerThread()) || (m_failed.first == nullptr))
		{
			return;
		}

		auto& call = static_cast<OwnerThreadPostedCall&>(*m_failed.take(1).first);
		const std::exception_ptr error = call.m_error;
		delete &call;
		std::rethrow_exception(error);
	}

	void OwnerThreadQueue::close() noexcept
	{
		List refused;
		{
			std::lock_guard lock{ m_mutex };
			m_closed.store(true, std::memory_order_release);

			// The posted work stays, in its order; the callers waiting go.
			List kept;

			for (List calls = m_calls.take(); OwnerThreadWork* const work = calls.first;)
			{
				calls.first = work->m_next;
				(work->m_waited ? refused : kept).append(*work);
			}

			m_calls = kept;
			m_hasCalls.store((m_calls.first != nullptr), std::memory_order_relaxed);

			for (List rationed = m_rationed.take(); OwnerThreadWork* const work = rationed.first;)
			{
				rationed.first = work->m_next;
				refused.append(*work);
			}
		}

		while (OwnerThreadWork* const work = refused.first)
		{
			refused.first = work->m_next;
			work->drop(*this);
		}

		if (onOwnerThread())
		{
			logFailed();
		}
	}

	bool OwnerThreadQueue::isClosed() const noexcept
	{
		return m_closed.load(std::memory_order_acquire);
	}

	void OwnerThreadQueue::dropAll() noexcept
	{
		// Taken out first: dropped work's captures go with it, and what they own may post again.
		List dropped;
		List droppedRationed;
		{
			std::lock_guard lock{ m_mutex };
			dropped = m_calls.take();
			droppedRationed = m_rationed.take();
			m_hasCalls.store(false, std::memory_order_relaxed);
		}

		for (List* list : { &dropped, &droppedRationed })
		{
			while (OwnerThreadWork* const work = list->first)
			{
				list->first = work->m_next;
				work->drop(*this);
			}
		}
	}

	size_t OwnerThreadQueue::size()
	{
		std::lock_guard lock{ m_mutex };
		return (m_calls.count + m_rationed.count);
	}
}
