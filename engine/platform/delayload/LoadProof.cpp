#include "platform/delayload/LoadProof.hpp"
#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <sys/auxv.h>
// The C library's header of the processor's features names C's _Bool, which clang's C++ lacks.
#if defined(__clang__)
#define _Bool bool
#include <sys/platform/x86.h>
#undef _Bool
#else
#include <sys/platform/x86.h>
#endif
#include <sys/utsname.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <string_view>
#include <vector>
#include "platform/delayload/DynamicSymbols.hpp"
#include "platform/delayload/LoaderCache.hpp"
#include "platform/delayload/MappedFile.hpp"

namespace qrv::platform::delayload
{
	namespace
	{
		// The requester that is the program itself (the caller of dlopen).
		constexpr size_t Program = SIZE_MAX;

		// What the loader keeps of the threads' static TLS block for libraries opened after start
		// (glibc's tunable rtld.optional_static_tls, 512 bytes unless set otherwise).
		constexpr std::uint64_t StaticTLSReserve = 512;

		// Subfolders the loader may search ahead of a folder, for this processor's levels and
		// platforms. The proof does not weigh them: a folder that has one leaves it unproven.
		constexpr const char* CapabilityFolders[] = { "glibc-hwcaps", "tls", "haswell", "xeon_phi", "x86_64", "avx512_1" };

		[[nodiscard]] std::string Folder(const std::string& path)
		{
			const size_t slash = path.rfind('/');
			return ((slash == std::string::npos) ? std::string{ "." } : ((slash == 0) ? std::string{ "/" } : path.substr(0, slash)));
		}

		[[nodiscard]] std::string FileName(const std::string& path)
		{
			const size_t slash = path.rfind('/');
			return ((slash == std::string::npos) ? path : path.substr(slash + 1));
		}

		// The length of the dynamic string token `name` that starts at `at` (just after its "$"), as
		// the loader reads one: "{NAME}", or NAME followed by no character of a name; 0 for none.
		[[nodiscard]] size_t TokenLength(const std::string_view text, const size_t at, const std::string_view name)
		{
			const bool braced = ((at < text.size()) && (text[at] == '{'));
			const std::string_view rest = text.substr(std::min(text.size(), (at + (braced ? 1 : 0))));
			if (not rest.starts_with(name))
			{
				return 0;
			}
			const char next = ((rest.size() > name.size()) ? rest[name.size()] : '\0');
			if (braced)
			{
				return ((next == '}') ? (name.size() + 2) : 0);
			}
			const bool partOfName = (((next >= 'A') && (next <= 'Z')) || ((next >= 'a') && (next <= 'z')) || ((next >= '0') && (next <= '9')) || (next == '_'));
			return (partOfName ? 0 : name.size());
		}

		// The folders of a run path or of LD_LIBRARY_PATH, as the loader expands them: $ORIGIN
		// (or ${ORIGIN}) is the folder of the object that names it, an empty entry is the current
		// folder, trailing slashes go, and a folder named twice counts once. None (and why) when an
		// entry holds $LIB or $PLATFORM, or a token at all in a program with rights of its own,
		// where the loader drops or checks such entries.
		[[nodiscard]] std::optional<std::vector<std::string>> Folders(const std::string_view list, const std::string_view separators,
			const std::string& origin, const bool secure, std::string& why)
		{
			std::vector<std::string> folders;
			std::set<std::string> seen;
			size_t start = 0;
			while (start <= list.size())
			{
				const size_t end = std::min(list.find_first_of(separators, start), list.size());
				const std::string_view entry = list.substr(start, (end - start));
				start = (end + 1);

				std::string folder;
				for (size_t i = 0; i < entry.size(); ++i)
				{
					if (entry[i] != '$')
					{
						folder += entry[i];
						continue;
					}
					const size_t length = TokenLength(entry, (i + 1), "ORIGIN");
					if ((length > 0) && (not secure))
					{
						folder += origin;
						i += length;
						continue;
					}
					if ((length > 0) || (TokenLength(entry, (i + 1), "LIB") > 0) || (TokenLength(entry, (i + 1), "PLATFORM") > 0))
					{
						why = (secure ? "names a folder by a token in a program with rights of its own" : "names $LIB or $PLATFORM");
						return std::nullopt;
					}
					folder += '$';
				}
				while ((folder.size() > 1) && folder.ends_with('/'))
				{
					folder.pop_back();
				}
				// The loader's own name of the folder tells "" (the current one) from "./".
				if (seen.insert(folder).second)
				{
					folders.push_back(folder.empty() ? std::string{ "." } : folder);
				}
			}
			return folders;
		}

		// What the loader had of LD_LIBRARY_PATH when the program started, and which of its
		// folders were missing then: the loader reads it once, and passes over for good a folder
		// it once found missing (it looked in each for the program's own libraries).
		struct StartOfProgram
		{
			bool noted = false;

