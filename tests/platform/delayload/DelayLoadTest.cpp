// The libraries the engine opens at first use: none is loaded when Main() starts, each is loaded by
// the first use that needs it and gives the right result, and one that cannot be opened, or lacks
// a function, leaves its feature not available with one message that names it. The stubs themselves are checked on a
// library of the tests' own: every argument arrives on the first call as on later ones, from any
// number of threads at once.
#include <gtest/gtest.h>
#include <link.h>
#include <atomic>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>
#include <dlfcn.h>
#include <libavcodec/version.h>
#include <libavutil/version.h>
#include <libswresample/version.h>
#include "image/VideoClip.hpp"
#include "base/Unicode.hpp"
#include "platform/delayload/DelayLoad.hpp"
#include "support/ChildProcess.hpp"
#include "support/ProgramRun.hpp"
#include "support/StandInLibrary.hpp"
#include "support/TemporaryDirectory.hpp"

extern "C"
{
	struct MorvaneTestTriple
	{
		long a, b, c;
	};

	double morvane_test_mix(int i0, int i1, int i2, int i3, int i4, int i5, int i6, int i7, double d0, double d1, double d2,
		double d3, double d4, double d5, double d6, double d7, double d8);

	double morvane_test_sum_doubles(int count, ...);

	MorvaneTestTriple morvane_test_triple(long first, long step);

	int morvane_test_threads_twice(int value);
}

namespace qrv::test
{
	namespace
	{
		// Whether a library whose file name ends so is loaded.
		[[nodiscard]] bool Loaded(const std::string& ending)
		{
			struct Search
			{
				const std::string& ending;

				bool found = false;
			} search{ ending };
			dl_iterate_phdr([](dl_phdr_info* info, size_t, void* data)
				{
					auto& s = *static_cast<Search*>(data);
					s.found = (s.found || (info->dlpi_name && std::string_view{ info->dlpi_name }.ends_with(s.ending)));
					return 0;
				}, &search);
			return search.found;
		}

		struct Step
		{
			std::set<std::string> added;

			std::string result;
		};

		// The probe's "note: <step>: new=<a,b> result=<text>" lines by step.
		std::map<std::string, Step> Steps(const ProgramRun& run)
		{
			const std::regex note{ R"(^note: ([a-z0-9]+): new=([^ ]*) result=(.*)$)" };
			std::map<std::string, Step> steps;
			for (const auto& line : run.lines)
			{
				std::smatch m;
				if (std::regex_match(line, m, note))
				{
					Step step{ {}, m[3] };
					std::istringstream names{ m[2].str() };
					for (std::string name; std::getline(names, name, ',');)
					{
						step.added.insert(name);
					}
					steps[m[1]] = step;
				}
			}
			return steps;
		}

		// A 2x1 RGB baseline TIFF, little-endian, uncompressed: a red pixel, then a blue one.
		std::string TwoPixelTIFF()
		{
			std::string bytes{ "II*\0\x08\0\0\0", 8 };
			const auto u16 = [&](const unsigned v) { bytes += static_cast<char>(v & 0xFF); bytes += static_cast<char>(v >> 8); };
			const auto u32 = [&](const unsigned v) { u16(v & 0xFFFF); u16(v >> 16); };
			const auto entry = [&](const unsigned tag, const unsigned type, const unsigned count, const unsigned value)
				{
					u16(tag);
					u16(type);
					u32(count);
					(type == 3 && count == 1) ? (u16(value), u16(0)) : u32(value);
				};
			constexpr unsigned Entries = 10, Bits = (8 + 2 + Entries * 12 + 4), Pixels = (Bits + 6);
			u16(Entries);
			entry(256, 3, 1, 2);        // width
			entry(257, 3, 1, 1);        // height
			entry(258, 3, 3, Bits);     // bits per sample: 8, 8, 8
			entry(259, 3, 1, 1);        // no compression
			entry(262, 3, 1, 2);        // RGB
			entry(273, 4, 1, Pixels);   // strip offset
			entry(277, 3, 1, 3);        // samples per pixel
			entry(278, 3, 1, 1);        // rows per strip
			entry(279, 4, 1, 6);        // strip byte count
			entry(284, 3, 1, 1);        // contiguous planes
			u32(0);
			u16(8);
			u16(8);
			u16(8);
			bytes += std::string{ "\xFF\0\0\0\0\xFF", 6 };
			return bytes;
		}

