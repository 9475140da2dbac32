// The sprite benchmark on the Direct3D 11 back end: the same frame as bench_sprites (N moving
// 16x16 sprites from one 256x256 sheet, alpha blending, point sampling, an 864x480 scene put into
// the window, vsync off), drawn by a running engine under renderer option 0: 2D replay, scene into
// the back buffer, present. Prints the median wall time per frame over 300 frames after 30 warm-up
// frames. Run under xvfb-run with Mesa's llvmpipe.
//
// usage: bench_sprites_d3d11 [N...]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <vector>
#include <Morvane.hpp>
#include "SpriteWorkload.hpp"
#include "support/EngineRunner.hpp"

using namespace qrv;

namespace
{
	double Run(const Texture& sheet, const size_t count)
	{
		IMorvaneRenderer* renderer = MORVANE_ENGINE(Renderer);
		IMorvaneRenderer2D* renderer2D = MORVANE_ENGINE(Renderer2D);
		std::vector<bench::Sprite> sprites = bench::MakeSprites(count);
		std::vector<double> times;
		for (int frame = 0; frame < (bench::WarmUpFrames + bench::MeasuredFrames); ++frame)
		{
			const auto start = std::chrono::steady_clock::now();
			renderer->beginFrame();
			renderer2D->setSamplerState(ShaderStage::Pixel, 0, SamplerState{ SamplerState::ClampNearest });
			for (bench::Sprite& s : sprites)
			{
				bench::Step(s);
				renderer2D->addTexturedRect(sheet, { s.x, s.y, s.x + bench::SpriteSize, s.y + bench::SpriteSize },
					{ s.u, s.v, s.u + bench::CellUV, s.v + bench::CellUV }, { 1, 1, 1, 1 });
			}
			renderer->flush();
			(void)renderer->present();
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
	return test::RunEngineWith([&]
		{
			(void)System::Update();
			MORVANE_ENGINE(Renderer)->setVSyncEnabled(false);
			MORVANE_ENGINE(Renderer)->setSceneResizeMode(ResizeMode::Keep);
			Scene::Resize(bench::SceneWidth, bench::SceneHeight);
			const Texture sheet{ bench::MakeSheet(), TextureDesc::Unmipped };
			for (const size_t count : counts)
			{
				const double ms = Run(sheet, count);
				std::printf("N = %7zu: median %8.3f ms per frame, %8.1f frames per second\n", count, ms, (1000.0 / ms));
			}
		}, EngineOption::Renderer::Default);
}