			std::optional<std::string> libraryPath;

			std::set<std::string> missingFolders;

			/// What else in the environment changes the loader's doing in ways the proof does not
			/// model (an auditing library, which may redirect the search; the loader's tunables,
			/// among them what it keeps of the static TLS block), and why.
			std::string unmodelled;
		};

		StartOfProgram& AtStart()
		{
			static StartOfProgram start;
			return start;
		}

		[[nodiscard]] std::string ProgramPath()
		{
			char self[4096];
			const ssize_t length = ::readlink("/proc/self/exe", self, (sizeof(self) - 1));
			return ((length > 0) ? std::string{ self, static_cast<size_t>(length) } : std::string{});
		}

		// The folders the loader searches for the program's own dlopen, in its order (its cache
		// left out), as the loader itself reports them.
		[[nodiscard]] std::vector<std::string> ProgramSearchFolders()
		{
			std::vector<std::string> folders;
			void* const program = ::dlopen(nullptr, RTLD_NOW);
			Dl_serinfo size{};
			if (program && (::dlinfo(program, RTLD_DI_SERINFOSIZE, &size) == 0))
			{
				if (auto* info = static_cast<Dl_serinfo*>(std::malloc(size.dls_size)))
				{
					*info = size;
					if ((::dlinfo(program, RTLD_DI_SERINFOSIZE, info) == 0) && (::dlinfo(program, RTLD_DI_SERINFO, info) == 0))
					{
						for (unsigned i = 0; i < info->dls_cnt; ++i)
						{
							folders.emplace_back(info->dls_serpath[i].dls_name);
						}
					}
					std::free(info);
				}
			}
			if (program)
			{
				::dlclose(program);
			}
			return folders;
		}

		struct LoadedObject
		{
			std::string path;

			std::string soname;
		};

		// The objects the process has loaded, with the SONAME each states in its loaded dynamic
		// section (whose string table address the loader has made absolute, except where the
		// section is read-only).
		[[nodiscard]] std::vector<LoadedObject> LoadedObjects()
		{
			std::vector<LoadedObject> objects;
			dl_iterate_phdr([](dl_phdr_info* info, size_t, void* data)
				{
					auto& list = *static_cast<std::vector<LoadedObject>*>(data);
					if ((not info->dlpi_name) || (std::strchr(info->dlpi_name, '/') == nullptr))
					{
						return 0;
					}
					LoadedObject object{ info->dlpi_name, {} };
					for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i)
					{
						if (info->dlpi_phdr[i].p_type != PT_DYNAMIC)
						{
							continue;
						}
						const auto* entry = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
						std::optional<ElfW(Addr)> strings;
						std::optional<ElfW(Xword)> soname;
						for (int k = 0; (k < 4096) && (entry[k].d_tag != DT_NULL); ++k)
						{
							if (entry[k].d_tag == DT_STRTAB)
							{
								strings = entry[k].d_un.d_ptr;
							}
							else if (entry[k].d_tag == DT_SONAME)
							{
								soname = entry[k].d_un.d_val;
							}
						}
						if (strings && soname)
						{
							const ElfW(Addr) table = ((*strings < info->dlpi_addr) ? (info->dlpi_addr + *strings) : *strings);
							object.soname = reinterpret_cast<const char*>(table + *soname);
						}
					}
					list.push_back(std::move(object));
					return 0;
				}, &objects);
			return objects;
		}

		[[gnu::constructor]] void NoteLibraryPathAtStart()
		{
			StartOfProgram& start = AtStart();
			start.noted = true;
			if (const char* audit = std::getenv("LD_AUDIT"); audit && *audit)
			{
				start.unmodelled = "an auditing library (LD_AUDIT) may redirect the search";
			}
			if (const char* tunables = std::getenv("GLIBC_TUNABLES"); tunables && std::strstr(tunables, "glibc.rtld."))
			{
				start.unmodelled = "the loader's tunables (GLIBC_TUNABLES) change what it keeps";
			}
			const char* path = std::getenv("LD_LIBRARY_PATH");
			if (not path)
			{
				return;
			}
			start.libraryPath = path;
			std::string why;
			const std::string program = ProgramPath();
			for (const std::string& folder : Folders(path, ":;", Folder(program), (::getauxval(AT_SECURE) != 0), why).value_or(std::vector<std::string>{}))
			{
				struct stat status{};
				if ((::stat(folder.c_str(), &status) != 0) || (not S_ISDIR(status.st_mode)))
				{
					start.missingFolders.insert(folder);
				}
			}
		}