		// "rate=<r> samples=<n> peak=<p>".
		void ExpectSound(const std::string& result, const size_t leastSamples)
		{
			std::smatch m;
			ASSERT_TRUE(std::regex_match(result, m, std::regex{ R"(rate=(\d+) samples=(\d+) peak=([0-9.e+-]+))" })) << result;
			EXPECT_EQ(m[1], "44100");
			EXPECT_GE(std::stoul(m[2]), leastSamples);
			EXPECT_GT(std::stod(m[3]), 0.05);
			EXPECT_LE(std::stod(m[3]), 1.5);
		}
	}

	TEST(DelayLoad, NothingIsLoadedAtStartAndEachLibraryWithItsFirstUse)
	{
		const TemporaryDirectory folder;
		WriteBytes(folder / U"picture.tiff", TwoPixelTIFF());
		WriteBytes(folder / U"picture.svg",
			R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="3"><rect width="4" height="3" fill="#ff0000"/></svg>)");
		ASSERT_TRUE(WriteRedRampClip(folder.native(U"clip.avi"), 10));
		WriteBytes(folder / U"twice.as", "int Twice(int x) { return x * 2; }\n");

		// In this order no use loads the libraries of a later one; no session bus, so no toasts.
		const ProgramRun run = RunProgram("delay_load_probe", {
			{ "MORVANE_TEST_USES", "speech,network,tiff,soundfont,toast,svg,mp3,video,image,script" },
			{ "MORVANE_TEST_FOLDER", folder.native() },
			{ "MORVANE_TEST_MP3", MORVANE_TEST_MP3 },
			{ "DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/morvane-bus" },
		});
		ASSERT_EQ(run.process.exitCode, 0) << run.process.standardError;
		const auto steps = Steps(run);

		ASSERT_TRUE(steps.contains("start")) << run.process.standardError;
		EXPECT_TRUE(steps.at("start").added.empty()) << "loaded at start: " << run.process.standardError;

		struct Case
		{
			std::string use;

			std::set<std::string> libraries;
		};

		const Case cases[] = {
			{ "speech", { "espeak-ng" } },
			{ "network", { "curl" } },
			{ "tiff", { "tiff" } },
			{ "soundfont", { "fluidsynth" } },
			{ "toast", { "notify" } },
			{ "svg", {} },
			{ "mp3", { "avformat", "avcodec", "avutil", "swresample" } },
			{ "video", { "swscale" } },
			{ "image", { "opencv_core", "opencv_imgproc" } },
			{ "script", { "angelscript" } },
		};

		std::set<std::string> loaded;
		for (const auto& c : cases)
		{
			SCOPED_TRACE(c.use);
			ASSERT_TRUE(steps.contains(c.use)) << run.process.standardError;
			const Step& step = steps.at(c.use);
			for (const auto& library : c.libraries)
			{
				EXPECT_TRUE(step.added.contains(library)) << library << " with " << run.process.standardError;
			}
			loaded.insert(step.added.begin(), step.added.end());
			if (c.use == "svg")
			{
				// SVG documents are rendered by the program's helper process: the program itself
				// finds librsvg and cairo but does not open them (FFmpeg's codecs, later, do).
				EXPECT_FALSE(loaded.contains("rsvg-2")) << run.process.standardError;
				EXPECT_FALSE(loaded.contains("cairo")) << run.process.standardError;
			}
		}
		EXPECT_TRUE(loaded.contains("gobject-2.0"));

		EXPECT_EQ(steps.at("speech").result, "english");
		EXPECT_EQ(steps.at("network").result, "initialized");
		EXPECT_EQ(steps.at("tiff").result, "2x1 ff0000ff 0000ffff");
		EXPECT_EQ(steps.at("toast").result, "unavailable");
		EXPECT_EQ(steps.at("svg").result, "4x3 ff0000ff ff0000ff ff0000ff ff0000ff");
		EXPECT_EQ(steps.at("script").result, "compiled");
		ExpectSound(steps.at("soundfont").result, 11025);
		ExpectSound(steps.at("mp3").result, 1152);

		// Frame 5 of the motion-JPEG ramp has red 40, green and blue 0, give or take the coding.
		std::smatch m;
		const std::string video = steps.at("video").result;
		ASSERT_TRUE(std::regex_match(video, m, std::regex{ "frames=10 frame5=([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})ff" })) << video;
		EXPECT_NEAR(std::stoi(m[1], nullptr, 16), RedOfFrame(5), 8);
		EXPECT_LE(std::stoi(m[2], nullptr, 16), 8);
		EXPECT_LE(std::stoi(m[3], nullptr, 16), 8);

		// The red pixel's third is in the middle pixel: (0 + 255 + 0) / 3.
		EXPECT_TRUE(std::regex_match(steps.at("image").result, std::regex{ "3x1 [0-9a-f]{8} 550000ff [0-9a-f]{8}" }))
			<< steps.at("image").result;
	}

