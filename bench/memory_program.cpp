// The program bench_memory starts: a circle and a line of text drawn for 31 frames (the program a
// user writes first), or, with BENCH_MEMORY_EMPTY=1, Main() returning at once (the empty program).
// The renderer option comes from BENCH_RENDERER (0 Direct3D 11, 2 OpenGL 4; the default when unset).
// When BENCH_STAMP_FD names an open descriptor, the program writes there, at each stage (Main()
// begun: "start"; after the first frame: "frame1"; after the last: "frame31"), one line
//   "<stage> <VmRSS> <VmHWM> <RssAnon> <RssFile> <RssShmem> <Threads> <in use> <free> <mapped>"
// (KiB; the first six from /proc/self/status, the last three malloc's: bytes handed out, bytes free
// in its arenas, bytes in chunks of their own mapping)
// and, when BENCH_SMAPS_DIR names a folder, a copy of /proc/self/smaps there as <stage>.smaps, so
// the mappings can be sorted afterwards (bench/memory_breakdown.py).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <sstream>
#include <string>
#include <Morvane.hpp>

namespace
{
	const bool g_rendererSet = []
		{
			if (const char* option = std::getenv("BENCH_RENDERER"))
			{
				return qrv::detail::SetEngineOption(static_cast<qrv::EngineOption::Renderer>(std::atoi(option)));
			}

			return false;
		}();

	long StatusField(const std::string& status, const char* name)
	{
		const size_t at = status.find(name);
		return ((at == std::string::npos) ? -1 : std::atol(status.c_str() + at + std::char_traits<char>::length(name)));
	}

	void Stage(const char* name)
	{
		const char* fdText = std::getenv("BENCH_STAMP_FD");

		if (not fdText)
		{
			return;
		}

		std::stringstream status;
		status << std::ifstream{ "/proc/self/status" }.rdbuf();
		const std::string text = status.str();
		const struct mallinfo2 heap = ::mallinfo2();
		::dprintf(std::atoi(fdText), "%s %ld %ld %ld %ld %ld %ld %zu %zu %zu\n", name, StatusField(text, "VmRSS:"), StatusField(text, "VmHWM:"),
			StatusField(text, "RssAnon:"), StatusField(text, "RssFile:"), StatusField(text, "RssShmem:"), StatusField(text, "Threads:"),
			(heap.uordblks / 1024), (heap.fordblks / 1024), (heap.hblkhd / 1024));

		if (const char* folder = std::getenv("BENCH_SMAPS_DIR"))
		{
			std::ofstream{ std::string{ folder } + "/" + name + ".smaps" } << std::ifstream{ "/proc/self/smaps" }.rdbuf();
		}
	}
}

void Main()
{
	using namespace qrv;

	Stage("start");

	if (const char* empty = std::getenv("BENCH_MEMORY_EMPTY"); empty && (empty[0] == '1'))
	{
		return;
	}

	const Font font{ 40 };

	// Each update presents the frame drawn before it.
	for (int frame = 1; frame <= 31; ++frame)
	{
		Circle{ 400, 250, 170 }.draw(Palette::Orange);
		font(U"Hello, Morvane!").drawAt(400, 250, Palette::Black);

		if (not System::Update())
		{
			break;
		}

		if (frame == 1)
		{
			Stage("frame1");
		}
	}

	Stage("frame31");
}
