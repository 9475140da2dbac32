// The loader behind the delay-load stubs that tools/delayload writes for each library the engine
// opens at first use. A stub's first call lands here with its library's record and its own index:
// the first call into a library opens it and fills every slot of the record, so each later call
// goes straight through its slot. A library that cannot be opened, or lacks a function the engine
// calls, is said so once and leaves every slot at a function that returns zero. The check ahead of
// use (FindMissing) proves from the files what it can, and asks a real load in the program's helper
// process for the rest: a damaged library may crash the loader, which must not happen in the
// program.
#include "platform/delayload/DelayLoad.hpp"
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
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
#include "platform/process/HelperMessage.hpp"
#include "platform/process/HelperProcess.hpp"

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

		// Why a table is not available: the function it lacks, by its index (none when its library
		// could not be opened), and the loader's words. Under g_mutex.
		struct Problem
		{
			std::optional<std::uint32_t> function;

			std::string reason;
		};

		std::map<const DelayLibrary*, Problem>& Problems()
		{
			static std::map<const DelayLibrary*, Problem> problems;
			return problems;
		}

		enum State : std::uint32_t
		{
			NotTried = 0,
			Opened = 1,
			NotAvailable = 2,
		};

		// A message as the log may show it: the loader's words and the files' names come from the
		// files, so no control character is passed on.
		[[nodiscard]] std::string Printable(const std::string_view text)
		{
			std::string printable{ text };
			for (char& c : printable)
			{
				if ((static_cast<unsigned char>(c) < 0x20) || (c == 0x7F))
				{
					c = '?';
				}
			}
			return printable;
		}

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
		void GiveUp(DelayLibrary& library, const std::string& problem, const std::optional<std::uint32_t> missingFunction,
			const std::string& reason, const Report report)
		{
			try
			{
				Problems()[&library] = Problem{ missingFunction, Printable(reason) };
			}
			catch (...)
			{
				// Only what is missing, and why, is lost.
			}

			if (report == Report::Loudly)
			{
				Say(Printable(problem) + " (its features are not available)");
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

		std::string problem, reason;
		std::optional<std::uint32_t> missingFunction;
		void* handle = ::dlopen(library.soname, (RTLD_NOW | RTLD_LOCAL));
		std::vector<void*> functions;

		if (not handle)
		{
			reason = LastError();
			problem = "Morvane: failed to load the library `" + std::string{ library.soname } + "`: " + reason;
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
					reason = LastError();
					problem = "Morvane: the library `" + std::string{ library.soname } + "` has no function `" + name + "`: " + reason;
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
			GiveUp(library, problem, missingFunction, reason, report);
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

	namespace
	{
		// ---- The loader's own verdict, from the helper ---------------------------------------

		// Far more than loading FFmpeg takes, also instrumented on a busy machine; a library whose
		// loading goes on longer would hold up the program at its first use as well.
		constexpr std::chrono::seconds LoaderTimeLimit{ 30 };

		// The longest message of the loader's taken from the helper.
		constexpr std::size_t MostLoaderMessage = 4096;

		enum class Verdict : std::uint8_t
		{
			Loads = 0,
			CannotLoad = 1,
			Lacks = 2,
		};

		// In the helper: opens the library as the program would, and looks up every function of its
		// table. The request: the SONAME, the names one after another each ending in a NUL, their
		// count. The answer: the verdict, the index of the function lacking, the loader's message.
		// The library stays loaded: unloading it would run its destructors, which the program never
		// does.
		bool LoadInHelper(const std::span<const std::uint8_t> input, const int output)
		{
			HelperMessageReader request{ input };
			std::string_view soname, names;
			std::uint32_t count = 0;
			if ((not request.take(soname)) || (not request.take(names)) || (not request.take(count)) || (request.left() != 0)
				|| (soname.find('\0') != std::string_view::npos))
			{
				return false;
			}

			HelperMessageWriter answer;
			const auto say = [&](const Verdict verdict, const std::uint32_t function, const std::string& message)
				{
					answer.put(verdict);
					answer.put(function);
					answer.put(std::string_view{ message }.substr(0, MostLoaderMessage));
				};
			void* handle = ::dlopen(std::string{ soname }.c_str(), (RTLD_NOW | RTLD_LOCAL));
			if (not handle)
			{
				say(Verdict::CannotLoad, 0, LastError());
			}
			else
			{
				std::uint32_t i = 0;
				for (size_t at = 0; i < count; ++i)
				{
					const size_t end = names.find('\0', at);
					if (end == std::string_view::npos)
					{
						return false;
					}
					const std::string name{ names.substr(at, (end - at)) };
					at = (end + 1);
					::dlerror();
					if (not ::dlsym(handle, name.c_str()))
					{
						say(Verdict::Lacks, i, LastError());
						break;
					}
				}
				if (i == count)
				{
					say(Verdict::Loads, 0, {});
				}
			}
			const std::span<const std::uint8_t> bytes = answer.bytes();
			return WriteAll(output, bytes.data(), bytes.size());
		}

		MORVANE_HELPER_WORK(LoadInHelper);

		struct LoaderAnswer
		{
			HelperOutcome outcome = HelperOutcome::NotRun;

			/// Why no helper ran the load.
			std::string why;

			/// What the loader said, when its answer could be read.
			std::optional<Verdict> verdict;

			std::uint32_t function = 0;

			std::string message;
		};

		// The helper's load of the table's library. Its answer is another process's bytes: each
		// field is taken once, bounded by what came and checked against the table.
		[[nodiscard]] LoaderAnswer AskTheLoader(const DelayLibrary& library)
		{
			size_t namesSize = 0;
			for (std::uint32_t i = 0; i < library.count; ++i)
			{
				namesSize += (std::strlen(library.names + namesSize) + 1);
			}
			HelperMessageWriter request;
			request.put(std::string_view{ library.soname });
			request.put(std::string_view{ library.names, namesSize });
			request.put(library.count);

			const HelperResult result = RunInHelper(&LoadInHelper, request.bytes(), std::chrono::duration_cast<std::chrono::milliseconds>(LoaderTimeLimit));
			LoaderAnswer answer;
			answer.outcome = result.outcome;
			answer.why = result.why;
			if (not result)
			{
				return answer;
			}

			HelperMessageReader reader{ result.output.bytes() };
			std::uint8_t verdict = 0;
			std::uint32_t function = 0;
			std::string_view message;
			if (reader.take(verdict) && reader.take(function) && reader.take(message) && (reader.left() == 0) && (message.size() <= MostLoaderMessage)
				&& (verdict <= static_cast<std::uint8_t>(Verdict::Lacks))
				&& ((verdict != static_cast<std::uint8_t>(Verdict::Lacks)) || (function < library.count)))
			{
				answer.verdict = static_cast<Verdict>(verdict);
				answer.function = function;
				answer.message = std::string{ message };
			}
			return answer;
		}

		// Under g_mutex, a table not tried yet: what the loader said of it, else what the proof
		// found, else why nothing could be told.
		void Judge(DelayLibrary& library, const LoadProof::Result& proof, const std::optional<std::uint32_t> lacking, const LoaderAnswer& answer,
			const Report report)
		{
			const std::string soname{ library.soname };
			const auto lacks = [&](const std::uint32_t index, const std::string& reason)
				{
					GiveUp(library, ("Morvane: the library `" + soname + "` has no function `" + FunctionName(library, index) + "`: " + reason), index,
						reason, report);
				};
			const auto cannotLoad = [&](const std::string& reason)
				{
					GiveUp(library, ("Morvane: failed to load the library `" + soname + "`: " + reason), std::nullopt, reason, report);
				};

			if (answer.verdict)
			{
				switch (*answer.verdict)
				{
				case Verdict::Loads:
					return;
				case Verdict::CannotLoad:
					cannotLoad(answer.message);
					return;
				case Verdict::Lacks:
					lacks(answer.function, answer.message);
					return;
				}
			}

			// Proven to load, and its file lacks the function: dlsym would not find it.
			if (lacking)
			{
				lacks(*lacking, (proof.path + ": undefined symbol: " + FunctionName(library, *lacking)));
				return;
			}

			const std::string found = (proof.path.empty() ? soname : proof.path) + " (" + proof.reason + ")";
			switch (answer.outcome)
			{
			case HelperOutcome::Ended:
				cannotLoad("the dynamic loader crashed or gave up loading " + found);
				return;
			case HelperOutcome::TimedOut:
				cannotLoad("the dynamic loader did not finish loading " + found + " within " + std::to_string(LoaderTimeLimit.count()) + " s");
				return;
			case HelperOutcome::NotRun:
				cannotLoad("it could not be checked: " + found + " is not proven to load, and no helper process could load it where a crash "
					"costs nothing (" + answer.why + ")");
				return;
			case HelperOutcome::Done:
			case HelperOutcome::Failed:
				cannotLoad("it could not be checked: " + found + " is not proven to load, and the helper process gave no answer that could be read");
				return;
			}
		}

		// Whether the table is whole, as FindMissing tells, with the proof shared by every table of
		// one call; nothing when it is (or is open already).
		[[nodiscard]] std::optional<Unavailable> Check(DelayLibrary& library, std::optional<LoadProof>& proof, const Report report)
		{
			if (StateOf(library) == NotTried)
			{
				if (not proof)
				{
					proof.emplace();
				}
				const LoadProof::Result result = proof->prove(library.soname);
				std::optional<std::uint32_t> lacking;
				if (result.proven && result.symbols)
				{
					lacking = FirstLacking(library, *result.symbols);
					if (not lacking)
					{
						return std::nullopt;
					}
				}

				// Not proven, or lacking a function: the loader says, where a crash costs nothing.
				const LoaderAnswer answer = AskTheLoader(library);
				std::lock_guard lock{ g_mutex };
				if (StateOf(library) == NotTried)
				{
					Judge(library, result, lacking, answer, report);
				}
			}

			if (StateOf(library) != NotAvailable)
			{
				return std::nullopt;
			}
			std::lock_guard lock{ g_mutex };
			const auto found = Problems().find(&library);
			if (found == Problems().end())
			{
				return Unavailable{ library.soname, {}, {} };
			}
			return Unavailable{ library.soname, (found->second.function ? FunctionName(library, *found->second.function) : ""), found->second.reason };
		}
	}

	std::optional<Unavailable> FindMissing(const std::span<const std::string_view> sonames, const Report report)
	{
		if ((not __start_morvane_delay_libraries) || (not __stop_morvane_delay_libraries))
		{
			return std::nullopt;
		}

		// One proof for every table: the libraries share most of what they need.
		std::optional<LoadProof> proof;

		for (const std::string_view soname : sonames)
		{
			for (DelayLibrary** record = __start_morvane_delay_libraries; record != __stop_morvane_delay_libraries; ++record)
			{
				DelayLibrary& library = **record;
				if ((not std::string_view{ library.soname }.starts_with(soname)) || (StateOf(library) == Opened))
				{
					continue;
				}
				if (std::optional<Unavailable> missing = Check(library, proof, report))
				{
					return missing;
				}
			}
		}

		return std::nullopt;
	}

	std::optional<Unavailable> FindMissing(const std::string_view soname, const Report report)
	{
		return FindMissing(std::span{ &soname, 1 }, report);
	}

	std::optional<Unavailable> FindMissing(DelayLibrary& library, const Report report)
	{
		std::optional<LoadProof> proof;
		return Check(library, proof, report);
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
