#include "base/BinaryWriter.hpp"
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include "base/AtomicFile.hpp"
#include "base/Format.hpp"
#include "base/SystemInfo.hpp"
#include "base/Log.hpp"

namespace qrv
{
	namespace
	{
		using Clock = std::chrono::steady_clock;

		// How long a whole-file save waits for another saver of the same file (a thread, another
		// program) to finish: far longer than the largest file the engine writes takes (a font of
		// some 20 MB), yet a stopped program that holds the file does not hold up the next for good.
		constexpr std::chrono::milliseconds SaverWait{ 20'000 };

		constexpr std::chrono::milliseconds FirstPause{ 1 }, LongestPause{ 16 };
	}

	class BinaryWriter::BinaryWriterDetail
	{
	public:
		static constexpr int64 BufferSize = 8192;

		BinaryWriterDetail() = default;

		BinaryWriterDetail(const BinaryWriterDetail&) = delete;
		BinaryWriterDetail& operator=(const BinaryWriterDetail&) = delete;

		~BinaryWriterDetail()
		{
			close();
		}

		// wait: how long to wait for another writer that holds the file (0: fail at once).
		bool open(const FilePathView path, const OpenMode openMode, const std::chrono::milliseconds wait = {})
		{
			close();

			if (path.empty())
			{
				LogToEngine(LogLevel::Fail, U"❌ BinaryWriter: path is empty");
				return false;
			}
			if (FileSystem::IsResourcePath(path))
			{
				LogToEngine(LogLevel::Fail, U"❌ BinaryWriter: path is a resource path");
				return false;
			}

			FilePath fullPath;
			try
			{
				const FilePath parent = FileSystem::ParentPath(path, 0, fullPath);
				if (!parent.empty() && !FileSystem::Exists(parent) && !FileSystem::CreateDirectories(parent))
				{
					LogToEngine(LogLevel::Fail, Fmt(U"❌ BinaryWriter: Failed to create parent directories \"{0}\"", parent));
					return false;
				}
			}
			catch (const std::filesystem::filesystem_error& error)
			{
				// A folder on the way that cannot even be looked at (no permission): the file cannot
				// be opened either.
				errno = error.code().value();
				const String reason = GetLastErrorMessage();
				LogToEngine(LogLevel::Fail, Fmt(U"❌ BinaryWriter: Failed to open the file `{0}`. {1}", path, reason));
				return false;
			}

			const int fd = openFile(path, openMode, m_replacing, wait);
			if (fd < 0)
			{
				const String reason = GetLastErrorMessage();
				LogToEngine(LogLevel::Fail, Fmt(U"❌ BinaryWriter: Failed to open the file `{0}`. {1}", path, reason));
				return false;
			}

			m_fd = fd;
			m_fullPath = std::move(fullPath);
			m_isOpen = true;
			m_failed = false;
			LogToEngine(LogLevel::Info, Fmt(U"📤 BinaryWriter: File `{0}` opened", m_fullPath));
			return true;
		}

		bool close()
		{
			if (!m_isOpen)
			{
				return true;
			}

			flush();
			m_buffer.reset();
			m_bufferedSize = 0;
			if (m_replacing.renames())
			{
				// The new content becomes the file only whole and on the disk, and while the
				// temporary is still locked: a writer waiting for it finds it renamed, and never
				// empties what is now the file. A failed write keeps the old file.
				if (!m_failed && ((::fsync(m_fd) != 0) || (::rename(m_replacing.temporary.c_str(), m_replacing.target.c_str()) != 0)))
				{
					fail();
				}
				if (m_failed)
				{
					::unlink(m_replacing.temporary.c_str());
				}
			}
			else if (m_replacing.copiesIn())
			{
				// Still under the file's lock, which release() lets go.
				if (!m_failed && !CopyInto(m_replacing.file, m_fd))
				{
					fail();
				}
				if (m_failed && m_replacing.madeFile && Names(m_replacing.file, m_replacing.target))
				{
					::unlink(m_replacing.target.c_str());
				}
			}
			else if (m_replacing.unnamed)
			{
				// A failed save leaves nothing: the file had no name yet.
				if (!m_failed && !Name(m_fd, m_replacing.target, (Clock::now() + m_replacing.wait)))
				{
					fail();
				}
			}
			if (::close(m_fd) != 0)
			{
				fail();
			}
			m_fd = -1;
			m_replacing.release();
			LogToEngine(LogLevel::Info, Fmt(U"📥 BinaryWriter: File `{0}` closed", m_fullPath));

			const bool succeeded = !m_failed;
			m_fullPath.clear();
			m_isOpen = false;
			m_failed = false;
			return succeeded;
		}

