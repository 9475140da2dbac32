// The start-up check of a library gives the dynamic loader's own verdict: the proof from the files
// says "loads" only where the loader loads (the same file, found by the same search), and where it
// cannot tell, a real load in the program's helper decides. Each case runs in a child process that
// starts with the case's LD_LIBRARY_PATH, as the loader reads it once at the start: there the proof
// and the check run first, then a real dlopen, whose verdict (a refusal, or a crash of the child)
// every expectation is held against.
#include <gtest/gtest.h>
#include <elf.h>
#include <dlfcn.h>
#include <link.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <regex>
#include <sstream>
#include <libavcodec/version.h>
#include "base/Unicode.hpp"
#include "platform/delayload/DelayLoad.hpp"
#include "platform/delayload/LoadProof.hpp"
#include "platform/process/HelperProcess.hpp"
#include "support/ChildProcess.hpp"
#include "support/FuzzRepro.hpp"
#include "support/StandInLibrary.hpp"
#include "support/TemporaryDirectory.hpp"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVANE_TEST_LEAK_CHECK 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define MORVANE_TEST_LEAK_CHECK 1
#endif

#if defined(MORVANE_TEST_LEAK_CHECK)
// LeakSanitizer cannot look at a setgid process, which may not be traced, not even by itself: the
// child that runs as one is left out of the leak check.
extern "C" int __lsan_is_turned_off()
{
	return ((::getauxval(AT_SECURE) != 0) ? 1 : 0);
}
#endif

namespace qrv::test
{
	namespace
	{
		using platform::delayload::DelayLibrary;
		using platform::delayload::LoadProof;

		[[nodiscard]] std::string Variable(const char* name)
		{
			const char* value = std::getenv(name);
			return (value ? value : "");
		}

		[[nodiscard]] std::vector<std::string> Split(const std::string& text, const char separator)
		{
			std::vector<std::string> parts;
			std::istringstream stream{ text };
			for (std::string part; std::getline(stream, part, separator);)
			{
				parts.push_back(part);
			}
			return parts;
		}

		// The loader's message as the check passes it on: no control characters.
		[[nodiscard]] std::string Printable(std::string text)
		{
			for (char& c : text)
			{
				c = (((static_cast<unsigned char>(c) < 0x20) || (c == 0x7F)) ? '?' : c);
			}
			return text;
		}

		// The child's side: MORVANE_TEST_SONAME asked for, with the functions of MORVANE_TEST_FUNCTIONS
		// (comma-separated); MORVANE_TEST_MAKE ("folder=file") is made once the child has started.
		// Prints "proof: ...", "check: ..." and then "loader: ..." unless the load ends the child.
		void ReportInChild()
		{
			if (const std::string make = Variable("MORVANE_TEST_MAKE"); not make.empty())
			{
				const size_t at = make.find('=');
				std::filesystem::create_directories(make.substr(0, at));
				std::filesystem::copy_file(make.substr(at + 1), (make.substr(0, at) + "/" + Variable("MORVANE_TEST_SONAME")));
			}
			if (Variable("MORVANE_TEST_HELPER") == "off")
			{
				platform::detail::AllowHelperProcess(false);
			}
			const std::string soname = Variable("MORVANE_TEST_SONAME");

			const LoadProof::Result proof = LoadProof{}.prove(soname);
			std::printf("proof: proven=%d path=%s reason=%s\n", (proof.proven ? 1 : 0), proof.path.c_str(), proof.reason.c_str());

			std::string names;
			std::uint32_t count = 0;
			for (const std::string& name : Split(Variable("MORVANE_TEST_FUNCTIONS"), ','))
			{
				names += name + '\0';
				++count;
			}
			std::vector<void*> slots(count + 1);
			DelayLibrary library{ soname.c_str(), names.c_str(), slots.data(), nullptr, count, 0 };
			const auto missing = platform::delayload::FindMissing(library);
			if (not missing)
			{
				std::printf("check: whole\n");
			}
			else if (not missing->function.empty())
			{
				std::printf("check: lacks %s: %s\n", missing->function.c_str(), missing->reason.c_str());
			}
			else
			{
				std::printf("check: cannot load: %s\n", missing->reason.c_str());
			}
			std::fflush(stdout);

			void* handle = ::dlopen(soname.c_str(), (RTLD_NOW | RTLD_LOCAL));
			if (not handle)
			{
				std::printf("loader: refuses %s\n", ::dlerror());
				return;
			}
			link_map* map = nullptr;
			(void)::dlinfo(handle, RTLD_DI_LINKMAP, &map);
			std::string lacking;
			for (const std::string& name : Split(Variable("MORVANE_TEST_FUNCTIONS"), ','))
			{
				if (lacking.empty() && (not ::dlsym(handle, name.c_str())))
				{
					lacking = name;
				}
			}
			std::printf("loader: loads %s%s\n", (map ? map->l_name : ""), (lacking.empty() ? "" : (" lacking " + lacking).c_str()));
		}

