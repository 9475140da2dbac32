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

	TextureID TextureCreationQueue::request(const Image& image, const Array<Image>& mipmaps, const TextureDesc desc)
	{
		TextureID result = 0;
		std::atomic<bool> waiting{ true };

		{
			std::lock_guard lock{ m_mutex };
			m_requests.push_back(Request{ &image, &mipmaps, desc, &result, &waiting });
		}

		while (waiting.load())
		{
			System::Sleep(3);
		}

		return result;
	}

	bool TextureCreationQueue::runOnOwner(const std::function<void()>& call)
	{
		bool ran = false;
		std::atomic<bool> waiting{ true };

		{
			std::lock_guard lock{ m_mutex };
			m_calls.push_back(Call{ &call, &ran, &waiting });
		}

		while (waiting.load())
		{
			System::Sleep(3);
		}

		return ran;
	}

	void TextureCreationQueue::deferRelease(const TextureID id)
	{
		std::lock_guard lock{ m_mutex };
		m_releases.push_back(id);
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

		// Taken out first: what they run may queue nothing (this is the owner), but must not wait
		// for the lock either.
		Array<TextureID> releases;
		Array<Call> calls;
		{
			std::lock_guard lock{ m_mutex };
			releases.swap(m_releases);
			calls.swap(m_calls);
		}

		for (const TextureID id : releases)
		{
			textures.release(id);
		}

		for (const Call& call : calls)
		{
			try
			{
				(*call.call)();
				*call.ran = true;
			}
			catch (...)
			{
				call.waiting->store(false);
				throw;
			}

			call.waiting->store(false);
		}

		std::lock_guard lock{ m_mutex };
		const size_t count = std::min(maxCount, m_requests.size());

		for (size_t i = 0; i < count; ++i)
		{
			const Request& request = m_requests[i];

			*request.result = request.mipmaps->empty()
				? textures.create(*request.image, request.desc)
				: textures.create(*request.image, *request.mipmaps, request.desc);

			request.waiting->store(false);
		}

		m_requests.erase(m_requests.begin(), (m_requests.begin() + count));
	}

	void TextureCreationQueue::dropAll()
	{
		std::lock_guard lock{ m_mutex };

		for (const Request& request : m_requests)
		{
			request.waiting->store(false);
		}

		for (const Call& call : m_calls)
		{
			call.waiting->store(false);
		}

		m_requests.clear();
		m_calls.clear();
		m_releases.clear();
	}

	size_t TextureCreationQueue::size()
	{
		std::lock_guard lock{ m_mutex };
		return m_requests.size();
	}
}