		// What was written is dropped at close(), which leaves a replaced file as it was.
		void discard() noexcept
		{
			m_failed = true;
		}

		void clear()
		{
			if (!m_isOpen)
			{
				return;
			}
			m_bufferedSize = 0;
			::lseek(m_fd, 0, SEEK_SET);
			m_failed = (::ftruncate(m_fd, 0) != 0);
		}

		bool isOpen() const noexcept { return m_isOpen; }

		bool hasFailed() const noexcept { return m_failed; }

		const FilePath& fullPath() const noexcept { return m_fullPath; }

		int64 size()
		{
			if (!m_isOpen)
			{
				return 0;
			}
			flush();
			struct stat st{};
			return ((::fstat(m_fd, &st) == 0) ? static_cast<int64>(st.st_size) : 0);
		}

		int64 getPos()
		{
			if (!m_isOpen)
			{
				return 0;
			}
			flush();
			const off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
			return ((pos < 0) ? 0 : static_cast<int64>(pos));
		}

		bool setPos(const int64 pos)
		{
			if ((pos < 0) || (size() < pos)) // size() flushes
			{
				return false;
			}
			return (::lseek(m_fd, static_cast<off_t>(pos), SEEK_SET) == static_cast<off_t>(pos));
		}

		int64 write(const void* src, const int64 size)
		{
			if ((src == nullptr) || (size <= 0) || !m_isOpen)
			{
				return 0;
			}

			if ((BufferSize - m_bufferedSize) < size)
			{
				flush();
				return writeDirect(static_cast<const uint8*>(src), size);
			}

			if (!m_buffer)
			{
				m_buffer = std::make_unique<uint8[]>(BufferSize);
			}
			std::memcpy(m_buffer.get() + m_bufferedSize, src, static_cast<size_t>(size));
			m_bufferedSize += size;
			return size;
		}

	private:
		// A file opened with Trunc is written elsewhere until close(): to its temporary file, which
		// close() renames over it, so that a crash, a kill or a failed write before then leaves the
		// old file whole; or, where the file itself has to stay (see openTrunc), to memory, which
		// close() copies into the file; or, for such a file not made yet, to a file without a name
		// in its folder, which close() names.
		struct Replacement
		{
			std::string target;     // the file replaced (links followed)
			std::string temporary;  // renamed over the target at close(), locked while written
			int file = -1;          // the file itself, locked, when the bytes are copied into it
			bool madeFile = false;  // whether the open made the file (a failed save then removes it)
			bool unnamed = false;   // whether the writer writes the new file itself, named at close()
			std::chrono::milliseconds wait{}; // how long close() waits for a writer of the file

			[[nodiscard]] bool renames() const noexcept { return !temporary.empty(); }

			[[nodiscard]] bool copiesIn() const noexcept { return (0 <= file); }

			void release() noexcept
			{
				if (copiesIn())
				{
					::close(file); // lets the next writer of the file in
				}
				*this = Replacement{};
			}
		};

		FilePath m_fullPath;
		Replacement m_replacing;
		int m_fd = -1;
		bool m_isOpen = false;
		bool m_failed = false;
		std::unique_ptr<uint8[]> m_buffer;
		int64 m_bufferedSize = 0;

