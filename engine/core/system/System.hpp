// The System functions: the frame, termination triggers, sleeping, the browser and the file
// manager, and the user's interface language.
#pragma once
#include "base/Duration.hpp"
#include "base/String.hpp"
#include "core/useraction/UserAction.hpp"

namespace qrv
{
	/// The frame, termination triggers, sleeping, the browser and file manager, the interface language and the monitors.
	namespace System
	{
		/// The per-frame update; false means the program should end (and stays false).
		[[nodiscard]]
		bool Update();

		/// Ends the program at the next System::Update(), whatever the termination triggers are.
		void Exit();

		/// The exit code the process ends with once Main() has returned: 0 unless set here (a
		/// program that stops on an error of its own sets 1). An exception or a fault that leaves
		/// Main() ends it with 1 whatever was set.
		void SetExitCode(int32 exitCode);

		/// Sets the UserAction flags that end the program at System::Update().
		void SetTerminationTriggers(uint32 userActionFlags);

		/// The UserAction flags that end the program.
		[[nodiscard]]
		uint32 GetTerminationTriggers();

		/// The actions the last update took, whether or not they were triggers.
		[[nodiscard]]
		uint32 GetUserActions();

		/// Nothing for a negative value; 0 yields once.
		void Sleep(int32 milliseconds);

		/// The duration's whole milliseconds (truncated towards zero), as above.
		void Sleep(const Duration& duration);

		/// Opens an "http://" or "https://" address, or an .html/.htm file (by its path, or by its
		/// "file://" address), in the web browser. True when the request was handed to the system.
		bool LaunchBrowser(StringView url);

		/// Opens the folder of a file, or a folder, in the file manager.
		bool ShowInFileManager(StringView path);
	}

	/// The user's preferred interface language, for example "ja-JP" (from LC_ALL, LC_MESSAGES or
	/// LANG; "en-US" when none names one).
	[[nodiscard]]
	String GetUILanguage();
}
