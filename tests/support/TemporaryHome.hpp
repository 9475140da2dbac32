// Keeps every test away from the user's real folders.
//
// RunInTemporaryHome() makes a fresh folder, points HOME, TMPDIR and the XDG variables into it and
// runs the test executable again as a child process in that environment, so that even state built
// during static initialisation (the file system's special folders) sees it. The folder is removed
// when the child ends; the child's exit status becomes the program's.
//
// Set MORVANE_TEST_HOME to a folder to run in-process there instead (for a debugger): HOME and the
// XDG variables are then expected to point into it already.
#pragma once

#include <string>

namespace qrv::test
{
	/// Called first in main(). Returns only in the child (or with MORVANE_TEST_HOME set); the
	/// parent exits with the child's status.
	void RunInTemporaryHome(int argc, char** argv);

	/// The temporary home folder of this process (with a trailing '/'), or empty outside one.
	[[nodiscard]] std::string TemporaryHomePath();
}
