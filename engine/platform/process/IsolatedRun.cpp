#include "platform/process/IsolatedRun.hpp"
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace qrv::platform
{
	IsolatedOutput::IsolatedOutput(IsolatedOutput&& other) noexcept
		: m_data{ std::exchange(other.m_data, nullptr) }
		, m_size{ std::exchange(other.m_size, 0) } {}

	IsolatedOutput& IsolatedOutput::operator=(IsolatedOutput&& other) noexcept
	{
		if (this != &other)
		{
			IsolatedOutput old{ std::move(*this) };
			m_data = std::exchange(other.m_data, nullptr);
			m_size = std::exchange(other.m_size, 0);
		}
		return *this;
	}

	IsolatedOutput::~IsolatedOutput()
	{
		if (m_data)
		{
			::munmap(const_cast<void*>(m_data), m_size);
		}
	}

	bool WriteAll(const int fd, const void* data, std::size_t size) noexcept
	{
		const char* bytes = static_cast<const char*>(data);
		while (size > 0)
		{
			const ssize_t written = ::write(fd, bytes, size);
			if (written < 0)
			{
				if (errno == EINTR)
				{
					continue;
				}
				return false;
			}
			bytes += written;
			size -= static_cast<std::size_t>(written);
		}
		return true;
	}

	namespace
	{
		class FileDescriptor
		{
		public:
			explicit FileDescriptor(const int fd) noexcept : m_fd{ fd } {}

			FileDescriptor(const FileDescriptor&) = delete;

			FileDescriptor& operator=(const FileDescriptor&) = delete;

			~FileDescriptor()
			{
				if (0 <= m_fd)
				{
					::close(m_fd);
				}
			}

			[[nodiscard]] int get() const noexcept { return m_fd; }

		private:
			int m_fd;
		};

		[[noreturn]] void RunChild(const std::function<bool(int)>& work, const int outputFD)
		{
			for (const int signal : { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP })
			{
				std::signal(signal, SIG_DFL);
			}

			// What a failing library prints (a panic's message, a warning) is the child's own: the
			// caller reports the failure.
			const int null = ::open("/dev/null", (O_WRONLY | O_CLOEXEC));
			if (0 <= null)
			{
				::dup2(null, STDERR_FILENO);
			}

			// Whatever the work throws ends here, a panic unwinding out of a library's own language
			// included: the caller's frames above belong to the program, not to this copy.
			bool done = false;
			try
			{
				done = work(outputFD);
			}
			catch (...)
			{
			}
			::_exit(done ? 0 : 1);
		}

		// Waits for the child to end, at most until `deadline`; true when it ended by itself with 0.
		[[nodiscard]] bool AwaitChild(const pid_t child, const std::chrono::steady_clock::time_point deadline)
		{
			const FileDescriptor pidfd{ static_cast<int>(::syscall(SYS_pidfd_open, child, 0)) };
			int status = 0;

			for (;;)
			{
				const pid_t reaped = ::waitpid(child, &status, WNOHANG);
				if (reaped == child)
				{
					return (WIFEXITED(status) && (WEXITSTATUS(status) == 0));
				}
				if ((reaped < 0) && (errno != EINTR))
				{
					return false;
				}

				const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
				if (left.count() <= 0)
				{
					::kill(child, SIGKILL);
					while ((::waitpid(child, &status, 0) < 0) && (errno == EINTR)) {}
					return false;
				}

				if (0 <= pidfd.get())
				{
					pollfd entry{ pidfd.get(), POLLIN, 0 };
					(void)::poll(&entry, 1, static_cast<int>(std::min<std::int64_t>(left.count(), 1000)));
				}
				else
				{
					// A kernel without pidfds: look again in a millisecond.
					::usleep(1000);
				}
			}
		}
	}

	std::optional<IsolatedOutput> RunIsolated(const std::function<bool(int)>& work, const std::chrono::milliseconds timeout)
	{
		const FileDescriptor output{ ::memfd_create("morvane-isolated", MFD_CLOEXEC) };
		if (output.get() < 0)
		{
			return std::nullopt;
		}

		const auto deadline = (std::chrono::steady_clock::now() + timeout);
		const pid_t child = ::fork();
		if (child < 0)
		{
			return std::nullopt;
		}
		if (child == 0)
		{
			RunChild(work, output.get());
		}

		if (not AwaitChild(child, deadline))
		{
			return std::nullopt;
		}

		struct stat info{};
		if (::fstat(output.get(), &info) != 0)
		{
			return std::nullopt;
		}
		if (info.st_size == 0)
		{
			return IsolatedOutput{};
		}

		const std::size_t size = static_cast<std::size_t>(info.st_size);
		void* const data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, output.get(), 0);
		if (data == MAP_FAILED)
		{
			return std::nullopt;
		}
		return IsolatedOutput{ data, size };
	}
}
