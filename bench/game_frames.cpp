// The game's frame cost: Taldrin played from the title to the ending by the tests' pilot on the
// virtual clock, and for the first 600 frames of every stage the engine thread's time per frame
// without the frame limiter's wait: the frame's work (physics step, scene update and drawing, scene
// change) plus the next System::Update's flush and present of what it drew. Prints the median and
// the worst per stage (the stage's first frame, which builds it, apart). The engine runs headless
// (option 1) or on OpenGL (option 2, under xvfb-run with Mesa's llvmpipe), where the scripted keys
// take the window over and nothing stands in for the renderer.
//
// usage: bench_game_frames [1|2]...   (TALDRIN_BENCH_MAX_FRAMES stops the runs early)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Autopilot.hpp"
#include "Replay.hpp"
#include "core/App.hpp"
#include "core/addon/Addon.hpp"

using namespace qrv;
using namespace taldrin::test;

namespace
{
	using Clock = std::chrono::steady_clock;

	constexpr size_t FramesPerStage = 600;

	Clock::time_point g_updateBegan;

	// Told at the start of System::Update, before the renderer's flush: the end of the limiter's wait.
	class UpdateClock : public IAddon
	{
	public:

		void draw() const override { g_updateBegan = Clock::now(); }
	};

	double Milliseconds(const Clock::duration d)
	{
		return std::chrono::duration<double, std::milli>(d).count();
	}

	struct StageTimes
	{
		std::vector<double> frames;
	};

	void Report(const char* option, const std::vector<std::pair<std::string, StageTimes>>& stages)
	{
		std::printf("renderer option %s: engine-thread time per frame, first %zu frames of each stage\n", option, FramesPerStage);
		// The first frame of a stage builds it (reads its map, creates its bodies): shown apart.
		std::printf("%-10s %7s %10s %10s %14s\n", "stage", "frames", "median ms", "worst ms", "build frame ms");
		for (const auto& [name, times] : stages)
		{
			if (times.frames.empty())
			{
				continue;
			}
			std::vector<double> sorted(times.frames.begin() + 1, times.frames.end());
			std::sort(sorted.begin(), sorted.end());
			const double median = sorted.empty() ? 0.0 : sorted[sorted.size() / 2];
			const double worst = sorted.empty() ? 0.0 : sorted.back();
			std::printf("%-10s %7zu %10.3f %10.3f %14.3f\n", name.c_str(), times.frames.size(), median, worst, times.frames.front());
		}
		std::fflush(stdout);
	}

	int Bench(const int option)
	{
		std::vector<std::pair<std::string, StageTimes>> stages;
		Clock::time_point frameStart;
		double pending = -1;
		std::string pendingScene;
		const auto observer = [&](const GameHooks::FramePhase phase, const uint64 frame)
		{
			const Clock::time_point now = Clock::now();
			if (phase == GameHooks::FramePhase::Start)
			{
				if (frame == 1)
				{
					Addon::Register(U"TaldrinBenchUpdateClock", std::make_unique<UpdateClock>());
				}
				else if (pending >= 0)
				{
					// The previous frame's drawing was flushed and presented in this System::Update.
					const double total = pending + Milliseconds(now - g_updateBegan);
					if (pendingScene.starts_with("Stage"))
					{
						if (stages.empty() || (stages.back().first != pendingScene))
						{
							stages.emplace_back(pendingScene, StageTimes{});
						}
						if (stages.back().second.frames.size() < FramesPerStage)
						{
							stages.back().second.frames.push_back(total);
						}
					}
				}
				pending = -1;
				frameStart = now;
			}
			else if (phase == GameHooks::FramePhase::End)
			{
				pending = Milliseconds(now - frameStart);
				pendingScene = CurrentSceneName().toUTF8();
			}
		};

		Autopilot pilot;
		const ReplayScript settings;
		ReplayOptions options;
		options.observer = observer;
		options.renderer = (option == 2) ? EngineOption::Renderer::OpenGL : EngineOption::Renderer::Headless;
		if (const char* frames = std::getenv("TALDRIN_BENCH_MAX_FRAMES"))
		{
			options.maxFrames = std::strtoull(frames, nullptr, 10);
		}
		const ReplayResult result = RunReplay(pilot, settings, options);
		Report((option == 2) ? "2 (OpenGL)" : "1 (headless)", stages);
		std::printf("reached %s after %llu frames, score %.0f\n\n", result.finalScene.toUTF8().c_str(),
			static_cast<unsigned long long>(result.frames), result.score);
		return (result.finalScene == U"Title") ? 0 : 1;
	}
}

int main(int argc, char** argv)
{
	int status = 0;
	for (int i = 1; i < argc; ++i)
	{
		status |= Bench(std::atoi(argv[i]));
	}
	return (argc > 1) ? status : Bench(1);
}
