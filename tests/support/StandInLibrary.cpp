/*
 * Generates assembly text and a linker version script from the symbols nm lists, and has the C
 * compiler turn them into a shared object. BuildStandIn finds the real library through the loader,
 * writes a stub for each listed symbol it keeps, adds what the chosen defect needs, then links
 * against the files the real library needs; BuildLibrary takes its names from the caller instead.
 * Both end in Link, whose sources and scripts live in a temporary folder that is gone on return,
 * so just the finished library stays.
 */
#include "support/StandInLibrary.hpp"
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <vector>
#include <dlfcn.h>
#include <link.h>
#include <filesystem>
#include "base/Unicode.hpp"
#include "support/ProcessRunner.hpp"

namespace qrv::test
{
	namespace
	{
		// A tool's standard output; it must succeed.
		[[nodiscard]] std::string Run(const std::string& program, const std::vector<std::string>& arguments)
		{
			const ProcessResult result = RunProcess(program, arguments);
			// An EXPECT marks the test as failed but does not stop it: the caller still gets
			// whatever the tool printed.
			EXPECT_EQ(result.exitCode, 0) << program << ": " << result.standardError;
			return result.standardOutput;
		}

		// A shared object assembled and linked here: `source` (assembly), with `options` for the linker.
		void Link(const std::string& source, const std::string& output, const std::vector<std::string>& options, const TemporaryDirectory& work)
		{
			const std::string file = work.native(U"source.s");
			// Without this note the linker can take the object to need an executable stack and
			// mark the whole library so.
			WriteBytes(Unicode::Widen(file), source + "\n.section .note.GNU-stack,\"\",@progbits\n");
			std::vector<std::string> arguments{ "-shared", "-nostdlib", "-o", output, file };
			arguments.insert(arguments.end(), options.begin(), options.end());
			(void)Run(MORVANE_TEST_C_COMPILER, arguments);
		}

		// The files of the libraries a library needs (its DT_NEEDED entries), as this process finds them.
		[[nodiscard]] std::vector<std::string> NeededFiles(const std::string& library)
		{
			// The group takes the name between the brackets: "(NEEDED) Shared library:
			// [libm.so.6]" gives "libm.so.6".
			const std::regex needed{ R"(\(NEEDED\)\s+Shared library: \[([^\]]+)\])" };
			const std::string table = Run(MORVANE_TEST_READELF, { "--dynamic", "--wide", library });
			std::vector<std::string> files;
			for (std::sregex_iterator m{ table.begin(), table.end(), needed }, end; m != end; ++m)
			{
				files.push_back(LoadedPath((*m)[1].str().c_str()));
				EXPECT_FALSE(files.back().empty()) << (*m)[1] << ", needed by " << library;
			}
			return files;
		}
	}

	std::string LoadedPath(const char* soname)
	{
		void* handle = ::dlopen(soname, (RTLD_NOW | RTLD_LOCAL));
		link_map* map = nullptr;
		// l_name belongs to the loader's entry, which dlclose may free, so the path is copied into
		// a string before the handle is closed.
		const std::string path = (handle && (::dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0) && map) ? map->l_name : "";
		if (handle)
		{
			::dlclose(handle);
		}
		return path;
	}

