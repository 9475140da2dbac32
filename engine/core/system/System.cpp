#include "core/system/System.hpp"
#include <cerrno>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include "base/FileSystem.hpp"
#include "base/Unicode.hpp"
#include "core/system/detail/IMorvaneSystem.hpp"
#include "core/useraction/detail/IMorvaneUserAction.hpp"

extern char** environ;

namespace qrv
{
	namespace
	{
		[[nodiscard]]
		bool IsOnPath(const std::string& program)
		{
			const char* const path = std::getenv("PATH");

			if (not path)
			{
				return false;
			}

			std::string_view rest{ path };

			while (true)
			{
				const size_t colon = rest.find(':');
				const std::string_view dir = rest.substr(0, colon);
				const std::string candidate = (dir.empty() ? std::string{ "." } : std::string{ dir }) + "/" + program;

				if (::access(candidate.c_str(), X_OK) == 0)
				{
					return true;
				}

				if (colon == std::string_view::npos)
				{
					return false;
				}

				rest.remove_prefix(colon + 1);
			}
		}

		// Starts xdg-open on the target without waiting for it: a short-lived shell puts it in the
		// background, so nothing is left to reap.
		[[nodiscard]]
		bool OpenWithDesktop(const String& target)
		{
			if (not IsOnPath("xdg-open"))
			{
				return false;
			}

			const std::string utf8 = Unicode::ToUTF8(target);
			const char* const argv[] = { "/bin/sh", "-c", "xdg-open \"$1\" >/dev/null 2>&1 &", "sh", utf8.c_str(), nullptr };

			pid_t pid = 0;

			if (::posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
			{
				return false;
			}

			int status = 0;

			while (::waitpid(pid, &status, 0) < 0)
			{
				if (errno != EINTR)
				{
					return false;
				}
			}

			return (WIFEXITED(status) && (WEXITSTATUS(status) == 0));
		}

		// "ja_JP.UTF-8" -> "ja-JP"; empty for "C", "POSIX" and empty values.
		[[nodiscard]]
		String LanguageFromLocale(std::string_view locale)
		{
			locale = locale.substr(0, locale.find_first_of(".@"));

			if (locale.empty() || (locale == "C") || (locale == "POSIX"))
			{
				return {};
			}

			String result = Unicode::Widen(locale);

			for (auto& ch : result)
			{
				if (ch == U'_')
				{
					ch = U'-';
				}
			}

			return result;
		}
	}

	namespace System
	{
		bool Update()
		{
			return MORVANE_ENGINE(System)->update();
		}

		void Exit()
		{
			MORVANE_ENGINE(UserAction)->reportUserActions(detail::ExitRequested);
		}

		void SetExitCode(const int32 exitCode)
		{
			MORVANE_ENGINE(System)->setExitCode(exitCode);
		}

		void SetTerminationTriggers(const uint32 userActionFlags)
		{
			MORVANE_ENGINE(UserAction)->setTerminationTriggers(userActionFlags);
		}

		uint32 GetTerminationTriggers()
		{
			return MORVANE_ENGINE(UserAction)->getTerminationTriggers();
		}

		uint32 GetUserActions()
		{
			return MORVANE_ENGINE(UserAction)->getUserActions();
		}

		void Sleep(const int32 milliseconds)
		{
			if (milliseconds < 0)
			{
				return;
			}

			if (milliseconds == 0)
			{
				std::this_thread::yield();
				return;
			}

			timespec duration{ (milliseconds / 1000), ((milliseconds % 1000) * 1'000'000L) };

			while ((::nanosleep(&duration, &duration) != 0) && (errno == EINTR)) {}
		}

		void Sleep(const Duration& duration)
		{
			Sleep(static_cast<int32>(duration.count() * 1000));
		}

		bool LaunchBrowser(const StringView url)
		{
			const String text{ url };

			if (text.starts_with(U"http://") || text.starts_with(U"https://"))
			{
				return OpenWithDesktop(text);
			}

			const String extension = FileSystem::Extension(text);

			if ((extension == U"html") || (extension == U"htm"))
			{
				return OpenWithDesktop(U"file://" + FileSystem::FullPath(text));
			}

			return false;
		}

		bool ShowInFileManager(const StringView path)
		{
			const String fullPath = FileSystem::FullPath(path);

			// The desktop's opener cannot select a file: a file shows its folder.
			if (FileSystem::IsFile(fullPath))
			{
				return OpenWithDesktop(FileSystem::ParentPath(fullPath));
			}

			if (FileSystem::IsDirectory(fullPath))
			{
				return OpenWithDesktop(fullPath);
			}

			return false;
		}
	}

	String GetUILanguage()
	{
		for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" })
		{
			const char* const value = std::getenv(name);

			if (value && (*value != '\0'))
			{
				// The first variable that is set decides, as it does for the C library.
				const String language = LanguageFromLocale(value);
				return language.empty() ? String{ U"en-US" } : language;
			}
		}

		return String{ U"en-US" };
	}
}
