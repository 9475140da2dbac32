#include "base/BinaryWriter.hpp"
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include "base/Format.hpp"
#include "base/SystemInfo.hpp"
#include "base/Log.hpp"
#include "base/detail/ReplacementFile.hpp"

namespace qrv
{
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

		bool open(const FilePathView path, const OpenMode openMode)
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

			const int fd = openFile(path, openMode, m_replacing);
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
			if (m_replacing.active())
			{
				// The new content becomes the file only whole and on the disk; a failed write keeps
				// the old file.
				if (!m_failed && ((::fsync(m_fd) != 0) || (::rename(m_replacing.temporary.c_str(), m_replacing.target.c_str()) != 0)))
				{
					fail();
				}
				if (m_failed)
				{
					::unlink(m_replacing.temporary.c_str());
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
		// A file opened with Trunc is written to a temporary file beside it, which close() renames
		// over it: a crash, a kill or a failed write before then leaves the old file whole.
		struct Replacement
		{
			std::string target;     // the file replaced (links followed)
			std::string temporary;  // what the writer writes
			int targetFd = -1;      // holds the lock of an existing target

			[[nodiscard]] bool active() const noexcept { return !temporary.empty(); }

			void release() noexcept
			{
				if (0 <= targetFd)
				{
					::close(targetFd);
				}
				targetFd = -1;
				target.clear();
				temporary.clear();
			}
		};

		FilePath m_fullPath;
		Replacement m_replacing;
		int m_fd = -1;
		bool m_isOpen = false;
		bool m_failed = false;
		std::unique_ptr<uint8[]> m_buffer;
		int64 m_bufferedSize = 0;

		static int openFile(const FilePathView path, const OpenMode openMode, Replacement& replacing)
		{
			const uint8 mode = static_cast<uint8>(openMode);
			const bool append = ((mode & static_cast<uint8>(OpenMode::Append)) != 0);
			const bool truncate = ((mode & static_cast<uint8>(OpenMode::Trunc)) != 0);
			if ((!append && !truncate) || (path.find(U'\0') != FilePathView::npos))
			{
				errno = EINVAL;
				return -1;
			}

			const std::string native = detail::ToNativePath(path);
			if (!append)
			{
				if (const int fd = openReplacement(native, replacing); fd != NoReplacement)
				{
					return fd;
				}
			}
			return openInPlace(native, append);
		}

		static constexpr int NoReplacement = -2;

		// Nobody else may write the file while it is held here (a lock on the file itself, which
		// another writer tries before it changes anything).
		[[nodiscard]] static bool Lock(const int fd)
		{
			if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
			{
				// A file system without locks: carry on unlocked.
				return ((errno != EWOULDBLOCK) && (errno != EINTR));
			}
			return true;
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

		[[nodiscard]] static std::filesystem::path TemporaryOf(const std::filesystem::path& target)
		{
			return detail::ReplacementFileOf(target);
		}

		// Whether a Trunc writer is writing the replacement of the file (and holds its temporary).
		[[nodiscard]] static bool IsBeingReplaced(const std::string& native)
		{
			std::error_code error;
			const std::filesystem::path target = std::filesystem::weakly_canonical(native, error);
			if (error || !target.has_filename())
			{
				return false;
			}
			const int fd = ::open(TemporaryOf(target).c_str(), O_RDONLY | O_CLOEXEC);
			if (fd < 0)
			{
				return false;
			}
			const bool held = ((::flock(fd, LOCK_SH | LOCK_NB) != 0) && (errno == EWOULDBLOCK));
			::close(fd);
			return held;
		}

		static int openInPlace(const std::string& native, const bool append)
		{
			if (IsBeingReplaced(native))
			{
				errno = EWOULDBLOCK;
				return -1;
			}
			const int fd = OpenRetrying(native, O_WRONLY | O_CREAT | O_CLOEXEC);
			if (fd < 0)
			{
				return -1;
			}
			// The lock comes before the file is emptied, so a refused open leaves the other
			// writer's file intact.
			if (!Lock(fd))
			{
				return Fail(fd);
			}
			const bool ok = (append ? (::lseek(fd, 0, SEEK_END) >= 0) : (::ftruncate(fd, 0) == 0));
			return (ok ? fd : Fail(fd));
		}

		// The temporary file of a Trunc open: ".<name>.writing" beside the target, so that two
		// writers of one file meet at it (and lock each other out) even before the file exists, and
		// a temporary left by a killed process is reused, not piled up. NoReplacement when the
		// file is to be written in place: a device or a pipe, or a folder where no temporary can be
		// made although the file itself may be writable.
		static int openReplacement(const std::string& native, Replacement& replacing)
		{
			std::error_code error;
			std::filesystem::path target = std::filesystem::weakly_canonical(native, error);
			if (error || target.empty() || !target.has_filename())
			{
				return NoReplacement;
			}
			const std::filesystem::file_status status = std::filesystem::status(target, error);
			const bool exists = std::filesystem::exists(status);
			if (exists && !std::filesystem::is_regular_file(status))
			{
				return NoReplacement;
			}

			// The rights of the file and its lock: a file that may not be written is refused as an
			// in-place open would be.
			int targetFd = -1;
			struct stat targetStat{};
			if (exists)
			{
				targetFd = OpenRetrying(target.string(), O_WRONLY | O_CLOEXEC);
				if ((targetFd < 0) || (::fstat(targetFd, &targetStat) != 0))
				{
					return ((targetFd < 0) ? -1 : Fail(targetFd));
				}
				if (!Lock(targetFd))
				{
					return Fail(targetFd);
				}
			}

			const std::filesystem::path temporary = TemporaryOf(target);
			for (int attempt = 0; attempt < 8; ++attempt)
			{
				const int fd = OpenRetrying(temporary.string(), O_RDWR | O_CREAT | O_CLOEXEC);
				if (fd < 0)
				{
					if (0 <= targetFd)
					{
						::close(targetFd);
					}
					return NoReplacement;
				}
				if (!Lock(fd))
				{
					Fail(fd);
					return ((0 <= targetFd) ? Fail(targetFd) : -1);
				}
				// Another writer may have renamed this temporary into place between the open and
				// the lock: then the name is opened again.
				struct stat opened{}, named{};
				if ((::fstat(fd, &opened) != 0) || (::stat(temporary.c_str(), &named) != 0)
					|| (opened.st_dev != named.st_dev) || (opened.st_ino != named.st_ino))
				{
					::close(fd);
					continue;
				}
				if ((::ftruncate(fd, 0) != 0) || (exists && (::fchmod(fd, targetStat.st_mode & 07777) != 0) && (errno != EPERM)))
				{
					::unlink(temporary.c_str());
					if (0 <= targetFd)
					{
						::close(targetFd);
					}
					return Fail(fd);
				}
				replacing.target = target.string();
				replacing.temporary = temporary.string();
				replacing.targetFd = targetFd;
				return fd;
			}
			if (0 <= targetFd)
			{
				::close(targetFd);
			}
			errno = EWOULDBLOCK;
			return -1;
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
			// Loops over short writes; each call is kept below 1 GiB.
			int64 written = 0;
			while (written < size)
			{
				const size_t chunk = static_cast<size_t>(std::min<int64>(size - written, int64{ 1 } << 30));
				const ssize_t n = ::write(m_fd, src + written, chunk);
				if (n < 0)
				{
					if (errno == EINTR)
					{
						continue;
					}
					fail();
					break;
				}
				if (n == 0)
				{
					errno = ENOSPC;
					fail();
					break;
				}
				written += n;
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