		static int openFile(const FilePathView path, const OpenMode openMode, Replacement& replacing, const std::chrono::milliseconds wait)
		{
			const Clock::time_point deadline = (Clock::now() + wait);
			const uint8 mode = static_cast<uint8>(openMode);
			const bool append = ((mode & static_cast<uint8>(OpenMode::Append)) != 0);
			const bool truncate = ((mode & static_cast<uint8>(OpenMode::Trunc)) != 0);
			if ((!append && !truncate) || (path.find(U'\0') != FilePathView::npos))
			{
				errno = EINVAL;
				return -1;
			}

			const std::string native = detail::ToNativePath(path);
			if (append)
			{
				return openInPlace(native, true, deadline);
			}
			replacing.wait = wait;
			return openTrunc(native, replacing, deadline);
		}

		// Takes a lock of the file (operation LOCK_EX or LOCK_SH), waiting until the deadline for a
		// writer that holds it; a deadline that has passed tries once. False, with errno
		// EWOULDBLOCK, when the holder did not let go in time.
		[[nodiscard]] static bool Lock(const int fd, const int operation, const Clock::time_point deadline)
		{
			auto pause = FirstPause;
			while (::flock(fd, (operation | LOCK_NB)) != 0)
			{
				if (errno == EINTR)
				{
					continue;
				}
				if (errno != EWOULDBLOCK)
				{
					return true; // a file system without locks: carry on unlocked
				}
				if (deadline <= Clock::now())
				{
					errno = EWOULDBLOCK;
					return false;
				}
				std::this_thread::sleep_for(pause);
				pause = std::min(pause * 2, LongestPause);
			}
			return true;
		}

		// Whether a writer holds the file's lock still at the deadline. The lock is only tried.
		[[nodiscard]] static bool HeldByAnother(const int fd, const Clock::time_point deadline)
		{
			if (!Lock(fd, LOCK_SH, deadline))
			{
				return true;
			}
			::flock(fd, LOCK_UN);
			return false;
		}

		static int Fail(const int fd)
		{
			const int error = errno;
			::close(fd);
			errno = error;
			return -1;
		}

		[[nodiscard]] static int OpenRetrying(const std::string& native, const int flags)
		{
			int fd = -1;
			do
			{
				fd = ::open(native.c_str(), flags, 0666);
			} while ((fd < 0) && (errno == EINTR));
			return fd;
		}

		// Whether the name leads to the open file (a writer that held it may have removed it, or
		// renamed another over it, meanwhile).
		[[nodiscard]] static bool Names(const int fd, const std::string& name)
		{
			struct stat opened{}, named{};
			return ((::fstat(fd, &opened) == 0) && (::stat(name.c_str(), &named) == 0)
				&& (opened.st_dev == named.st_dev) && (opened.st_ino == named.st_ino));
		}

		// Whether the name still leads to the open file, and to no other name (a temporary linked
		// elsewhere is not one to empty).
		[[nodiscard]] static bool StillNamed(const int fd, const std::string& name)
		{
			struct stat opened{};
			return (Names(fd, name) && (::fstat(fd, &opened) == 0) && (opened.st_nlink == 1));
		}

		// The file that a path names: every link followed, also a link to a file that does not exist
		// yet (a save makes that file and keeps the link), so that all names of one file meet at one
		// temporary and one lock.
		[[nodiscard]] static std::filesystem::path TargetOf(const std::string& native, std::error_code& error)
		{
			// weakly_canonical follows every link that leads to something; one that leads to nothing
			// yet is left as the last part of the path.
			std::filesystem::path target = std::filesystem::weakly_canonical(native, error);
			for (int links = 0; !error; ++links)
			{
				std::error_code notALink;
				const std::filesystem::path next = std::filesystem::read_symlink(target, notALink);
				if (notALink)
				{
					return target;
				}
				if (links == 40) // as many as the system follows
				{
					error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
					break;
				}
				target = std::filesystem::weakly_canonical(target.parent_path() / next, error);
			}
			return {};
		}

