// The 3D renderer's frame cost: 10,000 boxes (one mesh, 10,000 draws, each with its own local
// transform) and 100,000 line segments per frame into an 864x480 scene, vsync off, on renderer
// option 0 (Direct3D 11 over OpenGL) and option 2 (OpenGL 4): recording, 3D replay, the scene into
// the window, present. Prints the median wall time per frame over 100 frames after 10 warm-up
// frames. Run under xvfb-run with Mesa's llvmpipe.
//
// usage: bench_renderer3d [boxes [segments]]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <Morvane.hpp>
#include "graphics/detail/IMorvaneRenderer.hpp"
#include "renderer3d/detail/IMorvanePrimitiveMesh.hpp"
#include "renderer3d/detail/IMorvaneRenderer3D.hpp"
#include "support/EngineRunner.hpp"

using namespace qrv;

namespace
{
	constexpr int WarmUpFrames = 10;
	constexpr int MeasuredFrames = 100;

	Mat4x4 Placed(const float x, const float z, const float scale)
	{
		Mat4x4 m = Mat4x4::Identity();
		m.r[0].x = m.r[1].y = m.r[2].z = scale;
		m.r[3] = Float4{ x, 0, z, 1 };
		return m;
	}

	// A fixed camera over the field: world x and z in [-50, 50] to clip space, depth in [0, 1].
	Mat4x4 Camera()
	{
		Mat4x4 m{};
		m.r[0] = Float4{ 0.02f, 0, 0, 0 };
		m.r[1] = Float4{ 0, 0.01f, 0.0005f, 0 };
		m.r[2] = Float4{ 0, 0.02f, 0.001f, 0 };
		m.r[3] = Float4{ 0, 0, 0.5f, 1 };
		return m;
	}

	double Run(const size_t boxes, const size_t segments)
	{
		IMorvaneRenderer* renderer = MORVANE_ENGINE(Renderer);
		IMorvaneRenderer3D* renderer3D = MORVANE_ENGINE(Renderer3D);
		const Mesh& box = MORVANE_ENGINE(PrimitiveMesh)->getMesh(PrimitiveMeshType::Box);
		const size_t side = static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(boxes))));
		const Float4 colors[2] = { { 1, 1, 1, 1 }, { 0.5f, 0.5f, 1, 1 } };
		Material3D material;
		std::vector<double> times;

		for (int frame = 0; frame < (WarmUpFrames + MeasuredFrames); ++frame)
		{
			const auto start = std::chrono::steady_clock::now();
			renderer->beginFrame();
			renderer3D->setCameraTransform(Camera(), Float3{ 0, 50, -50 });

			for (size_t i = 0; i < boxes; ++i)
			{
				const float x = ((static_cast<float>(i % side) / side) * 100 - 50);
				const float z = ((static_cast<float>(i / side) / side) * 100 - 50);
				renderer3D->setLocalTransform(Placed(x, z, 0.5f + 0.1f * static_cast<float>((i + frame) % 4)));
				renderer3D->addMesh(0, 36, box, material);
			}

			renderer3D->setLocalTransform(Mat4x4::Identity());

			for (size_t i = 0; i < segments; ++i)
			{
				const float t = static_cast<float>(i) / segments;
				renderer3D->addLine3D(Float3{ t * 100 - 50, 0, -50 }, Float3{ t * 100 - 50 + 1, 1, 50 }, colors);
			}

			renderer->flush();
			(void)renderer->present();
			const auto end = std::chrono::steady_clock::now();

			if (WarmUpFrames <= frame)
			{
				times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
			}
		}

		std::sort(times.begin(), times.end());
		return times[times.size() / 2];
	}
}

int main(int argc, char** argv)
{
	const size_t boxes = ((argc > 1) ? std::strtoull(argv[1], nullptr, 10) : 10'000);
	const size_t segments = ((argc > 2) ? std::strtoull(argv[2], nullptr, 10) : 100'000);
	int result = 0;

	for (const auto [option, name] : { std::pair{ EngineOption::Renderer::Default, "Direct3D 11 (option 0)" }, std::pair{ EngineOption::Renderer::OpenGL, "OpenGL 4 (option 2)" } })
	{
		result |= test::RunEngineWith([&]
			{
				(void)System::Update();
				MORVANE_ENGINE(Renderer)->setVSyncEnabled(false);
				MORVANE_ENGINE(Renderer)->setSceneResizeMode(ResizeMode::Keep);
				Scene::Resize(864, 480);
				const double ms = Run(boxes, segments);
				std::printf("%-24s %zu boxes, %zu segments: median %8.3f ms per frame\n", name, boxes, segments, ms);
			}, option);
	}

	return result;
}