		// This test in a process of its own, with the environment added: as a program starts, with
		// nothing loaded ahead of it.
		[[nodiscard]] std::string ThisTest()
		{
			const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
			return (std::string{ "--gtest_filter=" } + test->test_suite_name() + "." + test->name());
		}

		[[nodiscard]] ProcessResult RunThisTestAgain(std::vector<std::pair<std::string, std::string>> environment)
		{
			environment.emplace_back("MORVANE_TEST_CHILD", "1");
			return RunProcess(std::filesystem::read_symlink("/proc/self/exe").string(), { ThisTest() }, environment, 120);
		}

		struct Verdicts
		{
			bool proven = false;

			std::string provenPath, proofReason;

			/// "whole", "lacks <function>: <reason>" or "cannot load: <reason>".
			std::string check;

			/// "loads <path>[ lacking <function>]", "refuses <message>", or "crashed" when the load
			/// ended the child.
			std::string loader;

			std::string report;
		};

		[[nodiscard]] Verdicts RunCase(const std::string& soname, const std::string& libraryPath, const std::string& functions,
			std::vector<std::pair<std::string, std::string>> environment = {})
		{
			environment.emplace_back("LD_LIBRARY_PATH", libraryPath);
			environment.emplace_back("MORVANE_TEST_SONAME", soname);
			environment.emplace_back("MORVANE_TEST_FUNCTIONS", functions);
			const ProcessResult child = RunThisTestAgain(environment);
			Verdicts verdicts;
			verdicts.report = ChildReport(child);
			verdicts.loader = "crashed";
			for (const std::string& line : SplitLines(child.standardOutput))
			{
				std::smatch m;
				if (std::regex_match(line, m, std::regex{ "proof: proven=([01]) path=(.*) reason=(.*)" }))
				{
					verdicts.proven = (m[1] == "1");
					verdicts.provenPath = m[2];
					verdicts.proofReason = m[3];
				}
				else if (line.starts_with("check: "))
				{
					verdicts.check = line.substr(7);
				}
				else if (line.starts_with("loader: "))
				{
					verdicts.loader = line.substr(8);
				}
			}
			return verdicts;
		}

		struct Case
		{
			std::string soname, libraryPath, functions;

			std::vector<std::pair<std::string, std::string>> environment = {};
		};

		// The cases' children, a few at once.
		[[nodiscard]] std::vector<Verdicts> RunCases(const std::vector<Case>& cases)
		{
			constexpr size_t AtOnce = 4;
			std::vector<Verdicts> verdicts(cases.size());
			for (size_t i = 0; i < cases.size(); i += AtOnce)
			{
				std::vector<std::future<Verdicts>> running;
				for (size_t k = i; k < std::min(cases.size(), (i + AtOnce)); ++k)
				{
					running.push_back(std::async(std::launch::async,
						[&, k] { return RunCase(cases[k].soname, cases[k].libraryPath, cases[k].functions, cases[k].environment); }));
				}
				for (size_t k = i; k < std::min(cases.size(), (i + AtOnce)); ++k)
				{
					verdicts[k] = running[k - i].get();
				}
			}
			return verdicts;
		}