		// The temporary file of a file: ".<name>.writing" beside it, so that every writer of one
		// file meets at this one name (and the lock on it) even before the file exists, and one
		// that a killed process left is taken up by the next, not piled up.
		[[nodiscard]] static std::filesystem::path TemporaryOf(const std::filesystem::path& target)
		{
			return (target.parent_path() / ("." + target.filename().string() + ".writing"));
		}

		// Whether a Trunc writer is writing the replacement of the file (and holds its temporary),
		// still at the deadline.
		[[nodiscard]] static bool IsBeingReplaced(const std::string& native, const Clock::time_point deadline)
		{
			std::error_code error;
			const std::filesystem::path target = TargetOf(native, error);
			if (error || !target.has_filename())
			{
				return false;
			}
			const int fd = ::open(TemporaryOf(target).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
			if (fd < 0)
			{
				return false;
			}
			const bool held = HeldByAnother(fd, deadline);
			::close(fd);
			return held;
		}

		// Opens the file itself (with flags: O_CREAT makes it when missing) and locks it, for a writer
		// that writes it in place. The lock comes before anything is changed, so a refused open
		// leaves the other writer's file intact. A Trunc writer looks at this lock after it has taken
		// its temporary's, and this writer at the temporary after taking this lock: whichever comes
		// second sees the other. The writer waited for may have removed the file or put another in
		// its place: the name is then opened again, so that no writer writes a file that has gone.
		static int OpenLocked(const std::string& native, const Clock::time_point deadline, const int flags)
		{
			for (int attempt = 0;; ++attempt)
			{
				if (IsBeingReplaced(native, deadline))
				{
					errno = EWOULDBLOCK;
					return -1;
				}
				const int fd = OpenRetrying(native, (O_WRONLY | O_CLOEXEC | flags));
				if (fd < 0)
				{
					return -1;
				}
				if (!Lock(fd, LOCK_EX, deadline))
				{
					return Fail(fd);
				}
				if (IsBeingReplaced(native, Clock::now()))
				{
					::close(fd);
					errno = EWOULDBLOCK;
					return -1;
				}
				if (Names(fd, native))
				{
					return fd;
				}
				::close(fd);
				if ((8 <= attempt) && (deadline <= Clock::now()))
				{
					errno = EWOULDBLOCK;
					return -1;
				}
			}
		}

		// Append, and Trunc on what is no file to replace (a device, a pipe): written as it stands.
		static int openInPlace(const std::string& native, const bool append, const Clock::time_point deadline)
		{
			const int fd = OpenLocked(native, deadline, O_CREAT);
			if (fd < 0)
			{
				return -1;
			}
			const bool ok = (append ? (::lseek(fd, 0, SEEK_END) >= 0) : (::ftruncate(fd, 0) == 0));
			return (ok ? fd : Fail(fd));
		}

		// What a Trunc open cannot do with a temporary is refused for these reasons by the folder
		// (it may not be written, or holds another user's temporary), not by the file.
		static constexpr int FolderRefused = -2;

		// A Trunc open replaces the file with its temporary, unless the temporary would lose what
		// only the file itself has: other names (hard links), which a rename would split off the
		// new content, or a folder that refuses the temporary (a writable Data.ini in an install
		// folder its user may not write), where the file's own rights decide, as for any file
		// opened for writing. Those files are written in memory and copied into the file itself at
		// close(), under the file's lock: a failed or dropped save still leaves the file as it was,
		// but a kill or a crash during the copy leaves part of the new content in it. A full disk or
		// a read-only file system fails the open or the close, and leaves the file.
		static int openTrunc(const std::string& native, Replacement& replacing, const Clock::time_point deadline)
		{
			std::error_code error;
			const std::filesystem::path target = TargetOf(native, error);
			if (error)
			{
				errno = error.value();
				return -1;
			}
			if (target.empty() || !target.has_filename())
			{
				return openInPlace(native, false, deadline);
			}
			const std::string targetName = target.string();
			if (struct stat st{}; ::stat(targetName.c_str(), &st) == 0)
			{
				if (!S_ISREG(st.st_mode))
				{
					return openInPlace(native, false, deadline);
				}
				if (1 < st.st_nlink)
				{
					return openCopyingIn(targetName, replacing, deadline);
				}
			}
			const int fd = openReplacement(target, replacing, deadline);
			return ((fd == FolderRefused) ? openCopyingIn(targetName, replacing, deadline) : fd);
		}

		// The file itself, locked from the open to the end of the copy into it at close(); the
		// writer writes to memory until then. A file not made yet is written as a file without a
		// name in its folder, which close() names when it is whole: until then no reader sees an
		// empty or part file, and a failed, killed or crashed save leaves none. Where the file system
		// makes no such files, the file is made (empty) at once, and removed again by a failed save.
		static int openCopyingIn(const std::string& target, Replacement& replacing, const Clock::time_point deadline)
		{
			for (int attempt = 0;; ++attempt)
			{
				bool made = false;
				int file = OpenLocked(target, deadline, 0);
				if ((file < 0) && (errno == ENOENT))
				{
					const std::string folder = std::filesystem::path{ target }.parent_path().string();
					if (const int unnamed = OpenRetrying(folder, (O_TMPFILE | O_RDWR | O_CLOEXEC)); 0 <= unnamed)
					{
						replacing.target = target;
						replacing.unnamed = true;
						return unnamed;
					}
					if ((errno != EOPNOTSUPP) && (errno != EISDIR))
					{
						return -1;
					}
					file = OpenLocked(target, deadline, (O_CREAT | O_EXCL));
					made = (0 <= file);
				}
				if (0 <= file)
				{
					const int stage = ::memfd_create("morvane-save", MFD_CLOEXEC);
					if (stage < 0)
					{
						if (made)
						{
							::unlink(target.c_str());
						}
						return Fail(file);
					}
					replacing.target = target;
					replacing.file = file;
					replacing.madeFile = made;
					return stage;
				}
				// The file went (ENOENT) or came (EEXIST) meanwhile: another saver's.
				if ((errno != ENOENT) && (errno != EEXIST))
				{
					return -1;
				}
				if ((8 <= attempt) && (deadline <= Clock::now()))
				{
					errno = EWOULDBLOCK;
					return -1;
				}
			}
		}

		// Gives the file without a name (written whole) its name, on the disk first. Where another
		// saver has made the file meanwhile, the bytes are copied into that file under its lock
		// instead, as into any file written in place. False, with errno, on a failure.
		[[nodiscard]] static bool Name(const int unnamed, const std::string& target, const Clock::time_point deadline)
		{
			if (::fsync(unnamed) != 0)
			{
				return false;
			}
			const std::string self = ("/proc/self/fd/" + std::to_string(unnamed));
			for (int attempt = 0;; ++attempt)
			{
				if ((::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0)
					|| ((errno == ENOENT) && (::linkat(unnamed, "", AT_FDCWD, target.c_str(), AT_EMPTY_PATH) == 0))) // no /proc
				{
					return true;
				}
				if (errno != EEXIST)
				{
					return false;
				}
				if (const int file = OpenLocked(target, deadline, 0); 0 <= file)
				{
					const bool copied = CopyInto(file, unnamed);
					const int error = errno;
					::close(file);
					errno = error;
					return copied;
				}
				if ((errno != ENOENT) || ((8 <= attempt) && (deadline <= Clock::now())))
				{
					return false;
				}
			}
		}

		// The file's temporary, locked from before it is emptied until close() has renamed it over
		// the file. FolderRefused when the folder does not let this user make or open it; a folder
		// that cannot hold it for other reasons (a read-only or full file system) fails the open,
		// as does a file that may not be written: nothing is then changed.
		static int openReplacement(const std::filesystem::path& target, Replacement& replacing, const Clock::time_point deadline)
		{
			const std::string temporary = TemporaryOf(target).string();
			int fd = -1;
			for (int attempt = 0;; ++attempt)
			{
				fd = OpenRetrying(temporary, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW);
				if (fd < 0)
				{
					return (((errno == EACCES) || (errno == EPERM)) ? FolderRefused : -1);
				}
				if (!Lock(fd, LOCK_EX, deadline))
				{
					return Fail(fd);
				}
				if (StillNamed(fd, temporary))
				{
					break;
				}
				// Another writer's finished replacement, or a temporary that is also another file:
				// that name is dropped (still locked), and the next turn makes a new one.
				if (struct stat st{}; (::fstat(fd, &st) == 0) && (1 < st.st_nlink))
				{
					::unlink(temporary.c_str());
				}
				::close(fd);
				if ((8 <= attempt) && (deadline <= Clock::now()))
				{
					errno = EWOULDBLOCK;
					return -1;
				}
			}

			// What a refused open leaves: nothing (the temporary, also one that a killed save left,
			// goes while it is still locked).
			const auto refuse = [&](const int reason) {
				::unlink(temporary.c_str());
				::close(fd);
				errno = reason;
				return -1;
			};

			// The file itself (looked at now: a writer waited for may just have made it): one that
			// may not be written is refused, as writing it in place would be; one that a writer
			// holds in place (Append) is waited for. The replacement keeps its rights.
			if (const int targetFd = OpenRetrying(target.string(), O_WRONLY | O_CLOEXEC); targetFd < 0)
			{
				if (errno != ENOENT)
				{
					return refuse(errno);
				}
			}
			else
			{
				struct stat targetStat{};
				int refusal = 0;
				if (::fstat(targetFd, &targetStat) != 0)
				{
					refusal = errno;
				}
				else if (HeldByAnother(targetFd, deadline))
				{
					refusal = EWOULDBLOCK;
				}
				else if ((::fchmod(fd, (targetStat.st_mode & 07777)) != 0) && (errno != EPERM))
				{
					refusal = errno;
				}
				::close(targetFd);
				if (refusal != 0)
				{
					return refuse(refusal);
				}
			}
			if (::ftruncate(fd, 0) != 0)
			{
				return refuse(errno);
			}
			replacing.target = target.string();
			replacing.temporary = temporary;
			return fd;
		}

		// Copies what was written (in memory) into the file itself: the room first, so that a full
		// disk fails before the file is touched; then over the old bytes from the start, the end
		// cut, and onto the disk. False, with errno, on a failure.
		[[nodiscard]] static bool CopyInto(const int file, const int stage)
		{
			struct stat st{};
			if (::fstat(stage, &st) != 0)
			{
				return false;
			}
			const auto size = static_cast<size_t>(st.st_size);
			if ((0 < size) && (::fallocate(file, FALLOC_FL_KEEP_SIZE, 0, st.st_size) != 0)
				&& (errno != EOPNOTSUPP) && (errno != ENOSYS) && (errno != EINVAL))
			{
				return false;
			}
			if (::lseek(file, 0, SEEK_SET) != 0)
			{
				return false;
			}
			if (0 < size)
			{
				void* const bytes = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, stage, 0);
				if (bytes == MAP_FAILED)
				{
					return false;
				}
				const int64 written = WriteAll(file, static_cast<const uint8*>(bytes), static_cast<int64>(size));
				const int error = errno;
				::munmap(bytes, size);
				errno = error;
				if (written != static_cast<int64>(size))
				{
					return false;
				}
			}
			return ((::ftruncate(file, st.st_size) == 0) && (::fsync(file) == 0));
		}

