/*
 * Gives programs free functions over the engine's components: the frame update and exit code go to
 * the system component, exit requests and termination triggers to the user-action component.
 * Exit() only reports a flag, which takes effect when the reported actions are next checked.
 * Sleeping, opening pages or folders and finding the interface language do not go through those
 * components; they use the operating system, the file system helpers and the desktop's opener.
 */
#include "core/system/System.hpp"
#include <cerrno>
#include <cstdlib>
#include <thread>
#include <time.h>
#include "base/FileSystem.hpp"
#include "base/Unicode.hpp"
#include "core/system/detail/DesktopOpener.hpp"
#include "core/system/detail/IMorvaneSystem.hpp"
#include "core/useraction/detail/IMorvaneUserAction.hpp"

namespace qrv
{
	namespace
	{
		// "ja_JP.UTF-8" -> "ja-JP"; empty for "C", "POSIX" and empty values.
		[[nodiscard]]
		String LanguageFromLocale(std::string_view locale)
		{
			// Cuts off the encoding and the modifier: "de_DE@euro" becomes "de_DE". With neither
			// present, find_first_of gives npos and substr keeps the whole text.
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

			// 1500 ms becomes 1 s and 500,000,000 ns; the remainder keeps the nanoseconds below
			// one second, as nanosleep requires.
			timespec duration{ (milliseconds / 1000), ((milliseconds % 1000) * 1'000'000L) };

			// When a signal interrupts the sleep, nanosleep writes the time left into duration, so
			// the loop continues with the rest instead of starting over.
			while ((::nanosleep(&duration, &duration) != 0) && (errno == EINTR)) {}
		}

		void Sleep(const Duration& duration)
		{
			// The count is taken as seconds: 0.25 gives 250 ms, while 0.0004 becomes 0 and only
			// yields.
			Sleep(static_cast<int32>(duration.count() * 1000));
		}

		bool LaunchBrowser(const StringView url)
		{
			const String text{ url };

			if (text.starts_with(U"http://") || text.starts_with(U"https://"))
			{
				return detail::OpenWithDesktop(text);
			}

			const String extension = FileSystem::Extension(text);

			if ((extension == U"html") || (extension == U"htm"))
			{
				// A page's address is opened as it stands (the engine's help pages are given so); a
				// path becomes the address of its file.
				return detail::OpenWithDesktop(text.starts_with(U"file://") ? text : detail::FileURL(FileSystem::FullPath(text)));
			}

			return false;
		}

		bool ShowInFileManager(const StringView path)
		{
			const String fullPath = FileSystem::FullPath(path);

			// The desktop's opener cannot select a file: a file shows its folder.
			if (FileSystem::IsFile(fullPath))
			{
				return detail::OpenWithDesktop(FileSystem::ParentPath(fullPath));
			}

			if (FileSystem::IsDirectory(fullPath))
			{
				return detail::OpenWithDesktop(fullPath);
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
				// A first variable of "C" or "POSIX" gives "en-US" at once; the later variables
				// are not consulted.
				return language.empty() ? String{ U"en-US" } : language;
			}
		}

		return String{ U"en-US" };
	}
}
