#include "platform/process/HelperProcess.hpp"
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include "platform/process/FileDescriptor.hpp"
#include "platform/sanitizer/LeakCheck.hpp"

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
		using detail::HelperServesAtOnce;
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

		// In a program built with the leak checker, what a helper's work lost is a leak that the
		// helper's end would never report (it ends with _exit, or is killed): the shared helper is
		// checked when the program asks (CheckLeaks, at the end of each test and of the program), a
		// helper of its own after its one work. A report ends the helper with the sanitizer's status.
		void EndOnLeaks() noexcept
		{
#if defined(MORVANE_LEAK_CHECK)
			if (__lsan_do_recoverable_leak_check() != 0)
			{
				::_exit(detail::SanitizerReportExitCode);
			}
#endif
		}

#if defined(MORVANE_LEAK_CHECK)
		bool CheckLeaks(std::span<const std::uint8_t>, int)
		{
			EndOnLeaks();
			return true;
		}

		MORVANE_HELPER_WORK(CheckLeaks);
#endif

		// A request that names no work of the table, or more input than a request may carry, is not
		// the program's: the helper ends, as it does when the program has gone.
		[[noreturn]] void ServeRequests(const int socket, const bool ofItsOwn)
		{
			const std::span<const HelperWork> table = WorkTable();
			std::vector<std::uint8_t> input;
			for (;;)
			{
				HelperRequest request{};
				FileDescriptor output;
				if ((not detail::ReceiveHelperRequest(socket, request, output)) || (table.size() <= request.work)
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
				if (ofItsOwn)
				{
					EndOnLeaks();
				}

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

		// The helper ends with its program, however the program ends (kill -9 too), and also while
		// it is busy with a long piece of work or still in the executable's static initialisation:
		// the program's end of the socket closes then, which this thread waits for. It ends the
		// helper's whole process group, so what the work started (a box's own process) goes too. It
		// only ever waits in poll() and then kills: it holds no lock at any moment, so work that
		// forks (SDL's box) forks a process whose other thread left nothing locked. A helper that
		// leads no group of its own (one started by hand) ends only itself. (A parent-death signal
		// would come when the thread that started the helper ends, not the program.)
		void WatchProgram()
		{
			std::thread{ [] {
				pollfd entry{ HelperSocketFD, POLLRDHUP, 0 };
				while ((::poll(&entry, 1, -1) < 0) && (errno == EINTR)) {}
				if (::getpgrp() == ::getpid())
				{
					(void)::kill(0, SIGKILL);
				}
				::_exit(0);
			} }.detach();
		}

		// Tells the program the helper is ready, then serves it until it ends. The program waits for
		// this byte before it sends any work: a helper that cannot get this far (an executable that
		// does not start again) is not one to send work to.
		[[noreturn]] void Serve(const bool ofItsOwn)
		{
			if (not SendByte(HelperSocketFD, Ready))
			{
				::_exit(0);
			}
			ServeRequests(HelperSocketFD, ofItsOwn);
		}

		// A process is the helper when its environment names its program and its socket is one that
		// program made: its parent would not do, as a helper whose program ended before it came this
		// far has another parent (and would otherwise run as the program). A program that runs with
		// rights of its own (setgid, file capabilities) is never a helper: its environment is its
		// caller's to choose. A helper of its own serves here, before the static initialisation (its
		// work needs none, and none of the program's global objects is made again); the shared one
		// serves from ServeIfHelper, once that is over.
		__attribute__((constructor(101))) void RecogniseHelper()
		{
			const char* parent = ::secure_getenv(HelperVariable);
			char* rest = nullptr;
			if ((parent == nullptr) || (not SocketMadeBy(HelperSocketFD, std::strtoll(parent, &rest, 10))))
			{
				return;
			}
			const bool atOnce = (std::strcmp(rest, HelperServesAtOnce) == 0);

			// What the helper starts in turn is no helper of the program's.
			::unsetenv(HelperVariable);
			g_startedAsHelper = true;
			detail::PrepareWorkerProcess();
			WatchProgram();

			if (atOnce)
			{
				Serve(true);
			}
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

		// A helper that could not start (at a process limit, or slower than its limit on a loaded
		// machine) is tried again after a pause, which doubles with each failed start in a row.
		constexpr std::chrono::milliseconds FirstStartPause{ 1000 };
		constexpr std::chrono::milliseconds LongestStartPause{ 60'000 };

		int g_failedStarts = 0;

		Clock::time_point g_nextStart{};

		// How many helpers ended on their sanitizer's report.
		std::atomic<int> g_sanitizerReports{ 0 };

		// What helpers are started from; empty: the program's own executable.
		std::string g_helperExecutable;

		// The process groups of the helpers that run (each helper leads one), for a signal handler
		// to end them all with what they started: a slot is 0 or a group.
		constexpr std::size_t MostHelperGroups = 64;

		std::atomic<pid_t> g_helperGroups[MostHelperGroups]{};

		void NoteHelperGroup(const pid_t group) noexcept
		{
			for (std::atomic<pid_t>& slot : g_helperGroups)
			{
				pid_t none = 0;
				if (slot.compare_exchange_strong(none, group))
				{
					return;
				}
			}
			// More at once than slots: that helper still ends with the program, by its own watch.
		}

		void ForgetHelperGroup(const pid_t group) noexcept
		{
			for (std::atomic<pid_t>& slot : g_helperGroups)
			{
				pid_t known = group;
				if (slot.compare_exchange_strong(known, 0))
				{
					return;
				}
			}
		}

		[[nodiscard]] std::chrono::milliseconds Left(const Clock::time_point deadline)
		{
			return std::max(std::chrono::milliseconds{ 0 }, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
		}

		void NoteFailedStart()
		{
			const int doublings = std::min(g_failedStarts, 6);
			++g_failedStarts;
			g_nextStart = (Clock::now() + std::min(LongestStartPause, (FirstStartPause * (1 << doublings))));
		}

		// At a sanitized program's end the helper is checked for leaks, and a program whose helper
		// reported ends as one whose own sanitizer did, after its own leak check: a program that a
		// test runs, whose exit status the test checks.
		void AtProgramEnd()
		{
			detail::CheckHelperLeaks();
			if (0 < g_sanitizerReports.load())
			{
#if defined(MORVANE_LEAK_CHECK)
				__lsan_do_leak_check();
#endif
				::_exit(detail::SanitizerReportExitCode);
			}
		}

		void CheckAtProgramEnd() noexcept
		{
			if constexpr (detail::Sanitized)
			{
				static std::once_flag registered;
				std::call_once(registered, [] { (void)std::atexit(AtProgramEnd); });
			}
		}

		// A helper of a sanitized program that ended with its sanitizer's exit status wrote a
		// report, to the program's standard error; the program's own end then fails as well.
		void NoteHowHelperEnded(const pid_t helper, const int status) noexcept
		{
			if constexpr (detail::Sanitized)
			{
				if (WIFEXITED(status) && (WEXITSTATUS(status) == detail::SanitizerReportExitCode))
				{
					g_sanitizerReports.fetch_add(1);
					CheckAtProgramEnd();
					std::fprintf(stderr, "morvane: the helper process %d ended on its sanitizer's report (above)\n", static_cast<int>(helper));
				}
			}
		}

		// Ends the helper's process group, the helper and whatever its work started (SDL's box
		// process), and waits for the helper. The group is forgotten before it is ended: once the
		// helper is waited for, its number may be another's.
		void EndHelper(Helper& helper) noexcept
		{
			if (helper.pid <= 0)
			{
				return;
			}

			helper.socket.reset();
			ForgetHelperGroup(helper.pid);
			(void)::kill(-helper.pid, SIGKILL);
			(void)::kill(helper.pid, SIGKILL);
			int status = 0;
			while ((::waitpid(helper.pid, &status, 0) < 0) && (errno == EINTR)) {}
			NoteHowHelperEnded(helper.pid, status);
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

		// Starts a helper from `executable` (empty: the program's own) and waits for its ready byte,
		// until the deadline at most; `atOnce`: one that serves before the static initialisation.
		// The helper leads a process group of its own, so that ending it ends what its work started
		// too, and a terminal's Ctrl-C reaches the program alone; it starts with no signal blocked
		// and the terminating ones at their default action, whatever the starting thread had.
		[[nodiscard]] bool StartHelper(Helper& helper, const std::string& executable, const bool atOnce, const Clock::time_point deadline)
		{
			int ends[2];
			if (::socketpair(AF_UNIX, (SOCK_STREAM | SOCK_CLOEXEC), 0, ends) != 0)
			{
				return false;
			}
			FileDescriptor ours{ ends[0] };
			FileDescriptor theirs{ ends[1] };

			// The helper keeps nothing of the program open but its socket: it lives as long as the
			// program, and would hold, for all that time, what the program opened without
			// close-on-exec.
			posix_spawn_file_actions_t actions;
			posix_spawn_file_actions_init(&actions);
			posix_spawn_file_actions_adddup2(&actions, theirs.get(), HelperSocketFD);
			posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
			posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
			posix_spawn_file_actions_addclosefrom_np(&actions, (HelperSocketFD + 1));

			// In a sanitized program a report ends the helper with an exit status of its own, never
			// by abort() (which a library's crash gives too), and ThreadSanitizer's first report too.
			struct SanitizerOptions
			{
				std::string_view variable;
				std::string_view helpers;
			};
			constexpr SanitizerOptions Sanitizers[] = {
				{ "ASAN_OPTIONS=", "abort_on_error=0:exitcode=86" },
				{ "UBSAN_OPTIONS=", "abort_on_error=0:exitcode=86" },
				{ "LSAN_OPTIONS=", "abort_on_error=0:exitcode=86" },
				{ "TSAN_OPTIONS=", "abort_on_error=0:exitcode=86:halt_on_error=1" },
			};
			static_assert(detail::SanitizerReportExitCode == 86);
			std::vector<std::string> variables;
			std::string sanitizerOptions[std::size(Sanitizers)];
			for (char** variable = environ; (variable && *variable); ++variable)
			{
				const std::string_view text{ *variable };
				const auto sanitizer = std::find_if(std::begin(Sanitizers), std::end(Sanitizers),
					[text](const SanitizerOptions& options) { return text.starts_with(options.variable); });
				if (detail::Sanitized && (sanitizer != std::end(Sanitizers)))
				{
					sanitizerOptions[sanitizer - std::begin(Sanitizers)] = (std::string{ text.substr(sanitizer->variable.size()) } + ":");
				}
				else if (not text.starts_with(HelperVariable))
				{
					variables.emplace_back(text);
				}
			}
			if constexpr (detail::Sanitized)
			{
				for (std::size_t i = 0; i < std::size(Sanitizers); ++i)
				{
					variables.push_back(std::string{ Sanitizers[i].variable } + sanitizerOptions[i] + std::string{ Sanitizers[i].helpers });
				}
			}
			std::string parent{ HelperVariable };
			parent += '=';
			parent += std::to_string(::getpid());
			if (atOnce)
			{
				parent += HelperServesAtOnce;
			}
			variables.push_back(std::move(parent));
			std::vector<char*> envp;
			for (std::string& variable : variables)
			{
				envp.push_back(variable.data());
			}
			envp.push_back(nullptr);

			posix_spawnattr_t attributes;
			posix_spawnattr_init(&attributes);
			sigset_t none;
			sigset_t defaults;
			sigemptyset(&none);
			sigemptyset(&defaults);
			for (const int signal : { SIGTERM, SIGINT, SIGHUP })
			{
				sigaddset(&defaults, signal);
			}
			posix_spawnattr_setpgroup(&attributes, 0);
			posix_spawnattr_setsigmask(&attributes, &none);
			posix_spawnattr_setsigdefault(&attributes, &defaults);
			posix_spawnattr_setflags(&attributes, static_cast<short>(POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF));

			char name[] = "morvane-helper";
			char* argv[] = { name, nullptr };
			pid_t pid = 0;
			const int result = ::posix_spawn(&pid, (executable.empty() ? "/proc/self/exe" : executable.c_str()), &actions, &attributes, argv, envp.data());
			posix_spawn_file_actions_destroy(&actions);
			posix_spawnattr_destroy(&attributes);
			// Only the helper holds its end from now on: one that ends on its way up is seen at once.
			theirs.reset();

			if (result != 0)
			{
				return false;
			}

			helper.pid = pid;
			NoteHelperGroup(pid);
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

		[[nodiscard]] HelperResult Ended(const HelperOutcome outcome, const char* why = "")
		{
			HelperResult result;
			result.outcome = outcome;
			result.why = why;
			return result;
		}

		[[nodiscard]] HelperResult NotRun(const char* why)
		{
			return Ended(HelperOutcome::NotRun, why);
		}

		// What the helper's last byte says of the work it took, with what the work wrote to
		// `output` when it is done; no byte, or another: the helper ended first.
		[[nodiscard]] HelperResult Answered(const std::optional<std::uint8_t> answer, const int output)
		{
			if (answer == std::uint8_t{ Done })
			{
				const char* why = "";
				std::optional<IsolatedOutput> written = IsolatedOutput::Map(output, MaxHelperOutput, why);
				if (not written)
				{
					return Ended(HelperOutcome::Failed, why);
				}
				HelperResult done = Ended(HelperOutcome::Done);
				done.output = std::move(*written);
				return done;
			}
			return Ended((answer == std::uint8_t{ Failed }) ? HelperOutcome::Failed : HelperOutcome::Ended);
		}

		// Why no helper may be started for the work here, or null.
		[[nodiscard]] const char* WhyNoHelper(const std::optional<std::uint32_t>& place, const std::span<const std::uint8_t> input) noexcept
		{
			if (not g_helperAllowed.load(std::memory_order_relaxed))
			{
				return "the helper process is switched off";
			}
			if (g_startedAsHelper)
			{
				return "a helper starts no helper";
			}
			if (RunsWithRightsOfItsOwn())
			{
				return "this program runs with rights of its own";
			}
			if (not place)
			{
				return "the work is not one the helper runs";
			}
			if (MaxHelperInput < input.size())
			{
				return "the input is larger than the helper takes";
			}
			return nullptr;
		}
	}

	void ServeIfHelper()
	{
		if (not g_startedAsHelper)
		{
			g_servesHelper.store(true, std::memory_order_release);
			return;
		}
		Serve(false);
	}

	bool detail::IsHelperProcess() noexcept
	{
		return g_startedAsHelper;
	}

	void detail::EndEveryHelperNow() noexcept
	{
		for (std::atomic<pid_t>& slot : g_helperGroups)
		{
			if (const pid_t group = slot.load(); 0 < group)
			{
				(void)::kill(-group, SIGKILL);
			}
		}
	}

	HelperResult RunInHelperOfItsOwn(const HelperWork work, const std::span<const std::uint8_t> input)
	{
		const std::optional<std::uint32_t> place = detail::HelperWorkPlace(work);
		if (const char* why = WhyNoHelper(place, input))
		{
			return NotRun(why);
		}

		std::string executable;
		{
			const std::lock_guard lock{ g_helperMutex };
			executable = g_helperExecutable;
		}

		Helper helper;
		if (not StartHelper(helper, executable, true, (Clock::now() + HelperStartLimit)))
		{
			EndHelper(helper);
			return NotRun("the helper process could not start");
		}

		const FileDescriptor output{ IsolatedOutput::MakeFile() };
		constexpr Clock::time_point Never = Clock::time_point::max();
		if ((not output) || (not Send(helper, *place, input, output.get())) || (AwaitByte(helper, Never) != std::uint8_t{ Taken }))
		{
			EndHelper(helper);
			return Ended(HelperOutcome::Ended);
		}
		const std::optional<std::uint8_t> answer = AwaitByte(helper, Never);
		EndHelper(helper);
		return Answered(answer, output.get());
	}

	HelperResult RunInHelper(const HelperWork work, const std::span<const std::uint8_t> input,
		const std::chrono::milliseconds timeout)
	{
		const std::optional<std::uint32_t> place = detail::HelperWorkPlace(work);
		if (const char* why = WhyNoHelper(place, input))
		{
			return NotRun(why);
		}
		if (not g_servesHelper.load(std::memory_order_acquire))
		{
			return NotRun("this program has no helper process");
		}

		// The time limit is the work's own: waiting for another thread's work does not count.
		const std::lock_guard lock{ g_helperMutex };
		const auto deadline = (Clock::now() + timeout);

		const FileDescriptor output{ IsolatedOutput::MakeFile() };
		if (not output)
		{
			return NotRun("no file could be made for the answer");
		}

		// A helper that has gone before it took the work (it ended between two requests, or as this
		// one came) is replaced, once; one that took it and then ended or did not answer is for the
		// work to have ended.
		for (int attempt = 0;; ++attempt)
		{
			if (g_helper.pid == 0)
			{
				if ((0 < g_failedStarts) && (Clock::now() < g_nextStart))
				{
					return NotRun("the helper process could not start a moment ago, and is not tried again yet");
				}
				if (not StartHelper(g_helper, g_helperExecutable, false, deadline))
				{
					EndHelper(g_helper);
					NoteFailedStart();
					return NotRun("the helper process could not start");
				}
				g_failedStarts = 0;
				CheckAtProgramEnd();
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
				return Ended(HelperOutcome::TimedOut);
			}
			if (answer || (attempt == 1))
			{
				return NotRun("the helper process did not take the work");
			}
		}

		const std::optional<std::uint8_t> answer = AwaitByte(g_helper, deadline);
		if ((answer == std::uint8_t{ Done }) || (answer == std::uint8_t{ Failed }))
		{
			return Answered(answer, output.get());
		}

		const bool timedOut = (Left(deadline).count() <= 0);
		EndHelper(g_helper);
		return Ended(timedOut ? HelperOutcome::TimedOut : HelperOutcome::Ended);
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

	bool detail::ReceiveHelperRequest(const int socket, HelperRequest& request, FileDescriptor& output) noexcept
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

	int detail::HelperSanitizerReports() noexcept
	{
		return g_sanitizerReports.load();
	}

	void detail::CheckHelperLeaks() noexcept
	{
#if defined(MORVANE_LEAK_CHECK)
		// Another thread's work (one left running at a test's end) is not waited for.
		const std::unique_lock lock{ g_helperMutex, std::try_to_lock };
		const std::optional<std::uint32_t> place = HelperWorkPlace(CheckLeaks);
		if ((not lock.owns_lock()) || (g_helper.pid == 0) || (not place))
		{
			return;
		}
		const FileDescriptor output{ IsolatedOutput::MakeFile() };
		const auto deadline = (Clock::now() + std::chrono::seconds{ 60 });
		if ((not output) || (not Send(g_helper, *place, {}, output.get())) || (AwaitByte(g_helper, deadline) != std::uint8_t{ Taken })
			|| (AwaitByte(g_helper, deadline) != std::uint8_t{ Done }))
		{
			EndHelper(g_helper);
		}
#endif
	}

	void detail::UseHelperExecutable(const char* executable)
	{
		const std::lock_guard lock{ g_helperMutex };
		EndHelper(g_helper);
		g_failedStarts = 0;
		g_helperExecutable = (executable ? executable : "");
	}
}
