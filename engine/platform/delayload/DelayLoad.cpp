// The loader behind the delay-load stubs that tools/delayload writes for each library the engine
// opens at first use. A stub's first call lands here with its library's record and its own index:
// the first call into a library opens it and fills every slot of the record, so each later call
// goes straight through its slot. A library that cannot be opened, or lacks a function the engine
// calls, is said so once and leaves every slot at a function that returns zero.
#include "platform/delayload/DelayLoad.hpp"
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include "base/Log.hpp"
#include "base/Unicode.hpp"
#include "platform/delayload/DynamicSymbols.hpp"
#include "platform/delayload/LoadProof.hpp"
#include "platform/delayload/MappedFile.hpp"

// Every record the stubs of this program hold, gathered by the linker into one section.
extern "C" qrv::platform::delayload::DelayLibrary* __start_morvane_delay_libraries[] __attribute__((weak, visibility("hidden")));
extern "C" qrv::platform::delayload::DelayLibrary* __stop_morvane_delay_libraries[] __attribute__((weak, visibility("hidden")));

#if defined(__x86_64__)
// What a function of a library that is not available does: returns zero (a null pointer, 0, 0.0,
// false) in every return register.
asm(R"(
	.text
	.p2align 4
	.globl qrv_platform_delayload_missing
	.hidden qrv_platform_delayload_missing
	.type qrv_platform_delayload_missing, @function
qrv_platform_delayload_missing:
	xorl %eax, %eax
	xorl %edx, %edx
	pxor %xmm0, %xmm0
	pxor %xmm1, %xmm1
	ret
	.size qrv_platform_delayload_missing, .-qrv_platform_delayload_missing
)");

extern "C" void qrv_platform_delayload_missing();

namespace
{
	void* const Missing = reinterpret_cast<void*>(&qrv_platform_delayload_missing);
}
#else
namespace
{
	extern "C" long qrv_platform_delayload_missing() { return 0; }

	void* const Missing = reinterpret_cast<void*>(&qrv_platform_delayload_missing);
}
#endif

namespace qrv::platform::delayload
{
	namespace
	{
		constinit std::recursive_mutex g_mutex;

		// The function each table that is not available lacks, by its index; a table whose library
		// could not be opened has none. Under g_mutex.
		std::map<const DelayLibrary*, std::uint32_t>& MissingFunctions()
		{
			static std::map<const DelayLibrary*, std::uint32_t> missing;
			return missing;
		}

		enum State : std::uint32_t
		{
			NotTried = 0,
			Opened = 1,
			NotAvailable = 2,
		};

		void Say(const std::string& message) noexcept
		{
			std::fprintf(stderr, "%s\n", message.c_str());
			std::fflush(stderr);
			try
			{
				LogToEngine(LogLevel::Warning, Unicode::FromUTF8(message));
			}
			catch (...)
			{
				// Standard error has the message already.
			}
		}

		[[nodiscard]] std::string LastError()
		{
			const char* error = ::dlerror();
			return (error ? error : "unknown error");
		}

		[[nodiscard]] std::uint32_t StateOf(const DelayLibrary& library) noexcept
		{
			return std::atomic_ref{ const_cast<DelayLibrary&>(library).state }.load(std::memory_order_acquire);
		}

		void Give(DelayLibrary& library, const std::uint32_t index, void* function) noexcept
		{
			std::atomic_ref{ library.slots[index] }.store(function, std::memory_order_release);
		}

		[[nodiscard]] const char* FunctionName(const DelayLibrary& library, const std::uint32_t index) noexcept
		{
			const char* name = library.names;
			for (std::uint32_t i = 0; i < index; ++i)
			{
				name += (std::strlen(name) + 1);
			}
			return name;
		}

		// Under g_mutex, a table not tried yet: every slot returns zero from now on, and the
		// problem is said as `report` says.
		void GiveUp(DelayLibrary& library, const std::string& problem, const std::optional<std::uint32_t> missingFunction, const Report report)
		{
			if (missingFunction)
			{
				try
				{
					MissingFunctions()[&library] = *missingFunction;
				}
				catch (...)
				{
					// Only the name of the function is lost.
				}
			}

			if (report == Report::Loudly)
			{
				Say(problem + " (its features are not available)");
			}

			for (std::uint32_t i = 0; i < library.count; ++i)
			{
				Give(library, i, Missing);
			}

			std::atomic_ref{ library.handle }.store(nullptr, std::memory_order_release);
			std::atomic_ref{ library.state }.store(NotAvailable, std::memory_order_release);
		}

		// Whether the file the loader takes for the table's library (LoadProof's search) defines
		// every function of the table as dlsym finds it; the index of the first it lacks.
		[[nodiscard]] std::optional<std::uint32_t> FirstLacking(const DelayLibrary& library, const DynamicSymbols& symbols)
		{
			const char* name = library.names;
			for (std::uint32_t i = 0; i < library.count; ++i)
			{
				if (not symbols.defines(name))
				{
					return i;
				}
				name += (std::strlen(name) + 1);
			}
			return std::nullopt;
		}
	}

