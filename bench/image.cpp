// Image processing on a 1920 x 1080 picture: the engine's blur, resize and paint beside the same
// work done by calling OpenCV directly on the same pixels. The engine's side should stay within
// 10 % of the direct calls: it adds only the checks and the matrix view. Then the decoding of small
// SVG documents (an icon, a label with text), which librsvg draws in the program's helper process:
// in this small process and in one as large as a program with its window open, and the first
// decode, which starts the helper.
#include <benchmark/benchmark.h>
#include <opencv2/imgproc.hpp>
#include <csignal>
#include <string_view>
#include <sys/wait.h>
#include <vector>
#include "base/MemoryViewReader.hpp"
#include "image/Image.hpp"
#include "image/codec/SVGDecoder.hpp"
#include "platform/process/HelperProcess.hpp"
#include "BenchmarkMain.hpp"

namespace
{
	using namespace qrv;

	constexpr int32 Width = 1920;
	constexpr int32 Height = 1080;

	[[nodiscard]] Image Picture()
	{
		Image image(static_cast<size_t>(Width), static_cast<size_t>(Height));
		for (int32 y = 0; y < Height; ++y)
		{
			for (int32 x = 0; x < Width; ++x)
			{
				image(x, y) = Color{ static_cast<uint8>(x * 7), static_cast<uint8>(y * 3), static_cast<uint8>((x ^ y) & 0xFF),
					static_cast<uint8>((x + y) & 0xFF) };
			}
		}
		return image;
	}

	[[nodiscard]] cv::Mat View(Image& image)
	{
		return cv::Mat(image.height(), image.width(), CV_8UC4, image.data(), image.stride());
	}

	void EngineBlur(benchmark::State& state)
	{
		Image image = Picture();
		for (auto _ : state)
		{
			image.blur(5);
			benchmark::DoNotOptimize(image.data());
		}
	}

	void OpenCVBlur(benchmark::State& state)
	{
		Image image = Picture();
		cv::Mat view = View(image);
		for (auto _ : state)
		{
			cv::blur(view, view, cv::Size{ 11, 11 }, cv::Point{ -1, -1 }, cv::BORDER_REFLECT_101);
			benchmark::DoNotOptimize(image.data());
		}
	}

	void EngineResize(benchmark::State& state)
	{
		const Image image = Picture();
		for (auto _ : state)
		{
			Image half = image.scaled(960, 540);
			benchmark::DoNotOptimize(half.data());
		}
	}

	void OpenCVResize(benchmark::State& state)
	{
		Image image = Picture();
		const cv::Mat view = View(image);
		for (auto _ : state)
		{
			Image half(960, 540);
			cv::Mat out = View(half);
			cv::resize(view, out, out.size(), 0.0, 0.0, cv::INTER_AREA);
			benchmark::DoNotOptimize(half.data());
		}
	}

	void EnginePaint(benchmark::State& state)
	{
		const Image source = Picture();
		Image destination{ static_cast<size_t>(Width), static_cast<size_t>(Height), Color{ 20, 40, 60, 255 } };
		for (auto _ : state)
		{
			source.paint(destination, 0, 0);
			benchmark::DoNotOptimize(destination.data());
		}
	}

	// The same source-over blend by the source's alpha, as OpenCV's per-pixel weighted blend.
	void OpenCVPaint(benchmark::State& state)
	{
		Image source = Picture();
		Image destination{ static_cast<size_t>(Width), static_cast<size_t>(Height), Color{ 20, 40, 60, 255 } };
		cv::Mat src = View(source);
		cv::Mat dst = View(destination);
		cv::Mat alpha;
		cv::extractChannel(src, alpha, 3);
		cv::Mat weights, inverse;
		alpha.convertTo(weights, CV_32F, 1.0 / 255.0);
		inverse = 1.0f - weights;
		for (auto _ : state)
		{
			cv::blendLinear(src, dst, weights, inverse, dst);
			benchmark::DoNotOptimize(destination.data());
		}
	}
}

namespace
{
	const std::string_view SVGIcon = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">)svg"
		R"svg(<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#6af"/><stop offset="1" stop-color="#14a"/></linearGradient></defs>)svg"
		R"svg(<rect x="4" y="4" width="40" height="40" rx="8" fill="url(#g)" stroke="#024" stroke-width="2"/>)svg"
		R"svg(<path d="M14 30 L24 12 L34 30 Z" fill="#fff" opacity="0.9"/><circle cx="24" cy="36" r="3" fill="#fc4"/></svg>)svg";

	const std::string_view SVGLabel = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="32">)svg"
		R"svg(<rect width="160" height="32" fill="#222"/><text x="8" y="22" font-family="sans-serif" font-size="16" fill="#eee">Start game</text></svg>)svg";

	void DecodeSVG(benchmark::State& state, const std::string_view document, const size_t residentBytes)
	{
		// What a running program keeps resident (its window, textures, fonts): a fork copies its tables.
		std::vector<uint8> resident(residentBytes, 1);
		benchmark::DoNotOptimize(resident.data());
		const SVGDecoder decoder;
		for (auto _ : state)
		{
			MemoryViewReader reader{ document.data(), static_cast<int64>(document.size()) };
			const Image image = decoder.decode(reader, U"");
			if (image.isEmpty())
			{
				state.SkipWithError("the document did not decode");
				break;
			}
			benchmark::DoNotOptimize(image.data());
		}
	}
}

namespace
{
	// The first decode of a program: the helper process started (the program's executable loaded
	// once more), then the document drawn.
	void FirstSVGDecode(benchmark::State& state)
	{
		const SVGDecoder decoder;
		for (auto _ : state)
		{
			state.PauseTiming();
			if (const int helper = platform::detail::HelperProcessID(); helper != 0)
			{
				::kill(helper, SIGKILL);
				::waitpid(helper, nullptr, 0);
			}
			state.ResumeTiming();

			MemoryViewReader reader{ SVGIcon.data(), static_cast<int64>(SVGIcon.size()) };
			const Image image = decoder.decode(reader, U"");
			if (image.isEmpty())
			{
				state.SkipWithError("the document did not decode");
				break;
			}
		}
	}
}

BENCHMARK(FirstSVGDecode)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(DecodeSVG, Icon, SVGIcon, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeSVG, Label, SVGLabel, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeSVG, IconIn150MiB, SVGIcon, (150u << 20))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeSVG, LabelIn150MiB, SVGLabel, (150u << 20))->Unit(benchmark::kMillisecond);
BENCHMARK(EngineBlur)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenCVBlur)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineResize)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenCVResize)->Unit(benchmark::kMillisecond);
BENCHMARK(EnginePaint)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenCVPaint)->Unit(benchmark::kMillisecond);

MORVANE_BENCHMARK_MAIN_WITH_HELPER()
