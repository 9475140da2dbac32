// The command-line arguments as the entry point received them, kept for the life of the process.
#pragma once

#include "base/Array.hpp"
#include "base/Common.hpp"
#include "base/String.hpp"

namespace qrv
{
	/// Keeps argc and argv and converts every argument (UTF-8) into a String.
	void StoreCommandLineArgs(int32 argc, char** argv);

	/// The converted arguments, argv[0] first.
	[[nodiscard]] const Array<String>& GetCommandLineArgs() noexcept;

	/// The argc the entry point received.
	[[nodiscard]] int32 GetArgc() noexcept;

	/// The argv the entry point received.
	[[nodiscard]] char** GetArgv() noexcept;
}
