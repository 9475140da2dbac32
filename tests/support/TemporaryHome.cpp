/*
 * Runs the executable in two processes told apart by MORVANE_TEST_HOME: the first sets up the
 * folder and environment, forks and executes itself, and the second finds the variable set and
 * returns to run the tests. The first then forwards signals, waits, cleans up and ends as its
 * child did, without returning to its caller.
 */
#include "support/TemporaryHome.hpp"
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace qrv::test
{
	namespace
	{
		constexpr const char* HomeVariable = "MORVANE_TEST_HOME";

		void Set(const char* name, const std::string& value)
		{
			::setenv(name, value.c_str(), 1);
		}

		volatile pid_t g_child = 0;

		// A signal meant for the tests (an interrupt, a time-out) is passed on to them.
		void Forward(const int signal)
		{
			if (g_child > 0)
			{
				::kill(g_child, signal);
			}
		}

		[[noreturn]] void Die(const char* what)
		{
			std::perror(what);
			std::_Exit(1);
		}
	}

	void RunInTemporaryHome(int, char** argv)
	{
		if (std::getenv(HomeVariable) != nullptr)
		{
			return;
		}

		const char* base = std::getenv("TMPDIR");
		std::string pattern = std::string{ (base && *base) ? base : "/tmp" } + "/morvane-test-XXXXXX";
		if (::mkdtemp(pattern.data()) == nullptr)
		{
			Die("mkdtemp");
		}
		const std::string home = pattern + "/";

		std::error_code ec;
		for (const char* sub : { ".config", ".cache", ".local/share", "tmp" })
		{
			std::filesystem::create_directories(home + sub, ec);
		}

		Set(HomeVariable, home);
		Set("HOME", home);
		Set("TMPDIR", home + "tmp");
		Set("XDG_CONFIG_HOME", home + ".config");
		Set("XDG_CACHE_HOME", home + ".cache");
		Set("XDG_DATA_HOME", home + ".local/share");
		// Values inherited from the user would still point at the real folders.
		for (const char* name : { "XDG_DESKTOP_DIR", "XDG_DOCUMENTS_DIR", "XDG_PICTURES_DIR", "XDG_MUSIC_DIR",
				 "XDG_VIDEOS_DIR", "XDG_DOWNLOAD_DIR" })
		{
			::unsetenv(name);
		}

		// Neither execv nor _Exit writes out stdio's buffers, so text still waiting in them would
		// be lost.
		std::fflush(nullptr);
		const pid_t child = ::fork();
		if (child < 0)
		{
			Die("fork");
		}
		if (child == 0)
		{
			::execv("/proc/self/exe", argv);
			Die("execv");
		}

		// The parent only waits, and the child's end is its own.
		g_child = child;
		// Under the default action these signals would end the parent before it removed the
		// folder.
		for (const int signal : { SIGINT, SIGTERM, SIGHUP, SIGQUIT })
		{
			std::signal(signal, Forward);
		}
		int status = 0;
		// A forwarded signal can interrupt the wait. Giving up then would remove the folder while
		// the tests still use it.
		while ((::waitpid(child, &status, 0) < 0) && (errno == EINTR))
		{
		}

		std::filesystem::remove_all(pattern, ec);

		if (WIFSIGNALED(status))
		{
			// SIGINT and the others above still have Forward as their handler, so the default
			// comes back first; raise then ends the parent by the child's signal, and its caller
			// sees a crash as a crash.
			std::signal(WTERMSIG(status), SIG_DFL);
			std::raise(WTERMSIG(status));
		}
		std::_Exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
	}

	std::string TemporaryHomePath()
	{
		const char* home = std::getenv(HomeVariable);
		return (home ? std::string{ home } : std::string{});
	}
}