	// The file name OpenCV's image processing is opened by: the tests link it themselves.
	std::string OpenCVImagingSoname()
	{
		std::string soname;
		dl_iterate_phdr([](dl_phdr_info* info, size_t, void* data)
			{
				const std::string path = (info->dlpi_name ? info->dlpi_name : "");
				if (const std::string file = path.substr(path.find_last_of('/') + 1); file.starts_with("libopencv_imgproc.so."))
				{
					*static_cast<std::string*>(data) = file;
				}
				return 0;
			}, &soname);
		return soname;
	}

	TEST(DelayLoad, WithoutOpenCVTheImageFunctionsLeaveTheImageAsItIs)
	{
		const std::string soname = OpenCVImagingSoname();
		ASSERT_FALSE(soname.empty());
		const TemporaryDirectory broken;
		WriteBytes(broken / Unicode::Widen(soname), "not a library");

		const ProgramRun run = RunProgram("delay_load_probe", {
			{ "MORVANE_TEST_USES", "image,image" },
			{ "LD_LIBRARY_PATH", broken.native() },
		});
		ASSERT_EQ(run.process.exitCode, 0) << run.process.standardError;
		EXPECT_EQ(Steps(run).at("image").result, "3x1 000000ff ff0000ff 000000ff");
		EXPECT_GE(FindLine(run.lines, "Morvane: failed to load the library `" + soname + "`: .* \\(its features are not available\\)"), 0)
			<< run.process.standardError;
		EXPECT_EQ(std::count_if(run.lines.begin(), run.lines.end(),
			[](const std::string& line) { return line.starts_with("Morvane: "); }), 1) << run.process.standardError;
	}

	// SVG documents are drawn by librsvg in the helper process; the program only looks for it, and
	// names it once when it is not there.
	TEST(DelayLoad, WithoutLibrsvgAnSVGIsNotDecodedAndTheLibraryIsNamedOnce)
	{
		const TemporaryDirectory folder;
		WriteBytes(folder / U"picture.svg",
			R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="3"><rect width="4" height="3" fill="#ff0000"/></svg>)");
		// FFmpeg's libavcodec needs librsvg too (and the engine does not start without it): the
		// stand-in has what libavcodec binds, not a function the SVG decoder calls.
		const TemporaryDirectory broken;
		(void)BuildStandIn("librsvg-2.so.2", broken, StubDefect::None, "rsvg_handle_render_document");

		const ProgramRun run = RunProgram("delay_load_probe", {
			{ "MORVANE_TEST_USES", "svg,svg" },
			{ "MORVANE_TEST_FOLDER", folder.native() },
			{ "LD_LIBRARY_PATH", broken.native() },
		});
		ASSERT_EQ(run.process.exitCode, 0) << run.process.standardError;
		EXPECT_EQ(Steps(run).at("svg").result, "0x0");
		EXPECT_GE(FindLine(run.lines, "Morvane: the library `librsvg-2.so.2` has no function `rsvg_handle_render_document`: .* \\(its features are not available\\)"), 0)
			<< run.process.standardError;
		EXPECT_EQ(std::count_if(run.lines.begin(), run.lines.end(),
			[](const std::string& line) { return line.starts_with("Morvane: "); }), 1) << run.process.standardError;
	}

