// The sprite benchmark: N textured 16x16 sprites from one 256x256 sheet per frame, every sprite
// moving, alpha blending, point sampling, an 864x480 scene copied into the window, vsync off.
// Prints the median wall time per frame over 300 frames after 30 warm-up frames, and the frames per
// second, for N = 1,000, 10,000 and 100,000. Run under xvfb-run with Mesa's llvmpipe.
//
// The same workload as bench_sprites, without the engine: the 2D renderer alone over a bare
// single-sampled context, to tell the 2D renderer's cost from the graphics device's.
//
// usage: bench_sprites_direct [N...]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <vector>
#include "SpriteWorkload.hpp"
#include "renderer2d/gl4/CRenderer2D_GL4.hpp"
#include "fakes/GLTestContext.hpp"

using namespace qrv;

namespace
{
	double Run(fakes::GLTestContext& context, CRenderer2D_GL4& renderer, const Texture& sheet, const size_t count)
	{
		std::vector<bench::Sprite> sprites = bench::MakeSprites(count);
		renderer.setSamplerState(ShaderStage::Pixel, 0, SamplerState{ SamplerState::ClampNearest });
		std::vector<double> times;
		times.reserve(bench::MeasuredFrames());

		for (int frame = 0; frame < (bench::WarmUpFrames + bench::MeasuredFrames()); ++frame)
		{
			const auto start = std::chrono::steady_clock::now();
			renderer.resetStat();
			context.clearScene(ColorF{ 0.1, 0.1, 0.1, 1.0 });

			for (bench::Sprite& s : sprites)
			{
				bench::Step(s);
				renderer.addTexturedRect(sheet, { s.x, s.y, s.x + bench::SpriteSize, s.y + bench::SpriteSize },
					{ s.u, s.v, s.u + bench::CellUV, s.v + bench::CellUV }, { 1, 1, 1, 1 });
			}

			renderer.flush();
			context.bindSceneTexture();
			renderer.drawFullScreenTriangle(false);
			context.swap();
			context.finish();
			const auto end = std::chrono::steady_clock::now();

			if (bench::WarmUpFrames <= frame)
			{
				times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
			}
		}

		return bench::Median(std::move(times));
	}
}

int main(int argc, char** argv)
{
	// llvmpipe's large per-frame allocations would otherwise go back to the system and fault in
	// again every frame.
	mallopt(M_TRIM_THRESHOLD, (256 << 20));

	std::vector<size_t> counts;

	for (int i = 1; i < argc; ++i)
	{
		counts.push_back(static_cast<size_t>(std::strtoull(argv[i], nullptr, 10)));
	}

	if (counts.empty())
	{
		counts = { 1000, 10000, 100000 };
	}

	fakes::GLTestContext context{ Point{ bench::SceneWidth, bench::SceneHeight } };

	if (not context.isValid())
	{
		std::fprintf(stderr, "no OpenGL 4.1 context\n");
		return 1;
	}

	CRenderer2D_GL4 renderer{ context };
	renderer.init();
	const Texture sheet = context.createTexture(bench::MakeSheet());

	for (const size_t count : counts)
	{
		const double ms = Run(context, renderer, sheet, count);
		std::printf("N = %7zu: median %8.3f ms per frame, %8.1f frames per second\n", count, ms, (1000.0 / ms));
	}

	return 0;
}
