/*
 * Maps a whole file in the constructor and unmaps it in the destructor, so a span from bytes() is
 * valid only while the object lives.
 */
#include "platform/delayload/MappedFile.hpp"
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace qrv::platform::delayload
{
	MappedFile::MappedFile(const std::string& path)
	{
		const int fd = ::open(path.c_str(), (O_RDONLY | O_CLOEXEC));
		if (fd < 0)
		{
			m_error = errno;
			return;
		}
		struct stat status{};
		if (::fstat(fd, &status) == 0)
		{
			m_device = status.st_dev;
			m_inode = status.st_ino;
			// mmap refuses a length of zero, so an empty file keeps the null span while error()
			// stays 0.
			if (S_ISREG(status.st_mode) && (status.st_size > 0))
			{
				void* data = ::mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
				if (data != MAP_FAILED)
				{
					m_data = static_cast<const std::uint8_t*>(data);
					m_size = static_cast<size_t>(status.st_size);
				}
			}
		}
		::close(fd);
	}

	MappedFile::~MappedFile()
	{
		if (m_data)
		{
			::munmap(const_cast<std::uint8_t*>(m_data), m_size);
		}
	}
}