		// Writes over short writes, each call below 1 GiB; the bytes written, with errno set when
		// that is fewer than size.
		static int64 WriteAll(const int fd, const uint8* src, const int64 size)
		{
			int64 written = 0;
			while (written < size)
			{
				const size_t chunk = static_cast<size_t>(std::min<int64>(size - written, int64{ 1 } << 30));
				const ssize_t n = ::write(fd, src + written, chunk);
				if (n < 0)
				{
					if (errno == EINTR)
					{
						continue;
					}
					break;
				}
				if (n == 0)
				{
					errno = ENOSPC;
					break;
				}
				written += n;
			}
			return written;
		}

		// The first failure is logged; later ones would only repeat it (a full disk fails every
		// block).
		void fail()
		{
			if (!m_failed)
			{
				const String reason = GetLastErrorMessage();
				LogToEngine(LogLevel::Fail, Fmt(U"❌ BinaryWriter `{0}`: write failed. {1}", m_fullPath, reason));
			}
			m_failed = true;
		}

		int64 writeDirect(const uint8* src, const int64 size)
		{
			const int64 written = WriteAll(m_fd, src, size);
			if (written < size)
			{
				fail();
			}
			return written;
		}

		void flush()
		{
			if (m_bufferedSize > 0)
			{
				const int64 buffered = m_bufferedSize;
				m_bufferedSize = 0;
				writeDirect(m_buffer.get(), buffered);
			}
		}
	};

