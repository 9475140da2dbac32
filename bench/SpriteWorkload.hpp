// The sprite benchmarks' one workload: N moving 16x16 sprites from one 256x256 sheet (a 16 x 16 grid
// of cells, half of them half transparent) in an 864x480 scene, the same seeded start for every
// program, and the median of the frame times after the warm-up frames.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <sys/resource.h>
#include <time.h>
#include <Morvane.hpp>

namespace bench
{
	inline constexpr int SceneWidth = 864;

	inline constexpr int SceneHeight = 480;

	inline constexpr int SpriteSize = 16;

	inline constexpr int WarmUpFrames = 30;

	inline constexpr int DefaultMeasuredFrames = 300;

	/// The measured frame count: BENCH_FRAMES when it holds a positive number, else 300.
	[[nodiscard]]
	inline int MeasuredFrames()
	{
		const char* text = std::getenv("BENCH_FRAMES");
		const int frames = (text ? std::atoi(text) : 0);
		return ((frames > 0) ? frames : DefaultMeasuredFrames);
	}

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

	/// CPU time used so far, in milliseconds: the whole process's (every thread's), or the calling
	/// thread's alone. On a shared machine these drift less than wall time.
	[[nodiscard]]
	inline double CPUMilliseconds(const bool thisThreadOnly = false)
	{
		rusage usage{};
		getrusage((thisThreadOnly ? RUSAGE_THREAD : RUSAGE_SELF), &usage);
		return ((usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0);
	}

	/// The calling thread's CPU time in milliseconds, finely enough to time one frame's part.
	[[nodiscard]]
	inline double ThreadCPUMilliseconds()
	{
		timespec t{};
		clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
		return (t.tv_sec * 1000.0 + t.tv_nsec / 1.0e6);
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

	/// One program's figures at one count: the median frame, and the median time spent inside
	/// System::Update() (the engine's end of the frame after the last draw: flush, present and the
	/// start of the next frame).
	struct EngineResult
	{
		double frameMs = 0.0;

		double updateMs = 0.0;

		/// CPU time per measured frame, of every thread and of the engine thread.
		double cpuMs = 0.0;

		double mainThreadCpuMs = 0.0;

		/// The median engine-thread CPU time inside System::Update(): the engine's own work at the
		/// end of the frame, without waiting for the rasterizer.
		double updateCpuMs = 0.0;
	};

	[[nodiscard]]
	inline EngineResult RunEngineFrames(const qrv::Texture& sheet, const size_t count)
	{
		using namespace qrv;
		std::vector<Sprite> sprites = MakeSprites(count);
		std::vector<TextureRegion> cells;

		for (int32 i = 0; i < 256; ++i)
		{
			cells.push_back(sheet((i % 16) * 16, (i / 16) * 16, 16, 16));
		}

		const int measured = MeasuredFrames();
		std::vector<double> frames, updates, updateCpu;
		frames.reserve(measured);
		updates.reserve(measured);
		updateCpu.reserve(measured);
		auto last = std::chrono::steady_clock::now();
		double cpuStart = 0.0, mainCpuStart = 0.0;

		for (int frame = 0; frame < (WarmUpFrames + measured); ++frame)
		{
			if (frame == (WarmUpFrames + 1))
			{
				cpuStart = CPUMilliseconds();
				mainCpuStart = CPUMilliseconds(true);
			}

			const auto updateStart = std::chrono::steady_clock::now();
			const double updateCpuStart = ThreadCPUMilliseconds();

			if (not System::Update())
			{
				break;
			}

			const double updateCpuEnd = ThreadCPUMilliseconds();
			const auto now = std::chrono::steady_clock::now();

			if (WarmUpFrames < frame)
			{
				frames.push_back(std::chrono::duration<double, std::milli>(now - last).count());
				updates.push_back(std::chrono::duration<double, std::milli>(now - updateStart).count());
				updateCpu.push_back(updateCpuEnd - updateCpuStart);
			}

			last = now;
			Graphics2D::SetSamplerState(ShaderStage::Pixel, 0, SamplerState{ SamplerState::ClampNearest });

			for (Sprite& s : sprites)
			{
				Step(s);
				const size_t cell = (static_cast<size_t>(s.v * 16.0f) * 16 + static_cast<size_t>(s.u * 16.0f));
				cells[cell].draw(s.x, s.y);
			}
		}

		const double frameCount = static_cast<double>(std::max<size_t>(frames.size(), 1));
		const double cpu = ((CPUMilliseconds() - cpuStart) / frameCount);
		const double mainCpu = ((CPUMilliseconds(true) - mainCpuStart) / frameCount);
		return{ Median(std::move(frames)), Median(std::move(updates)), cpu, mainCpu, Median(std::move(updateCpu)) };
	}

	/// The engine sprite benchmark's Main: an 864x480 window and scene, vsync off, the counts from
	/// the command line (1,000, 10,000 and 100,000 by default), one line of figures per count.
	inline void RunEngineProgram()
	{
		using namespace qrv;

		Window::Resize(SceneWidth, SceneHeight);
		Scene::Resize(SceneWidth, SceneHeight);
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

		const Texture sheet{ MakeSheet() };

		for (const size_t count : counts)
		{
			const EngineResult result = RunEngineFrames(sheet, count);
			std::printf("N = %7zu: median %8.3f ms per frame, %8.1f frames per second, %8.3f ms in System::Update() (engine-thread CPU %.3f), CPU %.3f ms per frame (engine thread %.3f)\n",
				count, result.frameMs, ((result.frameMs > 0.0) ? (1000.0 / result.frameMs) : 0.0), result.updateMs, result.updateCpuMs, result.cpuMs, result.mainThreadCpuMs);
			std::fflush(stdout);
		}
	}
}