	// Compressed sounds decode through FFmpeg: a program that could decode none does not start, when
	// one of its four libraries is no library, or is a library that lacks the functions the engine
	// calls (another library copied under its name: zlib, or FFmpeg's own libavutil). With FFmpeg
	// there, start-up opens none of its libraries (see the first test).
	TEST(DelayLoad, WithoutFFmpegsLibrariesTheEngineDoesNotStart)
	{
		const std::string codec = "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR);
		const std::string resampler = "libswresample.so." + std::to_string(LIBSWRESAMPLE_VERSION_MAJOR);
		const std::string zlib = ReadBytes(LoadedPath("libz.so.1"));
		const std::string utilities = ReadBytes(LoadedPath(("libavutil.so." + std::to_string(LIBAVUTIL_VERSION_MAJOR)).c_str()));
		ASSERT_GT(zlib.size(), 10000u);
		ASSERT_GT(utilities.size(), 10000u);

		const struct
		{
			const char* name;
			std::string soname;
			std::string bytes;
			std::string message;
		} cases[] = {
			{ "not a library", codec, "not a library", "\\[EngineError\\] Failed to load `" + codec + "`" },
			{ "not a library", resampler, "not a library", "\\[EngineError\\] Failed to load `" + resampler + "`" },
			{ "zlib", codec, zlib, "\\[EngineError\\] Failed to get function: `av[a-z0-9_]+`" },
			{ "FFmpeg's libavutil", resampler, utilities, "\\[EngineError\\] Failed to get function: `swr_[a-z0-9_]+`" },
		};

		for (const auto& c : cases)
		{
			SCOPED_TRACE(c.soname + " as " + c.name);
			const TemporaryDirectory broken;
			WriteBytes(broken / Unicode::Widen(c.soname), c.bytes);

			const ProgramRun run = RunProgram("delay_load_probe", {
				{ "MORVANE_TEST_USES", "mp3" },
				{ "MORVANE_TEST_MP3", MORVANE_TEST_MP3 },
				{ "LD_LIBRARY_PATH", broken.native() },
			});
			EXPECT_EQ(run.process.exitCode, 255) << run.process.standardError;
			const int line = FindLine(run.lines, "^" + c.message + "$");
			ASSERT_GE(line, 0) << run.process.standardError;
			EXPECT_NE(run.boxes.find("text:\n" + run.lines[line] + "\n"), std::string::npos) << run.boxes;
			EXPECT_TRUE(Steps(run).empty()) << "Main() ran: " << run.process.standardError;
		}
	}