		// The check's verdict is the loader's: whole where it loads with every function, the
		// function it lacks, or "cannot load" with the loader's own message (or its crash).
		void ExpectTheLoadersVerdict(const Verdicts& v)
		{
			ASSERT_FALSE(v.check.empty()) << v.report;
			if (v.loader.starts_with("loads "))
			{
				const size_t lacking = v.loader.find(" lacking ");
				if (lacking == std::string::npos)
				{
					EXPECT_EQ(v.check, "whole") << v.report;
				}
				else
				{
					EXPECT_TRUE(v.check.starts_with("lacks " + v.loader.substr(lacking + 9) + ":")) << v.check;
				}
				return;
			}
			// Proven only what the loader loads.
			EXPECT_FALSE(v.proven) << v.provenPath << " with " << v.loader;
			ASSERT_TRUE(v.check.starts_with("cannot load: ")) << v.check << " where the loader " << v.loader;
			if (v.loader == "crashed")
			{
				EXPECT_NE(v.check.find("crashed or gave up"), std::string::npos) << v.check;
			}
			else
			{
				EXPECT_NE(v.check.find(Printable(v.loader.substr(8))), std::string::npos) << v.check << "\nwhere the loader " << v.loader;
			}
		}

		[[nodiscard]] std::string Folder(const TemporaryDirectory& root, const std::string& name)
		{
			const std::string folder = root.native(Unicode::Widen(name));
			std::filesystem::create_directories(folder);
			return folder;
		}

		// A copy of a file with some of its bytes changed.
		void CopyChanged(const std::string& from, const std::string& to, const std::vector<std::pair<size_t, std::string>>& changes = {})
		{
			std::string bytes = ReadBytes(from);
			for (const auto& [at, value] : changes)
			{
				bytes.replace(at, value.size(), value);
			}
			std::filesystem::create_directories(std::filesystem::path{ to }.parent_path());
			WriteBytes(Unicode::Widen(to), bytes);
		}
	}

	// Every file a fuzz run of the proof against a real dlopen kept (fuzz_LoadProof replays them
	// too): each the loader refuses or crashes on, but the one whose function's version entry is
	// hidden below index 2, which it loads whole. None is proven but that one; each gets the
	// loader's verdict.
	TEST(LoadVerdict, EveryFileTheLoaderRefusesOrCrashesOnGetsItsVerdict)
	{
		if (InChildProcess())
		{
			ReportInChild();
			return;
		}

		const auto files = FuzzReproFiles("platform/delayload", "loadproof");
		ASSERT_EQ(files.size(), 21u);
		const TemporaryDirectory root;
		std::vector<Case> cases;
		for (const auto& file : files)
		{
			const std::string name = file.filename().string();
			const std::string first = Folder(root, name + "/first");
			CopyChanged(file.string(), (first + "/libmvfuzz.so.1"));

			// Another processor's file with a version of 0: the loader stops at the version, before
			// it would pass the file over and take the good copy that comes next.
			cases.push_back(Case{ "libmvfuzz.so.1", first, "mv_alpha" });
			if (name == "other-machine-e-version-0.so")
			{
				const std::string second = Folder(root, name + "/second");
				CopyChanged((file.parent_path() / "e-version-2.so").string(), (second + "/libmvfuzz.so.1"),
					{ { offsetof(Elf64_Ehdr, e_version), std::string{ "\x01\0\0\0", 4 } } });
				cases.back().libraryPath += ":" + second;
			}
		}
		const std::vector<Verdicts> verdicts = RunCases(cases);

		for (size_t i = 0; i < files.size(); ++i)
		{
			const std::string name = files[i].filename().string();
			SCOPED_TRACE(name);
			const Verdicts& v = verdicts[i];
			if (name == "versym-hidden-global.so")
			{
				EXPECT_TRUE(v.loader.starts_with("loads ")) << v.loader;
			}
			else
			{
				EXPECT_FALSE(v.loader.starts_with("loads ")) << v.loader;
			}
			ExpectTheLoadersVerdict(v);
		}
	}

