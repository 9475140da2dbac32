#include "platform/process/IsolatedRun.hpp"
#include "platform/process/FileDescriptor.hpp"
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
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

	std::optional<IsolatedOutput> IsolatedOutput::Map(const int fd)
	{
		struct stat info{};
		if (::fstat(fd, &info) != 0)
		{
			return std::nullopt;
		}
		if (info.st_size == 0)
		{
			return IsolatedOutput{};
		}

		const std::size_t size = static_cast<std::size_t>(info.st_size);
		void* const data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
		if (data == MAP_FAILED)
		{
			return std::nullopt;
		}
		return IsolatedOutput{ data, size };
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

	void detail::PrepareWorkerProcess() noexcept
	{
		for (const int signal : { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP })
		{
			std::signal(signal, SIG_DFL);
		}

		// What a failing library prints (a panic's message, a warning) is the worker's own: the
		// caller reports the failure.
		const int null = ::open("/dev/null", (O_WRONLY | O_CLOEXEC));
		if (0 <= null)
		{
			::dup2(null, STDERR_FILENO);
			::close(null);
		}
	}

	bool detail::RunWork(const std::function<bool()>& work) noexcept
	{
		try
		{
			return work();
		}
		catch (...)
		{
			return false;
		}
	}

	namespace
	{
		// The copy keeps none of the program's descriptors but the one it writes to (moved above
		// standard error if it lies there), and its standard input and output go nowhere: what
		// the program had open (a save's locked temporary, which a copy would hold locked after
		// the save had renamed it into place; a pipe's end, whose reader would wait for its end)
		// is not the copy's to hold while it works. The descriptor it keeps.
		[[nodiscard]] int KeepOnly(int outputFD) noexcept
		{
			if (outputFD <= STDERR_FILENO)
			{
				outputFD = ::fcntl(outputFD, F_DUPFD_CLOEXEC, (STDERR_FILENO + 1));
			}
			const int null = ::open("/dev/null", (O_RDWR | O_CLOEXEC));
			for (const int fd : { STDIN_FILENO, STDOUT_FILENO })
			{
				if (0 <= null)
				{
					(void)::dup2(null, fd);
				}
				else
				{
					(void)::close(fd);
				}
			}

			const auto closeRange = [](const unsigned first, const unsigned last) {
				if ((last < first) || (::close_range(first, last, 0) == 0))
				{
					return;
				}
				// A kernel without close_range: every descriptor the process may have.
				const long most = ::sysconf(_SC_OPEN_MAX);
				for (unsigned fd = first; (fd <= last) && (static_cast<long>(fd) < ((most < 0) ? 65536 : most)); ++fd)
				{
					(void)::close(static_cast<int>(fd));
				}
			};
			const auto kept = static_cast<unsigned>(outputFD);
			closeRange((STDERR_FILENO + 1), (kept - 1));
			closeRange((kept + 1), ~0U);
			return outputFD;
		}

		[[noreturn]] void RunChild(const std::function<bool(int)>& work, const int outputFD, const pid_t parent)
		{
			// A copy stuck on a lock another thread held at the fork ends with the program, should
			// the program end first (the forking thread waits for the copy, so it outlives it).
			(void)::prctl(PR_SET_PDEATHSIG, SIGKILL);
			if (::getppid() != parent)
			{
				::_exit(1);
			}
			const int output = KeepOnly(outputFD);
			if (output < 0)
			{
				::_exit(1);
			}
			detail::PrepareWorkerProcess();
			::_exit(detail::RunWork([&] { return work(output); }) ? 0 : 1);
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
		const pid_t parent = ::getpid();
		const pid_t child = ::fork();
		if (child < 0)
		{
			return std::nullopt;
		}
		if (child == 0)
		{
			RunChild(work, output.get(), parent);
		}

		if (not AwaitChild(child, deadline))
		{
			return std::nullopt;
		}

		return IsolatedOutput::Map(output.get());
	}
}
