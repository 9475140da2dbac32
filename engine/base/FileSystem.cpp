/*
 * Answers queries about paths and changes files on a POSIX system, while embedded resources are
 * looked up in the executable instead of on disk. Paths arrive as char32_t text, are checked by
 * IsUsable and the resource test, and turn into UTF-8 through detail::ToNativePath before a system
 * call; results return through FromNative with '/' separators. The starting directory, module path
 * and known folders are captured once in a State behind GetState, so later changes to the
 * environment or working directory do not alter them. Queries that go through StatusOf can throw
 * fs::filesystem_error.
 */
#include "base/FileSystem.hpp"
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>
#include "base/UUID.hpp"
#include "base/Unicode.hpp"

namespace qrv
{
	namespace fs = std::filesystem;

	// ---- Helpers -------------------------------------------------------------------------------
	namespace
	{
		// A path that holds a NUL unit cannot reach the system unchanged (it would be cut short
		// there), so it names nothing.
		bool IsUsable(const FilePathView path) noexcept
		{
			return (!path.empty() && (path.find(U'\0') == FilePathView::npos));
		}

		// The UTF-8 bytes go into the path as they are, since the native path encoding here is
		// plain char.
		fs::path NativePath(const FilePathView path)
		{
			return fs::path{ detail::ToNativePath(path) };
		}

		FilePath FromNative(const std::string& text)
		{
			return Unicode::FromUTF8(text);
		}

		// Accepts both separators, because callers pass text that has not been through the '\\' to
		// '/' replacement yet.
		bool EndsWithSlash(const FilePathView path) noexcept
		{
			return (!path.empty() && ((path.back() == U'/') || (path.back() == U'\\')));
		}

		// The kind of a path, as fs::status throws it. A name the system cannot hold (a component
		// longer than its limit) names nothing, exactly like a missing path, instead of throwing.
		fs::file_status StatusOf(const fs::path& path)
		{
			std::error_code ec;
			const fs::file_status status = fs::status(path, ec);
			if (ec == std::errc::filename_too_long)
			{
				return fs::file_status{ fs::file_type::not_found };
			}
			// A missing path also sets ec, but its type is not_found, which is an ordinary answer.
			// What is left, such as a folder that may not be searched or a loop of links, throws,
			// so it is not mistaken for absence.
			if (ec && (status.type() != fs::file_type::not_found))
			{
				throw fs::filesystem_error{ "status", path, ec };
			}
			return status;
		}

		// The directory form of a path from the system: '/' separators, and a trailing '/' when the
		// caller knows it names a directory or the file system says so.
		FilePath DirectoryForm(FilePath text, const bool isDirectory)
		{
			text.replace(U'\\', U'/');
			if (!text.empty() && !text.ends_with(U'/'))
			{
				// The disk is asked only when the caller does not already know the answer. "/tmp"
				// becomes "/tmp/", while a regular file or a missing path stays as it is. StatusOf
				// may throw from here.
				if (isDirectory || fs::is_directory(StatusOf(NativePath(text))))
				{
					text.push_back(U'/');
				}
			}
			return text;
		}

		std::string GetEnv(const char* name)
		{
			const char* value = std::getenv(name);
			return (value ? std::string{ value } : std::string{});
		}

		// HOME wins over the password database, so a user can redirect every folder derived from
		// it. The result is empty when neither source has an entry.
		std::string HomeDirectory()
		{
			std::string home = GetEnv("HOME");
			if (!home.empty())
			{
				return home;
			}

			// sysconf gives -1 when the system states no limit, hence the 16384-byte fallback.
			long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
			std::string buffer(static_cast<size_t>((size > 0) ? size : 16384), '\0');
			passwd entry{};
			passwd* result = nullptr;
			// getpwuid_r also returns 0 when the user has no entry, leaving result null, so both
			// are tested. pw_dir points into buffer; returning it as std::string copies the text
			// before buffer is destroyed.
			if ((::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) == 0) && result
				&& result->pw_dir)
			{
				return result->pw_dir;
			}
			return {};
		}

