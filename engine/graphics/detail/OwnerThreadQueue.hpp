// OwnerThreadQueue: the device work that threads other than the owner (the engine main thread,
// which holds the graphics context) hand over. One queue per graphics device, kept by its renderer
// and used by every component that makes device objects (textures, shaders, meshes, constant
// buffers) and, on the Direct3D 11 option, by the layer itself.
//
// A call made elsewhere is run by the owner while its caller waits, so its result and its
// exception are the owner's own, given to the caller; a release is posted and run later without
// the caller waiting. The owner runs the calls at fixed points of its frame (runCalls), the
// rationed ones (the OpenGL image creations) a few at a time from its asset update (serve), and
// while it waits for a loading task. A caller whose owner never runs them waits for good: an
// engine thread that blocks on another thread's work without running frames must not let that
// work make device calls.
//
// A posted call's exception has no caller to go to: the owner keeps it until it asks for it
// (throwPostedError, at the end of its frame), so that nothing the owner was doing when the
// calls ran is cut short by another thread's failure.
#pragma once
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include "base/Array.hpp"

namespace qrv::detail
{
	class OwnerThreadQueue
	{
	public:
		/// The constructing thread becomes the owner.
		OwnerThreadQueue();

		/// Drops what is left, so no caller stays blocked.
		~OwnerThreadQueue();

		OwnerThreadQueue(const OwnerThreadQueue&) = delete;

		OwnerThreadQueue& operator=(const OwnerThreadQueue&) = delete;

		[[nodiscard]]
		bool onOwnerThread() const noexcept;

		/// On the owner thread the call runs at once. Elsewhere it is handed over and this blocks
		/// until the owner has run it (true) or dropped it (false); its exception is thrown here.
		bool run(const std::function<void()>& call);

		/// As run, but elsewhere the call waits for serve, which runs only a few of them a time.
		bool runRationed(const std::function<void()>& call);

		/// Queues a call for the owner without waiting for it (from any thread).
		void post(std::function<void()> call);

		/// On the owner thread only: runs every queued call (not the rationed ones), in the order
		/// they came. A waiting caller gets its own call's exception; a posted call's is kept for
		/// throwPostedError. Calls that come back to the queue while these run wait for the next run.
		void runCalls() noexcept;

		/// On the owner thread only: runs the queued calls, then the oldest `maxCount` rationed ones;
		/// the largest size_t drops every call instead.
		void serve(size_t maxCount) noexcept;

		/// On the owner thread only: throws the oldest exception of a posted call that has not been
		/// thrown yet, if any; the others wait for the next calls, so none is lost.
		void throwPostedError();

		/// Every waiting caller is answered as dropped; posted calls go without running.
		void dropAll() noexcept;

		/// Calls queued and not run yet, rationed ones included.
		[[nodiscard]]
		size_t size();

	private:
		struct Call
		{
			std::function<void()> call;

			// Null for a posted call, which nobody waits for.
			bool* ran = nullptr;

			std::exception_ptr* error = nullptr;

			std::atomic<bool>* waiting = nullptr;
		};

		std::thread::id m_ownerThreadID;

		std::mutex m_mutex;

		Array<Call> m_calls;

		Array<Call> m_rationed;

		// Whether m_calls may hold any, read without the lock: most frames find none. A call
		// queued just after a look is run at the next one.
		std::atomic<bool> m_hasCalls{ false };

		// Owner thread only: calls are being run (a call that comes back runs nothing more).
		bool m_runningCalls = false;

		// Owner thread only: exceptions of posted calls, oldest first, not thrown yet. Room for one
		// per call is made before the calls run, so keeping one allocates nothing.
		Array<std::exception_ptr> m_postedErrors;

		/// Queues a call its caller waits for, then waits.
		bool handOver(Array<Call>& list, const std::function<void()>& call);

		/// Runs the queued calls, keeping the exceptions of posted ones.
		void runQueuedCalls() noexcept;

		/// Runs one call; the exception goes to its caller, or is kept when nobody waits for it.
		void runOne(Call& call) noexcept;
	};

	/// The running engine's queue (its renderer's); null without an engine, without a device, or
	/// once the renderer has gone.
	[[nodiscard]]
	OwnerThreadQueue* EngineOwnerThreadQueue() noexcept;

	/// Whether device calls may be made on this thread at once: there is no queue (a component
	/// used without an engine, on the thread of its context), or this is its owner.
	[[nodiscard]]
	inline bool OnOwnerThread(const OwnerThreadQueue* queue) noexcept
	{
		return ((queue == nullptr) || queue->onOwnerThread());
	}

	/// What `call` returns, run on the queue's owner thread (at once when called there or without
	/// a queue); `dropped` when the owner dropped it.
	template <class Result, class Call>
	[[nodiscard]]
	Result RunOnOwner(OwnerThreadQueue* queue, const Result dropped, Call&& call)
	{
		if (OnOwnerThread(queue))
		{
			return call();
		}

		Result result = dropped;
		(void)queue->run([&] { result = call(); });
		return result;
	}

	/// The same for a call that returns nothing.
	template <class Call>
	void RunOnOwner(OwnerThreadQueue* queue, Call&& call)
	{
		if (OnOwnerThread(queue))
		{
			call();
			return;
		}

		(void)queue->run(std::forward<Call>(call));
	}

	/// Destroys `object` on the queue's owner thread: at once there (or without a queue), else
	/// posted, its caller going on without waiting. For a record taken out of its table on another
	/// thread: the owner may still be using it in what it is doing now. What is posted refers to
	/// nothing but the object, so it may run after the component that made it has gone.
	template <class Object>
	void DestroyOnOwner(OwnerThreadQueue* queue, std::unique_ptr<Object>&& object) noexcept
	{
		if (not object)
		{
			return;
		}

		if (OnOwnerThread(queue))
		{
			object.reset();
			return;
		}

		try
		{
			queue->post([held = std::shared_ptr<Object>{ std::move(object) }] {});
		}
		catch (...)
		{
			// Out of memory on the way: the object goes here after all.
			object.reset();
		}
	}

	/// Runs a release at once on the queue's owner thread (or without a queue); from any other
	/// thread posts it, its caller going on without waiting.
	template <class Call>
	void ReleaseOnOwner(OwnerThreadQueue* queue, Call&& release)
	{
		if (OnOwnerThread(queue))
		{
			release();
			return;
		}

		queue->post(std::forward<Call>(release));
	}
}
