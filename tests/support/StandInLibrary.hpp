// Stand-ins for a system library, built by a test from the real one's dynamic table (nm, then the C
// compiler as assembler and linker): every symbol the real library defines, in its version, so that
// the dynamic loader binds every library that needs it as it would the real one, but for a function
// left out or a defect of loading. A program started with the stand-in's folder on LD_LIBRARY_PATH
// then meets a library the machine could hold. The functions return 0: no test calls them for a
// result. x86-64 assembly, as the engine's stubs of libraries opened at first use are.
#pragma once
#include <string>
#include <vector>
#include "support/TemporaryDirectory.hpp"

namespace qrv::test
{
	/// The file the dynamic loader takes for a library this process can open (empty when none).
	[[nodiscard]] std::string LoadedPath(const char* soname);

	/// What keeps a stand-in from loading although it defines every symbol.
	enum class StubDefect
	{
		None,

		/// It needs a library that is nowhere ("libmorvane-gone.so.1").
		NeedsALibraryThatIsGone,

		/// It needs a version of zlib (libz.so.1) that zlib does not define.
		NeedsAVersionNoLibraryDefines,

		/// It binds a name that zlib does not define.
		BindsANameNoLibraryDefines,

		/// Built for x86-64-v4 (`-z x86-64-v4`): a processor without AVX-512 cannot run it.
		NeedsX86_64_v4,

		/// Its GNU property note asks for an x86 ISA level that no processor has.
		NeedsAnISALevelNoProcessorHas,

		/// Cut to half its size, as a copy that broke off: its tables are there, much of the rest
		/// is not.
		CutToHalf,
	};

	/// A stand-in for the library `soname` (which this process must be able to open): every symbol it
	/// defines but `leftOut`, functions that return 0 and objects of their size, needing the
	/// libraries the real one needs, with the defect. Written into `folder` under the SONAME; the
	/// file's path.
	[[nodiscard]] std::string BuildStandIn(const std::string& soname, const TemporaryDirectory& folder,
		StubDefect defect = StubDefect::None, const std::string& leftOut = "");

	/// A small library of the tests' own, `soname` in the folder `folder`: it defines the functions
	/// `defines` (each returns 0) and calls each of `calls` (so that the loader binds them), needs the
	/// library files `needs` (by their SONAMEs) and is linked with `options` besides (run paths,
	/// `-z` flags). The file's path.
	std::string BuildLibrary(const std::string& soname, const std::string& folder, const std::vector<std::string>& defines,
		const std::vector<std::string>& calls = {}, const std::vector<std::string>& needs = {}, const std::vector<std::string>& options = {});
}