	// A libavcodec with every function the real one has, but which the loader cannot load, stops
	// start-up as one that is no library does, and the log says why in the loader's own words: it
	// needs a library that is gone, a version its provider does not define, or a name no library
	// defines; it needs an x86 ISA level this processor lacks (x86-64-v4 without AVX-512, or a level
	// none has); or it broke off at half its size, which crashes the loader (in the program's helper,
	// not in the program). The same stub without the defect loads, and start-up passes it without
	// loading it. What the loader itself says is asked in a child first, where a crash costs nothing.
	TEST(DelayLoad, AnFFmpegLibraryWithEveryFunctionThatCannotBeLoadedStopsStartUp)
	{
		if (InChildProcess())
		{
			void* handle = ::dlopen(std::getenv("MORVANE_TEST_LOAD"), (RTLD_NOW | RTLD_LOCAL));
			std::printf("loader: %s\n", (handle ? "loads" : ::dlerror()));
			return;
		}

		const std::string codec = "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR);
		const struct
		{
			const char* name;
			StubDefect defect;
			std::string loaderSays;
		} cases[] = {
			{ "without a defect", StubDefect::None, "" },
			{ "needing a library that is gone", StubDefect::NeedsALibraryThatIsGone, "libmorvane-gone.so.1: cannot open shared object file" },
			{ "needing a version zlib does not define", StubDefect::NeedsAVersionNoLibraryDefines, "version `MORVANE_GONE_1.0' not found" },
			{ "binding a name zlib does not define", StubDefect::BindsANameNoLibraryDefines, "undefined symbol: morvane_gone" },
			{ "built for x86-64-v4", StubDefect::NeedsX86_64_v4, "CPU ISA level is lower than required" },
			{ "needing an ISA level no processor has", StubDefect::NeedsAnISALevelNoProcessorHas, "CPU ISA level is lower than required" },
			// The loader dies of it: no message.
			{ "cut to half its size", StubDefect::CutToHalf, "crashed" },
		};

		for (const auto& c : cases)
		{
			SCOPED_TRACE(c.name);
			const TemporaryDirectory stub;
			const std::string path = BuildStandIn(codec, stub, c.defect);

			// What the loader itself makes of the stub.
			const ProcessResult child = RunThisTestInAChild({ { "MORVANE_TEST_LOAD", path } });
			std::smatch said;
			const std::string loader = (std::regex_search(child.standardOutput, said, std::regex{ "loader: (.*)" }) ? said[1].str() : "crashed");
			if ((c.defect == StubDefect::NeedsX86_64_v4) && (loader == "loads"))
			{
				std::printf("note: this processor runs x86-64-v4 code (it has AVX-512): the case \"%s\" is left out\n", c.name);
				continue;
			}
			ASSERT_EQ((loader == "loads"), c.loaderSays.empty()) << loader << ChildReport(child);
			EXPECT_NE(loader.find(c.loaderSays), std::string::npos) << loader;

			const ProgramRun run = RunProgram("delay_load_probe", {
				{ "MORVANE_TEST_USES", "check" },
				{ "LD_LIBRARY_PATH", stub.native() },
			});
			if (c.defect == StubDefect::None)
			{
				ASSERT_EQ(run.process.exitCode, 0) << run.process.standardError;
				const auto steps = Steps(run);
				ASSERT_TRUE(steps.contains("check")) << run.process.standardError;
				EXPECT_EQ(steps.at("check").result, "whole");
				EXPECT_TRUE(steps.at("start").added.empty()) << run.process.standardError;
				continue;
			}
			EXPECT_EQ(run.process.exitCode, 255) << run.process.standardError;
			const int line = FindLine(run.lines, "^\\[EngineError\\] Failed to load `" + codec + "`$");
			EXPECT_GE(line, 0) << run.process.standardError;
			EXPECT_TRUE(Steps(run).empty()) << "Main() ran: " << run.process.standardError;
			if (line < 0)
			{
				continue;
			}
			EXPECT_NE(run.boxes.find("text:\n" + run.lines[line] + "\n"), std::string::npos) << run.boxes;

			// Why, in the log: the loader's words, or that it crashed on the file.
			const int why = FindLine(run.lines, "\\[error\\] +✖ CAudioCodec::init\\(\\): `" + codec + "` cannot be loaded: ");
			ASSERT_GE(why, 0) << run.process.standardError;
			EXPECT_NE(run.lines[why].find((loader == "crashed") ? std::string{ "the dynamic loader crashed or gave up loading " + path } : loader),
				std::string::npos) << run.lines[why];
		}
	}

	// Start-up's check of FFmpeg, made of every library the program opens at first use: each is
	// found whole in the file the dynamic loader would open, and none is opened for it.
	TEST(DelayLoad, EveryLibraryOpenedAtFirstUseIsFoundWholeInItsFileWithoutBeingOpened)
	{
		const ProgramRun run = RunProgram("delay_load_probe", { { "MORVANE_TEST_USES", "check" } });
		ASSERT_EQ(run.process.exitCode, 0) << run.process.standardError;
		const auto steps = Steps(run);
		ASSERT_TRUE(steps.contains("check")) << run.process.standardError;
		EXPECT_EQ(steps.at("check").result, "whole");
		EXPECT_TRUE(steps.at("check").added.empty()) << run.process.standardError;
	}