		// The x86 ISA levels of this processor as the loader counts them (the features it finds
		// usable for each level); a level's list here is never shorter than the loader's, so the
		// proof never counts a level the loader does not.
		[[nodiscard]] std::uint32_t ProcessorLevels()
		{
			std::uint32_t levels = 0;
			if (CPU_FEATURE_ACTIVE(CMOV) && CPU_FEATURE_ACTIVE(CX8) && CPU_FEATURE_PRESENT(FPU) && CPU_FEATURE_ACTIVE(FXSR) && CPU_FEATURE_ACTIVE(MMX)
				&& CPU_FEATURE_ACTIVE(SSE) && CPU_FEATURE_ACTIVE(SSE2))
			{
				levels |= GNU_PROPERTY_X86_ISA_1_BASELINE;
				if (CPU_FEATURE_ACTIVE(CMPXCHG16B) && CPU_FEATURE_ACTIVE(LAHF64_SAHF64) && CPU_FEATURE_ACTIVE(POPCNT) && CPU_FEATURE_ACTIVE(SSE3)
					&& CPU_FEATURE_ACTIVE(SSE4_1) && CPU_FEATURE_ACTIVE(SSE4_2) && CPU_FEATURE_ACTIVE(SSSE3))
				{
					levels |= GNU_PROPERTY_X86_ISA_1_V2;
					if (CPU_FEATURE_ACTIVE(AVX) && CPU_FEATURE_ACTIVE(AVX2) && CPU_FEATURE_ACTIVE(BMI1) && CPU_FEATURE_ACTIVE(BMI2)
						&& CPU_FEATURE_ACTIVE(F16C) && CPU_FEATURE_ACTIVE(FMA) && CPU_FEATURE_ACTIVE(LZCNT) && CPU_FEATURE_ACTIVE(MOVBE)
						&& CPU_FEATURE_ACTIVE(OSXSAVE))
					{
						levels |= GNU_PROPERTY_X86_ISA_1_V3;
						if (CPU_FEATURE_ACTIVE(AVX512F) && CPU_FEATURE_ACTIVE(AVX512BW) && CPU_FEATURE_ACTIVE(AVX512CD) && CPU_FEATURE_ACTIVE(AVX512DQ)
							&& CPU_FEATURE_ACTIVE(AVX512VL))
						{
							levels |= GNU_PROPERTY_X86_ISA_1_V4;
						}
					}
				}
			}
			return levels;
		}

