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
#include "base/CommandLineArgs.hpp"
#include "base/Parse.hpp"
#include "core/EngineComponents.hpp"
#include "core/scene/Scene.hpp"
#include "core/system/System.hpp"
#include "core/window/Window.hpp"
#include "graphics/IMorvaneRenderer.hpp"
#include "graphics/Texture.hpp"
#include "graphics/TextureRegion.hpp"
#include "image/Image.hpp"
#include "renderer2d/Graphics2D.hpp"

MORVANE_SET(EngineOption::Renderer::OpenGL)

using namespace qrv;

namespace
{
	constexpr int32 Width = 864;

	constexpr int32 Height = 480;

	constexpr int WarmUpFrames = 30;

	constexpr int MeasuredFrames = 300;

	struct Sprite
	{
		Vec2 pos;

		Vec2 velocity;

		int32 cell;
	};

	Image MakeSheet()
	{
		Image sheet(256, 256);

		for (int32 y = 0; y < 256; ++y)
		{
			for (int32 x = 0; x < 256; ++x)
			{
				const uint8 alpha = (((x / 16 + y / 16) % 2) ? 255 : 128);
				sheet(x, y) = Color{ static_cast<uint8>(x), static_cast<uint8>(y), static_cast<uint8>(255 - x), alpha };
			}
		}

		return sheet;
	}

	double Run(const Texture& sheet, const size_t count)
	{
		std::vector<Sprite> sprites(count);
		uint64 seed = 12345;
		const auto next = [&seed] { seed = (seed * 6364136223846793005ull + 1442695040888963407ull); return static_cast<double>(seed >> 11) / 9007199254740992.0; };

		for (Sprite& s : sprites)
		{
			s.pos = { next() * (Width - 16), next() * (Height - 16) };
			s.velocity = { (next() - 0.5) * 4.0, (next() - 0.5) * 4.0 };
			s.cell = static_cast<int32>(next() * 256.0);
		}

		std::vector<TextureRegion> cells;

		for (int32 i = 0; i < 256; ++i)
		{
			cells.push_back(sheet((i % 16) * 16, (i / 16) * 16, 16, 16));
		}

		std::vector<double> times;
		times.reserve(MeasuredFrames);
		auto last = std::chrono::steady_clock::now();

		for (int frame = 0; frame < (WarmUpFrames + MeasuredFrames); ++frame)
		{
			if (not System::Update())
			{
				break;
			}

			const auto now = std::chrono::steady_clock::now();

			if (WarmUpFrames < frame)
			{
				times.push_back(std::chrono::duration<double, std::milli>(now - last).count());
			}

			last = now;
			Graphics2D::SetSamplerState(ShaderStage::Pixel, 0, SamplerState{ SamplerState::ClampNearest });

			for (Sprite& s : sprites)
			{
				s.pos += s.velocity;

				if ((s.pos.x < 0) || ((Width - 16) < s.pos.x)) { s.velocity.x = -s.velocity.x; }
				if ((s.pos.y < 0) || ((Height - 16) < s.pos.y)) { s.velocity.y = -s.velocity.y; }

				cells[static_cast<size_t>(s.cell)].draw(s.pos.x, s.pos.y);
			}
		}

		if (times.empty())
		{
			return 0.0;
		}

		std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
		return times[times.size() / 2];
	}
}

void Main()
{
	// llvmpipe's large per-frame allocations would otherwise go back to the system and fault in
	// again every frame.
	mallopt(M_TRIM_THRESHOLD, (256 << 20));

	Window::Resize(Width, Height);
	Scene::Resize(Width, Height);
	MORVANE_ENGINE(Renderer)->setVSyncEnabled(false);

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

	const Texture sheet{ MakeSheet() };

	for (const size_t count : counts)
	{
		const double ms = Run(sheet, count);
		std::printf("N = %7zu: median %8.3f ms per frame, %8.1f frames per second\n", count, ms, (ms > 0.0) ? (1000.0 / ms) : 0.0);
		std::fflush(stdout);
	}
}
