#include "platform/process/IsolatedRun.hpp"
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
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

	int IsolatedOutput::MakeFile() noexcept
	{
		return ::memfd_create("morvane-helper-output", (MFD_CLOEXEC | MFD_ALLOW_SEALING));
	}

	std::optional<IsolatedOutput> IsolatedOutput::Map(const int fd, const std::uint64_t largest, const char*& why)
	{
		// Sealed before it is measured or read: a process that kept the file (or opened it again
		// through /proc) could otherwise cut it under the mapping, which then faults on every page
		// past the new end, or change what was already checked. The seals are the file's, whoever
		// set them: a child that sealed it first (with F_SEAL_SEAL too) has sealed it as well.
		constexpr int Needed = (F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE);
		(void)::fcntl(fd, F_ADD_SEALS, (Needed | F_SEAL_SEAL));
		const int seals = ::fcntl(fd, F_GET_SEALS);
		if ((seals < 0) || ((seals & Needed) != Needed))
		{
			why = "the answer could not be sealed (its writer still maps it, or sealed it against sealing)";
			return std::nullopt;
		}

		struct stat info{};
		if (::fstat(fd, &info) != 0)
		{
			why = "the answer could not be read";
			return std::nullopt;
		}
		if (largest < static_cast<std::uint64_t>(info.st_size))
		{
			why = "the answer is larger than the program takes";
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
			why = "the answer could not be mapped";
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
		// caller reports the failure. A sanitizer's report is the program's to see.
		if constexpr (Sanitized)
		{
			return;
		}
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
}
