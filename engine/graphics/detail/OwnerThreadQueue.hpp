// OwnerThreadQueue: the device work that threads other than the owner (the engine main thread,
// which holds the graphics context) hand over. One queue per graphics device, kept by its renderer
// and used by every component that makes device objects (textures, shaders, meshes, constant
// buffers) and, on the Direct3D 11 option, by the layer itself.
//
// A call made elsewhere is run by the owner while its caller waits, so its result and its
// exception are the owner's own, given to the caller; a release is posted and run later without
// the caller waiting. The owner runs the calls at fixed points of its frame (runCalls), the
// rationed ones (the OpenGL image creations) a few at a time from its asset update (serve), and
// while it waits for a loading task. A caller sleeps until its call is answered; a turn of the
// owner goes on with the calls that come while it runs, its callers' next ones among them, for a
// short time. A caller whose owner never runs them waits until the queue is closed: once the
// program is ending (System::Update has said false) every waiting and every later hand-over is
// refused at once, while posted work is still run by the owner. An engine thread that blocks on
// another thread's work without running frames must not let that work make device calls.
//
// A posted call's exception has no caller to go to: the owner keeps it until it asks for it
// (throwPostedError, at the end of its frame), so that nothing the owner was doing when the
// calls ran is cut short by another thread's failure. Once the queue is closed no frame asks for
// one: it is logged instead, as is every one left when the queue goes.
//
// The queue allocates nothing for the work it holds: a waiting caller keeps its place on its own
// stack, and posted work keeps its own room (OwnerThreadWork), so posting never fails.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <type_traits>

namespace qrv::detail
{
	class OwnerThreadQueue;

	class OwnerThreadWaitedCall;

	class OwnerThreadPostedCall;

	/// One piece of work in an OwnerThreadQueue, linked in place: the queue never allocates for it.
	class OwnerThreadWork
	{
	public:
		OwnerThreadWork(const OwnerThreadWork&) = delete;

		OwnerThreadWork& operator=(const OwnerThreadWork&) = delete;

	protected:
		explicit OwnerThreadWork(const bool waited = false) noexcept
			: m_waited{ waited } {}

		virtual ~OwnerThreadWork() = default;

	private:
		friend class OwnerThreadQueue;

		/// Runs on the owner thread; posted work disposes of itself.
		virtual void run(OwnerThreadQueue& queue) noexcept = 0;

		/// Goes without running: a waiting caller is answered as refused, posted work disposes of itself.
		virtual void drop(OwnerThreadQueue& queue) noexcept = 0;

		OwnerThreadWork* m_next = nullptr;

		// A caller waits for it (it is refused once the queue is closed); else it is posted.
		const bool m_waited;
	};

	/// The base of an object whose destruction may be posted to the owner thread (DestroyOnOwner):
	/// its destruction is its work, whether run or dropped, and it keeps the room for it itself.
	class OwnerThreadDestructible : public OwnerThreadWork
	{
	public:
		~OwnerThreadDestructible() override = default;

	protected:
		OwnerThreadDestructible() noexcept = default;

	private:
		void run(OwnerThreadQueue&) noexcept final { delete this; }

		void drop(OwnerThreadQueue&) noexcept final { delete this; }
	};

