// A loading task's device calls while frames run: a worker task makes N 64x64 dynamic textures and
// fills each from an image (two calls the engine thread runs for it apiece), while the engine thread
// runs frames paced at 60 Hz, as vertical sync paces them on a display (Xvfb's swap does not wait).
// Prints the time from the task's start until it is done and the frames that took, and the median
// time inside System::Update() over those frames, so that a faster load that costs the frame its
// pace shows. Run under xvfb-run with Mesa's llvmpipe.
//
// usage: bench_worker_textures [N]   (N = 300 by default; BENCH_RENDERER=d3d11 for the Direct3D 11
// option, the OpenGL option otherwise)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>
#include <Morvane.hpp>

namespace
{
	using Clock = std::chrono::steady_clock;

	const bool g_configured = []
		{
			const char* renderer = std::getenv("BENCH_RENDERER");
			const bool d3d11 = (renderer && (std::strcmp(renderer, "d3d11") == 0));
			return qrv::detail::SetEngineOption(d3d11 ? qrv::EngineOption::Renderer::Direct3D11 : qrv::EngineOption::Renderer::OpenGL);
		}();

	[[nodiscard]]
	size_t Count()
	{
		const auto& args = qrv::GetCommandLineArgs();
		const int count = ((args.size() > 1) ? std::atoi(qrv::Unicode::ToUTF8(args[1]).c_str()) : 0);
		return ((count > 0) ? static_cast<size_t>(count) : 300);
	}

	[[nodiscard]]
	double Milliseconds(const Clock::duration duration)
	{
		return std::chrono::duration<double, std::milli>(duration).count();
	}
}

void Main()
{
	using namespace qrv;
	const size_t count = Count();
	const Image image{ 64, 64, Color{ 40, 160, 220, 255 } };

	// A few frames first, so that start-up's own work is not counted.
	for (int32 i = 0; i < 10; ++i)
	{
		(void)System::Update();
	}

	constexpr auto FramePeriod = std::chrono::microseconds{ 16'667 };
	const Clock::time_point start = Clock::now();
	std::future<size_t> task = std::async(std::launch::async, [&]
		{
			std::vector<DynamicTexture> textures;
			size_t filled = 0;

			for (size_t i = 0; i < count; ++i)
			{
				DynamicTexture texture{ image.size(), ColorF{ 0, 0, 0, 1 } };
				filled += (texture.fill(image) ? 1 : 0);
				textures.push_back(std::move(texture));
			}

			return filled;
		});

	std::vector<double> updates;
	Clock::time_point next = (Clock::now() + FramePeriod);
	Clock::time_point done;

	for (;;)
	{
		const Clock::time_point before = Clock::now();
		const bool running = System::Update();
		updates.push_back(Milliseconds(Clock::now() - before));

		if (task.wait_for(std::chrono::seconds{ 0 }) == std::future_status::ready)
		{
			done = Clock::now();
			break;
		}

		if (not running)
		{
			std::fprintf(stderr, "the program was ended before the task was done\n");
			(void)task.get();
			return;
		}

		std::this_thread::sleep_until(next);
		next += FramePeriod;
	}

	const size_t filled = task.get();
	std::sort(updates.begin(), updates.end());
	std::printf("%s: %zu textures made and filled (%zu fills answered true) in %.1f ms, %zu frames; median System::Update() %.2f ms\n",
		Unicode::ToUTF8(Graphics::GetRendererType() == EngineOption::Renderer::Direct3D11 ? U"Direct3D 11" : U"OpenGL").c_str(),
		count, filled, Milliseconds(done - start), updates.size(), updates[updates.size() / 2]);
}