	std::string BuildStandIn(const std::string& soname, const TemporaryDirectory& folder, const StubDefect defect, const std::string& leftOut)
	{
		const std::string real = LoadedPath(soname.c_str());
		EXPECT_FALSE(real.empty()) << soname;
		std::istringstream table{ Run(MORVANE_TEST_NM, { "-D", "-S", "--defined-only", real }) };

		std::string source = ".text\n";
		std::map<std::string, std::vector<std::string>> versions;
		for (std::string line; std::getline(table, line);)
		{
			std::vector<std::string> fields;
			std::istringstream words{ line };
			for (std::string word; words >> word;)
			{
				fields.push_back(word);
			}
			// A line reads "address size kind name", or has three fields when nm knows no size, so
			// kind and name are counted from the end. Absolute symbols (A) are skipped: the
			// version names themselves appear as such, and the script below defines those again.
			if ((fields.size() < 3) || (fields[fields.size() - 2] == "A"))
			{
				continue;
			}
			const std::string& full = fields.back();
			// "foo@@V_1" splits into the name foo and the version V_1. Without "@@", at is npos,
			// substr keeps the whole text and the name goes under the empty version.
			const size_t at = full.find("@@");
			const std::string name = full.substr(0, at);
			if (name == leftOut)
			{
				continue;
			}
			versions[(at == std::string::npos) ? "" : full.substr(at + 2)].push_back(name);
			const char kind = fields[fields.size() - 2][0];
			// An indirect function (i) becomes an ordinary one here. Any kind besides these three
			// is laid out as data.
			if ((kind == 'T') || (kind == 'W') || (kind == 'i'))
			{
				source += ".globl " + name + "\n.type " + name + ",@function\n" + name + ":\n\txorl %eax, %eax\n\tret\n";
			}
			else
			{
				// nm prints the size in hexadecimal, so a field ending in 20 means 32 bytes. A
				// missing or zero size becomes 1, so that the object still takes up space of its
				// own.
				const std::string size = std::to_string(std::max<unsigned long>(1, (fields.size() == 4) ? std::stoul(fields[1], nullptr, 16) : 1));
				source += ".data\n.globl " + name + "\n.type " + name + ",@object\n.size " + name + "," + size + "\n" + name + ":\n\t.zero " + size + "\n.text\n";
			}
		}
		EXPECT_GT(versions.size(), 0u);
		// One script node per version: names a and b under V_1 give "V_1 { global: a; b; local: *;
		// };". Names the nodes don't list, such as morvane_stub_calls, stay hidden by "local: *".
		std::string script;
		for (const auto& [version, names] : versions)
		{
			script += (version.empty() ? std::string{ "{" } : (version + " {")) + " global:";
			for (const std::string& name : names)
			{
				script += " " + name + ";";
			}
			script += " local: *; };\n";
		}

		const TemporaryDirectory work;
		WriteBytes(work / U"stub.map", script);
		// The stubs call nothing in the needed libraries, so a linker that defaults to --as-needed
		// would leave out their DT_NEEDED entries; --no-as-needed keeps them.
		std::vector<std::string> options{ "-Wl,-soname," + soname, "-Wl,--version-script=" + work.native(U"stub.map"), "-Wl,--no-as-needed" };
		switch (defect)
		{
		case StubDefect::None:
			break;
		case StubDefect::NeedsALibraryThatIsGone:
			Link("", work.native(U"libmorvane-gone.so.1"), { "-Wl,-soname,libmorvane-gone.so.1" }, work);
			options.push_back(work.native(U"libmorvane-gone.so.1"));
			break;
		case StubDefect::NeedsX86_64_v4:
			options.push_back("-Wl,-z,x86-64-v4");
			break;
		// The descriptor length of 16 covers three 4-byte values, 12 bytes, and the padding to a
		// multiple of 8 that .p2align 3 adds. A change to the values has to keep the two in step.
		case StubDefect::NeedsAnISALevelNoProcessorHas:
			// GNU_PROPERTY_X86_ISA_1_NEEDED with a level above x86-64-v4.
			source += ".section .note.gnu.property,\"a\"\n.p2align 3\n.long 4\n.long 16\n.long 5\n.asciz \"GNU\"\n"
				".long 0xc0008002\n.long 4\n.long 0x10\n.p2align 3\n.text\n";
			break;
		case StubDefect::CutToHalf:
			break;
		// Both cases link against a made-up libz.so.1 that defines morvane_gone, with a version or
		// without one. At load time the SONAME leads to the real zlib, which has neither the
		// version nor the name.
		case StubDefect::NeedsAVersionNoLibraryDefines:
		case StubDefect::BindsANameNoLibraryDefines:
			WriteBytes(work / U"zlib.map", "MORVANE_GONE_1.0 { global: morvane_gone; local: *; };\n");
			Link(".text\n.globl morvane_gone\n.type morvane_gone,@function\nmorvane_gone:\n\tret\n", work.native(U"libz.so.1"),
				(defect == StubDefect::NeedsAVersionNoLibraryDefines)
					? std::vector<std::string>{ "-Wl,-soname,libz.so.1", "-Wl,--version-script=" + work.native(U"zlib.map") }
					: std::vector<std::string>{ "-Wl,-soname,libz.so.1" }, work);
			// Nothing runs this function: its jump makes the linker record a reference to
			// morvane_gone, together with the version if the library gave it one.
			source += ".globl morvane_stub_calls\n.type morvane_stub_calls,@function\nmorvane_stub_calls:\n\tjmp morvane_gone@PLT\n";
			options.push_back(work.native(U"libz.so.1"));
			break;
		}
		// After the defect's own: a zlib of the defect's is the one its name binds to.
		for (const std::string& needed : NeededFiles(real))
		{
			options.push_back(needed);
		}
		const std::string output = folder.native(Unicode::Widen(soname));
		Link(source, output, options, work);
		// The cut has to follow the link, since it shortens the finished file: 16000 bytes become
		// 8000.
		if (defect == StubDefect::CutToHalf)
		{
			std::filesystem::resize_file(output, (std::filesystem::file_size(output) / 2));
		}
		return output;
	}

	std::string BuildLibrary(const std::string& soname, const std::string& folder, const std::vector<std::string>& defines,
		const std::vector<std::string>& calls, const std::vector<std::string>& needs, const std::vector<std::string>& options)
	{
		std::string source = ".text\n";
		for (const std::string& name : defines)
		{
			source += ".globl " + name + "\n.type " + name + ",@function\n" + name + ":\n\txorl %eax, %eax\n\tret\n";
		}
		for (size_t i = 0; i < calls.size(); ++i)
		{
			// These labels have no .globl, so they add nothing to what the library exports. A
			// shared link accepts a called name that no file in needs defines, unless an option
			// forbids it, and leaves it for the loader to bind.
			source += "morvane_calls_" + std::to_string(i) + ":\n\tjmp " + calls[i] + "@PLT\n";
		}
		std::vector<std::string> arguments{ "-Wl,-soname," + soname, "-Wl,--no-as-needed" };
		arguments.insert(arguments.end(), options.begin(), options.end());
		arguments.insert(arguments.end(), needs.begin(), needs.end());
		const TemporaryDirectory work;
		const std::string output = folder + "/" + soname;
		std::filesystem::create_directories(folder);
		Link(source, output, arguments, work);
		return output;
	}
}
