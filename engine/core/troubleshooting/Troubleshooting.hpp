// Numbered troubleshooting messages for mistakes in a program's use of the engine: logged, shown
// in the engine box in English or Japanese (by the user's interface language), then the help
// page for the code is opened: the one installed with the engine, through the desktop's opener.
#pragma once
#include "base/String.hpp"
#include "kernel/EngineInstance.hpp"

namespace qrv
{
	/// Numbered messages for mistakes in a program's use of the engine.
	namespace Troubleshooting
	{
		/// E200: an engine-bound object (`typeName`: "Audio", "Texture", ...) made before the
		/// engine has started.
		void ShowError(int32 code, StringView typeName);

		/// W100: assets created and discarded in many consecutive frames.
		void ShowWarning(int32 code);

		/// The message itself. Codes outside the tables do nothing.
		void Report(bool isError, int32 code, int32 index, StringView argument);

		/// The address the help pages' paths are appended to. The default is the "file://"
		/// address of the pages installed with the engine (share/Morvane/help, or the build tree's
		/// docs/help for a program built in it); empty shows the path alone and opens nothing.
		void SetHelpBaseAddress(StringView address);

		/// The address the help pages' paths are appended to.
		[[nodiscard]]
		String GetHelpBaseAddress();
	}

	namespace detail
	{
		/// Reports E200 for `typeName` and ends the process with exit code 1.
		[[noreturn]]
		void ReportEngineNotStarted(StringView typeName);

		/// The check every engine-bound public object makes in its constructor: E200 for
		/// `typeName` without an engine object; with one, the call into its components, which is
		/// refused on another thread once the engine's teardown has begun (the object is then made
		/// empty, or the call does nothing).
		EngineCall RequireEngine(StringView typeName);
	}
}
