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
#include "core/EngineComponents.hpp"
#include "core/scene/Scene.hpp"
#include "core/system/System.hpp"
#include "graphics/Texture.hpp"
#include "image/Image.hpp"
#include "support/EngineRunner.hpp"

using namespace qrv;

namespace
{
	constexpr int32 SceneWidth = 864;
	constexpr int32 SceneHeight = 480;
	constexpr int WarmUpFrames = 30;
	constexpr int MeasuredFrames = 300;

	struct Sprite
	{
		Float2 pos;
		Float2 velocity;
		FloatRect uv;
	};

	Image MakeSheet()
	{
		Image sheet(256, 256);
		for (int32 y = 0; y < 256; ++y)
		{
			for (int32 x = 0; x < 256; ++x)
			{
				const uint8 edge = (((x % 16) == 0) || ((y % 16) == 0)) ? 0 : 255;
				sheet(x, y) = Color{ static_cast<uint8>(x), static_cast<uint8>(y), edge, static_cast<uint8>(((x / 16 + y / 16) % 2) ? 255 : 128) };
			}
		}
		return sheet;
	}

	double Run(const Texture& sheet, const size_t count)
	{
		IMorvaneRenderer* renderer = MORVANE_ENGINE(Renderer);
		IMorvaneRenderer2D* renderer2D = MORVANE_ENGINE(Renderer2D);
		std::vector<Sprite> sprites(count);
		uint64 seed = 12345;
		const auto next = [&seed] { seed = (seed * 6364136223846793005ull + 1442695040888963407ull); return static_cast<float>(seed >> 40) / 16777216.0f; };
		for (Sprite& s : sprites)
		{
			s.pos = { next() * (SceneWidth - 16), next() * (SceneHeight - 16) };
			s.velocity = { (next() - 0.5f) * 4.0f, (next() - 0.5f) * 4.0f };
			const float cx = std::floor(next() * 16.0f) / 16.0f;
			const float cy = std::floor(next() * 16.0f) / 16.0f;
			s.uv = { cx, cy, cx + 1.0f / 16.0f, cy + 1.0f / 16.0f };
		}
		std::vector<double> times;
		for (int frame = 0; frame < (WarmUpFrames + MeasuredFrames); ++frame)
		{
			const auto start = std::chrono::steady_clock::now();
			renderer->beginFrame();
			renderer2D->setSamplerState(ShaderStage::Pixel, 0, SamplerState{ SamplerState::ClampNearest });
			for (Sprite& s : sprites)
			{
				s.pos += s.velocity;
				if ((s.pos.x < 0) || ((SceneWidth - 16) < s.pos.x)) { s.velocity.x = -s.velocity.x; }
				if ((s.pos.y < 0) || ((SceneHeight - 16) < s.pos.y)) { s.velocity.y = -s.velocity.y; }
				renderer2D->addTexturedRect(sheet, { s.pos.x, s.pos.y, s.pos.x + 16, s.pos.y + 16 }, s.uv, { 1, 1, 1, 1 });
			}
			renderer->flush();
			(void)renderer->present();
			const auto end = std::chrono::steady_clock::now();
			if (WarmUpFrames <= frame)
			{
				times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
			}
		}
		std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
		return times[times.size() / 2];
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
			Scene::Resize(SceneWidth, SceneHeight);
			const Texture sheet{ MakeSheet(), TextureDesc::Unmipped };
			for (const size_t count : counts)
			{
				const double ms = Run(sheet, count);
				std::printf("N = %7zu: median %8.3f ms per frame, %8.1f frames per second\n", count, ms, (1000.0 / ms));
			}
		}, EngineOption::Renderer::Default);
}
