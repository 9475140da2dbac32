#include "platform/delayload/LoadProof.hpp"
#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <sys/auxv.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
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

		// The folders of a run path or of LD_LIBRARY_PATH, as the loader expands them: $ORIGIN
		// (or ${ORIGIN}) is the folder of the object that names it, an empty entry is the current
		// folder, trailing slashes go. None when an entry holds $LIB or $PLATFORM.
		[[nodiscard]] std::optional<std::vector<std::string>> Folders(const std::string_view list, const std::string_view separators,
			const std::string& origin)
		{
			std::vector<std::string> folders;
			size_t start = 0;
			while (start <= list.size())
			{
				const size_t end = std::min(list.find_first_of(separators, start), list.size());
				std::string folder{ list.substr(start, (end - start)) };
				start = (end + 1);

				for (const std::string_view token : { "$ORIGIN", "${ORIGIN}" })
				{
					for (size_t at = folder.find(token); at != std::string::npos; at = folder.find(token, (at + origin.size())))
					{
						folder.replace(at, token.size(), origin);
					}
				}
				for (const char* token : { "$LIB", "${LIB}", "$PLATFORM", "${PLATFORM}" })
				{
					if (folder.find(token) != std::string::npos)
					{
						return std::nullopt;
					}
				}
				while ((folder.size() > 1) && folder.ends_with('/'))
				{
					folder.pop_back();
				}
				folders.push_back(folder.empty() ? std::string{ "." } : folder);
			}
			return folders;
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

		Detail()
		{
			if (::getauxval(AT_SECURE) != 0)
			{
				unusable = "a program in secure mode";
				return;
			}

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

			char self[4096];
			const ssize_t length = ::readlink("/proc/self/exe", self, (sizeof(self) - 1));
			if (length <= 0)
			{
				unusable = "the program's own file is not known";
				return;
			}
			const std::string programPath{ self, static_cast<size_t>(length) };
			programOrigin = Folder(programPath);
			programFile = std::make_unique<MappedFile>(programPath);
			program = DynamicSymbols::Read(programFile->bytes());
			if (not program)
			{
				unusable = "the program's own tables cannot be read";
				return;
			}

			const char* path = std::getenv("LD_LIBRARY_PATH");
			std::optional<std::vector<std::string>> folders = Folders((path ? path : ""), ":;", programOrigin);
			if (path && (not folders))
			{
				unusable = "LD_LIBRARY_PATH names $LIB or $PLATFORM";
				return;
			}
			if (path && *path)
			{
				libraryPath = std::move(*folders);
			}

			// The system folders: those the loader reports for the program that are none of the
			// program's run paths and LD_LIBRARY_PATH.
			std::set<std::string> notSystem{ libraryPath.begin(), libraryPath.end() };
			for (const std::optional<std::string_view> list : { program->rPath(), program->runPath() })
			{
				if (list)
				{
					const auto own = Folders(*list, ":", programOrigin);
					if (not own)
					{
						unusable = "the program's run path names $LIB or $PLATFORM";
						return;
					}
					notSystem.insert(own->begin(), own->end());
				}
			}
			for (std::string& folder : ProgramSearchFolders())
			{
				if (not notSystem.contains(folder))
				{
					systemFolders.push_back(std::move(folder));
				}
			}
			if (systemFolders.empty())
			{
				unusable = "the loader reports no system folders";
				return;
			}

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

		// A file the search comes upon, as the loader weighs it: no such file goes on, a file of
		// another class or processor is passed over, anything else that is no ELF object of this
		// kind ends the search with an error.
		[[nodiscard]] Candidate weigh(const std::string& path, std::unique_ptr<MappedFile>& file) const
		{
			file = std::make_unique<MappedFile>(path);
			if ((file->error() == ENOENT) || (file->error() == ENOTDIR) || (file->error() == EACCES))
			{
				return Candidate::Missing;
			}
			const std::span<const std::uint8_t> bytes = file->bytes();
			Elf64_Ehdr header{};
			if (bytes.size() < sizeof(header))
			{
				return Candidate::Refused;
			}
			std::memcpy(&header, bytes.data(), sizeof(header));
			if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
			{
				return Candidate::Refused;
			}
			if (header.e_ident[EI_CLASS] != ELFCLASS64)
			{
				return Candidate::OtherKind;
			}
			if (header.e_ident[EI_DATA] != ELFDATA2LSB)
			{
				return Candidate::Refused;
			}
			if (header.e_machine != EM_X86_64)
			{
				return Candidate::OtherKind;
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
					auto folders = Folders(*list, ":", originOf(owner));
					if (not folders)
					{
						reason = "a run path names $LIB or $PLATFORM";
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

			if (not tables->noDefaultLibraries())
			{
				if (cache)
				{
					const LoaderCache::Lookup lookup = cache->find(name);
					if (lookup.answer == LoaderCache::Answer::CannotTell)
					{
						reason = "the loader's cache weighs `" + name + "` by processor levels";
						return std::nullopt;
					}
					if (lookup.answer == LoaderCache::Answer::Found)
					{
						if (std::optional<size_t> found = take(name, std::string{ lookup.path }, requester, reason, refused))
						{
							return found;
						}
						if (refused)
						{
							return std::nullopt;
						}
					}
				}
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
			switch (weigh(path, file))
			{
			case Candidate::Missing:
			case Candidate::OtherKind:
				return std::nullopt;
			case Candidate::Refused:
				reason = path + ": not a shared object of this kind";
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
						return fail(object, (object.path + ": asks for more of the loader than is proven (auditing, an OS ABI, a version record format)"), reason);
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
				return fail(object, (object.path + ": its relocations are not all of kinds the proof reads"), reason);
			}
			const auto bindsIn = [&](const size_t candidate, const HashedName& name, const VersionNeed* version)
				{
					const DynamicSymbols* defined = tablesOf(*objects[candidate]);
					return (defined && std::binary_search(sortedScope.begin(), sortedScope.end(), candidate) && defined->binds(name, version));
				};
			for (const SymbolReference& reference : *references)
			{
				// Where the definition most likely is first: the object that defines its version,
				// the one the name bound in last, what the object needs itself; then all it needs.
				const HashedName name = HashedName::Of(reference.name);
				const std::optional<size_t> provider = (reference.version ? byName(reference.version->file) : std::nullopt);
				const auto last = lastBinding.find(name.gnu);
				bool bound = ((provider && bindsIn(*provider, name, reference.version))
					|| ((last != lastBinding.end()) && bindsIn(last->second, name, reference.version)));
				for (size_t k = 0; (k < object.needed.size()) && (not bound); ++k)
				{
					bound = bindsIn(object.needed[k], name, reference.version);
					if (bound)
					{
						lastBinding[name.gnu] = object.needed[k];
					}
				}
				for (size_t k = 0; (k < scope.size()) && (not bound); ++k)
				{
					bound = bindsIn(scope[k], name, reference.version);
					if (bound)
					{
						lastBinding[name.gnu] = scope[k];
					}
				}
				if (not bound)
				{
					return fail(object, (object.path + ": undefined symbol: " + std::string{ reference.name }
						+ (reference.version ? (", version " + std::string{ reference.version->name }) : std::string{})), reason);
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
