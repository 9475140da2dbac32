#include "platform/process/HelperProcess.hpp"
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include "platform/process/FileDescriptor.hpp"

extern char** environ;

namespace qrv::platform
{
	namespace
	{
		// The helper finds its end of the socket here, and its parent's process id in this variable.
		constexpr int HelperSocketFD = 3;
		constexpr const char* HelperVariable = "MORVANE_HELPER_OF";

		// A request: where the work lies from RunInHelper's own code, and how many bytes of input
		// follow; the output file comes beside it. The answer is one byte: 1 done, 0 failed.
		struct Request
		{
			std::int64_t workOffset;
			std::uint64_t inputSize;
		};

		[[nodiscard]] std::uintptr_t Anchor() noexcept
		{
			return reinterpret_cast<std::uintptr_t>(&RunInHelper);
		}

		[[nodiscard]] bool ReadAll(const int fd, void* data, std::size_t size) noexcept
		{
			char* bytes = static_cast<char*>(data);
			while (size > 0)
			{
				const ssize_t got = ::read(fd, bytes, size);
				if (got < 0)
				{
					if (errno == EINTR)
					{
						continue;
					}
					return false;
				}
				if (got == 0)
				{
					return false;
				}
				bytes += got;
				size -= static_cast<std::size_t>(got);
			}
			return true;
		}

		[[nodiscard]] bool SendAll(const int fd, const void* data, std::size_t size) noexcept
		{
			const char* bytes = static_cast<const char*>(data);
			while (size > 0)
			{
				const ssize_t sent = ::send(fd, bytes, size, MSG_NOSIGNAL);
				if (sent < 0)
				{
					if (errno == EINTR)
					{
						continue;
					}
					return false;
				}
				bytes += sent;
				size -= static_cast<std::size_t>(sent);
			}
			return true;
		}

		// ---- In the helper --------------------------------------------------------------------

		// The request's header and the output file that comes with its first bytes.
		[[nodiscard]] bool ReceiveRequest(const int socket, Request& request, FileDescriptor& output) noexcept
		{
			alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
			iovec data{ &request, sizeof(request) };
			msghdr message{};
			message.msg_iov = &data;
			message.msg_iovlen = 1;
			message.msg_control = control;
			message.msg_controllen = sizeof(control);

			ssize_t got;
			while (((got = ::recvmsg(socket, &message, MSG_CMSG_CLOEXEC)) < 0) && (errno == EINTR)) {}
			if (got <= 0)
			{
				return false;
			}

			for (cmsghdr* header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header))
			{
				if ((header->cmsg_level == SOL_SOCKET) && (header->cmsg_type == SCM_RIGHTS))
				{
					int fd;
					std::memcpy(&fd, CMSG_DATA(header), sizeof(fd));
					output.reset(fd);
				}
			}

			return (output && ReadAll(socket, (reinterpret_cast<char*>(&request) + got), (sizeof(request) - static_cast<std::size_t>(got))));
		}

		[[noreturn]] void ServeRequests(const int socket)
		{
			std::vector<std::uint8_t> input;
			for (;;)
			{
				Request request{};
				FileDescriptor output;
				if (not ReceiveRequest(socket, request, output))
				{
					::_exit(0);
				}

				input.resize(static_cast<std::size_t>(request.inputSize));
				if (not ReadAll(socket, input.data(), input.size()))
				{
					::_exit(0);
				}

				const HelperWork work = reinterpret_cast<HelperWork>(Anchor() + static_cast<std::uintptr_t>(request.workOffset));
				const std::uint8_t done = detail::RunWork([&] { return work(input, output.get()); });
				output.reset();

				if (not SendAll(socket, &done, 1))
				{
					::_exit(0);
				}
			}
		}

		// Runs before anything of the program (its constructors, main) in a process started as its
		// helper, and never returns there.
		__attribute__((constructor(101))) void ServeIfHelper()
		{
			const char* parent = std::getenv(HelperVariable);
			if ((parent == nullptr) || (std::strtoll(parent, nullptr, 10) != static_cast<long long>(::getppid())))
			{
				return;
			}

			// The helper ends when its program does, however that ends: the program's end of the socket
			// closes then. (A parent-death signal would come when the thread that started the helper
			// ends, not the program.)
			detail::PrepareWorkerProcess();

			// The program waits for this before it sends any work: a helper that cannot get this far
			// (an executable that does not start again) is not one to send work to.
			const std::uint8_t ready = 1;
			if (not SendAll(HelperSocketFD, &ready, 1))
			{
				::_exit(0);
			}
			ServeRequests(HelperSocketFD);
		}

		// ---- In the program -------------------------------------------------------------------

		struct Helper
		{
			pid_t pid = 0;

			FileDescriptor socket;
		};

		std::mutex g_helperMutex;

		Helper g_helper;

		std::atomic<bool> g_helperAllowed{ true };

		// Some failure is for good: the executable cannot be started again.
		bool g_helperUnavailable = false;

		void EndHelper(Helper& helper) noexcept
		{
			if (helper.pid <= 0)
			{
				return;
			}

			helper.socket.reset();
			::kill(helper.pid, SIGKILL);
			int status;
			while ((::waitpid(helper.pid, &status, 0) < 0) && (errno == EINTR)) {}
			helper.pid = 0;
		}

