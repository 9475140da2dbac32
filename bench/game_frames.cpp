// The game's frame cost: Taldrin played from the title to the ending by the recorded play-through's
// keys (tests/game/playthrough/keys.txt) on the virtual clock, and for the first 600 frames of every stage the engine thread's time per frame
// without the frame limiter's wait: the frame's work (physics step, scene update and drawing, scene
// change) plus the next System::Update's flush and present of what it drew. Prints the median and
// the worst per stage (the stage's first frame, which builds it, apart). The engine runs headless
// (option 1) or on OpenGL (option 2, under xvfb-run with Mesa's llvmpipe), where the scripted keys
// take the window over and nothing stands in for the renderer.
//
// The present part is split once more: from the start of System::Update to the add-ons' post-present
// hook (the print overlay, the renderer's flush and its present), the engine thread's own CPU time in
// it, and the rest, which is the time it waited (for llvmpipe's rasterizer threads at the swap, or
// for a core on a busy machine).
//
// usage: bench_game_frames [1|2]...   (TALDRIN_BENCH_MAX_FRAMES stops the runs early;
//        TALDRIN_BENCH_WINDOW=large plays in the 864x480 window, where the scene is scaled 2x,
//        instead of the 432x240 one; TALDRIN_BENCH_KEYS=<file> plays another file of key changes
//        in the play-through's form; either is played up to its last key change and a stage's
//        worth of frames more)
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "game/support/Replay.hpp"
#include "core/App.hpp"
#include "core/addon/Addon.hpp"

using namespace qrv;
using namespace taldrin::test;

namespace
{
	using Clock = std::chrono::steady_clock;

	constexpr size_t FramesPerStage = 600;

	Clock::time_point g_updateBegan;

	Clock::time_point g_presented;

	double g_updateBeganCpu = 0.0;

	double g_presentedCpu = 0.0;

	// The calling thread's CPU time in milliseconds.
	double ThreadCpuMilliseconds()
	{
		timespec t{};
		clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
		return (static_cast<double>(t.tv_sec) * 1e3) + (static_cast<double>(t.tv_nsec) * 1e-6);
	}

	// Told at the start of System::Update, before the renderer's flush (the end of the limiter's
	// wait), and again once the renderer has presented.
	class UpdateClock : public IAddon
	{
	public:

		void draw() const override
		{
			g_updateBegan = Clock::now();
			g_updateBeganCpu = ThreadCpuMilliseconds();
		}

		void postPresent() override
		{
			g_presented = Clock::now();
			g_presentedCpu = ThreadCpuMilliseconds();
		}
	};

	double Milliseconds(const Clock::duration d)
	{
		return std::chrono::duration<double, std::milli>(d).count();
	}

	struct StageTimes
	{
		// The whole engine-thread time of each frame, and its two parts: the frame's own work, and
		// the flush and present of its drawing in the next System::Update.
		std::vector<double> frames;

		std::vector<double> work;

		std::vector<double> present;

		// Of the present: from the start of System::Update to the end of the renderer's present, and
		// the engine thread's CPU time in it.
		std::vector<double> flushPresent;

		std::vector<double> flushPresentCpu;
	};

	// The median of all but the first (the frame that builds the stage).
	double MedianAfterFirst(const std::vector<double>& values)
	{
		if (values.size() < 2)
		{
			return 0.0;
		}
		std::vector<double> sorted(values.begin() + 1, values.end());
		std::sort(sorted.begin(), sorted.end());
		return sorted[sorted.size() / 2];
	}

	void Report(const char* option, const std::vector<std::pair<std::string, StageTimes>>& stages)
	{
		std::printf("renderer option %s: engine-thread time per frame, first %zu frames of each stage\n", option, FramesPerStage);
		// The first frame of a stage builds it (reads its map, creates its bodies): shown apart.
		std::printf("%-10s %7s %10s %10s %14s %12s %15s %15s %12s %12s\n", "stage", "frames", "median ms", "worst ms", "build frame ms", "work median",
			"present median", "flush+present", "of it cpu", "of it wait");
		for (const auto& [name, times] : stages)
		{
			if (times.frames.empty())
			{
				continue;
			}
			const double worst = (times.frames.size() < 2) ? 0.0 : *std::max_element(times.frames.begin() + 1, times.frames.end());
			std::vector<double> waits(times.flushPresent.size());
			for (size_t i = 0; i < waits.size(); ++i)
			{
				waits[i] = std::max(times.flushPresent[i] - times.flushPresentCpu[i], 0.0);
			}
			std::printf("%-10s %7zu %10.3f %10.3f %14.3f %12.3f %15.3f %15.3f %12.3f %12.3f\n", name.c_str(), times.frames.size(), MedianAfterFirst(times.frames), worst,
				times.frames.front(), MedianAfterFirst(times.work), MedianAfterFirst(times.present), MedianAfterFirst(times.flushPresent),
				MedianAfterFirst(times.flushPresentCpu), MedianAfterFirst(waits));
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
					const double present = Milliseconds(now - g_updateBegan);
					const double total = pending + present;
					if (pendingScene.starts_with("Stage"))
					{
						if (stages.empty() || (stages.back().first != pendingScene))
						{
							stages.emplace_back(pendingScene, StageTimes{});
						}
						if (stages.back().second.frames.size() < FramesPerStage)
						{
							stages.back().second.frames.push_back(total);
							stages.back().second.work.push_back(pending);
							stages.back().second.present.push_back(present);
							stages.back().second.flushPresent.push_back(Milliseconds(g_presented - g_updateBegan));
							stages.back().second.flushPresentCpu.push_back(g_presentedCpu - g_updateBeganCpu);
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

		const ReplayScript settings;
		ReplayOptions options;
		options.observer = observer;
		options.renderer = (option == 2) ? EngineOption::Renderer::OpenGL : EngineOption::Renderer::Headless;
		if (const char* frames = std::getenv("TALDRIN_BENCH_MAX_FRAMES"))
		{
			options.maxFrames = std::strtoull(frames, nullptr, 10);
		}
		const char* window = std::getenv("TALDRIN_BENCH_WINDOW");
		const bool largeWindow = (window && (std::string_view{ window } == "large"));
		if (largeWindow)
		{
			options.config = "[Sys]\r\nWindowSize = true\r\nFullScreen = false\r\n";
		}
		std::optional<ReplayScript> keys;
		{
			const char* path = std::getenv("TALDRIN_BENCH_KEYS");
			if (path == nullptr)
			{
				path = TALDRIN_PLAYTHROUGH_KEYS;
			}
			std::ifstream in{ path, std::ios::binary };
			const std::string text{ std::istreambuf_iterator<char>{ in }, std::istreambuf_iterator<char>{} };
			std::string error;
			keys = ParseKeyChanges(text, &error);
			if ((not in) && text.empty())
			{
				error = "cannot read it";
			}
			if (not keys || keys->steps.empty())
			{
				std::fprintf(stderr, "%s: %s\n", path, error.c_str());
				return 2;
			}
			keys->steps.push_back({ .frame = keys->steps.back().frame + FramesPerStage, .op = ReplayStep::Op::End });
		}
		ScriptDriver driver{ *keys };
		const ReplayResult result = RunReplay(driver, settings, options);
		Report((option == 2) ? (largeWindow ? "2 (OpenGL, 864x480 window)" : "2 (OpenGL, 432x240 window)") : "1 (headless)", stages);
		std::printf("reached %s after %llu frames, score %.0f\n\n", result.finalScene.toUTF8().c_str(),
			static_cast<unsigned long long>(result.frames), result.score);
		return 0;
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
