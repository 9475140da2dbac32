/*
 * Carries work from other threads to the thread that constructed the queue. A waiting caller
 * queues pointers to its own stack variables and sleeps until its flag clears; the owner writes
 * the result or exception through them and clears the flag last. A posted call leaves those
 * pointers null, so its exception goes to a list the owner empties one at a time. The mutex guards
 * both lists but is released before any creation or queued call runs.
 */
#include "graphics/detail/TextureCreationQueue.hpp"
#include <algorithm>
#include <limits>
#include "core/system/System.hpp"
#include "graphics/detail/IMorvaneTexture.hpp"

namespace qrv::detail
{
	TextureCreationQueue::TextureCreationQueue()
		: m_ownerThreadID{ std::this_thread::get_id() } {}

	TextureCreationQueue::~TextureCreationQueue()
	{
		dropAll();
	}

	bool TextureCreationQueue::onOwnerThread() const noexcept
	{
		return (std::this_thread::get_id() == m_ownerThreadID);
	}

	// Polls every 3 ms. The error is read after the flag is seen cleared, because the owner may
	// write it up to that moment; the atomic store and load make that write visible here.
	void TextureCreationQueue::Wait(const std::atomic<bool>& waiting, const std::exception_ptr& error)
	{
		while (waiting.load())
		{
			System::Sleep(3);
		}

		if (error)
		{
			std::rethrow_exception(error);
		}
	}

	// Must not be called on the owner thread, which would sleep here instead of serving the
	// request.
	TextureID TextureCreationQueue::request(const Image& image, const Array<Image>& mipmaps, const TextureDesc desc)
	{
		TextureID result = 0;
		std::exception_ptr error;
		std::atomic<bool> waiting{ true };

		{
			std::lock_guard lock{ m_mutex };
			// Pointers to locals and to the caller's arguments are enough, since this function
			// does not return before the flag clears.
			m_requests.push_back(Request{ &image, &mipmaps, desc, &result, &error, &waiting });
		}

		Wait(waiting, error);
		return result;
	}

	bool TextureCreationQueue::runOnOwner(const std::function<void()>& call)
	{
		bool ran = false;
		std::exception_ptr error;
		std::atomic<bool> waiting{ true };

		{
			std::lock_guard lock{ m_mutex };
			m_calls.push_back(Call{ call, &ran, &error, &waiting });
			// Set under the same lock as the push, so a run that empties the list cannot clear the
			// flag for a call it did not take.
			m_hasCalls.store(true, std::memory_order_release);
		}

		Wait(waiting, error);
		return ran;
	}

	void TextureCreationQueue::post(std::function<void()> call)
	{
		std::lock_guard lock{ m_mutex };
		m_calls.push_back(Call{ std::move(call) });
		m_hasCalls.store(true, std::memory_order_release);
	}

	void TextureCreationQueue::runQueuedCalls()
	{
		// A call that reaches the component again (it is the owner) must not run the rest out of turn.
		if (m_runningCalls || (not m_hasCalls.load(std::memory_order_acquire)))
		{
			return;
		}

		// Taken out first: what they run must not wait for the lock.
		Array<Call> calls;
		{
			std::lock_guard lock{ m_mutex };
			calls.swap(m_calls);
			m_hasCalls.store(false, std::memory_order_relaxed);
		}

		// Calls queued from here on go into the emptied m_calls and stay there for a later run.
		m_runningCalls = true;

		for (Call& call : calls)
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
				// Must come last for each call: once the flag clears, the caller may return and
				// the variables behind ran, error and waiting are gone.
				call.waiting->store(false);
			}
		}

		m_runningCalls = false;
	}

	void TextureCreationQueue::runCalls()
	{
		if (onOwnerThread())
		{
			runQueuedCalls();
		}
	}

	void TextureCreationQueue::throwPostedError()
	{
		if ((not onOwnerThread()) || m_postedErrors.empty())
		{
			return;
		}

		// Copied before the erase, which destroys the stored element.
		const std::exception_ptr error = m_postedErrors.front();
		m_postedErrors.erase(m_postedErrors.begin());
		std::rethrow_exception(error);
	}

	void TextureCreationQueue::serve(IMorvaneTexture& textures, const size_t maxCount)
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

		// Taken out first, so the creations run without the lock: a component's creation on the
		// owner may run the queued calls itself, or queue more. Their callers wait until each is
		// served, so what a request points at stays.
		Array<Request> serving;
		{
			std::lock_guard lock{ m_mutex };
			// With maxCount 4 and 6 requests waiting, the 4 oldest are served and 2 stay queued in
			// order.
			const size_t count = std::min(maxCount, m_requests.size());
			serving.assign(m_requests.begin(), (m_requests.begin() + count));
			m_requests.erase(m_requests.begin(), (m_requests.begin() + count));
		}

		for (const Request& request : serving)
		{
			try
			{
				*request.result = request.mipmaps->empty()
					? textures.create(*request.image, request.desc)
					: textures.create(*request.image, *request.mipmaps, request.desc);
			}
			catch (...)
			{
				*request.error = std::current_exception();
			}

			// Cleared on success and failure alike, and last, since the caller's stack variables
			// may vanish right after.
			request.waiting->store(false);
		}
	}

	void TextureCreationQueue::dropAll()
	{
		std::lock_guard lock{ m_mutex };

		for (const Request& request : m_requests)
		{
			// The caller's result still holds its initial 0 and its error is empty, so request
			// returns the null id without throwing.
			request.waiting->store(false);
		}

		for (const Call& call : m_calls)
		{
			if (call.waiting)
			{
				call.waiting->store(false);
			}
		}

		m_requests.clear();
		m_calls.clear();
		m_hasCalls.store(false, std::memory_order_relaxed);
	}

	size_t TextureCreationQueue::size()
	{
		std::lock_guard lock{ m_mutex };
		return (m_requests.size() + m_calls.size());
	}
}