	class OwnerThreadQueue
	{
	public:
		/// How long one turn of the owner may go on with calls that keep coming (its callers' next
		/// ones among them): two turns a frame then take at most 4 ms of a 60 Hz frame's 16.7 ms.
		static constexpr std::chrono::microseconds TurnBound{ 2'000 };

		/// How long a turn waits for the next call of a caller it has just answered. A thread that
		/// makes device calls one after another hands its next one over within tens of microseconds
		/// (a few hundred on a loaded machine); one that goes on to other work costs the turn no
		/// more than this, so a frame loses at most 1 ms to it.
		static constexpr std::chrono::microseconds NextCallWait{ 500 };

		/// The constructing thread becomes the owner.
		OwnerThreadQueue();

		/// Answers every caller still waiting as refused, disposes of the posted work left without
		/// running it, and logs every posted call's exception kept.
		~OwnerThreadQueue();

		OwnerThreadQueue(const OwnerThreadQueue&) = delete;

		OwnerThreadQueue& operator=(const OwnerThreadQueue&) = delete;

		[[nodiscard]]
		bool onOwnerThread() const noexcept;

		/// On the owner thread the call runs at once. Elsewhere it is handed over and this blocks
		/// until the owner has run it (true) or refused it (false: dropped, or the queue is closed);
		/// its exception is thrown here.
		bool run(const std::function<void()>& call);

		/// As run, but elsewhere the call waits for serve, which runs only a few of them a time.
		bool runRationed(const std::function<void()>& call);

		/// Queues a call for the owner without waiting for it (from any thread). When no memory is
		/// left for it, it runs here instead.
		void post(std::function<void()> call) noexcept;

		/// Queues an object's destruction for the owner (from any thread); it allocates nothing.
		void post(OwnerThreadDestructible& object) noexcept;

		/// On the owner thread only: one turn. Runs every queued call (not the rationed ones) in the
		/// order they came, and those that come meanwhile, within TurnBound. A waiting caller gets
		/// its own call's exception; a posted call's is kept for throwPostedError. A call that comes
		/// back to the queue from a call run here waits for the next turn.
		void runCalls() noexcept;

		/// On the owner thread only: a turn that also runs the oldest `maxCount` rationed calls; the
		/// largest size_t drops every call instead (dropAll).
		void serve(size_t maxCount) noexcept;

		/// On the owner thread only: throws the oldest exception of a posted call that has not been
		/// thrown yet, if any; the others wait for the next calls, so none is lost.
		void throwPostedError();

		/// From now on every hand-over is refused at once, and those waiting are answered as refused
		/// now; posted work is still queued and run. Posted exceptions kept are logged now, and later
		/// ones when they happen. Called when the program ends (no frame will run the calls again).
		void close() noexcept;

		[[nodiscard]]
		bool isClosed() const noexcept;

		/// Every waiting caller is answered as refused; posted work goes without running (an object
		/// posted for destruction is destroyed).
		void dropAll() noexcept;

		/// Calls queued and not run yet, rationed ones included.
		[[nodiscard]]
		size_t size();

	private:
		friend class OwnerThreadWaitedCall;

		friend class OwnerThreadPostedCall;

		using Clock = std::chrono::steady_clock;

		// A list of work, oldest first, linked through the work itself.
		struct List
		{
			OwnerThreadWork* first = nullptr;

			OwnerThreadWork* last = nullptr;

			size_t count = 0;

			void append(OwnerThreadWork& work) noexcept;

			/// Takes the list's first `count` at most.
			[[nodiscard]] List take(size_t count = std::numeric_limits<size_t>::max()) noexcept;
		};

		std::thread::id m_ownerThreadID;

		std::mutex m_mutex;

		// The owner waits on it for the next call in a turn.
		std::condition_variable m_arrived;

		List m_calls;

		List m_rationed;

		// Posted calls that threw, oldest first (owner thread only): their exceptions are kept in them.
		List m_failed;

		// Written under the lock.
		std::atomic<bool> m_closed{ false };

		// The owner waits in a turn for a call (written under the lock).
		bool m_ownerWaiting = false;

		// Whether m_calls may hold any, read without the lock: most frames find none. A call
		// queued just after a look is run at the next one.
		std::atomic<bool> m_hasCalls{ false };

		// Owner thread only: calls are being run (a call that comes back runs nothing more).
		bool m_runningCalls = false;

		/// Queues a call its caller waits for, then waits.
		bool handOver(List& list, const std::function<void()>& call);

		/// Queues work; the lock is held.
		void queue(List& list, OwnerThreadWork& work) noexcept;

		/// Queues posted work (from any thread).
		void postWork(OwnerThreadWork& work) noexcept;

		/// Runs queued calls until none comes within NextCallWait of the last caller answered
		/// (`answered`: one was answered just before), or the deadline passes.
		void runTurn(Clock::time_point deadline, bool answered) noexcept;

		/// Runs the work of a list taken out of the queue; true when a caller was answered.
		bool runAll(List list) noexcept;

		/// A waiting caller's call has run or is refused: it may go on.
		void answer(OwnerThreadWaitedCall& call) noexcept;

		/// A posted call threw: its exception is kept, or logged once the queue is closed.
		void failed(OwnerThreadPostedCall& call) noexcept;

		/// Logs and disposes of the kept exceptions (owner thread).
		void logFailed() noexcept;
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
	/// a queue); `dropped` when the owner refused it.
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

	/// An object without room of its own for its posted destruction, wrapped in room that has it.
	template <class Object>
	class OwnerThreadDestruction final : public OwnerThreadDestructible
	{
	public:
		explicit OwnerThreadDestruction(std::unique_ptr<Object>&& object) noexcept
			: m_object{ std::move(object) } {}

	private:
		std::unique_ptr<Object> m_object;
	};

	/// Destroys `object` on the queue's owner thread: at once there (or without a queue), else
	/// posted, its caller going on without waiting. For a record taken out of its table on another
	/// thread: the owner may still be using it in what it is doing now. What is posted refers to
	/// nothing but the object, so it may run after the component that made it has gone. An object
	/// derived from OwnerThreadDestructible is posted without allocating; another is wrapped first,
	/// and goes here after all when no memory is left for that.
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

		if constexpr (std::is_base_of_v<OwnerThreadDestructible, Object>)
		{
			queue->post(*object.release());
		}
		else if (auto* const wrapped = new (std::nothrow) OwnerThreadDestruction<Object>{ std::move(object) })
		{
			queue->post(*wrapped);
		}
		else
		{
			object.reset();
		}
	}

	/// Runs a release at once on the queue's owner thread (or without a queue); from any other
	/// thread posts it, its caller going on without waiting. Out of memory on the way, it runs here
	/// after all.
	template <class Call>
	void ReleaseOnOwner(OwnerThreadQueue* queue, Call&& release) noexcept
	{
		std::function<void()> posted;

		try
		{
			if (OnOwnerThread(queue))
			{
				release();
				return;
			}

			// A release's few captures fit in the function itself, so this seldom allocates.
			posted = std::function<void()>{ std::forward<Call>(release) };
		}
		catch (...)
		{
			if (not OnOwnerThread(queue))
			{
				try
				{
					release();
				}
				catch (...) {}
			}

			return;
		}

		queue->post(std::move(posted));
	}
}
