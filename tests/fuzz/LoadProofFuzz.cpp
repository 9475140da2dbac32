// The load proof held against the dynamic loader itself. Each input is a library file, written
// where this program's dlopen looks for it (a folder of the harness's own run path) under a name
// of its own; whatever the proof proves is then loaded for real in the harness's helper process,
// where a crash costs nothing. A proven file that the loader refuses, or crashes on, is a fault:
// the start-up check would have let a program start that then cannot load its library. A crash in
// the file's own code (a constructor of changed bytes) is beyond any proof from the tables, and
// is not one.
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/auxv.h>
#include <ucontext.h>
#include <unistd.h>
#include <csignal>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include "FuzzSupport.hpp"
#include "platform/delayload/LoadProof.hpp"
#include "platform/process/HelperProcess.hpp"

namespace qrv::fuzz
{
	namespace
	{
		// Where a fault in the helper's load is told: the file, and the loader's own code.
		int g_faultFile = -1;

		std::uintptr_t g_loaderStart = 0, g_loaderEnd = 0;

		// A fault while loading: 'K' when the loader's own code faulted, 'C' when other code did (the
		// file's constructors, or what they call); then the fault's default action ends the helper.
		void NoteFault(const int signal, siginfo_t*, void* context)
		{
			const auto at = static_cast<std::uintptr_t>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
			const char where = (((at >= g_loaderStart) && (at < g_loaderEnd)) ? 'K' : 'C');
			(void)::write(g_faultFile, &where, 1);
			std::signal(signal, SIG_DFL);
			std::raise(signal);
		}

		// The loader's code in memory, from its program headers there.
		void FindTheLoader()
		{
			const auto base = static_cast<std::uintptr_t>(::getauxval(AT_BASE));
			if (base == 0)
			{
				return;
			}
			const auto* header = reinterpret_cast<const Elf64_Ehdr*>(base);
			const auto* segments = reinterpret_cast<const Elf64_Phdr*>(base + header->e_phoff);
			g_loaderStart = UINTPTR_MAX;
			for (int i = 0; i < header->e_phnum; ++i)
			{
				if (segments[i].p_type == PT_LOAD)
				{
					g_loaderStart = std::min<std::uintptr_t>(g_loaderStart, (base + segments[i].p_vaddr));
					g_loaderEnd = std::max<std::uintptr_t>(g_loaderEnd, (base + segments[i].p_vaddr + segments[i].p_memsz));
				}
			}
		}

		// In the helper: the name given (before a NUL, then the file a fault is told in), opened as the
		// program's check opens it; one byte, 'L' when it loads. It is closed again, so that the helper
		// does not fill up with the inputs.
		bool LoadByName(const std::span<const std::uint8_t> input, const int output)
		{
			const std::string request{ input.begin(), input.end() };
			const size_t split = request.find('\0');
			if (split == std::string::npos)
			{
				return false;
			}
			FindTheLoader();
			g_faultFile = ::open(request.c_str() + split + 1, (O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC), 0600);
			struct sigaction note{};
			note.sa_sigaction = &NoteFault;
			note.sa_flags = SA_SIGINFO;
			for (const int signal : { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT, SIGSYS })
			{
				(void)::sigaction(signal, &note, nullptr);
			}

			void* handle = ::dlopen(request.substr(0, split).c_str(), (RTLD_NOW | RTLD_LOCAL));

			for (const int signal : { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT, SIGSYS })
			{
				std::signal(signal, SIG_DFL);
			}
			::close(g_faultFile);
			const char verdict = (handle ? 'L' : 'R');
			if (handle)
			{
				::dlclose(handle);
			}
			return platform::WriteAll(output, &verdict, 1);
		}

		MORVANE_HELPER_WORK(LoadByName);

		[[nodiscard]] Bytes FileBytes(const std::filesystem::path& path)
		{
			std::ifstream file{ path, std::ios::binary };
			return Bytes{ std::istreambuf_iterator<char>{ file }, std::istreambuf_iterator<char>{} };
		}
	}

	void FuzzSeeds(Seeds& seeds)
	{
		// A small library of the loader's liking, and real ones with versions, TLS and the packed
		// relative relocations.
		seeds.add("small.so", FileBytes(std::filesystem::path{ MORVANE_FUZZ_LOADPROOF_FILES } / "versym-hidden-global.so"));
		for (const char* soname : { "libz.so.1", "libresolv.so.2" })
		{
			if (void* handle = ::dlopen(soname, (RTLD_NOW | RTLD_LOCAL)))
			{
				link_map* map = nullptr;
				if ((::dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0) && map && map->l_name)
				{
					seeds.add(soname, FileBytes(map->l_name));
				}
				::dlclose(handle);
			}
		}
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		static unsigned long inputs = 0;
		const std::string name = "libmvfuzz-" + std::to_string(::getpid()) + "-" + std::to_string(++inputs) + ".so";
		const std::filesystem::path folder{ MORVANE_FUZZ_LIBRARY_FOLDER };
		{
			std::ofstream file{ (folder / (name + ".part")), std::ios::binary | std::ios::trunc };
			file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
		}
		std::filesystem::rename((folder / (name + ".part")), (folder / name));

		const bool proven = platform::delayload::LoadProof{}.prove(name).proven;
		bool fault = false;
		if (proven)
		{
			const std::string faults = (folder / (name + ".fault")).string();
			const std::string request = (name + '\0' + faults);
			const platform::HelperResult loaded = platform::RunInHelper(&LoadByName,
				{ reinterpret_cast<const std::uint8_t*>(request.data()), request.size() }, std::chrono::seconds{ 5 });
			switch (loaded.outcome)
			{
			case platform::HelperOutcome::Done:
				fault = ((loaded.output.bytes().size() != 1) || (loaded.output.bytes()[0] != 'L'));
				break;
			case platform::HelperOutcome::Ended:
			{
				// The loader faulted, or ended the helper itself (its own consistency checks).
				std::ifstream told{ faults };
				fault = (told.get() != 'C');
				break;
			}
			case platform::HelperOutcome::Failed:
			case platform::HelperOutcome::TimedOut:
			case platform::HelperOutcome::NotRun:
				// A constructor that does not end, or no helper: nothing is told.
				break;
			}
			std::error_code error;
			std::filesystem::remove(faults, error);
		}
		std::error_code error;
		std::filesystem::remove((folder / name), error);

		if (fault)
		{
			__builtin_trap();
		}
	}
}
