// A file descriptor closed when it goes out of scope.
#pragma once
#include <utility>
#include <unistd.h>

namespace qrv::platform
{
	// Move-only: declaring the moves deletes the copies, and a moved-from object holds -1, so two
	// owners never close the same number.
	class FileDescriptor
	{
	public:
		FileDescriptor() = default;

		explicit FileDescriptor(const int fd) noexcept : m_fd{ fd } {}

		FileDescriptor(FileDescriptor&& other) noexcept : m_fd{ std::exchange(other.m_fd, -1) } {}

		FileDescriptor& operator=(FileDescriptor&& other) noexcept
		{
			if (this != &other)
			{
				reset(std::exchange(other.m_fd, -1));
			}
			return *this;
		}

		~FileDescriptor() { reset(); }

		[[nodiscard]] int get() const noexcept { return m_fd; }

		[[nodiscard]] explicit operator bool() const noexcept { return (0 <= m_fd); }

		// The new descriptor must not be the one already held: that would be closed here and its
		// number then kept.
		void reset(const int fd = -1) noexcept
		{
			if (0 <= m_fd)
			{
				::close(m_fd);
			}
			m_fd = fd;
		}

	private:
		int m_fd = -1;
	};
}
