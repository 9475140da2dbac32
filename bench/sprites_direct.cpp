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
#include "base/Random.hpp"
#include "renderer2d/CRenderer2D_GL4.hpp"
#include "fakes/GLTestContext.hpp"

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

	double Run(fakes::GLTestContext& context, CRenderer2D_GL4& renderer, const Texture& sheet, const size_t count)
	{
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

		renderer.setSamplerState(ShaderStage::Pixel, 0, SamplerState{ SamplerState::ClampNearest });
		std::vector<double> times;
		times.reserve(MeasuredFrames);

		for (int frame = 0; frame < (WarmUpFrames + MeasuredFrames); ++frame)
		{
			const auto start = std::chrono::steady_clock::now();
			renderer.resetStat();
			context.clearScene(ColorF{ 0.1, 0.1, 0.1, 1.0 });

			for (Sprite& s : sprites)
			{
				s.pos += s.velocity;

				if ((s.pos.x < 0) || ((SceneWidth - 16) < s.pos.x)) { s.velocity.x = -s.velocity.x; }
				if ((s.pos.y < 0) || ((SceneHeight - 16) < s.pos.y)) { s.velocity.y = -s.velocity.y; }

				renderer.addTexturedRect(sheet, { s.pos.x, s.pos.y, s.pos.x + 16, s.pos.y + 16 }, s.uv, { 1, 1, 1, 1 });
			}

			renderer.flush();
			context.bindSceneTexture();
			renderer.drawFullScreenTriangle(false);
			context.swap();
			context.finish();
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

	fakes::GLTestContext context{ Point{ SceneWidth, SceneHeight } };

	if (not context.isValid())
	{
		std::fprintf(stderr, "no OpenGL 4.1 context\n");
		return 1;
	}

	CRenderer2D_GL4 renderer{ context };
	renderer.init();
	const Texture sheet = context.createTexture(MakeSheet());

	for (const size_t count : counts)
	{
		const double ms = Run(context, renderer, sheet, count);
		std::printf("N = %7zu: median %8.3f ms per frame, %8.1f frames per second\n", count, ms, (1000.0 / ms));
	}

	return 0;
}
