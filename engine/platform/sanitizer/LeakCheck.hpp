// What LeakSanitizer checks, where a library loses memory the engine cannot reach to free. A
// suppression line can only name a frame of the leaking block's stack, and a library's own
// functions are often nameless there (static ones, or those behind a dynamic API table); a
// library's file name would also hide every leak of the engine's own code that the library calls
// back. Instead, the blocks a library allocates on this thread while one call into it runs are
// left out, and the engine's callbacks inside that call are checked again. Nothing in builds
// without the sanitizer.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVANE_LEAK_CHECK 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define MORVANE_LEAK_CHECK 1
#endif

#if defined(MORVANE_LEAK_CHECK)
#include <sanitizer/lsan_interface.h>
#endif

namespace qrv::platform::sanitizer
{
#if defined(MORVANE_LEAK_CHECK)
	namespace detail
	{
		// How many LibraryAllocations scopes this thread is inside, without the EngineAllocations
		// scopes within them.
		inline thread_local int uncheckedDepth = 0;
	}

	/// While it lives, what this thread allocates is not leak-checked: wrap exactly the library call
	/// that loses memory, and say which.
	class LibraryAllocations
	{
	public:
		LibraryAllocations() noexcept
		{
			__lsan_disable();
			++detail::uncheckedDepth;
		}

		~LibraryAllocations()
		{
			--detail::uncheckedDepth;
			__lsan_enable();
		}

		LibraryAllocations(const LibraryAllocations&) = delete;

		LibraryAllocations& operator=(const LibraryAllocations&) = delete;
	};

	/// In a callback the library makes: what the engine's code allocates is checked again, also when
	/// the library was called inside a LibraryAllocations scope.
	class EngineAllocations
	{
	public:
		EngineAllocations() noexcept
			: m_depth{ detail::uncheckedDepth }
		{
			for (int i = 0; i < m_depth; ++i)
			{
				__lsan_enable();
			}

			detail::uncheckedDepth = 0;
		}

		~EngineAllocations()
		{
			for (int i = 0; i < m_depth; ++i)
			{
				__lsan_disable();
			}

			detail::uncheckedDepth = m_depth;
		}

		EngineAllocations(const EngineAllocations&) = delete;

		EngineAllocations& operator=(const EngineAllocations&) = delete;

	private:
		int m_depth;
	};
#else
	class LibraryAllocations
	{
	public:
		LibraryAllocations() noexcept = default;

		~LibraryAllocations() {}

		LibraryAllocations(const LibraryAllocations&) = delete;

		LibraryAllocations& operator=(const LibraryAllocations&) = delete;
	};

	class EngineAllocations
	{
	public:
		EngineAllocations() noexcept = default;

		~EngineAllocations() {}

		EngineAllocations(const EngineAllocations&) = delete;

		EngineAllocations& operator=(const EngineAllocations&) = delete;
	};
#endif
}
