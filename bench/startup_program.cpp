// The program bench_startup starts again and again: Main() presents one frame and returns. The
// renderer option comes from BENCH_RENDERER (0 Direct3D 11, 1 headless, 2 OpenGL 4; the default
// option when unset). When BENCH_STAMP_FD names an open descriptor, the program writes there the
// CLOCK_MONOTONIC times at which Main() began, its first frame was presented and Main() returned,
// one "<name> <nanoseconds>" line each. Without BENCH_FRAME=1 Main() returns at once: the empty
// program.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include "StartupStamp.hpp"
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

}

void Main()
{
	bench::Stamp("main");

	if (const char* frame = std::getenv("BENCH_FRAME"); frame && (frame[0] == '1'))
	{
		static_cast<void>(qrv::System::Update());
		bench::Stamp("frame");
	}

	bench::Stamp("return");
}
