// TextureCreationQueue: the texture work that threads other than the owner (the engine main
// thread, which holds the graphics context) hand over. Image-texture creations and calls wait until
// the owner serves them, at the asset component's update, or drops them (the caller then gets the
// null id); posted calls do not wait, and run in the order they came, at the owner's next serve or
// earlier when the owner runs the calls itself. A posted call's exception has no caller to go to:
// the owner keeps it until it asks for it, at a point of its own (the end of its frame), so that
// wherever the calls happened to run nothing is cut short by another thread's failure. Shared by
// the back ends whose device lives on one thread.
#pragma once
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include "base/Array.hpp"
#include "graphics/Texture.hpp"

namespace qrv
{
	class IMorvaneTexture;

	namespace detail
	{
		class TextureCreationQueue
		{
		public:
			/// The constructing thread becomes the owner.
			TextureCreationQueue();

			/// Drops what is left, so no caller stays blocked.
			~TextureCreationQueue();

			TextureCreationQueue(const TextureCreationQueue&) = delete;

			TextureCreationQueue& operator=(const TextureCreationQueue&) = delete;

			[[nodiscard]]
			bool onOwnerThread() const noexcept;

			/// Blocks until the owner has served or dropped the request; an exception of the
			/// creation is thrown here, to the caller.
			[[nodiscard]]
			TextureID request(const Image& image, const Array<Image>& mipmaps, TextureDesc desc);

			/// Blocks until the owner has run the call (true) or dropped it (false); an exception of
			/// the call is thrown here, to the caller.
			bool runOnOwner(const std::function<void()>& call);

			/// Queues a call for the owner without waiting for it.
			void post(std::function<void()> call);

			/// On the owner thread only: runs every queued call, in the order they came. A waiting
			/// caller gets its own call's exception; a posted call's is kept for throwPostedError.
			void runCalls();

			/// On the owner thread only: runs every queued call, then creates the oldest `maxCount`
			/// requests through `textures` (with mipmaps when they came with some), which may come
			/// back to the queue; the largest size_t drops every call and request. Exceptions go
			/// as in runCalls.
			void serve(IMorvaneTexture& textures, size_t maxCount);

			/// On the owner thread only: throws the oldest exception of a posted call that has not
			/// been thrown yet, if any; the others wait for the next calls, so none is lost.
			void throwPostedError();

			/// Every waiting caller gets the null id, or false; posted calls are dropped.
			void dropAll();

			/// Requests and calls queued and not served yet.
			[[nodiscard]]
			size_t size();

		private:
			struct Request
			{
				const Image* image;

				const Array<Image>* mipmaps;

				TextureDesc desc;

				TextureID* result;

				std::exception_ptr* error;

				std::atomic<bool>* waiting;
			};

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

			Array<Request> m_requests;

			Array<Call> m_calls;

			// Whether m_calls may hold any, read without the lock: most of the owner's texture calls
			// find none. A call queued just after a look is run at the next one.
			std::atomic<bool> m_hasCalls{ false };

			// Owner thread only: calls are being run (a call that comes back runs nothing more).
			bool m_runningCalls = false;

			// Owner thread only: exceptions of posted calls, oldest first, not thrown yet.
			Array<std::exception_ptr> m_postedErrors;

			/// Runs the queued calls, keeping the exceptions of posted ones.
			void runQueuedCalls();

			/// Waits for the flag, then passes on the exception the owner left.
			static void Wait(const std::atomic<bool>& waiting, const std::exception_ptr& error);
		};
	}
}
