// A program that ends while a worker task makes, fills and drops textures in a loop: it leaves its
// frame loop when System::Update() says false, takes a moment for its own end (as a save would),
// tells the worker to stop and waits for it, then returns. MORVANE_TEST_RENDERER is the renderer
// option (0 Direct3D 11, 2 OpenGL); MORVANE_TEST_END says who ends it: "exit" (System::Exit() after
// 20 frames) or "user" (Escape or the close button; "note: ready" once the worker has made a
// texture). Notes "update said false" and, at the very end, "worker stopped after N textures".
#include <Morvane.hpp>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include "support/ProgramNotes.hpp"

using namespace qrv;

namespace
{
	const bool g_configured = []
		{
			return detail::SetEngineOption(static_cast<EngineOption::Renderer>(std::atoi(test::Variable("MORVANE_TEST_RENDERER").c_str())));
		}();
}

void Main()
{
	const bool exitByItself = (test::Variable("MORVANE_TEST_END") == "exit");
	std::atomic<bool> stop{ false };
	std::atomic<bool> made{ false };

	std::future<size_t> worker = std::async(std::launch::async, [&]
		{
			const Image image{ 16, 16, Color{ 200, 40, 40, 255 } };
			size_t count = 0;

			while (not stop)
			{
				const Texture texture{ image };
				DynamicTexture dynamic{ Point{ 16, 16 }, ColorF{ 0, 0, 0, 1 } };
				(void)dynamic.fill(image);

				if (texture)
				{
					made = true;
					++count;
				}
			}

			return count;
		});

	int32 frames = 0;
	bool notedReady = false;

	while (System::Update())
	{
		if ((++frames == 20) && exitByItself)
		{
			System::Exit();
		}

		if (made && (not notedReady))
		{
			test::Note("ready");
			notedReady = true;
		}
	}

	test::Note("update said false");
	std::this_thread::sleep_for(std::chrono::milliseconds{ 200 });
	stop = true;
	test::Note("worker stopped after " + std::to_string(worker.get()) + " textures");
}