	bool FirstCandidateLooksWhole(const char* soname)
	{
		const LoadProof::Result found = LoadProof{}.find(soname);
		if (found.path.empty())
		{
			return false;
		}
		const MappedFile file{ found.path };
		return DynamicSymbols::Read(file.bytes()).has_value();
	}

	bool Open(DelayLibrary& library, const Report report) noexcept
	{
		if (const std::uint32_t state = StateOf(library); state != NotTried)
		{
			return (state == Opened);
		}

		std::lock_guard lock{ g_mutex };
		if (const std::uint32_t state = StateOf(library); state != NotTried)
		{
			return (state == Opened);
		}

		std::string problem;
		std::optional<std::uint32_t> missingFunction;
		void* handle = ::dlopen(library.soname, (RTLD_NOW | RTLD_LOCAL));
		std::vector<void*> functions;

		if (not handle)
		{
			problem = "Morvane: failed to load the library `" + std::string{ library.soname } + "`: " + LastError();
		}
		else
		{
			const char* name = library.names;
			for (std::uint32_t i = 0; i < library.count; ++i)
			{
				::dlerror();
				void* function = ::dlsym(handle, name);
				if (not function)
				{
					problem = "Morvane: the library `" + std::string{ library.soname } + "` has no function `" + name + "`: "
						+ LastError();
					missingFunction = i;
					break;
				}
				functions.push_back(function);
				name += (std::strlen(name) + 1);
			}
		}

		if (not problem.empty())
		{
			if (handle)
			{
				::dlclose(handle);
			}
			GiveUp(library, problem, missingFunction, report);
			return false;
		}

		for (std::uint32_t i = 0; i < library.count; ++i)
		{
			Give(library, i, functions[i]);
		}

		std::atomic_ref{ library.handle }.store(handle, std::memory_order_release);
		std::atomic_ref{ library.state }.store(Opened, std::memory_order_release);
		return true;
	}

	bool IsAvailable(const std::string_view soname) noexcept
	{
		bool available = true;
		if (__start_morvane_delay_libraries && __stop_morvane_delay_libraries)
		{
			for (DelayLibrary** record = __start_morvane_delay_libraries; record != __stop_morvane_delay_libraries; ++record)
			{
				if (std::string_view{ (*record)->soname }.starts_with(soname))
				{
					available = (Open(**record) && available);
				}
			}
		}
		return available;
	}

	std::optional<Unavailable> FindMissing(const std::string_view soname, const Report report)
	{
		if ((not __start_morvane_delay_libraries) || (not __stop_morvane_delay_libraries))
		{
			return std::nullopt;
		}

		// The reason a table is not available, as it was found.
		const auto missing = [](const DelayLibrary& library)
			{
				std::lock_guard lock{ g_mutex };
				const auto found = MissingFunctions().find(&library);
				return Unavailable{ library.soname, ((found != MissingFunctions().end()) ? FunctionName(library, found->second) : "") };
			};

		// One proof for every table: the libraries share most of what they need.
		std::optional<LoadProof> proof;

		for (DelayLibrary** record = __start_morvane_delay_libraries; record != __stop_morvane_delay_libraries; ++record)
		{
			DelayLibrary& library = **record;
			if ((not std::string_view{ library.soname }.starts_with(soname)) || (StateOf(library) == Opened))
			{
				continue;
			}

			if (StateOf(library) == NotTried)
			{
				// Proven to load from the files, without loading: there if the file the loader
				// takes has every function of the table, else not available, naming what it
				// lacks. Anything not proven is left to the loader itself.
				if (not proof)
				{
					proof.emplace();
				}
				const LoadProof::Result result = proof->prove(library.soname);
				const MappedFile file{ result.proven ? result.path : std::string{} };
				const std::optional<DynamicSymbols> symbols = (result.proven ? DynamicSymbols::Read(file.bytes()) : std::nullopt);
				if (symbols)
				{
					const std::optional<std::uint32_t> lacking = FirstLacking(library, *symbols);
					if (not lacking)
					{
						continue;
					}

					// The file the loader would open lacks the function: dlsym would not find it.
					std::lock_guard lock{ g_mutex };
					if (StateOf(library) == NotTried)
					{
						const char* name = FunctionName(library, *lacking);
						GiveUp(library, ("Morvane: the library `" + std::string{ library.soname } + "` has no function `" + name + "`: "
							+ result.path + ": undefined symbol: " + name), *lacking, report);
					}
				}
				else
				{
					(void)Open(library, report);
				}
			}

			if (StateOf(library) == NotAvailable)
			{
				return missing(library);
			}
		}

		return std::nullopt;
	}

	std::string FindUnavailable(const std::string_view soname, const Report report)
	{
		const std::optional<Unavailable> missing = FindMissing(soname, report);
		return (missing ? missing->library : std::string{});
	}
}

/// Called by a stub's entry with the argument registers saved; returns the function to jump to.
extern "C" __attribute__((visibility("hidden")))
void* qrv_platform_delayload_resolve(qrv::platform::delayload::DelayLibrary* library, const std::uint32_t index) noexcept
{
	qrv::platform::delayload::Open(*library);
	return std::atomic_ref{ library->slots[index] }.load(std::memory_order_acquire);
}
