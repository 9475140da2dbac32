// The resolver behind the delay-load stubs that tools/delayload writes for each library the engine
// opens at first use. A stub's first call lands here with its library's record and its own index:
// the first call into a library opens it and fills every slot of the record, so each later call
// goes straight through its slot. A library or function that cannot be found ends the program with
// a message naming it, as the dynamic loader did when the library was linked.
#include <dlfcn.h>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include "base/Log.hpp"
#include "base/Unicode.hpp"

namespace qrv::platform::delayload
{
	/// One library's record, laid out by the generated stubs.
	struct DelayLibrary
	{
		/// The SONAME the library is opened by.
		const char* soname;

		/// The functions' names, one after another, each ending in a NUL.
		const char* names;

		/// One slot per function: the stub's entry until resolved, then the function.
		void** slots;

		/// The library, once opened (written under the mutex, read without it).
		void* handle;

		std::uint32_t count;

		std::uint32_t reserved;
	};

	namespace
	{
		constinit std::mutex g_mutex;

		[[noreturn]] void Fail(const std::string& message) noexcept
		{
			std::fprintf(stderr, "%s\n", message.c_str());
			std::fflush(stderr);
			try
			{
				LogToEngine(LogLevel::Error, Unicode::FromUTF8(message));
			}
			catch (...)
			{
				// Standard error has the message already.
			}
			std::abort();
		}

		[[nodiscard]] const char* NameAt(const DelayLibrary& library, const std::uint32_t index) noexcept
		{
			const char* name = library.names;
			for (std::uint32_t i = 0; i < index; ++i)
			{
				name += (std::strlen(name) + 1);
			}
			return name;
		}

		[[nodiscard]] std::string LastError()
		{
			const char* error = ::dlerror();
			return (error ? error : "unknown error");
		}

		void* Open(DelayLibrary& library) noexcept
		{
			if (void* handle = std::atomic_ref{ library.handle }.load(std::memory_order_acquire))
			{
				return handle;
			}

			std::lock_guard lock{ g_mutex };
			if (void* handle = std::atomic_ref{ library.handle }.load(std::memory_order_relaxed))
			{
				return handle;
			}

			void* handle = ::dlopen(library.soname, (RTLD_NOW | RTLD_LOCAL));
			if (not handle)
			{
				Fail("Morvane: failed to load the library `" + std::string{ library.soname } + "`: " + LastError());
			}

			// A function this version of the library lacks keeps its entry and fails when called.
			const char* name = library.names;
			for (std::uint32_t i = 0; i < library.count; ++i)
			{
				if (void* function = ::dlsym(handle, name))
				{
					std::atomic_ref{ library.slots[i] }.store(function, std::memory_order_release);
				}
				name += (std::strlen(name) + 1);
			}

			std::atomic_ref{ library.handle }.store(handle, std::memory_order_release);
			return handle;
		}
	}
}

/// Called by a stub's entry with the argument registers saved; returns the function to jump to.
extern "C" __attribute__((visibility("hidden")))
void* qrv_platform_delayload_resolve(qrv::platform::delayload::DelayLibrary* library, const std::uint32_t index) noexcept
{
	using namespace qrv::platform::delayload;

	void* handle = Open(*library);
	::dlerror();
	if (void* function = ::dlsym(handle, NameAt(*library, index)))
	{
		return function;
	}
	Fail("Morvane: the library `" + std::string{ library->soname } + "` has no function `"
		+ NameAt(*library, index) + "`: " + LastError());
}