		// base + "/" + leaf without doubled separators; empty when base is empty.
		std::string Join(std::string base, const std::string_view leaf)
		{
			if (base.empty())
			{
				return {};
			}
			// Stops at one character so that the root "/" survives: "/" and "opt" give "/opt", and
			// "/home/u//" and "fonts" give "/home/u/fonts".
			while ((base.size() > 1) && base.ends_with('/'))
			{
				base.pop_back();
			}
			if (!base.ends_with('/'))
			{
				base.push_back('/');
			}
			base.append(leaf);
			return base;
		}

		// Adds the trailing '/' without asking the disk, unlike DirectoryForm, so a folder that
		// does not exist yet still gets its directory form. Empty stays empty and means the folder
		// is unknown.
		FilePath AsFolder(const std::string& native)
		{
			if (native.empty())
			{
				return {};
			}
			FilePath path = FromNative(native);
			path.replace(U'\\', U'/');
			if (!path.ends_with(U'/'))
			{
				path.push_back(U'/');
			}
			return path;
		}

		// An XDG base directory: the variable when it holds an absolute path, else home + fallback.
		std::string BaseDirectory(const char* variable, const std::string& home, const std::string_view fallback)
		{
			std::string value = GetEnv(variable);
			// A relative value is ignored, since its meaning would change with the working
			// directory. With no usable variable and no home, the result is empty.
			if (!value.empty() && value.starts_with('/'))
			{
				return value;
			}
			return Join(home, fallback);
		}

		// XDG_<NAME>_DIR from user-dirs.dirs ("$HOME/Desktop" or an absolute path), else from the
		// environment, else home + fallback.
		std::string UserDirectory(const std::string& configHome, const std::string& home, const std::string& name,
			const std::string_view fallback)
		{
			// The '=' is part of the key, so a longer variable name with the same beginning does
			// not match. The environment lookup further down strips it again.
			const std::string key = "XDG_" + name + "_DIR=";
			std::ifstream file{ Join(configHome, "user-dirs.dirs") };
			std::string line;
			// A file that cannot be opened ends the loop at once and leaves the choice to the
			// environment and the fallback. Comment lines are passed over because they do not
			// start with the key.
			while (std::getline(file, line))
			{
				const size_t start = line.find_first_not_of(" \t");
				if ((start == std::string::npos) || (line.compare(start, key.size(), key) != 0))
				{
					continue;
				}

				std::string value = line.substr(start + key.size());
				if ((value.size() >= 2) && value.starts_with('"'))
				{
					// For "$HOME/Desktop" in quotes the closing quote is at index 14, so 13
					// characters are taken from index 1. Without a closing quote the rest of the
					// line is used.
					const size_t close = value.find('"', 1);
					value = value.substr(1, (close == std::string::npos) ? std::string::npos : (close - 1));
				}
				if (value.starts_with("$HOME"))
				{
					// Five is the length of "$HOME". A bare "$HOME" gives the home directory
					// itself; "$HOME/Desktop" leaves "/Desktop", whose slash is dropped because
					// Join adds its own.
					const std::string rest = value.substr(5);
					return (rest.empty() ? home : Join(home, rest.starts_with('/') ? rest.substr(1) : rest));
				}
				// A value that is neither under $HOME nor absolute is skipped, and the search goes
				// on with the following lines.
				if (value.starts_with('/'))
				{
					return value;
				}
			}

			std::string value = GetEnv(key.substr(0, key.size() - 1).c_str());
			if (!value.empty() && value.starts_with('/'))
			{
				return value;
			}
			return Join(home, fallback);
		}

		// What the process knew when it started. GetState hands it out as const, so references
		// into it stay valid and need no lock once it is built.
		struct State
		{
			FilePath initialDirectory;
			FilePath modulePath;
			detail::FolderPaths folders;
		};