	// The search for a library and what it needs, as the loader makes it: LD_LIBRARY_PATH in its
	// order; DT_RPATH before it and DT_RUNPATH after it; $ORIGIN as the loader reads the token;
	// DF_1_NODEFLIB, which keeps the cache's system folders out; files of another class or
	// processor passed over; a folder made after the program started, which the loader passed over
	// at the start. Each row's expectation is the loader's first; the proof proves exactly what
	// loads, the very file the loader takes.
	TEST(LoadVerdict, TheProofSearchesAsTheLoaderDoes)
	{
		if (InChildProcess())
		{
			ReportInChild();
			return;
		}

		const TemporaryDirectory root;
		const std::string deps = Folder(root, "top/deps"), wrong = Folder(root, "wrong");
		const std::string dep = BuildLibrary("libmorvane-dep.so.1", deps, { "morvane_dep" });
		(void)BuildLibrary("libmorvane-dep.so.1", wrong, { "morvane_other" });
		const std::string acl = LoadedPath("libacl.so.1");
		ASSERT_FALSE(acl.empty());

		const auto top = [&](const std::string& folder, const std::vector<std::string>& options, const std::vector<std::string>& calls = { "morvane_dep" },
			const std::vector<std::string>& needs = {})
			{
				return BuildLibrary("libmorvane-top.so.1", Folder(root, folder), { "morvane_top" }, calls, (needs.empty() ? std::vector<std::string>{ dep } : needs), options);
			};
		const std::string plain = top("plain", {}), rpath = top("rpath", { "-Wl,--disable-new-dtags,-rpath,$ORIGIN/deps" });
		const std::string runpath = top("runpath", { "-Wl,--enable-new-dtags,-rpath,$ORIGIN/deps" });
		const std::string origin = top("origin", { "-Wl,--enable-new-dtags,-rpath,$ORIGINAL/deps:${ORIGIN}/deps" });
		// Where "$ORIGINAL" would lead if "$ORIGIN" were taken out of it: a wrong copy.
		(void)BuildLibrary("libmorvane-dep.so.1", (root.native(U"origin") + "AL/deps"), { "morvane_other" });
		for (const char* folder : { "runpath/deps", "rpath/deps", "origin/deps" })
		{
			std::filesystem::copy_file(dep, (Folder(root, folder) + "/libmorvane-dep.so.1"));
		}
		const std::string noDefaults = top("nodefaults", { "-Wl,-z,nodefaultlib" }, { "acl_init" }, { acl });
		const std::string withDefaults = top("defaults", {}, { "acl_init" }, { acl });
		const std::string notALibrary = (Folder(root, "broken") + "/libmorvane-top.so.1");
		WriteBytes(Unicode::Widen(notALibrary), "not a library");
		CopyChanged(plain, (root.native(U"class") + "/libmorvane-top.so.1"), { { EI_CLASS, std::string(1, ELFCLASS32) } });
		CopyChanged(plain, (root.native(U"machine") + "/libmorvane-top.so.1"), { { offsetof(Elf64_Ehdr, e_machine), std::string{ "\xB7\0", 2 } } });
		const std::string later = root.native(U"later");

		const struct
		{
			const char* name;
			std::string libraryPath;
			/// The file the loader takes, or what it says when it refuses.
			std::string loads, refuses;
			std::string make = {};
		} rows[] = {
			{ "LD_LIBRARY_PATH, its first folder first", root.native(U"plain") + ":" + root.native(U"broken") + ":" + deps, plain, "" },
			{ "LD_LIBRARY_PATH: a file that is no library ends the search", root.native(U"broken") + ":" + root.native(U"plain") + ":" + deps, "",
				"file too short" },
			{ "DT_RPATH before LD_LIBRARY_PATH", root.native(U"rpath") + ":" + wrong, rpath, "" },
			{ "DT_RUNPATH after LD_LIBRARY_PATH", root.native(U"runpath") + ":" + wrong, "", "undefined symbol: morvane_dep" },
			{ "$ORIGIN only as a token of its own", root.native(U"origin"), origin, "" },
			{ "the cache without DF_1_NODEFLIB", root.native(U"defaults"), withDefaults, "" },
			{ "no system folder with DF_1_NODEFLIB", root.native(U"nodefaults"), "", "libacl.so.1: cannot open shared object file" },
			{ "a file of another class passed over", root.native(U"class") + ":" + root.native(U"plain") + ":" + deps, plain, "" },
			{ "a file of another processor passed over", root.native(U"machine") + ":" + root.native(U"plain") + ":" + deps, plain, "" },
			{ "a folder made after the start passed over", later + ":" + root.native(U"plain") + ":" + deps, plain, "", later + "=" + notALibrary },
		};

		std::vector<Case> cases;
		for (const auto& row : rows)
		{
			cases.push_back(Case{ "libmorvane-top.so.1", row.libraryPath, "morvane_top" });
			if (not row.make.empty())
			{
				cases.back().environment.emplace_back("MORVANE_TEST_MAKE", row.make);
			}
		}
		const std::vector<Verdicts> verdicts = RunCases(cases);
		for (size_t i = 0; i < std::size(rows); ++i)
		{
			const auto& row = rows[i];
			const Verdicts& v = verdicts[i];
			SCOPED_TRACE(row.name);

			// What the loader says, first.
			if (not row.loads.empty())
			{
				ASSERT_EQ(v.loader, "loads " + row.loads) << v.report;
				EXPECT_TRUE(v.proven) << v.proofReason;
				EXPECT_EQ(v.provenPath, row.loads);
			}
			else
			{
				ASSERT_TRUE(v.loader.starts_with("refuses ")) << v.loader << v.report;
				ASSERT_NE(v.loader.find(row.refuses), std::string::npos) << v.loader;
				EXPECT_FALSE(v.proven);
				EXPECT_NE(v.proofReason.find(row.refuses), std::string::npos) << v.proofReason;
			}
			ExpectTheLoadersVerdict(v);
		}
	}