		// The running kernel's version (three numbers), against which the loader weighs an ABI note.
		[[nodiscard]] std::array<std::uint32_t, 3> KernelVersion()
		{
			std::array<std::uint32_t, 3> version{};
			utsname name{};
			if (::uname(&name) == 0)
			{
				(void)std::sscanf(name.release, "%u.%u.%u", &version[0], &version[1], &version[2]);
			}
			return version;
		}
	}

	struct LoadProof::Detail
	{
		struct Object
		{
			std::string path;

			/// The names the loader matches it by: the names it was asked by, and its SONAME.
			std::vector<std::string> names;

			/// In the process before the proof: only its definitions count.
			bool loaded = false;

			std::unique_ptr<MappedFile> file;

			std::optional<DynamicSymbols> symbols;

			bool read = false;

			std::optional<std::pair<dev_t, ino_t>> identity;

			/// The object whose need made it be loaded (its run path is searched too).
			size_t loader = Program;

			std::vector<size_t> needed;

			bool expanded = false;

			bool versionsChecked = false;

			/// The search list (sorted) its relocations were proven to bind within: they bind
			/// within any that holds it.
			std::optional<std::vector<size_t>> provenScope;

			/// Proven not to load, or beyond what the proof models (and why).
			bool unproven = false;

			std::string reason;
		};

		std::vector<std::unique_ptr<Object>> objects;

		struct NameHash
		{
			using is_transparent = void;

			size_t operator()(const std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
		};

		/// The first object of each name, as the loader's walk of its list finds it.
		std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> names;

		/// The object a name (by its hash) was last bound in, tried first for the next reference to
		/// it (or to another name of that hash, which the object then simply does not bind).
		std::unordered_map<std::uint32_t, size_t> lastBinding;

		/// Set when nothing can be proven in this process (and why).
		std::string unusable;

		std::unique_ptr<MappedFile> programFile;

		std::optional<DynamicSymbols> program;

		std::string programOrigin;

		std::vector<std::string> libraryPath;

		std::vector<std::string> systemFolders;

		std::unique_ptr<MappedFile> cacheFile;

		std::optional<LoaderCache> cache;

		std::map<std::string, bool> capabilities;

		std::uint64_t staticTLS = 0;

		/// Whether a security policy may refuse the executable stack some objects ask for.
		std::optional<bool> stackMayBeRefused;

		/// The folders of LD_LIBRARY_PATH that were missing when the program started, and those of
		/// them the loader looked in then.
		std::set<std::string> missingAtStart, passedAtStart;

		/// A program with rights of its own (setgid, file capabilities): the loader takes no
		/// LD_LIBRARY_PATH and no folder named by a token.
		bool secure = false;

		/// This processor's x86 ISA levels, as the loader counts them.
		std::uint32_t processorLevels = ProcessorLevels();

		std::array<std::uint32_t, 3> kernel = KernelVersion();

		Detail()
		{
			secure = (::getauxval(AT_SECURE) != 0);

			for (LoadedObject& loaded : LoadedObjects())
			{
				auto object = std::make_unique<Object>();
				object->path = loaded.path;
				object->loaded = true;
				objects.push_back(std::move(object));
				addName((objects.size() - 1), FileName(loaded.path));
				if (not loaded.soname.empty())
				{
					addName((objects.size() - 1), loaded.soname);
				}
			}

			const std::string programPath = ProgramPath();
			if (programPath.empty())
			{
				unusable = "the program's own file is not known";
				return;
			}
			programOrigin = Folder(programPath);
			programFile = std::make_unique<MappedFile>(programPath);
			program = DynamicSymbols::Read(programFile->bytes());
			if (not program)
			{
				unusable = "the program's own tables cannot be read";
				return;
			}

			// LD_LIBRARY_PATH as the loader read it, when the program started.
			const StartOfProgram& start = AtStart();
			if (not start.unmodelled.empty())
			{
				unusable = start.unmodelled;
				return;
			}
			const char* now = std::getenv("LD_LIBRARY_PATH");
			const std::optional<std::string> path = (start.noted ? start.libraryPath : (now ? std::optional<std::string>{ now } : std::nullopt));
			std::string why;
			if (path && (not secure))
			{
				std::optional<std::vector<std::string>> folders = Folders(*path, ":;", programOrigin, secure, why);
				if (not folders)
				{
					unusable = "LD_LIBRARY_PATH " + why;
					return;
				}
				if (not path->empty())
				{
					libraryPath = std::move(*folders);
				}
				missingAtStart = start.missingFolders;

				// The loader looked in every folder of LD_LIBRARY_PATH before the one that has the
				// C library, in all of them when none has it and the program's run paths do not.
				const auto c = std::find_if(objects.begin(), objects.end(), [](const std::unique_ptr<Object>& o)
					{ return std::find(o->names.begin(), o->names.end(), "libc.so.6") != o->names.end(); });
				if ((c != objects.end()) && (not program->rPath()))
				{
					for (const std::string& folder : libraryPath)
					{
						if (folder == Folder((*c)->path))
						{
							break;
						}
						passedAtStart.insert(folder);
					}
				}
			}

			// The system folders: those the loader reports for the program after the program's
			// run paths and LD_LIBRARY_PATH, as it expands them.
			const auto own = [&](const std::optional<std::string_view> list) -> std::optional<std::vector<std::string>>
				{
					if (not list)
					{
						return std::vector<std::string>{};
					}
					auto folders = Folders(*list, ":", programOrigin, secure, why);
					if (not folders)
					{
						unusable = "the program's run path " + why;
					}
					return folders;
				};
			const std::optional<std::vector<std::string>> rPath = own(program->rPath());
			const std::optional<std::vector<std::string>> runPath = (rPath ? own(program->runPath()) : std::nullopt);
			if (not runPath)
			{
				return;
			}
			// A run path of the program none of whose folders the loader could enter when it looked
			// there (at the start, for the program's own libraries) it drops whole, and reports no
			// more. Where none can be entered now either, searching it finds what the loader finds.
			const auto dropped = [](const std::vector<std::string>& folders)
				{
					return ((not folders.empty()) && std::none_of(folders.begin(), folders.end(), [](const std::string& folder)
						{
							struct stat status{};
							return ((::stat(folder.c_str(), &status) == 0) && S_ISDIR(status.st_mode));
						}));
				};
			const std::vector<std::string> reported = ProgramSearchFolders();
			std::vector<std::string> expected;
			bool matches = false;
			for (const bool withRPath : { true, false })
			{
				for (const bool withRunPath : { true, false })
				{
					if (matches || ((not withRPath) && (not dropped(*rPath))) || ((not withRunPath) && (not dropped(*runPath))))
					{
						continue;
					}
					expected.clear();
					expected.insert(expected.end(), (withRPath ? rPath->begin() : rPath->end()), rPath->end());
					expected.insert(expected.end(), libraryPath.begin(), libraryPath.end());
					expected.insert(expected.end(), (withRunPath ? runPath->begin() : runPath->end()), runPath->end());
					matches = ((reported.size() > expected.size()) && std::equal(expected.begin(), expected.end(), reported.begin()));
				}
			}
			if (not matches)
			{
				unusable = "the loader's search folders are not those the proof expects";
				return;
			}
			systemFolders.assign(std::make_move_iterator(reported.begin() + static_cast<std::ptrdiff_t>(expected.size())),
				std::make_move_iterator(reported.end()));

			cacheFile = std::make_unique<MappedFile>("/etc/ld.so.cache");
			cache = LoaderCache::Read(cacheFile->bytes());
			if ((not cache) && (cacheFile->error() != ENOENT))
			{
				unusable = "the loader's cache is of a format not read";
			}
		}

		[[nodiscard]] std::optional<size_t> byName(const std::string_view name) const
		{
			const auto found = names.find(name);
			return ((found != names.end()) ? std::optional<size_t>{ found->second } : std::nullopt);
		}

		void addName(const size_t index, std::string name)
		{
			if (std::find(objects[index]->names.begin(), objects[index]->names.end(), name) == objects[index]->names.end())
			{
				objects[index]->names.push_back(name);
			}
			names.try_emplace(std::move(name), index);
		}

		// The tables of an object, read once; none when they cannot be read.
		const DynamicSymbols* tablesOf(Object& object)
		{
			if (not object.read)
			{
				object.read = true;
				if (not object.file)
				{
					object.file = std::make_unique<MappedFile>(object.path);
				}
				object.symbols = DynamicSymbols::Read(object.file->bytes());
			}
			return (object.symbols ? &*object.symbols : nullptr);
		}

		[[nodiscard]] bool hasCapabilityFolders(const std::string& folder)
		{
			const auto known = capabilities.find(folder);
			if (known != capabilities.end())
			{
				return known->second;
			}
			bool found = false;
			for (const char* sub : CapabilityFolders)
			{
				struct stat status{};
				found = (found || ((::stat((folder + "/" + sub).c_str(), &status) == 0) && S_ISDIR(status.st_mode)));
			}
			capabilities[folder] = found;
			return found;
		}

		enum class Candidate
		{
			Missing,
			OtherKind,
			Taken,
			Refused,
		};

		// A file the search comes upon, as the loader weighs it, in the loader's order: no such
		// file goes on, a file of another class (or, once the header is otherwise sound, of another
		// processor) is passed over, anything else that is no ELF object of this kind ends the
		// search with an error (`why`).
		[[nodiscard]] Candidate weigh(const std::string& path, std::unique_ptr<MappedFile>& file, std::string& why) const
		{
			file = std::make_unique<MappedFile>(path);
			if ((file->error() == ENOENT) || (file->error() == ENOTDIR) || (file->error() == EACCES))
			{
				return Candidate::Missing;
			}
			const std::span<const std::uint8_t> bytes = file->bytes();
			Elf64_Ehdr header{};
			const auto refuse = [&](const char* what)
				{
					why = (path + ": " + what);
					return Candidate::Refused;
				};
			if (bytes.size() < sizeof(header))
			{
				return refuse("file too short");
			}
			std::memcpy(&header, bytes.data(), sizeof(header));
			const unsigned char* ident = header.e_ident;
			if (std::memcmp(ident, ELFMAG, SELFMAG) != 0)
			{
				return refuse("invalid ELF header");
			}
			if (ident[EI_CLASS] != ELFCLASS64)
			{
				return Candidate::OtherKind;
			}
			if (ident[EI_DATA] != ELFDATA2LSB)
			{
				return refuse("ELF file data encoding not little-endian");
			}
			if (ident[EI_VERSION] != EV_CURRENT)
			{
				return refuse("ELF file version ident does not match current one");
			}
			if ((ident[EI_OSABI] != ELFOSABI_SYSV) && (ident[EI_OSABI] != ELFOSABI_GNU))
			{
				return refuse("ELF file OS ABI invalid");
			}
			if (ident[EI_ABIVERSION] != 0)
			{
				return refuse("an ELF file ABI version the proof does not weigh");
			}
			if (std::any_of((ident + EI_PAD), (ident + EI_NIDENT), [](const unsigned char b) { return (b != 0); }))
			{
				return refuse("nonzero padding in e_ident");
			}
			if (header.e_version != EV_CURRENT)
			{
				return refuse("ELF file version does not match current one");
			}
			if (header.e_machine != EM_X86_64)
			{
				return Candidate::OtherKind;
			}
			if ((header.e_type != ET_DYN) && (header.e_type != ET_EXEC))
			{
				return refuse("only ET_DYN and ET_EXEC can be loaded");
			}
			if (header.e_phentsize != sizeof(Elf64_Phdr))
			{
				return refuse("ELF file's phentsize not the expected size");
			}
			return Candidate::Taken;
		}

		// The object the loader takes for a name an object (or the program) needs; none when the
		// search fails or cannot be told, with the reason.
		std::optional<size_t> resolve(const std::string& name, const size_t requester, std::string& reason)
		{
			if (name.find('/') != std::string::npos)
			{
				reason = "`" + name + "` is named by a path";
				return std::nullopt;
			}
			if (const std::optional<size_t> known = byName(name))
			{
				return known;
			}

			const DynamicSymbols* tables = ((requester == Program) ? &*program : tablesOf(*objects[requester]));
			const auto originOf = [&](const size_t index) { return ((index == Program) ? programOrigin : Folder(objects[index]->path)); };
			bool refused = false;

			const auto search = [&](const std::vector<std::string>& folders) -> std::optional<size_t>
				{
					for (const std::string& folder : folders)
					{
						if (refused)
						{
							return std::nullopt;
						}
						// A folder missing at the start the loader passes over for good once it has
						// looked there (for the program's C library, found past it); if it has not,
						// a file there now leaves the proof unsure.
						if ((&folders == &libraryPath) && missingAtStart.contains(folder))
						{
							struct stat status{};
							if ((not passedAtStart.contains(folder)) && (::stat((folder + "/" + name).c_str(), &status) == 0))
							{
								reason = "`" + folder + "` was made after the program started, and the loader may pass it over";
								refused = true;
								return std::nullopt;
							}
							continue;
						}
						if (hasCapabilityFolders(folder))
						{
							reason = "`" + folder + "` has subfolders for processor levels";
							refused = true;
							return std::nullopt;
						}
						if (std::optional<size_t> found = take(name, (folder + "/" + name), requester, reason, refused))
						{
							return found;
						}
					}
					return std::nullopt;
				};
			const auto runPath = [&](const std::optional<std::string_view> list, const size_t owner) -> std::optional<std::vector<std::string>>
				{
					if (not list)
					{
						return std::vector<std::string>{};
					}
					std::string why;
					auto folders = Folders(*list, ":", originOf(owner), secure, why);
					if (not folders)
					{
						reason = "a run path " + why;
						refused = true;
					}
					return folders;
				};
			// The older run paths of the requester and of every object up the chain that loaded it,
			// the program's last, unless the requester has a DT_RUNPATH.
			if (not tables->runPath())
			{
				for (size_t owner = requester;; owner = objects[owner]->loader)
				{
					const DynamicSymbols* ownerTables = ((owner == Program) ? &*program : tablesOf(*objects[owner]));
					if (ownerTables)
					{
						const auto folders = runPath(ownerTables->rPath(), owner);
						if (not folders)
						{
							return std::nullopt;
						}
						if (std::optional<size_t> found = search(*folders))
						{
							return found;
						}
					}
					if (owner == Program)
					{
						break;
					}
				}
			}
			if (const std::optional<size_t> found = search(libraryPath))
			{
				return found;
			}
			const auto own = runPath(tables->runPath(), requester);
			if (not own)
			{
				return std::nullopt;
			}
			if (const std::optional<size_t> found = search(*own))
			{
				return found;
			}
			if (refused)
			{
				return std::nullopt;
			}

			// The cache, and then the system folders; an object marked NODEFLIB takes only what
			// the cache names outside the system folders.
			const bool noDefaults = tables->noDefaultLibraries();
			if (cache)
			{
				const LoaderCache::Lookup lookup = cache->find(name);
				if (lookup.answer == LoaderCache::Answer::CannotTell)
				{
					reason = "the loader's cache weighs `" + name + "` by processor levels";
					return std::nullopt;
				}
				const std::string cached{ lookup.path };
				const bool inSystemFolder = std::any_of(systemFolders.begin(), systemFolders.end(),
					[&](const std::string& folder) { return cached.starts_with((folder == "/") ? folder : (folder + "/")); });
				if ((lookup.answer == LoaderCache::Answer::Found) && ((not noDefaults) || (not inSystemFolder)))
				{
					if (std::optional<size_t> found = take(name, cached, requester, reason, refused))
					{
						return found;
					}
					if (refused)
					{
						return std::nullopt;
					}
				}
			}
			if (not noDefaults)
			{
				if (const std::optional<size_t> found = search(systemFolders))
				{
					return found;
				}
			}
			if (not refused)
			{
				reason = name + ": cannot open shared object file: No such file or directory";
			}
			return std::nullopt;
		}

		// The object at a path the search came upon, when the loader takes it: one loaded or read
		// already when it is the same file; `refused` when the loader would end the search there.
		std::optional<size_t> take(const std::string& name, const std::string& path, const size_t requester, std::string& reason, bool& refused)
		{
			std::unique_ptr<MappedFile> file;
			switch (weigh(path, file, reason))
			{
			case Candidate::Missing:
			case Candidate::OtherKind:
				return std::nullopt;
			case Candidate::Refused:
				refused = true;
				return std::nullopt;
			case Candidate::Taken:
				break;
			}

			const std::pair<dev_t, ino_t> identity{ file->device(), file->inode() };
			for (size_t i = 0; i < objects.size(); ++i)
			{
				Object& object = *objects[i];
				if (not object.identity)
				{
					struct stat status{};
					object.identity = ((::stat(object.path.c_str(), &status) == 0) ? std::pair{ status.st_dev, status.st_ino } : std::pair<dev_t, ino_t>{});
				}
				if (*object.identity == identity)
				{
					addName(i, name);
					return i;
				}
			}

			auto object = std::make_unique<Object>();
			object->path = path;
			object->file = std::move(file);
			object->identity = identity;
			object->loader = requester;
			objects.push_back(std::move(object));
			addName((objects.size() - 1), name);
			return (objects.size() - 1);
		}

		// Reads every new object the top one needs, directly or not, and finds what each needs.
		bool expand(const size_t top, std::string& reason)
		{
			std::deque<size_t> queue{ top };
			std::set<size_t> seen{ top };
			while (not queue.empty())
			{
				const size_t index = queue.front();
				queue.pop_front();
				Object& object = *objects[index];
				if (object.loaded)
				{
					continue;
				}
				if (object.unproven)
				{
					reason = object.reason;
					return false;
				}
				if (not object.expanded)
				{
					object.expanded = true;
					const DynamicSymbols* tables = tablesOf(object);
					if (not tables)
					{
						return fail(object, (object.path + ": its dynamic tables cannot be read"), reason);
					}
					if (tables->asksMoreOfTheLoader())
					{
						return fail(object, (object.path + ": beyond what the proof models: " + std::string{ tables->unmodelled() }), reason);
					}
					if (const std::uint32_t lacking = (tables->isaLevelsNeeded() & ~processorLevels); lacking != 0)
					{
						return fail(object, (object.path + ": needs x86 ISA levels this processor lacks as the loader counts them (" + std::to_string(lacking) + ")"), reason);
					}
					if (const auto tag = tables->abiTag();
						tag && (((*tag)[0] != ELF_NOTE_OS_LINUX) || (std::array<std::uint32_t, 3>{ (*tag)[1], (*tag)[2], (*tag)[3] } > kernel)))
					{
						return fail(object, (object.path + ": its ABI note names another system or a newer kernel, and the loader passes it over"), reason);
					}
					if (tables->executableStack() && executableStacksMayBeRefused())
					{
						return fail(object, (object.path + ": asks for an executable stack, which SELinux may refuse"), reason);
					}
					if (tables->soname())
					{
						addName(index, std::string{ *tables->soname() });
					}
					staticTLS += tables->staticTLSBytes();
					if (staticTLS > StaticTLSReserve)
					{
						return fail(object, (object.path + ": needs more static TLS than the loader keeps for later libraries"), reason);
					}
					for (const std::string_view needed : tables->needed())
					{
						std::string why;
						const std::optional<size_t> found = resolve(std::string{ needed }, index, why);
						if (not found)
						{
							return fail(*objects[index], why, reason);
						}
						objects[index]->needed.push_back(*found);
					}
				}
				for (const size_t needed : objects[index]->needed)
				{
					if (seen.insert(needed).second)
					{
						queue.push_back(needed);
					}
				}
			}
			return true;
		}

		// The loader makes the stacks executable with mprotect, which only a security policy
		// refuses: SELinux, when it is enforcing.
		[[nodiscard]] bool executableStacksMayBeRefused()
		{
			if (not stackMayBeRefused)
			{
				char state = '0';
				if (const int fd = ::open("/sys/fs/selinux/enforce", O_RDONLY | O_CLOEXEC); fd >= 0)
				{
					(void)(::read(fd, &state, 1) == 1);
					::close(fd);
				}
				stackMayBeRefused = (state != '0');
			}
			return *stackMayBeRefused;
		}

		bool fail(Object& object, std::string why, std::string& reason)
		{
			object.unproven = true;
			object.reason = why;
			reason = std::move(why);
			return false;
		}

		// The object and all it needs, nearest first, as the loader's search list for its names.
		[[nodiscard]] std::vector<size_t> scopeOf(const size_t index) const
		{
			std::vector<size_t> scope{ index };
			std::set<size_t> seen{ index };
			for (size_t i = 0; i < scope.size(); ++i)
			{
				for (const size_t needed : objects[scope[i]]->needed)
				{
					if (seen.insert(needed).second)
					{
						scope.push_back(needed);
					}
				}
			}
			return scope;
		}

		// The versions an object needs are defined where the loader looks for them (an object of
		// that name among those loaded), once for all.
		bool checkVersions(Object& object, std::string& reason)
		{
			if (object.versionsChecked)
			{
				return true;
			}
			for (const VersionNeed& need : object.symbols->versionNeeds())
			{
				const std::optional<size_t> provider = byName(need.file);
				const DynamicSymbols* defined = (provider ? tablesOf(*objects[*provider]) : nullptr);
				if (not defined)
				{
					return fail(object, (object.path + ": the object of version `" + std::string{ need.name } + "` is not read"), reason);
				}
				if (defined->hasVersionDefinitions() && (not defined->definesVersion(need.name)) && (not need.weak))
				{
					return fail(object, (objects[*provider]->path + ": version `" + std::string{ need.name } + "' not found (required by " + object.path + ")"), reason);
				}
			}
			object.versionsChecked = true;
			return true;
		}

		// Every name an object's relocations bind is defined within the search list of the
		// library whose opening loads it (the loader binds it there, and in what the program
		// loaded at its start, which is left out: less to bind within proves no less). An object
		// proven within a list is proven within any list that holds it.
		bool bindAll(const size_t index, const std::vector<size_t>& scope, const std::vector<size_t>& sortedScope, std::string& reason)
		{
			Object& object = *objects[index];
			if (object.provenScope && std::includes(sortedScope.begin(), sortedScope.end(), object.provenScope->begin(), object.provenScope->end()))
			{
				return true;
			}

			const std::optional<std::vector<SymbolReference>> references = object.symbols->references();
			if (not references)
			{
				return fail(object, (object.path + ": its relocations name a symbol the proof cannot read"), reason);
			}
			const auto bindsIn = [&](const size_t candidate, const HashedName& name, const VersionNeed* version)
				{
					const DynamicSymbols* defined = tablesOf(*objects[candidate]);
					return (defined && std::binary_search(sortedScope.begin(), sortedScope.end(), candidate) && defined->binds(name, version));
				};
			for (const SymbolReference& reference : *references)
			{
				// Where the definition most likely is first: the object itself for a name it
				// defines, the object that defines its version, the one the name bound in last,
				// what the object needs itself; then all it needs.
				const HashedName name = HashedName::Of(reference.name);
				std::optional<size_t> where;
				if (reference.own && bindsIn(index, name, reference.version))
				{
					where = index;
				}
				else
				{
					const std::optional<size_t> provider = (reference.version ? byName(reference.version->file) : std::nullopt);
					const auto last = lastBinding.find(name.gnu);
					if (provider && bindsIn(*provider, name, reference.version))
					{
						where = provider;
					}
					else if ((last != lastBinding.end()) && bindsIn(last->second, name, reference.version))
					{
						where = last->second;
					}
					for (size_t k = 0; (k < object.needed.size()) && (not where); ++k)
					{
						if (bindsIn(object.needed[k], name, reference.version))
						{
							where = object.needed[k];
						}
					}
					for (size_t k = 0; (k < scope.size()) && (not where); ++k)
					{
						if (bindsIn(scope[k], name, reference.version))
						{
							where = scope[k];
						}
					}
					if (where)
					{
						lastBinding[name.gnu] = *where;
					}
				}
				if (not where)
				{
					return fail(object, (object.path + ": undefined symbol: " + std::string{ reference.name }
						+ (reference.version ? (", version " + std::string{ reference.version->name }) : std::string{})), reason);
				}

				// Thread-local storage is the defining object's block: a new object must have one,
				// and one an initial-exec name binds to must be in the static block already.
				const Object& definer = *objects[*where];
				if (reference.threadLocal && (not definer.loaded))
				{
					const DynamicSymbols* defined = tablesOf(*objects[*where]);
					if ((not defined) || (not defined->hasTLS()) || (reference.initialExec && (defined->staticTLSBytes() == 0)))
					{
						return fail(object, (object.path + ": binds the thread-local `" + std::string{ reference.name } + "` to " + definer.path
							+ ", whose TLS block the proof does not see laid out"), reason);
					}
				}
			}
			object.provenScope = sortedScope;
			return true;
		}

		Result prove(const std::string& soname, const bool wholly)
		{
			Result result;
			if (not unusable.empty())
			{
				result.reason = unusable;
				return result;
			}
			const std::optional<size_t> top = resolve(soname, Program, result.reason);
			if (not top)
			{
				return result;
			}
			result.path = objects[*top]->path;
			if (not wholly)
			{
				return result;
			}
			if (not expand(*top, result.reason))
			{
				return result;
			}
			const std::vector<size_t> scope = scopeOf(*top);
			std::vector<size_t> sortedScope = scope;
			std::sort(sortedScope.begin(), sortedScope.end());
			for (const size_t index : scope)
			{
				Object& object = *objects[index];
				if (object.loaded)
				{
					continue;
				}
				if (object.unproven)
				{
					result.reason = object.reason;
					return result;
				}
				if ((not checkVersions(object, result.reason)) || (not bindAll(index, scope, sortedScope, result.reason)))
				{
					return result;
				}
			}
			result.proven = true;
			result.symbols = tablesOf(*objects[*top]);
			return result;
		}
	};

	LoadProof::LoadProof()
		: m_detail{ std::make_unique<Detail>() } {}

	LoadProof::~LoadProof() = default;

	LoadProof::Result LoadProof::prove(const std::string& soname)
	{
		return m_detail->prove(soname, true);
	}

	LoadProof::Result LoadProof::find(const std::string& soname)
	{
		return m_detail->prove(soname, false);
	}
}