	// A whole-file save is a Trunc writer that waits for another saver of the file and, when the
	// writing fails, drops what it wrote.
	class detail::WholeFileSave
	{
	public:
		[[nodiscard]] static bool Run(const FilePathView path, const std::function<bool(IWriter&)>& write, const std::chrono::milliseconds wait)
		{
			BinaryWriter writer;
			if (!writer.pImpl->open(path, OpenMode::Trunc, wait))
			{
				return false;
			}
			bool written = false;
			try
			{
				written = write(writer);
			}
			catch (...)
			{
				// Closed while unwinding, the half-written temporary would become the file.
				writer.pImpl->discard();
				throw;
			}
			if (!written)
			{
				writer.pImpl->discard();
			}
			const bool closed = writer.close();
			return (written && closed);
		}
	};

	bool WriteFileAtomically(const FilePathView path, const std::function<bool(IWriter&)>& write)
	{
		return detail::WholeFileSave::Run(path, write, SaverWait);
	}

	bool detail::WriteFileAtomically(const FilePathView path, const std::function<bool(IWriter&)>& write, const std::chrono::milliseconds wait)
	{
		return WholeFileSave::Run(path, write, wait);
	}

	BinaryWriter::BinaryWriter()
		: pImpl{ std::make_shared<BinaryWriterDetail>() } {}

	BinaryWriter::BinaryWriter(const FilePathView path, const OpenMode openMode)
		: pImpl{ std::make_shared<BinaryWriterDetail>() }
	{
		pImpl->open(path, openMode);
	}

	bool BinaryWriter::open(const FilePathView path, const OpenMode openMode)
	{
		return pImpl->open(path, openMode);
	}

	bool BinaryWriter::close()
	{
		return pImpl->close();
	}

	void BinaryWriter::clear()
	{
		pImpl->clear();
	}

	bool BinaryWriter::isOpen() const
	{
		return pImpl->isOpen();
	}

	int64 BinaryWriter::size() const
	{
		return pImpl->size();
	}

	int64 BinaryWriter::getPos() const
	{
		return pImpl->getPos();
	}

	bool BinaryWriter::setPos(const int64 pos)
	{
		return pImpl->setPos(pos);
	}

	int64 BinaryWriter::write(const void* src, const int64 size)
	{
		return pImpl->write(src, size);
	}

	bool BinaryWriter::hasFailed() const
	{
		return pImpl->hasFailed();
	}

	const FilePath& BinaryWriter::path() const
	{
		return pImpl->fullPath();
	}
}