	// An auditing library may redirect the loader's search, and the loader's tunables change what it
	// keeps of the static TLS block: with either in the environment the proof proves nothing, and
	// the loader's verdict comes from the helper.
	TEST(LoadVerdict, AnAuditingLibraryOrTheLoadersTunablesLeaveTheVerdictToTheLoader)
	{
		if (InChildProcess())
		{
			ReportInChild();
			return;
		}

		const std::vector<Verdicts> verdicts = RunCases({
			Case{ "libz.so.1", "", "inflate", { { "LD_AUDIT", "/nonexistent/libmorvane-audit.so" } } },
			Case{ "libz.so.1", "", "inflate", { { "GLIBC_TUNABLES", "glibc.rtld.optional_static_tls=0" } } },
		});
		for (const Verdicts& v : verdicts)
		{
			EXPECT_FALSE(v.proven) << v.provenPath;
			EXPECT_TRUE(std::regex_search(v.proofReason, std::regex{ "LD_AUDIT|GLIBC_TUNABLES" })) << v.proofReason;
			EXPECT_TRUE(v.loader.starts_with("loads ")) << v.report;
			ExpectTheLoadersVerdict(v);
		}
	}

	// Where no helper can load a library that is not proven (here: switched off), it cannot be
	// checked without risking the program: it counts as not available, and the reason says so. A
	// library the proof proves needs no helper.
	TEST(LoadVerdict, WithoutAHelperALibraryNotProvenCannotBeCheckedAndCountsAsNotAvailable)
	{
		if (InChildProcess())
		{
			ReportInChild();
			return;
		}

		const TemporaryDirectory root;
		const std::string folder = Folder(root, "damaged");
		CopyChanged((FuzzReproFiles("platform/delayload", "loadproof").front().parent_path() / "truncated-after-dynamic.so").string(),
			(folder + "/libmvfuzz.so.1"));
		const Verdicts damaged = RunCase("libmvfuzz.so.1", folder, "mv_alpha", { { "MORVANE_TEST_HELPER", "off" } });
		EXPECT_EQ(damaged.loader, "crashed") << damaged.report;
		EXPECT_FALSE(damaged.proven);
		EXPECT_TRUE(std::regex_search(damaged.check, std::regex{ "^cannot load: it could not be checked: .*libmvfuzz.so.1 \\(.*\\) is not proven to load, "
			"and no helper process could load it where a crash costs nothing \\(the helper process is switched off\\)$" })) << damaged.check;

		const std::string codec = "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR);
		const Verdicts machine = RunCase(codec, "", "avcodec_open2", { { "MORVANE_TEST_HELPER", "off" } });
		EXPECT_TRUE(machine.loader.starts_with("loads ")) << machine.report;
		EXPECT_TRUE(machine.proven) << machine.proofReason;
		EXPECT_EQ(machine.check, "whole");
	}

