// The sprite benchmark: N textured 16x16 sprites from one 256x256 sheet per frame, every sprite
// moving, alpha blending, point sampling, an 864x480 window, vsync off, drawn through the public
// 2D API (TextureRegion::draw) on the engine's OpenGL 4 renderer. Prints the median wall time per
// frame over 300 frames after 30 warm-up frames, and the frames per second, for N = 1,000, 10,000
// and 100,000 (or the counts given as arguments). Run under xvfb-run with Mesa's llvmpipe.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <vector>
#include <Morvane.hpp>
#include "SpriteWorkload.hpp"

MORVANE_SET(EngineOption::Renderer::OpenGL)

using namespace qrv;

namespace
{
	double Run(const Texture& sheet, const size_t count)
	{
		std::vector<bench::Sprite> sprites = bench::MakeSprites(count);
		std::vector<TextureRegion> cells;

		for (int32 i = 0; i < 256; ++i)
		{
			cells.push_back(sheet((i % 16) * 16, (i / 16) * 16, 16, 16));
		}

		std::vector<double> times;
		times.reserve(bench::MeasuredFrames);
		auto last = std::chrono::steady_clock::now();

		for (int frame = 0; frame < (bench::WarmUpFrames + bench::MeasuredFrames); ++frame)
		{
			if (not System::Update())
			{
				break;
			}

			const auto now = std::chrono::steady_clock::now();

			if (bench::WarmUpFrames < frame)
			{
				times.push_back(std::chrono::duration<double, std::milli>(now - last).count());
			}

			last = now;
			Graphics2D::SetSamplerState(ShaderStage::Pixel, 0, SamplerState{ SamplerState::ClampNearest });

			for (bench::Sprite& s : sprites)
			{
				bench::Step(s);
				const size_t cell = (static_cast<size_t>(s.v * 16.0f) * 16 + static_cast<size_t>(s.u * 16.0f));
				cells[cell].draw(s.x, s.y);
			}
		}

		return bench::Median(std::move(times));
	}
}

void Main()
{
	// llvmpipe's large per-frame allocations would otherwise go back to the system and fault in
	// again every frame.
	mallopt(M_TRIM_THRESHOLD, (256 << 20));

	Window::Resize(bench::SceneWidth, bench::SceneHeight);
	Scene::Resize(bench::SceneWidth, bench::SceneHeight);
	Graphics::SetVSyncEnabled(false);

	std::vector<size_t> counts;

	for (const String& arg : GetCommandLineArgs())
	{
		if (const auto n = ParseOpt<uint64>(arg))
		{
			counts.push_back(static_cast<size_t>(*n));
		}
	}

	if (counts.empty())
	{
		counts = { 1000, 10000, 100000 };
	}

	const Texture sheet{ bench::MakeSheet() };

	for (const size_t count : counts)
	{
		const double ms = Run(sheet, count);
		std::printf("N = %7zu: median %8.3f ms per frame, %8.1f frames per second\n", count, ms, (ms > 0.0) ? (1000.0 / ms) : 0.0);
		std::fflush(stdout);
	}
}