	TEST(DelayLoad, ALibraryThatCannotBeOpenedOrLacksAFunctionLeavesItsFeatureNotAvailable)
	{
		const TemporaryDirectory broken;
		WriteBytes(broken / U"libespeak-ng.so.1", "not a library");

		struct Case
		{
			std::string name;

			std::string libraryPath;

			std::string message;
		};

		const Case cases[] = {
			{ "not a library", broken.native(),
				"Morvane: failed to load the library `libespeak-ng.so.1`: .*libespeak-ng.so.1.* \\(its features are not available\\)" },
			{ "without its functions", MORVANE_TEST_INCOMPLETE_LIBRARY_DIR,
				"Morvane: the library `libespeak-ng.so.1` has no function `espeak_[A-Za-z_]+`.* \\(its features are not available\\)" },
		};

		for (const auto& c : cases)
		{
			SCOPED_TRACE(c.name);
			const ProgramRun run = RunProgram("delay_load_probe", {
				{ "MORVANE_TEST_USES", "speech,speech" },
				{ "LD_LIBRARY_PATH", c.libraryPath },
			});
			ASSERT_EQ(run.process.exitCode, 0) << run.process.standardError;
			EXPECT_EQ(Steps(run).at("speech").result, "none");
			EXPECT_GE(FindLine(run.lines, c.message), 0) << run.process.standardError;

			// Said once, however often the feature asks again.
			EXPECT_EQ(std::count_if(run.lines.begin(), run.lines.end(),
				[](const std::string& line) { return line.starts_with("Morvane: "); }), 1) << run.process.standardError;
		}
	}

	// Packaging tools learn what a program opens at first use from its `.note.dlopen` notes (owner
	// "FDO", type 0x407c0c0a, a JSON list), since no DT_NEEDED entry names those libraries.
	TEST(DelayLoad, TheProgramNamesTheLibrariesItOpensAtFirstUseInDlopenNotes)
	{
		const std::string program = ProgramPath("delay_load_probe");
		// readelf before binutils 2.43 lists the notes but, not knowing the type, exits with 1.
		const ProcessResult listed = RunProcess("/usr/bin/readelf", { "-n", "--wide", program });
		ASSERT_NE(listed.standardOutput.find("Displaying notes found in: .note.dlopen"), std::string::npos)
			<< listed.standardOutput << listed.standardError;
		EXPECT_TRUE(std::regex_search(listed.standardOutput, std::regex{ R"(FDO\s+0x[0-9a-f]+\s+(Unknown note type: \(0x407c0c0a\)|FDO_DLOPEN_METADATA))" }))
			<< listed.standardOutput;

		// The notes themselves: namesz, descsz, type, then the name and the description, each
		// padded to four bytes.
		const TemporaryDirectory folder;
		const std::string section = folder.native() + "/notes";
		const ProcessResult dumped = RunProcess("/usr/bin/objcopy", { "--dump-section", ".note.dlopen=" + section, program, folder.native() + "/copy" });
		ASSERT_EQ(dumped.exitCode, 0) << dumped.standardError;
		std::ifstream file{ section, std::ios::binary };
		const std::string bytes{ std::istreambuf_iterator<char>{ file }, {} };
		std::string json;
		for (size_t at = 0; (at + 12) <= bytes.size();)
		{
			uint32_t sizes[3];
			std::memcpy(sizes, bytes.data() + at, sizeof(sizes));
			const size_t name = (at + 12), description = (name + ((sizes[0] + 3) & ~3u));
			ASSERT_LE(description + sizes[1], bytes.size());
			EXPECT_EQ(sizes[2], 0x407c0c0au);
			EXPECT_EQ(bytes.substr(name, sizes[0]), std::string("FDO", 4));
			ASSERT_GT(sizes[1], 0u);
			EXPECT_EQ(bytes[description + sizes[1] - 1], '\0');
			json += bytes.substr(description, sizes[1] - 1) + '\n';
			at = (description + ((sizes[1] + 3) & ~3u));
		}

		for (const char* soname : { "libavcodec.so.", "libavformat.so.", "libespeak-ng.so.1", "libfluidsynth.so.", "libcurl" })
		{
			EXPECT_NE(json.find(std::string{ "\"soname\":[\"" } + soname), std::string::npos) << soname << " in\n" << json;
		}
		EXPECT_NE(json.find("\"priority\":\"recommended\""), std::string::npos) << json;
	}
}