	// A program that runs with rights of its own (here: setgid, started by a user without them) has
	// no helper and no LD_LIBRARY_PATH: the machine's FFmpeg is still proven, so that it starts.
	TEST(LoadVerdict, AProgramWithRightsOfItsOwnStillFindsTheMachinesFFmpegWhole)
	{
		const std::string codec = "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR);
		if (InChildProcess())
		{
			ASSERT_NE(::getauxval(AT_SECURE), 0u);
			const LoadProof::Result proof = LoadProof{}.prove(codec);
			EXPECT_TRUE(proof.proven) << proof.reason;
			EXPECT_FALSE(platform::delayload::FindMissing("libav")) << "a library of FFmpeg is not whole";
			return;
		}
		if (::geteuid() != 0)
		{
			GTEST_SKIP() << "only root can make a program that runs with rights of its own";
		}

		// A setgid copy of this executable, in a folder the user without rights may enter and read
		// (the tests' own temporary folders are root's alone).
		char made[] = "/tmp/morvane-rights-XXXXXX";
		ASSERT_NE(::mkdtemp(made), nullptr);
		const std::unique_ptr<char, void (*)(char*)> remove{ made, [](char* folder) { std::filesystem::remove_all(folder); } };
		ASSERT_EQ(::chmod(made, 0755), 0);
		struct statvfs mount{};
		if ((::statvfs(made, &mount) == 0) && ((mount.f_flag & ST_NOSUID) != 0))
		{
			GTEST_SKIP() << "/tmp does not honour setgid programs";
		}
		const std::string copy = std::string{ made } + "/setgid";
		std::filesystem::copy_file("/proc/self/exe", copy);
		ASSERT_EQ(::chown(copy.c_str(), 0, 0), 0);
		ASSERT_EQ(::chmod(copy.c_str(), 02755), 0);
		const std::vector<std::string> asNobody{ "/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", copy, ThisTest() };
		const ProcessResult child = RunProcess(asNobody[0], { asNobody.begin() + 1, asNobody.end() },
			{ { "MORVANE_TEST_CHILD", "1" }, { "LD_LIBRARY_PATH", made } }, 120);
		EXPECT_TRUE(ChildPassed(child)) << ChildReport(child);

		// Where the user cannot enter a folder of the program's run path (a build folder only its
		// owner may enter, an installed program's stale run path), the loader drops the run path
		// whole at the start: the proof still proves what the loader finds.
		const std::string closed = std::string{ made } + "/closed";
		ASSERT_EQ(::mkdir(closed.c_str(), 0700), 0);
		// The test program's run path has this one folder; a folder above it is closed, as a
		// stat of the folder itself needs no right on it.
		const std::string closedFolder = std::filesystem::path{ MORVANE_TEST_STUB_LIBRARY_DIR }.parent_path().string();
		if (RunProcess("/usr/bin/unshare", { "--mount", "true" }).exitCode != 0)
		{
			GTEST_SKIP() << "no mount namespace of its own can be had here, to close the run path's folder to the user";
		}
		std::string command = "mount --bind '" + closed + "' '" + closedFolder + "' && exec";
		for (const std::string& argument : asNobody)
		{
			command += " '" + argument + "'";
		}
		const ProcessResult closedRunPath = RunProcess("/usr/bin/unshare", { "--mount", "--propagation", "private", "/bin/sh", "-c", command },
			{ { "MORVANE_TEST_CHILD", "1" }, { "LD_LIBRARY_PATH", made } }, 120);
		EXPECT_TRUE(ChildPassed(closedRunPath)) << ChildReport(closedRunPath);
	}
}
