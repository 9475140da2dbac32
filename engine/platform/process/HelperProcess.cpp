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
#include <sys/auxv.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include "platform/process/FileDescriptor.hpp"

extern char** environ;

// The executable's table of helper work, which the linker makes from every MORVANE_HELPER_WORK
// (both null in an executable that lists none).
extern "C"
{
	extern const qrv::platform::HelperWork __start_morvane_helper_work[] __attribute__((weak, visibility("hidden")));
	extern const qrv::platform::HelperWork __stop_morvane_helper_work[] __attribute__((weak, visibility("hidden")));
}

namespace qrv::platform
{
	namespace
	{
		using detail::HelperRequest;
		using detail::HelperSocketFD;
		using detail::HelperVariable;

		using Clock = std::chrono::steady_clock;

		// How long a helper may take to start (to send its ready byte): far more than the tens of
		// milliseconds it takes, also instrumented on a busy machine, yet a helper that hangs on
		// its way up costs seconds, and the work then still has its own time in a copy.
		constexpr std::chrono::seconds HelperStartLimit{ 10 };

		// What the helper sends: once when it has started, then for each request when it has read
		// the whole request (a helper that ends before that never began the work, which another
		// helper can then take) and when the work is over.
		enum : std::uint8_t
		{
			Failed = 0,
			Done = 1,
			Ready = 1,
			Taken = 2,
		};

