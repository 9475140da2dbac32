#include "base/BinaryWriter.hpp"
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include "base/Format.hpp"
#include "base/SystemInfo.hpp"
#include "base/Log.hpp"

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

			const int fd = openFile(path, openMode);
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
			if (::close(m_fd) != 0)
			{
				fail();
			}
			m_fd = -1;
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
		FilePath m_fullPath;
		int m_fd = -1;
		bool m_isOpen = false;
		bool m_failed = false;
		std::unique_ptr<uint8[]> m_buffer;
		int64 m_bufferedSize = 0;

		static int openFile(const FilePathView path, const OpenMode openMode)
		{
			const uint8 mode = static_cast<uint8>(openMode);
			const bool append = ((mode & static_cast<uint8>(OpenMode::Append)) != 0);
			const bool truncate = ((mode & static_cast<uint8>(OpenMode::Trunc)) != 0);
			if ((!append && !truncate) || (path.find(U'\0') != FilePathView::npos))
			{
				errno = EINVAL;
				return -1;
			}

			int fd = -1;
			do
			{
				fd = ::open(detail::ToNativePath(path).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
			} while ((fd < 0) && (errno == EINTR));
			if (fd < 0)
			{
				return -1;
			}

			// Nobody else may write the file while it is held here. The lock comes before the file
			// is emptied, so a refused open leaves the other writer's file intact.
			if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
			{
				if ((errno == EWOULDBLOCK) || (errno == EINTR))
				{
					const int error = errno;
					::close(fd);
					errno = error;
					return -1;
				}
				// A file system without locks: carry on unlocked.
			}

			const bool ok = (append ? (::lseek(fd, 0, SEEK_END) >= 0) : (::ftruncate(fd, 0) == 0));
			if (!ok)
			{
				const int error = errno;
				::close(fd);
				errno = error;
				return -1;
			}
			return fd;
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
