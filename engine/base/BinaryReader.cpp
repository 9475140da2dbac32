/*
 * Serves bytes from an embedded resource in memory or from a POSIX file descriptor behind one
 * interface. The public methods check their arguments and forward to a shared detail object, where
 * reads and lookaheads meet in one copy routine that trims the request to the size taken at
 * opening. File requests then go through a block buffer or, when large, straight to pread, which
 * leaves the descriptor's own offset alone, so the position kept here is the only one. A closed
 * reader has size 0, which makes reads return 0 without a separate check.
 */
#include "base/BinaryReader.hpp"
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "base/Format.hpp"
#include "base/Log.hpp"

namespace qrv
{
	class BinaryReader::BinaryReaderDetail
	{
	public:
		BinaryReaderDetail() = default;

		// The object owns a file descriptor, and a copy would close it a second time.
		BinaryReaderDetail(const BinaryReaderDetail&) = delete;
		BinaryReaderDetail& operator=(const BinaryReaderDetail&) = delete;

		~BinaryReaderDetail()
		{
			close();
		}

		bool open(const FilePathView path)
		{
			// Closing first resets size and position, so an open that fails below leaves an empty,
			// closed reader.
			close();

			if (FileSystem::IsResourcePath(path))
			{
				const auto resource = EmbeddedResources::Find(path);
				if (!resource)
				{
					LogToEngine(LogLevel::Fail, Fmt(U"❌ BinaryReader: Failed to open resource \"{0}\"", path));
					return false;
				}

				m_resourceData = resource->data;
				m_resourcePos = 0;
				m_size = resource->size;
				m_fullPath = FilePath{ path };
				m_isOpen = true;
				LogToEngine(LogLevel::Info, Fmt(U"📤 BinaryReader: Opened resource \"{0}\" size: {1}", path, FormatDataSize(m_size)));
				return true;
			}

			// Others may go on reading and writing the file while it is open here.
			int fd = -1;
			struct stat st{};
			// A path with an embedded NUL is refused, because c_str() would end there and name a
			// different file.
			if (!path.empty() && (path.find(U'\0') == FilePathView::npos))
			{
				do
				{
					fd = ::open(detail::ToNativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
				} while ((fd < 0) && (errno == EINTR));
			}
			// open() with O_RDONLY succeeds on a directory, so directories are turned away here.
			if ((fd >= 0) && ((::fstat(fd, &st) != 0) || S_ISDIR(st.st_mode)))
			{
				::close(fd);
				fd = -1;
			}
			if (fd < 0)
			{
				LogToEngine(LogLevel::Fail, Fmt(U"❌ BinaryReader: Failed to open the file `{0}`", path));
				return false;
			}

			m_fd = fd;
			m_filePos = 0;
			// Only a regular file reports a usable length; anything else opens with size 0, and
			// copy() then finds nothing to read.
			m_size = (S_ISREG(st.st_mode) ? static_cast<int64>(st.st_size) : 0);
			m_fullPath = FileSystem::FullPath(path);
			m_isOpen = true;
			LogToEngine(LogLevel::Info, Fmt(U"📤 BinaryReader: File `{0}` opened (size: {1})", m_fullPath, FormatDataSize(m_size)));
			return true;
		}

		void close()
		{
			if (!m_isOpen)
			{
				return;
			}

			if (m_resourceData)
			{
				m_resourceData = nullptr;
				m_resourcePos = 0;
				LogToEngine(LogLevel::Info, Fmt(U"📥 BinaryReader: Resource `{0}` closed", m_fullPath));
			}
			else
			{
				::close(m_fd);
				m_fd = -1;
				m_filePos = 0;
				m_buffer.reset();
				m_bufferStart = m_bufferLength = 0;
				LogToEngine(LogLevel::Info, Fmt(U"📥 BinaryReader: File `{0}` closed", m_fullPath));
			}

			m_isOpen = false;
			m_size = 0;
			m_fullPath.clear();
		}

		bool isOpen() const noexcept { return m_isOpen; }

		int64 size() const noexcept { return m_size; }

		// A non-null resource pointer marks the source as a resource and selects which position
		// counts.
		int64 getPos() const noexcept { return (m_resourceData ? m_resourcePos : m_filePos); }

		const FilePath& fullPath() const noexcept { return m_fullPath; }

		void setPosUnchecked(const int64 pos) noexcept
		{
			(m_resourceData ? m_resourcePos : m_filePos) = pos;
		}

		// Copies from pos (already checked to lie in [0, size]); moves the position after the
		// bytes when advance is set.
		int64 copy(void* dst, const int64 pos, const int64 size, const bool advance)
		{
			if (advance)
			{
				setPosUnchecked(pos); // a read at pos moves there, even when nothing is left to read
			}

			// Subtracting from the size, rather than adding to pos, keeps a huge request from
			// overflowing. With 100 bytes, pos 90 and size 20, 10 bytes are wanted.
			const int64 wanted = std::min(size, (m_size - pos));
			if (wanted <= 0)
			{
				return 0;
			}

			int64 n = 0;
			if (m_resourceData)
			{
				std::memcpy(dst, m_resourceData + pos, static_cast<size_t>(wanted));
				n = wanted;
			}
			else
			{
				n = readFile(static_cast<uint8*>(dst), pos, wanted);
				if (n < 0)
				{
					LogToEngine(LogLevel::Fail, Fmt(U"❌ BinaryReader `{0}`: ReadFile() failed", m_fullPath));
					return 0;
				}
			}

			if (advance)
			{
				setPosUnchecked(pos + n);
			}
			return n;
		}

	private:
		static constexpr int64 BufferSize = 16384;

		FilePath m_fullPath;
		// Borrowed from the embedded resource and not freed here.
		const uint8* m_resourceData = nullptr;
		int64 m_resourcePos = 0;
		int64 m_filePos = 0;
		int64 m_size = 0;
		int m_fd = -1;
		bool m_isOpen = false;

		// Small reads (a decoder taking a header field by field) are served from one block of the
		// file, so they do not cost a system call each.
		std::unique_ptr<uint8[]> m_buffer;
		int64 m_bufferStart = 0;
		int64 m_bufferLength = 0;

		// pread() until size bytes or the end of the file; -1 on a read error.
		int64 readAt(uint8* dst, int64 pos, const int64 size) const
		{
			// pread() may deliver fewer bytes than asked, so the loop goes on from pos + total.
			int64 total = 0;
			while (total < size)
			{
				const ssize_t n = ::pread(m_fd, dst + total, static_cast<size_t>(size - total), static_cast<off_t>(pos + total));
				if (n < 0)
				{
					if (errno == EINTR)
					{
						continue;
					}
					return -1;
				}
				if (n == 0)
				{
					break; // the file ends early: it shrank after it was opened
				}
				total += n;
			}
			return total;
		}

		int64 readFile(uint8* dst, const int64 pos, const int64 size)
		{
			// A request of at least a whole block gains nothing from the buffer and is read
			// directly into dst, leaving the buffered block as it was.
			if (size >= BufferSize)
			{
				return readAt(dst, pos, size);
			}

			// The block must hold the whole request. With bytes 0 to 16383 buffered, 8 bytes at
			// 16380 end at 16388, so a new block is read starting at 16380.
			if ((pos < m_bufferStart) || ((pos + size) > (m_bufferStart + m_bufferLength)))
			{
				if (!m_buffer)
				{
					m_buffer = std::make_unique<uint8[]>(BufferSize);
				}
				m_bufferStart = pos;
				// Emptied before the read, so that a failed read leaves no old length paired with
				// the new start.
				m_bufferLength = 0;
				const int64 n = readAt(m_buffer.get(), pos, BufferSize);
				if (n < 0)
				{
					return -1;
				}
				m_bufferLength = n;
			}

			// The refill can come back shorter than the request when the file has shrunk; the
			// clamp then limits the copy to the bytes present.
			const int64 n = std::clamp<int64>((m_bufferStart + m_bufferLength) - pos, 0, size);
			std::memcpy(dst, m_buffer.get() + (pos - m_bufferStart), static_cast<size_t>(n));
			return n;
		}
	};