namespace qrv::test
{
	// Each library is opened by the first call below into it, which goes through the stub's entry;
	// the calls after it go straight to the function.
	TEST(DelayLoadStubs, EveryArgumentArrivesOnTheFirstCallAndAfterIt)
	{
		ASSERT_FALSE(Loaded("/libmorvane-test-arguments.so.1"));
		ASSERT_FALSE(Loaded("/libmorvane-test-variadic.so.1"));

		struct Case
		{
			const char* name;

			const char* library;

			bool (*call)();
		};

		const Case cases[] = {
			{ "eight integers, nine doubles, one of each on the stack", "/libmorvane-test-arguments.so.1", []
				{
					return morvane_test_mix(1, 2, 3, 4, 5, 6, 7, 8, 0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5)
						== (204.0 + 2625.0);
				} },
			{ "a result returned through memory", "/libmorvane-test-arguments.so.1", []
				{
					const MorvaneTestTriple triple = morvane_test_triple(-7, 1000000000000L);
					return (triple.a == -7) && (triple.b == 999999999993L) && (triple.c == 1999999999993L);
				} },
			{ "a variable list of doubles", "/libmorvane-test-variadic.so.1", []
				{
					return morvane_test_sum_doubles(4, 1.25, 2.5, -3.0, 8.0) == (1.25 + 5.0 - 9.0 + 32.0);
				} },
		};

		for (const auto& c : cases)
		{
			SCOPED_TRACE(c.name);
			EXPECT_TRUE(c.call());
			EXPECT_TRUE(Loaded(c.library));
			EXPECT_TRUE(c.call());
		}
	}

	// A library of its own, so that the threads' calls are the first into it.
	TEST(DelayLoadStubs, ThreadsThatCallFirstAtOnceAllGetTheFunction)
	{
		ASSERT_FALSE(Loaded("/libmorvane-test-threads.so.1"));

		constexpr int Threads = 8;
		std::atomic<int> waiting{ Threads };
		std::atomic<int> wrong{ 0 };
		std::vector<std::thread> threads;
		for (int t = 0; t < Threads; ++t)
		{
			threads.emplace_back([&, t]
				{
					--waiting;
					while (waiting.load() > 0)
					{
						std::this_thread::yield();
					}
					for (int i = 0; i < 1000; ++i)
					{
						wrong += (morvane_test_threads_twice((t * 1000) + i) != (2 * ((t * 1000) + i)));
					}
				});
		}
		for (auto& thread : threads)
		{
			thread.join();
		}

		EXPECT_EQ(wrong.load(), 0);
		EXPECT_TRUE(Loaded("/libmorvane-test-threads.so.1"));
	}

	// A table asked for at run time (as SoundTouch's is): whole or not available, never half.
	TEST(DelayLoadStubs, ATableIsOpenedWholeOrItsFunctionsReturnZero)
	{
		using namespace platform::delayload;

		struct Case
		{
			std::string name;

			const char* soname;

			std::string functions;

			bool available;
		};

		const Case cases[] = {
			{ "a library that is not there", "libmorvane-test-absent.so.1", std::string{ "morvane_test_threads_twice\0", 27 }, false },
			{ "a function the library lacks", "libmorvane-test-threads.so.1",
				std::string{ "morvane_test_threads_twice\0morvane_test_absent\0", 47 }, false },
			{ "every function there", "libmorvane-test-threads.so.1", std::string{ "morvane_test_threads_twice\0", 27 }, true },
		};

		for (const auto& c : cases)
		{
			SCOPED_TRACE(c.name);
			void* slots[2] = {};
			const auto count = static_cast<std::uint32_t>(std::count(c.functions.begin(), c.functions.end(), '\0'));
			DelayLibrary library{ c.soname, c.functions.c_str(), slots, nullptr, count, 0 };
			EXPECT_EQ(Open(library, Report::Quietly), c.available);
			EXPECT_EQ(Open(library, Report::Quietly), c.available);
			ASSERT_NE(slots[0], nullptr);
			EXPECT_EQ(reinterpret_cast<int (*)(int)>(slots[0])(21), (c.available ? 42 : 0));
			if (count == 2)
			{
				EXPECT_EQ(reinterpret_cast<double (*)()>(slots[1])(), 0.0);
			}
		}

		// By SONAME: one whose stubs this program holds is opened; one it has no stubs for is
		// linked as usual, so it is there.
		EXPECT_TRUE(IsAvailable("libmorvane-test-arguments.so"));
		EXPECT_TRUE(IsAvailable("libnot-opened-at-first-use.so"));
	}
}
