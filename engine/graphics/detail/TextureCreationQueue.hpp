// TextureCreationQueue: image-texture creations that threads other than the owner (the engine
// main thread, which holds the graphics context) hand over. The calling thread waits until the
// owner serves its request, a few a frame from the asset component's update, or drops it (the
// caller then gets the null id). Shared by the back ends whose device lives on one thread.
#pragma once
#include <atomic>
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

			/// Blocks until the owner has served or dropped the request.
			[[nodiscard]]
			TextureID request(const Image& image, const Array<Image>& mipmaps, TextureDesc desc);

			/// Blocks until the owner has run the call (true) or dropped it (false), for the other
			/// texture operations a thread may ask of a back end whose device lives on one thread.
			bool runOnOwner(const std::function<void()>& call);

			/// Queues a release for the owner's next serve; the caller does not wait.
			void deferRelease(TextureID id);

			/// On the owner thread only: releases what was deferred, runs every queued call, then
			/// creates the oldest `maxCount` requests through `textures` (with mipmaps when they
			/// came with some); the largest size_t drops every call and request.
			void serve(IMorvaneTexture& textures, size_t maxCount);

			/// Every waiting caller gets the null id.
			void dropAll();

			[[nodiscard]]
			size_t size();

		private:
			struct Request
			{
				const Image* image;

				const Array<Image>* mipmaps;

				TextureDesc desc;

				TextureID* result;

				std::atomic<bool>* waiting;
			};

			struct Call
			{
				const std::function<void()>* call;

				bool* ran;

				std::atomic<bool>* waiting;
			};

			std::thread::id m_ownerThreadID;

			std::mutex m_mutex;

			Array<Request> m_requests;

			Array<Call> m_calls;

			Array<TextureID> m_releases;
		};
	}
}