		FilePath ReadModulePath()
		{
			char buffer[PATH_MAX] = {};
			const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer));
			// readlink writes no terminating NUL, so the length is passed on explicitly. A result
			// that fills the whole buffer may have been cut short and is treated as a failure.
			if ((length <= 0) || (static_cast<size_t>(length) >= sizeof(buffer)))
			{
				return {};
			}
			return DirectoryForm(FromNative(std::string{ buffer, static_cast<size_t>(length) }), false);
		}

		State MakeState()
		{
			State state;
			state.initialDirectory = FileSystem::CurrentDirectory();
			// ReadModulePath ends in a status query that can throw. This runs during static
			// initialisation, where an escaping exception would end the program, so an unreadable
			// module path becomes an empty one.
			try
			{
				state.modulePath = ReadModulePath();
			}
			catch (const fs::filesystem_error&)
			{
				state.modulePath.clear();
			}
			state.folders = detail::ReadFolderPaths();
			return state;
		}

		// The function-local static is built by whichever call comes first, even one made during
		// another file's static initialisation, and the language makes that first call
		// thread-safe. Nothing reached from MakeState may call GetState, or the initialisation
		// would re-enter itself.
		const State& GetState()
		{
			static const State state = MakeState();
			return state;
		}

		// Built during static initialisation, before main() can change the working directory.
		[[maybe_unused]] const bool g_stateBuilt = (GetState(), true);

		// ---- Sizes of directories ----

		int64 DirectorySize(const fs::path& directory)
		{
			// Sums a tree depth first. A directory that cannot be opened adds 0 instead of failing
			// the whole sum, so the total is what could be read.
			int64 total = 0;
			std::error_code ec;
			for (fs::directory_iterator it{ directory, ec }, end; (!ec) && (it != end); it.increment(ec))
			{
				// symlink_status reports the link itself, which keeps linked directories out of
				// the recursive branch. An entry whose status cannot be read is skipped.
				const fs::file_status own = it->symlink_status(ec);
				if (ec)
				{
					ec.clear();
					continue;
				}

				if (fs::is_directory(own))
				{
					total += DirectorySize(it->path());
				}
				else if (fs::is_symlink(own))
				{
					// A linked file counts with its size; a linked directory is not entered, so a
					// link that points above itself cannot make the walk endless.
					if (fs::is_regular_file(fs::status(it->path(), ec)))
					{
						// A link whose target is missing or is not a regular file adds nothing.
						const auto size = fs::file_size(it->path(), ec);
						total += (ec ? 0 : static_cast<int64>(size));
					}
					ec.clear();
				}
				else
				{
					// Regular files land here along with the remaining kinds, such as sockets and
					// pipes, each counted with the size lstat reports.
					struct stat st{};
					if (::lstat(it->path().c_str(), &st) == 0)
					{
						total += static_cast<int64>(st.st_size);
					}
				}
			}
			return total;
		}

		// ---- The freedesktop.org home trash ----

		std::string PercentEncoded(const std::string& path)
		{
			static constexpr char Hex[] = "0123456789ABCDEF";
			std::string out;
			// Works on bytes, not characters. They must be unsigned: with a signed char, a byte
			// above 0x7F would give a negative index into Hex. A space (0x20) becomes "%20", and
			// the two UTF-8 bytes C3 A9 become "%C3%A9". '/' stays plain so that the path keeps
			// its structure.
			for (const unsigned char c : path)
			{
				const bool plain = ((('a' <= c) && (c <= 'z')) || (('A' <= c) && (c <= 'Z')) || (('0' <= c) && (c <= '9'))
					|| (c == '/') || (c == '-') || (c == '_') || (c == '.') || (c == '~'));
				if (plain)
				{
					out.push_back(static_cast<char>(c));
				}
				else
				{
					out.push_back('%');
					out.push_back(Hex[c >> 4]);
					out.push_back(Hex[c & 0xF]);
				}
			}
			return out;
		}

		// write may take only part of the text, so the loop continues from the bytes already
		// written; a call interrupted by a signal is repeated.
		bool WriteAll(const int fd, const std::string& text)
		{
			size_t written = 0;
			while (written < text.size())
			{
				const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
				if (n < 0)
				{
					if (errno == EINTR)
					{
						continue;
					}
					return false;
				}
				written += static_cast<size_t>(n);
			}
			return true;
		}

		bool MoveToTrash(const fs::path& item)
		{
			const std::string dataHome = detail::ToNativePath(GetState().folders.special[2]);
			if (dataHome.empty())
			{
				return false;
			}

			const fs::path trash = fs::path{ Join(dataHome, "Trash") };
			std::error_code ec;
			// Errors are not checked here: if a folder could not be made, creating the info file
			// below fails and the function returns false.
			fs::create_directories(trash / "files", ec);
			fs::create_directories(trash / "info", ec);
			::chmod(trash.c_str(), 0700);

			fs::path source = item;
			// "/a/dir/" has an empty file name, and its parent path is "/a/dir", whose name is
			// "dir". For the root the name stays empty, so the check below refuses it.
			if (!source.has_filename())
			{
				source = source.parent_path();
			}
			const std::string name = source.filename().string();
			if (name.empty() || (name == ".") || (name == ".."))
			{
				return false;
			}

			char date[32] = {};
			const std::time_t now = std::time(nullptr);
			std::tm local{};
			::localtime_r(&now, &local);
			std::strftime(date, sizeof(date), "%Y-%m-%dT%H:%M:%S", &local);
			// The caller passes an absolute, normalised path, so Path= records where the item came
			// from independently of the working directory.
			const std::string info = "[Trash Info]\nPath=" + PercentEncoded(source.string()) + "\nDeletionDate=" + date + "\n";

			for (int n = 1; n < 10000; ++n)
			{
				// Tries "a.txt", then "a.txt.2", "a.txt.3" and so on up to "a.txt.9999", until an
				// info file can be created under that name.
				const std::string candidate = ((n == 1) ? name : (name + "." + std::to_string(n)));
				const fs::path infoPath = trash / "info" / (candidate + ".trashinfo");
				const fs::path target = trash / "files" / candidate;

				// The info file is created first and exclusively: it reserves the name.
				const int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
				if (fd < 0)
				{
					if (errno == EEXIST)
					{
						continue;
					}
					return false;
				}
				const bool written = WriteAll(fd, info);
				::close(fd);
				if (!written)
				{
					// A partly written info file would describe an item that never reached the
					// trash, so it is taken away.
					fs::remove(infoPath, ec);
					return false;
				}
				// rename would silently replace an existing file, so a name already used in
				// "files" is given up even though its info file was free. symlink_status makes a
				// dangling link count as used.
				if (fs::exists(fs::symlink_status(target, ec)))
				{
					fs::remove(infoPath, ec);
					continue;
				}

				if (::rename(source.c_str(), target.c_str()) == 0)
				{
					return true;
				}
				if (errno == EXDEV)
				{
					// Another file system: copy into the trash, then remove the original.
					ec.clear();
					// copy_symlinks copies links as links, so the content they point to is not
					// pulled into the trash.
					fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
					if (!ec)
					{
						fs::remove_all(source, ec);
						if (!ec)
						{
							return true;
						}
					}
					fs::remove_all(target, ec);
				}
				fs::remove(infoPath, ec);
				return false;
			}
			return false;
		}
	}

	namespace detail
	{
		// Both separator styles are accepted in paths; the system sees only '/'. The text is not
		// checked for NUL here, so callers run IsUsable first where it matters.
		std::string ToNativePath(const FilePathView path)
		{
			String text{ path };
			text.replace(U'\\', U'/');
			return Unicode::ToUTF8(text);
		}

		// Only works out names: no folder is created or tested for existence. Without a home
		// directory, entries that depend on it are empty unless a variable or an absolute entry
		// supplies them.
		FolderPaths ReadFolderPaths()
		{
			FolderPaths paths;
			const std::string home = HomeDirectory();
			const std::string dataHome = BaseDirectory("XDG_DATA_HOME", home, ".local/share");
			const std::string configHome = BaseDirectory("XDG_CONFIG_HOME", home, ".config");

			paths.special[static_cast<size_t>(SpecialFolder::Desktop)] = AsFolder(UserDirectory(configHome, home, "DESKTOP", "Desktop"));
			paths.special[static_cast<size_t>(SpecialFolder::Documents)] = AsFolder(UserDirectory(configHome, home, "DOCUMENTS", "Documents"));
			paths.special[static_cast<size_t>(SpecialFolder::LocalAppData)] = AsFolder(dataHome);
			paths.special[static_cast<size_t>(SpecialFolder::Pictures)] = AsFolder(UserDirectory(configHome, home, "PICTURES", "Pictures"));
			paths.special[static_cast<size_t>(SpecialFolder::Music)] = AsFolder(UserDirectory(configHome, home, "MUSIC", "Music"));
			paths.special[static_cast<size_t>(SpecialFolder::Videos)] = AsFolder(UserDirectory(configHome, home, "VIDEOS", "Videos"));

			// One fonts folder stands for all three, as the system, local and user font folders are
			// one folder on Windows too: the user's own, which fontconfig reads.
			const FilePath fonts = AsFolder(Join(dataHome, "fonts"));
			paths.special[static_cast<size_t>(SpecialFolder::SystemFonts)] = fonts;
			paths.special[static_cast<size_t>(SpecialFolder::LocalFonts)] = fonts;
			paths.special[static_cast<size_t>(SpecialFolder::UserFonts)] = fonts;

			paths.special[static_cast<size_t>(SpecialFolder::UserProfile)] = AsFolder(home);
			paths.special[static_cast<size_t>(SpecialFolder::ProgramFiles)] = AsFolder("/opt");

			const std::string tmp = GetEnv("TMPDIR");
			// TMPDIR follows the same rule as the XDG variables: only an absolute value counts,
			// otherwise "/tmp" is used.
			paths.temporary = AsFolder((!tmp.empty() && tmp.starts_with('/')) ? tmp : std::string{ "/tmp" });
			paths.cacheHome = AsFolder(BaseDirectory("XDG_CACHE_HOME", home, ".cache"));
			return paths;
		}

		const FilePath& CacheHomeDirectory() noexcept
		{
			return GetState().folders.cacheHome;
		}
	}

	namespace FileSystem
	{
		// ---- Tests -----------------------------------------------------------------------------

		bool IsResourcePath(const FilePathView path) noexcept
		{
			return EmbeddedResources::IsResourcePath(path);
		}

		bool IsResource(const FilePathView path)
		{
			return EmbeddedResources::Find(path).has_value();
		}

		bool Exists(const FilePathView path)
		{
			if (!IsUsable(path))
			{
				return false;
			}
			// The resource test comes before the disk and is final: a path under an archive's
			// top-level folder that names no resource does not exist, even if the disk has such a
			// file.
			if (IsResourcePath(path))
			{
				return IsResource(path);
			}
			return fs::exists(StatusOf(NativePath(path)));
		}

		bool IsFile(const FilePathView path)
		{
			if (!IsUsable(path))
			{
				return false;
			}
			if (IsResourcePath(path))
			{
				return IsResource(path);
			}
			return fs::is_regular_file(StatusOf(NativePath(path)));
		}

		bool IsDirectory(const FilePathView path)
		{
			// Resources are files only, so a top-level archive folder such as "/engine" is not
			// reported as a directory.
			if (!IsUsable(path) || IsResourcePath(path))
			{
				return false;
			}
			return fs::is_directory(StatusOf(NativePath(path)));
		}

		bool IsEmptyDirectory(const FilePathView path)
		{
			if (!IsDirectory(path))
			{
				return false;
			}
			// A fresh iterator equals the end iterator when there is no entry; "." and ".." are
			// not listed. The constructor throws if the directory cannot be read.
			return (fs::directory_iterator{ NativePath(path) } == fs::directory_iterator{});
		}

		// ---- Sizes -----------------------------------------------------------------------------

		int64 FileSize(const FilePathView path)
		{
			if (!IsUsable(path))
			{
				return 0;
			}
			if (IsResourcePath(path))
			{
				const auto resource = EmbeddedResources::Find(path);
				return (resource ? resource->size : 0);
			}

			struct stat st{};
			// stat follows links, so a link reports its target's size. Missing paths and
			// directories both give 0, which a caller cannot tell from an empty file.
			if ((::stat(detail::ToNativePath(path).c_str(), &st) != 0) || S_ISDIR(st.st_mode))
			{
				return 0;
			}
			return static_cast<int64>(st.st_size);
		}

		int64 Size(const FilePathView path)
		{
			if (!IsUsable(path))
			{
				return 0;
			}
			if (IsResourcePath(path))
			{
				return FileSize(path);
			}

			const fs::path native = NativePath(path);
			const fs::file_status status = StatusOf(native);
			if (fs::is_regular_file(status))
			{
				return FileSize(path);
			}
			if (fs::is_directory(status))
			{
				// The absolute path is used so that the walk has a full starting point; the total
				// covers the whole tree below it.
				return DirectorySize(fs::path{ detail::ToNativePath(FullPath(path)) });
			}
			return 0;
		}

		// ---- Paths -----------------------------------------------------------------------------

		FilePath FullPath(const FilePathView path)
		{
			if (path.empty())
			{
				return {};
			}
			if (IsResourcePath(path))
			{
				return FilePath{ path };
			}

			// Relative paths are resolved against the current directory: in "/w", "a/../b" gives
			// "/w/b". The path need not exist, though a trailing '/' is added when it turns out to
			// be a directory.
			const std::string native = NativeFullPath(path);
			if (native.empty())
			{
				return {};
			}
			// A path that ends in a separator has no file-name part: it names a directory.
			return DirectoryForm(FromNative(native), native.ends_with('/'));
		}

		std::string NativeFullPath(const FilePathView path)
		{
			if (!IsUsable(path) || IsResourcePath(path))
			{
				return {};
			}

			std::error_code ec;
			const fs::path absolute = fs::absolute(NativePath(path), ec);
			if (ec)
			{
				return {};
			}
			// Normalising works on the text alone: "/w/a/.." becomes "/w/" even when "a" is a link
			// to somewhere else.
			return absolute.lexically_normal().string();
		}

		FilePath RelativePath(const FilePathView path, const FilePathView start)
		{
			if (!IsUsable(path) || !IsUsable(start))
			{
				return {};
			}
			if (IsResourcePath(path))
			{
				return FilePath{ path };
			}

			// Unlike FullPath, links in the existing part of both paths are resolved first, so the
			// steps between them are real ones. These calls throw on failure.
			const fs::path target = fs::weakly_canonical(fs::absolute(NativePath(path)));
			const fs::path base = fs::weakly_canonical(fs::absolute(NativePath(start)));
			// From "/a/d" to "/a/b/c" this gives "../b/c".
			const fs::path relative = target.lexically_relative(base);
			if (relative.empty())
			{
				return {};
			}
			return DirectoryForm(FromNative(relative.string()), false);
		}

		FilePath RelativePath(const FilePathView path)
		{
			// Measured from the working directory at the time of the call, not from
			// InitialDirectory().
			return RelativePath(path, CurrentDirectory());
		}

		FilePath ParentPath(const FilePathView path, const size_t level)
		{
			FilePath unused;
			return ParentPath(path, level, unused);
		}

		FilePath ParentPath(const FilePathView path, size_t level, FilePath& baseFullPath)
		{
			if (path.empty())
			{
				return {};
			}
			if (IsResourcePath(path))
			{
				baseFullPath.clear();
				return {};
			}

			FilePath q = FullPath(path);
			baseFullPath = q;
			// Without dropping this slash, the scan below would stop at once and return the
			// directory itself instead of its parent.
			if (q.ends_with(U'/'))
			{
				q.pop_back();
			}

			for (;;)
			{
				// Cuts back to the previous '/', keeping it. "/a/b/c.txt" gives "/a/b/" for level
				// 0, "/a/" for level 1 and "/" for level 2; level 3 removes the root's slash and
				// ends with an empty path.
				while (!q.empty() && !q.ends_with(U'/'))
				{
					q.pop_back();
				}
				if ((level == 0) || q.empty())
				{
					break;
				}
				--level;
				q.pop_back();
			}
			return q;
		}

		FilePath VolumePath(const FilePathView path)
		{
			std::string native = NativeFullPath(path);
			if (native.empty())
			{
				return {};
			}

			// The mount point: climb from the deepest existing folder while the device stays the same.
			fs::path p{ native };
			struct stat st{};
			// The path may not exist or may be a file, so this climbs to the nearest existing
			// directory. The root is its own parent, which ends the climb.
			while ((::stat(p.c_str(), &st) != 0) || !S_ISDIR(st.st_mode))
			{
				const fs::path parent = p.parent_path();
				if (parent == p)
				{
					return {};
				}
				p = parent;
			}

			for (;;)
			{
				const fs::path parent = p.parent_path();
				struct stat up{};
				// A change of st_dev between a folder and its parent marks a mount point. st needs
				// no update while climbing, since each accepted parent is on the same device.
				if ((parent == p) || (::stat(parent.c_str(), &up) != 0) || (up.st_dev != st.st_dev))
				{
					break;
				}
				p = parent;
			}
			return AsFolder(p.string());
		}

		FilePath FileName(const FilePathView path)
		{
			if (path.empty())
			{
				return {};
			}
			FilePath text{ path };
			text.replace(U'\\', U'/');
			// A trailing separator names a directory, so there is no file name: "a/b/" gives an
			// empty result. Only the text is examined, not the disk.
			if (text.ends_with(U'/'))
			{
				return {};
			}
			const size_t slash = text.lastIndexOf(U'/');
			return ((slash == String::npos) ? text : text.substr(slash + 1));
		}

		FilePath BaseName(const FilePathView path)
		{
			FilePath name = FileName(path);
			if (name.empty())
			{
				return name;
			}
			const size_t dot = name.lastIndexOf(U'.');
			// "a.tar.gz" gives "a.tar". A name whose last dot is its first or last character, such
			// as ".profile" or "name.", is returned whole.
			if ((dot == String::npos) || (dot == 0) || (dot == (name.size() - 1)))
			{
				return name;
			}
			return name.substr(0, dot);
		}

		String Extension(const FilePathView path)
		{
			// Leading dots are skipped so that ".profile" has no extension and the dots of "../"
			// are not taken for one.
			size_t first = 0;
			while ((first < path.size()) && (path[first] == U'.'))
			{
				++first;
			}

			const FilePathView rest = path.substr(first);
			const size_t dot = rest.rfind(U'.');
			if (dot == FilePathView::npos)
			{
				return {};
			}
			const size_t slash = rest.find_last_of(U"/\\");
			// A dot before the last separator belongs to a folder: "v1.2/readme" has its dot at 2
			// and its slash at 4, so there is no extension. "photo.PNG" gives "png".
			if ((slash != FilePathView::npos) && (slash > dot))
			{
				return {};
			}
			String extension{ rest.substr(dot + 1) };
			extension.lowercase();
			return extension;
		}

		// ---- State and directories -------------------------------------------------------------

		const FilePath& InitialDirectory() noexcept
		{
			return GetState().initialDirectory;
		}

		const FilePath& ModulePath() noexcept
		{
			return GetState().modulePath;
		}

		const FilePath& GetFolderPath(const SpecialFolder folder) noexcept
		{
			// The function returns a reference, so the answer for a value outside the table needs
			// an object that outlives the call.
			static const FilePath empty;
			const size_t index = static_cast<size_t>(folder);
			if (index >= std::size(GetState().folders.special))
			{
				return empty;
			}
			return GetState().folders.special[index];
		}

		FilePath CurrentDirectory()
		{
			// MakeState calls this while the State is still being built, so it must not use
			// GetState.
			std::string buffer(1024, '\0');
			for (;;)
			{
				if (::getcwd(buffer.data(), buffer.size()) != nullptr)
				{
					buffer.resize(std::strlen(buffer.c_str()));
					return DirectoryForm(FromNative(buffer), true);
				}
				// ERANGE means the buffer was too small; it doubles from 1024 bytes and the last
				// attempt is made with 1 MiB. Other errors, such as a working directory that has
				// been deleted, give an empty path.
				if ((errno != ERANGE) || (buffer.size() >= (size_t{ 1 } << 20)))
				{
					return {};
				}
				buffer.resize(buffer.size() * 2);
			}
		}

		bool ChangeCurrentDirectory(const FilePathView path)
		{
			if (!IsDirectory(path))
			{
				return false;
			}
			// Changes the directory for the whole process, and with it the meaning of relative
			// paths on other threads too.
			return (::chdir(detail::ToNativePath(path).c_str()) == 0);
		}

		FilePath TemporaryDirectoryPath()
		{
			return GetState().folders.temporary;
		}

		FilePath UniqueFilePath(const FilePathView directory)
		{
			// A regular file cannot hold other files, so no name can be offered inside it. The
			// directory itself need not exist.
			if (IsFile(directory))
			{
				return {};
			}

			FilePath base{ directory };
			if (!base.empty() && !EndsWithSlash(base))
			{
				base.push_back(U'/');
			}

			for (;;)
			{
				// Only a name is returned and no file is created. An empty directory argument
				// gives a bare name, relative to the working directory.
				FilePath path = base;
				path.append(UUID::Generate().str());
				path.append(U".tmp");
				if (!Exists(path))
				{
					return path;
				}
			}
		}

		FilePath UniqueFilePath()
		{
			return UniqueFilePath(TemporaryDirectoryPath());
		}

		// ---- Changes ---------------------------------------------------------------------------

		bool CreateDirectories(const FilePathView path)
		{
			if (path.empty())
			{
				return true;
			}
			if (!IsUsable(path) || IsResourcePath(path))
			{
				return false;
			}

			std::error_code ec;
			fs::create_directories(NativePath(path), ec);
			// The error code decides, not the return value: create_directories returns false
			// without an error when the directory is already there, and that counts as success.
			return !ec;
		}

		bool CreateParentDirectories(const FilePathView path)
		{
			if (!IsUsable(path) || IsResourcePath(path))
			{
				return false;
			}

			// ParentPath drops a trailing slash first, so for "/w/dir/" it is "/w/" that gets
			// created, not "dir".
			const FilePath parent = ParentPath(FullPath(path), 0);
			if (parent.empty() || Exists(parent))
			{
				return true;
			}
			return CreateDirectories(parent);
		}

		bool Copy(const FilePathView from, const FilePathView to, const CopyOption copyOption)
		{
			if (!IsUsable(from) || !IsUsable(to) || IsResourcePath(from) || IsResourcePath(to))
			{
				return false;
			}

			const FilePath parent = ParentPath(FullPath(to), 0);
			if (!parent.empty() && !Exists(parent))
			{
				// The result is not needed: if the folder could not be made, the copy below fails
				// and reports it.
				CreateDirectories(parent);
			}

			fs::copy_options options = fs::copy_options::recursive;
			switch (copyOption)
			{
			case CopyOption::SkipExisting:
				options |= fs::copy_options::skip_existing;
				break;
			case CopyOption::OverwriteExisting:
				options |= fs::copy_options::overwrite_existing;
				break;
			case CopyOption::UpdateExisting:
				options |= fs::copy_options::update_existing;
				break;
			// With no option for existing files, fs::copy treats an existing target file as an
			// error, so the result is false.
			default:
				break;
			}

			std::error_code ec;
			fs::copy(NativePath(from), NativePath(to), options, ec);
			return !ec;
		}

		bool Remove(const FilePathView path, const bool allowUndo)
		{
			if (!IsUsable(path) || IsResourcePath(path))
			{
				return false;
			}

			const fs::path native = NativePath(path);
			std::error_code ec;
			// Looks at the link itself, so a link whose target is gone can still be removed.
			if (!fs::exists(fs::symlink_status(native, ec)))
			{
				return false;
			}

			if (allowUndo)
			{
				// The trash records the original location, which must be absolute. Normalising
				// does not follow links, so a link is moved rather than its target.
				return MoveToTrash(fs::absolute(native, ec).lexically_normal());
			}

			const auto removed = fs::remove_all(native, ec);
			// remove_all returns the number of entries deleted, or the largest uintmax_t on error.
			// A count of 0 means that nothing was there to remove, which is reported as false.
			return (!ec && (removed != 0) && (removed != static_cast<std::uintmax_t>(-1)));
		}
	}
}
