// Textures made by a worker task while the engine thread runs frames, on the Direct3D 11 option
// (renderer option 0; BENCH_RENDERER=opengl for the OpenGL option): a std::async task makes 300 textures of 64 x 64 pixels from images decoded
// beforehand, the engine thread drawing 200 rectangles a frame with vsync off until the task ends.
// Prints, per workload, the median over the runs (BENCH_RUNS, 5 by default) of the time until the
// worker has every texture (as the worker sees it), the frames the engine thread ran meanwhile
// (and the one after, which makes whatever is left) and their median, 95th percentile and longest
// frame time. Run under xvfb-run with Mesa's llvmpipe.
//
// Workloads: "make" (Texture from an Image), "make-and-fill" (DynamicTexture of one colour, then
// filled from an Image). "paced" after them makes every frame last at least 16.7 ms, as vsync at
// 60 Hz would.
//
// usage: bench_worker_textures [make] [make-and-fill] [paced]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <thread>
#include <vector>
#include <Morvane.hpp>

namespace
{
	using namespace qrv;

	const bool g_configured = []
		{
			const char* renderer = std::getenv("BENCH_RENDERER");
			const bool openGL = (renderer && (std::strcmp(renderer, "opengl") == 0));
			return detail::SetEngineOption(openGL ? EngineOption::Renderer::OpenGL : EngineOption::Renderer::Default);
		}();
	using Clock = std::chrono::steady_clock;

	constexpr int TextureCount = 300;

	constexpr int32 Side = 64;

	constexpr auto PacedFrame = std::chrono::microseconds{ 16'667 };

	[[nodiscard]] double Milliseconds(const Clock::duration d)
	{
		return std::chrono::duration<double, std::milli>(d).count();
	}

	[[nodiscard]] double Percentile(std::vector<double> values, const double p)
	{
		if (values.empty())
		{
			return 0.0;
		}
		std::sort(values.begin(), values.end());
		const size_t index = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5));
		return values[index];
	}

	struct Run
	{
		double workerMs = 0.0;
		double frames = 0.0;
		double medianFrameMs = 0.0;
		double p95FrameMs = 0.0;
		double longestFrameMs = 0.0;
	};

	[[nodiscard]] std::vector<Image> MakeImages()
	{
		std::vector<Image> images;
		for (int i = 0; i < TextureCount; ++i)
		{
			images.emplace_back(Side, Side, Color{ static_cast<uint8>(i), static_cast<uint8>(255 - i), 128, 255 });
		}
		return images;
	}

	void DrawFrameContent(const int frame)
	{
		for (int i = 0; i < 200; ++i)
		{
			RectF{ static_cast<double>((i * 37 + frame) % 800), static_cast<double>((i * 53) % 440), 24, 24 }
				.draw(ColorF{ (i % 3) / 2.0, (i % 5) / 4.0, 0.5, 1.0 });
		}
	}

	[[nodiscard]] Run RunOnce(const bool fill, const bool paced, const std::vector<Image>& images)
	{
		std::vector<double> frameTimes;
		const Clock::time_point start = Clock::now();
		Clock::time_point done;
		std::future<std::vector<Texture>> task = std::async(std::launch::async, [&]
			{
				std::vector<Texture> made;
				made.reserve(images.size());
				for (const Image& image : images)
				{
					if (fill)
					{
						DynamicTexture texture{ image.size(), ColorF{ 0, 0, 0, 1 } };
						(void)texture.fill(image);
						made.push_back(texture);
					}
					else
					{
						made.emplace_back(image);
					}
				}
				done = Clock::now();
				return made;
			});

		Clock::time_point frameStart = Clock::now();
		int frame = 0;
		bool last = false;
		while (not last)
		{
			last = (task.wait_for(std::chrono::seconds{ 0 }) == std::future_status::ready);
			DrawFrameContent(frame++);
			if (not System::Update())
			{
				break;
			}
			if (paced)
			{
				std::this_thread::sleep_until(frameStart + PacedFrame);
			}
			const Clock::time_point now = Clock::now();
			frameTimes.push_back(Milliseconds(now - frameStart));
			frameStart = now;
		}
		const std::vector<Texture> made = task.get();
		const double workerMs = Milliseconds(done - start);
		size_t empty = 0;
		for (const Texture& texture : made)
		{
			empty += (texture.isEmpty() ? 1 : 0);
		}
		if (empty != 0)
		{
			std::printf("  (%zu of the textures are empty)\n", empty);
		}

		Run run;
		run.workerMs = workerMs;
		run.frames = static_cast<double>(frameTimes.size());
		run.medianFrameMs = Percentile(frameTimes, 0.5);
		run.p95FrameMs = Percentile(frameTimes, 0.95);
		run.longestFrameMs = (frameTimes.empty() ? 0.0 : *std::max_element(frameTimes.begin(), frameTimes.end()));
		return run;
	}

	[[nodiscard]] int Runs()
	{
		const char* text = std::getenv("BENCH_RUNS");
		const int runs = (text ? std::atoi(text) : 0);
		return ((runs > 0) ? runs : 5);
	}
}

void Main()
{
	Window::Resize(864, 480);
	Scene::Resize(864, 480);
	Graphics::SetVSyncEnabled(false);

	bool paced = false;
	std::vector<bool> workloads;
	for (const String& arg : GetCommandLineArgs())
	{
		if (arg == U"make") { workloads.push_back(false); }
		else if (arg == U"make-and-fill") { workloads.push_back(true); }
		else if (arg == U"paced") { paced = true; }
	}
	if (workloads.empty())
	{
		workloads = { false, true };
	}

	for (int frame = 0; frame < 30; ++frame)
	{
		DrawFrameContent(frame);
		(void)System::Update();
	}

	const std::vector<Image> images = MakeImages();
	for (const bool fill : workloads)
	{
		std::vector<double> worker, frames, median, p95, longest;
		for (int run = 0; run < Runs(); ++run)
		{
			const Run r = RunOnce(fill, paced, images);
			worker.push_back(r.workerMs);
			frames.push_back(r.frames);
			median.push_back(r.medianFrameMs);
			p95.push_back(r.p95FrameMs);
			longest.push_back(r.longestFrameMs);
			for (int frame = 0; frame < 5; ++frame)
			{
				(void)System::Update();
			}
		}
		std::printf("%-13s%s: worker has all %d textures after %8.1f ms; %6.0f frames meanwhile, median %6.2f ms, p95 %6.2f ms, longest %6.2f ms\n",
			(fill ? "make-and-fill" : "make"), (paced ? " (paced)" : ""), TextureCount, Percentile(worker, 0.5), Percentile(frames, 0.5),
			Percentile(median, 0.5), Percentile(p95, 0.5), Percentile(longest, 0.5));
		std::fflush(stdout);
	}
}