		[[nodiscard]] std::span<const HelperWork> WorkTable() noexcept
		{
			if ((__start_morvane_helper_work == nullptr) || (__stop_morvane_helper_work == nullptr))
			{
				return {};
			}
			return { __start_morvane_helper_work, __stop_morvane_helper_work };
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

		[[nodiscard]] bool SendByte(const int fd, const std::uint8_t byte) noexcept
		{
			return SendAll(fd, &byte, 1);
		}

		// ---- In the helper --------------------------------------------------------------------

		// The request's header and the output file that comes with its first bytes.
		[[nodiscard]] bool ReceiveRequest(const int socket, HelperRequest& request, FileDescriptor& output) noexcept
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

		// A request that names no work of the table, or more input than a request may carry, is not
		// the program's: the helper ends, as it does when the program has gone.
		[[noreturn]] void ServeRequests(const int socket)
		{
			const std::span<const HelperWork> table = WorkTable();
			std::vector<std::uint8_t> input;
			for (;;)
			{
				HelperRequest request{};
				FileDescriptor output;
				if ((not ReceiveRequest(socket, request, output)) || (table.size() <= request.work)
					|| (MaxHelperInput < request.inputSize))
				{
					::_exit(0);
				}

				input.resize(static_cast<std::size_t>(request.inputSize));
				if ((not ReadAll(socket, input.data(), input.size())) || (not SendByte(socket, Taken)))
				{
					::_exit(0);
				}

				const HelperWork work = table[request.work];
				const std::uint8_t done = (detail::RunWork([&] { return work(input, output.get()); }) ? Done : Failed);
				output.reset();

				if (not SendByte(socket, done))
				{
					::_exit(0);
				}
			}
		}

		// Whether this process was started as the program's helper: known before the executable's
		// own static initialisation, which then runs quietly (a fault there ends the helper without a
		// report, and what it prints goes nowhere).
		bool g_startedAsHelper = false;

		// Whether this executable's main() serves its helper (calls ServeIfHelper): a helper started
		// from it would otherwise run the program itself.
		std::atomic<bool> g_servesHelper{ false };

		// Whether the socket at `fd` was made by the process `program` (a socket pair's ends tell who
		// made them, also once that process has ended).
		[[nodiscard]] bool SocketMadeBy(const int fd, const long long program) noexcept
		{
			ucred peer{};
			socklen_t size = sizeof(peer);
			return ((::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0) && (size == sizeof(peer))
				&& (static_cast<long long>(peer.pid) == program));
		}

		// A process is the helper when its environment names its program and its socket is one that
		// program made: its parent would not do, as a helper whose program ended before it came this
		// far has another parent (and would otherwise run as the program). A program that runs with
		// rights of its own (setgid, file capabilities) is never a helper: its environment is its
		// caller's to choose.
		__attribute__((constructor(101))) void RecogniseHelper()
		{
			const char* parent = ::secure_getenv(HelperVariable);
			if ((parent == nullptr) || (not SocketMadeBy(HelperSocketFD, std::strtoll(parent, nullptr, 10))))
			{
				return;
			}

			// What the helper starts in turn is no helper of the program's.
			::unsetenv(HelperVariable);
			g_startedAsHelper = true;
			detail::PrepareWorkerProcess();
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

		// What helpers are started from; empty: the program's own executable.
		std::string g_helperExecutable;

		[[nodiscard]] std::chrono::milliseconds Left(const Clock::time_point deadline)
		{
			return std::max(std::chrono::milliseconds{ 0 }, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
		}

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

		// The helper's next byte, waited for until `deadline`; none when it ends first or does not
		// answer by then.
		[[nodiscard]] std::optional<std::uint8_t> AwaitByte(const Helper& helper, const Clock::time_point deadline)
		{
			for (;;)
			{
				const auto left = Left(deadline);
				if (left.count() <= 0)
				{
					return std::nullopt;
				}

				pollfd entry{ helper.socket.get(), POLLIN, 0 };
				const int ready = ::poll(&entry, 1, static_cast<int>(std::min<std::int64_t>(left.count(), 1000)));
				if ((ready < 0) && (errno != EINTR))
				{
					return std::nullopt;
				}
				if (ready <= 0)
				{
					continue;
				}

				std::uint8_t byte = 0;
				if (not ReadAll(helper.socket.get(), &byte, 1))
				{
					return std::nullopt;
				}
				return byte;
			}
		}

		// Starts the helper and waits for its ready byte, until the deadline at most.
		[[nodiscard]] bool StartHelper(Helper& helper, const Clock::time_point deadline)
		{
			int ends[2];
			if (::socketpair(AF_UNIX, (SOCK_STREAM | SOCK_CLOEXEC), 0, ends) != 0)
			{
				return false;
			}
			FileDescriptor ours{ ends[0] };
			const FileDescriptor theirs{ ends[1] };

			// The helper keeps nothing of the program open but its socket: it lives as long as the
			// program, and would hold, for all that time, what the program opened without
			// close-on-exec.
			posix_spawn_file_actions_t actions;
			posix_spawn_file_actions_init(&actions);
			posix_spawn_file_actions_adddup2(&actions, theirs.get(), HelperSocketFD);
			posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
			posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
			posix_spawn_file_actions_addclosefrom_np(&actions, (HelperSocketFD + 1));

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
			const char* executable = (g_helperExecutable.empty() ? "/proc/self/exe" : g_helperExecutable.c_str());
			const int result = ::posix_spawn(&pid, executable, &actions, nullptr, argv, envp.data());
			posix_spawn_file_actions_destroy(&actions);

			if (result != 0)
			{
				return false;
			}

			helper.pid = pid;
			helper.socket = std::move(ours);
			return (AwaitByte(helper, std::min(deadline, (Clock::now() + HelperStartLimit))) == std::uint8_t{ Ready });
		}

		[[nodiscard]] bool Send(const Helper& helper, const std::uint32_t work, const std::span<const std::uint8_t> input, const int output)
		{
			return (detail::SendHelperRequest(helper.socket.get(), HelperRequest{ work, 0, input.size() }, output)
				&& SendAll(helper.socket.get(), input.data(), input.size()));
		}

		// Whether the program runs with rights its caller lacks: its helper would be started with
		// an environment the caller chose, and would not know itself for one.
		[[nodiscard]] bool RunsWithRightsOfItsOwn() noexcept
		{
			return (::getauxval(AT_SECURE) != 0);
		}
	}

	void ServeIfHelper()
	{
		if (not g_startedAsHelper)
		{
			g_servesHelper.store(true, std::memory_order_release);
			return;
		}

		// The helper ends when its program does, however that ends: the program's end of the socket
		// closes then. (A parent-death signal would come when the thread that started the helper
		// ends, not the program.) The program waits for this byte before it sends any work: a helper
		// that cannot get this far (an executable that does not start again) is not one to send work
		// to.
		if (not SendByte(HelperSocketFD, Ready))
		{
			::_exit(0);
		}
		ServeRequests(HelperSocketFD);
	}

	HelperResult RunInHelper(const HelperWork work, const std::span<const std::uint8_t> input,
		const std::chrono::milliseconds timeout)
	{
		const auto ended = [](const HelperOutcome outcome, const char* why = "") {
			HelperResult result;
			result.outcome = outcome;
			result.why = why;
			return result;
		};
		const auto notRun = [&ended](const char* why) { return ended(HelperOutcome::NotRun, why); };

		const std::optional<std::uint32_t> place = detail::HelperWorkPlace(work);
		if (not g_helperAllowed.load(std::memory_order_relaxed))
		{
			return notRun("the helper process is switched off");
		}
		if (not g_servesHelper.load(std::memory_order_acquire))
		{
			return notRun("this program has no helper process");
		}
		if (RunsWithRightsOfItsOwn())
		{
			return notRun("this program runs with rights of its own");
		}
		if (not place)
		{
			return notRun("the work is not one the helper runs");
		}
		if (MaxHelperInput < input.size())
		{
			return notRun("the input is larger than the helper takes");
		}

		// The time limit is the work's own: waiting for another thread's work does not count.
		const std::lock_guard lock{ g_helperMutex };
		const auto deadline = (Clock::now() + timeout);

		const FileDescriptor output{ ::memfd_create("morvane-helper-output", MFD_CLOEXEC) };
		if (not output)
		{
			return notRun("no file could be made for the answer");
		}

		// A helper that has gone before it took the work (it ended between two requests, or as this
		// one came) is replaced, once; one that took it and then ended or did not answer is for the
		// work to have ended.
		for (int attempt = 0;; ++attempt)
		{
			if (g_helper.pid == 0)
			{
				if (g_helperUnavailable || (not StartHelper(g_helper, deadline)))
				{
					EndHelper(g_helper);
					g_helperUnavailable = true;
					return notRun("the helper process could not start");
				}
			}

			const bool sent = Send(g_helper, *place, input, output.get());
			const std::optional<std::uint8_t> answer = (sent ? AwaitByte(g_helper, deadline) : std::nullopt);
			if (answer == std::uint8_t{ Taken })
			{
				break;
			}
			const bool timedOut = (sent && (Left(deadline).count() <= 0));
			EndHelper(g_helper);
			if (timedOut)
			{
				return ended(HelperOutcome::TimedOut);
			}
			if (answer || (attempt == 1))
			{
				return notRun("the helper process did not take the work");
			}
		}

		const std::optional<std::uint8_t> answer = AwaitByte(g_helper, deadline);
		if (answer == std::uint8_t{ Done })
		{
			std::optional<IsolatedOutput> written = IsolatedOutput::Map(output.get());
			if (not written)
			{
				return ended(HelperOutcome::Failed);
			}
			HelperResult done = ended(HelperOutcome::Done);
			done.output = std::move(*written);
			return done;
		}
		if (answer == std::uint8_t{ Failed })
		{
			return ended(HelperOutcome::Failed);
		}

		const bool timedOut = (Left(deadline).count() <= 0);
		EndHelper(g_helper);
		return ended(timedOut ? HelperOutcome::TimedOut : HelperOutcome::Ended);
	}

	bool detail::SendHelperRequest(const int socket, const HelperRequest& request, const int outputFD) noexcept
	{
		alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))]{};
		iovec data{ const_cast<HelperRequest*>(&request), sizeof(request) };
		msghdr message{};
		message.msg_iov = &data;
		message.msg_iovlen = 1;
		message.msg_control = control;
		message.msg_controllen = sizeof(control);
		cmsghdr* header = CMSG_FIRSTHDR(&message);
		header->cmsg_level = SOL_SOCKET;
		header->cmsg_type = SCM_RIGHTS;
		header->cmsg_len = CMSG_LEN(sizeof(int));
		std::memcpy(CMSG_DATA(header), &outputFD, sizeof(outputFD));

		ssize_t sent;
		while (((sent = ::sendmsg(socket, &message, MSG_NOSIGNAL)) < 0) && (errno == EINTR)) {}
		return ((0 < sent)
			&& SendAll(socket, (reinterpret_cast<const char*>(&request) + sent), (sizeof(request) - static_cast<std::size_t>(sent))));
	}

	std::optional<std::uint32_t> detail::HelperWorkPlace(const HelperWork work) noexcept
	{
		const std::span<const HelperWork> table = WorkTable();
		const auto found = std::find(table.begin(), table.end(), work);
		if (found == table.end())
		{
			return std::nullopt;
		}
		return static_cast<std::uint32_t>(found - table.begin());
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

	void detail::UseHelperExecutable(const char* executable)
	{
		const std::lock_guard lock{ g_helperMutex };
		EndHelper(g_helper);
		g_helperUnavailable = false;
		g_helperExecutable = (executable ? executable : "");
	}
}
