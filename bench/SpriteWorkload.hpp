// The sprite benchmarks' one workload: N moving 16x16 sprites from one 256x256 sheet (a 16 x 16 grid
// of cells, half of them half transparent) in an 864x480 scene, the same seeded start for every
// program, and the median of the frame times after the warm-up frames.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>
#include <Morvane.hpp>

namespace bench
{
	inline constexpr int SceneWidth = 864;

	inline constexpr int SceneHeight = 480;

	inline constexpr int SpriteSize = 16;

	inline constexpr int WarmUpFrames = 30;

	inline constexpr int MeasuredFrames = 300;

	struct Sprite
	{
		float x, y, vx, vy;

		/// Top-left corner of the sprite's cell in the sheet, in texture coordinates.
		float u, v;
	};

	/// One cell's width (and height) in texture coordinates.
	inline constexpr float CellUV = (1.0f / 16.0f);

	[[nodiscard]]
	inline qrv::Image MakeSheet()
	{
		qrv::Image sheet(256, 256);

		for (int y = 0; y < 256; ++y)
		{
			for (int x = 0; x < 256; ++x)
			{
				sheet(x, y) = qrv::Color{ static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(255 - x),
					static_cast<uint8_t>(((x / 16 + y / 16) % 2) ? 255 : 128) };
			}
		}

		return sheet;
	}

	[[nodiscard]]
	inline std::vector<Sprite> MakeSprites(const size_t count)
	{
		uint64_t seed = 12345;
		const auto next = [&seed] { seed = (seed * 6364136223846793005ull + 1442695040888963407ull); return static_cast<float>(seed >> 40) / 16777216.0f; };
		std::vector<Sprite> sprites(count);

		for (Sprite& s : sprites)
		{
			s.x = next() * (SceneWidth - SpriteSize);
			s.y = next() * (SceneHeight - SpriteSize);
			s.vx = (next() - 0.5f) * 4.0f;
			s.vy = (next() - 0.5f) * 4.0f;
			s.u = static_cast<float>(std::min(15, static_cast<int>(next() * 16.0f))) * CellUV;
			s.v = static_cast<float>(std::min(15, static_cast<int>(next() * 16.0f))) * CellUV;
		}

		return sprites;
	}

	/// Moves a sprite one frame on, bouncing off the scene's edges.
	inline void Step(Sprite& s)
	{
		s.x += s.vx;
		s.y += s.vy;

		if ((s.x < 0) || ((SceneWidth - SpriteSize) < s.x)) { s.vx = -s.vx; }
		if ((s.y < 0) || ((SceneHeight - SpriteSize) < s.y)) { s.vy = -s.vy; }
	}

	[[nodiscard]]
	inline double Median(std::vector<double> times)
	{
		if (times.empty())
		{
			return 0.0;
		}

		std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
		return times[times.size() / 2];
	}
}
