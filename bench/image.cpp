// Image processing on a 1920 x 1080 picture: the engine's blur, resize and paint beside the same
// work done by calling OpenCV directly on the same pixels. The engine's side should stay within
// 10 % of the direct calls: it adds only the checks and the matrix view.
#include <benchmark/benchmark.h>
#include <opencv2/imgproc.hpp>
#include "image/Image.hpp"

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

BENCHMARK(EngineBlur)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenCVBlur)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineResize)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenCVResize)->Unit(benchmark::kMillisecond);
BENCHMARK(EnginePaint)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenCVPaint)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