		[[nodiscard]] bool StartHelper(Helper& helper)
		{
			int ends[2];
			if (::socketpair(AF_UNIX, (SOCK_STREAM | SOCK_CLOEXEC), 0, ends) != 0)
			{
				return false;
			}
			FileDescriptor ours{ ends[0] };
			const FileDescriptor theirs{ ends[1] };

			posix_spawn_file_actions_t actions;
			posix_spawn_file_actions_init(&actions);
			posix_spawn_file_actions_adddup2(&actions, theirs.get(), HelperSocketFD);
			posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
			posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

			std::vector<std::string> variables;
			for (char** variable = environ; (variable && *variable); ++variable)
			{
				if (not std::string_view{ *variable }.starts_with(HelperVariable))
				{
					variables.emplace_back(*variable);
				}
			}
			std::string parent{ HelperVariable };
			parent += '=';
			parent += std::to_string(::getpid());
			variables.push_back(std::move(parent));
			std::vector<char*> envp;
			for (std::string& variable : variables)
			{
				envp.push_back(variable.data());
			}
			envp.push_back(nullptr);

			char name[] = "morvane-helper";
			char* argv[] = { name, nullptr };
			pid_t pid = 0;
			const int result = ::posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, envp.data());
			posix_spawn_file_actions_destroy(&actions);

			if (result != 0)
			{
				return false;
			}

			helper.pid = pid;
			helper.socket = std::move(ours);
			return true;
		}

		[[nodiscard]] bool Send(Helper& helper, const HelperWork work, const std::span<const std::uint8_t> input, const int output)
		{
			const Request request{ static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(work) - Anchor()), input.size() };
			alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))]{};
			iovec data{ const_cast<Request*>(&request), sizeof(request) };
			msghdr message{};
			message.msg_iov = &data;
			message.msg_iovlen = 1;
			message.msg_control = control;
			message.msg_controllen = sizeof(control);
			cmsghdr* header = CMSG_FIRSTHDR(&message);
			header->cmsg_level = SOL_SOCKET;
			header->cmsg_type = SCM_RIGHTS;
			header->cmsg_len = CMSG_LEN(sizeof(int));
			std::memcpy(CMSG_DATA(header), &output, sizeof(output));

			ssize_t sent;
			while (((sent = ::sendmsg(helper.socket.get(), &message, MSG_NOSIGNAL)) < 0) && (errno == EINTR)) {}
			return ((0 < sent)
				&& SendAll(helper.socket.get(), (reinterpret_cast<const char*>(&request) + sent), (sizeof(request) - static_cast<std::size_t>(sent)))
				&& SendAll(helper.socket.get(), input.data(), input.size()));
		}

		// The helper's next byte, waited for until `deadline`; none when it ends first or does not
		// answer by then (it is then ended).
		[[nodiscard]] std::optional<std::uint8_t> AwaitByte(Helper& helper, const std::chrono::steady_clock::time_point deadline)
		{
			for (;;)
			{
				const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
				if (left.count() <= 0)
				{
					EndHelper(helper);
					return std::nullopt;
				}

				pollfd entry{ helper.socket.get(), POLLIN, 0 };
				const int ready = ::poll(&entry, 1, static_cast<int>(std::min<std::int64_t>(left.count(), 1000)));
				if ((ready < 0) && (errno != EINTR))
				{
					EndHelper(helper);
					return std::nullopt;
				}
				if (ready <= 0)
				{
					continue;
				}

				std::uint8_t byte = 0;
				if (not ReadAll(helper.socket.get(), &byte, 1))
				{
					EndHelper(helper);
					return std::nullopt;
				}
				return byte;
			}
		}

		[[nodiscard]] std::optional<IsolatedOutput> RunInCopy(const HelperWork work, const std::span<const std::uint8_t> input,
			const std::chrono::milliseconds timeout)
		{
			return RunIsolated([&](const int fd) { return work(input, fd); }, timeout);
		}
	}

	std::optional<IsolatedOutput> RunInHelper(const HelperWork work, const std::span<const std::uint8_t> input,
		const std::chrono::milliseconds timeout)
	{
		if (not g_helperAllowed.load(std::memory_order_relaxed))
		{
			return RunInCopy(work, input, timeout);
		}

		// The time limit is the work's own: waiting for another thread's work does not count.
		const std::lock_guard lock{ g_helperMutex };
		const auto deadline = (std::chrono::steady_clock::now() + timeout);

		const FileDescriptor output{ ::memfd_create("morvane-helper-output", MFD_CLOEXEC) };
		if (not output)
		{
			return std::nullopt;
		}

		// A helper that cannot take the work (it has gone since its last answer) is replaced once; one
		// that took it and ended or did not answer is for the work to have ended.
		for (int attempt = 0;; ++attempt)
		{
			if (g_helper.pid == 0)
			{
				if (g_helperUnavailable || (not StartHelper(g_helper)) || (AwaitByte(g_helper, deadline) != std::uint8_t{ 1 }))
				{
					EndHelper(g_helper);
					g_helperUnavailable = true;
					return RunInCopy(work, input, timeout);
				}
			}

			if (Send(g_helper, work, input, output.get()))
			{
				break;
			}

			EndHelper(g_helper);
			if (attempt == 1)
			{
				return std::nullopt;
			}
		}

		if (AwaitByte(g_helper, deadline) != std::uint8_t{ 1 })
		{
			EndHelper(g_helper);
			return std::nullopt;
		}

		return IsolatedOutput::Map(output.get());
	}

	void detail::AllowHelperProcess(const bool allowed) noexcept
	{
		g_helperAllowed.store(allowed, std::memory_order_relaxed);
	}

	int detail::HelperProcessID() noexcept
	{
		const std::lock_guard lock{ g_helperMutex };
		return static_cast<int>(g_helper.pid);
	}
}