	BinaryReader::BinaryReader()
		: pImpl{ std::make_shared<BinaryReaderDetail>() } {}

	BinaryReader::BinaryReader(const FilePathView path)
		: pImpl{ std::make_shared<BinaryReaderDetail>() }
	{
		pImpl->open(path);
	}

	bool BinaryReader::isOpen() const
	{
		return pImpl->isOpen();
	}

	int64 BinaryReader::size() const
	{
		return pImpl->size();
	}

	int64 BinaryReader::getPos() const
	{
		return pImpl->getPos();
	}

	bool BinaryReader::setPos(const int64 pos)
	{
		// A position equal to the size is valid and means the end.
		if ((pos < 0) || (pImpl->size() < pos))
		{
			return false;
		}
		pImpl->setPosUnchecked(pos);
		return true;
	}

	int64 BinaryReader::skip(const int64 offset)
	{
		const int64 pos = pImpl->getPos();
		const int64 size = pImpl->size();
		// Both directions stop at the ends of the source. With size 100 and pos 30, an offset of
		// -50 gives 0 and one of 90 gives 100. Raising a negative offset to at least -size before
		// negating it keeps the smallest int64 from overflowing.
		const int64 next = ((offset < 0) ? (pos - std::min(pos, -std::max(offset, -size))) : (pos + std::min(offset, size - pos)));
		pImpl->setPosUnchecked(next);
		return next;
	}

	int64 BinaryReader::read(void* dst, const int64 pos, const int64 size)
	{
		// Rejected arguments leave the position unchanged, whereas pos equal to the size passes
		// and moves the reader to the end.
		if ((dst == nullptr) || (size <= 0) || (pos < 0) || (pImpl->size() < pos))
		{
			return 0;
		}
		return pImpl->copy(dst, pos, size, true);
	}

	int64 BinaryReader::read(void* dst, const int64 size)
	{
		if ((dst == nullptr) || (size <= 0))
		{
			return 0;
		}
		return pImpl->copy(dst, pImpl->getPos(), size, true);
	}

	int64 BinaryReader::lookahead(void* dst, const int64 pos, const int64 size) const
	{
		if ((dst == nullptr) || (size <= 0) || (pos < 0) || (pImpl->size() < pos))
		{
			return 0;
		}
		// With advance false the position stays put, though the shared block buffer may still be
		// refilled.
		return pImpl->copy(dst, pos, size, false);
	}

	int64 BinaryReader::lookahead(void* dst, const int64 size) const
	{
		if ((dst == nullptr) || (size <= 0))
		{
			return 0;
		}
		return pImpl->copy(dst, pImpl->getPos(), size, false);
	}

	const FilePath& BinaryReader::path() const
	{
		return pImpl->fullPath();
	}
}
